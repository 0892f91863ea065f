#include "game/puzzle/WordPlacement.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/Utf8.h"
#include "game/puzzle/BoardSizes.h"
#include "game/puzzle/WordText.h"

namespace puzzle {

int BoardSide(int levelDifficulty) { return BoardSizeOf(levelDifficulty).side; }

namespace {
// One coordinate of a start cell, both bounds inclusive.
int StartCoordinate(int side, int step, int wordLength, engine::Random& rng) {
    switch (step) {
        case 1: return rng.Range(0, side - wordLength + 1);
        case 0: return rng.Range(0, side);
        case -1: return rng.Range(wordLength - 1, side);
        default: return 0;
    }
}

// Words go only along SE, S, SW and W: never reading backwards.
SoupDirection RandomPlacingDirection(engine::Random& rng) {
    return static_cast<SoupDirection>(
        rng.Range(static_cast<int>(SoupDirection::SE), static_cast<int>(SoupDirection::W) + 1));
}

bool IsOnBoard(const std::vector<PlacedWord>& placed, const std::string& word) {
    return std::any_of(placed.begin(), placed.end(), [&](const PlacedWord& p) { return p.text == word; });
}

// The words on the board as code points, decoded once each as they are placed, beside a
// candidate decoded once forwards and once backwards, so checking a candidate against the
// board allocates nothing per word on it.
class BoardTexts {
public:
    explicit BoardTexts(std::size_t words) { placed_.reserve(words); }
    void Add(std::u32string letters) { placed_.push_back(std::move(letters)); }

    // Whether `word`, forwards or backwards, holds or is held in a word on the board. A
    // selection is accepted the moment it spells a listed word, so such a pair would strike
    // the short word halfway through the long one (GEAR in GEARBOX, PAN backwards in NAPKIN).
    // A word that is held backwards in another holds that one's reverse, so four searches
    // cover both orders and both lengths.
    bool Nests(const std::u32string& word) {
        backwards_.assign(word.rbegin(), word.rend());
        return std::any_of(placed_.begin(), placed_.end(), [&](const std::u32string& p) {
            if (p.size() >= word.size()) return Holds(p, word) || Holds(p, backwards_);
            return Holds(word, p) || Holds(backwards_, p);
        });
    }
    bool Nests(const std::string& word) { return Nests(engine::Utf8::Decode(word)); }

private:
    // Whether `part` is a run of `whole`; both are a few letters, so a plain scan.
    static bool Holds(const std::u32string& whole, const std::u32string& part) {
        if (part.size() > whole.size()) return false;
        const std::size_t last = whole.size() - part.size();
        for (std::size_t i = 0; i <= last; ++i) {
            std::size_t k = 0;
            while (k < part.size() && whole[i + k] == part[k]) ++k;
            if (k == part.size()) return true;
        }
        return false;
    }

    std::vector<std::u32string> placed_;
    std::u32string backwards_;
};

bool OffersNewWord(const std::vector<std::string>& family, const std::vector<PlacedWord>& placed, BoardTexts& texts) {
    return std::any_of(family.begin(), family.end(), [&](const std::string& w) {
        const std::string word = ToCapitals(w);
        return !word.empty() && !IsOnBoard(placed, word) && !texts.Nests(word);
    });
}
}  // namespace

CellPos GetRandomStartPosition(int side, DirectionStep step, int wordLength, engine::Random& rng) {
    const int x = StartCoordinate(side, step.directionX, wordLength, rng);
    const int y = StartCoordinate(side, step.directionY, wordLength, rng);
    return {x, y};
}

std::optional<std::vector<CellPos>> FindSpaceForWordInSoup(LetterGrid& grid, const std::u32string& word,
                                                           engine::Random& rng) {
    const int side = grid.Side();
    const int length = static_cast<int>(word.size());
    if (length == 0 || length > side) return std::nullopt;
    SoupDirection direction = RandomPlacingDirection(rng);
    for (int attempt = 0; attempt < kAttemptsPerWord; ++attempt) {
        const DirectionStep step = StepOf(direction);
        const CellPos start = GetRandomStartPosition(side, step, length, rng);
        bool fits = true;
        for (int k = 0; k < length && fits; ++k) {
            const char32_t held = grid.At(start.x + k * step.directionX, start.y + k * step.directionY);
            fits = held == kEmptyCell || held == word[static_cast<std::size_t>(k)];
        }
        if (!fits) {
            direction = RandomPlacingDirection(rng);
            continue;
        }
        std::vector<CellPos> cells;
        cells.reserve(word.size());
        for (int k = 0; k < length; ++k) {
            const CellPos cell{start.x + k * step.directionX, start.y + k * step.directionY};
            grid.Set(cell.x, cell.y, word[static_cast<std::size_t>(k)]);
            cells.push_back(cell);
        }
        return cells;
    }
    return std::nullopt;
}

PlacementOutcome PutWordsInGrid(LetterGrid& grid, const WordSupply& supply, engine::Random& rng) {
    PlacementOutcome outcome;
    int wordsLeft = grid.Side();
    outcome.placed.reserve(static_cast<std::size_t>(std::max(wordsLeft, 0)));
    int failuresLeft = kFailuresPerBoard;
    bool firstRequest = true;
    BoardTexts texts(outcome.placed.capacity());
    while (wordsLeft > 0 && failuresLeft > 0) {
        std::string word = ToCapitals(supply.getWord(firstRequest));
        firstRequest = false;
        // An empty word means there is no list to draw from (already logged by the supply).
        if (word.empty()) return outcome;
        while (IsOnBoard(outcome.placed, word)) {
            // Asking again would never end once every word of the family is on the board.
            if (!supply.currentFamily || !OffersNewWord(supply.currentFamily(), outcome.placed, texts)) {
                outcome.familyExhausted = true;
                return outcome;
            }
            word = ToCapitals(supply.getWord(false));
        }
        std::u32string letters = engine::Utf8::Decode(word);
        if (texts.Nests(letters)) {
            outcome.skipped.push_back(std::move(word));
            --failuresLeft;
            continue;
        }
        if (auto cells = FindSpaceForWordInSoup(grid, letters, rng)) {
            outcome.placed.push_back({std::move(word), std::move(*cells)});
            texts.Add(std::move(letters));
            --wordsLeft;
        } else {
            outcome.skipped.push_back(std::move(word));
            --failuresLeft;
        }
    }
    return outcome;
}

std::vector<CellPos> FillEmptyLetters(LetterGrid& grid, const std::u32string& alphabet, engine::Random& rng) {
    std::vector<CellPos> filled;
    if (alphabet.empty()) return filled;
    const int side = grid.Side();
    filled.reserve(static_cast<std::size_t>(side * side));
    const int count = static_cast<int>(alphabet.size());
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y)
            if (grid.At(x, y) == kEmptyCell) {
                grid.Set(x, y, alphabet[static_cast<std::size_t>(rng.Range(0, count))]);
                filled.push_back({x, y});
            }
    return filled;
}

}  // namespace puzzle
