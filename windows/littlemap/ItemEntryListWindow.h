#pragma once
// A server-defined sequence of item entries in a grid of seven columns: entries up to the progress
// value show as taken, the current one pulses and is claimed by a tap; a claim text stamps it.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Hook.h"
#include "platform/engine/Ref.h"
#include "windows/widgets/SpinnerCellHost.h"

class ItemEntryCell;
class MainUiManager;
class UILabel;
class UISprite;

class ItemEntryListWindow : public SpinnerCellHost {
public:
    static constexpr int WindowId = 62;
    static constexpr int32_t Code = 1057;
    static constexpr int Columns = 7;
    static constexpr std::string_view HotText = "hot";
    static constexpr std::string_view StatusSpriteOne = "claim_off";
    static constexpr std::string_view StatusSpriteTwo = "row";
    static constexpr std::string_view TakenSprite = "claim_done";
    // Before a count, so that it reads as how many.
    static constexpr std::string_view CountPrefix = "\xC3\x97";
    static constexpr std::string_view PulseShrinkMethod = "PulseShrink";
    static constexpr std::string_view RearmPulseMethod = "RearmPulse";
    // The three entry statuses: the current entry, and two others with a stamp of their own.
    static const std::map<std::string, int32_t>& StatusMap();
    static std::string_view CommandText();

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<engine::GameObject> ListRoot;
    engine::Ref<engine::GameObject> EntryPrefab;
    static constexpr const char* HookOwner = "ItemEntryListWindow";
    CELLREALM_HOOK(Manager, engine::Ref<MainUiManager>);
    engine::Ref<engine::GameObject> HelpPanel;
    engine::Ref<engine::GameObject> HighlightMarker;
    engine::Ref<UILabel> TitleLabel;
    engine::Ref<engine::GameObject> RowDividerPrefab;
    // The window's back: as tall as the rows built, up to the rows the list's clip shows.
    engine::Ref<engine::GameObject> Body;
    static constexpr int ShownRows = 4;
    std::vector<engine::Ref<UISprite>> TakenStamps;
    std::vector<engine::Ref<engine::GameObject>> TakenOverlays;
    int32_t HelpShown = 0;
    int32_t OpenArgument = -1;
    bool PulsePending = false;

    int32_t NoticeCode() const override { return Code; }
    void BuildList(std::string text);
    void ShowEntryText(std::string text);
    void PulseShrink();
    void RearmPulse();
    void ToggleHelp();
    void HideHelp();
    void OnButtonSound();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // The marker stands on its cell however far the list is dragged, and is cut where the list is.
    void FollowList();
    // The back's height and place for one row, as the layout has them.
    float bodyHeight_ = 0;
    float bodyY_ = 0;
    // Where the window's content stands for one row.
    float contentY_ = 0;
    bool contentKnown_ = false;
};
