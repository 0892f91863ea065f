/*
 * Handles a hint in two steps: an earned reward picks the word and keeps its index in hintOwed_,
 * and OnFrame plays it once the app runs and the board is in front. Until then the index waits
 * from frame to frame; a negative one means nothing is owed. The image's alpha follows the ad
 * events.
 */
#include "game/puzzle/ClueController.h"

#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "engine/services/Log.h"
#include "game/ads/AdsManager.h"
#include "game/puzzle/Drag.h"
#include "game/puzzle/WordController.h"

namespace {
constexpr float kDimmed = 128.0f / 255.0f;
}  // namespace

void ClueController::OnEnable() {
    Vantorel::AdsManager::OnRewardedLoaded->Subscribe(this, [this] { OnRewardedLoaded(); });
    Vantorel::AdsManager::OnRewardEarned->Subscribe(this, [this] { OnRewardEarned(); });
    // An ad may have loaded before this subscription, so the look is also taken from the present
    // state.
    Vantorel::AdsManager* ads = Vantorel::AdsManager::Instance->Get();
    SetAlpha(ads && ads->IsRewardedAdLoaded() ? 1.0f : kDimmed);
}

void ClueController::OnDisable() {
    Vantorel::AdsManager::OnRewardedLoaded->Unsubscribe(this);
    Vantorel::AdsManager::OnRewardEarned->Unsubscribe(this);
}

void ClueController::OnRewardedLoaded() { SetAlpha(1.0f); }

void ClueController::OnRewardEarned() {
    SetAlpha(kDimmed);
    if (WordController* words = wordController.Get()) hintOwed_ = words->PickHintWord();
}

bool ClueController::GiveFreeHint() {
    if (freeHintGiven_) return false;
    freeHintGiven_ = true;
    engine::Log::Info("No rewarded ad to show: a free hint, one a board");
    OnRewardEarned();
    return true;
}

void ClueController::OnAppPause(bool paused) { appPaused_ = paused; }

void ClueController::OnFrame() {
    WordController* words = wordController.Get();
    if (hintOwed_ < 0 || appPaused_ || !words) return;
    // An index past the end of the word list is dropped, not kept waiting.
    if (static_cast<std::size_t>(hintOwed_) >= words->words.size()) {
        hintOwed_ = -1;
        return;
    }
    Word& word = words->words[static_cast<std::size_t>(hintOwed_)];
    const engine::Object* letter = word.Letters.empty() ? nullptr : word.Letters.front().Get();
    if (letter && !BoardInFront(*letter)) return;
    // Cleared before playing, so the hint plays once; a word found during the wait uses it up
    // without an animation.
    hintOwed_ = -1;
    if (!WordController::IsFound(word)) word.HighlightFirstLetter();
}

bool ClueController::BoardInFront(const engine::Object& letter) const {
    // Whatever takes the pointer over the letter's centre is in front of it; the letter's
    // own touch areas, and those of its neighbours, are the board.
    const engine::Vec3 at = letter.WorldPosition();
    const engine::Object* target = engine::App::Current().Input().TouchTargetAt({at.x, at.y});
    // No target at that point also counts as the board being in front.
    return !target || target->GetComponentInParents<Drag>() || target == &letter;
}

void ClueController::SetAlpha(float alpha) {
    if (engine::Image* image = clueImage.Get()) image->color = {1, 1, 1, alpha};
}
