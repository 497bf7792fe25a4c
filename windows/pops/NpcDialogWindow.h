#pragma once
// Window 44, a permanent part of the display: the talk of an NPC. It shows the talk's title, its rich
// text with links, a strip of goods cells and a kind icon with a bouncing pointer; every action goes
// back to the task manager (confirm sends the talk action or opens the talk's link).
#include <array>
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class HudPopupController;
class MainUiManager;
class UILabel;
class UIPanel;
class UISprite;
namespace engine {
class Transform;
}

class NpcDialogWindow : public engine::MonoBehaviour {
public:
    // The two talk keys of the task manager and the kind icon's sprites.
    static constexpr std::string_view TalkKeyA = "task";
    static constexpr std::string_view TalkKeyB = "gift";
    // The words wrap inside the panel's clip (460 wide, the text holder 2 in from its left edge), with a
    // margin, so that no line runs under its right edge.
    static constexpr int TextWidth = 450;
    static constexpr std::string_view KindSpriteA = "icon_2";
    static constexpr std::string_view KindSpriteB = "icon_6";
    static constexpr std::string_view TooFarNotice = "Too far";
    static constexpr std::string_view FollowMarker = "[go]";
    static constexpr std::string_view InputSeparator = "_#";
    static constexpr std::string_view CountText = "1";
    static constexpr std::string_view OpenStepMethod = "FollowGuideStep";
    static constexpr std::array<std::string_view, 10> GuideLinks{"#guide_step_0000", "#guide_step_00001", "#guide_step_00002",
                                                                 "#guide_step_00003", "#guide_step_00004", "#guide_step_00005",
                                                                 "#guide_step_00006", "#guide_step_00007", "#guide_step_00008",
                                                                 "#guide_step_00009"};
    static constexpr std::string_view GuideFinalLink = "#guide_finished_00010";
    static constexpr int GoodsCellStep = 130;
    static constexpr float MaxTalkDistance = 5;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void Open();
    void Reopen();
    void Clear();
    void RebuildOptions();
    void OnConfirmClick();
    void OnCloseClick();
    void OnSubmitInput();
    void PostWindowEvent();
    void PlayClick();
    void HideContent();
    void FollowGuideStep();
    void OnItemClick(engine::Ref<engine::GameObject> cell);
    void OnLinkClicked(std::string link);
    // The clicked link with the text its part shows (empty when it shows none).
    void FollowLink(const std::string& link, const std::string& text);
    void BounceArrow();
    void AutoContinue();
    void ScheduleAutoContinue();
    void StopPanelSpring();

    engine::Ref<engine::GameObject> GuideParent;
    engine::Ref<engine::GameObject> PanelRoot;
    engine::Ref<engine::GameObject> TextHolder;
    engine::Ref<engine::GameObject> TextRuns;
    engine::Ref<engine::GameObject> Arrow;
    engine::Ref<engine::GameObject> ContentObject;
    engine::Ref<UILabel> NameLabel;
    std::string TalkKind;
    std::string PendingLink;
    engine::Ref<HudPopupController> Hud;
    engine::Ref<UILabel> InputLabel;
    std::string LastLink;
    engine::Ref<UISprite> KindIcon;
    engine::Ref<UILabel> TitleLabel;
    engine::Ref<engine::GameObject> ItemsRoot;
    engine::Ref<engine::GameObject> LinkedObject;
    engine::Ref<engine::GameObject> IconHolder;
    engine::Ref<MainUiManager> UiManager;
    engine::Ref<UIPanel> ItemsPanel;
    std::string ShownText;

protected:
    void Start() override;

private:
    void ShowKindIcon();
    void Init();
    bool initialised_ = false;
};
