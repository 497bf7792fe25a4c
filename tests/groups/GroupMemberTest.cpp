// The member list, the management view and the applicant list fed by the local peer: members in role
// order with their colours, the member requests each role may send, the notice's length limit at the
// peer, and an accepted applicant that empties the list and asks for it again.
#include "platform/engine/MessageTable.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIInput.h"
#include "protocol/records/InterSocialEntry.h"
#include "tests/groups/GroupFixture.h"
#include "windows/widgets/GroupCommon.h"
#include "windows/groups/GroupManageWindow.h"
#include "windows/groups/GroupMemberListWindow.h"
#include "windows/groups/GroupRequestListWindow.h"
#include "windows/widgets/MessageRelayPanel.h"

namespace grouptest {
namespace {

// Drives the member, management and applicant tabs against one scripted group. Most tests build
// the tab first and load the group afterwards, so the tab has to fill itself from the arriving
// replies. They then act on the tab and check both its widgets and the requests the peer received.
// The player's role lives in the shared session and decides what a tab may send, so tests switch
// it midway with SetPlayer. Replies come over a connection, so results are awaited with RunUntil,
// and the absence of a request is checked after some extra steps.
class GroupMemberTest : public GroupTest {
protected:
    void Replies(devserver::Scenario& scenario) override {
        // The management view shows value1 and value7 as "3/20". The notice holds a colour code on
        // purpose, to show that a player's text is not interpreted.
        auto frame = so::SocialEntry({.name = "Oak", .value1 = 3, .textA = "a", .textB = "Welcome [ff0000]all", .value3 = 7,
                                      .textC = "[S1]Ann", .value4 = 40, .value2 = 0, .value5 = 900, .value6 = 1, .value7 = 20});
        scenario.replies[0x3710] = frame;
        // The same request answers with the members (kind 101) and then the applicants (100).
        auto members = so::SocialMembers("Oak", 101,
                                         {Person("Cy", 20, 5, 102, 0), Person("Ann", 40, 9, 1000, 3, 86400), Person("Hero", 30, 7, 200, 0),
                                          Person("Bo", 25, 1, 102, 0), Person("Di", 22, 2, 150, 0)});
        auto applicants = so::SocialMembers("Oak", 100, {Person("Eve", 15, 0, 100, 200), Person("Fay", 16, 0, 101, 0), Person("Gus", 17, 0, 102, 0)});
        members.insert(members.end(), applicants.begin(), applicants.end());
        scenario.replies[0x3750] = members;
    }
    void SetUp() override {
        GroupTest::SetUp();
        // Must follow the base SetUp, which creates the session and gives the player role 1000.
        SetPlayer("Hero", "Oak", groups::DeputyRole);
    }
    // The group entry first (0x3711), then its tables (0x3751 twice).
    void LoadGroup() {
        live->SendSocialNameRequest4("Oak", 0);
        // The two tables are kept on the group's entry, so the entry has to exist before they are
        // asked for.
        ASSERT_TRUE(RunUntil([&] { return groups::FindEntry("Oak") != nullptr; }));
        live->SendSocialNameRequest3("Oak", 101);
        // Both tables come from the single request above. A failed ASSERT in this helper leaves
        // only the helper; the calling test runs on and fails at its own wait.
        ASSERT_TRUE(RunUntil([&] {
            auto e = groups::FindEntry("Oak");
            return e && e->MembersA.Get() && e->MembersB.Get();
        }));
    }
    // The pointers belong to the grid's present rows. Take them anew after a filter, a rebuild or
    // a new load, as the old rows may be gone.
    static std::vector<MessageRelayPanel*> RowsOf(const engine::Ref<engine::GameObject>& grid) {
        std::vector<MessageRelayPanel*> out;
        for (auto* t : grid->transform()->children()) out.push_back(t->gameObject()->GetComponent<MessageRelayPanel>().get());
        return out;
    }
    // Counts only requests about Bo in Oak that carry this value; the tests use the plain count of
    // 0x3780 to catch any others.
    size_t MemberRequests(int32_t value) {
        return Requests(0x3780, [&](const devserver::DecodedRequest& r) { return r.Text(0) == "Oak" && r.Text(1) == "Bo" && r.Number(2) == value; });
    }
};

TEST_F(GroupMemberTest, MembersComeInRoleOrderWithTheirRoleColours) {
    auto members = OpenTab<GroupMemberListWindow>("GroupMemberListWindow");
    ASSERT_TRUE(members);
    LoadGroup();
    ASSERT_TRUE(RunUntil([&] { return members->Grid->transform()->children().size() == 5; })) << "0x0602 rebuilt the list";
    auto rows = RowsOf(members->Grid);
    EXPECT_EQ(members->Records[0].Name, "Ann");
    EXPECT_EQ(members->Records[1].Name, "Hero");
    EXPECT_EQ(members->Records[2].Role, 150);
    struct Case {
        size_t row;
        std::string caption;
        engine::Color colour;
    };
    // Role 150 matches no known role, so its row must keep the caption and colour of the row
    // template. They are read from the template rather than written out here.
    const auto templateRole = members->RowTemplate->GetComponent<MessageRelayPanel>()->MemberLabel(2);
    for (const Case& c : {Case{0, "Leader", groups::LeaderColour}, Case{1, "Deputy", groups::DeputyColour},
                          Case{2, templateRole->text(), templateRole->color()}, Case{3, "Member", groups::MemberColour},
                          Case{4, "Member", groups::MemberColour}}) {
        UILabel* role = rows[c.row]->MemberLabel(2);
        EXPECT_EQ(role->text(), c.caption) << c.row;
        EXPECT_EQ(role->color(), c.colour) << c.row;
    }
    EXPECT_EQ(rows[0]->LabelA->text(), "Ann");
    // An extra value of 3 is appended to the level; Hero's 0 below leaves the bare number.
    EXPECT_EQ(rows[0]->MemberLabel(0)->text(), "40 (extra 3)");
    EXPECT_EQ(rows[1]->MemberLabel(0)->text(), "30");
    // 86400 seconds is exactly one day after the Unix epoch, so a time zone offset would change
    // this text.
    EXPECT_EQ(rows[0]->MemberLabel(3)->text(), "1970-01-02 00:00:00");

    members->SortByName();
    // Descending by name, Hero comes before Di, Cy, Bo and Ann.
    EXPECT_EQ(members->Records.front().Name, "Hero") << "the first use sorts descending";
}

TEST_F(GroupMemberTest, MemberRequestsFollowThePlayersRole) {
    auto members = OpenTab<GroupMemberListWindow>("GroupMemberListWindow");
    LoadGroup();
    ASSERT_TRUE(RunUntil([&] { return members->Grid->transform()->children().size() == 5; }));
    auto select = [&] {
        // Selecting the member already selected closes the menu, so it is closed first to make
        // each selection open it, whatever the previous action left behind.
        members->CloseMemberMenu();
        members->SelectMember("Bo");
        ASSERT_EQ(members->MenuState, 1);
        EXPECT_EQ(members->SelectedName, "Bo");
    };
    // A deputy: may demote and hand on its rank; promoting and expelling are the leader's.
    select();
    // Refused for a deputy: only the notice appears. The counts further down would show it if a
    // request with value 1 had gone out here.
    members->SetMemberValueOne();
    EXPECT_TRUE(Noticed(groups::PermissionNotice));
    select();
    members->SetMemberValueZero();
    select();
    members->OpenRoleMenu();
    EXPECT_TRUE(members->RoleMenu->activeSelf());
    // Sends the player's own role as the new one: 200 for this deputy, 1000 for the leader below.
    members->AssignOwnRole();
    EXPECT_FALSE(members->RoleMenu->activeSelf());
    // Checked before any further step, so the new members cannot have filled the list yet.
    EXPECT_EQ(members->Grid->transform()->children().size(), 0u) << "the list waits for the new members";
    ASSERT_TRUE(RunUntil([&] { return MemberRequests(0) == 1 && MemberRequests(200) == 1; }));
    ASSERT_TRUE(RunUntil([&] { return members->Grid->transform()->children().size() == 5; })) << "0x3750 (101) asked again";

    // The leader sends 1000; a member sends nothing and sees no menu for itself.
    SetPlayer("Hero", "Oak", groups::LeaderRole);
    select();
    members->SetMemberValueOne();
    select();
    members->AssignOwnRole();
    ASSERT_TRUE(RunUntil([&] { return MemberRequests(1) == 1 && MemberRequests(1000) == 1; }));
    SetPlayer("Hero", "Oak", groups::MemberRole);
    members->AssignOwnRole();
    members->CloseMemberMenu();
    members->SelectMember("Hero");
    EXPECT_EQ(members->MenuState, 0);
    EXPECT_TRUE(Noticed(GroupMemberListWindow::SelfNotice));
    // The extra steps give a wrongly sent request time to arrive. Exactly four may exist: 0 and
    // 200 from the deputy, 1 and 1000 from the leader.
    for (int i = 0; i < 20; ++i) Step();
    EXPECT_EQ(Requests(0x3780), 4u);
}

TEST_F(GroupMemberTest, SelectingTheSameMemberTwiceClosesTheMenuAndAnotherMovesIt) {
    auto members = OpenTab<GroupMemberListWindow>("GroupMemberListWindow");
    // No group is loaded here: the menu opens by name alone, without a matching record.
    members->SelectMember("Bo");
    EXPECT_TRUE(members->MemberMenu->activeSelf());
    members->SelectMember("Cy");
    EXPECT_EQ(members->SelectedName, "Cy");
    EXPECT_EQ(members->MenuState, 1);
    members->SelectMember("Cy");
    EXPECT_EQ(members->MenuState, 0);
    EXPECT_FALSE(members->MemberMenu->activeSelf());

    // The tag is dropped in the caption, while the chat event below must carry the name as it was
    // given.
    members->SelectMember("[S1]Bo");
    EXPECT_EQ(members->Caption->text(), "Deputy Bo");
    members->ChatWithSelected();
    // Without this check the loop would pass when no chat event was posted at all.
    ASSERT_TRUE(manager->Posted_(0x0C04));
    for (auto& p : manager->posted) {
        if (p.kind == 0x0C04) {
            EXPECT_EQ(p.text, "[S1]Bo");
        }
    }
    members->PartyInviteSelected();
    EXPECT_TRUE(Noticed(GroupMemberListWindow::NoPartyNotice));
}

TEST_F(GroupMemberTest, TheManageViewShowsTheGroupAndTheLeaderMaySendANoticeOf126Characters) {
    auto manage = OpenTab<GroupManageWindow>("GroupManageWindow");
    ASSERT_TRUE(manage);
    // Set before the entry is requested, because the refresh that fills the view also writes the
    // player's role.
    SetPlayer("Hero", "Oak", groups::LeaderRole);
    live->SendSocialNameRequest4("Oak", 0);
    ASSERT_TRUE(RunUntil([&] { return manage->NameLabel->text() == "Oak"; })) << "0x0601 refreshed the view";
    EXPECT_EQ(manage->FourthStringLabel->text(), "Ann");
    EXPECT_EQ(manage->CountLabel->text(), "3/20");
    EXPECT_EQ(manage->FlagLabel->text(), GroupManageWindow::ClosedCaption);
    EXPECT_EQ(manage->RoleLabel->text(), "Leader");
    EXPECT_EQ(manage->NoticeLabel->text(), "Welcome [ff0000]all");
    EXPECT_FALSE(manage->NoticeLabel->supportEncoding()) << "a player's notice shows as it stands";

    auto input = manage->NoticeLabel->gameObject()->GetComponentInParent<UIInput>();
    ASSERT_TRUE(input);
    // 126 characters go out (two-byte letters count as one each); 127 are refused and put back.
    std::string accepted;
    // Each round adds two characters in three bytes, so 63 rounds make 126 characters in 189
    // bytes. A limit counted in bytes would refuse this text.
    for (int i = 0; i < 63; ++i) accepted += "\xC3\xA9" "a";
    input->SetText(accepted);
    manage->SubmitNotice();
    input->SetText(accepted + "b");
    manage->SubmitNotice();
    EXPECT_TRUE(Noticed(GroupManageWindow::NoticeTooLong));
    // The refused text gives way to the notice of the loaded entry, not to the one just sent,
    // since the peer has not answered with a changed entry.
    EXPECT_EQ(input->text(), "Welcome [ff0000]all");
    ASSERT_TRUE(RunUntil([&] { return Requests(0x3740) >= 1; }));
    // The wait above ends at the first request. These steps leave time for a second, so the exact
    // count also proves that the text of 127 characters stayed here.
    for (int i = 0; i < 20; ++i) Step();
    ASSERT_EQ(Requests(0x3740), 1u);
    EXPECT_EQ(Requests(0x3740, [&](const devserver::DecodedRequest& r) { return r.Text(0) == "Oak" && r.Text(1).empty() && r.Text(2) == accepted; }), 1u);

    // A deputy may not change it.
    SetPlayer("Hero", "Oak", groups::DeputyRole);
    input->SetText("mine");
    manage->SubmitNotice();
    EXPECT_TRUE(Noticed(GroupManageWindow::NoticeRefused));
    EXPECT_EQ(input->text(), "Welcome [ff0000]all");

    // Leaving the group (a deputy may) asks the panel for the group list.
    manage->QuitGroup();
    // The spy counts the call that asks the panel for the group list; one leave must make exactly
    // one.
    EXPECT_EQ(spy->results, 1);
    EXPECT_TRUE(RunUntil([&] { return Requests(0x37B0) == 1; }));

    // Push data that empties the group name blanks the view but its flag.
    SetPlayer("Hero", "", 0);
    Queue(0x0603);
    Step();
    EXPECT_EQ(manage->NameLabel->text(), GroupManageWindow::BlankName);
    EXPECT_EQ(manage->CountLabel->text(), GroupManageWindow::BlankCount);
    EXPECT_EQ(manage->FlagLabel->text(), GroupManageWindow::ClosedCaption);
}

TEST_F(GroupMemberTest, AnAcceptedApplicantEmptiesTheListAndAsksForItAgain) {
    auto applicants = OpenTab<GroupRequestListWindow>("GroupRequestListWindow");
    ASSERT_TRUE(applicants);
    LoadGroup();
    ASSERT_TRUE(RunUntil([&] { return applicants->Grid->transform()->children().size() == 3; }));
    auto rows = RowsOf(applicants->Grid);
    // Rows are expected in the order of the reply. The first codes 100, 101 and 102 choose the
    // captions K1, K2 and K3; the second code gives S1 for 200 and S2 for 0.
    EXPECT_EQ(rows[0]->LabelB->text(), "Eve");
    EXPECT_EQ(rows[0]->ApplicantLabel(1)->text(), GroupRequestListWindow::CaptionK1);
    EXPECT_EQ(rows[1]->ApplicantLabel(1)->text(), GroupRequestListWindow::CaptionK2);
    EXPECT_EQ(rows[2]->ApplicantLabel(1)->text(), GroupRequestListWindow::CaptionK3);
    EXPECT_EQ(rows[0]->ApplicantLabel(2)->text(), GroupRequestListWindow::CaptionS1);
    EXPECT_EQ(rows[1]->ApplicantLabel(2)->text(), GroupRequestListWindow::CaptionS2);

    applicants->ApplyFilter("nobody");
    Step();
    EXPECT_EQ(applicants->Grid->transform()->children().size(), 0u);
    // Part of a name is enough: "Fa" leaves only Fay. It also shows that an empty result does not
    // lose the applicants.
    applicants->ApplyFilter("Fa");
    Step();
    ASSERT_EQ(applicants->Grid->transform()->children().size(), 1u);
    EXPECT_EQ(RowsOf(applicants->Grid)[0]->ApplicantLabel(1)->text(), GroupRequestListWindow::CaptionK2);

    // Loading the group has already sent one 0x3750, so the repeat is measured against this count.
    const size_t asked = Requests(0x3750);
    // The row hands over its name label, which selects the applicant that the accept then works
    // on. The rows are fetched again because the filter replaced them.
    RowsOf(applicants->Grid)[0]->SendLabelBText();
    EXPECT_EQ(applicants->SelectedName, "Fay");
    applicants->AcceptSelected();
    EXPECT_EQ(applicants->Grid->transform()->children().size(), 0u) << "emptied at once";
    ASSERT_TRUE(RunUntil([&] { return Requests(0x3750) == asked + 1; }));
    EXPECT_EQ(Requests(0x3780, [](const devserver::DecodedRequest& r) { return r.Text(0) == "Oak" && r.Text(1) == "Fay" && r.Number(2) == 1; }), 1u);
    // Loading asked for kind 101, so the one request of kind 100 must be the tab's own.
    EXPECT_EQ(Requests(0x3750, [](const devserver::DecodedRequest& r) { return r.Text(0) == "Oak" && r.Number(1) == 100; }), 1u);

    // A member gets the permission notice and cannot answer.
    SetPlayer("Hero", "Oak", groups::MemberRole);
    applicants->SelectApplicant("Eve");
    EXPECT_EQ(applicants->MenuState, 0);
    EXPECT_TRUE(Noticed(groups::PermissionNotice));
    // With no applicant menu opened for a member, rejecting must send nothing: the count stays at
    // the one acceptance.
    applicants->RejectSelected();
    for (int i = 0; i < 20; ++i) Step();
    EXPECT_EQ(Requests(0x3780), 1u);
}

}  // namespace
}  // namespace grouptest

namespace grouptest {
namespace {

TEST_F(GroupMemberTest, WithoutThePanelOrTheGroupEntryNothingChanges) {
    // No window 10: the queue kinds reach no tab and break nothing.
    for (int32_t kind : {0x0600, 0x0601, 0x0602, 0x0603}) Queue(kind);
    Step();
    EXPECT_FALSE(manager->WindowExists(10));

    auto manage = OpenTab<GroupManageWindow>("GroupManageWindow");
    ASSERT_TRUE(manage);
    // Switched on by hand, so that a refresh which wrongly went through for an unknown group would
    // show by turning it off.
    manage->BusyIndicator->SetActive(true);
    const std::string shown = manage->NameLabel->text();
    manage->Refresh("Nobody");
    EXPECT_EQ(manage->NameLabel->text(), shown);
    EXPECT_TRUE(manage->BusyIndicator->activeSelf()) << "the busy mark waits for the entry";

    // A pending applicant neither rebuilds the members nor leaves; without a group leaving does nothing.
    auto members = BuildTab<GroupMemberListWindow>("GroupMemberListWindow");
    SetPlayer("Hero", "Oak", groups::PendingRole);
    members->Rebuild("Oak");
    // The pending role stops this before anything is sent: only the notice appears, and the checks
    // at the end find neither a request nor a switch to the group list.
    manage->QuitGroup();
    EXPECT_TRUE(Noticed(GroupManageWindow::PendingCannotLeave));
    SetPlayer("Hero", "", 0);
    // The list of posted events already holds the pending notice, so silence is proved by an
    // unchanged size rather than by an empty list.
    const size_t posted = manager->posted.size();
    manage->QuitGroup();
    EXPECT_EQ(manager->posted.size(), posted);
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_EQ(Requests(0x37B0), 0u);
    EXPECT_EQ(spy->results, 0);
}

}  // namespace
}  // namespace grouptest
