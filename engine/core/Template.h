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

// Makes an object from `what` as the last child of `parent` (a root of the active scene when
// `parent` is none). Returns none for an empty template.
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
