#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/app/App.h"
#include "engine/backends/headless/HeadlessPlatform.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/gate/ParentalGate.h"
#include "game/shell/GameManager.h"
#include "game/texts/SetText.h"
#include "scenes/SceneSetUps.h"

namespace shelltest {

// A deterministic headless app that reads the game's own assets.
inline engine::AppOptions Options(const std::string& systemLanguage = "English", const std::string& prefsFile = "") {
    engine::AppOptions options;
    options.seed = 7;
    options.assetsDir = SOPA_SOURCE_ASSETS_DIR;
    options.prefsFile = prefsFile;
    options.device.systemLanguage = systemLanguage;
    return options;
}

inline engine::Object* InstantiateManagers() {
    const engine::Template* managers = engine::App::Current().Templates().Get("Managers");
    return managers ? engine::Instantiate(*managers, nullptr) : nullptr;
}

// Types `answer` on the open parental gate's number pad and presses OK, as a grown-up would;
// false when no gate is open.
inline bool AnswerGate(int answer) {
    ParentalGate* gate = ParentalGate::Instance->Get();
    if (!gate || !gate->IsOpen()) return false;
    auto press = [](const std::string& name) {
        engine::Object* key = engine::Find(name);
        auto* button = key ? key->GetComponent<engine::Button>() : nullptr;
        return button && button->Press();
    };
    for (char digit : std::to_string(answer))
        if (!press("GateKey" + std::string(1, digit))) return false;
    return press("GateOk");
}
// The right answer to the open gate.
inline bool PassGate() {
    ParentalGate* gate = ParentalGate::Instance->Get();
    return gate && AnswerGate(gate->ExpectedAnswer());
}

// A stand-in for the puzzle scene: the managers first, as the real puzzle does, then the two
// in-game buttons and a label bound to the new-board text.
inline void FakePuzzle(engine::Scene& scene) {
    InstantiateManagers();
    engine::Object* settings = scene.CreateRoot("SettingsButton");
    settings->AddComponent<engine::Button>()->onClick.Subscribe(settings, [] {
        if (GameManager* manager = GameManager::Instance->Get()) manager->ShowSettingsWindow();
    });
    engine::Object* reset = scene.CreateRoot("ResetButton");
    reset->AddComponent<engine::Button>()->onClick.Subscribe(reset, [] {
        if (GameManager* manager = GameManager::Instance->Get()) manager->ResetButton();
    });
    engine::Object* label = scene.CreateRoot("NewGameLabel");
    label->AddComponent<engine::TextLabel>();
    label->AddComponent<SetText>()->textCode = "game_new";
}

// The shell's scenes and templates, the stand-in "Word_Search" and a plain scene "Other"
// that also holds the managers.
inline void RegisterScenes(engine::App& app, const std::string& review = "silent") {
    scenes::RegisterShell(app, {review});
    app.Scenes().Register("Word_Search", FakePuzzle);
    app.Scenes().Register("Other", [](engine::Scene&) { InstantiateManagers(); });
}

class ShellTest : public ::testing::Test {
protected:
    explicit ShellTest(engine::AppOptions options = Options())
        : app(std::move(options), std::make_unique<engine::HeadlessPlatform>()) {
        RegisterScenes(app);
        app.Scenes().loaded.Subscribe(this, [this](const engine::Scene& scene, engine::LoadMode) {
            ++loads;
            lastLoaded = scene.Name();
        });
    }

    GameManager& Manager() { return *GameManager::Instance->Get(); }

    // Presses the button of an active object; false when there is none to press.
    bool Press(const std::string& name) {
        engine::Object* object = engine::Find(name);
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        return button && button->Press();
    }

    // The text of the label on an active object or its first labelled descendant.
    std::string Text(const std::string& name) {
        engine::Object* object = engine::Find(name);
        if (!object) return "<no object " + name + ">";
        if (auto* label = object->GetComponent<engine::TextLabelBase>()) return label->Text();
        if (engine::Object* child = object->FindDescendant("Label"))
            if (auto* label = child->GetComponent<engine::TextLabelBase>()) return label->Text();
        return "<no label on " + name + ">";
    }

    bool Shown(const std::string& name) { return engine::Find(name) != nullptr; }

    engine::App app;
    int loads = 0;
    std::string lastLoaded;
};

}  // namespace shelltest
