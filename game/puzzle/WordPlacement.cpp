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

// `word` in capitals, and its letters as code points into `letters`. The lists are mostly
// plain ASCII: such a word is changed in place and its letters are its bytes, so a word is
// neither copied nor decoded a second time.
void Capitalize(std::string& word, std::u32string& letters) {
    const bool ascii =
        std::all_of(word.begin(), word.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii) {
        word = ToCapitals(word);
        engine::Utf8::Decode(word, letters);
        return;
    }
    letters.resize(word.size());
    for (std::size_t i = 0; i < word.size(); ++i) {
        char& c = word[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        letters[i] = static_cast<unsigned char>(c);
    }
}

// The words on the board as code points, in one buffer, beside the candidate and its
// letters backwards, so checking a candidate against the board allocates nothing per word.
// Each word keeps a mask of its letters (a bit per letter modulo 64): a word whose letters
// are not all among another's cannot be held in it, which settles almost every pair without
// a search.
class BoardTexts {
public:
    // Empty again for a new board, keeping the storage.
    void Clear() {
        placed_.clear();
        letters_.clear();
    }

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
        if (placed_.empty()) return false;
        // Into the kept storage: assigning from reverse iterators would build a new string.
        backwards_.resize(word.size());
        std::reverse_copy(word.begin(), word.end(), backwards_.begin());
        const std::uint64_t mask = MaskOf(word);
        const std::u32string_view forwards(word), backwards(backwards_);
        return std::any_of(placed_.begin(), placed_.end(), [&](const Placed& p) {
            const std::u32string_view other(letters_.data() + p.offset, p.length);
            if (other.size() >= word.size())
                return (mask & ~p.mask) == 0 && (Holds(other, forwards) || Holds(other, backwards));
            return (p.mask & ~mask) == 0 && (Holds(forwards, other) || Holds(backwards, other));
        });
    }

    // The letters of the word being placed.
    std::u32string candidate;
    // A word of the family, in capitals, and its letters, while OffersNewWord looks for one.
    std::string familyWord;
    std::u32string familyLetters;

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
    std::u32string letters_, backwards_;
};

// The placement's buffers live on between boards, one set a thread, so a new board reuses
// their storage instead of growing it again. A placement borrows them and gives them back
// when it ends; one that begins while another runs on the same thread gets fresh ones.
class BorrowedTexts {
public:
    BorrowedTexts() : texts_(std::move(Spare())) { texts_.Clear(); }
    ~BorrowedTexts() { Spare() = std::move(texts_); }
    BorrowedTexts(const BorrowedTexts&) = delete;
    BorrowedTexts& operator=(const BorrowedTexts&) = delete;

    BoardTexts& Get() { return texts_; }

private:
    static BoardTexts& Spare() {
        thread_local BoardTexts spare;
        return spare;
    }

    BoardTexts texts_;
};

// Whether the family offers a word that is neither on the board nor nests with one there.
bool OffersNewWord(const std::vector<std::string>& family, const std::vector<PlacedWord>& placed, BoardTexts& texts) {
    return std::any_of(family.begin(), family.end(), [&](const std::string& w) {
        texts.familyWord = w;
        Capitalize(texts.familyWord, texts.familyLetters);
        return !texts.familyWord.empty() && !IsOnBoard(placed, texts.familyWord) && !texts.Nests(texts.familyLetters);
    });
}
}  // namespace

CellPos GetRandomStartPosition(int side, DirectionStep step, int wordLength, engine::Random& rng) {
    const int x = StartCoordinate(side, step.directionX, wordLength, rng);
    const int y = StartCoordinate(side, step.directionY, wordLength, rng);
    return {x, y};
}

std::optional<CellLine> FindSpaceForWordInSoup(LetterGrid& grid, const std::u32string& word, engine::Random& rng) {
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
        for (int k = 0; k < length; ++k)
            grid.Set(start.x + k * step.directionX, start.y + k * step.directionY, word[static_cast<std::size_t>(k)]);
        return CellLine(start, step.directionX, step.directionY, length);
    }
    return std::nullopt;
}

PlacementOutcome PutWordsInGrid(LetterGrid& grid, const WordSupply& supply, engine::Random& rng) {
    PlacementOutcome outcome;
    int wordsLeft = grid.Side();
    outcome.placed.reserve(static_cast<std::size_t>(std::max(wordsLeft, 0)));
    int failuresLeft = kFailuresPerBoard;
    bool firstRequest = true;
    BorrowedTexts borrowed;
    BoardTexts& texts = borrowed.Get();
    while (wordsLeft > 0 && failuresLeft > 0) {
        std::string word = supply.getWord(firstRequest);
        Capitalize(word, texts.candidate);
        firstRequest = false;
        // An empty word means there is no list to draw from (already logged by the supply).
        if (word.empty()) return outcome;
        while (IsOnBoard(outcome.placed, word)) {
            // Asking again would never end once every word of the family is on the board.
            if (!supply.currentFamily || !OffersNewWord(supply.currentFamily(), outcome.placed, texts)) {
                outcome.familyExhausted = true;
                return outcome;
            }
            word = supply.getWord(false);
            Capitalize(word, texts.candidate);
        }
        if (texts.Nests(texts.candidate)) {
            outcome.skipped.push_back(std::move(word));
            --failuresLeft;
            continue;
        }
        if (const std::optional<CellLine> cells = FindSpaceForWordInSoup(grid, texts.candidate, rng)) {
            outcome.placed.push_back({std::move(word), *cells});
            texts.Add(texts.candidate);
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
