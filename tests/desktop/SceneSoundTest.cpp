#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/app/App.h"
#include "engine/backends/sdl/SdlPlatform.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/puzzle/SoupGenerator.h"
#include "scenes/GameScenes.h"

namespace {

// The game's own sounds around a change of board: pressing 15x15 clicks, the puzzle reloads
// (stopping the sounds of the board it leaves) and the new letters ripple in. The mix,
// pulled frame by frame as a device would, must never jump (a jump is heard as a pop) nor
// reach full scale.
TEST(SceneSound, ChangingTheBoardSizeNeverPops) {
    engine::AppOptions options;
    options.seed = 11;
    options.assetsDir = SOPA_SOURCE_ASSETS_DIR;
    auto platform = std::make_unique<engine::SdlPlatform>(engine::FontFiles{}, false);
    engine::SdlAudio& audio = platform->Audio();
    engine::App app(options, std::move(platform));
    scenes::RegisterAll(app, {});
    const bool intro = SoupGenerator::displaySplash;
    SoupGenerator::displaySplash = false;

    float previous = 0, previousStep = 0, largestJump = 0, peak = 0;
    double pulled = 0;
    // Steps the game by a frame and pulls the mix up to the game's time.
    auto frame = [&] {
        app.Step();
        const int frames = static_cast<int>(std::lround((app.Time().now - pulled) * engine::SdlAudio::kRate));
        if (frames <= 0) return;
        pulled += static_cast<double>(frames) / engine::SdlAudio::kRate;
        std::vector<float> out(2 * static_cast<std::size_t>(frames));
        audio.Render(out.data(), frames);
        for (int i = 0; i < frames; ++i) {
            const float s = out[2 * static_cast<std::size_t>(i)];
            const float step = s - previous;
            largestJump = std::max(largestJump, std::abs(step - previousStep));
            previousStep = step;
            peak = std::max(peak, std::abs(s));
            previous = s;
        }
    };
    auto run = [&](double seconds) {
        const double until = app.Time().now + seconds;
        while (app.Time().now < until) frame();
    };

    app.Scenes().LoadNow("Word_Search");
    run(0.8);  // mid-ripple of the first board's letters
    for (const char* size : {"Size15x15", "Size6x6", "Size15x15"}) {
        engine::Object* button = engine::Find(size);
        ASSERT_NE(button, nullptr) << size;
        ASSERT_TRUE(button->GetComponent<engine::Button>()->Press());
        run(0.37);
    }
    run(2);
    SoupGenerator::displaySplash = intro;

    EXPECT_GT(peak, 0.2f) << "the sounds were heard";
    EXPECT_LT(peak, 0.99f) << "no burst at full scale";
    // A pop is a step unlike the steps around it; the tones' own curves change their steps
    // by a few hundredths at most.
    EXPECT_LT(largestJump, 0.1f);
}

}  // namespace
