#pragma once
// The tappable name of a player list row: a tap sends the label's text and the tap's world point to the
// row's window, which opens its action popup there. The class and level labels are the window's to fill.
#include <string_view>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

class UILabel;

class LabelClickReporter : public engine::MonoBehaviour {
public:
    // The receiver's operation; it takes a std::shared_ptr<const LabelClickInfo>.
    static constexpr std::string_view ClickMessage = "OnNameClick";
    // Screen depth of the converted point, whatever the label's own depth.
    static constexpr float TapDepth = -4;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    // The world point of the pointer (touch 0, or the mouse standing in for it) at the interface camera's
    // depth -4; false without an interface camera.
    static bool TapWorldPoint(engine::Vector3& world);

    engine::Ref<UILabel> NameLabel;
    engine::Ref<UILabel> ClassLabel;
    engine::Ref<UILabel> LevelLabel;
    engine::Ref<engine::GameObject> Target;
    engine::Ref<engine::GameObject> FrameRef;
    float WorldX = 0;
    float WorldY = 0;

    void OnClick();
    void SetTarget(engine::Ref<engine::GameObject> target) { Target = std::move(target); }
    void SetFrameRef(engine::Ref<engine::GameObject> frame) { FrameRef = std::move(frame); }
};
