// A board never holds two words where one, forwards or backwards, is inside the other: the
// selection would strike the short one halfway through the long one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/services/Random.h"
#include "engine/services/Utf8.h"
#include "game/puzzle/FamilyOrder.h"
#include "game/puzzle/WordPlacement.h"
#include "game/puzzle/WordText.h"

namespace {

namespace fs = std::filesystem;

// One family, its words in order and round again, as the word supply hands them out.
puzzle::WordSupply Walk(const puzzle::Family& family, std::size_t& next) {
    return {[&family, &next](bool) { return family[next++ % family.size()]; }, [&family] { return family; }};
}

// The first pair of placed words where one holds the other forwards or backwards, or "".
std::string NestedPair(const std::vector<puzzle::PlacedWord>& placed) {
    for (std::size_t i = 0; i < placed.size(); ++i)
        for (std::size_t j = 0; j < placed.size(); ++j) {
            if (i == j) continue;
            const std::u32string outer = engine::Utf8::Decode(placed[i].text);
            const std::u32string inner = engine::Utf8::Decode(placed[j].text);
            const std::u32string backwards(inner.rbegin(), inner.rend());
            if (outer.find(inner) != std::u32string::npos || outer.find(backwards) != std::u32string::npos)
                return placed[j].text + " in " + placed[i].text;
        }
    return "";
}

std::vector<std::string> Texts(const std::vector<puzzle::PlacedWord>& placed) {
    std::vector<std::string> texts;
    for (const auto& word : placed) texts.push_back(word.text);
    return texts;
}

TEST(NestedWordsTest, AWordInsideAPlacedOneOrHoldingOneIsSkippedLikeAWordWithoutRoom) {
    struct Case {
        puzzle::Family family;
        std::vector<std::string> placed;
        std::vector<std::string> skipped;
    };
    const Case cases[] = {
        // Held forwards, holding forwards, held backwards, holding backwards, the same word
        // backwards; words that only share letters stay.
        {{"GEAR", "GEARBOX", "BOX", "PAN", "NAPKIN", "KIN"}, {"GEAR", "BOX", "PAN", "KIN"}, {"GEARBOX", "NAPKIN"}},
        {{"NAPKIN", "PAN", "NIK", "GEARBOX", "GEAR", "RAE"}, {"NAPKIN", "GEARBOX"}, {"PAN", "NIK", "GEAR", "RAE"}},
        {{"STOP", "POTS", "TOPS"}, {"STOP", "TOPS"}, {"POTS"}},
        {{"ÉTÉ", "ÉTÉS", "SÉTÉ", "ÉTÉ"}, {"ÉTÉ"}, {"ÉTÉS", "SÉTÉ"}},
    };
    for (const Case& c : cases) {
        std::size_t next = 0;
        engine::Random rng(4);
        puzzle::LetterGrid grid(15);
        const auto outcome = puzzle::PutWordsInGrid(grid, Walk(c.family, next), rng);
        EXPECT_EQ(Texts(outcome.placed), c.placed) << c.family[0];
        EXPECT_EQ(outcome.skipped, c.skipped) << c.family[0];
        EXPECT_TRUE(outcome.familyExhausted) << "no word is asked for again and again";
    }
}

// Every list in the assets, every board size, 200 seeds: a family order and a first family of
// the seed's own, then as many boards in a row as the seed's number says.
TEST(NestedWordsTest, NoBoardFromTheRealListsHoldsOneWordInsideAnother) {
    std::vector<fs::path> lists;
    for (const auto& entry : fs::directory_iterator(fs::path(SOPA_SOURCE_ASSETS_DIR) / "words"))
        if (entry.path().extension() == ".txt") lists.push_back(entry.path());
    ASSERT_EQ(lists.size(), 11u);
    int boards = 0;
    for (const fs::path& list : lists) {
        std::ifstream in(list, std::ios::binary);
        const std::string raw((std::istreambuf_iterator<char>(in)), {});
        for (std::uint32_t seed = 0; seed < 200; ++seed) {
            engine::Random rng(seed);
            const puzzle::Families families =
                puzzle::RandomizeFamilies(puzzle::RawWordsToFamiliesArray(raw), true, rng);
            const puzzle::Family& family = families[seed % families.size()];
            for (int side : {6, 9, 12, 15}) {
                std::size_t next = seed;
                puzzle::LetterGrid grid(side);
                const auto outcome = puzzle::PutWordsInGrid(grid, Walk(family, next), rng);
                ++boards;
                EXPECT_EQ(NestedPair(outcome.placed), "")
                    << list.filename() << ", seed " << seed << ", board of " << side;
            }
        }
    }
    EXPECT_EQ(boards, 200 * 11 * 4);
}

}  // namespace
