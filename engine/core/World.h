#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Behaviour;
class Component;
class Object;
class Scene;

// Keeps the lifecycle of every object and behaviour: deferred hooks while a scene or a
// template is being set up, the per-frame hook passes, activation changes, deferred
// destruction and layout.
class World {
public:
    World();
    ~World();

    // While a creation batch is open, the created and enabled hooks of new behaviours wait;
    // closing the outermost batch runs them in the order the behaviours were added.
    void BeginBatch();
    void EndBatch();

    // Called by Object.
    void ComponentAdded(Component* component);
    void ActiveChanged(Object& object, bool wasActiveInHierarchy);
    void BehaviourEnabledChanged(Behaviour& behaviour);
    void MarkDestroy(Object* object);
    void MarkDestroy(Component* component);
    void MarkLayoutDirty() { layoutDirty_ = true; }

    // The frame passes.
    void RunFirstFrameHooks();
    void RunFrameHooks();
    void RunPause(bool paused);
    void RunFocus(bool focused);
    // Destroys everything marked since the last call.
    void FlushDestroyed();
    // Runs the disabled and destroyed hooks of a whole subtree and frees it now.
    void DestroyNow(std::unique_ptr<Object> object);

    // Applies every layout group if anything moved since the last layout.
    void EnsureLayout();
    // The objects of all loaded scenes in drawing order (back to front), active ones only.
    std::vector<Object*> DrawOrder();

    // The scenes that are searched and drawn: the persistent scene and the active one.
    void SetScenes(std::vector<Scene*> scenes) { scenes_ = std::move(scenes); }
    const std::vector<Scene*>& Scenes() const { return scenes_; }
    Rect CanvasRect() const { return canvas_; }
    void SetCanvasRect(Rect canvas) {
        canvas_ = canvas;
        layoutDirty_ = true;
    }
    std::size_t BehaviourCount() const;

private:
    void Create(Behaviour& behaviour);
    void Enable(Behaviour& behaviour);
    void Disable(Behaviour& behaviour);
    void DeliverDestroy(Behaviour& behaviour);
    static void MarkSubtree(Object& object);
    void ForEachBehaviour(Object& root, const std::function<void(Behaviour&)>& visit);

    int batchDepth_ = 0;
    std::vector<Behaviour*> pendingCreate_;
    std::vector<Ref<Behaviour>> behaviours_;  // registration order
    std::vector<Object*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::vector<Scene*> scenes_;
    Rect canvas_{0, 0, 1080, 2400};
    bool layoutDirty_ = true;
    bool inLayout_ = false;
};

// Opens a creation batch for the scope.
class CreationBatch {
public:
    CreationBatch();
    ~CreationBatch();
    CreationBatch(const CreationBatch&) = delete;
    CreationBatch& operator=(const CreationBatch&) = delete;
};

}  // namespace engine
