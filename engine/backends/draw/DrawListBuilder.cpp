/*
 * Each Build walks the world in drawing order, folds every object's tween into the map and alpha
 * inherited from its parents, and emits items for what is visible. The finished list is then
 * hashed. Nodes live for one frame, while the animator states carry over to the next, so the same
 * builder has to serve successive frames for a closed window to stay closed.
 */
#include "engine/backends/draw/DrawListBuilder.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <tuple>

#include "engine/app/App.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"

namespace engine {

namespace {
// FNV-1a over the bytes of what is drawn.
class Hasher {
public:
    template <class T>
    void Add(const T& value) {
        // Hashes the raw bytes, so T must be trivially copyable and free of padding. The overloads
        // below feed structs float by float, and are preferred over the template for their types.
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) hash_ = (hash_ ^ b) * 1099511628211ull;
    }
    void Add(const Affine& m) {
        for (float v : {m.a, m.b, m.c, m.d, m.e, m.f}) Add(v);
    }
    void Add(const Rect& r) {
        for (float v : {r.x, r.y, r.width, r.height}) Add(v);
    }
    void Add(const Color& c) {
        for (float v : {c.r, c.g, c.b, c.a}) Add(v);
    }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

Color Faded(Color c, float alpha) {
    c.a *= alpha;
    return c;
}
}  // namespace

tween::Pose DrawListBuilder::PoseOf(const Object& object) {
    tween::Pose pose;
    if (auto* animator = object.GetComponent<Animator>(); animator && animator->IsEnabled()) {
        // A first sight creates the state with lastFrame -10, which counts as having reappeared,
        // since frame_ is at least 1 here.
        AnimatorState& state = animators_[animator];
        // An animator drawn in the previous frame has lastFrame == frame_ - 1 and did not
        // reappear. This holds for one call per frame only: a second would find lastFrame ==
        // frame_, so NodeOf's cache matters here.
        const bool reappeared = state.lastFrame < frame_ - 1;
        state.lastFrame = frame_;
        const auto& triggers = animator->Triggers();
        // After a "close" is spent as the third trigger, closedCount is 3 and the object rests
        // until a fourth trigger is set.
        if (triggers.size() > state.closedCount) {
            const Animator::Trigger& last = triggers.back();
            const double elapsed = now_ - last.time;
            // A window that shrank out stays out while it is shown; once it has been hidden
            // and is shown again, that old "close" no longer applies.
            if (last.name == "close" && elapsed >= tween::Duration("close") && reappeared)
                state.closedCount = triggers.size();
            else pose = tween::PoseAt(last.name, elapsed, calm_);
        }
    }
    if (auto* button = object.GetComponent<Button>(); button && button->LastPressTime() >= 0) {
        const tween::Pose press = tween::PressPose(now_ - button->LastPressTime());
        // Multiplied, so that a press adds to a running tween: a scale of 1.2 dipped by 0.9 gives
        // 1.08.
        pose.scale *= press.scale;
        pose.moving = pose.moving || press.moving;
    }
    return pose;
}

// Computes a node once per frame, parents first, whether or not the parent is itself in the
// drawing order. The returned reference stays valid while more nodes are added, because an
// unordered_map does not move its elements on a rehash.
const DrawListBuilder::Node& DrawListBuilder::NodeOf(const Object& object) {
    if (auto it = nodes_.find(&object); it != nodes_.end()) return it->second;
    Node parent;
    if (object.Parent()) parent = NodeOf(*object.Parent());
    const tween::Pose pose = PoseOf(object);
    const Vec3 pivot = object.WorldPosition();
    const Vec2 scale = object.rect.scale * pose.scale;
    Node node;
    // The rightmost map acts first: the object's own turn and scale about its pivot, then the
    // tween's offset, then the parent's map. An offset of 100 units under a parent scaled by 2
    // therefore moves the object by 200.
    node.world = parent.world * Affine::Translate(pose.offset) *
                 Affine::About({pivot.x, pivot.y}, object.rect.rotation + pose.rotation, scale);
    node.alpha = parent.alpha * pose.alpha;
    // The geometric mean of the two axes: a scale of (4, 1) counts as 2. The tween's scale is left
    // out on purpose of the name.
    node.staticScale = parent.staticScale * std::sqrt(std::fabs(object.rect.scale.x * object.rect.scale.y));
    // Not inherited, unlike alpha: a hint on a parent puts no halo behind its children.
    node.glow = pose.glow;
    // Tweens under a closed or faded-out ancestor move nothing that shows.
    node.moving = pose.moving && parent.alpha > 0.002f;
    return nodes_.emplace(&object, node).first->second;
}

// The keyboard's focus: a thick dark ring with a white edge just outside the focused stop,
// over everything (nothing covers a stop that has the focus).
void DrawListBuilder::AddFocusRing(App& app, const Affine& canvasToScreen, DrawList& list) {
    const Object* focused = app.Input().Focused();
    if (!focused) return;
    const Rect r = focused->WorldRect();
    const auto* image = focused->GetComponent<Image>();
    const bool round = image && image->shape == Image::Shape::Circle;
    for (const auto& [grow, width, colour] :
         {std::tuple{22.0f, 16.0f, Color::Rgb255(20, 40, 120)}, std::tuple{30.0f, 6.0f, Color::White()}}) {
        DrawItem ring;
        ring.kind = DrawItem::Kind::Shape;
        ring.toScreen = canvasToScreen;
        ring.rect = {r.x - grow, r.y - grow, r.width + 2 * grow, r.height + 2 * grow};
        // A clear fill leaves the focused object visible inside the ring.
        ring.color = {0, 0, 0, 0};
        ring.shape = round ? Image::Shape::Circle : Image::Shape::RoundedRect;
        // The radius grows with the rectangle, so corners stay concentric: a radius of 12 becomes
        // 34 for the dark ring and 42 for the white one.
        ring.cornerRadius = (image ? image->cornerRadius : 0) + grow;
        ring.outline = colour;
        ring.outlineWidth = width;
        list.items.push_back(ring);
    }
}

DrawList DrawListBuilder::Build(App& app) {
    // Must advance before any PoseOf, which compares the animators' last frames with it.
    ++frame_;
    now_ = app.Time().now;
    calm_ = app.ReducedMotion();
    // Nodes hold the poses of one moment and are keyed by object address, so none may outlive its
    // frame.
    nodes_.clear();
    const float scale = app.CanvasScale();
    const float height = static_cast<float>(app.Device().screenHeight);
    // Flips y, as the canvas points up and the screen down: with scale 2 and height 1080, canvas
    // point (100, 50) lands on pixel (200, 980).
    const Affine canvasToScreen{scale, 0, 0, -scale, 0, height};

    DrawList list;
    Hasher hash;
    // The target's size and scale go in as well, so a resize changes the hash even when the items
    // do not.
    hash.Add(scale);
    hash.Add(height);
    hash.Add(app.Device().screenWidth);
    for (Object* object : app.GetWorld().DrawOrder()) {
        const Node& node = NodeOf(*object);
        // Taken before the alpha test: a "spawn" starts at alpha 0 and would otherwise not report
        // that it is moving.
        list.moving = list.moving || node.moving;
        // Has to come after NodeOf, which marks the animator as seen in this frame. If faded
        // objects were skipped earlier, a closed window would count as reappeared and pop back.
        if (node.alpha <= 0.002f) continue;
        DrawItem base;
        base.toScreen = canvasToScreen * node.world;
        base.rect = object->WorldRect();
        // Pushed before the object's image and text, so that the halo lies behind them.
        if (node.glow > 0) {
            DrawItem glow = base;
            glow.kind = DrawItem::Kind::Glow;
            glow.color = Faded(Color::Rgb255(255, 214, 64), node.glow * node.alpha * 0.9f);
            list.items.push_back(glow);
        }
        if (auto* image = object->GetComponent<Image>(); image && image->IsEnabled()) {
            // A clear fill with a visible outline still makes an item.
            if (image->color.a > 0 || (image->outline.a > 0 && image->outlineWidth > 0)) {
                DrawItem item = base;
                item.kind = DrawItem::Kind::Shape;
                item.color = Faded(image->color, node.alpha);
                item.shape = image->shape;
                item.cornerRadius = image->cornerRadius;
                item.outline = Faded(image->outline, node.alpha);
                item.outlineWidth = image->outlineWidth;
                list.items.push_back(item);
            }
        }
        if (auto* label = object->GetComponent<TextLabelBase>();
            label && label->IsEnabled() && !label->Text().empty()) {
            if (label->color.a > 0) {
                DrawItem item = base;
                item.kind = DrawItem::Kind::Text;
                item.color = Faded(label->color, node.alpha);
                item.text = label->Text();
                item.fontSize = label->fontSize;
                item.bold = label->bold;
                item.align = label->align;
                // Free of tweens, so the value holds steady while a label pulses.
                item.pixelsPerUnit = scale * node.staticScale;
                list.items.push_back(std::move(item));
            }
        }
    }
    AddFocusRing(app, canvasToScreen, list);
    // Runs after the focus ring is added, so moving the focus changes the hash too.
    for (const DrawItem& item : list.items) {
        hash.Add(static_cast<int>(item.kind));
        hash.Add(item.toScreen);
        hash.Add(item.rect);
        hash.Add(item.color);
        // Only the fields that the item's kind uses are hashed. A new field that shows must be
        // added here, or two different pictures would share a hash.
        if (item.kind == DrawItem::Kind::Shape) {
            hash.Add(static_cast<int>(item.shape));
            hash.Add(item.cornerRadius);
            hash.Add(item.outline);
            hash.Add(item.outlineWidth);
        } else if (item.kind == DrawItem::Kind::Text) {
            // A string's own bytes hold a pointer, so its content is hashed first.
            hash.Add(std::hash<std::string>{}(item.text));
            hash.Add(item.fontSize);
            hash.Add(item.bold);
            hash.Add(static_cast<int>(item.align));
        }
    }
    list.hash = hash.Value();
    // Animators that were not drawn this frame are forgotten: when they are shown again they
    // count as having reappeared.
    std::erase_if(animators_, [this](const auto& entry) { return entry.second.lastFrame != frame_; });
    return list;
}

}  // namespace engine
