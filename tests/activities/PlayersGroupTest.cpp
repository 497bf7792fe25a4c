// The player group window (window 10) at the local peer: the view each tab loads and the request it
// sends, the rules of the tabs, the join application and founding a group.
#include "core/map/WorldState.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "tests/activities/PlayersFixture.h"
#include "windows/groups/GroupListWindow.h"
#include "windows/groups/GroupManageWindow.h"
#include "windows/groups/GroupMemberListWindow.h"
#include "windows/groups/GroupRequestListWindow.h"
#include "windows/players/GroupNameDialog.h"

namespace playerstest {
namespace {

// Drives the group window through its public methods and checks both the state it shows and the
// requests the local peer records. SetPlayer writes the group name, role number and level straight
// into the live player, and the dialog decides from those fields which view, notice or request
// follows. A test may therefore change the player after the window is open, and the next call
// obeys the new values. Requests reach the peer with a delay, so a test waits for an expected
// count before comparing, while notices are looked up among the manager's posted events.
class GroupWindow : public PlayersTest {
protected:
    // Null means the window did not open, so tests wrap the call in ASSERT_TRUE. The opening view
    // follows the player's fields at this moment, so a test about a member must call SetPlayer
    // first.
    GroupNameDialog* Open() {
        Post(0x0600);
        if (!OpenWithin(10, 40)) return nullptr;
        dialog = manager->WindowObject(10)->GetComponent<GroupNameDialog>().get();
        Step();
        return dialog;
    }
    // The requests of an opcode as (text, number) pairs, once the peer has `count` of them.
    std::vector<std::pair<std::string, int64_t>> Sent(uint16_t opcode, size_t count) {
        // The wait ends at `count` or the time limit, but the result holds every recorded request
        // of the opcode. Comparing the whole list thus also catches a surplus one. A request with
        // a single field has that field read as text and as number.
        game->WaitForRequests(opcode, count, 2000);
        std::vector<std::pair<std::string, int64_t>> out;
        for (auto& r : RequestsOf(opcode)) out.emplace_back(r.Text(0), r.fields.size() > 1 ? r.Number(1) : r.Number(0));
        return out;
    }
    // Both callers run a frame with Step first and then expect one child, so a replaced view left
    // under the root would show as a second.
    size_t ViewsUnderRoot() const { return dialog->ViewRoot->transform()->children().size(); }

    GroupNameDialog* dialog = nullptr;
};

using Pairs = std::vector<std::pair<std::string, int64_t>>;

TEST_F(GroupWindow, WithoutAGroupItOpensOnTheGroupListAndAsksForIt) {
    ASSERT_TRUE(Open());
    EXPECT_EQ(dialog->State, 3);
    ASSERT_TRUE(dialog->GroupListView);
    EXPECT_TRUE(dialog->GroupListView->GetComponent<GroupListWindow>());
    EXPECT_EQ(dialog->GroupListView->transform()->parent(), dialog->ViewRoot->transform());
    // SetUp left the player with an empty group name and role 0, which leads to state 3 and one
    // list request with an empty text.
    EXPECT_EQ(Sent(0x3700, 1), (Pairs{{"", 0}}));
    EXPECT_TRUE(dialog->SearchBar->activeSelf());
    EXPECT_TRUE(dialog->ListHeaderA->activeSelf());
    EXPECT_EQ(dialog->SearchLabel->text(), GroupNameDialog::SearchPlaceholder);
    EXPECT_EQ(dialog->TabSpriteGroups->spriteName(), GroupNameDialog::SelectedTab);
    // The selected tab's sprite is 50 high and an unselected one 39, so the height marks the
    // choice along with the sprite name.
    EXPECT_EQ(dialog->TabSpriteGroups->transform()->localScale().y, 50);
    EXPECT_EQ(dialog->TabSpriteManage->transform()->localScale().y, 39);
    EXPECT_FALSE(dialog->WaitingMark->activeSelf()) << "the start shows the view without the waiting mark";
}

TEST_F(GroupWindow, EachTabLoadsItsViewAndSendsItsRequestAndTheShownTabNothing) {
    // This has to come before Open: the name and role 1000 make the window start in state 0
    // instead of on the list.
    SetPlayer("Hero", "[S1]Oak", 1000, 30);
    ASSERT_TRUE(Open());
    // A member starts on the group's own view.
    EXPECT_EQ(dialog->State, 0);
    EXPECT_TRUE(dialog->ManageView && dialog->ManageView->GetComponent<GroupManageWindow>());
    EXPECT_FALSE(dialog->SearchBar->activeSelf());
    EXPECT_EQ(Sent(0x3710, 1), (Pairs{{"[S1]Oak", 0}}));

    dialog->ShowMemberView();
    EXPECT_TRUE(dialog->MemberView && dialog->MemberView->GetComponent<GroupMemberListWindow>());
    EXPECT_FALSE(dialog->ManageView) << "the old view is destroyed";
    EXPECT_TRUE(dialog->WaitingMark->activeSelf());
    EXPECT_FALSE(dialog->ListHeaderA->activeSelf());
    dialog->ShowRequestView();
    EXPECT_TRUE(dialog->RequestView && dialog->RequestView->GetComponent<GroupRequestListWindow>());
    // Members and applicants share one opcode and differ in the number: the member tab asked first
    // with 101, the applicant tab then with 100.
    EXPECT_EQ(Sent(0x3750, 2), (Pairs{{"[S1]Oak", 101}, {"[S1]Oak", 100}}));
    dialog->ShowResult();
    dialog->ShowResult();  // the shown tab: nothing, not even a request
    EXPECT_EQ(Sent(0x3700, 1), (Pairs{{"", 0}}));
    Step();
    EXPECT_EQ(ViewsUnderRoot(), 1u);
    // The way back from the list to the group's own view: the view is loaded anew, so the total of
    // 0x3710 rises from 1 to 2. The second call below finds the tab already shown and leaves it at
    // 2.
    dialog->SetState();
    EXPECT_EQ(Sent(0x3710, 2).size(), 2u) << "a visit to a tab sends its request again";
    dialog->SetState();
    Step();
    EXPECT_EQ(game->CountRequests(0x3710), 2u);
    EXPECT_EQ(ViewsUnderRoot(), 1u);
}

// Role 101 counts as having no group although a group name is set, so three tabs refuse it. Role
// 150 is a member but may not see applicants, and role 200 may.
TEST_F(GroupWindow, ThePendingApplicantAndTheRanksMeetTheirNotices) {
    struct Case {
        int32_t role;
        std::string group;
        int tab;  // 0 own group, 1 members, 2 applicants
        int32_t expectedState;
        std::string_view notice;
    };
    const Case cases[] = {
        {101, "[S1]Oak", 0, 3, GroupNameDialog::NoGroupNotice},
        {101, "[S1]Oak", 1, 3, GroupNameDialog::NoGroupNotice},
        {101, "[S1]Oak", 2, 3, GroupNameDialog::NoGroupNotice},
        {0, "", 1, 3, GroupNameDialog::NoGroupNotice},
        {150, "[S1]Oak", 2, 3, GroupNameDialog::NoRightNotice},
        {200, "[S1]Oak", 2, 2, {}},
    };
    ASSERT_TRUE(Open());
    for (const Case& c : cases) {
        SetPlayer("Hero", c.group, c.role, 30);
        // Back to the list before each case, so that a refused tab is seen as state 3 staying in
        // place and a case does not inherit the view of the one before.
        dialog->ShowResult();
        // Several cases expect the same text, and Noticed searches everything posted so far.
        // Waiting for the count to grow makes sure this case has posted a notice of its own.
        const size_t notices = Notices();
        if (c.tab == 0) dialog->SetState();
        if (c.tab == 1) dialog->ShowMemberView();
        if (c.tab == 2) dialog->ShowRequestView();
        Step();
        EXPECT_EQ(dialog->State, c.expectedState) << c.role;
        if (!c.notice.empty()) {
            RunUntil([&] { return Notices() > notices; }, 20);
            EXPECT_TRUE(Noticed(c.notice)) << c.role;
        }
    }
    // Only the rank 200 applicant view was shown: a refused tab sends nothing.
    EXPECT_TRUE(game->WaitForRequests(0x3750, 1, 2000));
    // Extra frames give a request from a refused tab time to go out before the counts are taken.
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(game->CountRequests(0x3710), 0u);
    EXPECT_EQ(RequestsOf(0x3750).size(), 1u);
    EXPECT_EQ(RequestsOf(0x3750).back().Number(1), 100);
    SetPlayer("Hero", "[S1]Oak", 101, 30);
    dialog->OpenNameEntry();
    EXPECT_FALSE(dialog->NameEntry) << "a pending applicant founds no group";
}

// Level 12 is the lowest that may apply: 11 gets the notice and no panel, 12 gets the request and
// the panel. The window stays open between the two, so Submit must read the level when it is
// called.
TEST_F(GroupWindow, AJoinApplicationNeedsLevelTwelve) {
    ASSERT_TRUE(Open());
    SetPlayer("Hero", "", 0, 11);
    dialog->Submit("[S2]Pine");
    RunUntil([&] { return Noticed(GroupNameDialog::LevelNotice); }, 20);
    EXPECT_TRUE(Noticed(GroupNameDialog::LevelNotice));
    EXPECT_FALSE(dialog->ApplicationPanel->activeSelf());

    SetPlayer("Hero", "", 0, 12);
    dialog->Submit("[S2]Pine");
    EXPECT_EQ(Sent(0x3730, 1), (Pairs{{"[S2]Pine", 0}})) << "the name goes as received";
    EXPECT_TRUE(dialog->ApplicationPanel->activeSelf());
    // The request carries the name with its server tag, while the panel drops the tag: "[S2]Pine"
    // is shown as "Pine".
    EXPECT_EQ(dialog->ApplicationLabel->text(), "You have applied to join Pine.");
    RunUntil([&] { return Noticed(GroupNameDialog::AppliedNotice); }, 20);
    EXPECT_TRUE(Noticed(GroupNameDialog::AppliedNotice));

    // Pending: the panel shows the group applied to and nothing is sent; cancelling sends 0x37B0.
    SetPlayer("Hero", "[S2]Pine", 101, 12);
    // The panel is still up from the first application. Hiding it and then submitting another
    // group shows that the text comes from the player's pending group, Pine, and not from the
    // argument, Elm.
    dialog->HideApplication();
    dialog->Submit("[S3]Elm");
    EXPECT_EQ(dialog->ApplicationLabel->text(), "You have applied to join Pine.");
    dialog->ShowApplication();
    EXPECT_EQ(dialog->ApplicationLabel->text(), "Your application to Pine is waiting for an answer.");
    dialog->CancelApplication();
    EXPECT_FALSE(dialog->ApplicationPanel->activeSelf());
    EXPECT_TRUE(game->WaitForRequests(0x37B0, 1, 2000));
    // Counted after the cancel request has arrived, which is later than the point where a request
    // for Elm would have been sent. The one counted is the level 12 application.
    EXPECT_EQ(game->CountRequests(0x3730), 1u);
}

// Width is counted in display units, not bytes: a wide character takes three bytes in UTF-8 and
// two units here, so seven make 14 and pass while eight make 16 and fail. "Oak Leaf" is short
// enough and is refused for its text.
TEST_F(GroupWindow, ANewGroupNameIsAtMostFourteenUnitsWideAndGoesOutWithTheServerTag) {
    struct Case {
        std::string name;
        bool passes;
    };
    const Case cases[] = {
        {"abcdefghijklmn", true},                                       // 14 narrow
        {"abcdefghijklmno", false},                                     // 15 narrow
        {"\xE6\x9E\x97\xE6\x9E\x97\xE6\x9E\x97\xE6\x9E\x97\xE6\x9E\x97\xE6\x9E\x97\xE6\x9E\x97", true},  // 7 wide
        {"\xE6\x9E\x97\xE6\x9E\x97\xE6\x9E\x97\xE6\x9E\x97\xE6\x9E\x97\xE6\x9E\x97\xE6\x9E\x97\xE6\x9E\x97", false},  // 8 wide
        {"Oak Leaf", false},                                            // a refused text
    };
    // A static value that outlives the test, which is why the end clears it. It becomes the tag in
    // front of a sent name, as in "[S7]abcdefghijklmn".
    WorldState::ServerTextA = "S7";
    ASSERT_TRUE(Open());
    size_t sent = 0;
    for (const Case& c : cases) {
        dialog->OpenNameEntry();
        ASSERT_TRUE(dialog->NameEntry) << c.name;
        auto entry = dialog->NameEntry->GetComponent<GroupNameEntry>();
        ASSERT_TRUE(entry && entry->InputLabel);
        EXPECT_EQ(dialog->CreateSprite->spriteName(), GroupNameDialog::CreateActive);
        entry->InputLabel->SetText(c.name);
        entry->Confirm();
        if (c.passes) {
            EXPECT_FALSE(dialog->NameEntry) << c.name;
            EXPECT_EQ(dialog->CreateSprite->spriteName(), GroupNameDialog::CreateNormal);
            // The peer's record keeps growing over the loop, so the wait is for a running total: 1
            // at the first accepted name, 2 at the second.
            const auto names = Sent(0x3720, ++sent);
            ASSERT_EQ(names.size(), sent);
            EXPECT_EQ(names.back(), (std::pair<std::string, int64_t>{"[S7]" + c.name, 0}));
        } else {
            // A refused name leaves the entry open for another try, so the test has to cancel it
            // before the next case opens its own.
            EXPECT_TRUE(dialog->NameEntry) << c.name;
            entry->Cancel();
            EXPECT_FALSE(dialog->NameEntry);
        }
    }
    EXPECT_EQ(GroupNameEntry::DisplayWidth("abcdefghijklmno"), 15u);
    EXPECT_EQ(game->CountRequests(0x3720), 2u);
    WorldState::ServerTextA.clear();
}

TEST_F(GroupWindow, TheSearchFiltersOrRefreshesTheShownList) {
    ASSERT_TRUE(Open());
    auto list = dialog->GroupListView->GetComponent<GroupListWindow>();
    ASSERT_TRUE(list);
    dialog->Search();  // the placeholder: the list asks for nothing new and is rebuilt
    // Text other than the placeholder makes the same Search call switch the shown list to
    // filtering.
    dialog->SearchBar->GetComponent<UIInput>()->SetText("Oak");
    dialog->Search();
    EXPECT_TRUE(list->FilterMode);
    dialog->Close();
    Step();
    EXPECT_TRUE(manager->Posted_(0x0601));
}

}  // namespace
}  // namespace playerstest
