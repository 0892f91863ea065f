#include "game/puzzle/UIButtons.h"

#include "engine/services/Log.h"
#include "game/ads/AdsManager.h"
#include "game/ads/FamiliesProfile.h"
#include "game/puzzle/ClueController.h"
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

void UIButtons::ClueButton() {
    Vantorel::AdsManager* ads = Vantorel::AdsManager::Instance->Get();
    if (!ads) return engine::Log::Warning("No ads manager to show a rewarded ad");
    // A child must not be left without a hint because no ad fills (common for requests
    // tagged child-directed): under the families profile the first press on a board with no
    // rewarded ad ready gives one.
    if (Vantorel::FamiliesProfile::IsOn(*ads) && !ads->IsRewardedAdLoaded())
        if (ClueController* clue = clueController.Get(); clue && clue->GiveFreeHint()) return;
    ads->ShowRewarded();
}
