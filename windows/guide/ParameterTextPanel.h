#pragma once
// Window 39: one number shown as a text and as a bar that grows to it (out of 50), a further text, a row
// of sprites whose names cycle, and a button that sends a talk request while the hero stands near the
// character the panel belongs to.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MessageArg.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UILabel;
class UIPanel;
class UISprite;

class ParameterTextPanel : public engine::MonoBehaviour {
public:
    static constexpr std::string_view CharacterText = "Stargazer";
    static constexpr std::string_view FarNotice = "Go and see the Stargazer first.";
    static constexpr std::string_view TalkText = "parameter";
    static constexpr int NearCells = 5;
    static constexpr float FullWidth = 900.0f;
    static constexpr float BarHeight = 60.0f;
    static constexpr float SpriteSeconds = 0.2f;

    // Set once a panel has sent its talk request; no reader needs it yet.
    static inline bool TalkActionSent = false;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<UILabel> ValueLabel;
    engine::Ref<UILabel> DetailLabel;
    std::vector<engine::Ref<UISprite>> AnimatedSprites;
    engine::Ref<UIPanel> BarPanel;
    engine::Ref<engine::GameObject> BarEnd;
    int Value = 0;
    int SpriteFrame = 0;
    float FrameTimer = 0;
    float BarTarget = 0;
    float BarStep = 0;
    bool BarGrowing = false;

    void Open(int value, const std::string& text);
    void OnCloseClick();
    void OnGoClick();
    void ReportObject();
    void PlayClick();

protected:
    void Update() override;

private:
    // The opening table (its id and text), or a bare text.
    void OpenArg(engine::MessageArg arg);
};
