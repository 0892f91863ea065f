#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/sequences/Sequence.h"
#include "tests/engine/TestApp.h"

namespace enginetest {

// A behaviour that writes each hook it hears into a journal, then runs the optional action
// the test gave for that hook.
class Recorder final : public engine::Behaviour {
public:
    using Action = std::function<void(Recorder&)>;

    Recorder(Journal& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

    Action onCreate, onEnable, onFirstFrame, onFrame, onDisable, onDestroy;
    // Off: the first-frame and per-frame hooks still run their actions but are not noted.
    bool noteFrames = true;

    const std::string& Tag() const { return tag_; }
    void Note(const std::string& what) { journal_.push_back(tag_ + "." + what); }

    // Notes "seqN" once a frame, for ever.
    engine::Sequence Ticking() {
        for (int i = 1;; ++i) {
            co_await engine::NextFrame();
            Note("seq" + std::to_string(i));
        }
    }

protected:
    void OnCreate() override { Hook("create", onCreate); }
    void OnEnable() override { Hook("enable", onEnable); }
    void OnFirstFrame() override { Hook("first", onFirstFrame, noteFrames); }
    void OnFrame() override { Hook("frame", onFrame, noteFrames); }
    void OnDisable() override { Hook("disable", onDisable); }
    void OnDestroy() override { Hook("destroy", onDestroy); }
    void OnAppPause(bool paused) override { Note(paused ? "pause" : "unpause"); }
    void OnAppFocus(bool focused) override { Note(focused ? "focus" : "blur"); }

private:
    void Hook(const char* name, const Action& action, bool note = true) {
        if (note) Note(name);
        if (action) action(*this);
    }

    Journal& journal_;
    std::string tag_;
};

}  // namespace enginetest
