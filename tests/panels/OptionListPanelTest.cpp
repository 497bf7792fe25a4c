// The option list panel on tab 3: the equipped rows and the first one chosen, the bag goods of the
// 130000 family, the tier sprites of the stored values, placing and confirming goods (0x3A14) and
// removing a stored one (0x34C4), with the refusals in between.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UIWidget.h"
#include "tests/panels/PanelsFixture.h"
#include "windows/widgets/PickIconCell.h"
#include "windows/panels/OptionListPanel.h"

namespace panelstest {
namespace {

// Tests put goods in the bag and the worn places first and only then open the panel, so its rows
// and cells are there after one step. Presses are made by calling the panel's handlers directly.
class OptionListPanelTest : public PanelsTest {
protected:
    OptionListPanelTest() {
        // Icons of one kind share their hundred, as the family's definitions do.
        for (int32_t id : {130002, 130004, 130012, 130014, 130024, 130034, 130023}) {
            // The tens digit is the kind and the last digit the grade: 130024 gives 100 * (2 + 1)
            // + 4 = 304.
            const int32_t icon = 100 * ((id - 130000) / 10 + 1) + id % 10;
            AddGoods(id, icon, 2, "Gem " + std::to_string(id));
            CacheIcon(icon);
        }
        AddGoods(20001, 7, 3, "Axe");
        AddGoods(20002, 8, 3, "Helm");
        CacheIcon(7);
    }
    // The host opens first and is then switched by its tab handler. Null means it did not open or
    // the panel did not show, so callers assert on the result.
    OptionListPanel* Open() {
        TabbedPanelHost* host = OpenHost(-1);
        if (!host) return nullptr;
        host->OnOptionListTab();
        if (!PanelShown(*host, &TabbedPanelHost::OptionListObject)) return nullptr;
        Step();  // the panel's start
        return host->OptionListObject->GetComponent<OptionListPanel>().get();
    }
    // The four stored values go to sockets 1 to 4 in order, and 0 stands for an empty one. Call it
    // before Open.
    void Wear(int32_t position, int32_t goodsId, std::array<int32_t, 4> stored) {
        auto record = AddItem(position, goodsId);
        record->Socket1 = stored[0];
        record->Socket2 = stored[1];
        record->Socket3 = stored[2];
        record->Socket4 = stored[3];
    }
    // Looks through everything posted so far, under either of two message kinds, so a notice is
    // still found after later ones; the text must match exactly.
    bool Toast(std::string_view text) const {
        for (auto& p : manager->posted)
            if ((p.kind == 0x1308 || p.kind == 0x0C02) && p.text == text) return true;
        return false;
    }
};

TEST_F(OptionListPanelTest, TheFirstEquippedItemIsChosenAndItsStoredValuesLightTheTiers) {
    Wear(-4, 20001, {130004, 130014, 130024, 130034});
    Wear(-16, 20002, {0, 0, 0, 0});  // a position without a row
    Wear(-14, 20002, {0, 0, 0, 0});
    AddItem(3, 130012, 2);
    AddItem(4, 139000, 1);
    AddItem(1001, 130023, 1);
    OptionListPanel* panel = Open();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->CellCount, 2);
    EXPECT_EQ(panel->CellNames[0]->text(), "Axe");
    EXPECT_EQ(panel->SelectedKind, 0) << "the first row was clicked for the player";
    EXPECT_EQ(panel->TierOn, (std::array<bool, 3>{true, false, false})) << "every last digit is 4";
    EXPECT_FALSE(panel->CellNames[2]->transform()->parent()->gameObject()->activeSelf()) << "rows without an item hide";
    // One fitting stack still makes ten cells; a spare one, checked below, carries goods 0 and a
    // disabled collider, so it takes no presses.
    ASSERT_EQ(panel->BagCells.size(), 10u);
    EXPECT_EQ(panel->BagCells[0]->GoodsId, 130012);
    EXPECT_EQ(panel->BagCells[0]->CountLabel->text(), "2");
    EXPECT_EQ(panel->BagCells[1]->GoodsId, 0) << "139000 and places beyond the bag are left out";
    EXPECT_FALSE(panel->BagCells[1]->gameObject()->GetComponent<engine::Collider>()->enabled());
    for (int k = 0; k < 4; ++k) EXPECT_EQ(panel->ValueIconIds[static_cast<size_t>(k)], 104 + 100 * k) << k;
    // The lit tier's sprite name ends in a frame number, read here after seven frames; the unlit
    // one stays on its off sprite.
    Frames(7);
    EXPECT_EQ(panel->TierSprites[0]->spriteName(), std::string(OptionListPanel::TierFramePrefix) + "1");
    EXPECT_EQ(panel->TierSprites[1]->spriteName(), OptionListPanel::TierOffSprite);

    // Removing the stored goods of position 3.
    panel->SelectValue(3);
    // Values count from 1 here, so 3 is the stored 130024. One message goes out, with the worn
    // place -4 and 3400 for that value.
    panel->RemoveValue();
    EXPECT_EQ(Fields(0x34C4), (std::vector<std::vector<int32_t>>{{-4, 3400}}));
}

// The detail's buttons (the three info buttons, the help button and Confirm) each take their own
// presses: no two of their touch areas meet; and the chosen item's picture lies inside the detail's box.
TEST_F(OptionListPanelTest, TheDetailsButtonsStandApartAndItsPictureInsideItsBox) {
    OptionListPanel* panel = Open();
    ASSERT_TRUE(panel);
    auto detail = panel->transform()->Find("Detail");
    ASSERT_TRUE(detail);
    struct Area {
        std::string name;
        float left, right, bottom, top;
    };
    std::vector<Area> areas;
    for (const char* name : {"Info1", "Info2", "Info3", "HelpButton", "Confirm"}) {
        auto button = detail->Find(name);
        ASSERT_TRUE(button) << name;
        auto box = button->gameObject()->GetComponent<engine::BoxCollider>();
        ASSERT_TRUE(box) << name;
        // The collider's box is in the button's own space; TransformPoint brings two opposite
        // corners into one common space, with the parents' offsets and scales counted.
        const engine::Vector3 c = box->center(), half = box->size() * 0.5f;
        const engine::Vector3 a = button->TransformPoint({c.x - half.x, c.y - half.y, 0});
        const engine::Vector3 b = button->TransformPoint({c.x + half.x, c.y + half.y, 0});
        areas.push_back({name, std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)});
    }
    for (size_t i = 0; i < areas.size(); ++i)
        for (size_t j = i + 1; j < areas.size(); ++j) {
            const Area& p = areas[i];
            const Area& q = areas[j];
            // Strict comparisons let areas share an edge: spans 0 to 10 and 10 to 20 do not meet,
            // since 10 < 10 is false.
            EXPECT_FALSE(p.left < q.right && q.left < p.right && p.bottom < q.top && q.bottom < p.top) << p.name << " meets " << q.name;
        }
    auto drawn = [&](const char* name) {
        auto part = detail->Find(name);
        auto widget = part ? part->gameObject()->GetComponent<UIWidget>() : engine::Ref<UIWidget>();
        Area area{name, 0, 0, 0, 0};
        // A missing part or widget gives a zero-sized area, which the two size checks below turn
        // into a failure; without them two empty areas at 0 would pass as one inside the other.
        if (!widget) return area;
        engine::Vector2 min, max;
        widget->LocalCorners(min, max);
        const engine::Vector3 a = part->TransformPoint({min.x, min.y, 0}), b = part->TransformPoint({max.x, max.y, 0});
        return Area{name, std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
    };
    const Area box = drawn("Back"), picture = drawn("Selected");
    ASSERT_GT(box.right - box.left, 0);
    ASSERT_GT(picture.right - picture.left, 0);
    EXPECT_TRUE(picture.left >= box.left && picture.right <= box.right && picture.bottom >= box.bottom && picture.top <= box.top)
        << "the picture [" << picture.left << ", " << picture.right << "] beside the box [" << box.left << ", " << box.right << "]";
}

TEST_F(OptionListPanelTest, TierSetsFollowTheLowestGrade) {
    struct Case {
        std::array<int32_t, 4> stored;
        std::array<bool, 3> tiers;
    };
    // The lowest last digit sets the count: 6 lights three tiers, 5 two, and 4, in the first test,
    // one. In the last case 12 is not of the 130000 family, so three sixes light nothing.
    for (const Case& c : {Case{{130006, 130016, 130026, 130036}, {true, true, true}},
                          Case{{130005, 130016, 130026, 130036}, {true, true, false}},
                          Case{{130006, 130016, 130026, 12}, {false, false, false}}}) {
        manager->CloseCurrentWindow(true);
        Step();
        Wear(-4, 20001, c.stored);
        OptionListPanel* panel = Open();
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->TierOn, c.tiers) << c.stored[0] << " " << c.stored[3];
    }
}

TEST_F(OptionListPanelTest, PlacedGoodsAreConfirmedWithTheirBagPlaces) {
    Wear(-4, 20001, {130004, 0, 0, 0});
    AddItem(3, 130012, 2);
    AddItem(5, 130002, 1);
    OptionListPanel* panel = Open();
    ASSERT_TRUE(panel);
    panel->ConfirmAttach();
    EXPECT_TRUE(Toast(OptionListPanel::NoticeNothing)) << "only a stored value is shown";
    panel->SelectBagCell(0);
    panel->AttachSelected();
    // 130012 is kind 1, so it lands at index 1 with its bag place 3; -1 marks the values without a
    // placed goods.
    EXPECT_EQ(panel->PendingPositions, (std::array<int32_t, 4>{-1, 3, -1, -1}));
    // The cell of a placed goods stops taking presses until the goods is taken back.
    EXPECT_FALSE(panel->BagCells[0]->gameObject()->GetComponent<engine::Collider>()->enabled());
    panel->SelectBagCell(1);
    panel->AttachSelected();
    EXPECT_TRUE(Toast(OptionListPanel::NoticeSameKind)) << "a goods of kind 0 is stored already";
    panel->ConfirmAttach();
    // The refused goods left no trace: the four bag places go out in value order, followed by the
    // worn place -4.
    EXPECT_EQ(Fields(0x3A14), (std::vector<std::vector<int32_t>>{{-1, 3, -1, -1, -4}}));
    // A placed goods taken back frees its bag cell.
    panel->SelectValue(2);
    panel->RemoveValue();
    EXPECT_EQ(Sent(0x34C4), 0) << "nothing stored there";
    EXPECT_TRUE(panel->BagCells[0]->gameObject()->GetComponent<engine::Collider>()->enabled());
    EXPECT_EQ(panel->PendingCells[1], -1);
}

TEST_F(OptionListPanelTest, WithoutAnEquippedItemPlaceAndConfirmRefuse) {
    AddItem(3, 130012, 2);
    OptionListPanel* panel = Open();
    ASSERT_TRUE(panel);
    // -1 means no worn item is chosen; place and confirm each answer it with a notice of their
    // own, and confirm stops before sending.
    EXPECT_EQ(panel->SelectedKind, -1);
    panel->SelectBagCell(0);
    panel->AttachSelected();
    EXPECT_TRUE(Toast(OptionListPanel::NoticeChoosePlace));
    panel->ConfirmAttach();
    EXPECT_TRUE(Toast(OptionListPanel::NoticeChooseConfirm));
    EXPECT_EQ(Sent(0x3A14), 0);
}

TEST_F(OptionListPanelTest, SixtyBagGoodsMakeFiftyOneCells) {
    // Equal goods in different places are not merged, so sixty stacks could fill sixty cells; the
    // panel stops at 51, indices 0 to 50.
    for (int p = 0; p < 60; ++p) AddItem(p, 130012, 1);
    OptionListPanel* panel = Open();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->BagCells.size(), 51u);
    EXPECT_EQ(panel->BagCells.back()->Index, 50);
}

}  // namespace
}  // namespace panelstest
