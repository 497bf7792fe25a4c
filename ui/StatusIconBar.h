#pragma once
// One small icon per status affecting the local player, each with its countdown; a list of the icons
// on demand and, on a touch, a detail box with the status text and a live remaining time. The map
// scene's status handling drives it in cycles: MarkAllRemoved, then SetIcon / RestoreIcon (RemoveIcon
// for a status that ended) for every status still present, then Refresh. The bar that woke last fills
// the map scene's seam for these calls and empties it when it goes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "ui/TapAway.h"

class UILabel;
class UISprite;
class StatusIconBar;
namespace engine {
class Prefab;
}

class StatusIcon : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);
    std::string Text;
    engine::Ref<StatusIconBar> Bar;
    engine::Ref<UISprite> Sprite;
    int32_t StatusId = 0;
    float RemainingSeconds = 0;
    // A touch on the icon.
    void OnClicked();
    void SetSpriteName(const std::string& name);
};

class StatusIconBar : public engine::MonoBehaviour {
public:
    static constexpr float PermanentSeconds = 8640000.0f;  // 100 days and more: no countdown
    // The time left stands on a row of its own under the description (the box is two rows at least).
    static constexpr std::string_view RemainingPrefix = "\n";
    static constexpr std::string_view DayUnit = "d";
    static constexpr std::string_view HourUnit = "h ";
    static constexpr std::string_view MinuteUnit = "m ";
    static constexpr std::string_view SecondUnit = "s";

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    // An icon of the interface atlas that a touch opens the detail of; the bar's icons without a prefab.
    static std::shared_ptr<engine::Prefab> DefaultIconPrefab();

    std::shared_ptr<engine::Prefab> IconPrefab;
    engine::Ref<engine::GameObject> ListPanel;
    engine::Ref<engine::GameObject> BarButton;
    std::vector<engine::Ref<StatusIcon>> ActiveIcons;
    std::vector<engine::Ref<StatusIcon>> RemovedIcons;
    engine::Ref<UILabel> DetailLabel;
    engine::Ref<engine::GameObject> DetailPanel;
    engine::Ref<engine::GameObject> DetailFrame;  // sized by the message "SetHeight", then "Layout"
    // Where the list and its detail box stand (the bar's own space, as the button): the row of icons
    // at this scale, its top this far down, so that it opens under the bar's button, clear of the top
    // row, and on the screen however many icons it holds; the detail box in the detail space beside
    // the row. Without a detail space the detail stays where the bar puts it.
    engine::Ref<engine::GameObject> DetailSpace;
    float ListScale = 1;
    float ListTop = 0;
    TapAway ListAway;
    bool SkipOnce = false;
    TapAway DetailAway;  // goes on the press
    bool AllRemoved = false;

    void SetIcon(const std::string& spriteName, int32_t statusId, const std::string& text, float seconds);
    void RestoreIcon(const std::string& spriteName, int32_t statusId, const std::string& text, float seconds);
    void MarkAllRemoved();
    void Refresh();
    void RemoveIcon(int32_t statusId);
    void ToggleList();
    // Escape: the detail box goes first, then the list, one a press.
    void PutAwayTopmost();
    void ShowDetail(const std::string& text, int32_t x, StatusIcon* icon);
    void PlayClick();

    static int32_t DetailHeight(const std::string& text);
    static std::string FormatRemaining(float seconds);

protected:
    // The bar on the scene is the one the map scene's status handling drives (status_effects::StatusBar).
    void Awake() override;
    void OnDestroy() override;
    void Update() override { Tick(); }

    // The list's place for its icons now (on Refresh and when it opens).
    void PlaceList();

private:
    void Tick();
    void BindEscape();
    bool escapeBound_ = false;
    struct Edges {
        float left = -400, right = 400;
    };
    Edges ScreenEdges() const;
    // A rectangle of the bar's own space, y up.
    struct Rect {
        float left = 0, bottom = 0, right = 0, top = 0;
    };
    std::vector<Rect> Controls() const;
    void PlaceDetail(const StatusIcon& icon);
    StatusIcon* CreateIcon(const std::string& spriteName, int32_t statusId, const std::string& text, float seconds);
    engine::Coroutine Countdown(engine::Ref<StatusIcon> icon);
    engine::Coroutine DetailCountdown(engine::Ref<StatusIcon> icon, std::string text);
};
