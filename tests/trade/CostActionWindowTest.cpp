// The cost action window (window 9) through the interface manager: the three modes and their layout,
// scrolling from seven entries, the tab requests, the quantity slider's rounding, a purchase refused for
// a short balance, the purchase of a message list, and the repair cost.
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollPanel.h"
#include "platform/ui/UISlider.h"
#include "protocol/IntegerTable.h"
#include "protocol/records/InterStatRecord.h"
#include "tests/trade/TradeFixture.h"
#include "platform/ui/UISprite.h"
#include "windows/trade/GoodsEntryCell.h"
#include "windows/trade/TradeCommon.h"
#include "windows/bag/BagLayouts.h"
#include "windows/pops/HudPopups.h"
#include "windows/trade/TradeLayouts.h"
#include "tests/support/families/SuiteFamilies.h"
#include "windows/widgets/WidgetLayouts.h"

namespace tradetest {
namespace {

using CostWindowTest = TradeTest;

// Builds n offers as slot, goods, currency kind, price and remaining count. Goods alternate
// between 20001 and 20002, so a test using more than one offer registers both. Prices climb from
// 10 and the counts cycle 3, 2, 1, 0: slot 5 is goods 20002 at price 15 with 2 left.
std::vector<Offer> Offers(int n, int kind = 0) {
    std::vector<Offer> out;
    for (int i = 0; i < n; ++i) out.push_back({i, 20001 + i % 2, kind, 10 + i, 3 - i % 4});
    return out;
}

TEST_F(CostWindowTest, TheListsModeComesFromItsOwnerAndShapesTheWindow) {
    AddGoods(20001, 11, 1, 30, "Sword");
    AddGoods(20002, 12, 2, 40, "Shield");
    session->ViewedCharacterId = 77;
    struct Case {
        int32_t kind;
        std::shared_ptr<KeyedTable> list;
        int mode;
        float origin;
        int frameBWidth;
    };
    // The viewed character is 77, so the list owned by 77 gives mode 0 and the one owned by 12
    // gives mode 1, although both arrive as 0x0B01. A message list gives mode 2 whoever is viewed.
    const Case cases[] = {
        {0x0B01, CharacterList(77, Offers(3)), 0, -114, 1120},
        {0x0B01, CharacterList(12, Offers(3)), 1, -210, 920},
        {0x0801, MessageList(Offers(3)), 2, -210, 920},
    };
    for (const Case& c : cases) {
        CostActionWindow* window = OpenCostWindow(c.kind, c.list, 3);
        ASSERT_TRUE(window) << c.mode;
        EXPECT_EQ(WorldState::CostWindowMode, c.mode);
        EXPECT_EQ(window->ListOrigin, c.origin);
        EXPECT_EQ(window->FrameBWidth, c.frameBWidth);
        ASSERT_EQ(window->ActiveListRoot, window->ListRoots[static_cast<size_t>(c.mode)]);
        // Exactly one mode object may be active, so a mode left showing from the previous case
        // fails here too.
        for (int m = 0; m < 3; ++m) EXPECT_EQ(window->ModeObjects[static_cast<size_t>(m)]->activeSelf(), m == c.mode) << c.mode;
        ASSERT_EQ(window->Cells.size(), 3u) << c.mode;
        // Two columns 420 apart, rows 170 apart, named after the slot number.
        EXPECT_EQ(window->CellObjects[2]->transform()->localPosition(), (engine::Vector3{0, -170, -1}));
        EXPECT_EQ(window->CellObjects[1]->name(), "Cell1");
        EXPECT_EQ(window->Cells[0]->GoodsName, "Sword");
        // A list shows the remaining counts; the tabbed list marks what its first tab collected.
        EXPECT_EQ(window->Cells[0]->NumberObject->activeSelf(), c.mode == 2);
        if (c.mode == 2) {
            // Slot 0 of Offers carries 3 - 0 % 4 = 3 as its remaining count.
            EXPECT_EQ(window->Cells[0]->Number, 3);
        }
        EXPECT_EQ(window->Cells[0]->Mark, c.mode == 0);
        // Only a message list's cell keeps a pointer to its entry; cells filled from a character's
        // list hold null.
        EXPECT_EQ(window->Cells[0]->Entry != nullptr, c.mode == 2);
        // The list root appears with a delay after the cells are built, so frames have to pass
        // before its active state means anything.
        Frames(10);
        EXPECT_TRUE(window->ActiveListRoot->activeSelf()) << "shown 0.25 s after the build";
        // The tabbed list and a message list again only refill the window; another character's list
        // opens it afresh.
        Queue(c.kind, EnvelopeData(Value::Table(c.list)));
        Frames(3);
        // In mode 1 the second list replaces the window, which may be absent at this moment, so
        // its absence is allowed there and only there.
        ASSERT_TRUE(manager->WindowExists(9) || c.mode == 1);
        if (c.mode != 1) {
            // Comparing the component's address proves the refill kept the same window. In mode 1
            // the old pointer may no longer be valid, so it is not used after the second list.
            EXPECT_EQ(manager->WindowObject(9)->GetComponent<CostActionWindow>().get(), window);
        }
        // Waits for the reopened window of mode 1 before closing, so that each case leaves nothing
        // open for the next.
        OpenWithin(9, 20);
        manager->CloseCurrentWindow(true);
        Step();
    }
}

// Stands in for the task manager and reports that the talk's trading link was followed. That
// answer is what sends another character's list to the bag instead of the cost window.
class BuyerTalk : public TaskManagerBase {
public:
    bool TradingLinkFollowed() const override { return true; }
};

TEST_F(CostWindowTest, AnotherCharactersListAfterABuyersTalkOpensTheBagToSell) {
    AddGoods(20001, 11);
    // The stub must be in place before the list is queued, because the choice between windows 9
    // and 66 is made when the list is handled.
    manager->Tasks = engine::Ref<TaskManagerBase>(root->AddComponent<BuyerTalk>().get());
    Queue(0x0B01, EnvelopeData(Value::Table(CharacterList(4242, Offers(2)))));
    ASSERT_TRUE(RunUntil([&] { return manager->WindowExists(66); }, 40));
    EXPECT_FALSE(manager->WindowExists(9));
    Step();
    auto bag = manager->WindowObject(66)->GetComponent<BagWindow>();
    ASSERT_TRUE(bag);
    // The shop's id comes from the owner of the list, 4242, so the bag knows which character it
    // sells to.
    EXPECT_EQ(bag->ShopId, 4242u);
    EXPECT_EQ(bag->Mode, 1);
}

// Seven entries scroll, and so do six: their three rows are taller than the view (the third stood cut
// at its foot, out of reach). None leave it still.
TEST_F(CostWindowTest, SevenEntriesScrollAndSixInThreeRows) {
    AddGoods(20001, 11);
    AddGoods(20002, 12);
    // With two columns, 6 entries fill three rows and 7 need a fourth, while 0 covers the empty
    // list, which must still be shown but with its scrolling disabled.
    for (int n : {0, 6, 7}) {
        CostActionWindow* window = OpenCostWindow(0x0B01, CharacterList(5, Offers(n)), static_cast<size_t>(n));
        ASSERT_TRUE(window) << n;
        Frames(10);
        EXPECT_EQ(window->Cells.size(), static_cast<size_t>(n));
        EXPECT_EQ(window->ActiveListRoot->GetComponent<UIScrollPanel>()->enabled(), n > 0) << n;
        EXPECT_TRUE(window->ActiveListRoot->activeSelf()) << n;
        manager->CloseCurrentWindow(true);
        Step();
    }
}

TEST_F(CostWindowTest, EachTabAsksForItsListOnce) {
    AddGoods(20001, 11);
    // The viewed character has to match the list's owner, or the window would open without its
    // tabbed mode.
    session->ViewedCharacterId = 5;
    CostActionWindow* window = OpenCostWindow(0x0B01, CharacterList(5, Offers(2)), 2);
    ASSERT_TRUE(window);
    // Drops whatever opening the window sent, so the exact comparison below sees the tab requests
    // alone.
    ClearSent();
    window->SelectTab(0);  // already selected
    window->SelectTab(1);
    window->SelectTab(1);
    window->SelectTab(2);
    window->SelectTab(3);
    window->SelectTab(4);
    window->SelectTab(0);
    // Seven calls give five requests, since choosing the tab already selected sends nothing. Tabs
    // 1, 2, 3 and 4 ask with 3, 5, 4 and 1, so the code sent is not the tab's index. Going back to
    // tab 0 does ask again, with 0.
    EXPECT_EQ(Sent(0x3390, 2), (std::vector<std::vector<int32_t>>{{3, 0}, {5, 0}, {4, 0}, {1, 0}, {0, 0}}));
    EXPECT_EQ(window->TabSprites[0]->spriteName(), CostActionWindow::SelectedTabSprite);
    EXPECT_EQ(window->TabSprites[4]->spriteName(), CostActionWindow::NormalTabSprite);
}

// The suffix runs through 0 to 3 and wraps, so 3 is followed by 0. A name whose suffix is missing
// or not a number goes to 1.
TEST(GoodsEffects, TheEffectSteps) {
    EXPECT_EQ(trade::NextEffectName("qframe3_3"), "qframe3_0");
    EXPECT_EQ(trade::NextEffectName("qframe3_1"), "qframe3_2");
    EXPECT_EQ(trade::NextEffectName("qframe3"), "qframe3_1") << "no frame restarts at 1";
    EXPECT_EQ(trade::NextEffectName("qframe3_x"), "qframe3_1");
}

TEST_F(CostWindowTest, CellsShowTheirCurrencyAndQuality) {
    AddGoods(20001, 11, 3, 30, "Sword");
    AddGoods(20002, 12, 6, 30, "Shield");
    // The two switches are set opposite ways so that the effect of quality 3 and that of quality 4
    // can be told apart.
    WorldState::ShowQuality3 = false;
    WorldState::ShowQuality4 = true;
    CostActionWindow* window = OpenCostWindow(0x0B01, CharacterList(9, Offers(1)), 1);
    ASSERT_TRUE(window);
    // One cell is refilled throughout, so Fill has to set the sprite, badge and effect afresh and
    // not rely on a new cell's state.
    GoodsEntryCell& cell = *window->Cells[0];
    // The list flag matters for kind 0, which shows sprite A in a list and sprite C outside one.
    // Kinds 2 and 3 reuse the pictures of kinds 1 and 0 and are told apart by the badge.
    struct Case {
        int32_t kind;
        bool list;
        std::string_view sprite;
        bool badge;
    };
    for (const Case& c : {Case{0, true, GoodsEntryCell::CurrencySpriteA, false}, Case{0, false, GoodsEntryCell::CurrencySpriteC, false},
                          Case{1, false, GoodsEntryCell::CurrencySpriteB, false}, Case{2, true, GoodsEntryCell::CurrencySpriteB, true},
                          Case{2, false, GoodsEntryCell::CurrencySpriteB, true}, Case{3, false, GoodsEntryCell::CurrencySpriteC, true}}) {
        cell.Fill("Sword", 5, c.kind, "", false, c.list, 2, nullptr);
        EXPECT_EQ(cell.CurrencySprite->spriteName(), c.sprite) << c.kind << c.list;
        EXPECT_EQ(cell.KindBadge->activeSelf(), c.badge) << c.kind << c.list;
        EXPECT_FALSE(cell.EffectOn) << "quality 3 follows its own switch";
    }
    cell.Fill("Shield", 5, 0, "", false, false, 0, nullptr);
    EXPECT_FALSE(cell.EffectOn) << "quality 6 never shows one";
    AddGoods(20003, 13, 4, 30, "Ring");
    // The arguments match the Shield call except for the name, so the quality that decides the
    // effect is found through the goods' name.
    cell.Fill("Ring", 5, 0, "", false, false, 0, nullptr);
    EXPECT_TRUE(cell.EffectOn);
    EXPECT_EQ(cell.EffectSprite->spriteName(), trade::EffectName(4));
}

// The quantity is the slider times the maximum, cut down unless its fraction is above nine tenths,
// then held to the minimum. 0.995 of 10 is 9.95 and gives 10, 0.95 of 10 is 9.5 and gives 9, and
// 0.5 of 99 is 49.5 and gives 49. At slider 0 the minimum of 1 applies.
TEST(CostWindowSlider, TheQuantityRoundsUpOnlyAboveNineTenths) {
    struct Case {
        float slider;
        int32_t minimum, maximum, expected;
    };
    for (const Case& c : {Case{0.995f, 1, 10, 10}, Case{0.95f, 1, 10, 9}, Case{0.85f, 1, 10, 8}, Case{0.0f, 1, 99, 1},
                          Case{1.0f, 0, 0, 0}, Case{0.5f, 1, 99, 49}})
        EXPECT_EQ(CostActionWindow::SliderQuantity(c.slider, c.minimum, c.maximum), c.expected) << c.slider;
}

TEST_F(CostWindowTest, AShortBalanceSaysSoAndBuysNothing) {
    AddGoods(20001, 11, 1, 30, "Sword");
    AddGoods(20002, 12, 1, 30, "Shield");
    session->GetViewedCharacter();
    CostActionWindow* window = OpenCostWindow(0x0B01, CharacterList(9, {{4, 20001, 0, 25, 0, 6}, {5, 20002, 2, 8, 0, 2}}), 2);
    ASSERT_TRUE(window);
    // The first balance pays for kind 0 and the fourth for kind 2, the two kinds on offer here.
    SetBalances(50, 0, 0, 16);
    ClearSent();
    // Goes the way a player does: the cell's Buy button opens the dialog, the count is typed into
    // its second label, and Buy confirms. The button is found under that cell's holder, which ties
    // the purchase to the right entry.
    auto buy = [&](size_t cell, const char* count) {
        window->BuyFromCell(window->Cells[cell]->ButtonHolder->transform()->Find("Buy")->gameObject());
        EXPECT_TRUE(window->QuantityOpen);
        Step();  // the dialog's first frame
        window->DialogLabels[1]->SetText(count);
        window->Buy();
    };
    buy(0, "3");  // 75 gold, 50 held
    EXPECT_EQ(Posted(0x1308, CostActionWindow::ShortNotices[0]), 1);
    EXPECT_TRUE(Sent(0x3430, 6).empty());
    // Two at 25 cost exactly the 50 held, so a balance equal to the price is enough.
    buy(0, "2");
    buy(1, "2");  // exactly the tokens held
    // Each request names the owner 9, a zero, the slot, the offer's last field, the goods and the
    // count. The second costs 2 x 8 = 16, the whole of the fourth balance.
    EXPECT_EQ(Sent(0x3430, 6), (std::vector<std::vector<int32_t>>{{9, 0, 4, 6, 20001, 2}, {9, 0, 5, 2, 20002, 2}}));
    buy(1, "0");  // nothing below one unit
    buy(1, "abc");
    // Still the two earlier requests: a count of zero and text that is no number both send
    // nothing, yet the dialog closes.
    EXPECT_EQ(Sent(0x3430, 6).size(), 2u);
    EXPECT_FALSE(window->QuantityOpen);
}

TEST_F(CostWindowTest, AMessageListBuysWithinWhatRemains) {
    AddGoods(20001, 11, 1, 30, "Sword");
    AddGoods(20002, 12, 1, 30, "Shield");
    CostActionWindow* window = OpenCostWindow(0x0801, MessageList({{3, 20001, 0, 5, 250}, {8, 20002, 0, 5, 0}}), 2);
    ASSERT_TRUE(window);
    ClearSent();
    window->BuyFromCell(window->Cells[0]->ButtonHolder->transform()->Find("Buy")->gameObject());
    // 250 remain, but one purchase is capped at 99.
    EXPECT_EQ(window->MaximumQuantity(), 99);
    Step();
    window->DialogLabels[1]->SetText("120");
    // The typed text is checked against the maximum as the dialog runs, so a frame must pass
    // before the label and slider show the clamped value.
    Step();
    EXPECT_EQ(window->DialogLabels[1]->text(), "99") << "clamped to the maximum";
    EXPECT_FLOAT_EQ(window->Slider->value(), 1.0f);
    window->Buy();
    // Nothing left: the dialog opens at 0 and buys nothing.
    window->BuyFromCell(window->Cells[1]->ButtonHolder->transform()->Find("Buy")->gameObject());
    EXPECT_EQ(window->Quantity, 0);
    EXPECT_EQ(window->MaximumQuantity(), 0);
    EXPECT_FLOAT_EQ(window->Slider->value(), 0.0f);
    window->Buy();
    // The one request holds slot 3 and the clamped 99; the cell with nothing left added none.
    EXPECT_EQ(Sent(0x3FD5, 3), (std::vector<std::vector<int32_t>>{{0, 3, 99}}));
    // The server's new remaining count reaches the cell of that slot only.
    auto values = std::make_shared<IntegerTable>();
    values->Set(PayloadKey::Goods3FD4A, 3);
    // 151 is what remains of 250 after 99 are bought. The other key carries the slot, 3, by which
    // the cell is found.
    values->Set(PayloadKey::Goods3FD4B, 151);
    Queue(0x0803, EnvelopeData(Value::IntTable(values)));
    Step();
    EXPECT_EQ(window->Cells[0]->Number, 151);
    EXPECT_EQ(window->Cells[1]->Number, 0);
}

TEST_F(CostWindowTest, TheRepairCostsWhatIsWornDownAndRepairsEverything) {
    AddGoods(20001, 11, 1, 90, "Sword");
    AddGoods(20002, 12, 1, 90, "Shield");
    // Puts a record at a position with its capacity and what remains of it. The wear is the
    // difference, and the repair is priced by its share of the capacity: goods priced 90 cost 30
    // when fully worn and 15 at half.
    auto worn = [&](int position, int goodsId, int capacity, int remaining) {
        auto record = AddRecord(position, goodsId);
        record->Capacity = capacity;
        record->Remaining = remaining;
    };
    worn(-4, 20001, 100, 50);   // 15
    worn(-62, 20002, 100, 50);  // counted, not sent
    worn(3, 20002, 100, 0);     // the full unit, 30
    worn(7, 20001, 100, 100);   // not worn
    worn(-30, 20001, 100, 50);  // not a repaired place
    CostActionWindow* window = OpenCostWindow(0x0B01, CharacterList(9, Offers(1)), 1);
    ASSERT_TRUE(window);
    // One short of the total, to test the refusal at its very edge.
    SetBalances(59, 0, 0, 0);
    window->ShowRepairCost();
    // 15 for position -4, 15 for -62 and 30 for position 3. Counting position -30 would have made
    // it 75.
    EXPECT_EQ(window->CostLabel->text(), "60");
    EXPECT_TRUE(window->RepairBox->activeSelf());
    ClearSent();
    window->RepairAll();
    EXPECT_EQ(Notices(CostActionWindow::RepairNotice), 1);
    EXPECT_TRUE(Sent(0x3420, 4).empty());
    SetBalances(60, 0, 0, 0);
    window->RepairAll();
    // The requests do not mirror the cost: position 7 is sent though it is not worn and added
    // nothing, while -62 was paid for but has no request of its own. A successful repair also
    // closes the box.
    EXPECT_EQ(Sent(0x3420, 4), (std::vector<std::vector<int32_t>>{{0, -4, 20001, 0}, {0, 3, 20002, 0}, {0, 7, 20001, 0}}));
    EXPECT_FALSE(window->RepairBox->activeSelf());
}

TEST_F(CostWindowTest, TwoReleasesOutsideTheTipCloseIt) {
    AddGoods(20001, 11, 1, 30, "Sword");
    CostActionWindow* window = OpenCostWindow(0x0B01, CharacterList(9, Offers(1)), 1);
    ASSERT_TRUE(window);
    window->ShowEntryTip(window->CellObjects[0]);
    ASSERT_TRUE(window->TipOpen);
    ASSERT_TRUE(window->Tip) << "the item tip prefab";
    EXPECT_EQ(window->SelectedGoodsId, 20001);
    // Press and release fall in separate steps so that each is seen by a frame of its own. The
    // first release leaves the tip open and the second closes it along with its layer.
    auto release = [&] {
        engine.input().PressMouse(0);
        Step();
        engine.input().ReleaseMouse(0);
        Step();
    };
    release();
    EXPECT_TRUE(window->TipOpen);
    release();
    EXPECT_FALSE(window->TipOpen);
    EXPECT_FALSE(window->Layers[0]->activeSelf());
}

// One picture a currency wherever its balance shows: the bag's and the trading window's balances show
// the picture the currency's prices show (gold and bound gold one, coupons and bound coupons the other),
// the bound ones with the bound mark the prices carry.
TEST_F(CostWindowTest, EachBalanceShowsItsCurrencysPicture) {
    const std::string_view gold = GoodsEntryCell::CurrencySpriteC, coupons = GoodsEntryCell::CurrencySpriteB;
    struct Case {
        const char* layout;
        const char* balance;  // its currency in the comment
        std::string_view picture;
        bool bound;
    };
    // The two windows order their balances differently: the bag starts with gold, the cost window
    // with coupons. Matching them by index would therefore pair the wrong currencies.
    const Case cases[] = {
        {"BagWindow", "Content/Balance0", gold, false},            // A
        {"BagWindow", "Content/Balance1", gold, true},             // B
        {"BagWindow", "Content/Balance2", coupons, false},         // C
        {"BagWindow", "Content/Balance3", coupons, true},          // D
        {"CostActionWindow", "Content/Balance0", coupons, false},  // C
        {"CostActionWindow", "Content/Balance1", coupons, true},   // D
        {"CostActionWindow", "Content/Balance2", gold, false},     // A
        {"CostActionWindow", "Content/Balance3", gold, true},      // B
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " " + c.balance);
        auto window = BuildWindowLayout(c.layout);
        ASSERT_TRUE(window);
        engine::Ref<engine::Transform> balance = window->transform()->Find(c.balance);
        ASSERT_TRUE(balance);
        std::string picture;
        bool marked = false;
        // Sorts the balance's sprites by object name: the child called Bound counts as a mark only
        // if it shows digit_plus, and any other sprite is taken as the currency's picture.
        // Children without a sprite, such as a label, are passed over.
        for (engine::Transform* child : balance->children()) {
            auto sprite = child->gameObject()->GetComponent<UISprite>();
            if (!sprite) continue;
            if (child->gameObject()->name() == "Bound") marked = sprite->spriteName() == "digit_plus";
            else picture = sprite->spriteName();
        }
        EXPECT_EQ(picture, c.picture);
        EXPECT_EQ(marked, c.bound);
        // These layouts are built directly and not opened through the manager, so the test has to
        // destroy each one itself before building the next.
        engine::Object::Destroy(window.get());
        Step();
    }
}

}  // namespace
}  // namespace tradetest

// The families the manager fixture registers for this suite: the trade windows, the bag they sell from and the pop-ups.
void uitest::RegisterSuiteFamilies() { uitest::RegisterBaseFamilies({&RegisterWidgetLayouts, &RegisterHudPopups, &RegisterBagLayouts, &RegisterTradeLayouts}); }
