/*
 * Passes button presses on: a new board after a short delay, the settings at once, and the clue
 * button straight to the ads manager.
 */
#include "game/puzzle/UIButtons.h"

#include "engine/services/Log.h"
#include "game/ads/AdsManager.h"
#include "game/puzzle/ShellAccess.h"

namespace {
// Lets the button's press show before the scene goes.
constexpr double kResetDelay = 0.1;
}  // namespace

void UIButtons::ResetButton() { StartSequence(ResetAfterPress()); }

engine::Sequence UIButtons::ResetAfterPress() {
    co_await engine::WaitSeconds(kResetDelay);
    puzzle::StartNewBoard();
}

void UIButtons::SettingsButton() { puzzle::ShowSettings(); }

// This only asks for the ad; no word is highlighted here.
void UIButtons::ClueButton() {
    if (Vantorel::AdsManager* ads = Vantorel::AdsManager::Instance->Get()) ads->ShowRewarded();
    else engine::Log::Warning("No ads manager to show a rewarded ad");
}
