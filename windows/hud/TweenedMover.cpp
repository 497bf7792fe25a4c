/*
 * Two kinds of motion are built on the tween engine. SwingTo hands over a single back-and-forth
 * tween and needs no further calls. The repeating kind is a cycle: MoveWithCallback starts a tween
 * whose end sends RestartMove, which puts the target back at its origin and calls MoveWithCallback
 * again. The goal travels along as the message's payload.
 */
#include "windows/hud/TweenedMover.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/ui/layout/UILayout.h"
#include "tween/TweenEngine.h"

namespace {

void SwingTo(const engine::Ref<engine::GameObject>& target, engine::Vector3 to, float seconds) {
    if (!target) return;
    auto args = TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey), to, std::string(TweenKeys::DurationKey), seconds,
                                        std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21), std::string(TweenKeys::RepeatModeKey),
                                        TweenLoop::BackAndForth, std::string(TweenKeys::InLocalSpaceKey), true});
    if (args) TweenEngine::MoveTo(target, std::move(*args));
}

}  // namespace

void TweenedMover::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("MoveIfTarget", &TweenedMover::MoveIfTarget);
    table.Add("MoveWithCallback", &TweenedMover::MoveWithCallback);
    table.Add("RestartMove", &TweenedMover::RestartMove);
}

void TweenedMover::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<TweenedMover>("TweenedMover")
        .Field("target", &TweenedMover::Target)
        .Field("position", &TweenedMover::Position)
        .Field("repeat", &TweenedMover::Repeat);
}

// On the repeating path the first run starts from wherever the target stands; only later runs
// start from the origin.
void TweenedMover::Start() {
    if (!Target) return;
    if (Repeat)
        MoveIfTarget(Position);
    else
        SwingTo(Target, Position, 0.5f);
}

void TweenedMover::MoveIfTarget(engine::Vector3 position) {
    if (Target) MoveWithCallback(position);
}

void TweenedMover::MoveWithCallback(engine::Vector3 position) {
    if (!Target) return;
    // Ends any tween still on the target, so that two never pull at it together.
    TweenEngine::Stop(Target);
    // The receiver is this mover's object, not the target, because RestartMove is a method of the
    // mover. The string must match the entry in the message table.
    auto args = TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey), position, std::string(TweenKeys::DurationKey), 0.8f,
                                        std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21), std::string(TweenKeys::InLocalSpaceKey),
                                        true, std::string(TweenKeys::OnFinishKey), std::string("RestartMove"),
                                        std::string(TweenKeys::OnFinishKey) + std::string(TweenKeys::PayloadSuffix), position,
                                        std::string(TweenKeys::OnFinishKey) + std::string(TweenKeys::ReceiverSuffix),
                                        TweenObjectRef(gameObject())});
    if (args) TweenEngine::MoveTo(Target, std::move(*args));
}

// A target that has gone ends the cycle here, as no new tween is started.
void TweenedMover::RestartMove(engine::Vector3 position) {
    if (!Target) return;
    Target->transform()->SetLocalPosition({0, 0, 0});
    MoveWithCallback(position);
}

void SwingMoverX::RegisterLayout() { UILayoutRegistry::AddBehaviour<SwingMoverX>("SwingMoverX").Field("target", &SwingMoverX::Target); }

void SwingMoverX::Start() { SwingTo(Target, {-140, 0, 0}, 0.7f); }

void SwingMoverY::RegisterLayout() { UILayoutRegistry::AddBehaviour<SwingMoverY>("SwingMoverY").Field("target", &SwingMoverY::Target); }

void SwingMoverY::Start() { SwingTo(Target, {0, 78, 0}, 0.5f); }
