#pragma once
// A window's body: a touch area over its backdrop (the largest framed picture it draws) and over each
// other frame of its own panel that lies outside it (a title bar, a speech bubble), behind every
// control of the window, so that a press on the window lands on the window and never on what lies
// behind it (the heads-up display's buttons, another window, the map). It follows the frames as the
// window lays itself out, grows in or changes pages. A window whose root takes touches gets one too:
// its root's box need not cover all it draws.
#include <cstdint>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace engine {
class BoxCollider;
class GameObject;
class Transform;
}
class UISprite;

class WindowBody : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable&) {}

    // Gives the window a body, once.
    static void Give(engine::GameObject& window);

    // Frames outside the backdrop that get a box of their own, at most.
    static constexpr size_t MaxParts = 8;

protected:
    void LateUpdate() override;

private:
    // Places the body and its parts over the window's frames.
    void Replace(engine::Transform& window, engine::BoxCollider& box);

    std::vector<engine::Ref<engine::BoxCollider>> parts_;
    // The window's pictures and boxes, as of the engine's structure version foundAt_.
    std::vector<engine::Ref<UISprite>> sprites_;
    std::vector<engine::Ref<engine::BoxCollider>> boxes_;
    std::uint64_t foundAt_ = 0;
    const engine::Transform* foundUnder_ = nullptr;
    // What the body was last placed from: the tree, the moves below the window, and what its pictures
    // and the other boxes read.
    std::uint64_t placedAt_ = 0;
    std::uint64_t placedMoved_ = 0;
    std::vector<float> placedFrom_;
};
