/*
 * Holds the tab's state between messages: the group name waiting for Build, the records behind the
 * rows, and the current selection. Both answers go through one private method that differs by a
 * number alone, and the permission test is shared by selecting and answering.
 */
#pragma once
// The tab of the group panel that lists the players who applied to the player's group, filterable by
// name; the leader and deputies select one and accept or reject the application.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "windows/groups/GroupRecords.h"

class UIScrollBar;

class GroupRequestListWindow : public GroupViewShared {
public:
    // Captions for the entry's first code: 100, 101 and anything else, in this order.
    static constexpr std::string_view CaptionK1 = "Applied";
    static constexpr std::string_view CaptionK2 = "Invited";
    static constexpr std::string_view CaptionK3 = "Other";
    // Captions for the second code: 200 gives the first, any other value the second.
    static constexpr std::string_view CaptionS1 = "Online";
    static constexpr std::string_view CaptionS2 = "Offline";

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<engine::GameObject> ApplicantMenu;
    engine::Ref<engine::GameObject> Grid;
    engine::Ref<engine::GameObject> RowTemplate;
    // Keeps the last chosen name after the menu closes; it means a current choice while MenuState
    // is 1.
    std::string SelectedName;
    engine::Ref<engine::GameObject> BusyIndicator;
    // The full list from the last build; filtering reads it and never shortens it.
    std::vector<ApplicantRecord> Records;
    engine::Ref<UIScrollBar> ScrollBar;
    UIScrollBar* ListScrollBar() const override { return ScrollBar.get(); }
    std::string GroupName;
    // 0 while the menu is closed, 1 once it was opened for SelectedName.
    int32_t MenuState = 0;

    void Open(std::string groupName);
    void Build();
    void ApplyFilter(std::string text);
    void ClearRows();
    void RepositionRows();
    void SelectApplicant(std::string name);
    void AcceptSelected() { Answer(1); }
    void RejectSelected() { Answer(0); }
    void CloseMenu();
    void HideMenu();
    void SetBusyIndicator(engine::Ref<engine::GameObject> indicator) { BusyIndicator = std::move(indicator); }

private:
    void AddRow(const ApplicantRecord& record);
    void Answer(int32_t value);
    void OpenMenuFor(const std::string& name);
    static bool MayAnswer();
};
