// The shipped block lists: each reads, holds a few dozen to a few hundred words a board of its
// language can show, shares no word with the word list, and keeps every one of them off
// the boards the generator builds.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/services/Utf8.h"
#include "game/puzzle/BlockList.h"
#include "game/puzzle/BoardSampler.h"
#include "game/puzzle/WordList.h"
#include "game/puzzle/WordText.h"
#include "game/texts/LanguageCode.h"

#ifndef SOPA_SOURCE_ASSETS_DIR
#define SOPA_SOURCE_ASSETS_DIR "assets"
#endif

namespace {

// With the four sides below this comes to 4 x 500 = 2000 boards for each language.
constexpr int kBoardsPerSize = 500;
constexpr int kSides[] = {6, 9, 12, 15};

std::string ReadAsset(const std::string& path) {
    // Binary mode hands over the bytes as stored, so UTF-8 text and line ends arrive unchanged. A
    // file that cannot be opened gives an empty string, not an error.
    std::ifstream in(std::string(SOPA_SOURCE_ASSETS_DIR) + "/" + path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class BlockListsTest : public ::testing::TestWithParam<int> {
protected:
    // The test parameter is a plain number cast to the enum, which relies on the language codes
    // counting up from 0 without gaps.
    Texts::LanguageCode Language() const { return static_cast<Texts::LanguageCode>(GetParam()); }
    std::string Name() const { return Texts::LanguageCodeName(Language()); }
    // A list that cannot be read is recorded as a failure with its error text, and an empty list
    // is returned so that the test can go on. ASSERT_TRUE is no option here, as it cannot be used
    // in a function that returns a value.
    puzzle::BlockList Read() const {
        std::string error;
        auto list = puzzle::BlockList::Read(ReadAsset("blocklist/" + Name() + ".txt"), error);
        EXPECT_TRUE(list) << Name() << ": " << error;
        return list ? *list : puzzle::BlockList();
    }
};

TEST_P(BlockListsTest, HoldsAFewDozenToAFewHundredWordsABoardCanShow) {
    const puzzle::BlockList list = Read();
    EXPECT_GE(list.Size(), 40u) << Name();
    EXPECT_LE(list.Size(), 400u) << Name();
    const std::u32string& letters = puzzle::WordLetters(Language());
    for (const std::u32string& word : list.Words()) {
        // The words are UTF-32, so size() counts code points: an accented or Cyrillic letter
        // stored as one code point counts once, where UTF-8 would count its bytes.
        EXPECT_GE(word.size(), puzzle::kShortestBlockedWord);
        for (char32_t c : word)
            EXPECT_NE(letters.find(c), std::u32string::npos)
                << Name() << ": " << engine::Utf8::Encode(word) << " holds a letter no board shows";
    }
}

TEST_P(BlockListsTest, NoWordOfTheWordListIsOnIt) {
    const puzzle::BlockList list = Read();
    const puzzle::Families families = puzzle::ReadWordList(ReadAsset("words/" + Name() + ".txt"), Language());
    ASSERT_FALSE(families.empty());
    // The look-up is made in capitals and in UTF-32, so each word goes through ToCapitals first
    // and Decode after it; a lower-case word would otherwise slip past the comparison.
    for (const puzzle::Family& family : families)
        for (const std::string& word : family)
            EXPECT_FALSE(list.Holds(engine::Utf8::Decode(puzzle::ToCapitals(word)))) << Name() << ": " << word;
}

TEST_P(BlockListsTest, NoBoardOfAnySizeShowsABlockedWord) {
    const puzzle::BlockList list = Read();
    const puzzle::Families families = puzzle::ReadWordList(ReadAsset("words/" + Name() + ".txt"), Language());
    for (int side : kSides) {
        // The seed is fixed for each side, from 1006 for 6x6 to 1015 for 15x15, so a failing board
        // number can be reproduced.
        puzzle::BoardSampler sampler(families, Language(), &list, 1000u + static_cast<std::uint32_t>(side));
        int hit = 0;
        for (int board = 0; board < kBoardsPerSize; ++board) {
            const puzzle::SampledBoard sampled = sampler.Next(side);
            // Counts boards, not words: a board on which three blocked words turned up before the
            // screening still adds 1. What must be empty is the list of words left after it.
            hit += sampled.hitsBeforeScreen > 0 ? 1 : 0;
            EXPECT_TRUE(sampled.screened.left.empty()) << Name() << " " << side << "x" << side << " board " << board;
        }
        RecordProperty(Name() + "_" + std::to_string(side), hit);
    }
}

// Range leaves out its end, so the parameters run from 0 to kLanguageCount - 1.
INSTANTIATE_TEST_SUITE_P(Shipped, BlockListsTest, ::testing::Range(0, Texts::kLanguageCount),
                         [](const ::testing::TestParamInfo<int>& language) {
                             return std::string(
                                 Texts::LanguageCodeName(static_cast<Texts::LanguageCode>(language.param)));
                         });

}  // namespace
