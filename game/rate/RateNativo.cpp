/*
 * Runs the review as a sequence: request a flow, wait, launch it, wait again, then open the store
 * page if a step failed or the app kept its focus throughout. The sequence and the focus callback
 * share abrirUrl, which is how a dialog that came up is noticed.
 */
#include "game/rate/RateNativo.h"

#include "engine/app/App.h"
#include "engine/core/Object.h"
#include "engine/services/Log.h"

void RateNativo::OnFirstFrame() {
    if (Instance.Get()) {
        engine::Destroy(this);
        return;
    }
    Instance = engine::Ref<RateNativo>(this);
    _reviewManager = sdk::review::ReviewClient::Create();
}

void RateNativo::Rate() { StartSequence(InitAndroidRateFlowRequestOperation()); }

engine::Sequence RateNativo::InitAndroidRateFlowRequestOperation() {
    // Armed anew for each request, since a focus loss during an earlier one leaves it false.
    abrirUrl = true;
    if (!_reviewManager) _reviewManager = sdk::review::ReviewClient::Create();
    auto request = _reviewManager->RequestReviewFlow();
    auto requestDone = [request] { return request->IsDone(); };
    co_await engine::WaitUntil(requestDone);
    if (request->Error() != sdk::review::ReviewErrorCode::NoError || !request->GetResult()) {
        OpenStorePage();
        co_return;
    }
    const sdk::review::ReviewInfo info = *request->GetResult();
    co_await engine::NextFrame();
    // The callback holds a Ref instead of `this`, so a completion that arrives after this object
    // is gone does nothing.
    engine::Ref<RateNativo> self(this);
    auto launch = _reviewManager->LaunchReviewFlow(info, [self] {
        if (RateNativo* runner = self.Get()) runner->OnCompleted();
    });
    auto launchDone = [launch] { return launch->IsDone(); };
    co_await engine::WaitUntil(launchDone);
    if (launch->Error() != sdk::review::ReviewErrorCode::NoError) {
        OpenStorePage();
        co_return;
    }
    // The short wait leaves time for a focus loss to be reported before the flag is read.
    co_await engine::WaitSeconds(0.25);
    if (abrirUrl) OpenStorePage();
}

void RateNativo::OnAppFocus(bool focused) {
    if (!focused) abrirUrl = false;
}

// The pause and the library's completion tell nothing the flow relies on.
void RateNativo::OnAppPause(bool /*paused*/) {}
void RateNativo::OnCompleted() {}

void RateNativo::OpenStorePage() {
    const std::string url = androidRateUrl + engine::Device().packageId;
    if (!url.empty()) engine::App::Current().OpenLink(url);
}
