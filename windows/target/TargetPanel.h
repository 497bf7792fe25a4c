#pragma once
// The heads-up panel of the entity the hero has selected: name (digits stripped except for other
// players), level, the value bar, a portrait for other players and a drop-down action menu whose
// buttons post the player-action events or send requests about the target. It also hosts the request
// pop-up a server event raises with another player's name, and an inspect window of its own for a
// named player. It fades in and out by its panel alpha and hides itself when the target is gone.
// Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Hook.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "ui/TapAway.h"
#include "windows/widgets/RevealHold.h"
#include "windows/widgets/TargetPanelState.h"

class MainUiManager;
class PlayerInspectWindow;
class UILabel;
class UIPanel;
class UISlider;
class UISprite;
namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine

class TargetRequestPopup : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);
    // Points both buttons at the owner and shows the requester's name.
    void SetName(std::string name);
    void PlayClick();

    engine::Ref<engine::GameObject> Owner;
    engine::Ref<engine::GameObject> AcceptButton;  // carry the button messages
    engine::Ref<engine::GameObject> DeclineButton;
    engine::Ref<UILabel> Label;
};

class TargetPanel : public engine::MonoBehaviour {
public:
    static constexpr std::string_view ObjectName = "TargetPanel";
    static constexpr std::string_view ValueSeparator = "/";
    // Written before the level as the party and group lists write it.
    static constexpr std::string_view LevelPrefix = "Lv.";
    static constexpr std::string_view PopupPrefab = "Prefabs/Target/TargetRequestPopup";
    static constexpr std::string_view InspectPrefab = "Layouts/PlayerInspectWindow";
    static constexpr std::string_view PermissionKey = "TargetRequestsAllowed";
    static constexpr std::string_view RefusedNotice = "You have switched requests off in your settings.";
    static constexpr std::string_view OwnAffiliationNotice = "You already belong to a group.";
    static constexpr std::string_view NoAffiliationNotice = "This player belongs to no group.";
    static constexpr std::string_view RequestSentNotice = "Your request has been sent.";
    static constexpr std::string_view SlideFinished = "CloseInspectWindow";
    static constexpr const char* Portraits[6] = {"portrait_a1", "portrait_a2", "portrait_a3",
                                                 "portrait_b1", "portrait_b2", "portrait_b3"};
    static constexpr float FadeStep = 0.12f;
    static constexpr float FadeInterval = 0.01f;

    // 1 while the panel is hidden (and before it is first shown), 0 while it is shown.
    static inline int32_t& HiddenState = target_panel_state::Hidden;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void Update() override;
    void LateUpdate() override;

    void ShowTarget(uint32_t id);
    void SetVisible(bool shown);
    void ShowMenu(bool shown);
    void OpenMenu();
    void ClearTarget();
    void PostTargetIdAction();
    void PostTargetNameAction();
    void PostTargetNameAction2();
    void SendAffiliationRequest();
    void SendNameRequest();
    void SendNameRequest2();
    void CloseMenu();
    void OpenInspectWindow(std::string name);
    void SlideInspectWindow();
    void CloseInspectWindow();
    void OnTargetEvent(std::string name);
    void AcceptRequest();
    void DeclineRequest();
    void OnIconReady(std::string key);
    // The server's answer about a player (queue kind 0x0E00) for the panel's own inspect window.
    void OnViewedData(engine::MessageArg data);
    void DestroyObjects();
    void PlayClick();
    void PostTouched();
    void SetPortrait(int32_t profession, int32_t group, bool skip);

    // A name as the panel shows it for an entity of the kind: every digit removed unless it is another
    // player (501).
    static std::string DisplayName(const std::string& name, int32_t kind);
    // current / maximum as a bar value; 0 for a maximum of 0 or less, never outside 0..1.
    static float Ratio(int32_t current, int32_t maximum);

    // ---- References (the layout sets them)
    static constexpr const char* HookOwner = "TargetPanel";
    CELLREALM_HOOK(Manager, engine::Ref<MainUiManager>);
    engine::Ref<engine::GameObject> ActionMenu;
    engine::Ref<engine::GameObject> PortraitGroup;
    engine::Ref<UIPanel> Panel;
    engine::Ref<engine::GameObject> SpareObject;
    engine::Ref<engine::GameObject> Anchor;
    engine::Ref<UILabel> NameLabel;
    engine::Ref<UILabel> LevelLabel;
    engine::Ref<UILabel> ValueLabel;
    engine::Ref<UISlider> ValueBar;
    engine::Ref<UISprite> Portrait;
    engine::Ref<engine::Collider> PanelCollider;
    engine::Ref<engine::GameObject> TouchedObject;  // the data of 0x3000; the panel itself when unset

    // ---- State
    engine::Ref<engine::GameObject> RequestPopup;
    engine::Ref<engine::GameObject> InspectObject;
    engine::Ref<PlayerInspectWindow> InspectWindow;
    uint32_t TargetId = 0;
    std::string RequesterName;
    TapAway MenuAway;
    bool Fading = false;
    bool FadingIn = true;
    float FadeTimer = 0;
    std::string TargetName;  // the entity's raw name as last shown

private:
    engine::GameObject* PanelObject() const;
    std::string ShownName() const;
    // While the panel fades in or out it takes no press (see RevealHold): a press on its faint buttons
    // reaches the map under it; they are given back once it is drawn whole.
    void HoldPresses();
    // A long name reads whole at its own size: first over the level's place too, the level going beside
    // the menu button under it; then the panel widens to the right for it; then it stands in two rows
    // over the bar, which goes down beside the level and the menu button. Only a name past two rows of
    // the widest panel is made smaller. Its text stays whole: it is the name the panel's requests send.
    void FitName();
    // Moves the panel's right side (back, collider, close, menu button and its menu) out by `extra`.
    void Widen(float extra);
    static constexpr float NameGap = 6.0f;
    // The name row's end short of the close button, and the level's place beside the menu button.
    static constexpr float NameRowEnd = 94.0f;
    static constexpr engine::Vector3 LevelBelow{44, -27, -1};
    // How far the panel widens at most: it stays left of the shortcut buttons.
    static constexpr float MaxWiden = 300.0f;
    // Two rows of the name stand between the panel's top and the bar, which goes down to the menu row.
    static constexpr float TwoRowsY = 11.0f;
    static constexpr float BarBelowY = -27.0f;
    float nameSize_ = 0;
    engine::Vector3 namePlace_, levelPlace_, barPlace_;
    // The right side's parts as the layout placed them.
    struct Placed {
        engine::Ref<engine::Transform> part;
        engine::Vector3 place, scale;
    };
    std::vector<Placed> rightSide_;
    engine::Vector3 colliderCentre_, colliderSize_;

    RevealHold pressHold_;
};
