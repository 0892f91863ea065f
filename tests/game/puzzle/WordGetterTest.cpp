// The word supply: its stored shuffled families, the positions in them, and what it does
// with a store that is missing, damaged or older than the shipped lists.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/services/Log.h"
#include "game/puzzle/FamilyOrder.h"
#include "game/puzzle/WordGetter.h"
#include "game/shell/GameManager.h"
#include "tests/engine/TestApp.h"

namespace {

// Three families of 3, 3 and 4 words. Each family's first word ends in ONE, so a test can still
// recognise it after the shuffle has moved it.
const std::string kList = "AONE,ATWO,ATHREE|BONE,BTWO,BTHREE|CONE,CTWO,CTHREE,CFOUR";

class WordGetterTest : public enginetest::EngineTest {
protected:
    WordGetterTest() {
        Load();
        supply = Make();
    }

    // The list is set on the component before the first request, so these tests play kList and not
    // a packaged list. Each call adds another root object; a supply already in the scene has to be
    // destroyed first, or the new one removes itself.
    WordGetter* Make() {
        auto* getter = app.Scenes().Active()->CreateRoot("WordGetter")->AddComponent<WordGetter>();
        getter->rawWords[0] = kList;
        return getter;
    }

    // The default of 99 stands for a key that was never stored. It can't be confused with 0, the
    // first position, or with -1, the position before the first.
    int FamilyIndex(int language = 0) {
        return app.Prefs().GetInt("PP_families_family_index_" + std::to_string(language), 99);
    }
    // The key holds the language first and the family second: "_0_1" is family 1 of language 0.
    int WordIndex(int family, int language = 0) {
        return app.Prefs().GetInt(
            "PP_families_family_word_index_" + std::to_string(language) + "_" + std::to_string(family), 99);
    }
    // Parses the saved text back into families, so a test can compare the words handed out with
    // the shuffled order on the device.
    puzzle::Families Stored(int language = 0) {
        return puzzle::RawWordsToFamiliesArray(app.Prefs().GetString("PP_families_" + std::to_string(language)));
    }

    WordGetter* supply = nullptr;
};

TEST_F(WordGetterTest, TheFirstRequestOnANewDeviceGivesTheFirstWordOfTheFirstStoredFamily) {
    const std::string word = supply->GetWord(true);
    const puzzle::Families stored = Stored();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(word, stored[0][0]);
    EXPECT_EQ(FamilyIndex(), 0);
    EXPECT_EQ(WordIndex(0), 0);
    // -1 means that nothing has been handed out from this family yet; the step to the next word
    // then lands on 0.
    EXPECT_EQ(WordIndex(1), -1);
    EXPECT_EQ(WordIndex(2), -1);
    // The built-in first family ends last, and every first word ends last in its family.
    EXPECT_EQ(stored[2].back(), "AONE");
    for (const auto& family : stored) EXPECT_TRUE(family.back().ends_with("ONE")) << family.back();
}

TEST_F(WordGetterTest, AFreshListStartsAtTheFirstFamilyEvenWithoutNextFamily) {
    // The order is stored by the request itself: read it only afterwards.
    const std::string word = supply->GetWord(false);
    EXPECT_EQ(word, Stored()[0][0]);
    EXPECT_EQ(FamilyIndex(), 0);
}

TEST_F(WordGetterTest, EachBoardMovesOnAndAFamilyRunsOnAcrossBoards) {
    // The lambda makes the first request, which creates the stored order, and only then reads it.
    // That request uses up stored[0][0], so the next word of the same family is stored[0][1].
    const puzzle::Families stored = [&] {
        supply->GetWord(true);
        return Stored();
    }();
    EXPECT_EQ(supply->GetWord(false), stored[0][1]);
    EXPECT_EQ(supply->GetWord(true), stored[1][0]);
    EXPECT_EQ(FamilyIndex(), 1);
    EXPECT_EQ(supply->GetWord(true), stored[2][0]);
    // Past the last family: family position 0 again, over a new order that is never stored.
    const std::string word = supply->GetWord(true);
    EXPECT_EQ(FamilyIndex(), 0);
    EXPECT_EQ(Stored(), stored);
    // The new order exists only in memory and is random, so the test can check that the word
    // belongs to the family now at position 0, but not which word it is.
    const auto& first = supply->actualFamilies[0];
    EXPECT_NE(std::find(first.begin(), first.end(), word), first.end());
}

TEST_F(WordGetterTest, AFinishedFamilyStartsAgainInAFreshOrderInMemoryOnly) {
    // A braced list evaluates its items from left to right, so the three requests run in this
    // order and can be compared with the stored family word by word.
    std::vector<std::string> handedOut{supply->GetWord(true), supply->GetWord(false), supply->GetWord(false)};
    const puzzle::Families stored = Stored();
    EXPECT_EQ(handedOut, stored[0]);
    // The family has three words, so the fourth request runs past its end: the position returns to
    // 0 and the word comes from the front of the reshuffled family.
    const std::string fourth = supply->GetWord(false);
    EXPECT_EQ(WordIndex(0), 0);
    EXPECT_NE(std::find(stored[0].begin(), stored[0].end(), fourth), stored[0].end());
    EXPECT_EQ(supply->actualFamilies[0].front(), fourth);
    EXPECT_EQ(Stored(), stored);

    // A new supply (the next launch) goes on over the stored order at the stored positions.
    engine::Destroy(&supply->GetObject());
    // The step lets the destruction take effect. While the old supply still existed, the new one
    // would count as a second one and remove itself.
    app.Step();
    WordGetter* next = Make();
    // The fourth request left the stored position at 0, so the new supply moves on to 1. It reads
    // that position in the stored order, as the reshuffled one went away with the old supply.
    EXPECT_EQ(next->GetWord(false), stored[0][1]);
}

TEST_F(WordGetterTest, EachLanguageKeepsItsOwnOrderAndPositions) {
    auto* manager = app.Scenes().Active()->CreateRoot("Manager")->AddComponent<GameManager>();
    manager->language_ = Texts::LanguageCode::EN;
    // The index into rawWords is also the language number in the stored keys: 0 for EN and 1 for
    // ES.
    supply->rawWords[1] = "UNO,DOS|ROJO,AZUL";
    const std::string english = supply->GetWord(true);
    supply->GetWord(false);
    manager->language_ = Texts::LanguageCode::ES;
    const std::string spanish = supply->GetWord(true);
    EXPECT_EQ(spanish, Stored(1)[0][0]);
    EXPECT_EQ(FamilyIndex(1), 0);
    manager->language_ = Texts::LanguageCode::EN;
    // English had handed out two words before the switch, so its next one is at index 2. The
    // Spanish request in between must not move that position.
    EXPECT_EQ(supply->GetWord(false), Stored(0)[0][2]);
    EXPECT_EQ(english, Stored(0)[0][0]);
}

TEST_F(WordGetterTest, ADamagedStoreIsRebuiltWithPositionsBackAtTheStart) {
    // The samples hold in turn an empty family, an empty word, nothing but empty families, a
    // character that is no letter, and a broken UTF-8 sequence (\xC3 needs a continuation byte,
    // and "(" is none).
    for (const char* damaged : {"AONE,ATWO||BONE", "AONE,,ATWO|BONE", "|", "AONE,A-B|BONE", "AONE|B\xC3("}) {
        app.Prefs().SetString("PP_families_0", damaged);
        app.Prefs().SetInt("PP_families_family_index_0", 1);
        // A leftover position of 7 lies beyond any family of kList. It is planted in family 1,
        // which the request below doesn't reach, so only the rebuild can set it back to -1.
        app.Prefs().SetInt("PP_families_family_word_index_0_1", 7);
        engine::Destroy(&supply->GetObject());
        app.Step();
        supply = Make();
        engine::LogCapture log;
        const std::string word = supply->GetWord(true);
        // The two counts are added because a sample may be rejected for either reason; the sum of
        // 1 demands exactly one message per damaged store.
        EXPECT_EQ(
            log.Count("The stored word families of language 0 hold an empty family or word; building a new order") +
                log.Count("The stored word families of language 0 hold a word no board can show; building a new "
                          "order"),
            1)
            << damaged;
        const puzzle::Families stored = Stored();
        EXPECT_FALSE(puzzle::IsDamaged(stored)) << damaged;
        EXPECT_EQ(stored.size(), 3u);
        EXPECT_EQ(word, stored[0][0]);
        EXPECT_EQ(FamilyIndex(), 0);
        EXPECT_EQ(WordIndex(1), -1);
    }
}

TEST_F(WordGetterTest, AStoredOrderOlderThanTheShippedListsIsKept) {
    app.Prefs().SetString("PP_families_0", "XONE,XTWO|YONE,YTWO");
    // With both positions at -1, the request for the next family steps to family 0 and its word 0,
    // which is XONE.
    app.Prefs().SetInt("PP_families_family_index_0", -1);
    app.Prefs().SetInt("PP_families_family_word_index_0_0", -1);
    engine::LogCapture log;
    EXPECT_EQ(supply->GetWord(true), "XONE");
    // The word position of family 1 was never stored: it reads as 0, so the walk goes on at 1.
    EXPECT_EQ(supply->GetWord(true), "YTWO");
    EXPECT_EQ(app.Prefs().GetString("PP_families_0"), "XONE,XTWO|YONE,YTWO");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(WordGetterTest, ASecondSupplyRemovesItself) {
    // Watched through a weak reference: the second object is gone after the frame.
    const engine::Ref<WordGetter> second(Make());
    // The extra supply is removed by the end of this step, and Instance must still point to the
    // first one.
    app.Step();
    EXPECT_EQ(WordGetter::Instance->Get(), supply);
    EXPECT_FALSE(second);
    EXPECT_FALSE(supply->GetWord(true).empty());
}

TEST(WordGetterListTest, ReadsThePackagedListOfTheLanguage) {
    engine::AppOptions options = enginetest::TestOptions();
    // This test leaves rawWords unset and points the app at the real assets folder, so the words
    // come from the packaged file.
    options.assetsDir = SOPA_SOURCE_ASSETS_DIR;
    engine::App app(options, std::make_unique<engine::HeadlessPlatform>());
    app.Scenes().Register("Test", [](engine::Scene&) {});
    app.Scenes().LoadNow("Test");
    auto* supply = app.Scenes().Active()->CreateRoot("WordGetter")->AddComponent<WordGetter>();
    EXPECT_FALSE(supply->GetWord(true).empty());
    // The count is tied to the packaged English list: adding or removing a family there means
    // changing this number too.
    EXPECT_EQ(supply->actualFamilies.size(), 48u);
    EXPECT_FALSE(puzzle::IsDamaged(supply->actualFamilies));
    // The English list begins with BEE: the first word of the first family ends last.
    EXPECT_EQ(supply->actualFamilies.back().back(), "BEE");
}

TEST(WordGetterListTest, AMissingListIsLoggedAndGivesEmptyWords) {
    engine::AppOptions options = enginetest::TestOptions();
    options.assetsDir = "no-such-folder";
    engine::App app(options, std::make_unique<engine::HeadlessPlatform>());
    app.Scenes().Register("Test", [](engine::Scene&) {});
    app.Scenes().LoadNow("Test");
    auto* supply = app.Scenes().Active()->CreateRoot("WordGetter")->AddComponent<WordGetter>();
    // The capture starts after the supply is created and spans both requests, so the single line
    // expected below also shows that the second request doesn't repeat the error.
    engine::LogCapture log;
    EXPECT_EQ(supply->GetWord(true), "");
    EXPECT_EQ(supply->GetWord(false), "");
    EXPECT_TRUE(log.Contains("No word list for language EN (words/EN); the board shows no words"));
    EXPECT_EQ(log.Lines().size(), 1u) << "one error, however often the board asks";
}

}  // namespace
