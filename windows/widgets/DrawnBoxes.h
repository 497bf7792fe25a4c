#pragma once
// Boxes of what the interface draws and of where it takes presses, in one transform's space (the world
// when none is given): what a toast or a tip keeps clear of, and what it draws itself.
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

class UIWidget;
namespace engine {
class BoxCollider;
class GameObject;
class Transform;
}  // namespace engine

namespace drawn {

struct Box {
    float left = 0, right = 0, bottom = 0, top = 0;
    bool Crosses(const Box& other) const {
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
    Box Joined(const Box& other) const;
    Box Moved(float dx, float dy) const { return {left + dx, right + dx, bottom + dy, top + dy}; }
    // Narrower or lower than `least`.
    bool Thin(float least) const { return right - left < least || top - bottom < least; }
    bool operator==(const Box&) const = default;
};

// The box through two corners given in `from`'s own space, in `space`.
Box Between(const engine::Transform& from, engine::Vector3 a, engine::Vector3 b, const engine::Transform* space = nullptr);
// What the widget draws.
Box OfWidget(const UIWidget& widget, const engine::Transform* space = nullptr);
// Where the collider takes presses (its face, whatever its depth).
Box OfCollider(const engine::BoxCollider& collider, const engine::Transform* space = nullptr);

// Which widgets count: every one, those in sight (alpha over 0), or those in sight that show something
// (a label only with words).
enum class Shown { All, InSight, WithWords };
bool Counts(const UIWidget& widget, Shown which);

// The boxes of those of `widgets` that count, leaving out the ones thinner than `least`.
std::vector<Box> OfWidgets(const std::vector<engine::Ref<UIWidget>>& widgets, Shown which, const engine::Transform* space = nullptr,
                           float least = 0);
// The same for the active widgets of a subtree.
std::vector<Box> OfSubtree(const engine::GameObject& root, Shown which, const engine::Transform* space = nullptr, float least = 0);

}  // namespace drawn
