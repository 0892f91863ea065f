#include "scenes/StandInClock.h"

#include <random>

#include "engine/app/App.h"

namespace scenes {

void StandInClock::OnCreate() {
    if (sdk::sim::Timeline::Current()) return;
    engine::App& app = engine::App::Current();
    const std::uint32_t seed = app.Options().seed.value_or(std::random_device{}());
    timeline_ = std::make_unique<sdk::sim::Timeline>(
        app.MainThread(), [&app] { return app.Time().now; }, seed);
    sdk::sim::Timeline::Install(timeline_.get());
    // A call due when the item is (it has nothing to do) keeps a resting desktop from
    // sleeping past it. An item for the next tick gets an empty job on the main-thread queue
    // instead: a call due at once, made inside a frame, would run in that same frame's due
    // calls, and the loop would sleep through the tick the item waits for.
    timeline_->SetOnAdded([this, &app](double delaySeconds) {
        if (delaySeconds > 0) Schedule(delaySeconds, [] {});
        else app.MainThread().Post([] {});
    });
}

void StandInClock::OnFrame() {
    if (timeline_) timeline_->Tick();
}

void StandInClock::OnDestroy() {
    if (timeline_) timeline_->SetOnAdded({});
    if (timeline_ && sdk::sim::Timeline::Current() == timeline_.get()) sdk::sim::Timeline::Install(nullptr);
    timeline_.reset();
}

}  // namespace scenes
