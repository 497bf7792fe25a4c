#pragma once
// The new-player guide's pointer: a caption at the bottom of the screen, a pulsing panel, a turning
// ring and the copy of a button that bobs under it until the guide flies it onto the function bar.
#include <memory>
#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UIPanel;
class UISprite;
class UIWidget;
namespace engine {
class AudioClip;
}

class GuidePointer : public engine::MonoBehaviour {
public:
    enum : int { FadingIn = 0, Steady = 1, FadingOut = 2 };

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void ShowFor(const std::string& key);
    void SetTarget(engine::Ref<engine::GameObject> target);
    void Bob();

    engine::Ref<UIPanel> PulsePanel;
    engine::Ref<engine::GameObject> Ring;
    engine::Ref<UISprite> Icon;
    engine::Ref<UISprite> Part1;
    engine::Ref<UISprite> Part2;
    engine::Ref<UISprite> Part3;
    engine::Ref<UISprite> CaptionBar;
    engine::Ref<UIWidget> CaptionText;
    std::shared_ptr<engine::AudioClip> Sound;
    engine::Ref<engine::GameObject> BobTarget;
    int Mode = FadingIn;
    float RingTimer = 0;
    float PulseTimer = 0;

protected:
    void Update() override;
};
