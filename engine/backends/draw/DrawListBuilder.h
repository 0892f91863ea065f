#pragma once

#include <unordered_map>

#include "engine/backends/draw/DrawList.h"
#include "engine/backends/draw/Tween.h"

namespace engine {

class Animator;
class App;
class Object;

// Walks the world's drawing order and turns every active image and label into draw items,
// with each object's rotation and scale (and those of its ancestors) about its pivot and the
// tween of its animator's latest trigger. Nothing here knows a game.
class DrawListBuilder {
public:
    DrawList Build(App& app);

private:
    struct Node {
        Affine world;  // canvas to canvas: rotations, scales and tweens of the chain
        float alpha = 1;
        float staticScale = 1;  // the chain's own scales without tweens
        float glow = 0;
        bool moving = false;
    };
    struct AnimatorState {
        std::size_t closedCount = 0;  // triggers up to this count are spent
        long long lastFrame = -10;
    };
    const Node& NodeOf(const Object& object);
    tween::Pose PoseOf(const Object& object);
    void AddFocusRing(App& app, const Affine& canvasToScreen, DrawList& list);

    std::unordered_map<const Object*, Node> nodes_;
    std::unordered_map<const Animator*, AnimatorState> animators_;
    long long frame_ = 0;
    double now_ = 0;
    bool calm_ = false;  // the app's reduced motion, read each frame
};

}  // namespace engine
