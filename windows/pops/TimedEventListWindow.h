#pragma once
// Window 45: the server's timed events, one row each (new ones marked), with a detail view of the
// selected event: its description, its rewards as item cells and a claim button. The interface
// manager opens it and hands it the answers 0x1600 to 0x1605.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Hook.h"
#include "windows/widgets/HudEntryKeys.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "windows/pops/TimedEventRecord.h"

class IntegerTable;
class KeyedTable;
class MainUiManager;
class TimedEventListItem;
class UILabel;
class UIPanel;
class UIScrollBar;
class UIScrollPanel;
class UIWidget;
class ValueList;
namespace engine {
class BoxCollider;
class Prefab;
}  // namespace engine

class TimedEventListWindow : public engine::MonoBehaviour {
public:
    static constexpr std::string_view RowPath = "Prefabs/Hud/TimedEventRow";
    static constexpr std::string_view RewardCellPath = "Prefabs/Hud/RewardCell";
    static constexpr std::string_view FontPath = "Fonts/interface_regular_font";
    static constexpr std::string_view GoneNotice = "Event is over";
    // The new-event marker's key in the table of local event 5.
    static constexpr std::string_view MarkerKey = hud_entry_keys::TimedEvents;
    static constexpr float RowStep = 65;
    // How far an arrow travels from where its layout puts it before it starts again.
    static constexpr float ArrowTravel = 30;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    // ---- The manager's answers
    void SetRecords(std::shared_ptr<ValueList> list);
    void ApplyEntryData(std::shared_ptr<KeyedTable> table);
    void ApplyListData(std::shared_ptr<KeyedTable> table);
    void ApplyCountdownData(std::shared_ptr<KeyedTable> table);
    void BuildRewardCells(std::shared_ptr<KeyedTable> table);
    void ShowData(std::shared_ptr<IntegerTable> table);
    // ---- Clicks and steps invoked by name
    void OnItemSelected(engine::Ref<engine::GameObject> row);
    void OnClaimClicked();
    // The detail's Back: the detail covers the list, and this puts it away for the list again.
    void OnBackToList();
    void OnRewardClicked(engine::Ref<engine::GameObject> cell);
    void ScrollTitle();
    void OnTitleScrolled();
    void SyncRewardCollider();
    void RetryRewardCells();

    // The unread number less one (never below 0), with the corner map and the new-event marker told.
    static void LowerUnreadNumber();
    // Posts local event 5 with the new-event marker.
    static void PostNewEventMarker(bool shown);
    // Position and uniform scale of reward cell i of n.
    static void RewardCellPlace(int i, int n, float& x, float& y, float& scale);

    engine::Ref<engine::GameObject> ListContainer;
    engine::Ref<UIPanel> ListPanel;
    engine::Ref<UIScrollPanel> ListDrag;
    std::shared_ptr<engine::Prefab> RowPrefab;
    engine::Ref<engine::GameObject> SelectionFrame;
    engine::Ref<engine::GameObject> DetailView;
    engine::Ref<UILabel> DescriptionLabel;
    engine::Ref<UILabel> TitleLabel;
    engine::Ref<engine::GameObject> RewardArea;
    engine::Ref<UIPanel> RewardPanel;
    engine::Ref<engine::BoxCollider> RewardCollider;
    engine::Ref<engine::GameObject> RewardGrid;
    std::shared_ptr<engine::Prefab> RewardCellPrefab;
    engine::Ref<engine::GameObject> ClaimButton;
    engine::Ref<UIWidget> Stamp;
    std::vector<TimedEventRecord> Records;
    static constexpr const char* HookOwner = "TimedEventListWindow";
    CELLREALM_HOOK(Manager, engine::Ref<MainUiManager>);
    engine::Ref<UIScrollBar> ScrollBar;
    std::vector<std::shared_ptr<IntegerTable>> RewardEntries;
    std::vector<engine::Ref<TimedEventListItem>> Rows;
    engine::Ref<UIWidget> UpArrow;
    engine::Ref<UIWidget> DownArrow;
    int RowCount = 0;
    int32_t SelectedId = 0;
    // Goods-template names of the reward cells, in cell order (empty while the template is missing).
    std::vector<std::string> RewardNames;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::GameObject> MakeRow(float y);
    // Removes the row object, and moves the later rows below it up by one step.
    void RemoveRow(engine::GameObject& row);
    void RefreshListBar();
    void FillRewardCell(engine::GameObject& cell, size_t index);
    void ClearRewardCells();
    // The grid made smaller where its cells reach past the reward view's right side (`reach` from the
    // grid's origin), so that every reward stands whole in the detail.
    void FitRewardGrid(float reach);
    static constexpr float RewardEdge = 8;
    // Whether the cell's picture shows (or it has none to show).
    static bool IconShown(engine::GameObject& cell);
    int TitleWidth(const std::string& title) const;

    // The arrows' start heights, as the layout placed them (inside the screen, at the list's ends).
    float upArrowStart_ = 0;
    float downArrowStart_ = 0;
};
