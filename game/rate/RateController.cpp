#include "game/rate/RateController.h"

#include "engine/app/App.h"
#include "engine/core/Object.h"
#include "game/rate/RateFunctions.h"

void RateController::OnCreate() { Instance = engine::Ref<RateController>(this); }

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
    if (RateController* controller = Instance->Get()) controller->SetEnabled(true);
}

void RateController::ShowRate() {
    Schedule(5.0, [this] { ShowRateTimed(); });
}

void RateController::ShowRateTimed() {
    if (RateFunctions* prompt = rateFunctions.Get()) prompt->GetObject().SetActive(true);
}

void RateController::DoNotShow() {
    engine::Prefs().SetInt(PP_NoShow, 1, engine::PreferenceStore::Settle::Run);
    engine::Prefs().Save();
}
