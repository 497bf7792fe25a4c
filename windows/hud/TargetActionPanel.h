#pragma once
// The player status panel of the game screen: portrait, name, level, two balances, the permission
// indicator, the marked-value pair and four buttons that open windows. It blinks its hint pair when
// the player uses a skill on a non-player character, slides away and back on the manager's request,
// shows a hint prefab of six action buttons, and sends the target action request by action name.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Hook.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "protocol/KeyedTable.h"
#include "protocol/records/CurrencyNames.h"
#include "ui/TapAway.h"
#include "windows/widgets/HudEntryKeys.h"

class MainUiManager;
class UIGrid;
class UILabel;
class UISprite;
class UIWidget;

class TargetActionPanel : public engine::MonoBehaviour {
public:
    static constexpr std::string_view ObjectName = "TargetActionPanel";
    // The hint prefab: a resource when registered as one, else the package's bundle of that name.
    static constexpr std::string_view HintResource = "Layouts/TargetActionHint";
    static constexpr std::string_view HintPrefab = "TargetActionHint";
    // The travel permission's tag: dim without it, lit while it runs; its caption says which.
    static constexpr std::string_view ModeSprites[2] = {"travel_off", "travel_on"};
    static constexpr std::string_view ModeCaptions[2] = {"No travel", "Travel"};
    // Profession 100, 101, 102 for appearance group 200, then for 201.
    static constexpr std::string_view PortraitSprites[6] = {"icon_0", "icon_1", "icon_2", "icon_3", "icon_4", "icon_5"};
    static constexpr std::string_view ActionNames[6] = {"ActionAll", "ActionCamp", "ActionGood", "ActionGroup", "ActionPeace", "ActionTeam"};
    static constexpr int32_t ActionCodes[6] = {100, 105, 104, 103, 101, 102};
    static constexpr std::string_view FirstIndicatorKey = hud_entry_keys::TimedEvents;
    static constexpr std::string_view SecondIndicatorKey = hud_entry_keys::ClaimReady;
    // The marked value's tag: C without one, D while the hero carries one, with the value after its word
    // (the bare value on the name line says nothing of what it is).
    static constexpr std::string_view MarkedCaptions[2] = {"Unmarked", "Marked"};
    static constexpr std::string_view MarkOpen = " (";
    static constexpr std::string_view MarkClose = ")";
    // Written before the level, as the target panel and the party lists write it.
    static constexpr std::string_view LevelPrefix = "Lv.";
    static constexpr int32_t ExcludedSkills[8] = {408, 409, 414, 507, 508, 509, 512, 514};
    static constexpr float HintSeconds = 3.0f;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    static std::string CompactBalance(int64_t value);
    // The balances' type size, the layout's.
    static constexpr float BalanceFontSize = 14;
    // The two balances' captions: the first and the third currency by their one name.
    static constexpr std::string_view FirstBalanceName = currency_names::GoldTitle;
    static constexpr std::string_view ThirdBalanceName = currency_names::CouponsTitle;
    static bool IsExcludedSkill(int32_t skill);
    // The portrait's sprite for a profession and appearance group; empty for another pair.
    static std::string_view PortraitFor(int32_t profession, int32_t group);

    // The level label's text for a level: it reads as a level, not as a bare number.
    static std::string LevelText(int32_t level);
    void ShowLevel(int32_t level);

    void RestartBlink();
    // Each balance drawn within its room on the panel.
    void FitBalances();
    void CheckAndShow(int32_t skill);
    void SetShown(bool away);
    void StopFadeIfDone();
    void ApplyEntries(std::shared_ptr<KeyedTable> table);
    void ShowHint();
    void SendActionByName(std::string name);
    void OnButton1700();
    void OnButton1702();
    void OnButton3900();
    void OnButton3504();
    void OnOverlayButton();
    void PlayClick();
    // The server-timed state's marker, a "Ready" badge on the timed action's button: hidden while the
    // action runs, as that window shows its ready mark only once the time is over.
    void ShowCountdownMarker(bool shown);
    // The count of unread timed events on the events button.
    void ShowUnread(int count, bool shown);
    void UpdateModeSprite();
    void UpdatePortrait();

    engine::Coroutine RefreshBalancesLoop();
    engine::Coroutine RefreshPlayerInfo();
    engine::Coroutine CrossFade();
    engine::Coroutine FadeInMarkedWidget();

    static constexpr const char* HookOwner = "TargetActionPanel";
    CELLREALM_HOOK(Manager, engine::Ref<MainUiManager>);
    engine::Ref<UILabel> NameLabel;
    engine::Ref<UILabel> LevelLabel;
    engine::Ref<UIWidget> HintA;
    engine::Ref<UIWidget> HintB;
    engine::Ref<UISprite> Portrait;
    engine::Ref<UISprite> ModeSprite;
    engine::Ref<UILabel> ModeCaption;
    engine::Ref<UIWidget> MarkedC;
    engine::Ref<UIWidget> MarkedD;
    // The words on C and D; each follows its tag's alpha, C's giving way while D fades in over it.
    engine::Ref<UILabel> MarkedCCaption;
    engine::Ref<UILabel> MarkedDCaption;
    engine::Ref<engine::GameObject> HintObject;
    engine::Ref<UILabel> FirstBalanceLabel;
    engine::Ref<UILabel> ThirdBalanceLabel;
    // What each balance is, on its row before it.
    engine::Ref<UILabel> FirstBalanceCaption;
    engine::Ref<UILabel> ThirdBalanceCaption;
    engine::Ref<engine::GameObject> SideObject;
    engine::Ref<engine::GameObject> RootObject;
    engine::Ref<engine::GameObject> IndicatorE;
    engine::Ref<engine::GameObject> IndicatorF;
    engine::Ref<engine::GameObject> CountdownMarker;
    engine::Ref<engine::GameObject> UnreadBadge;
    engine::Ref<UILabel> UnreadLabel;
    engine::Ref<UIGrid> Grid;
    // The task panel's two objects that the hint covers.
    std::vector<engine::Ref<engine::GameObject>> TaskPanelObjects;
    float RefreshTimer = 0;
    int32_t Mode = 0;
    TapAway HintAway;
    float HintTime = 0;

protected:
    void Awake() override;
    void Update() override;

private:
    void SetMarkedAlpha(float c, float d);
    void MoveSide(float x);
    void ShowTaskObjects(bool shown);
    void Post(int32_t kind);
};

// On the hint prefab: points its six buttons at the panel.
class HintButtonWiring : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void Wire();
    void PlayClick();

    engine::Ref<engine::GameObject> Target;
    std::vector<engine::Ref<engine::GameObject>> Buttons;
};
