// The item list opener, the spinner cell grid panel, the item command grid window and the item command
// button window, fed with server texts as the interface manager hands them over.
#include "platform/engine/Physics.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "tests/littlemap/LittleMapFixture.h"
#include "windows/littlemap/ClaimDetailPanel.h"
#include "windows/littlemap/ClaimLooks.h"
#include "windows/littlemap/ItemCommandButton.h"
#include "windows/littlemap/ItemCommandGridWindow.h"
#include "windows/littlemap/ItemListOpener.h"
#include "windows/littlemap/ItemSlotListPanel.h"
#include "windows/littlemap/SpinnerCellGridPanel.h"
#include "windows/littlemap/SpinnerCellListPanel.h"

namespace littlemaptest {
namespace {

// False for a null object and for a missing or disabled collider alike. The tests use it to tell
// whether a button can be pressed, apart from whether it is shown.
bool ColliderOn(const engine::Ref<engine::GameObject>& g) {
    auto c = g ? g->GetComponent<engine::Collider>() : engine::Ref<engine::Collider>();
    return c && c->enabled();
}

// A null object or one without a sprite gives an empty name, so a comparison with a real sprite
// name fails instead of crashing the test.
std::string SpriteOf(const engine::Ref<engine::GameObject>& g) {
    auto s = g ? g->GetComponentInChildren<UISprite>(true) : engine::Ref<UISprite>();
    return s ? s->spriteName() : std::string();
}

// ---- Item list opener (case 21)

TEST_F(LittleMapTest, StepTextsBuildSevenRowsAndASecondTextReplacesThem) {
    auto window = Build("ItemListOpener");
    auto opener = window->GetComponent<ItemListOpener>();
    // Only 1001 gets a definition, with icon 1. Goods 1002 stays unknown, so the opener has to
    // request it, and the two request counts below differ for that reason.
    AddGoods(1001, 1, 2);
    // Rows are split by #, items by commas, and each item is id*label. The 3 after the question
    // mark is the current step. There are only five row fields here, three of them empty, yet the
    // opener still builds seven rows.
    window->SendMessage("ApplyText", std::string("1001*x5,1002*x2#1001*x1###?3_1|tail"));
    ASSERT_EQ(opener->Rows.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        auto& row = opener->Rows[static_cast<size_t>(i)];
        EXPECT_EQ(row->transform()->localPosition(), engine::Vector3(0, 162.0f - 162 * i, -1));
        EXPECT_EQ(row->NumberSprite->spriteName(), "digit_" + std::to_string(i + 1));
        // With step 3, rows 0 to 2 are done, row 3 can be claimed and rows 4 to 6 show a button
        // that cannot be pressed.
        if (i < 3) {
            EXPECT_TRUE(row->DoneMark->activeSelf()) << i;
            EXPECT_FALSE(row->ClaimButtonObject->activeSelf()) << i;
        } else {
            EXPECT_TRUE(row->ClaimButtonObject->activeSelf()) << i;
            EXPECT_EQ(ColliderOn(row->ClaimButtonObject), i == 3) << i;
            EXPECT_EQ(SpriteOf(row->ClaimButtonObject), i == 3 ? claim_looks::Claimable : claim_looks::NotClaimable) << i;
        }
    }
    auto* cells = opener->Rows[0]->CellParent->transform();
    ASSERT_EQ(cells->childCount(), 2);
    auto first = cells->GetChild(0)->gameObject()->GetComponent<SpinnerIconCell>();
    EXPECT_EQ(first->gameObject()->name(), "1001");
    EXPECT_EQ(first->Label->text(), "x5");
    EXPECT_EQ(first->transform()->localPosition(), engine::Vector3(-276, 0, -1));
    // Neighbouring cells stand 120 apart: -276, then -276 + 120 = -156.
    EXPECT_EQ(cells->GetChild(1)->localPosition().x, -156);
    EXPECT_EQ(DefinitionRequests(1002), 1);
    EXPECT_EQ(DefinitionRequests(1001), 0);
    // The icon arrives: the window tells every row, and both rows' cells of it share one material.
    CacheIcon(1);
    window->SendMessage("OnRowIconReady", std::string("icons/00001.png"));
    auto other = opener->Rows[1]->CellParent->transform()->GetChild(0)->gameObject()->GetComponent<SpinnerIconCell>();
    ASSERT_TRUE(first->Icon->mainTexture());
    // Row 0 and row 1 both hold goods 1001, so the material has to come from the shared
    // RowMaterials. One entry there proves that the second cell reused the first cell's material.
    EXPECT_EQ(first->Icon->material(), other->Icon->material());
    EXPECT_EQ(opener->RowMaterials->size(), 1u);

    // The claim of the current row, then a second text: seven rows again, none left from the first.
    opener->Rows[3]->OnClaimClick();
    EXPECT_EQ(Commands({"ow61", "claim"}), 1);
    // Seven # signs make eight empty fields, one more than there are rows, and the step field
    // before the underscore is empty too.
    window->SendMessage("ApplyText", std::string("#######?_1"));
    // No frame runs between the text and this count, so the old rows must leave the parent at
    // once. If they lingered until the next frame, the count would be 14.
    EXPECT_EQ(opener->RowParent->transform()->childCount(), 7);
    EXPECT_EQ(opener->RowButtons.size(), 7u);
    EXPECT_EQ(opener->CurrentStep, 3) << "a head with an empty field keeps the step";

    window->SendMessage("MarkStep", std::string("9"));  // beyond the rows: nothing
    window->SendMessage("MarkStep", std::string("x"));
    // Steps count from 1 here, so 2 stamps index 1. The trailing question mark does not spoil the
    // number.
    window->SendMessage("MarkStep", std::string("2?"));
    auto mark = opener->RowDoneMarks[1];
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_FALSE(opener->RowButtons[1]->activeSelf());
    // The mark starts at ten times its final 158 by 99 and shrinks from there. This has to be read
    // before any frame runs.
    EXPECT_EQ(mark->transform()->localScale(), engine::Vector3(1580, 990, 1));
    // 15 frames of 1/30 s make 0.5 s, enough to outlast the 0.4 s shrink.
    Frames(15, 1.0 / 30);
    EXPECT_NEAR(mark->transform()->localScale().x, 158, 0.5) << "shrunk in 0.4 s";
}

// The head has a step but nothing after its underscore. A fresh opener has no earlier step to fall
// back on, so not even row 3 becomes claimable.
TEST_F(LittleMapTest, AFreshOpenerWithAnIncompleteHeadShowsOnlyDisabledButtons) {
    auto window = Build("ItemListOpener");
    auto opener = window->GetComponent<ItemListOpener>();
    opener->ApplyText("1001*x1?3_");
    ASSERT_EQ(opener->Rows.size(), 7u);
    for (auto& row : opener->Rows) {
        EXPECT_TRUE(row->ClaimButtonObject->activeSelf());
        EXPECT_FALSE(ColliderOn(row->ClaimButtonObject));
    }
    opener->ApplyText("");  // no text at all builds empty rows and reads nothing past it
    EXPECT_EQ(opener->Rows.size(), 7u);
}

// ---- Spinner cell grid panel (case 44)

TEST_F(LittleMapTest, GridGroupsShowTheirStatusesAndSendTheServersArguments) {
    auto window = Build("SpinnerCellGridPanel");
    auto grid = window->GetComponent<SpinnerCellGridPanel>();
    // Groups are split by semicolons. Each holds items, then # with a status and the argument to
    // send. An item is name_id_label, split from the next by a colon, so the double colon is an
    // empty item. Status 0 is claimable, 1 is not claimable and 2 is already claimed.
    const std::string text = "a_1001_x2::b_1002_x3#0_arg0;c_1003_x1#1_arg1;d_1004_x9#2_arg2?";
    grid->BuildGrid(text);
    EXPECT_TRUE(grid->GroupButtons[0]->activeSelf());
    EXPECT_TRUE(ColliderOn(grid->GroupButtons[0]));
    EXPECT_EQ(grid->GroupButtonSprites[0]->spriteName(), claim_looks::Claimable);
    EXPECT_FALSE(ColliderOn(grid->GroupButtons[1]));
    EXPECT_EQ(grid->GroupButtonSprites[1]->spriteName(), claim_looks::NotClaimable);
    EXPECT_FALSE(grid->GroupButtons[2]->activeSelf());
    EXPECT_TRUE(grid->GroupDoneMarks[2]->activeSelf());
    EXPECT_EQ(grid->GroupDoneMarks[2]->transform()->localScale(), claim_looks::MarkScale);
    auto* cells = grid->GroupCellParents[0].get();
    ASSERT_EQ(cells->childCount(), 2) << "an empty item leaves a gap";
    // The cell named b is child 1 but was item 2 in the text. Its place follows the item index,
    // not the number of cells built so far.
    EXPECT_EQ(cells->GetChild(1)->localPosition().x, 240) << "the item after the gap keeps its index";
    EXPECT_EQ(cells->GetChild(1)->gameObject()->name(), "b");
    EXPECT_EQ(cells->GetChild(1)->gameObject()->GetComponent<SpinnerIconCell>()->Label->text(), "x3");

    grid->BuildGrid(text);
    EXPECT_EQ(cells->childCount(), 2) << "a second grid text gives no duplicates";
    // Group 1 has its collider off, so a press would not reach it. The direct call shows that
    // SendGroup itself does not look at the status.
    grid->SendGroup(1);
    EXPECT_EQ(Commands({"ow51", "arg1"}), 1) << "the buttons send whatever their status";
    // Groups count from 0 here, unlike the opener's steps, and only 0 to 2 exist. A text that is
    // not a number reads as 0 and therefore hits a real group.
    grid->MarkStep("7");
    grid->MarkStep("-1");
    grid->MarkStep("nope");
    EXPECT_FALSE(grid->GroupButtons[0]->activeSelf()) << "a non-number stamps group 0";
    EXPECT_EQ(grid->GroupDoneMarks[0]->transform()->localScale(), engine::Vector3(1580, 990, 1));

    auto quiet = Build("SpinnerCellGridPanel")->GetComponent<SpinnerCellGridPanel>();
    // This must be set before BuildGrid. Status 0 would otherwise make group 0 claimable, and the
    // text's argument would replace the prefab's.
    quiet->StatusShown = false;
    quiet->BuildGrid("x_1_1#0_changed;;");
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_TRUE(quiet->GroupButtons[k]->activeSelf());
        EXPECT_FALSE(ColliderOn(quiet->GroupButtons[k]));
    }
    EXPECT_EQ(quiet->CommandArgs[0], "g1") << "the prefab's arguments stay";
}

// ---- Item command grid window (cases 37, 38, 39)

class GridWindowTest : public LittleMapTest {
protected:
    // Each test gets its own window. The Step lets the new window run a frame before a test sends
    // it a text.
    GridWindowTest() {
        window = Build("ItemCommandGridWindow");
        grid = window->GetComponent<ItemCommandGridWindow>();
        Step();
    }
    // The grid parent holds more than price entries, so only names that begin with Entry count.
    // rfind with position 0 can match at the start of the name only.
    int Entries() {
        int n = 0;
        for (auto* child : grid->GridParent->children()) n += child->gameObject()->name().rfind("Entry", 0) == 0 ? 1 : 0;
        return n;
    }
    engine::Ref<engine::GameObject> window;
    engine::Ref<ItemCommandGridWindow> grid;
};

TEST_F(GridWindowTest, TheRateTextSetsTheRatioAndBuildsThePricePageOnce) {
    // Each @a_b pair gives the ratio b / a: first 10 / 2 = 5, then 10 / 5 = 2, which replaces it.
    // The pair with divisor 0 leaves the 2 in place.
    grid->SelectFromText("@2_10@5_10@0_9?rest");
    EXPECT_EQ(grid->Ratio, 2) << "the last usable match wins; a zero divisor is skipped";
    EXPECT_EQ(Entries(), 8);
    auto* first = grid->GridParent->Find("Entry0").get();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->localPosition(), engine::Vector3(-218, 158, -1));
    // The amount is the price times the ratio: 10 * 2 = 20.
    EXPECT_EQ(first->Find("Amount")->gameObject()->GetComponent<UILabel>()->text(), "20 coupons");
    EXPECT_EQ(first->Find("Price")->gameObject()->GetComponent<UILabel>()->text(), "Price 10");
    EXPECT_EQ(grid->GridParent->Find("Entry7")->localPosition(), engine::Vector3(195, -250, -1));
    EXPECT_FALSE(first->Find("Badge")) << "no bonus, no badge";
    EXPECT_TRUE(grid->GridParent->Find("Entry1")->Find("Badge"));
    grid->SelectFromText("@1_3");
    EXPECT_EQ(Entries(), 8) << "a second rate text shows each entry once";
    EXPECT_EQ(grid->Ratio, 3);

    // A long server text is read in one plain pass.
    grid->SelectFromText("@4_" + std::string(300000, '8') + "@8_16" + std::string(300000, 'x'));
    // The 0 replaces the 3 set by the previous text. An unreadable number is thus not passed over
    // the way a zero divisor is.
    EXPECT_EQ(grid->Ratio, 0) << "numbers that do not parse read as 0";
    grid->FillPriceLists("1_0:2_0:3_0:4_0:5_0:6_0:7_0:8_0:9_0");
    // The ninth entry returns to the left x but stands at height 0, not below Entry7 at -250.
    EXPECT_EQ(grid->GridParent->Find("Entry8")->localPosition(), engine::Vector3(-218, 0, -1));
}

TEST_F(GridWindowTest, TheClaimPageShowsCountsInUnitsAndItsStatesAndStampsOnce) {
    AddGoods(1001, 1, 3);
    // The part before the colon is the main item. The word none after it stands for no note, so
    // HasNote stays false.
    grid->BuildCells("m_1001_1:none?");
    EXPECT_FALSE(grid->HasNote);
    ASSERT_TRUE(grid->MainCell);
    EXPECT_EQ(grid->MainCell->ItemId, 1001);
    // While the ratio is 0 the amounts show 0 (nothing divides by it).
    grid->ApplyModeText("500_a_arg7_can_@r1_1001_123456789@r2_1002_45678@r3_1003_9999:x_80@b1_1004_1?");
    EXPECT_EQ(grid->AmountTextA, "0");
    EXPECT_EQ(grid->RewardState, 0);
    // The text's third field is the argument the claim button sends. The fourth is the state: can
    // gives state 0 and an enabled button, while done, further down, hides the button.
    EXPECT_EQ(grid->DetailClaimArgument, "arg7");
    auto panel = grid->DetailObject->GetComponent<ClaimDetailPanel>();
    ASSERT_TRUE(panel);
    auto count = [&](int i) { return panel->ListACells->GetChild(i)->gameObject()->GetComponent<SpinnerIconCell>()->Label->text(); };
    ASSERT_EQ(panel->ListACells->childCount(), 3);
    // Counts are cut, not rounded: 123456789 would round to 123.46M. From ten thousand up, only
    // whole ten-thousands show, so 45678 holds four of them and reads 40k. 9999 is below that and
    // stays as it is.
    EXPECT_EQ(count(0), "123.45M");
    EXPECT_EQ(count(1), "40k");
    EXPECT_EQ(count(2), "9999");
    EXPECT_EQ(panel->ListACells->GetChild(1)->localPosition(), engine::Vector3(125, 0, -1));
    EXPECT_EQ(panel->ListACells->GetChild(0)->gameObject()->name(), "r1");
    EXPECT_TRUE(ColliderOn(panel->ClaimButton));
    // BuildCells made the main cell earlier, and the detail panel shows a copy of it under this
    // name. That is why BuildCells comes before ApplyModeText.
    EXPECT_TRUE(panel->MainCellSlot->Find(std::string(ItemCommandGridWindow::MainCellCopyName)));
    panel->OnClick();
    EXPECT_EQ(Commands({"ow13", "arg7"}), 1);

    // An empty text is enough to swap the window's claim button for the done mark, which starts at
    // tenfold size.
    grid->ShowPanel("");
    EXPECT_FALSE(grid->ClaimButton->activeSelf());
    EXPECT_TRUE(grid->DoneMark->activeSelf());
    EXPECT_EQ(grid->DoneMark->transform()->localScale(), engine::Vector3(1580, 990, 1));
    Frames(15, 1.0 / 30);
    EXPECT_NEAR(grid->DoneMark->transform()->localScale().x, 158, 0.5);

    // The ratio has to be set before the mode text, because the amount is worked out from it: 100
    // / 2 = 50.
    grid->SelectFromText("@1_2");
    grid->SelectRewardTab();
    grid->ApplyModeText("100_a_arg8_done_@r1_1001_1:x_10?");
    EXPECT_EQ(grid->AmountTextA, "50");
    // The panel is looked up again through DetailObject, so the checks below read the page this
    // text filled rather than the one kept from arg7.
    panel = grid->DetailObject->GetComponent<ClaimDetailPanel>();
    EXPECT_FALSE(panel->ClaimButton->activeSelf()) << "a claimed page shows no button";
    EXPECT_TRUE(panel->DoneMark->activeSelf());
    EXPECT_FALSE(panel->ListBCells->gameObject()->activeSelf()) << "an empty second list hides";
    EXPECT_FALSE(panel->AmountBLabel->gameObject()->activeSelf());
    // A new stamp would put the mark back to 1580 by 990. Read before any frame, the unchanged
    // scale shows that no second animation began.
    grid->ShowPanel("");
    EXPECT_EQ(panel->DoneMark->transform()->localScale(), claim_looks::MarkScale) << "no stamp while it is shown";
}

// ---- Item command button window (case 47)

TEST_F(LittleMapTest, ItemRowsArePlacedByTheirLengthAndOnlyAClaimableRowSends) {
    auto window = Build("ItemCommandButton");
    auto button = window->GetComponent<ItemCommandButton>();
    Step();
    EXPECT_EQ(Commands({"ow80", "win"}), 1) << "the window asks for its list at start";
    AddGoods(1001, 1, 1, "Sword");
    // Fields are split by underscores: items as id*count, then the status and the argument as the
    // last two. Status s3 is claimable and s1 is not.
    const std::string three = "1001*2_1002*1_1003*5_s3_arg1";
    const std::string eight = "1_1_1_1_1_1_1_1_s1_arg2";
    // Ten items are one more than a row can hold, so both the tenth item and the argument behind
    // it go unused.
    const std::string ten = "1*1_2*1_3*1_4*1_5*1_6*1_7*1_8*1_9*1_10*1_s3_arg3";
    // The first $$ ends the rows. The title runs from there to the next underscore, and the part
    // after the second $$ is ignored.
    window->SendMessage("ApplyText", three + "#" + eight + "#" + ten + "$$Daily gifts_x$$more");
    EXPECT_EQ(button->TitleLabel->text(), "Daily gifts");
    ASSERT_EQ(button->RowsParent->childCount(), 3);
    auto row = [&](int i) { return button->RowsParent->GetChild(i)->gameObject()->GetComponent<ItemSlotListPanel>(); };
    EXPECT_EQ(row(1)->transform()->localPosition(), engine::Vector3(0, -180, 0));
    auto* cells0 = row(0)->CellParent.get();
    ASSERT_EQ(cells0->childCount(), 3);
    EXPECT_EQ(cells0->GetChild(2)->localPosition(), engine::Vector3(220, 0, 0));
    auto* cells1 = row(1)->CellParent.get();
    ASSERT_EQ(cells1->childCount(), 8);
    // A row of eight is laid out more tightly than a row of three: its cells shrink to 0.6 and its
    // second cell stands at 70.
    EXPECT_EQ(cells1->GetChild(1)->localPosition(), engine::Vector3(70, -20, 0));
    EXPECT_NEAR(cells1->GetChild(1)->localScale().x, 0.6f, 1e-6);
    EXPECT_EQ(row(2)->CellParent->childCount(), 9) << "a row holds nine items at most";
    EXPECT_EQ(row(2)->ClaimArgument, "") << "and a longer row keeps its argument";
    EXPECT_EQ(row(0)->StatusSprite->spriteName(), claim_looks::Claimable);
    EXPECT_EQ(row(1)->StatusSprite->spriteName(), claim_looks::NotClaimable);

    // A press on a cell asks the item popup for the item by its name, with no goods id.
    std::vector<std::string> named;
    int byId = 0;
    // Both handlers are recorded, so the test shows that the name route was taken and also that
    // the id route was not.
    SpinnerCellHost::ItemInfoByNameHandler() = [&](const std::string& name) { named.push_back(name); };
    SpinnerCellHost::ItemInfoHandler() = [&](int32_t) { ++byId; };
    row(0)->OnCellClick(engine::Ref<engine::GameObject>(cells0->GetChild(0)->gameObject()));
    EXPECT_EQ(named, std::vector<std::string>{"Sword"});
    EXPECT_EQ(byId, 0);

    row(1)->OnClaimClick();
    EXPECT_EQ(Commands({"ow80", "arg2"}), 0) << "a not-claimable row sends nothing";
    row(0)->OnClaimClick();
    EXPECT_EQ(Commands({"ow80", "arg1"}), 1);
    EXPECT_EQ(DefinitionRequests(1002), 1);
    // 32 frames of 1/30 s are about 1.07 s, just past the one-second wait. Goods 1002 never gets a
    // definition, so the request repeats.
    Frames(32, 1.0 / 30);
    EXPECT_EQ(DefinitionRequests(1002), 2) << "a missing definition is asked for again a second later";

    // Keys count rows from 1, so 2 stamps the second row, even though its status was not
    // claimable.
    window->SendMessage("SelectCellByKey", std::string("2?"));
    auto stamped = row(1)->StatusSprite;
    EXPECT_EQ(stamped->spriteName(), claim_looks::Claimed);
    // The start size is kept before any frame runs. The check after 16 frames, about 0.53 s,
    // compares the final size with a tenth of it.
    const auto big = stamped->transform()->localScale();
    Frames(16, 1.0 / 30);
    EXPECT_NEAR(stamped->transform()->localScale().x * 10, big.x, 0.5) << "shrinks to a tenth in 0.5 s";

    window->SendMessage("ApplyText", three + "$$Again");
    Step();
    EXPECT_EQ(button->RowsParent->childCount(), 1) << "a second list text replaces the rows";
    window->SendMessage("ApplyText", std::string("no separator"));
    // Without a $$ the text is not taken as a list, so the row already shown stays.
    EXPECT_EQ(button->RowsParent->childCount(), 1);
}

}  // namespace
}  // namespace littlemaptest

namespace littlemaptest {
namespace {

// Texts with missing, empty, negative or oversized fields reach every text operation of the family and
// are read without going past their end.
TEST_F(LittleMapTest, MalformedServerTextsNeverReadPastTheirEnd) {
    // Besides lone separators, the texts cover a negative index, 2147483648, which is one more
    // than a signed 32-bit integer holds, and thousands of empty fields.
    const std::string texts[] = {"", "?", "#", "_", ":", ";", ",", "*", "@", "$$", "?_", "#?#", "_#_?_:_", "-1?", "2147483648?",
                                 "99999999999_1?", "1*", "*x", "a_b_c#?3_", "@_@_@", "$$$$$", std::string(5000, '#'),
                                 std::string(5000, '_') + "$$" + std::string(50, '_'), "0_0;;;?;;;_", "7_x:8_y:9_z"};
    const std::pair<const char*, std::vector<const char*>> windows[] = {
        {"ItemListOpener", {"ApplyText", "MarkStep"}},
        {"SpinnerCellGridPanel", {"BuildGrid", "MarkStep"}},
        {"ItemCommandGridWindow", {"SelectFromText", "BuildCells", "ApplyModeText", "ShowPanel", "FillPriceLists"}},
        {"ItemCommandButton", {"ApplyText", "SelectCellByKey"}},
        {"CellListPanel", {"BuildRows", "MarkRows"}},
        {"ItemEntryListWindow", {"BuildList", "ShowEntryText"}},
    };
    // Every text goes to the same window in turn, so each one also meets whatever state the texts
    // before it left behind.
    for (const auto& [name, operations] : windows) {
        auto window = Build(name);
        ASSERT_TRUE(window) << name;
        Step();
        for (const char* operation : operations)
            for (const std::string& text : texts) window->SendMessage(operation, text);
        // Further frames run the animations and other per-frame work on that state before the log
        // is read.
        Frames(3);
        // What the windows show is not checked here. The test passes if every operation returns
        // and nothing is logged at Error level or above.
        for (const auto& line : log.lines()) EXPECT_LT(line.level, engine::Debug::Level::Error) << name << ": " << line.text;
        engine::Object::Destroy(window);
        Step();
    }
}

}  // namespace
}  // namespace littlemaptest
