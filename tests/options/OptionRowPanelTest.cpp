// The option rows: one row per equipped item with a kind, the first row chosen at start, the add-on of
// the chosen item, the three request modes with their refusals and the server's answer.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "tests/options/OptionsFixture.h"
#include "windows/options/OptionRowPanel.h"

namespace optionstest {
namespace {

// Drives the option row panel by calling its methods directly and checks its labels, row buttons
// and outgoing 0x34B9 requests. Items are put into the session first, because building the panel
// runs its first frame and that frame makes the rows and picks one. Each request carries the
// chosen item's position and the mode. Answers are handed straight to ShowReply, so no server
// takes part.
class OptionRowTest : public OptionsTest {
protected:
    // The icon id is the goods id modulo 1000, so goods 20001 uses icon 1. Negative positions
    // stand for equipped items, and the two add-on numbers go into the record the panel reads.
    void Worn(int32_t position, int32_t goodsId, const std::string& name, int32_t addOnLevel = 0, int32_t addOnKind = 0) {
        AddGoods(goodsId, goodsId % 1000, name);
        auto record = AddRecord(position, goodsId);
        record->AttrValue = addOnLevel;
        record->AttrKind = addOnKind;
    }
    OptionRowPanel* Open() {
        panel = Build<OptionRowPanel>("OptionRowPanel");
        return panel;
    }
    // Holds the two keys a 0x34BA answer carries, in the table form ShowReply takes.
    static std::shared_ptr<KeyedTable> Reply(const std::string& text, int32_t value) {
        auto t = std::make_shared<KeyedTable>();
        t->Set(PayloadKey::Equip34BAText, Value::Text(text));
        t->Set(PayloadKey::Equip34BAValue, Value::Int32(value));
        return t;
    }
    // Looks at the row object above the name label. activeSelf ignores ancestors, so a hidden
    // window cannot make a row look hidden.
    bool RowShown(size_t row) const { return panel->RowNames[row]->transform()->parent()->gameObject()->activeSelf(); }
    OptionRowPanel* panel = nullptr;
};

TEST_F(OptionRowTest, EquippedItemsWithAKindGetRowsAndTheFirstIsChosen) {
    Worn(-4, 20001, "Long_sword", 3, 2);
    Worn(-16, 20002, "Cloak");  // no kind: no row
    Worn(-8, 20003, "Helm_of_dawn");
    Worn(12, 20004, "In the bag");
    // Icon 1 belongs to goods 20001. It must be cached before Open so that the first row already
    // has its texture when checked.
    CacheIcon(1);
    ASSERT_TRUE(Open());
    EXPECT_EQ(panel->RowCount, 2);
    EXPECT_EQ(panel->RowNames[0]->text(), "Long sword") << "weapon names are fixed up";
    EXPECT_EQ(panel->RowNames[1]->text(), "Helm_of_dawn");
    EXPECT_EQ(panel->RowButtons[0]->functionName, "SelectKind");
    EXPECT_EQ(panel->RowButtons[0]->argument, 0);
    EXPECT_EQ(panel->RowButtons[1]->functionName, "SelectKind");
    EXPECT_EQ(panel->RowButtons[1]->argument, 11);
    EXPECT_TRUE(RowShown(0));
    EXPECT_TRUE(RowShown(1));
    EXPECT_FALSE(RowShown(2));
    EXPECT_TRUE(panel->RowIcons[0]->mainTexture());
    ASSERT_EQ(panel->ShownEntries.size(), 2u);
    EXPECT_EQ(panel->CurrentKind, 0) << "the first row was chosen";
    EXPECT_EQ(panel->DetailLabels[0]->text(), OptionRowPanel::AddOnNames[2]);
    EXPECT_EQ(panel->DetailLabels[3]->text(), OptionRowPanel::AddOnDescriptions[2]);
    EXPECT_EQ(panel->DetailLabels[4]->text(), "3");
    EXPECT_EQ(panel->DetailIcon->mainTexture(), panel->RowIcons[0]->mainTexture());

    // A click on the second row runs its kind's handler.
    panel->RowButtons[1]->OnClick();
    EXPECT_EQ(panel->CurrentKind, 11);
    EXPECT_FLOAT_EQ(panel->SelectionMarker->transform()->localPosition().y, panel->RowNames[1]->transform()->parent()->localPosition().y);
    EXPECT_TRUE(panel->DetailLabels[0]->text().empty()) << "no add-on";
    panel->SendMode0();
    // The second row's item sits at position -8, and the last number is mode 0. This mode goes out
    // although the item has no add-on.
    EXPECT_EQ(Sent(0x34B9, 2), (std::vector<std::vector<int32_t>>{{-8, 0}}));
    panel->ShowReply(Reply("Can become Frost", 12));
    EXPECT_EQ(panel->DetailLabels[1]->text(), "Can become Frost");
    EXPECT_EQ(panel->DetailLabels[2]->text(), "12");
}

TEST_F(OptionRowTest, TheModesAndTheirRefusals) {
    Worn(-6, 20001, "Dagger", 0);
    ASSERT_TRUE(Open());
    EXPECT_EQ(panel->CurrentKind, 2);
    panel->SendMode1();  // no add-on yet
    EXPECT_EQ(Posted(0x1308, OptionRowPanel::NoticeNoAddOn), 1);
    EXPECT_TRUE(Sent(0x34B9, 2).empty());
    {
        auto player = session->GetPlayer();
        // The record is changed in place under the player's monitor, and the braces release it
        // before the panel is called again. The next send sees the new level without the panel
        // being rebuilt.
        std::lock_guard lock(player->Monitor());
        (*player->BagItems.Find(-6))->AttrValue = 2;
        (*player->BagItems.Find(-6))->AttrKind = 11;  // beyond the eleven kinds
    }
    panel->SendMode1();
    panel->SendMode2();
    EXPECT_EQ(Sent(0x34B9, 2), (std::vector<std::vector<int32_t>>{{-6, 1}, {-6, 2}}));
    // The last request was mode 2, so the text "Improved" must not land in the label that showed
    // the answer to mode 0.
    panel->ShowReply(Reply("Improved", 1));
    EXPECT_TRUE(panel->DetailLabels[1]->text().empty()) << "an improvement's answer shows the item again";
    EXPECT_TRUE(panel->DetailLabels[0]->text().empty()) << "kind 11 has no name";
}

TEST_F(OptionRowTest, NothingEquippedHidesEveryRow) {
    ASSERT_TRUE(Open());
    EXPECT_EQ(panel->RowCount, 0);
    for (size_t i = 0; i < panel->RowNames.size(); ++i) EXPECT_FALSE(RowShown(i)) << i;
    panel->SendMode0();
    panel->SendMode1();
    panel->SendMode2();
    // Three sends without a chosen item post this notice twice, and none of them produces a
    // packet.
    EXPECT_EQ(Posted(0x1308, OptionRowPanel::NoticeChooseFirst), 2);
    EXPECT_TRUE(Sent(0x34B9, 2).empty());
    panel->ToggleHelp();
    EXPECT_TRUE(panel->HelpObject->activeSelf());
    panel->CloseHelp();
    EXPECT_FALSE(panel->HelpObject->activeSelf());
}

}  // namespace
}  // namespace optionstest
