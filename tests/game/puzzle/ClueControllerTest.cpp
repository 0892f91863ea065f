#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "game/ads/AdsManager.h"
#include "game/puzzle/ClueController.h"
#include "game/puzzle/WordController.h"
#include "tests/engine/TestApp.h"

namespace {

// The hint button's look and the hint, with the ads manager's lists raised by the test.
class ClueControllerTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        Load([this](engine::Scene& scene) {
            engine::Object* root = scene.CreateRoot("Puzzle");
            words = root->AddComponent<WordController>();
            for (const char* text : {"CAT", "DOG"}) {
                Word word(text);
                engine::Object* letter = root->CreateChild(std::string(text) + "0");
                animators.push_back(letter->AddComponent<engine::Animator>());
                marks.push_back(letter->CreateChild(Word::kHintMarkName));
                marks.back()->SetActive(false);
                word.AddLetter(letter);
                words->words.push_back(word);
            }
            button = root->CreateChild("ClueButton");
            engine::Object* star = button->CreateChild("ClueStar");
            image = star->AddComponent<engine::Image>();
            image->touchTarget = false;
            auto* clue = button->AddComponent<ClueController>();
            clue->clueImage = image;
            clue->wordController = words;
        });
    }
    float Alpha() const { return image->color.a; }
    int Hints() const {
        int hints = 0;
        for (const engine::Animator* a : animators) hints += a->Count("hint");
        return hints;
    }

    WordController* words = nullptr;
    engine::Object* button = nullptr;
    engine::Image* image = nullptr;
    std::vector<engine::Animator*> animators;
    std::vector<engine::Object*> marks;
};

// About 0.502, half brightness written as a byte value of 128 out of 255.
constexpr float kDimmed = 128.0f / 255.0f;

TEST_F(ClueControllerTest, TheButtonIsDimmedUntilARewardedAdLoadsAndARewardGivesAHint) {
    EXPECT_FLOAT_EQ(Alpha(), kDimmed) << "no rewarded ad at enable";
    Vantorel::AdsManager::OnRewardedLoaded->Raise();
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(image->color.r, 1.0f);
    Vantorel::AdsManager::OnRewardEarned->Raise();
    EXPECT_FLOAT_EQ(Alpha(), kDimmed);
    app.Step();
    EXPECT_EQ(Hints(), 1);
}

// A fullscreen ad pauses the app while it is up: the hint waits for the return, where the
// child can see it, and is given once.
TEST_F(ClueControllerTest, ARewardWhileTheAdCoversTheGameGivesItsHintOnTheReturn) {
    Vantorel::AdsManager::OnRewardedLoaded->Raise();
    app.Pause(true);
    Vantorel::AdsManager::OnRewardEarned->Raise();
    EXPECT_FLOAT_EQ(Alpha(), kDimmed);
    app.Step();
    EXPECT_EQ(Hints(), 0);
    app.Pause(false);
    app.Step();
    EXPECT_EQ(Hints(), 1);
    app.Pause(true);
    app.Pause(false);
    app.Step();
    EXPECT_EQ(Hints(), 1);
}

// On the desktop and the page the ad is a card in front of the board, and the reward comes
// while it is up: the hint plays when nothing covers its letter any more, and its letter
// keeps a mark until the word is found.
TEST_F(ClueControllerTest, TheHintWaitsForTheBoardToBeInFrontAndItsMarkStaysUntilTheWordIsFound) {
    engine::Object* card = engine::Find("Puzzle")->CreateChild("AdCard");
    card->rect.Fill();
    card->AddComponent<engine::Image>();
    Vantorel::AdsManager::OnRewardEarned->Raise();
    app.RunFor(2);
    EXPECT_EQ(Hints(), 0) << "the card is in front of the board";
    EXPECT_FALSE(marks[0]->ActiveSelf() || marks[1]->ActiveSelf());
    card->SetActive(false);
    app.Step();
    ASSERT_EQ(Hints(), 1);
    const std::size_t hinted = animators[0]->Count("hint") ? 0 : 1;
    EXPECT_TRUE(marks[hinted]->ActiveSelf());
    EXPECT_FALSE(marks[1 - hinted]->ActiveSelf());
    app.RunFor(5);
    EXPECT_TRUE(marks[hinted]->ActiveSelf()) << "the mark outlasts the animation";
    ASSERT_TRUE(words->CheckWord(hinted == 0 ? "CAT" : "DOG"));
    EXPECT_FALSE(marks[hinted]->ActiveSelf()) << "found, the word's first letter loses the mark";
}

TEST_F(ClueControllerTest, ARewardWithEveryWordFoundOnlyDimsTheButton) {
    for (Word& word : words->words) word.wordText.clear();
    Vantorel::AdsManager::OnRewardedLoaded->Raise();
    Vantorel::AdsManager::OnRewardEarned->Raise();
    app.Step();
    EXPECT_FLOAT_EQ(Alpha(), kDimmed);
    EXPECT_EQ(Hints(), 0);
}

TEST_F(ClueControllerTest, ALoadWhileTheButtonIsDisabledDoesNotBrightenIt) {
    button->SetActive(false);
    Vantorel::AdsManager::OnRewardedLoaded->Raise();
    Vantorel::AdsManager::OnRewardEarned->Raise();
    app.Step();
    EXPECT_FLOAT_EQ(Alpha(), kDimmed);
    EXPECT_EQ(Hints(), 0);
    // Enabled again, it reads the loaded state (none without an ads network).
    button->SetActive(true);
    EXPECT_FLOAT_EQ(Alpha(), kDimmed);
    Vantorel::AdsManager::OnRewardedLoaded->Raise();
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

}  // namespace
