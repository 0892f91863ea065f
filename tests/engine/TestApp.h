#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/App.h"
#include "engine/backends/headless/HeadlessPlatform.h"
#include "engine/core/Scene.h"

namespace engine {
// Readable values in failure messages.
inline void PrintTo(const Vec2& v, std::ostream* out) { *out << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Vec3& v, std::ostream* out) { *out << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(const Rect& r, std::ostream* out) {
    *out << "{x " << r.x << ", y " << r.y << ", " << r.width << " x " << r.height << "}";
}
}  // namespace engine

namespace enginetest {

// What happened, in order: hook calls as "TAG.hook", and whatever markers a test adds.
using Journal = std::vector<std::string>;

// Options for a deterministic headless app: a fixed seed and 60 frames a second.
inline engine::AppOptions TestOptions(double frameSeconds = 1.0 / 60.0) {
    engine::AppOptions options;
    options.seed = 1;
    options.frameSeconds = frameSeconds;
    return options;
}

// A fresh headless app per test, with a helper that loads a scene built by the test.
class EngineTest : public ::testing::Test {
protected:
    explicit EngineTest(engine::AppOptions options = TestOptions())
        : app(std::move(options), std::make_unique<engine::HeadlessPlatform>()) {}

public:
    // Declared before the app, so the hooks the app's teardown runs can still write to it.
    Journal journal;

    // Registers `name` with `setUp` and switches to it at once.
    engine::Scene& Load(const std::function<void(engine::Scene&)>& setUp = {}, const std::string& name = "Test") {
        app.Scenes().Register(name, [setUp](engine::Scene& scene) {
            if (setUp) setUp(scene);
        });
        app.Scenes().LoadNow(name);
        return *app.Scenes().Active();
    }

    // The screen pixel at the centre of an object's rectangle.
    engine::Vec2 ScreenCentre(const engine::Object& object) const {
        return app.CanvasToScreen(object.WorldRect().Center());
    }

    engine::App app;
};

}  // namespace enginetest
