/*
 * Switches between registered scenes beside a persistent scene that a switch leaves in place. Load
 * keeps one pending name and background loads wait in a list; EndOfFrame turns both into calls of
 * Switch, while LoadNow calls it at once. Switch empties the old scene before it builds the new
 * one.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/services/Log.h"

namespace engine {

SceneManager::SceneManager(World& world) : world_(world), persistent_(std::make_unique<Scene>("Persistent", world)) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, SetUp setUp) { setUps_[name] = std::move(setUp); }

void SceneManager::Load(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("No scene is called " + name);
        return;
    }
    // A later call in the same frame overwrites this, so the last name asked for wins.
    pending_ = name;
}

std::shared_ptr<SceneLoad> SceneManager::LoadInBackground(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->name = name;
    if (!IsRegistered(name)) {
        Log::Error("No scene is called " + name);
        return load;  // never progresses
    }
    background_.push_back(load);
    return load;
}

void SceneManager::LoadNow(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("No scene is called " + name);
        return;
    }
    Switch(name);
}

const std::string& SceneManager::ActiveName() const {
    static const std::string none;
    return active_ ? active_->Name() : none;
}

Object* SceneManager::FindActive(const std::string& name) const {
    if (active_)
        if (Object* found = active_->FindActive(name)) return found;
    return persistent_->FindActive(name);
}

void SceneManager::AdvanceBackgroundLoads() {
    // With 3 frames each step is 0.3. The max keeps a count of zero or less from dividing by zero
    // or stepping backwards.
    const float step = 0.9f / static_cast<float>(std::max(1, backgroundFrames));
    for (auto& load : background_)
        if (load->progress < 0.9f) load->progress = std::min(0.9f, load->progress + step);
}

void SceneManager::EndOfFrame() {
    if (!pending_.empty()) {
        // Emptied before the switch, so a Load made by the new scene's hooks is kept for the next
        // end of frame.
        const std::string name = std::exchange(pending_, {});
        Switch(name);
    }
    for (auto it = background_.begin(); it != background_.end(); ++it) {
        auto load = *it;
        if (load->allowActivation && load->progress >= 0.9f) {
            // The copied pointer keeps the load alive past the erase. The loop must end after this
            // switch: the erase invalidates the iterator, and hooks may append to the list.
            background_.erase(it);
            Switch(load->name);
            load->progress = 1;
            load->isDone = true;
            break;
        }
    }
}

void SceneManager::Switch(const std::string& name) {
    World& world = world_;
    world.FlushDestroyed();
    if (active_) {
        auto old = std::move(active_);
        // The old scene has already left `active_` and now leaves the world's list, so lookups
        // made by its dying objects' hooks reach only the persistent scene.
        world.SetScenes({persistent_.get()});
        while (old->RootCount() > 0) {
            auto root = std::move(old->roots_.front());
            // Each root leaves the list before its hooks run, and the count is read again each
            // time, so a root added by a hook is destroyed too.
            old->roots_.erase(old->roots_.begin());
            world.DestroyNow(std::move(root));
        }
        world.FlushDestroyed();
    }
    active_ = std::make_unique<Scene>(name, world);
    world.SetScenes({active_.get(), persistent_.get()});
    {
        CreationBatch batch(world);
        setUps_[name](*active_);
    }
    loaded.Raise(*active_, LoadMode::Single);
}

void SceneManager::UnloadAll() {
    World& world = world_;
    world.FlushDestroyed();
    for (Scene* scene : {active_.get(), persistent_.get()}) {
        if (!scene) continue;
        while (scene->RootCount() > 0) {
            auto root = std::move(scene->roots_.back());
            scene->roots_.pop_back();
            world.DestroyNow(std::move(root));
        }
    }
    world.FlushDestroyed();
    world.SetScenes({});
    active_.reset();
}

}  // namespace engine
