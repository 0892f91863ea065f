#include "game/rate/RateController.h"

#include <utility>

#include "engine/app/App.h"
#include "engine/core/Object.h"
#include "game/ads/FamiliesProfile.h"
#include "game/rate/RateFunctions.h"

void RateController::OnCreate() {
    Instance = engine::Ref<RateController>(this);
    // The puzzle loads its scene anew when a celebration is over: any load ends one.
    engine::Scenes().loaded.Subscribe(this, [this](const engine::Scene&, engine::LoadMode) { celebrating_ = false; });
}

void RateController::OnDestroy() {
    if (engine::App::HasCurrent()) engine::Scenes().loaded.Unsubscribe(this);
}

void RateController::OnFirstFrame() {
    engine::PreferenceStore& prefs = engine::Prefs();
    if (prefs.GetInt(PP_RateTriedShow) == 0) {
        prefs.SetInt(PP_RateTriedShow, 1);
        prefs.Save();
        return;
    }
    if (prefs.GetInt(PP_RateTriedShow) == 1 && prefs.GetInt(PP_NoShow) == 0) ShowRate();
}

void RateController::BoardCompleted() {
    RateController* controller = Instance->Get();
    if (!controller) return;
    controller->celebrating_ = true;
    controller->SetEnabled(true);
    if (std::exchange(controller->showAtNextCelebration_, false)) controller->ShowRateTimed();
}

void RateController::ShowRate() {
    // Under the families profile nothing opens over a board in play: the prompt comes with
    // a celebration, this one or the next.
    if (Vantorel::FamiliesProfile::IsOn()) {
        if (celebrating_) ShowRateTimed();
        else showAtNextCelebration_ = true;
        return;
    }
    Schedule(5.0, [this] { ShowRateTimed(); });
}

void RateController::ShowRateTimed() {
    // The prompt is looked up only when the delay ends, so one that is gone by then is skipped.
    if (RateFunctions* prompt = rateFunctions.Get()) prompt->GetObject().SetActive(true);
}

void RateController::DoNotShow() {
    engine::Prefs().SetInt(PP_NoShow, 1, engine::PreferenceStore::Settle::Run);
    engine::Prefs().Save();
}
