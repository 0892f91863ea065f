/*
 * Converts the word list between text and families, and picks the next family and word to play.
 * The two Next functions take the stored position and return the new one, and reshuffle the passed
 * list in place when the walk runs past its end. A caller that stores positions must therefore
 * store the changed order with them. Randomness comes only from the `rng` argument.
 */
#include "game/puzzle/FamilyOrder.h"

#include <algorithm>

#include "game/puzzle/InsertionShuffle.h"

namespace puzzle {

namespace {
// The pieces are views into `text` and last only as long as it does. "a,,b" gives "a", "" and "b",
// and a text without the separator gives itself as the single piece.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}
}  // namespace

Families RawWordsToFamiliesArray(std::string_view rawWords) {
    Families families;
    for (std::string_view familyText : Split(rawWords, '|')) {
        Family& family = families.emplace_back();
        // The words are copied into strings here, so the result does not depend on rawWords
        // staying alive.
        for (std::string_view word : Split(familyText, ',')) family.emplace_back(word);
    }
    return families;
}

std::string FamiliesToText(const Families& families) {
    std::string text;
    for (std::size_t f = 0; f < families.size(); ++f) {
        if (f > 0) text += '|';
        for (std::size_t w = 0; w < families[f].size(); ++w) {
            if (w > 0) text += ',';
            text += families[f][w];
        }
    }
    return text;
}

Family RandomizeFamily(Family family, engine::Random& rng) { return InsertionShuffle(std::move(family), rng); }

Families RandomizeFamilies(Families families, bool randomizeWordsInFamily, engine::Random& rng) {
    // The families are drawn first and the words after, family by family in the new order;
    // changing this sequence changes what a given seed produces.
    Families order = InsertionShuffle(std::move(families), rng);
    if (randomizeWordsInFamily)
        for (Family& family : order) family = RandomizeFamily(std::move(family), rng);
    return order;
}

bool IsDamaged(const Families& families) {
    if (families.empty()) return true;
    return std::any_of(families.begin(), families.end(), [](const Family& family) {
        return family.empty() ||
               std::any_of(family.begin(), family.end(), [](const std::string& w) { return w.empty(); });
    });
}

int NextFamilyIndex(Families& families, int storedFamilyIndex, bool nextFamily, engine::Random& rng) {
    // The wider type lets the largest stored int be stepped without overflow.
    long long index = storedFamilyIndex;
    // With -1 stored the position moves to 0 whether or not nextFamily is set, and only by one
    // step.
    if (nextFamily || index == -1) ++index;
    // A position below -1 can only come from a damaged store; the walk starts over.
    if (index < 0) index = 0;
    // With three families, stored 2 and nextFamily set, the index becomes 3 and wraps to 0. An
    // empty list also returns 0, which is then no valid position, so `families` must not be empty.
    if (index >= static_cast<long long>(families.size())) {
        index = 0;
        families = RandomizeFamilies(std::move(families), false, rng);
    }
    return static_cast<int>(index);
}

int NextWordIndex(Family& family, int storedWordIndex, engine::Random& rng) {
    long long index = static_cast<long long>(storedWordIndex) + 1;
    if (index < 0) index = 0;
    // In a family of four, stored 2 gives 3, and stored 3 gives 4, which wraps to 0 with new word
    // order. This also catches a stored position left over from a longer family.
    if (index >= static_cast<long long>(family.size())) {
        index = 0;
        family = RandomizeFamily(std::move(family), rng);
    }
    return static_cast<int>(index);
}

}  // namespace puzzle
