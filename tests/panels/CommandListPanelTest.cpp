// The command list panel on tab 5, fed the server's list and result texts through the interface
// queue: entries, the preset, the scrolling switch, definitions that arrive late, the ticket count and
// the rolling result with its countdown in real seconds.
#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollPanel.h"
#include "platform/ui/UISprite.h"
#include "tests/panels/PanelsFixture.h"
#include "windows/panels/CommandListItem.h"
#include "windows/panels/CommandListPanel.h"

namespace panelstest {
namespace {

// Helpers for feeding the panel: Command(42, 0, ...) carries a list and Command(42, 1, ...) a
// result, and the goods an entry names come from AddDefinition, before or after the list.
class CommandListPanelTest : public PanelsTest {
protected:
    // Returns null when the host does not open or shows another panel, so callers assert on it
    // first. The pointer is borrowed from the host's object; do not keep it past closing the
    // window.
    CommandListPanel* Open(int32_t selection) {
        TabbedPanelHost* host = OpenHost(selection);
        if (!host || !PanelShown(*host, &TabbedPanelHost::CommandListObject)) return nullptr;
        Step();  // the panel's start
        return host->CommandListObject->GetComponent<CommandListPanel>().get();
    }
    // Fills integer columns 14 to 23 with ten rising values, which the panel shows as five rows:
    // first = 20 gives 20 and 21 for row 0, and 28 and 29 for row 4.
    void AddDefinition(int32_t id, const std::string& name, int32_t first) {
        AddGoods(id, 1, 1, name);
        auto table = session->GetGoodsTemplates();
        std::lock_guard lock(table->Monitor());
        auto goods = table->Get(id);
        for (int k = 0; k < 10; ++k) goods->Integer(14 + k)->Set(first + k);
    }
    static std::vector<CommandListItem*> Entries(CommandListPanel& panel) {
        std::vector<CommandListItem*> out;
        for (auto& item : panel.EntryParent->gameObject()->GetComponentsInChildren<CommandListItem>()) out.push_back(item.get());
        return out;
    }
    // One list record of five tokens between @ signs, split by underscores: goods name, sprite,
    // shown name, argument, text. Entry(1, "gem1") gives @Goods1_gem1_Entry 1_arg1_Text 1@.
    static std::string Entry(int n, const std::string& sprite) {
        return "@Goods" + std::to_string(n) + "_" + sprite + "_Entry " + std::to_string(n) + "_arg" + std::to_string(n) + "_Text " +
               std::to_string(n) + "@";
    }
};

TEST_F(CommandListPanelTest, TheListTextBuildsEntriesAndSelectsThePreset) {
    AddDefinition(5001, "Goods1", 10);
    AddDefinition(5002, "Goods2", 20);
    CommandListPanel* panel = Open(2);
    ASSERT_TRUE(panel);
    EXPECT_EQ(Commands({CommandListPanel::CommandName, CommandListPanel::ListArgument}), 1) << "the list is asked for at start";
    // Set before the list arrives, because the list's pool entry is what fills {name} in.
    panel->NoticeLabel->SetText("Today: {name}!");
    // Four records, of which @short_gem5_x@ has only three tokens, so Goods1, Goods2 and the pool
    // remain, at indices 0, 1 and 2.
    Command(42, 0, Entry(1, "gem1") + "@short_gem5_x@" + Entry(2, "gem2") + "@Pool_gempool_Lucky pool_argP_none@");
    auto entries = Entries(*panel);
    ASSERT_EQ(entries.size(), 3u) << "an entry of fewer than five tokens is skipped";
    EXPECT_FLOAT_EQ(entries[1]->transform()->localPosition().x, 150);
    EXPECT_EQ(panel->SelectedArgument, "arg2") << "the second preset's entry";
    EXPECT_EQ(panel->EntryNameLabel->text(), "Entry 2");
    EXPECT_EQ(panel->StatLabels[0]->text(), "20 - 21");
    // Speed 28 and slowness 29: one slowness, as the goods' tip reads them.
    EXPECT_EQ(panel->StatLabels[4]->text(), "1");
    EXPECT_EQ(panel->SpeedCaption->text(), "Slowness");
    EXPECT_EQ(panel->NoticeLabel->text(), "Today: Lucky pool!");
    EXPECT_TRUE(entries[2]->SpecialMark->activeSelf());
    panel->SelectEntry(engine::Ref<engine::GameObject>(entries[2]->gameObject()));
    EXPECT_EQ(panel->StatLabels[2]->text(), CommandListPanel::SpecialValueText);
    EXPECT_EQ(panel->DescriptionLabel->text(), CommandListPanel::SpecialDescription);
    panel->OnActionClick();
    EXPECT_EQ(Commands({CommandListPanel::CommandName, "argP"}), 1);
}

TEST_F(CommandListPanelTest, EightEntriesScrollAndSevenDoNot) {
    for (int count : {7, 8}) {
        // Closing first gives each count a panel of its own; the step lets the close finish before
        // the next open.
        manager->CloseCurrentWindow(true);
        Step();
        CommandListPanel* panel = Open(-2);
        ASSERT_TRUE(panel) << count;
        std::string text;
        for (int n = 1; n <= count; ++n) text += Entry(n, "gem1");
        Command(42, 0, text);
        EXPECT_EQ(panel->ScrollSwitch->enabled(), count == 8) << count;
    }
}

TEST_F(CommandListPanelTest, AMissingDefinitionIsLookedForUntilItArrives) {
    CommandListPanel* panel = Open(-2);
    ASSERT_TRUE(panel);
    Command(42, 0, Entry(1, "gem1"));
    EXPECT_EQ(Commands({"Goods1"}), 0);
    {
        std::lock_guard lock(packets.mutex);
        int n = 0;
        for (auto& [op, raw] : packets.sent) n += op == 0x3690 && raw.find("Goods1") != std::string::npos;
        EXPECT_EQ(n, 1) << "asked for by name";
    }
    Frames(12);  // 0.4 s
    // Arrives after the panel has already looked in vain, so only a repeated lookup within the
    // next twelve frames can fill the row.
    AddDefinition(5001, "Goods1", 3);
    Frames(12);
    EXPECT_EQ(panel->StatLabels[0]->text(), "3 - 4") << "the shown entry's values refresh";
    EXPECT_TRUE(Entries(*panel)[0]->DefinitionFound);
}

TEST_F(CommandListPanelTest, OnlyTicketsInTheBagCount) {
    AddItem(5, CommandListPanel::TicketGoodsId, 2);
    AddItem(48, CommandListPanel::TicketGoodsId, 1);
    // Places 5 and 48 give 2 + 1 = 3; place 60 and the negative place -62 must add nothing, or the
    // label would read up to 10.
    AddItem(60, CommandListPanel::TicketGoodsId, 3);
    AddItem(-62, CommandListPanel::TicketGoodsId, 4);
    CommandListPanel* panel = Open(-2);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->TicketLabel->text(), std::string(CommandListPanel::TicketPrefix) + "3");
}

TEST_F(CommandListPanelTest, TheResultRollsThenCountsDownThreeRealSeconds) {
    CommandListPanel* panel = Open(-2);
    ASSERT_TRUE(panel);
    Command(42, 1, "gem4");
    EXPECT_FALSE(panel->Rolling) << "no marker, no result";
    // At half scale a countdown on scaled time would last six unscaled seconds and miss the 3.0
    // expected below.
    engine::Time::SetTimeScale(0.5f);
    Command(42, 1, "gem4#won");
    ASSERT_TRUE(panel->Rolling);
    EXPECT_EQ(panel->ResultSprites[0]->spriteName(), "gem4");
    double shownAt = -1;
    std::vector<std::string> counts;
    // Runs until the result panel has appeared and gone again; 600 steps of 0.05 s cap the wait at
    // 30 s if it never does.
    for (int i = 0; i < 600 && (shownAt < 0 || panel->ResultPanel->gameObject()->activeSelf()); ++i) {
        Step(0.05);
        if (shownAt < 0 && panel->ResultPanel->gameObject()->activeSelf()) shownAt = engine::Time::unscaledTime();
        if (panel->CountdownRunning && (counts.empty() || counts.back() != panel->CountdownLabel->text()))
            counts.push_back(panel->CountdownLabel->text());
    }
    // The time scale is global, so it goes back to 1 before the assertion below can leave the
    // test.
    engine::Time::SetTimeScale(1);
    ASSERT_GE(shownAt, 0);
    EXPECT_FALSE(panel->Rolling);
    // Appearing and vanishing are each noticed only after a 0.05 s step, so the tolerance leaves
    // room for two steps.
    EXPECT_NEAR(engine::Time::unscaledTime() - shownAt, 3.0, 0.11) << "real seconds, whatever the scale";
    const std::string p(CommandListPanel::CountdownPrefix), s(CommandListPanel::CountdownSuffix);
    EXPECT_EQ(counts, (std::vector<std::string>{p + "3" + s, p + "2" + s, p + "1" + s}));
    EXPECT_FALSE(panel->ResultSprites[0]->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(panel->ResultPanel->alpha(), 1) << "faded in meanwhile";
}

}  // namespace
}  // namespace panelstest
