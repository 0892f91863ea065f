/*
 * Makes objects from templates: an empty template is logged and gives null, otherwise the named
 * object is created and the template's build function fills it. A creation batch spans both steps,
 * so hooks see the finished subtree.
 */
#include "engine/core/Template.h"

#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/services/Log.h"

namespace engine {

namespace {
bool CheckValid(const Template& what) {
    if (what.Valid()) return true;
    Log::Error("Cannot make an object from an empty template");
    return false;
}
}  // namespace

Object* Instantiate(const Template& what, Object& parent) {
    if (!CheckValid(what)) return nullptr;
    // A build function may instantiate further templates; that only deepens the batch, and the
    // hooks wait for the outermost one to close.
    CreationBatch batch(parent.GetWorld());
    Object* object = parent.CreateChild(what.name);
    what.build(*object);
    return object;
}

Object* Instantiate(const Template& what, SceneManager& scenes) {
    if (!CheckValid(what)) return nullptr;
    Scene& scene = scenes.Active() ? *scenes.Active() : scenes.Persistent();
    CreationBatch batch(scene.GetWorld());
    Object* object = scene.CreateRoot(what.name);
    what.build(*object);
    return object;
}

Object* Instantiate(const Template& what, Object* parent) {
    if (parent) return Instantiate(what, *parent);
    if (!CheckValid(what)) return nullptr;
    Log::Error("No parent and no scenes to make " + what.name + " in");
    return nullptr;
}

}  // namespace engine
