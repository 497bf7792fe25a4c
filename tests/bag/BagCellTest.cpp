// A goods cell and its drag handle: the marker states, the quality effect loop and its switch, the
// spinner while the icon is missing; a tap, a press that moves, a hold that lifts and the drop report.
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/ui/UIDragObject.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "tests/bag/BagFixture.h"
#include "windows/widgets/BagCellDragHandle.h"

namespace bagtest {
namespace {

// Checks single goods cells inside a real bag window, opened once in the constructor. The cell at
// position 3 has goods of quality 3 and so an effect, while the one at position 4 has quality 0
// and serves as the plain counterpart. Time matters in most tests: they run a number of frames and
// then look at the effect's sprite, the spinner or the drag handle. The handle gets its press,
// drag and release calls directly, without any pointer input.
class BagCellTest : public BagTest {
protected:
    BagCellTest() {
        AddGoods(20001, 11, 3);
        AddGoods(20002, 12, 0);
        AddRecord(3, 20001, 1);
        AddRecord(4, 20002, 1);
        bag = OpenBag(4);
    }
    BagWindow* bag = nullptr;
};

TEST_F(BagCellTest, TheMarkerShowsWorseBetterOrNothing) {
    ASSERT_TRUE(bag);
    EquipSpr* cell = CellAt(*bag, 3);
    // Without an atlas the marker could not switch its sprite name and the comparison below would
    // mean nothing.
    ASSERT_TRUE(cell->Marker->atlas());
    struct Case {
        int state;
        bool shown;
        std::string_view sprite;
    };
    for (const Case& c : {Case{0, true, EquipSpr::WorseMarker}, Case{1, true, EquipSpr::BetterMarker}, Case{2, false, ""}}) {
        cell->SetMarker(c.state);
        EXPECT_EQ(cell->Marker->gameObject()->activeSelf(), c.shown) << c.state;
        if (c.shown) {
            EXPECT_EQ(cell->Marker->spriteName(), c.sprite);
        }
    }
}

TEST_F(BagCellTest, TheQualityEffectLoopsFourFramesWhileItsSwitchIsOn) {
    ASSERT_TRUE(bag);
    EquipSpr* cell = CellAt(*bag, 3);
    EquipSpr* plain = CellAt(*bag, 4);
    EXPECT_TRUE(cell->EffectOn);
    EXPECT_EQ(cell->EffectBaseName, "qframe3");
    EXPECT_FALSE(plain->EffectOn) << "grade 0 has no effect";
    std::vector<std::string> names;
    // Eight frames are about 0.27 s, so each sample falls into the next 0.25 s step. After five
    // samples the surplus is only about 0.08 s, too little to skip a frame, and the fifth sample
    // is back at the first name.
    for (int i = 0; i < 5; ++i) {
        Frames(8);  // a little more than 0.25 s
        names.push_back(cell->EffectSprite->spriteName());
    }
    EXPECT_TRUE(cell->EffectSprite->gameObject()->activeSelf());
    for (size_t i = 1; i < names.size(); ++i) EXPECT_NE(names[i], names[i - 1]);
    EXPECT_EQ(names[0], names[4]) << "four frames a loop";
    EXPECT_FLOAT_EQ(cell->EffectSprite->color().a, 0.5f);
    EXPECT_FALSE(plain->EffectSprite->gameObject()->activeSelf());
    // The grade's switch off: the name empties and the sprite hides.
    WorldState::ShowQuality3 = false;
    bag->ApplyQualityEffect(*cell);
    Step();
    EXPECT_FALSE(cell->EffectSprite->gameObject()->activeSelf());
}

TEST_F(BagCellTest, TheSpinnerTurnsUntilTheIconArrives) {
    ASSERT_TRUE(bag);
    EquipSpr* cell = CellAt(*bag, 3);
    ASSERT_FALSE(cell->Icon->material());
    Frames(3);
    EXPECT_TRUE(cell->Spinner->activeSelf());
    const float turned = cell->Spinner->transform()->localEulerAngles().z;
    EXPECT_NE(turned, 0.0f);
    // The picture must be in the cache before OnIconReady announces it, because the window loads
    // the material from there.
    CacheIcon(11);
    bag->OnIconReady("icons/00011.png");
    Step();
    EXPECT_FALSE(cell->Spinner->activeSelf());
}

TEST_F(BagCellTest, AHeldPressLiftsTheCellAndItsReleaseReportsTheDrop) {
    ASSERT_TRUE(bag);
    EquipSpr* cell = CellAt(*bag, 3);
    BagCellDragHandle& handle = *cell->DragHandle;
    const engine::Vector3 home = cell->transform()->localPosition();
    handle.OnPress(true);
    Frames(15);  // 0.5 s
    EXPECT_TRUE(handle.Lifted());
    // A lifted cell hangs under the window and not under the grid, and the release has to put it
    // back under the grid's parent.
    EXPECT_EQ(cell->transform()->parent().get(), bag->transform());
    EXPECT_FLOAT_EQ(cell->transform()->localPosition().z, BagCellDragHandle::LiftedZ);
    handle.OnPress(false);  // released where it was: a drop of no movement, refused
    EXPECT_FALSE(handle.Lifted());
    EXPECT_EQ(cell->transform()->parent().get(), bag->GridParent->transform());
    EXPECT_NEAR(cell->transform()->localPosition().x, home.x, 0.01f);
    EXPECT_EQ(SentCount(0x3620), 0u);
}

TEST_F(BagCellTest, APressThatMovesOrEndsEarlyNeverLifts) {
    ASSERT_TRUE(bag);
    BagCellDragHandle& handle = *CellAt(*bag, 3)->DragHandle;
    handle.OnPress(true);
    // A movement of 2 during the press is enough to cancel the hold, so even 20 frames, more than
    // the 15 that lift a resting cell, do not lift it.
    handle.OnDrag({2, 0});
    Frames(20);
    EXPECT_FALSE(handle.Lifted());
    handle.OnPress(false);
    EXPECT_EQ(SentCount(0x3620), 0u);
    handle.OnPress(true);
    // Five frames are about 0.17 s, so the release comes before the hold is long enough.
    Frames(5);
    handle.OnPress(false);
    EXPECT_FALSE(handle.Lifted());
    // A handle without a drag name ignores releases.
    handle.DragName.clear();
    // The empty name does not stop the lift, only the release: the cell stays lifted and no drop
    // is reported.
    handle.OnPress(true);
    Frames(15);
    ASSERT_TRUE(handle.Lifted());
    handle.OnPress(false);
    EXPECT_TRUE(handle.Lifted());
}

}  // namespace
}  // namespace bagtest
