// The four value panel: the catalogue of 42 targets, the recipe of a target (materials from the bag,
// the success rate and its bar), the bonus goods list with its tip, the combination request and the
// clearing of the bonus goods when the bag loses it.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"
#include "protocol/IntegerTable.h"
#include "protocol/PayloadKeys.h"
#include "tests/options/OptionsFixture.h"
#include "windows/options/BonusListCell.h"
#include "windows/options/FourValuePanel.h"
#include "windows/options/TargetIconCell.h"

namespace optionstest {
namespace {

// Keeps the panel under test as a plain pointer. It does not own the panel, so a test that
// destroys the panel's object must call Open again before using it.
class FourValueTest : public OptionsTest {
protected:
    // Goods, bag records and cached icons have to be set up before this call, because the panel
    // fills its catalogue, chooses its first target and asks for missing definitions while it is
    // built. A failed build gives null, hence the assertions around the calls.
    FourValuePanel* Open() {
        panel = Build<FourValuePanel>("FourValuePanel");
        return panel;
    }
    FourValuePanel* panel = nullptr;
};

TEST_F(FourValueTest, TheCatalogueHoldsTheSixFamiliesOfSevenGrades) {
    AddCatalogue();
    ASSERT_TRUE(Open());
    ASSERT_EQ(panel->TargetCells.size(), 42u);
    struct Case {
        int index, goodsId;
        float y;
    };
    // Seven grades per family give the id 130000 + 10 * (index / 7) + index % 7: index 9 is family
    // 1, grade 2, so 130012, and index 41 is family 5, grade 6, so 130056. Rows are 85 apart, so
    // index 9 lies at -765.
    for (const Case& c : {Case{0, 130000, 0}, Case{6, 130006, -510}, Case{9, 130012, -765}, Case{41, 130056, -3485}}) {
        const auto& cell = panel->TargetCells[static_cast<size_t>(c.index)];
        EXPECT_EQ(cell->GoodsId, c.goodsId) << c.index;
        EXPECT_EQ(cell->Index, c.index);
        EXPECT_EQ(cell->IconId, 100 + c.index);
        EXPECT_EQ(cell->NameLabel->text(), "Shard " + std::to_string(c.index));
        EXPECT_EQ(cell->gameObject()->name(), "Target" + std::to_string(c.index));
        EXPECT_FLOAT_EQ(cell->transform()->localPosition().y, c.y);
        EXPECT_EQ(cell->ClickRelay->target.get(), panel->gameObject());
    }
    EXPECT_EQ(panel->TargetIndex, 0) << "the first target is chosen while the catalogue is built";
    EXPECT_EQ(panel->CatalogueRoot->transform()->localPosition(), (engine::Vector3{-345, 185, 0}));
    EXPECT_TRUE(Sent(0x3690, 1).empty()) << "every definition is known";
    // A click on a catalogue cell reaches the panel above it.
    panel->TargetCells[9]->gameObject()->SendMessage("OnClick");
    EXPECT_EQ(panel->TargetIndex, 9);
}

TEST_F(FourValueTest, OnlyTheFirstOfARunOfMissingDefinitionsIsAskedFor) {
    // The base goods are defined here, so the requests checked below come from gaps in the
    // catalogue alone.
    AddGoods(139000, 900);
    AddGoods(130000, 100);
    AddGoods(130003, 103);  // 130001 and 130002 missing, then 130004 onwards
    ASSERT_TRUE(Open());
    // 130001 and 130002 form one run, which 130003 ends. The second run starts at 130004 and goes
    // on through all later families, still with a single request.
    EXPECT_EQ(Sent(0x3690, 1), (std::vector<std::vector<int32_t>>{{130001}, {130004}}));
    // A target without a definition still gets its cell, with an empty name.
    EXPECT_TRUE(panel->TargetCells[1]->NameLabel->text().empty());
}

TEST_F(FourValueTest, TargetNineTakesTwoGoods130011AtRateEighty) {
    AddCatalogue();
    // Icons 108 and 109 belong to catalogue entries 8 and 9, the material and the target. They are
    // cached before opening so the recipe can show its pictures at once.
    for (int icon : {108, 109}) CacheIcon(icon);
    struct Case {
        std::vector<std::pair<int, int>> stacks;  // position, count
        int found;
        std::pair<int, int> positions;
    };
    const Case cases[] = {
        {{{5, 3}}, 2, {5, 5}},                  // one stack of three is both materials
        {{{5, 1}, {8, 1}}, 2, {5, 8}},          // two stacks of one
        {{{5, 1}, {8, 1}, {12, 1}}, 2, {5, 8}},  // the first two of three
        {{{5, 1}}, 1, {5, -1}},                  // one material only
    };
    for (const Case& c : cases) {
        // The session's bag outlives each pass of the loop, so the positions used by the previous
        // case (5, 8 and 12) must be emptied first.
        for (int p = 0; p < 20; ++p) RemoveRecord(p);
        for (auto [position, count] : c.stacks) AddRecord(position, 130011, count);
        AddRecord(30, 130012, 4);  // not a material of its own grade
        ASSERT_TRUE(Open());
        panel->SelectTarget(9);
        EXPECT_EQ(panel->TargetGoodsId, 130012);
        EXPECT_FLOAT_EQ(panel->BaseRate, 0.8f);
        EXPECT_EQ(panel->RateLabel->text(), "80%");
        // The bar is 545 wide at the full rate: 545 * 0.8 = 436.
        EXPECT_FLOAT_EQ(panel->RateBar->transform()->localScale().x, 436);
        EXPECT_FLOAT_EQ(panel->CatalogueMarker->transform()->localPosition().y, -765);
        EXPECT_EQ(panel->MaterialPositions[0], c.positions.first);
        // With a single material the second position is not checked; that case is told by the
        // empty second slot and the notice instead.
        if (c.found == 2) {
            EXPECT_EQ(panel->MaterialPositions[1], c.positions.second);
        }
        const bool second = static_cast<bool>(panel->RecipeSlots[2]->material());
        EXPECT_TRUE(panel->RecipeSlots[1]->mainTexture());
        EXPECT_EQ(second, c.found == 2);
        EXPECT_EQ(panel->RecipeSlots[1]->material(), panel->TargetCells[8]->Icon->material()) << "the grade below's icon";
        // Drops what opening and selecting have sent, so that only the combination request can be
        // found afterwards.
        ClearSent();
        panel->Combine();
        if (c.found == 2) {
            // The request carries the two material positions, the target's goods id and the bonus
            // position, with -1 for no bonus. One stack serving as both materials is named twice:
            // 5, 5, 130012, -1.
            EXPECT_EQ(Sent(0x3A12, 4), (std::vector<std::vector<int32_t>>{{c.positions.first, c.positions.second, 130012, -1}}));
        } else {
            EXPECT_TRUE(Sent(0x3A12, 4).empty());
            EXPECT_EQ(Posted(0x0C02, FourValuePanel::MissingMaterialsNotice), 1);
        }
        // The old panel is taken down and a step passes before the next case opens its own.
        engine::Object::Destroy(panel->gameObject());
        Step();
    }
}

// Target 14 is family 2, grade 0, so no lower grade exists to make it from. Both materials are
// then the base goods 139000, here taken from the one stack at position 2.
TEST_F(FourValueTest, GradeZeroIsMadeOfTheBaseGoods) {
    AddCatalogue();
    AddRecord(2, 139000, 2);
    ASSERT_TRUE(Open());
    panel->SelectTarget(14);
    EXPECT_EQ(panel->TargetGoodsId, 130020);
    EXPECT_EQ(panel->RateLabel->text(), "100%");
    EXPECT_EQ(panel->MaterialPositions[0], 2);
    EXPECT_EQ(panel->MaterialPositions[1], 2);
    // The base goods' icon was not cached at start: combining waits for its notice.
    EXPECT_FALSE(panel->RecipeSlots[1]->mainTexture());
    panel->Combine();
    EXPECT_TRUE(Sent(0x3A12, 4).empty());
    CacheIcon(900);
    // The notice names the picture by its icon id padded to five digits, 900 becoming 00900. It
    // fills both the base icon and the recipe already shown, without the target being selected
    // again.
    panel->OnMaterialIconReady("icons/00900.png");
    EXPECT_TRUE(panel->BaseMaterialIcon->mainTexture());
    EXPECT_TRUE(panel->RecipeSlots[1]->mainTexture()) << "the shown recipe takes the icon that arrived";
    panel->Combine();
    EXPECT_EQ(Sent(0x3A12, 4), (std::vector<std::vector<int32_t>>{{2, 2, 130020, -1}}));
}

// The base goods' icon turns its loading mark until the picture arrives; then the mark goes.
TEST_F(FourValueTest, TheBaseGoodsIconShowsItsLoadingMarkUntilThePictureArrives) {
    AddCatalogue();
    ASSERT_TRUE(Open());
    // The mark is found by its path in the panel's hierarchy, so renaming any of these objects
    // breaks the test.
    const auto found = panel->transform()->Find("Recipe/Base/Loading");
    ASSERT_TRUE(found) << "the base icon's loading mark";
    engine::GameObject* mark = found->gameObject();
    // Three steps make 0.15 s, past the 0.04 s the mark waits before it first appears.
    for (int i = 0; i < 3; ++i) Step(0.05);
    EXPECT_TRUE(mark->activeInHierarchy()) << "the picture is not cached yet";
    const float turned = mark->transform()->localEulerAngles().z;
    Step(0.05);
    EXPECT_NE(mark->transform()->localEulerAngles().z, turned) << "it turns";
    CacheIcon(900);
    panel->OnMaterialIconReady("icons/00900.png");
    // The mark is hidden on a later update rather than by the notice itself as far as this test
    // relies on it, so time for one more turn passes before the check.
    Step(0.05);
    EXPECT_FALSE(mark->activeInHierarchy()) << "the picture is there";
}

TEST_F(FourValueTest, ABonusOfTwentyFiveOnGradeThreeShowsSeventyFive) {
    AddCatalogue();
    // The pictures of the material (102), the target (103) and the bonus goods (700).
    for (int icon : {102, 103, 700}) CacheIcon(icon);
    AddGoods(150001, 700, "Lucky charm", 25);
    AddRecord(4, 130002, 2);
    // The last argument is the record's class. The bonus list takes class 201; the next test shows
    // that it leaves out class 200.
    AddRecord(9, 150001, 1, 201);
    ASSERT_TRUE(Open());
    panel->SelectTarget(3);
    EXPECT_EQ(panel->RateLabel->text(), "50%");
    panel->ShowBonusItems();
    EXPECT_TRUE(panel->BonusListPanel->activeSelf());
    // One bonus stack still gives ten cells; those without goods keep the goods id 0.
    ASSERT_EQ(panel->BonusCells.size(), 10u);
    EXPECT_EQ(panel->BonusCells[0]->GoodsId, 150001);
    EXPECT_EQ(panel->BonusCells[0]->BagPosition, 9);
    EXPECT_EQ(panel->BonusCells[0]->RateBonus, 25);
    EXPECT_EQ(panel->BonusCells[1]->GoodsId, 0);
    // The click chooses the entry and opens its tip. UseBonus takes the chosen entry, so it has to
    // come after.
    panel->BonusCells[0]->gameObject()->SendMessage("OnClick");
    EXPECT_TRUE(panel->TipOpen);
    ASSERT_TRUE(panel->TipObject);
    EXPECT_EQ(panel->TipCaption->text(), FourValuePanel::EntryCaption);
    panel->UseBonus();
    EXPECT_EQ(panel->RateLabel->text(), "75%");
    // 50% and the bonus of 25 make 75%, and 545 * 0.75 = 408.75.
    EXPECT_FLOAT_EQ(panel->RateBar->transform()->localScale().x, 408.75f);
    EXPECT_EQ(panel->BonusPosition, 9);
    panel->Combine();
    // The last value is now the bonus goods' bag position, 9, where a request without a bonus has
    // -1.
    EXPECT_EQ(Sent(0x3A12, 4), (std::vector<std::vector<int32_t>>{{4, 4, 130003, 9}}));

    panel->SelectTarget(0);  // grade 0: the rate stays at its cap
    EXPECT_EQ(panel->RateLabel->text(), "100%");
    panel->ClearBonus();
    EXPECT_EQ(panel->BonusPosition, -1);
    EXPECT_FALSE(panel->BonusIcon->enabled());
}

TEST_F(FourValueTest, TwelveBonusGoodsMakeTwelveCells) {
    AddCatalogue();
    // All twelve records hold the same goods, yet each gets a cell of its own: a cell stands for a
    // bag position, not for a kind of goods.
    for (int i = 0; i < 12; ++i) AddRecord(10 + i, 150001, 1, 201);
    AddRecord(40, 150001, 1, 200);  // another class
    AddGoods(150001, 700, "Lucky charm", 10);
    ASSERT_TRUE(Open());
    panel->ShowBonusItems();
    ASSERT_EQ(panel->BonusCells.size(), 12u);
    // Five cells make a row, with columns and rows 100 apart. Cell 10 is row 2, column 0, so (0,
    // -200); cell 4 ends the first row at 400.
    EXPECT_EQ(panel->BonusCells[10]->transform()->localPosition(), (engine::Vector3{0, -200, -1}));
    EXPECT_EQ(panel->BonusCells[11]->transform()->localPosition(), (engine::Vector3{100, -200, -1}));
    EXPECT_EQ(panel->BonusCells[11]->BagPosition, 21);
    EXPECT_EQ(panel->BonusCells[4]->transform()->localPosition(), (engine::Vector3{400, 0, -1}));
    panel->ShowBonusItems();  // a second opening keeps the cells
    EXPECT_EQ(panel->BonusCells.size(), 12u);
}

TEST_F(FourValueTest, TheListClosesAtTheSecondReleaseCountedWhileOpen) {
    AddCatalogue();
    ASSERT_TRUE(Open());
    panel->ShowBonusItems();
    // The count goes to 1 here, back to 0 through KeepListOpen, then to 1 and 2 with the last two
    // releases. Without the restart the list would already close at the second release.
    Release();
    EXPECT_TRUE(panel->BonusListPanel->activeSelf());
    panel->KeepListOpen();  // restarts the count
    Release();
    EXPECT_TRUE(panel->BonusListPanel->activeSelf());
    Release();
    EXPECT_FALSE(panel->BonusListPanel->activeSelf());
    EXPECT_FALSE(panel->ListOpen);
}

TEST_F(FourValueTest, ABagChangeThatTakesTheBonusGoodsEmptiesTheSlot) {
    AddCatalogue();
    AddGoods(150001, 700, "Lucky charm", 25);
    AddRecord(9, 150001, 1, 201);
    ASSERT_TRUE(Open());
    panel->ShowBonusItems();
    panel->SelectEntry(0);
    panel->UseBonus();
    panel->OnBagPositionChanged(3);  // elsewhere
    EXPECT_EQ(panel->BonusPosition, 9);
    // Position 9 is reported, but the goods are still in the bag, so the report alone must not
    // empty the slot.
    panel->OnBagPositionChanged(9);  // still there
    EXPECT_EQ(panel->BonusPosition, 9);
    // The record is taken out without telling the panel, so the bonus goes only once the queued
    // change is handled.
    RemoveRecord(9);
    // The change arrives as queue kind 0x0400 while the panel is under window 6.
    auto host = Present(6);
    ASSERT_TRUE(host);
    panel->transform()->SetParent(host->transform(), false);
    auto change = std::make_shared<IntegerTable>();
    change->Set(PayloadKey::ItemPosition, 9);
    Queue(0x0400, Value::IntTable(change));
    Step();
    EXPECT_EQ(panel->BonusPosition, -1);
    // The cells go along with the bonus; reopening the list keeps existing cells, so old ones
    // would otherwise go on showing the lost goods.
    EXPECT_TRUE(panel->BonusCells.empty());
}

}  // namespace
}  // namespace optionstest
