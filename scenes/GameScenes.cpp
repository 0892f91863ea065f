#include "scenes/GameScenes.h"

#include "engine/core/Scene.h"
#include "engine/ui/TextLabel.h"

namespace scenes {

void RegisterAll(engine::App& app, const GameConfig&) {
    app.Scenes().Register("Splash", [](engine::Scene& scene) {
        engine::Object* title = scene.CreateRoot("Title");
        title->AddComponent<engine::TextLabel>()->SetText("Sopa");
    });
}

const char* FirstScene() { return "Splash"; }

}  // namespace scenes
