#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Behaviour;
class Component;
class LayoutGroupBase;
class Object;
class Platform;
class Scene;
class SceneManager;
class Scheduler;
struct Clock;

// Keeps the lifecycle of every object and behaviour: deferred hooks while a scene or a
// template is being set up, the per-frame hook passes, activation changes, deferred
// destruction and layout. Objects and their components reach the app's services through
// their scene's world: the scene manager, the sequence scheduler, the clock and the platform.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Hands the world the services its objects reach; the app does it once, before any scene.
    void Connect(SceneManager& scenes, Scheduler& sequences, const Clock& clock, Platform& platform);
    SceneManager& GetSceneManager() const { return *sceneManager_; }
    Scheduler& Sequences() const { return *sequences_; }
    const Clock& Time() const { return *clock_; }
    Platform& GetPlatform() const { return *platform_; }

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
    // An object changed its place among its siblings or moved to another scene.
    void TreeChanged() { ++treeRevision_; }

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
    static void KillTokens(Object& object);
    static void CollectBehaviours(const Object& object, std::vector<Ref<Behaviour>>& found);
    // Calls `visit` for every behaviour of the subtree that is still alive when its turn
    // comes; the list is taken first, as hooks may add components or children meanwhile.
    template <class Visit>
    void ForEachBehaviour(Object& root, Visit&& visit);
    // Lists for ForEachBehaviour that keep their room from walk to walk (walks nest when a
    // hook changes activation).
    std::vector<Ref<Behaviour>> TakeScratch();
    void ReturnScratch(std::vector<Ref<Behaviour>> list);

    SceneManager* sceneManager_ = nullptr;
    Scheduler* sequences_ = nullptr;
    const Clock* clock_ = nullptr;
    Platform* platform_ = nullptr;
    int batchDepth_ = 0;
    std::vector<Behaviour*> pendingCreate_;
    std::vector<Ref<Behaviour>> behaviours_;  // registration order
    std::vector<Object*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::vector<Scene*> scenes_;
    std::vector<Ref<LayoutGroupBase>> layoutGroups_;  // every group added, in no order
    std::vector<std::vector<Ref<Behaviour>>> scratch_;
    struct LayoutEntry {
        std::size_t begin, length;  // in layoutPaths_
        LayoutGroupBase* group;
    };
    std::vector<std::size_t> layoutPaths_;
    std::vector<LayoutEntry> layoutEntries_;
    Rect canvas_{0, 0, 1080, 2400};
    bool layoutDirty_ = true;
    bool inLayout_ = false;
    std::uint64_t treeRevision_ = 0;  // counts components added and objects moved
};

// Opens a creation batch of `world` for the scope.
class CreationBatch {
public:
    explicit CreationBatch(World& world) : world_(world) { world_.BeginBatch(); }
    ~CreationBatch() { world_.EndBatch(); }
    CreationBatch(const CreationBatch&) = delete;
    CreationBatch& operator=(const CreationBatch&) = delete;

private:
    World& world_;
};

}  // namespace engine
