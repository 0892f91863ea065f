/*
 * Plays the whole game from launch to a hint paid for by a rewarded ad, once per network. The test
 * parameter goes to Launch and decides the network: "RU" must select LevelPlay and "US" AdMob.
 * Once an ad is loaded the clue button is pressed, the show is given time to finish, and the words
 * are searched for the hint animation on their first letters.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/puzzle/SoupGenerator.h"
#include "game/puzzle/WordController.h"
#include "tests/game/ads/GameFixture.h"

namespace {

// The hint paid by a rewarded ad, through the whole game and either network.
class HintThroughAdsTest : public adstest::GameTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(HintThroughAdsTest, ARewardedAdEarnsAHintOnAFirstLetterOfAWordNotYetFound) {
    Launch({}, false, GetParam());
    // Ads() is tested before use because the wait begins right after Launch, when there may be no
    // manager yet.
    RunUntil([this] { return app->Scenes().ActiveName() == "Word_Search" && Ads() && Ads()->IsRewardedAdLoaded(); },
             10);
    app->RunFor(1);
    ASSERT_TRUE(Ads()->IsRewardedAdLoaded());
    EXPECT_EQ(Ads()->GetSelectedAdNetwork(),
              std::string(GetParam()) == "RU" ? Vantorel::AdNetwork::LEVELPLAY : Vantorel::AdNetwork::ADMOB);
    const engine::Image* star = engine::Find("ClueStar")->GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(star->color.a, 1.0f);
    engine::Find("ClueButton")->GetComponent<engine::Button>()->Press();
    app->RunFor(6);
    const WordController* words = engine::Find("WordSearch")->GetComponent<WordController>();
    int hinted = 0;
    // Counting over all words, instead of stopping at the first match, also catches a reward that
    // hints two words.
    for (const Word& word : words->words) {
        const engine::Object* first = word.Letters.empty() ? nullptr : word.Letters.front().Get();
        const engine::Animator* animator = first ? first->GetComponent<engine::Animator>() : nullptr;
        if (animator && animator->Last() && animator->Last()->name == "hint") {
            EXPECT_FALSE(word.wordText.empty()) << "a word not yet found";
            ++hinted;
        }
    }
    EXPECT_EQ(hinted, 1);
}

INSTANTIATE_TEST_SUITE_P(Networks, HintThroughAdsTest, ::testing::Values("US", "RU"));

}  // namespace
