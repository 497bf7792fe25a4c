/*
 * Gives the guide panels their shared building blocks: posting envelopes to the interface,
 * creating the intro button, timing and fading lines, and placing or tweening pointer objects. The
 * helpers keep no state of their own; StepClock advances a timer and index owned by the caller,
 * and FadeIn carries its progress in the widget's alpha and its own coroutine frame. The tween
 * helpers collect named arguments first and start a tween only if that succeeds.
 */
#include "windows/guide/GuideParts.h"

#include <memory>

#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UIWidget.h"
#include "protocol/records/InterPlayer.h"
#include "tween/TweenEngine.h"
#include "windows/widgets/PackagedPrefabs.h"

namespace guide_parts {

void PostTwice(int32_t first, int32_t second) {
    auto envelope = std::make_shared<MessageEnvelope>(first, EnvelopeData{});
    GameGlobals::SendToUi(envelope);
    // The first send must come before this, because both sends share one envelope and its kind is
    // overwritten here.
    envelope->Kind = second;
    GameGlobals::SendToUi(envelope);
}

void Post(int32_t kind, int32_t param) {
    auto envelope = std::make_shared<MessageEnvelope>(kind, EnvelopeData{});
    envelope->Param = param;
    GameGlobals::SendToUi(envelope);
}

// Empty when there is no session player, so callers can build text without checking first.
std::string HeroName() {
    if (auto player = session_view::Player()) return player->Name.Get();
    return std::string();
}

// A null receiver clears the target of each message found.
void Retarget(engine::GameObject& object, engine::GameObject* receiver) {
    for (auto& message : object.GetComponentsInChildren<UIButtonMessage>(true))
        if (message) message->target = engine::Ref<engine::GameObject>(receiver);
}

engine::Ref<engine::GameObject> MakeIntroButton(engine::Transform* parent, engine::GameObject* receiver) {
    auto prefab = packaged_prefabs::Load(IntroButtonPrefab);
    if (!prefab) return {};
    engine::Ref<engine::GameObject> button = engine::Object::Instantiate(prefab);
    if (!button) return {};
    // Parenting with false keeps the prefab's local transform instead of its world placement; the
    // position is then zeroed relative to the parent.
    button->transform()->SetParent(parent, false);
    button->transform()->SetLocalPosition({0, 0, 0});
    if (auto widget = button->GetComponent<UIWidget>()) widget->MakePixelPerfect();
    if (receiver) {
        Retarget(*button, receiver);
    } else if (auto collider = button->GetComponent<engine::Collider>()) {
        collider->SetEnabled(false);
    }
    return button;
}

// The comparison is strict and the overshoot is dropped. With interval 1 and dt 0.5, the timer
// reaches 0.5, then 1.0 without a step; the third call reaches 1.5, raises the index and restarts
// from 0, not 0.5.
bool StepClock(float& timer, int& index, float dt, float interval) {
    timer += dt;
    if (timer <= interval) return false;
    ++index;
    timer = 0;
    return true;
}

// The arguments are taken by value because the coroutine outlives the call that starts it. Each
// companion is paired with a line's object name and follows only that line. From alpha 0 with step
// 0.25, the line is full on frame 16.
engine::Coroutine FadeIn(engine::Ref<UIWidget> line, float step, std::vector<std::pair<std::string, engine::Ref<UIWidget>>> companions) {
    auto follow = [&](float alpha) {
        for (auto& [name, widget] : companions)
            if (widget && line && line->gameObject()->name() == name) widget->SetAlpha(alpha);
    };
    int frame = 0;
    while (line) {
        if (++frame % 4 == 0) {
            line->SetAlpha(line->alpha() + step);
            follow(line->alpha());
        }
        // Checked every frame, not just every fourth, so a line that is already opaque finishes at
        // once; the alpha is set to exactly 1 in case the last step overshot.
        if (line->alpha() >= 1) {
            line->SetAlpha(1);
            follow(1);
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

// Accepts a null parent, so lookups can be chained and checked once at the end.
engine::Transform* Child(engine::Transform* parent, std::string_view name) {
    if (!parent) return nullptr;
    for (engine::Transform* child : parent->children())
        if (child && (name.empty() || child->gameObject()->name() == name)) return child;
    return nullptr;
}

// The world position has to be set first: it rewrites all local coordinates, and would undo a
// local z set earlier.
void PlaceAt(engine::GameObject& object, engine::Vector3 world, float localZ) {
    object.transform()->SetPosition(world);
    engine::Vector3 local = object.transform()->localPosition();
    local.z = localZ;
    object.transform()->SetLocalPosition(local);
}

void MoveTo(const engine::Ref<engine::GameObject>& object, engine::Vector3 to, float seconds, bool local, bool loop) {
    if (!object) return;
    auto args = TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey), to, std::string(TweenKeys::DurationKey), seconds,
                                        std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21),
                                        std::string(TweenKeys::RepeatModeKey), loop ? TweenLoop::BackAndForth : TweenLoop::Once,
                                        std::string(TweenKeys::InLocalSpaceKey), local});
    if (args) TweenEngine::MoveTo(object, std::move(*args));
}

// On completion the tween calls the method by name on the receiver, with the destination as its
// payload.
void MoveToThen(const engine::Ref<engine::GameObject>& object, engine::Vector3 to, float seconds, engine::GameObject* receiver,
                std::string_view method) {
    if (!object) return;
    auto args = TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey), to, std::string(TweenKeys::DurationKey), seconds,
                                        std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21),
                                        std::string(TweenKeys::OnFinishKey), std::string(method),
                                        std::string(TweenKeys::OnFinishKey) + std::string(TweenKeys::ReceiverSuffix),
                                        engine::Ref<engine::GameObject>(receiver),
                                        std::string(TweenKeys::OnFinishKey) + std::string(TweenKeys::PayloadSuffix), to});
    if (args) TweenEngine::MoveTo(object, std::move(*args));
}

// Swings between the object's current scale and the given uniform one, so a second call made
// mid-pulse would start from whatever scale it had then.
void PulseTo(const engine::Ref<engine::GameObject>& object, float scale, float seconds) {
    if (!object) return;
    auto args = TweenEngine::BuildArgs({std::string(TweenKeys::ScaleKey), engine::Vector3{scale, scale, scale},
                                        std::string(TweenKeys::DurationKey), seconds, std::string(TweenKeys::EasingKey),
                                        static_cast<TweenEase>(21), std::string(TweenKeys::RepeatModeKey), TweenLoop::BackAndForth,
                                        std::string(TweenKeys::InLocalSpaceKey), true});
    if (args) TweenEngine::ScaleTo(object, std::move(*args));
}

}  // namespace guide_parts
