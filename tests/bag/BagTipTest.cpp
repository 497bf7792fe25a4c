// The worn-goods comparison: the slot of each category, the marker of a bag cell against what is worn,
// the families without comparison, and the description conversion.
#include <algorithm>

#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "tests/bag/BagFixture.h"
#include "windows/widgets/AvatarPreview.h"
#include "windows/widgets/TextFrame.h"

namespace bagtest {
namespace {

using BagTipTest = BagTest;

// The frame holds its words and picture, with no more than `margin` under the lower of them.
void ExpectHolds(TextFrame& frame, float margin) {
    // A fatal assertion leaves this helper only; the calling test carries on after it.
    ASSERT_TRUE(frame.Centre && frame.Label && frame.Picture);
    const float top = frame.Centre->localPosition().y;
    const float bottom = top - static_cast<float>(frame.Height);
    // The label's position is brought into the frame's own space, so it can be compared with the
    // frame's edges whatever parent the label hangs under. Taking off the printed height gives the
    // bottom of the words.
    const float words = frame.transform()->InverseTransformPoint(frame.Label->transform()->position()).y - frame.Label->printedSize().y;
    const float picture = frame.Picture->transform()->localPosition().y - TextFrame::PictureSize / 2;
    // Y grows upwards, so the lower of the two is the smaller number. With the top at 0 and a
    // height of 100 the bottom is -100; words ending at -80 leave a gap of 20, which a margin of
    // 60 allows.
    const float lowest = std::min(words, picture);
    EXPECT_GE(lowest, bottom) << "the frame cuts what it shows";
    EXPECT_LE(lowest - bottom, margin) << "the frame runs on below what it shows";
}

TEST_F(BagTipTest, EachCategoryHasItsWornSlots) {
    struct Case {
        int goodsId, first, second;
    };
    // In this table the first slot is minus twice the category, the goods id divided by 10000:
    // 310001 is category 31, slot -62. Categories 5 and 6 have a second slot one further down, and
    // 0 means that there is no such slot.
    const Case cases[] = {{20001, -4, 0}, {40001, -8, 0}, {50001, -10, -11}, {60001, -12, -13},
                          {70001, -14, 0},  {120001, -24, 0}, {310001, -62, 0}, {140001, 0, 0}, {10001, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(BagWindow::WornSlot(c.goodsId, false), c.first) << c.goodsId;
        EXPECT_EQ(BagWindow::WornSlot(c.goodsId, true), c.second) << c.goodsId;
    }
}

TEST_F(BagTipTest, CellMarkersCompareTheRatingWithWhatIsWorn) {
    // The last argument is the rating, the number the markers compare.
    AddRecord(-4, 20002, 1, 0, 50);   // worn in the category 2 slot
    AddRecord(-10, 50002, 1, 0, 40);  // category 5, first slot
    AddRecord(-11, 50003, 1, 0, 60);  // and second
    struct Case {
        int position, goodsId, rating, marker;
        const char* what;
    };
    // Marker 1 is better, 0 worse and 2 none. With 40 and 60 worn, a rating of 50 beats the first
    // and gets 1, while 40 only ties with the first and loses to the second, so it gets 0. An item
    // without a slot still counts as better.
    const Case cases[] = {
        {0, 20001, 60, 1, "better than the one worn"},
        {1, 20001, 50, 2, "as good: no marker"},
        {2, 20001, 10, 0, "worse"},
        {3, 30001, 10, 2, "nothing worn in the slot"},
        {4, 50001, 50, 1, "better than the first of two"},
        {5, 50001, 40, 0, "as the first, worse than the second"},
        {6, 130001, 99, 2, "no comparison for this family"},
        {7, 140001, 1, 1, "an item without a slot"},
        {8, 10001, 1, 2, "not an item"},
    };
    // The records go in before the window opens, so that it finds them when it fills its cells.
    for (const Case& c : cases) AddRecord(c.position, c.goodsId, 1, 0, c.rating);
    BagWindow* bag = OpenBag(4);
    ASSERT_TRUE(bag);
    for (const Case& c : cases) {
        EquipSpr* cell = CellAt(*bag, c.position);
        ASSERT_TRUE(cell) << c.what;
        EXPECT_EQ(MarkerOf(*cell), c.marker) << c.what;
    }
    // The worn goods change: the scene asks for the markers again.
    {
        auto player = session->GetPlayer();
        // The player's monitor is held while the goods change, and the block ends before the
        // markers are asked for, so the lock is not held during that call.
        std::lock_guard lock(player->Monitor());
        player->BagItems.Remove(-4);
    }
    bag->ClearCells();
    // The same cell was worse than the worn 50 in the loop above. With slot -4 empty there is
    // nothing to compare with, so its marker turns from 0 to 2.
    EXPECT_EQ(MarkerOf(*CellAt(*bag, 2)), 2);
}

TEST_F(BagTipTest, TheWornGoodsOfASecondSlotAreFoundWhenTheFirstIsEmpty) {
    AddGoods(50003, 13);
    AddRecord(-11, 50003, 1, 0, 60);
    BagWindow* bag = OpenBag(4);
    ASSERT_TRUE(bag);
    std::shared_ptr<InterStatRecord> worn;
    // The flag picks the slot: false looks at -10, which is empty, and must leave the record
    // unset. This has to come before the lookup below, which fills the same variable.
    EXPECT_FALSE(bag->FindEquippedTemplate(50001, false, worn));
    EXPECT_FALSE(worn);
    auto second = bag->FindEquippedTemplate(50001, true, worn);
    ASSERT_TRUE(second);
    // The goods found are those in the slot, not those asked about: 50001 goes in, 50003 comes
    // out.
    EXPECT_EQ(second->Id, 50003);
    ASSERT_TRUE(worn);
    EXPECT_EQ(worn->Position, -11);
    EXPECT_EQ(bag->FindEquippedGoodsId(50001, true), 50003);
    EXPECT_EQ(bag->FindEquippedGoodsId(50001, false), 0);
}

// With -10 empty and -11 filled, the only worn goods move up into the first compare pane instead
// of leaving a gap there.
TEST_F(BagTipTest, ASecondSlotAloneFillsTheFirstPaneAndTheTipRevealsAfterItsLayout) {
    AddGoods(50001, 11, 2, 90, "Ring");
    AddGoods(50003, 13, 4, 90, "Old ring");
    AddRecord(6, 50001, 1, 0, 70);
    // The fourth argument holds the flags; the 1 marks the worn goods as bound, which the frame
    // sprite checked below depends on.
    AddRecord(-11, 50003, 1, 1, 60);
    BagWindow* bag = OpenBag(4);
    ASSERT_TRUE(bag);
    ASSERT_TRUE(bag->Tip);
    AvatarPreview& tip = *bag->Tip;
    bag->ShowItemTip(CellAt(*bag, 6)->gameObject());
    ASSERT_TRUE(tip.gameObject()->activeSelf());
    EXPECT_TRUE(tip.FirstCompareHolder->activeSelf());
    EXPECT_FALSE(tip.SecondCompareHolder->activeSelf());
    EXPECT_EQ(tip.FirstCompareFrame->StoredGoodsId, 50003) << "the goods worn at -11";
    EXPECT_EQ(tip.FirstCompareFrame->StoredFileName, "icons/00013.png");
    EXPECT_EQ(tip.MainFrame->StoredGoodsId, 50001);
    // A search backwards from position 0 can match only at the start, so this checks that the
    // label begins with the prefix.
    EXPECT_EQ(tip.FirstCompareLabel->text().rfind(std::string(BagWindow::WornPrefix), 0), 0u);
    EXPECT_NE(tip.FirstCompareLabel->text().find("Old ring"), std::string::npos);
    EXPECT_EQ(bag->TipFrames[1]->spriteName(), BagWindow::BoundFrameSprite) << "the worn goods are bound";
    EXPECT_EQ(bag->TipFrames[0]->spriteName(), BagWindow::NormalFrameSprite);
    EXPECT_EQ(tip.EffectNames[1], "qframe4");
    // Hidden while it is laid out, revealed a fifth of a second after the layout.
    Frames(3, 0.02);  // past the 0.05 s wait: laid out
    // Each frame as tall as what it holds, one compare frame at most the whole height.
    EXPECT_LE(tip.MainFrame->Height, 601);
    EXPECT_LE(tip.FirstCompareFrame->Height, 601);
    ExpectHolds(*tip.MainFrame, 601);  // its buttons may stand well under its words
    ExpectHolds(*tip.FirstCompareFrame, 60);
    ASSERT_TRUE(tip.MainHolderPanel);
    EXPECT_FLOAT_EQ(tip.MainHolderPanel->alpha(), 0.0f);
    // Eleven more frames add 0.22 s, just over the 0.2 s between layout and reveal.
    Frames(11, 0.02);
    EXPECT_FLOAT_EQ(tip.MainHolderPanel->alpha(), 1.0f);
}

// With both ring slots filled, the panes follow the order of the slots: -10 in the first, -11 in
// the second.
TEST_F(BagTipTest, TwoWornGoodsShareTheHeight) {
    AddGoods(50001, 11);
    AddGoods(50002, 12);
    AddGoods(50003, 13);
    AddRecord(6, 50001);
    AddRecord(-10, 50002);
    AddRecord(-11, 50003);
    BagWindow* bag = OpenBag(4);
    ASSERT_TRUE(bag);
    bag->ShowItemTip(CellAt(*bag, 6)->gameObject());
    Frames(4, 0.02);
    AvatarPreview& tip = *bag->Tip;
    EXPECT_TRUE(tip.SecondCompareHolder->activeSelf());
    EXPECT_EQ(tip.FirstCompareFrame->StoredGoodsId, 50002);
    EXPECT_EQ(tip.SecondCompareFrame->StoredGoodsId, 50003);
    // The two worn goods share the height: each at most half of it, the second under the first.
    EXPECT_LE(tip.MainFrame->Height, 601);
    // 300 is half of 601, rounded down.
    EXPECT_LE(tip.FirstCompareFrame->Height, 300);
    EXPECT_LE(tip.SecondCompareFrame->Height, 300);
    ExpectHolds(*tip.FirstCompareFrame, 60);
    ExpectHolds(*tip.SecondCompareFrame, 60);
    // The second pane starts no higher than the first one ends: with the first at 0 and 250 tall,
    // the second lies at -250 or lower.
    EXPECT_LE(tip.SecondCompareHolder->transform()->localPosition().y,
              tip.FirstCompareHolder->transform()->localPosition().y - static_cast<float>(tip.FirstCompareFrame->Height));
}

TEST_F(BagTipTest, TheSecondReleaseClosesTheTipUnlessOneUseKeepsIt) {
    AddGoods(20005, 11);
    AddRecord(2, 20005, 3);
    AddRecord(3, 20005, 1);
    BagWindow* bag = OpenBag(4);
    ASSERT_TRUE(bag);
    // Press and release fall in separate frames, so that the input is seen in both states.
    auto release = [&] {
        engine.input().PressMouse(0);
        Step();
        engine.input().ReleaseMouse(0);
        Step();
        Step();
    };
    auto shown = [&] { return bag->Tip->gameObject()->activeSelf(); };
    bag->ShowItemTip(CellAt(*bag, 3)->gameObject());
    release();  // the release of the opening tap
    EXPECT_TRUE(shown());
    release();
    EXPECT_FALSE(shown());
    // Closing also clears the goods id, so the frame does not keep the goods it showed last.
    EXPECT_EQ(bag->Tip->MainFrame->StoredGoodsId, 0);

    bag->ShowItemTip(CellAt(*bag, 2)->gameObject());
    release();
    // Using one unit makes the next release spare the tip. This holds for a single release; the
    // one after it closes the tip as usual.
    bag->OnUseClicked();  // one of a stack of three
    release();
    EXPECT_TRUE(shown()) << "kept once";
    release();
    EXPECT_FALSE(shown());
}

TEST_F(BagTipTest, GoodsWithoutADefinitionOpenNoTip) {
    // Only the record is added, with no definition for its goods id. Asking for the tip must then
    // neither show it nor leave a selected record behind.
    AddRecord(1, 20099);
    BagWindow* bag = OpenBag(4);
    ASSERT_TRUE(bag);
    ASSERT_TRUE(CellAt(*bag, 1)) << "the goods still get their cell";
    bag->ShowItemTip(CellAt(*bag, 1)->gameObject());
    EXPECT_FALSE(bag->Tip->gameObject()->activeSelf());
    EXPECT_FALSE(bag->Selection.Record);
}

TEST_F(BagTipTest, TheDescriptionConversionDropsAndReplacesItsMarks) {
    EXPECT_EQ(BagWindow::ConvertDescription(""), "");
    // The underline marks vanish, [sep] and the written-out backslash and n together give one line
    // break, <br> gives another, [tab] becomes two spaces and &nbsp; one.
    EXPECT_EQ(BagWindow::ConvertDescription("[u]Sword[/u][sep]\\nline<br>[tab]x&nbsp;y"), "Sword\nline\n  x y");
}

}  // namespace
}  // namespace bagtest
