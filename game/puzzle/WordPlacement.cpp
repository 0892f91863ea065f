#include "game/puzzle/WordPlacement.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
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

// The words on the board as code points, decoded once each as they are placed into one
// buffer, beside the candidate backwards, so checking a candidate against the board
// allocates nothing per word. Each word keeps a mask of its letters (a bit per letter modulo
// 64): a word whose letters are not all among another's cannot be held in it, which settles
// almost every pair without a search.
class BoardTexts {
public:
    explicit BoardTexts(std::size_t words) { placed_.reserve(words); }

    void Add(const std::u32string& letters) {
        placed_.push_back({letters_.size(), letters.size(), MaskOf(letters)});
        letters_ += letters;
    }

    // Whether `word`, forwards or backwards, holds or is held in a word on the board. A
    // selection is accepted the moment it spells a listed word, so such a pair would strike
    // the short word halfway through the long one (GEAR in GEARBOX, PAN backwards in NAPKIN).
    // A word that is held backwards in another holds that one's reverse, so four searches
    // cover both orders and both lengths.
    bool Nests(const std::u32string& word) {
        backwards_.assign(word.rbegin(), word.rend());
        const std::uint64_t mask = MaskOf(word);
        const std::u32string_view forwards(word), backwards(backwards_);
        return std::any_of(placed_.begin(), placed_.end(), [&](const Placed& p) {
            const std::u32string_view other(letters_.data() + p.offset, p.length);
            if (other.size() >= word.size())
                return (mask & ~p.mask) == 0 && (Holds(other, forwards) || Holds(other, backwards));
            return (p.mask & ~mask) == 0 && (Holds(forwards, other) || Holds(backwards, other));
        });
    }
    bool Nests(const std::string& word) {
        engine::Utf8::Decode(word, decoded_);
        return Nests(decoded_);
    }

private:
    struct Placed {
        std::size_t offset;
        std::size_t length;
        std::uint64_t mask;
    };

    static std::uint64_t MaskOf(std::u32string_view letters) {
        std::uint64_t mask = 0;
        for (char32_t c : letters) mask |= std::uint64_t{1} << (c % 64);
        return mask;
    }

    // Whether `part` is a run of `whole`; both are a few letters, so a plain scan.
    static bool Holds(std::u32string_view whole, std::u32string_view part) {
        if (part.size() > whole.size()) return false;
        const std::size_t last = whole.size() - part.size();
        for (std::size_t i = 0; i <= last; ++i) {
            std::size_t k = 0;
            while (k < part.size() && whole[i + k] == part[k]) ++k;
            if (k == part.size()) return true;
        }
        return false;
    }

    std::vector<Placed> placed_;
    std::u32string letters_, backwards_, decoded_;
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
    std::u32string letters;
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
        engine::Utf8::Decode(word, letters);
        if (texts.Nests(letters)) {
            outcome.skipped.push_back(std::move(word));
            --failuresLeft;
            continue;
        }
        if (auto cells = FindSpaceForWordInSoup(grid, letters, rng)) {
            outcome.placed.push_back({std::move(word), std::move(*cells)});
            texts.Add(letters);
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
