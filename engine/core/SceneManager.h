#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

class World;

enum class LoadMode { Single };

// A scene being loaded in the background. Its progress climbs to 0.9 and holds there until
// `allowActivation` is set; the switch then happens at the end of that frame.
struct SceneLoad {
    std::string name;
    float progress = 0;
    bool allowActivation = false;
    bool isDone = false;
};

// Scenes by name: their set-up functions, the active scene, the scene of objects that
// survive scene changes, and loading. A switch destroys every object of the old scene that
// was not marked to survive, builds the new scene, runs its created and enabled hooks, then
// raises `loaded`; its first-frame hooks run at the start of the next frame.
class SceneManager {
public:
    using SetUp = std::function<void(Scene&)>;

    explicit SceneManager(World& world);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void Register(const std::string& name, SetUp setUp);
    bool IsRegistered(const std::string& name) const { return setUps_.count(name) > 0; }

    // Switches to `name` at the end of the current frame. Unknown names are logged and ignored.
    void Load(const std::string& name);
    // Builds `name` in the background; see SceneLoad.
    std::shared_ptr<SceneLoad> LoadInBackground(const std::string& name);
    // Switches to `name` right now (the app's first scene).
    void LoadNow(const std::string& name);

    const std::string& ActiveName() const;
    Scene* Active() const { return active_.get(); }
    Scene& Persistent() { return *persistent_; }
    // The first active object of that name in the loaded scenes, or none.
    Object* FindActive(const std::string& name) const;

    // Raised with the new scene and the load mode.
    Event<const Scene&, LoadMode> loaded;

    // Frame steps, called by the app.
    void AdvanceBackgroundLoads();
    void EndOfFrame();
    // Destroys every scene (the app is ending).
    void UnloadAll();

    // How many frames a background load needs to reach 0.9 (tests may change it).
    int backgroundFrames = 3;

private:
    void Switch(const std::string& name);

    World& world_;
    std::map<std::string, SetUp> setUps_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::string pending_;
    std::vector<std::shared_ptr<SceneLoad>> background_;
};

}  // namespace engine
