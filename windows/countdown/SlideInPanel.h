#pragma once
// The slide-in countdown: slides in from the side, jumps to the centre with the 5 and counts down one
// digit picture a second, each shrinking from ten times its size; the last picture widens and slides out,
// and the tick after it asks the interface manager to remove the panel (0x1202).
// (windows/storage has an unrelated glide panel of the same name; this one lives in its own namespace.)
#include <cstdint>
#include <string_view>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UISprite;

namespace countdown {

class SlideInPanel : public engine::MonoBehaviour {
public:
    static constexpr int32_t RemoveKind = 0x1202;
    static constexpr std::string_view LastDigitText = "0";
    // Tween completions: the slide-in starts the count, the slide-right leads to the slide-out, and the
    // slide-out ends the picture.
    static constexpr std::string_view SlidInCompletion = "StartCountdown";
    static constexpr std::string_view SlidOutCompletion = "SlideOutDone";
    static constexpr std::string_view SlidRightCompletion = "SlideOut";
    static constexpr float EntryX = -80;
    static constexpr float RightX = 80;
    static constexpr float ExitMargin = 100;
    static constexpr float LastWidth = 126, LastHeight = 68;
    static constexpr float ShrinkFrom = 10;
    static constexpr int EasingCurve = 21;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void Show(int32_t seconds);
    void SetExitAnchor(engine::Ref<engine::GameObject> anchor) { ExitAnchor = std::move(anchor); }
    void StartCountdown() { Running = true; }
    void SlideRight();
    void SlideOut();
    void SlideOutDone() {}

    engine::Ref<UISprite> DigitSprite;
    engine::Ref<engine::GameObject> ExitAnchor;
    int32_t Total = 0;
    float Elapsed = 0;
    int32_t Remaining = 0;
    float TickTimer = 0;
    bool Running = false;

protected:
    void Update() override;

private:
    void Move(float x, float seconds, std::string_view completion);
    float ExitX() const;
};

}  // namespace countdown
