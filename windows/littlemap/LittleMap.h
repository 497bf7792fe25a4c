#pragma once
// The corner panel of the game screen: the hero's cell, a clock, the battery level, a badge counting
// the activities available now, two countdown badges, the target action panel's toggle, the toggle of
// the characters' name plates, feature buttons and travel buttons.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/base/Hook.h"
#include "platform/engine/Color.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Ref.h"
#include "windows/widgets/CornerMapShared.h"
#include "windows/widgets/HudEntryKeys.h"

class MainUiManager;
class UILabel;
class UISlider;
class UISprite;

class LittleMap : public CornerMapShared {
public:
    static constexpr const char* HookOwner = "LittleMap";
    static constexpr std::string_view CoordinateSeparator = ",";
    static constexpr std::string_view ClockSeparator = ":";
    static constexpr std::string_view ZeroPrefix = "0";
    static constexpr std::string_view ZeroMinutes = "00";
    static constexpr std::string_view BatteryLowLook = "claim_off";
    static constexpr std::string_view BatteryLook = "claim_on";
    static constexpr std::string_view ExpandedLook = "button_pressed";
    static constexpr std::string_view CollapsedLook = "button";
    static constexpr std::string_view OverlaysHiddenLook = "button_pressed";
    static constexpr std::string_view OverlaysShownLook = "button";
    // The text commands: the feature window's (P, Q), the feature button's (T, Q), the end of countdown A's (R, S).
    static constexpr std::string_view FeatureCommand = "actv";
    static constexpr std::string_view FeatureTail = "map";
    static constexpr std::string_view ButtonCommand = "feat";
    static constexpr std::string_view CountdownCommand = "cdwn";
    static constexpr std::string_view CountdownTail = "end";
    struct Travel {
        std::string_view mapText;
        std::string_view destination;
        int32_t x;
        int32_t y;
    };
    static constexpr std::array<Travel, 4> Travels{{{"meadow", "town", 60, 83},
                                                    {"forest", "town", 48, 73},
                                                    {"harbor", "town", 54, 87},
                                                    {"castle", "capital", 83, 94}}};
    static constexpr std::string_view ShowTableKey = hud_entry_keys::ClaimReady;
    static constexpr std::string_view BatteryRoutine = "BatteryLoop";
    static constexpr std::array<int32_t, 16> CountedActivities{112, 119, 120, 121, 123, 126, 130, 135,
                                                               136, 137, 139, 140, 141, 200, 201, 301};

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    // Loads the corner map's layout and puts it under the interface root as the manager's corner map.
    static void LoadInto(MainUiManager& manager);

    engine::Ref<UILabel> ClockLabel;
    engine::Ref<UISlider> BatteryBar;
    engine::Ref<UISprite> BatteryIcon;
    std::array<int32_t, 2> ShownCell{-1, -1};
    engine::Ref<UILabel> CoordinateLabel;
    engine::Ref<UILabel> InfoLabel;
    CELLREALM_HOOK(Manager, engine::Ref<MainUiManager>);
    engine::Ref<engine::GameObject> ToggleArrow;
    engine::Ref<UISprite> ToggleSprite;
    engine::Ref<UISprite> OverlayToggleSprite;
    engine::Ref<UILabel> ActivityCountLabel;
    engine::Ref<engine::GameObject> ActivityBadge;
    engine::Ref<engine::GameObject> ActivityBadgeFrame;
    engine::Ref<engine::GameObject> CoordinateFrame;
    engine::Ref<engine::GameObject> Panel;
    engine::Ref<engine::GameObject> EventIcon;
    engine::Ref<engine::GameObject> ExtraIcon;
    engine::Ref<engine::GameObject> CountdownBadgeA;
    engine::Ref<UILabel> CountdownLabelA;
    engine::Ref<engine::GameObject> CountdownBadgeB;
    engine::Ref<UILabel> CountdownLabelB;
    float BatteryLevel = 1.0f;
    int32_t Expanded = 0;
    bool KeepExpanded = false;
    int32_t OverlaysHidden = 0;
    float NextDueSeconds = 0;
    float HalfSecondClock = 0;
    bool ShowExtraIcon = false;
    bool ShowEventIcon = false;
    float CountdownClockA = 0;
    int32_t ColourIndexA = 0;
    int32_t RetryCount = 0;
    float CountdownClockB = 0;
    int32_t ColourIndexB = 0;
    float TickClock = 0;
    int32_t TickCount = 0;

    // The countdown label of s seconds: minutes (not limited to 59), the separator, seconds.
    static std::string CountdownText(int32_t seconds);

    engine::Coroutine BatteryLoop();
    void StopCountdown();
    void RefreshActivityCountdowns();
    void ApplyFeatureFlags();
    void ShowCountdownA();
    void ShowCountdownB();
    void OnToggleClick();
    void ApplyKeepExpanded();
    void OnOverlayToggleClick();
    void OpenFeature();
    void OnFeatureButtonA();
    void OnFeatureButtonB();
    void OnFeatureButtonC();
    void OnCountdownBClick();
    void SendFeatureCommand();
    void TravelByMap();
    void Show();
    void Reset();
    void SetCountdownB(int32_t seconds);
    void PlayClick();
    // The interface manager's "fold back" when the skill panel closes.
    void FoldBack();

protected:
    void Awake() override;
    void Update() override;

private:
    void UpdateCountdowns();
    // A badge as it comes: its time and its colour of the cycle, before its first second has passed.
    static void ShowCountdownNow(const engine::Ref<UILabel>& label, int32_t seconds, int32_t colour);
    void UpdateTicks();
    // The interface manager keeps the countdown and retry values that its server commands change
    // (CornerRetry); the corner map takes what changed there and hands back what it changed itself.
    void PullRetry();
    void PushRetry();
    std::array<int32_t, 4> pushed_{};
    void Post(int32_t kind);
    void SetExpanded(bool expanded);
    int32_t CountDueTimedEntries();
    void ShowCount(int32_t count);
};
