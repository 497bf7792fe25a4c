#pragma once
// What the three guide panels share: the intro button and the line clock, the line fade, pointer and
// ring placement by world position, and the tweens they start.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class UIWidget;

namespace guide_parts {

// The intro button every guide instantiates (a layout of this name).
inline constexpr std::string_view IntroButtonPrefab = "GuideIntroButton";
// The first target: a child of this object (the function bar of the heads-up display), the button
// captioned "Forge" that opens the tabbed window the guide goes on to.
inline constexpr std::string_view FirstTargetRoot = "BarPanel/Bar";
inline constexpr std::string_view FirstTargetName = "FriendsButtonNo";
// The second target's object and the child the pointer guide flies to.
inline constexpr std::string_view SecondTargetObject = "Wheel";
inline constexpr std::string_view SecondTargetChild = "GroupA";

// One envelope told to the interface twice, its kind changed in between.
void PostTwice(int32_t first, int32_t second);
void Post(int32_t kind, int32_t param = -1);
std::string HeroName();

// The intro button under `parent` at (0, 0, 0), pixel-perfect; its button messages reach `receiver`,
// or its collider is disabled when there is none. Null when the prefab is missing.
engine::Ref<engine::GameObject> MakeIntroButton(engine::Transform* parent, engine::GameObject* receiver);
// Every button message of the object and its children sends to `receiver`.
void Retarget(engine::GameObject& object, engine::GameObject* receiver);

// One step of a line clock: adds dt; past `interval` the index moves on and the timer restarts (true).
bool StepClock(float& timer, int& index, float dt, float interval);
// Raises the widget's alpha by `step` every fourth frame until it reaches 1; the companion (when the
// line's object is named `companionLine`) follows it.
engine::Coroutine FadeIn(engine::Ref<UIWidget> line, float step, std::vector<std::pair<std::string, engine::Ref<UIWidget>>> companions);

// The first direct child of `parent` named `name` (any name when empty).
engine::Transform* Child(engine::Transform* parent, std::string_view name);
// Puts the object at a world position, then its local z.
void PlaceAt(engine::GameObject& object, engine::Vector3 world, float localZ);
// Move and scale tweens with easing kind 21; `loop` runs back and forth for ever.
void MoveTo(const engine::Ref<engine::GameObject>& object, engine::Vector3 to, float seconds, bool local, bool loop);
void MoveToThen(const engine::Ref<engine::GameObject>& object, engine::Vector3 to, float seconds, engine::GameObject* receiver,
                std::string_view method);
void PulseTo(const engine::Ref<engine::GameObject>& object, float scale, float seconds);

}  // namespace guide_parts
