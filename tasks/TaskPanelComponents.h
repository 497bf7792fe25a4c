#pragma once
// Small components of the task panel's prefabs: list rows filled in one call, the hint effect that plays
// once and removes itself, the panel of quick-link buttons, two sprite animators and an empty marker.
#include <array>
#include <memory>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class TaskManager;
class UILabel;
class UISprite;

class TaskPanelRow : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table) { MonoBehaviour::DescribeMessages(table); }
    void Set(const std::string& text, int32_t a, int32_t b, int32_t c, int32_t d);

    engine::Ref<UILabel> Label;
    std::array<int32_t, 4> Values{};
};

class TaskPanelTextRow : public engine::MonoBehaviour {
public:
    static constexpr int32_t HighlightCode = 502;
    static void DescribeMessages(engine::MessageTable& table) { MonoBehaviour::DescribeMessages(table); }
    void Set(const std::string& s1, const std::string& s2, const std::string& s3, int32_t a, int32_t b);

    // Labels 1-3; a row may point two of them at one label.
    std::vector<engine::Ref<UILabel>> Labels;
    int32_t A = 0;
    int32_t B = 0;
};

// Shows the sprites "1" to "8", one per 0.1 s step, and removes itself at the ninth step.
class HintEffect : public engine::MonoBehaviour {
public:
    static constexpr float StepSeconds = 0.1f;
    static constexpr int LastFrame = 8;
    static void DescribeMessages(engine::MessageTable& table) { MonoBehaviour::DescribeMessages(table); }

    engine::Ref<UISprite> Sprite;
    int32_t Step = 0;
    float Timer = 0;

protected:
    void Update() override;
};

// Buttons named "<key>_<anything>" that become task links.
class QuickLinkPanel : public engine::MonoBehaviour {
public:
    static constexpr std::string_view LinkBase = ":order";
    static constexpr std::string_view ModeText0 = "_goto";
    static constexpr std::string_view ModeText1 = "_teleport";
    static constexpr int32_t ClickedEvent = 0x3601;

    static void DescribeMessages(engine::MessageTable& table);
    // The link a button name makes; empty when the name has no '_'.
    static std::string LinkFor(std::string_view buttonName, int32_t linkMode);

    void OnClick(engine::Ref<engine::GameObject> button);
    void PostClicked();
    void PlayClick();

    engine::Ref<TaskManager> Manager;

protected:
    void Start() override;
};

class SpriteLoopAnimation : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table) { MonoBehaviour::DescribeMessages(table); }

    engine::Ref<UISprite> Sprite;
    std::string Prefix;
    int32_t LastIndex = 0;
    float Interval = 0.1f;
    int32_t Index = 0;
    float Timer = 0;

protected:
    void Update() override;
};

class SpriteBlinker : public engine::MonoBehaviour {
public:
    static constexpr std::string_view FirstName = "blink_one";
    static constexpr std::string_view SecondName = "blink_two";
    static void DescribeMessages(engine::MessageTable& table) { MonoBehaviour::DescribeMessages(table); }

    engine::Ref<UISprite> Sprite;
    float Timer = 0;
    int32_t Phase = 0;

protected:
    void Update() override;
};

// Five references set in the scene; nothing reads them.
class EmptyPanelMarker : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table) { MonoBehaviour::DescribeMessages(table); }
    std::array<engine::Ref<engine::GameObject>, 5> References;
};

// Registers the components above with the layout loader.
void RegisterTaskPanelComponents();
