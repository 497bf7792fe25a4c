#pragma once
// Window 79: the mounts the player owns, the ridden one with its level, experience, stars and values,
// an animated picture of the selected mount, the comparison of the selected mount (or the ridden one's
// next step) with the ridden one, three commands for the ridden mount and the ride switch.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "windows/widgets/MountData.h"

class FrameBlinkAnimator;
class FrameSheetCache;
class InterMountState;
class InterMountTemplate;
class MountListCell;
class UIGrid;
class UILabel;
class UIPanel;
class UIScrollPanel;
class UISlider;
class UISprite;
class UIWidget;
class tk2dSprite;
class tk2dSpriteCollection;
namespace engine {
class AudioSource;
}

class MountWindow : public engine::MonoBehaviour {
public:
    static constexpr int WindowId = 79;
    // The text command of the three commands, and their words (the status texts carry the same words).
    static constexpr std::string_view CommandText = "mount";
    static constexpr std::string_view WordA = "feed";
    static constexpr std::string_view WordB = "train";
    static constexpr std::string_view WordC = "advance";
    static constexpr std::string_view RidePreferencePrefix = "ride_";
    static constexpr std::string_view SheetKeyPrefix = "mount_";
    // The shared sprites' empty one: while a sheet loads the spinner alone stands in the picture.
    static constexpr std::string_view PlaceholderSprite = "empty";
    static constexpr std::string_view CellNamePrefix = "Mount";
    static constexpr std::string_view Separator = " - ";
    static constexpr std::string_view ExperienceSeparator = " / ";
    static constexpr std::string_view RequirementPrefix = "Needs experience ";
    static constexpr std::string_view NextStepHeading = "Next";
    static constexpr std::string_view Panel1Prefixes[3] = {"Gained: ", "Level: ", "Chance: "};
    static constexpr std::string_view Panel1Suffix = "%";
    static constexpr std::string_view Panel2Prefix = "Stage: ";
    static constexpr std::string_view OpenLockSprite = "claim_on";
    static constexpr std::string_view ClosedLockSprite = "claim_off";
    static constexpr std::string_view TitleSprites[6] = {"icon_1", "icon_2", "icon_3", "icon_4", "icon_5", "icon_6"};
    static constexpr std::string_view NameSprites[6] = {"digit_1", "digit_2", "digit_3", "digit_4", "digit_5", "digit_6"};
    static constexpr std::string_view ButtonBNormal = "button";
    static constexpr std::string_view ButtonBPressed = "button_pressed";
    static constexpr std::string_view LevelUpEffect = "MountLevelUpEffect";
    static constexpr std::string_view RideWordX = "on";
    // The switch's caption says what a press does: ride while on foot, dismount while riding.
    static constexpr std::string_view RideCaption = "Ride";
    static constexpr std::string_view DismountCaption = "Dismount";
    static constexpr std::string_view RideWordY = "off";
    static constexpr std::string_view RideForbiddenNotice = "Riding is not allowed on this map.";
    static constexpr std::string_view RideBusyNotice = "Please wait a moment before switching again.";
    static constexpr std::string_view ReturnNotice = "Back to the mount you ride.";
    static constexpr std::string_view ButtonBusyNotice = "Training is under way.";
    static constexpr float FrameInterval = 0.4f;
    static constexpr float SpinnerStep = 0.04f;
    static constexpr float SpinnerDegrees = 25.0f;
    static constexpr float RideBusySeconds = 3.0f;
    static constexpr float ButtonLockSeconds = 0.3f;
    static constexpr float SelectDelay = 0.3f;

    // Riding switched off for the hero (the hero is then shown without its mount). The toggle writes it.
    static inline bool HeroRideOff = false;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    // ---- From the layout
    engine::Ref<engine::GameObject> CellTemplate;
    engine::Ref<UIGrid> Grid;
    engine::Ref<UIScrollPanel> Scroll;
    engine::Ref<engine::GameObject> ScrollObject;
    engine::Ref<MountListCell> CurrentCell;
    std::vector<engine::Ref<UILabel>> CurrentLabels;  // first value, three ranges, fourth value
    std::vector<engine::Ref<UILabel>> CompareLabels;  // first, three ranges, fourth, fifth, difference
    // Names what the comparison shows: the ridden mount's next step, or the mount pressed in the list.
    engine::Ref<UILabel> CompareHeading;
    std::vector<engine::Ref<engine::GameObject>> Arrows;  // first, second max, third max, profession max, fourth
    // The captions of the profession's range (ridden and compared): the range the player's profession
    // fights with, by its stat name.
    std::vector<engine::Ref<UILabel>> ProfessionTitles;
    engine::Ref<UIPanel> Panel1;
    engine::Ref<UIPanel> Panel2;
    std::vector<engine::Ref<UILabel>> Panel1Labels;
    engine::Ref<UILabel> Panel2Label;
    engine::Ref<UISlider> ExperienceBar;
    engine::Ref<UILabel> ExperienceLabel;
    std::vector<engine::Ref<UIWidget>> Stars;
    engine::Ref<engine::GameObject> SelectionFrame;
    engine::Ref<engine::GameObject> RiddenMarker;
    engine::Ref<engine::GameObject> NotRiddenMarker;
    engine::Ref<UILabel> RequirementLabel;
    engine::Ref<UISprite> LockSprite;
    engine::Ref<UISprite> TitleSprite;
    engine::Ref<UISprite> NameSprite;
    // Where the level-up flourish stands: over the mount's picture, inside the window.
    engine::Ref<engine::GameObject> LevelUpPlace;
    engine::Ref<engine::GameObject> ModelObject;  // the picture's sprite is added to it at wake
    engine::Ref<tk2dSprite> Model;
    engine::Ref<engine::GameObject> ModelSpinner;
    engine::Ref<UILabel> CountLabel;
    engine::Ref<engine::GameObject> CountEffect;
    engine::Ref<UIWidget> RideWidget1;  // riding off
    engine::Ref<UIWidget> RideWidget2;  // riding on
    engine::Ref<UILabel> RideLabel;
    engine::Ref<UISprite> ButtonB;
    std::vector<engine::Ref<FrameBlinkAnimator>> Blinkers;
    engine::Ref<engine::AudioSource> Audio;

    // ---- State
    std::map<int32_t, MountData> Owned;
    // Each mount's name, from its template, by mount number: the list names its mounts by them.
    std::map<int32_t, std::string> Names;
    std::map<int32_t, engine::Ref<engine::GameObject>> Cells;
    int32_t ShownNumber = -1;
    int32_t LastStatusNumber = 0;
    float ExperienceTarget = 0;
    bool RideBusy = false;
    bool Animating = false;
    bool NeedsLoad = false;
    bool Loading = false;
    int ModelFrame = 1;
    float FrameTimer = 0;
    float NextFrameTime = 0;
    float SpinnerTimer = 0;
    std::shared_ptr<FrameSheetCache> Sheets;
    // The collection the picture shows while a mount's frame sheet loads; none: the picture stays still.
    engine::Ref<tk2dSpriteCollection> PlaceholderCollection;

    // ---- Operations the manager calls
    void Open(std::string ownedList);
    // Closing: the six mount sheets leave the frame sheet cache.
    void ReleaseSheets();
    void RebuildView() { BuildView(std::string(), 1); }
    void RebuildViewText(std::string statusText) { BuildView(std::move(statusText), 1); }
    void ShowCountEffect(std::string text);
    void RefreshCurrent();
    void RemoveEntry();
    void OnMountUpdate();

    // ---- Buttons
    void SendCommandA();
    void SendCommandB();
    void SendCommandC();
    void ToggleRide();
    void OnClose();
    void SelectMount(int32_t number);

    // ---- Steps
    void ParseOwnedList(const std::string& text);
    void BuildView(std::string text, int mode);
    void ApplyStatusText(const std::string& text);
    void LayoutCurrent(bool first);
    void AddListCell(int32_t number);
    void ColourStars();
    void ShowComparison(int32_t number);
    void RefreshExperience();
    void SetTitleSprite(int32_t number);
    void SetNameSprite(int32_t number);
    // The ridden mount's data; none without a player, a mount or its template.
    const MountData* Ridden() const;
    int32_t RiddenNumber() const;
    static std::string PreferenceKey(const std::string& playerName);

protected:
    void Awake() override;
    void Update() override;

private:
    std::shared_ptr<InterMountState> State() const;
    std::shared_ptr<InterMountTemplate> FindTemplate(int32_t id) const;
    void BuildCurrentData();
    void ShowRange(const engine::Ref<UILabel>& label, int32_t min, int32_t max) const;
    void ReturnToRidden();
    void AnimateModel();
    void RepositionGrid();
    // Three mounts or fewer fit the list: its scrolling and its scroll bar are switched off.
    void ScrollOnlyWhenLong();
    std::string NameOf(int32_t number) const;
    engine::Coroutine SelectCurrentLater();
    engine::Coroutine AnimateExperienceBar();
    engine::Coroutine CrossFadePanels(bool second);
    engine::Coroutine CrossFadeRideButton(std::string word);
    engine::Coroutine ClearRideBusyLater();
    engine::Coroutine RestoreButtonLater();
    engine::Coroutine RepositionLater();
    void ShowCountEffectStep();
    void HideCountEffect();

    MountData ridden_;
    bool hasRidden_ = false;
};
