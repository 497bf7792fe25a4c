// The goods showcase page through the interface manager: its request on opening, the state, goods and
// result replies from the queue, the tip and the confirm rule.
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/SessionTables.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"
#include "ui/GoodsShowcasePage.h"
#include "tests/tasks_ui/TasksUiFixture.h"

namespace tasksui {
namespace {

// An inner empty name has to stay because a name's position is its slot: dropping it would move
// the names after it one slot forward. Trailing empties hold no later name in place, so
// "Axe,Bow,," gives two names and ",," gives none.
TEST(ShowcaseNames, TrailingCommasGoAndInnerEmptiesStay) {
    EXPECT_EQ(GoodsShowcasePage::SplitNames("Axe,Bow,,"), (std::vector<std::string>{"Axe", "Bow"}));
    EXPECT_EQ(GoodsShowcasePage::SplitNames("Axe,,Bow"), (std::vector<std::string>{"Axe", "", "Bow"}));
    EXPECT_TRUE(GoodsShowcasePage::SplitNames(",,").empty());
}

class ShowcaseTest : public TasksUiTest {
protected:
    void SetUp() override {
        // ShowTip needs the tip's layout under TipPath, so it is registered before any page opens.
        UILayout::Register(std::string(GoodsShowcasePage::TipPath), uitest::ReadText(uitest::LayoutFolder() / "GoodsShowcaseTip.json"),
                           "GoodsShowcaseTip.json");
        auto templates = std::make_shared<GoodsTemplateTable>();
        int id = 500;
        for (const char* name : {"Axe", "Bow", "Cap"}) {
            auto goods = std::make_shared<InterGoodsTemplate>();
            goods->Id = id;
            goods->IconId = id - 400;
            goods->Name = name;
            // The key is the id the record was just given, and only then does id move on. Axe, Bow
            // and Cap thus become 500, 501 and 502, with icons 100 to 102.
            templates->Set(id++, goods);
        }
        session->GoodsTemplates.Set(templates);
    }
    // Builds the body of a 0x1003 reply: the mode, the goods names as one comma-separated text,
    // and a zero under Key3F99.
    std::shared_ptr<KeyedTable> State(int32_t mode, const std::string& names) {
        auto table = std::make_shared<KeyedTable>();
        table->Set(PayloadKey::Kind, Value::Int32(mode));
        table->Set(PayloadKey::Feature3F97Text, Value::Text(names));
        table->Set(PayloadKey::Key3F99, Value::Int32(0));
        return table;
    }
};

TEST_F(ShowcaseTest, OpensAsksFillsAndConfirmsByTheModesPrice) {
    auto window = Present(19);
    ASSERT_TRUE(window);
    auto page = window->GetComponent<GoodsShowcasePage>();
    ASSERT_TRUE(page);
    EXPECT_EQ(packets.Count(0x3F96), 1);

    // The replies wait in the queue until Step. "Nothing" matches no template, so it keeps its
    // place in GoodsIds as 0 but adds nothing to Goods, which ends with two items; the final comma
    // adds no fourth slot.
    Queue(0x1003, Value::Table(State(6, "Bow,Nothing,Cap,")));
    Queue(0x1004);
    Step();
    EXPECT_EQ(page->Mode, 6);
    EXPECT_EQ(page->ModeLabel->text(), "Gold offer");
    EXPECT_EQ(page->GoodsIds, (std::vector<int32_t>{501, 0, 502}));
    ASSERT_EQ(page->Goods.size(), 2u);

    // Index 4 lies past the three names, and the tip settles at the third slot. Its x is compared
    // with the slot's parent, not with the slot itself.
    page->ShowTip(4);
    ASSERT_TRUE(page->Tip);
    const float thirdX = page->Slots[2]->transform()->parent()->localPosition().x;
    EXPECT_NEAR(page->Tip->transform()->localPosition().x, thirdX, 1e-3);
    page->ShowTip(0);
    EXPECT_TRUE(page->TipOpen);
    EXPECT_NEAR(page->Tip->transform()->localPosition().x, page->Slots[0]->transform()->parent()->localPosition().x, 1e-3);
    // Shows that the open tip really moved to the left, which the match with slot 0 alone would
    // not prove if the slots shared one x.
    EXPECT_LT(page->Tip->transform()->localPosition().x, thirdX);

    // Mode 6 costs 4500 of CurrencyB, and having exactly that much is enough. The 0x3F98 packet
    // goes out on both confirms; only the purchase event depends on the money.
    session->Player.Get()->CurrencyB = 4499;
    page->Confirm();
    EXPECT_FALSE(manager->Posted_(GoodsShowcasePage::PurchaseEvent));
    EXPECT_EQ(packets.Count(0x3F98), 1);
    session->Player.Get()->CurrencyB = 4500;
    page->Confirm();
    EXPECT_TRUE(manager->Posted_(GoodsShowcasePage::PurchaseEvent));
    EXPECT_EQ(packets.Count(0x3F98), 2);
}

TEST_F(ShowcaseTest, MoreNamesThanSlotsAndATipBeforeTheGoodsAreHarmless) {
    auto window = Present(20);
    ASSERT_TRUE(window);
    auto page = window->GetComponent<GoodsShowcasePage>();
    EXPECT_EQ(packets.Count(0x3F96), 0);  // page 120 asks by a text command
    EXPECT_EQ(packets.Count(0x3404), 1);
    // No goods have arrived yet, so asking for a tip must create nothing rather than index an
    // empty list.
    page->ShowTip(1);
    EXPECT_FALSE(page->Tip);
    // Seven names are more than the page has slots, so GoodsIds is cut to the slot count. Repeated
    // names are allowed and each takes a place of its own.
    Queue(0x1003, Value::Table(State(4, "Axe,Bow,Cap,Axe,Bow,Cap,Axe")));
    Queue(0x1004);
    Step();
    EXPECT_EQ(page->GoodsIds.size(), page->Slots.size());
    page->ShowTip(4);
    EXPECT_TRUE(page->Tip);
    session->Player.Get()->CurrencyB = 10799;
    page->Confirm();
    EXPECT_FALSE(manager->Posted_(GoodsShowcasePage::PurchaseEvent));
}

}  // namespace
}  // namespace tasksui
