// The three command panels fed the server's panel texts: rows made from item tokens, shared icon
// materials, malformed texts, row states and carried-out commands, the triple panel's layouts and its
// stamp.
#include "platform/engine/Physics.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "tests/pages/PagesFixture.h"
#include "windows/pages/CommandItemListWindow.h"
#include "windows/pages/CommandItemPage.h"
#include "windows/pages/TripleCommandPanel.h"
#include "windows/pages/PageLayouts.h"
#include "tests/support/families/SuiteFamilies.h"
#include "windows/widgets/WidgetLayouts.h"

namespace pagestest {
namespace {

using CommandPanelsTest = PagesTest;

// Sends panel texts to the three command panels and checks the rows, buttons and packets that
// result. A text is a run of item tokens between marks, then fields parted by underscores, ended
// by a question mark; the list panel takes several such sections parted by colons. Tokens are cut
// out of the text before the fields are read, because they contain underscores too. The panels
// keep the commands they read and send them as 0x3404 when a button's method is called.
TEST(CommandItemTokens, AreTakenOutLeftToRightAfterTheStandInMarksBecomeItemMarks) {
    std::string text = command_items::Normalise("%%a_1_x%%$b_2_y$@a_1_x@0_5_info_go?tail");
    const auto tokens = command_items::ExtractTokens(text);
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[0], "@a_1_x@");
    EXPECT_EQ(tokens[1], "@b_2_y@");
    EXPECT_EQ(tokens[2], "@a_1_x@");
    EXPECT_EQ(text, "0_5_info_go?tail");
}

TEST_F(CommandPanelsTest, PageRowsWithOneIconShareTheirMaterialAndAreNamedByIndex) {
    AddGoods(1001, 11, 3);
    AddGoods(1005, 11, 1);
    // Cached before the text arrives, so both cells can take their material while the row is
    // built.
    CacheIcon(11);
    auto page = OpenBy<CommandItemPage>(0x3515, 72);
    ASSERT_TRUE(page);
    EXPECT_EQ(packets.Count(0x3404, "ow72"), 1) << "the opening query";
    // After the two tokens the fields are 0, 300, "Two stones" and "buy3": price, info and command
    // come from the second to the fourth. What follows the question mark is dropped.
    Command(36, 0, "@gem_1001_x2@@orb_1005_x1@0_300_Two stones_buy3?ignored");
    EXPECT_EQ(page->PriceLabel->text(), "300");
    EXPECT_EQ(page->InfoLabel->text(), "Two stones");
    EXPECT_EQ(page->Command, "buy3");
    ASSERT_EQ(page->ReadyCells.size(), 2u);
    auto a = page->ReadyCells[0], b = page->ReadyCells[1];
    ASSERT_TRUE(a->Icon->material());
    EXPECT_EQ(a->Icon->material(), b->Icon->material());
    // Goods 1001 and 1005 both use icon 11, so one material serves two cells.
    EXPECT_EQ(page->IconMaterials->size(), 1u);
    EXPECT_EQ(a->gameObject()->name(), "0-gem");
    EXPECT_EQ(b->gameObject()->name(), "1-orb");
    EXPECT_FLOAT_EQ(b->transform()->localPosition().x, 120);
    EXPECT_EQ(a->Label->text(), "x2");
    EXPECT_FLOAT_EQ(a->Label->transform()->localPosition().z, -3);
    EXPECT_EQ(packets.Count(0x3690), 0) << "both definitions were known";
}

TEST_F(CommandPanelsTest, AnIconThatArrivesLaterFillsEveryCellOfItsFileAndNoOther) {
    AddGoods(1001, 11, 3);
    AddGoods(1002, 12, 3);
    auto list = OpenBy<CommandItemListWindow>(0x3513, 71);
    ASSERT_TRUE(list);
    // The first section gives cells 0 and 1 with icons 11 and 12, the second gives cell 2 with
    // icon 11 again.
    Command(34, 0, "@a_1001_x1@@b_1002_x1@0_Row_go_1:@c_1001_x2@0_Row_go2_1?");
    ASSERT_EQ(list->ReadyCells.size(), 3u);
    for (auto& cell : list->ReadyCells) EXPECT_FALSE(cell->Icon->material()) << "not in the cache yet";
    list->OnIconReady("icons/99999.png");
    for (auto& cell : list->ReadyCells) EXPECT_FALSE(cell->Icon->material());
    // The file has to be in the cache before OnIconReady announces it, and the name passed must
    // match the cell's icon file.
    CacheIcon(11);
    list->OnIconReady("icons/" + NumberFormat::ZeroPad(11) + ".png");
    EXPECT_TRUE(list->ReadyCells[0]->Icon->material());
    EXPECT_FALSE(list->ReadyCells[1]->Icon->material());
    EXPECT_EQ(list->ReadyCells[2]->Icon->material(), list->ReadyCells[0]->Icon->material()) << "across rows, one material";
}

TEST_F(CommandPanelsTest, PageTextsOutsideTheGrammarKeepWhatWasSetBeforeTheMissingField) {
    auto page = OpenBy<CommandItemPage>(0x3515, 72);
    ASSERT_TRUE(page);
    page->Confirm();
    // The length 7 is given because the string constructor would otherwise stop at the first zero
    // byte and compare just "ow72".
    EXPECT_EQ(packets.Count(0x3404, std::string("ow72\0\0\0", 7)), 1) << "confirm before any text sends the empty command";
    // The head has a price but neither info nor command. The price is set before the gap is met,
    // and the token's row is not built.
    Command(36, 0, "@gem_1001_x2@0_75?");
    EXPECT_EQ(page->PriceLabel->text(), "75");
    EXPECT_EQ(page->RowRoot->children().size(), 0u) << "no rows from a short head";
    // A goods id that is no number waits for the definition of id 0.
    Command(36, 0, "@gem_abc_x2@0_75_info_cmd?");
    EXPECT_EQ(DefinitionRequests(0), 1);
    // The row stands even though its goods definition is still being waited for.
    EXPECT_EQ(page->RowRoot->children().size(), 1u);
}

TEST_F(CommandPanelsTest, ConfirmHandsOverToTheFeatureExactlyWhenTheBalanceReachesThePrice) {
    auto page = OpenBy<CommandItemPage>(0x3515, 72);
    ASSERT_TRUE(page);
    Command(36, 0, "0_1200_info_buy?");
    auto player = session->Player.Get();
    // One below the price of 1200, to test the edge: 1199 posts nothing, 1200 posts 0x3516.
    player->CurrencyB = 1199;
    page->Confirm();
    EXPECT_EQ(Posted(0x3516), 0);
    player->CurrencyB = 1200;
    page->Confirm();
    EXPECT_EQ(Posted(0x3516), 1);
    // Both calls of Confirm sent "buy", including the one that was short of the price.
    EXPECT_EQ(packets.Count(0x3404, "buy"), 2) << "the command goes whatever the balance";
}

TEST_F(CommandPanelsTest, ListRowsFollowTheirStatesAndCarriedOutCommandsDropTheirMarks) {
    AddGoods(1001, 11, 3);
    auto list = OpenBy<CommandItemListWindow>(0x3513, 71);
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->Buttons[2]->activeSelf());
    list->SendCommand(2);
    EXPECT_EQ(packets.Count(0x3404, "ow71"), 1) << "only the opening query: row 3 was never built";
    // The last field of a section is the row's state: 0 shows a button that takes no presses, 1 an
    // open one. Both rows carry the command "same" on purpose, for the check of carried-out
    // commands below.
    Command(34, 0, "@a_1001_x1@@b_1001_x2@0_First_same_0:@c_1001_x3@0_Second_same_1?");
    ASSERT_EQ(list->Commands.size(), 2u);
    EXPECT_EQ(list->RowTitles[1]->text(), "Second");
    EXPECT_TRUE(list->Buttons[0]->activeSelf());
    EXPECT_FALSE(list->Buttons[0]->GetComponent<engine::Collider>()->enabled()) << "shown, but presses are ignored";
    EXPECT_TRUE(list->Buttons[1]->GetComponent<engine::Collider>()->enabled());
    EXPECT_EQ(list->ButtonSprites[1]->spriteName(), CommandItemListWindow::OpenSprite);
    EXPECT_FALSE(list->Buttons[2]->activeSelf());
    EXPECT_FALSE(list->DoneMarkers[2]->activeSelf());
    EXPECT_EQ(list->RowParents[0]->children().size(), 2u);
    EXPECT_FLOAT_EQ(list->RowParents[0]->children()[1]->localPosition().x, 150);
    EXPECT_EQ(list->RowParents[0]->children()[0]->gameObject()->name(), "a");

    // With 1 as second argument the text names a command that was carried out. "nothing" matches
    // no row, so no marker appears.
    Command(34, 1, "nothing?");
    EXPECT_FALSE(list->DoneMarkers[0]->activeSelf());
    // Matching goes by command and not by row, so both rows lose their button and get their
    // marker.
    Command(34, 1, "same?");
    for (size_t i : {0u, 1u}) {
        EXPECT_FALSE(list->Buttons[i]->activeSelf()) << i;
        EXPECT_TRUE(list->DoneMarkers[i]->activeSelf()) << i;
    }
    // Lets the marker's drop run to its end before its size is read.
    Frames(20);
    EXPECT_NEAR(list->DoneMarkers[0]->transform()->localScale().x, 158, 0.5) << "the drop ends at its size";
    // The call still sends the row's command although its button is hidden by now.
    list->SendCommand(1);
    EXPECT_EQ(packets.Count(0x3404, "same"), 1);
}

TEST_F(CommandPanelsTest, ListRowsOfAnyOtherStateAreDoneAndAFourthSectionIsNotRead) {
    auto list = OpenBy<CommandItemListWindow>(0x3513, 71);
    ASSERT_TRUE(list);
    // State 2 is neither 0 nor 1 and marks the row as done. Four sections come in but three
    // commands are kept.
    Command(34, 0, "0_A_a_2:0_B_b_1:0_C_c_0:0_D_d_1?");
    EXPECT_EQ(list->Commands.size(), 3u);
    EXPECT_FALSE(list->Buttons[0]->activeSelf());
    EXPECT_TRUE(list->DoneMarkers[0]->activeSelf());
    // A short section ends the build where it stands.
    Command(34, 0, "0_A_a_1:0_B?");
    // The second section has no command or state, so the build stops after the first row. Row 2,
    // open under the text before, is hidden again because each new text starts from cleared rows.
    EXPECT_EQ(list->Commands.size(), 1u);
    EXPECT_FALSE(list->Buttons[1]->activeSelf());
}

TEST_F(CommandPanelsTest, TripleCommandPanelLayoutsAndTheStampThatDropsOnce) {
    auto panel = OpenBy<TripleCommandPanel>(0x3519, 76);
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->Buttons[0]->activeSelf());
    Command(33, 0, "other:x_y?");
    EXPECT_TRUE(panel->Labels[0]->gameObject()->activeSelf());
    EXPECT_FALSE(panel->Labels[1]->gameObject()->activeSelf()) << "a key that is neither sets only the caption";

    // The part before the colon picks the layout: "solo" uses the first button, "pair" the other
    // two.
    Command(33, 0, "solo:Ten gems_take?");
    EXPECT_EQ(panel->Command1, "take");
    EXPECT_TRUE(panel->Buttons[0]->activeSelf());
    EXPECT_FALSE(panel->Buttons[1]->activeSelf());
    EXPECT_FALSE(panel->Labels[2]->gameObject()->activeSelf());
    EXPECT_EQ(panel->Labels[1]->text(), "Today: Ten gems");

    // Counting from the end, the fields are two commands each followed by its state: c2 with 1 and
    // c3 with 1, so both buttons are open.
    Command(33, 0, "pair:_Gems_1_of_9_c2_1_c3_1?");
    EXPECT_FALSE(panel->Buttons[0]->activeSelf());
    EXPECT_TRUE(panel->Buttons[1]->activeSelf());
    EXPECT_TRUE(panel->Buttons[2]->activeSelf());
    EXPECT_FLOAT_EQ(panel->Buttons[1]->transform()->localPosition().x, -120);
    EXPECT_FALSE(panel->StampShown);
    EXPECT_FALSE(panel->Stamp->activeSelf());

    // State 2 for c2 brings the stamp, and state 0 for c3 hides its button.
    Command(33, 0, "pair:_Gems_1_of_9_c2_2_c3_0?");
    EXPECT_FALSE(panel->Buttons[1]->activeSelf());
    EXPECT_FALSE(panel->Buttons[2]->activeSelf());
    EXPECT_TRUE(panel->Stamp->activeSelf());
    EXPECT_GT(panel->Stamp->transform()->localScale().x, 1000) << "the drop starts large";
    Frames(20);
    EXPECT_NEAR(panel->Stamp->transform()->localScale().x, 280.425, 0.5);
    Command(33, 0, "pair:_Gems_1_of_9_c2_2_c3_1?");
    // No frame runs between the text and this check. A restarted drop would show a scale above
    // 1000 here.
    EXPECT_NEAR(panel->Stamp->transform()->localScale().x, 280.425, 0.5) << "a second done text only re-places it";
    EXPECT_FLOAT_EQ(panel->Stamp->transform()->localPosition().x, -120);
    panel->SendCommand2();
    EXPECT_EQ(packets.Count(0x3404, "c2"), 1);

    Command(33, 0, "solo:Again_take2?");
    EXPECT_TRUE(panel->Buttons[0]->activeSelf());
    EXPECT_FALSE(panel->Buttons[1]->activeSelf());
    EXPECT_TRUE(panel->Stamp->activeSelf()) << "the stamp stays as it was";
}

}  // namespace
}  // namespace pagestest

// The families the manager fixture registers for this suite: the pages.
void uitest::RegisterSuiteFamilies() { uitest::RegisterBaseFamilies({&RegisterWidgetLayouts, &RegisterPageLayouts}); }
