#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {

class Object;

// A template (prefab): fills a fresh object with components and children. Instantiate runs it
// inside a creation batch, so the hooks of what it adds run once it is complete.
struct Template {
    std::string name;
    std::function<void(Object&)> build;
    bool Valid() const { return static_cast<bool>(build); }
};

class SceneManager;

// Makes an object from `what` as the last child of `parent`. Returns none for an empty template.
Object* Instantiate(const Template& what, Object& parent);
// Makes an object from `what` as a root of the active scene (of the persistent scene when no
// scene is active). Returns none for an empty template.
Object* Instantiate(const Template& what, SceneManager& scenes);
// The same with a parent that may be none; without a parent there is no scene to put it in
// (logged). The app offers Instantiate(what, nullptr) for a root of its active scene.
Object* Instantiate(const Template& what, Object* parent);

// Templates by name.
class TemplateLibrary {
public:
    void Register(Template t) { templates_[t.name] = std::move(t); }
    const Template* Get(const std::string& name) const {
        auto it = templates_.find(name);
        return it == templates_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Template> templates_;
};

}  // namespace engine
