#pragma once
// The tab of the group panel that lists every group: ten rows at a time in the fixed ranking order,
// more while the player scrolls to the end, four sortable columns, a name filter and a join button on
// each row, which passes the group's name to the panel.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "windows/groups/GroupRecords.h"

class UIScrollBar;
namespace engine {
class Behaviour;
}

class GroupListWindow : public GroupViewShared {
public:
    static constexpr int32_t PageSize = 10;
    static constexpr std::string_view RowPrefix = "Group";
    // Gold, silver and bronze for the first three places.
    static constexpr std::string_view BadgeSprites[3] = {"icon_3", "icon_7", "icon_5"};
    static constexpr std::string_view PlainSprite = "rank_plain";
    // The row's label that shows its place where no medal stands.
    static constexpr std::string_view PlaceLabel = "Place";
    // A group's level reads as one down the list, far under its column's heading too.
    static constexpr std::string_view LevelPrefix = "Lv.";
    // The panel's operation that takes a join application (the group's name).

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<engine::GameObject> Grid;
    engine::Ref<engine::GameObject> RowTemplate;
    engine::Ref<engine::GameObject> BusyIndicator;
    std::vector<ListRecord> Records;
    engine::Ref<UIScrollBar> ScrollBar;
    UIScrollBar* ListScrollBar() const override { return ScrollBar.get(); }
    engine::Ref<engine::Behaviour> Interaction;
    int32_t NameToggle = 1;
    int32_t Key1Toggle = 1;
    int32_t Key2Toggle = 1;
    int32_t Key3Toggle = 1;
    int32_t PageCount = -1;
    int32_t PagesShown = 0;
    bool PagingArmed = true;
    bool FilterMode = false;

    void Open();
    void Build();
    void SortByDefault();
    void SortByName() { SortByColumn(0, NameToggle); }
    void SortByKey1() { SortByColumn(1, Key1Toggle); }
    void SortByKey2() { SortByColumn(2, Key2Toggle); }
    void SortByKey3() { SortByColumn(3, Key3Toggle); }
    void FillFirstPage();
    void LoadNextPage();
    void ApplyFilter(std::string text);
    void RepositionRows();
    void ClearRows();
    void RequestJoin(std::string name);
    void SendQuitRequest();
    void OnButtonSound();
    void SetBusyIndicator(engine::Ref<engine::GameObject> indicator) { BusyIndicator = std::move(indicator); }
    void ArmPaging() { PagingArmed = true; }
    static bool IsPendingApplicant();

protected:
    void Update() override { LoadNextPage(); }

private:
    void SortByColumn(ListSortMode mode, int32_t& toggle);
    void AddRow(size_t i, bool filtered);
    void AddRows(size_t from, size_t to);
    void SetBusy(bool busy);
};
