#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Random.h"

// The rules of the word supply: the word-list text format, the shuffles and the walk over
// the families. Plain functions over plain values, so tests drive them with a seed.
namespace puzzle {

using Family = std::vector<std::string>;
using Families = std::vector<Family>;

// Splits a list at every "|" into families and each family at every "," into words. No piece
// is dropped, empty ones included.
Families RawWordsToFamiliesArray(std::string_view rawWords);
// The inverse: words joined with ",", families with "|".
std::string FamiliesToText(const Families& families);

// A fresh word order for one family (insertion shuffle).
Family RandomizeFamily(Family family, engine::Random& rng);
// A fresh family order; with `randomizeWordsInFamily` every family also gets a fresh word
// order, otherwise the families keep theirs.
Families RandomizeFamilies(Families families, bool randomizeWordsInFamily, engine::Random& rng);

// True when a family is empty or holds an empty word: such an order cannot be played.
bool IsDamaged(const Families& families);

// Steps 2 and 3 of a request: the family position after `storedFamilyIndex` (-1 before the
// first board). Moves on when `nextFamily` is set or nothing was handed out yet; past the last
// family it wraps to 0 and gives the families a fresh order in place (their word orders stay).
int NextFamilyIndex(Families& families, int storedFamilyIndex, bool nextFamily, engine::Random& rng);
// Steps 4 and 5: the word position after `storedWordIndex` in `family`; at or past the end it
// restarts at 0 with a fresh word order, in place.
int NextWordIndex(Family& family, int storedWordIndex, engine::Random& rng);

}  // namespace puzzle
