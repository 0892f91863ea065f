#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/Random.h"
#include "game/puzzle/CellLine.h"
#include "game/puzzle/LetterGrid.h"

// The rules of building a board: directions, start cells, placing words and filling the
// rest. Plain functions over a LetterGrid, so tests and benchmarks drive them with a seed.
namespace puzzle {

// The eight directions of the board and their steps (see StepOf).
enum class SoupDirection : std::int32_t { N = 0, NE = 1, E = 2, SE = 3, S = 4, SW = 5, W = 6, NW = 7 };

struct DirectionStep {
    int directionX = 0;
    int directionY = 0;
    friend bool operator==(DirectionStep, DirectionStep) = default;
};

// The step of a direction; (0, 0) for any value outside 0 to 7.
constexpr DirectionStep StepOf(SoupDirection direction) {
    switch (direction) {
        case SoupDirection::N: return {0, -1};
        case SoupDirection::NE: return {-1, -1};
        case SoupDirection::E: return {-1, 0};
        case SoupDirection::SE: return {-1, 1};
        case SoupDirection::S: return {0, 1};
        case SoupDirection::SW: return {1, 1};
        case SoupDirection::W: return {1, 0};
        case SoupDirection::NW: return {1, -1};
    }
    return {0, 0};
}

// The board side of a size value (see BoardSizes.h): 6, 9, 12, 15, and 9 for any other value.
int BoardSide(int levelDifficulty);

// How many failed words a board may spend, and how many tries one word gets.
inline constexpr int kFailuresPerBoard = 100;
inline constexpr int kAttemptsPerWord = 100;

// A start cell that keeps a word of `wordLength` inside the grid when walked with `step`:
// each coordinate is drawn by itself, inclusive bounds, 0..n-L for +1, 0..n-1 for 0,
// L-1..n-1 for -1, and 0 for any other step.
CellPos GetRandomStartPosition(int side, DirectionStep step, int wordLength, engine::Random& rng);

// Tries to place `word` (one code point a letter) along SE, S, SW or W, sharing cells that
// already hold the same letter. Writes it and returns its cells in reading order, or none
// when it is longer than the side, empty, or finds no room in kAttemptsPerWord attempts.
std::optional<CellLine> FindSpaceForWordInSoup(LetterGrid& grid, const std::u32string& word, engine::Random& rng);

// Where placing the words of a board asks for them.
struct WordSupply {
    // The next word; `nextFamily` for the first request of a board.
    std::function<std::string(bool nextFamily)> getWord;
    // The words of the family the last word came from.
    std::function<std::vector<std::string>()> currentFamily;
};

struct PlacedWord {
    std::string text;  // in capitals, UTF-8
    CellLine cells;    // in reading order
};

// What placing the words of a board did.
struct PlacementOutcome {
    std::vector<PlacedWord> placed;    // in placing order
    std::vector<std::string> skipped;  // words that found no room, in order
    bool familyExhausted = false;      // placing ended because the family had no new word
};

// Places up to n words from `supply` (the first request moves on to the next family), never
// the same word twice, until n are placed or kFailuresPerBoard words were skipped. A word that,
// forwards or backwards, holds or is held in a word already placed is skipped like a word that
// finds no room. When a word is already on the board and the current family offers no word
// that is neither on it nor skipped so, placing ends with the words placed so far.
PlacementOutcome PutWordsInGrid(LetterGrid& grid, const WordSupply& supply, engine::Random& rng);

// Gives every empty cell, in grid order, a letter drawn from `alphabet`; returns those cells.
std::vector<CellPos> FillEmptyLetters(LetterGrid& grid, const std::u32string& alphabet, engine::Random& rng);

}  // namespace puzzle
