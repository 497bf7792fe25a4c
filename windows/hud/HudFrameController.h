#pragma once
// The frame around the game screen: a border that pulses while the player's health is low, the switch
// between the standard and the mirrored arrangement of the direction stick and the shortcut bar, and
// slides of interface objects to the screen's left edge, centre or right edge. The settings page
// reaches the switch by message (`SetHandedness`, or `SetSideLayout` on the object named
// `ControlLayoutPanel`); the slides are reached by message too.
#include <cstdint>
#include <string_view>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace engine {
class Transform;
}
class ShortcutBarBase;
class UIAnchor;
class UIPanel;

class HudFrameController : public engine::MonoBehaviour {
public:
    // The settings page finds the controls' layout by this object name.
    static constexpr std::string_view ObjectName = "ControlLayoutPanel";
    static constexpr std::string_view DropMessage = "DropToBaseline";
    static constexpr std::string_view RightSlideLine = "hud frame: sliding to the right edge";
    static constexpr float LowRatio = 0.3f;
    static constexpr float SlideSeconds = 0.3f;
    static constexpr float HandedX = 194.0f;
    static constexpr int StandardFirstSide = 0;  // bottom-left corner
    static constexpr int MirroredFirstSide = 6;  // bottom-right corner

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    // The pulse speed for a health ratio in the low range (0 above it).
    static float PulseSpeedFor(float ratio);

    void SetHandedness(bool standard);
    void SlideToCentre(engine::Ref<engine::GameObject> target);
    void SlideToLeft(engine::Ref<engine::GameObject> target);
    void SlideToRight(engine::Ref<engine::GameObject> target);
    void SlideToLeftThenDrop(engine::Ref<engine::GameObject> target);
    void SlideToRightThenDrop(engine::Ref<engine::GameObject> target);
    void DropToBaseline(engine::Ref<engine::GameObject> target);

    engine::Ref<engine::Transform> LeftAnchor;
    engine::Ref<engine::Transform> RightAnchor;
    engine::Ref<engine::Transform> TopAnchor;
    engine::Ref<engine::Transform> BottomAnchor;
    engine::Ref<UIAnchor> FirstSideAnchor;
    engine::Ref<engine::GameObject> HandedObject;
    engine::Ref<UIAnchor> SecondSideAnchor;
    engine::Ref<ShortcutBarBase> Bar;
    engine::Ref<UIPanel> BorderPanel;
    engine::Ref<engine::GameObject> LeftBorder;
    engine::Ref<engine::GameObject> RightBorder;
    engine::Ref<engine::GameObject> TopBorder;
    engine::Ref<engine::GameObject> BottomBorder;
    bool FadingOut = false;
    float PulseSpeed = 1.0f;

protected:
    void Update() override;

private:
    void Slide(const engine::Ref<engine::GameObject>& target, float x, bool thenDrop);
    void PlaceBorders();
};
