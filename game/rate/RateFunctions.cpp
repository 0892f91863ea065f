#include "game/rate/RateFunctions.h"

#include "engine/app/App.h"
#include "engine/core/Object.h"
#include "engine/services/Log.h"
#include "game/gate/ParentalGate.h"
#include "game/rate/RateController.h"
#include "game/rate/RateNativo.h"

void RateFunctions::OpenRate() {
    // The review flow and the store page are for a grown-up: a closed gate leaves the prompt
    // open and the prompt's state as it was.
    const engine::Ref<RateFunctions> self(this);
    ParentalGate::Ask([self] {
        if (RateFunctions* prompt = self.Get()) prompt->Rate();
    });
}

void RateFunctions::Rate() {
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
