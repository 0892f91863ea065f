#include "engine/core/Template.h"

#include "engine/app/App.h"
#include "engine/core/Object.h"
#include "engine/services/Log.h"

namespace engine {

Object* Instantiate(const Template& what, Object* parent) {
    if (!what.Valid()) {
        Log::Error("Cannot make an object from an empty template");
        return nullptr;
    }
    CreationBatch batch;
    Object* object = nullptr;
    if (parent) {
        object = parent->CreateChild(what.name);
    } else {
        Scene* scene = App::Current().Scenes().Active();
        object = scene ? scene->CreateRoot(what.name) : App::Current().Scenes().Persistent().CreateRoot(what.name);
    }
    what.build(*object);
    return object;
}

}  // namespace engine
