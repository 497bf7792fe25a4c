#pragma once
// Movers that animate a target with the tween engine: `TweenedMover` runs it to a position once (back
// and forth) or, with repeat, from its origin to the position over and over; `SwingMoverX` and
// `SwingMoverY` swing it sideways or up and down for as long as it lives.
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

class TweenedMover : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void MoveIfTarget(engine::Vector3 position);
    void MoveWithCallback(engine::Vector3 position);
    void RestartMove(engine::Vector3 position);

    engine::Ref<engine::GameObject> Target;
    engine::Vector3 Position;
    bool Repeat = false;

protected:
    void Start() override;
};

class SwingMoverX : public engine::MonoBehaviour {
public:
    static void RegisterLayout();
    engine::Ref<engine::GameObject> Target;

protected:
    void Start() override;
};

class SwingMoverY : public engine::MonoBehaviour {
public:
    static void RegisterLayout();
    engine::Ref<engine::GameObject> Target;

protected:
    void Start() override;
};
