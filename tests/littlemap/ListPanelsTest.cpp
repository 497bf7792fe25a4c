// The cell list panel (its rows and the entry form at the local peer's web service) and the item
// entry list window's seven-column grid.
#include <chrono>
#include <thread>

#include "platform/engine/Physics.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "protocol/records/InterPlayer.h"
#include "tests/littlemap/LittleMapFixture.h"
#include "tools/devserver/WebServices.h"
#include "windows/littlemap/CellListPanel.h"
#include "windows/littlemap/CellListRow.h"
#include "windows/littlemap/ClaimLooks.h"
#include "windows/littlemap/ItemEntryCell.h"
#include "windows/littlemap/ItemEntryListWindow.h"

namespace littlemaptest {
namespace {

// Drives two list windows from packed texts and checks what they build, show and send. The cell
// list cases share one hero, whose numbers decide which rows can be claimed; rows are built from a
// text, then claimed or marked by number, and a refresh or a sent form ends in a new list request.
// The grid cases build the item entry window from a text, click its cells and confirm a claim. The
// panels move on by stepped frames, so a check on anything delayed has to come after enough of
// them.
bool ListColliderOn(const engine::Ref<engine::GameObject>& g) {
    auto c = g ? g->GetComponent<engine::Collider>() : engine::Ref<engine::Collider>();
    return c && c->enabled();
}

// The rows' requirements are compared with this hero's Level 30 and Value68 of 0, so changing
// either number changes the labels, colliders and button looks expected in the tests.
class CellListTest : public LittleMapTest {
protected:
    CellListTest() {
        auto player = session->Player.Get();
        player->Level = 30;
        player->Value68 = 0;
        player->Name = std::string("Hero");
        window = Build("CellListPanel");
        panel = window->GetComponent<CellListPanel>();
        Step();
    }
    engine::Ref<engine::GameObject> window;
    engine::Ref<CellListPanel> panel;
};

TEST_F(CellListTest, RequirementsClaimedMarksAndArgumentsOfTheRows) {
    // Rows are parted by # and their fields by semicolons: level and rank, the goods, the claim
    // number. After the ? come claimed rows counted from 1, so 2 marks Rows[1]. The double #
    // leaves an empty part, so five parts give four rows.
    panel->BuildRows("30_0;1001*x1,1002*x2;4#1_2;1003*x1;5##30_1;,,1004*x3;6#31_0;1005*x1;7?2;x;;_rest");
    ASSERT_EQ(panel->Rows.size(), 4u) << "empty row parts are skipped";
    struct Case {
        size_t row;
        bool met;
        bool claimed;
        std::string argument;
        std::string label;
    };
    // With level 30 and rank value 0 the hero meets 30_0, fails 1_2 and 30_1 on the rank, and
    // misses 31_0 by one level. A required rank above 0 switches the label to the rank form. Claim
    // number 4 becomes the argument 1004.
    const Case cases[] = {
        {0, true, false, "1004", "[6CFF6C]Level 30"},
        {1, false, true, "1005", "[FF6060]2 rank, level 1"},
        {2, false, false, "1006", "[FF6060]1 rank, level 30"},
        {3, false, false, "1007", "[FF6060]Level 31"},
    };
    for (const Case& c : cases) {
        auto& row = panel->Rows[c.row];
        EXPECT_EQ(row->RequirementLabel->text(), c.label) << c.row;
        EXPECT_EQ(row->ClaimArgument, c.argument) << c.row;
        EXPECT_EQ(row->DoneMark->activeSelf(), c.claimed) << c.row;
        EXPECT_EQ(row->ClaimButton->activeSelf(), !c.claimed) << c.row;
        // An unclaimed row keeps its button in view even when the requirement is not met; the
        // collider and the look tell the two apart. On a claimed row the button is hidden, so its
        // state is not checked.
        if (!c.claimed) {
            EXPECT_EQ(ListColliderOn(row->ClaimButton), c.met) << c.row;
            EXPECT_EQ(row->ButtonSprite->spriteName(), c.met ? claim_looks::Claimable : claim_looks::NotClaimable) << c.row;
        }
    }
    // The last row is part 4 counted from 0, with the empty part 2 included: 120 - 680 = -560.
    // Counting built rows instead would give -390.
    EXPECT_EQ(panel->Rows[3]->transform()->localPosition(), engine::Vector3(0, 120 - 170 * 4, -1)) << "placed by its part";
    auto* cells = panel->Rows[2]->CellParent->transform();
    ASSERT_EQ(cells->childCount(), 1);
    // The goods text ,,1004*x3 holds its one item at index 2, which gives 240 - 300 = -60.
    EXPECT_EQ(cells->GetChild(0)->localPosition().x, 120 * 2 - 300) << "empty parts count for the layout";
    panel->Rows[0]->OnClaim();
    EXPECT_EQ(Commands({"ow18", "1004"}), 1);

    // Six cells are shrunk to 0.9, which turns the spacing of 120 into 108, so the second cell
    // stands at 108 - 300 = -192.
    panel->BuildRows("30_0;1,2,3,4,5,6;1?");
    Step();
    ASSERT_EQ(panel->RowParent->childCount(), 1) << "a second text replaces the rows";
    auto* six = panel->Rows[0]->CellParent->transform();
    ASSERT_EQ(six->childCount(), 6);
    EXPECT_NEAR(six->GetChild(1)->localPosition().x, 108 - 300, 1e-3);
    EXPECT_NEAR(six->GetChild(1)->localScale().x, 0.9f, 1e-6);

    // One row exists and numbers start at 1, so 0 and 2 try both sides of the valid range.
    panel->MarkRows("0");
    panel->MarkRows("2");
    EXPECT_TRUE(panel->Rows[0]->ClaimButton->activeSelf()) << "numbers outside the rows change nothing";
    panel->MarkRows("1?");
    EXPECT_FALSE(panel->Rows[0]->ClaimButton->activeSelf());
    // No frame is stepped after MarkRows, so the mark must have its full size at once.
    EXPECT_EQ(panel->Rows[0]->DoneMark->transform()->localScale(), engine::Vector3(1580, 990, 1));

    panel->SelectPageB();
    EXPECT_TRUE(panel->PageB->activeSelf());
    EXPECT_FALSE(panel->PageA->activeSelf());
    panel->BuildRows("1_0;1;1?");
    EXPECT_EQ(panel->Rows.size(), 1u) << "rows arrive for page A only";
}

TEST_F(CellListTest, ARefreshLaterTakesTheScreenUntilTheListIsAskedForAgain) {
    auto waiting = engine::GameObject::Create("WaitingOverlay");
    waiting->SetActive(false);
    manager->WaitingOverlay = waiting;
    panel->Manager = engine::Ref<MainUiManager>(manager.get());
    // Drops what was sent while the panel was set up, so the counts below belong to RefreshLater.
    ClearSent();
    panel->RefreshLater();
    EXPECT_TRUE(waiting->activeSelf()) << "the waiting overlay takes every touch meanwhile";
    EXPECT_FALSE(indicator->activeSelf()) << "not the window loading indicator";
    Frames(50, 0.02);  // a second
    EXPECT_TRUE(waiting->activeSelf());
    EXPECT_EQ(SentCount(0x3B70), 0u);
    // Together with the first second this makes 2.2 s, enough to pass the delay.
    Frames(60, 0.02);
    EXPECT_FALSE(waiting->activeSelf());
    EXPECT_EQ(SentCount(0x3B70), 1u) << "the list asked for again";
}

TEST_F(CellListTest, TheEntryFormReachesThePeerAndAFailureShowsANotice) {
    devserver::WebServices web{devserver::WebServices::Options{}};
    ASSERT_NE(web.Start(), 0);
    // EntryAddress replaces the last segment of the login address, so the form goes to the local
    // service's /game/entry.php. The address is global and is cleared again at the end of the
    // test.
    GameGlobals::LoginServiceUrl = web.BaseUrl() + "login";
    EXPECT_EQ(CellListPanel::EntryAddress("http://h:1/a/login"), "http://h:1/a/game/entry.php");
    // The account given at login is the one the form posts, so this comes before Submit.
    session->SendLoginRequest(0, "acct-7", 0, 0);
    panel->EntryLabel->SetText("my words");
    panel->Submit();
    // The service answers in real time while the panel advances by frames, so the loop does both.
    // It gives up after 400 rounds, at least 2 s.
    for (int i = 0; i < 400 && web.RequestsTo("/game/entry.php").empty(); ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    auto posted = web.RequestsTo("/game/entry.php");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].Field("name"), "Hero");
    EXPECT_EQ(posted[0].Field("entry"), "my words");
    EXPECT_EQ(posted[0].Field("account"), "acct-7");
    // A recorded request does not mean its answer is back yet; these rounds allow about 100 ms for
    // it before the refresh delay is waited out.
    for (int i = 0; i < 20; ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Frames(70);  // the refresh two seconds after the answer
    EXPECT_EQ(packets.Count(0x3B70), 1);

    web.Fail("/game/entry.php");
    // Forgets earlier posts, so the notice found below comes from the failing submit.
    manager->posted.clear();
    panel->Submit();
    for (int i = 0; i < 400 && !manager->Posted_(0x0C02); ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(manager->Posted_(0x0C02)) << "the error notice";
    Frames(70);
    EXPECT_EQ(packets.Count(0x3B70), 1) << "no refresh after an error";
    web.Stop();
    GameGlobals::LoginServiceUrl.clear();
}

// ---- Item entry list (case 43)

TEST_F(LittleMapTest, EntriesFormASevenColumnGridWithDividersTakenMarksAndTheCurrentEntry) {
    auto window = Build("ItemEntryListWindow");
    auto list = window->GetComponent<ItemEntryListWindow>();
    Step();
    std::string entries;
    // Fields are number, name, goods id, count, command and status, with an optional hot mark:
    // entry 3 reads 3_e3_1000_7_cmd3_got_hot. The goods id ends in i % 3, so entry 13 shows goods
    // 1001.
    for (int i = 1; i <= 35; ++i) {
        if (!entries.empty()) entries += ":";
        const std::string status = i == 12 ? "now" : "got";
        entries += std::to_string(i) + "_e" + std::to_string(i) + "_100" + std::to_string(i % 3) + "_" +
                   (i == 1 ? "100000000" : i == 2 ? "10000" : "7") + "_cmd" + std::to_string(i) + "_" + status + (i == 3 ? "_hot" : "");
    }
    window->SendMessage("BuildList", "Daily_12#" + entries + "?x");
    EXPECT_EQ(list->TitleLabel->text(), "Daily");
    ASSERT_EQ(list->TakenStamps.size(), 35u);
    int dividers = 0;
    for (auto* child : list->ListRoot->transform()->children()) dividers += child->gameObject()->name() == "Divider" ? 1 : 0;
    EXPECT_EQ(dividers, 4) << "no divider after the fifth row";
    // Cells are named after the second field of their entry. The name has to exist, since the
    // result is used unchecked.
    auto cell = [&](const char* name) { return list->ListRoot->transform()->Find(name)->gameObject()->GetComponent<ItemEntryCell>(); };
    EXPECT_EQ(cell("e8")->transform()->localPosition(), engine::Vector3(-420, 0, -1)) << "the eighth starts row two";
    EXPECT_EQ(cell("e1")->CountLabel->text(), "×100M");
    EXPECT_EQ(cell("e2")->CountLabel->text(), "×10k");
    EXPECT_EQ(cell("e4")->CountLabel->text(), "×7");
    EXPECT_TRUE(cell("e3")->HotMark->activeSelf());
    // Entries 11 and 13 both carry the status got, so the progress of 12 in the header decides
    // which is taken.
    EXPECT_TRUE(cell("e11")->TakenOverlay->activeSelf()) << "index below the progress: taken";
    EXPECT_FALSE(cell("e13")->TakenOverlay->activeSelf());
    EXPECT_FALSE(cell("e12")->TakenOverlay->activeSelf()) << "the current entry is never shown taken";
    EXPECT_TRUE(cell("e12")->Claimable);
    EXPECT_TRUE(list->HighlightMarker->activeSelf());
    EXPECT_TRUE(list->ListRoot->activeSelf());
    // Four rows and the divider under the fourth: four weeks fit without scrolling.
    EXPECT_EQ(list->ListRoot->GetComponent<UIPanel>()->clipRange(), engine::Vector4(0, -66, 1062, 472));

    int info = -1;
    SpinnerCellHost::ItemInfoHandler() = [&](int32_t id) { info = id; };
    cell("e12")->OnClick();
    EXPECT_EQ(info, -1) << "the current entry claims";
    EXPECT_EQ(Commands({"ow62", "cmd12"}), 1);
    cell("e13")->OnClick();
    EXPECT_EQ(info, 1001) << "another shows its item and still sends";
    EXPECT_EQ(Commands({"ow62", "cmd13"}), 1);

    window->SendMessage("ShowEntryText", std::string("0_Same title"));
    EXPECT_EQ(list->TitleLabel->text(), "Same title");
    // The list ends at 35, so 99 names no entry. Number 12 is the one that confirms a claim.
    window->SendMessage("ShowEntryText", std::string("99_Too far"));
    window->SendMessage("ShowEntryText", std::string("12_Claimed"));
    EXPECT_FALSE(list->HighlightMarker->activeSelf());
    EXPECT_TRUE(cell("e12")->TakenOverlay->activeSelf());
    EXPECT_EQ(cell("e12")->TakenStamp->spriteName(), ItemEntryListWindow::TakenSprite);
    // Twelve frames of 1/30 s make 0.4 s, enough for the whole pop-in.
    Frames(12, 1.0 / 30);
    EXPECT_NEAR(cell("e12")->TakenStamp->transform()->localScale().x, 94, 0.5) << "the stamp pops in over 0.3 s";

    window->SendMessage("BuildList", std::string("Again_0#1_a_1_1_c_got:"));
    Step();
    EXPECT_EQ(list->TakenStamps.size(), 1u) << "a second list replaces the first";
    EXPECT_EQ(list->ListRoot->transform()->childCount(), 1);
}

TEST_F(LittleMapTest, AnEntryListEndingWithAnEmptyEntryStaysHidden) {
    auto window = Build("ItemEntryListWindow");
    auto list = window->GetComponent<ItemEntryListWindow>();
    Step();
    // The last colon leaves an empty third entry. Both real entries get their stamps before it is
    // reached, but the list is not shown.
    list->BuildList("T_0#1_a_1_1_c_got:2_b_1_1_c_got:");
    EXPECT_EQ(list->TakenStamps.size(), 2u);
    EXPECT_FALSE(list->ListRoot->activeSelf()) << "hidden, unplaced and unclipped";
}

}  // namespace
}  // namespace littlemaptest
