#pragma once
// The tab of the group panel that lists the members of the player's group in role order, sortable by
// three columns and filterable by name. A selected member gets a menu of player actions and, for the
// leader and deputies, the group's member-management requests.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "windows/groups/GroupRecords.h"

class UILabel;
class UIScrollBar;

class GroupMemberListWindow : public GroupViewShared {
public:
    static constexpr std::string_view ExtraOpening = " (extra ";
    static constexpr std::string_view ExtraClosing = ")";
    static constexpr std::string_view LeaderPrefix = "Leader ";
    static constexpr std::string_view DeputyPrefix = "Deputy ";
    static constexpr std::string_view CaptionClosing = "";
    static constexpr std::string_view SelfNotice = "That is you.";
    static constexpr std::string_view NoPartyNotice = "You are not in a party.";
    static constexpr std::string_view NotPartyLeaderNotice = "Only the party's leader may invite.";
    static constexpr std::string_view RequestStep = "RequestMembers";
    static constexpr std::string_view RowFillStep = "FillRows";

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<engine::GameObject> MemberMenu;
    engine::Ref<engine::GameObject> RoleMenu;
    engine::Ref<UILabel> Caption;
    engine::Ref<engine::GameObject> Grid;
    engine::Ref<engine::GameObject> RowTemplate;
    std::string SelectedName;
    std::vector<MemberRecord> Records;
    engine::Ref<engine::GameObject> BusyIndicator;
    engine::Ref<UIScrollBar> ScrollBar;
    UIScrollBar* ListScrollBar() const override { return ScrollBar.get(); }
    int32_t MenuState = 0;
    int32_t NameToggle = 1;
    int32_t PrimaryToggle = 1;
    int32_t SecondaryToggle = 1;

    void Rebuild(std::string groupName);
    void SortByRole();
    void SortByName() { SortByColumn(0, NameToggle); }
    void SortByPrimary() { SortByColumn(1, PrimaryToggle); }
    void SortBySecondary() { SortByColumn(2, SecondaryToggle); }
    void FillRows();
    void ApplyFilter(std::string text);
    void RepositionRows();
    void ClearRows();
    void SelectMember(std::string name);
    void ChatWithSelected();
    void InspectSelected();
    void NameActionSelected();
    void PartyInviteSelected();
    void SetMemberValueOne();
    void SetMemberValueZero();
    void SetMemberValueZeroLeader();
    void OpenRoleMenu();
    void AssignOwnRole();
    void CloseRoleMenu();
    void RequestMembers();
    void CloseMemberMenu();
    void HideMenus();
    void SetBusyIndicator(engine::Ref<engine::GameObject> indicator) { BusyIndicator = std::move(indicator); }
    static bool IsPendingApplicant();

private:
    void SortByColumn(ListSortMode mode, int32_t& toggle);
    void AddRow(const MemberRecord& record);
    void OpenMenuFor(const std::string& name);
    void PostForSelected(int32_t kind, int32_t param = -1);
    // Request 0x3780 for the selected member when the player's role is one of those given, then a refresh.
    bool SendMemberValue(int32_t value, std::initializer_list<int32_t> roles);
    void Refresh();
};
