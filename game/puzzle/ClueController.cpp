#include "game/puzzle/ClueController.h"

#include <utility>

#include "engine/services/Log.h"
#include "game/ads/AdsManager.h"
#include "game/puzzle/WordController.h"

namespace {
constexpr float kDimmed = 128.0f / 255.0f;
}  // namespace

void ClueController::OnEnable() {
    Vantorel::AdsManager::OnRewardedLoaded->Subscribe(this, [this] { OnRewardedLoaded(); });
    Vantorel::AdsManager::OnRewardEarned->Subscribe(this, [this] { OnRewardEarned(); });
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
    if (appPaused_) hintOwed_ = true;
    else GiveHint();
}

bool ClueController::GiveFreeHint() {
    if (freeHintGiven_) return false;
    freeHintGiven_ = true;
    engine::Log::Info("No rewarded ad to show: a free hint, one a board");
    OnRewardEarned();
    return true;
}

void ClueController::OnAppPause(bool paused) {
    appPaused_ = paused;
    if (!paused && std::exchange(hintOwed_, false)) GiveHint();
}

void ClueController::GiveHint() {
    if (WordController* words = wordController.Get()) words->HighlightRandomWordFirstLetter();
}

void ClueController::SetAlpha(float alpha) {
    if (engine::Image* image = clueImage.Get()) image->color = {1, 1, 1, alpha};
}
