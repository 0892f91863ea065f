#include "game/rate/RateFunctions.h"

#include "engine/app/App.h"
#include "engine/core/Object.h"
#include "engine/services/Log.h"
#include "game/rate/RateController.h"
#include "game/rate/RateNativo.h"

void RateFunctions::OpenRate() {
    if (RateNativo* review = RateNativo::Instance->Get()) review->Rate();
    else engine::Log::Warning("RateFunctions: no review runner; the review flow does not start");
    NeverShowAgain();
    GetObject().SetActive(false);
}

void RateFunctions::CloseRate() { GetObject().SetActive(false); }

void RateFunctions::DontShowAgainRate() {
    NeverShowAgain();
    GetObject().SetActive(false);
}

void RateFunctions::NeverShowAgain() {
    const RateController* controller = RateController::Instance->Get();
    engine::Prefs().SetInt(controller ? controller->PP_NoShow : "PP_NoShow", 1, engine::PreferenceStore::Settle::Run);
    engine::Prefs().Save();
}
