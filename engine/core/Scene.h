#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class World;

// One loaded scene: its root objects in creation order. Root objects are laid out in the
// canvas rectangle.
class Scene {
public:
    Scene(std::string name, World& world) : name_(std::move(name)), world_(world) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return name_; }
    World& GetWorld() const { return world_; }
    Object* CreateRoot(std::string name);
    std::size_t RootCount() const { return roots_.size(); }
    Object* Root(std::size_t index) const { return roots_[index].get(); }
    // The first object of this name that is active in the hierarchy, or none.
    Object* FindActive(const std::string& name) const;

private:
    friend class World;
    friend class Object;
    friend class SceneManager;
    std::string name_;
    World& world_;
    Object::ChildList roots_;
};

}  // namespace engine
