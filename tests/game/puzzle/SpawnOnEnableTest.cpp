// A decoration's repeated trigger: for as long as it is enabled, or for the time its scene
// gives it (after which nothing of it is due, so a resting loop is not woken for it).
#include <gtest/gtest.h>

#include "engine/ui/Animator.h"
#include "game/puzzle/SpawnOnEnable.h"
#include "tests/engine/TestApp.h"

namespace {

class SpawnOnEnableTest : public enginetest::EngineTest {};

TEST_F(SpawnOnEnableTest, RepeatsForTheTimeItIsGivenThenNothingOfItIsDue) {
    struct Case {
        double repeatFor;
        int popsAfterTenSeconds;
    };
    for (const Case c : {Case{0, 10}, Case{5, 5}}) {
        engine::Animator* animator = nullptr;
        Load([&](engine::Scene& scene) {
            engine::Object* tile = scene.CreateRoot("Tile");
            animator = tile->AddComponent<engine::Animator>();
            auto* spawn = tile->AddComponent<SpawnOnEnable>();
            spawn->repeatEvery = 1;
            spawn->repeatFor = c.repeatFor;
        });
        app.RunFor(10.05);
        EXPECT_EQ(animator->Count("spawn"), 1) << c.repeatFor;
        EXPECT_EQ(animator->Count("pop"), c.popsAfterTenSeconds) << c.repeatFor;
        if (c.repeatFor > 0) { EXPECT_EQ(app.NextDue().seconds, engine::SchedulerDue::kNever); }
    }
}

}  // namespace
