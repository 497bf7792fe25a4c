// The skill panel opened as window 5: its rows per profession, the learned skills' stages and values,
// the grid's places, and using a skill from the bar.
#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"
#include "protocol/SessionTables.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterProgressEntry.h"
#include "protocol/records/InterSkillEntry.h"
#include "tasks/PlayerContext.h"
#include "tasks/SkillListItem.h"
#include "tasks/SkillPanel.h"
#include "tests/tasks_ui/TasksUiFixture.h"

namespace tasksui {
namespace {

class SkillPanelTest : public TasksUiTest {
protected:
    // Shortcuts is static and its callbacks capture a test's local vectors by reference. Left in
    // place, they would refer to dead variables when the next test opens a panel.
    ~SkillPanelTest() override { SkillPanel::Shortcuts = {}; }
    // The entry's ValueA is the stage, ValueB the progress within it and ValueC a busy mark, where
    // anything but 0 keeps the skill from being cast.
    void Learn(int32_t id, int32_t stage, int32_t progress, int32_t busy = 0) {
        auto entry = std::make_shared<InterSkillEntry>();
        entry->Id = id;
        entry->ValueA = stage;
        entry->ValueB = progress;
        entry->ValueC = busy;
        session->Player.Get()->Skills.Set(id, entry);
    }
    // Value2 to Value4 are the progress needed at stages 0, 1 and 2, followed by the base and the
    // increment of the power. The table is keyed by the skill id, which is also repeated in
    // Value1.
    void Define(int32_t id, int32_t stage1, int32_t stage2, int32_t stage3, int32_t base, int32_t increment) {
        auto d = std::make_shared<InterProgressEntry>();
        d->Value1 = id;
        d->Value2 = stage1;
        d->Value3 = stage2;
        d->Value4 = stage3;
        d->Value5 = base;
        d->Value6 = increment;
        session->GetProgressCounters()->Set(id, d);
    }
    engine::Ref<SkillPanel> Open() {
        auto window = Present(5);
        if (!window) return {};
        // Gives the window a frame to build its entries before a test reads them.
        Step();
        return window->GetComponent<SkillPanel>();
    }
    // Returns an empty reference when the skill has no row, so callers that use the result
    // directly must ask for an id the current profession lists.
    static engine::Ref<SkillListItem> Entry(SkillPanel& panel, int32_t id) {
        for (auto& e : panel.Entries)
            if (e && e->SkillId == id) return e;
        return {};
    }
};

TEST_F(SkillPanelTest, EveryProfessionListsItsOwnSkillsLearnedOrNot) {
    struct Case {
        int32_t profession;
        size_t rows;
        int32_t firstOwn;
    };
    // Nothing is learned in this test, so the counts include unlearned skills. Each list starts
    // with the shared skill 100, goes on with the profession's own and ends with 800.
    const Case cases[] = {{100, 8, 101}, {101, 13, 401}, {102, 12, 501}};
    for (const Case& c : cases) {
        // The profession has to be set before opening, since the panel makes its rows for the
        // class the player has at that moment.
        session->Player.Get()->PlayerClassCode = c.profession;
        auto panel = Open();
        ASSERT_TRUE(panel) << c.profession;
        ASSERT_EQ(panel->Entries.size(), c.rows) << c.profession;
        EXPECT_EQ(panel->Entries[0]->SkillId, 100);
        EXPECT_EQ(panel->Entries[1]->SkillId, c.firstOwn);
        EXPECT_EQ(panel->Entries.back()->SkillId, 800);
        for (auto& e : panel->Entries) EXPECT_TRUE(PlayerContext::AppliesTo(e->SkillId, c.profession));
        // The old window must be gone before the next round, or its entries could be read in place
        // of those for the next profession.
        manager->CloseCurrentWindow(true);
        Step();
    }
}

TEST_F(SkillPanelTest, LearnedSkillsShowTheirStageProgressAndValue) {
    session->Player.Get()->PlayerClassCode = 100;
    Learn(101, 1, 30);
    // Skill 101 is at stage 1, so its progress of 30 is measured against the second threshold, 60.
    // Measured against the first, 20, the bar would be over full.
    Define(101, 20, 60, 90, 40, 10);
    Learn(102, 0, 5);  // no definition
    auto panel = Open();
    ASSERT_TRUE(panel);
    auto learned = Entry(*panel, 101);
    EXPECT_TRUE(learned->Learned);
    EXPECT_FLOAT_EQ(learned->Progress->value(), 0.5f);       // 30 of the 60 stage 2 needs
    EXPECT_TRUE(learned->Progress->transform()->IsChildOf(learned->transform()));
    EXPECT_EQ(learned->FirstNumber->text(), "Power: 45 points");  // 40 + (10 x 2) / 4
    EXPECT_EQ(learned->LevelLabel->text(), "Stage 1");
    EXPECT_EQ(learned->SecondNumber->text(), "Learn at: Lv.2");  // the row's learn level
    // A learned skill without a definition shows zeros; it doesn't fall back on the built-in row
    // as an unlearned skill does.
    auto undefined = Entry(*panel, 102);
    EXPECT_EQ(undefined->FirstNumber->text(), "Power: 0 points");
    EXPECT_FLOAT_EQ(undefined->Progress->value(), 0);
    auto unknown = Entry(*panel, 103);
    EXPECT_FALSE(unknown->Learned);
    EXPECT_EQ(unknown->LevelLabel->text(), "") << "no stage, no level";
    const auto* row = PlayerContext::FindRow(103);
    // For an unlearned skill the row's columns 6 and 5 take the place of base and increment in the
    // same formula. The division is on whole numbers, so a remainder is dropped.
    EXPECT_EQ(unknown->FirstNumber->text(), "Power: " + std::to_string((*row)[6] + ((*row)[5] * 2) / 4) + " points");
    // Skill 800 counts as learned although this test never taught it, and it has no power figure
    // to show.
    auto mount = Entry(*panel, 800);
    EXPECT_TRUE(mount->Learned);
    EXPECT_EQ(mount->LevelLabel->text(), "Stage 1");
    EXPECT_FALSE(mount->FirstNumber->gameObject()->activeSelf());

    // Two columns 150 apart in rows: x -265.6 and 267.
    EXPECT_EQ(panel->Entries[0]->transform()->localPosition(), (engine::Vector3{-265.6f, 189, 0}));
    // Entries fill the grid from left to right: entry i goes to column i % 2 and row i / 2, with y
    // = 189 - 150 * (i / 2). Entry 1 shares the first row and entry 2 starts the second at y 39.
    EXPECT_NEAR(panel->Entries[1]->transform()->localPosition().x, 267, 1e-3);
    EXPECT_EQ(panel->Entries[2]->transform()->localPosition(), (engine::Vector3{-265.6f, 39, 0}));
    EXPECT_EQ(panel->Entries[0]->gameObject()->name(), SkillPanel::EntryName(100));
}

TEST_F(SkillPanelTest, EntriesOnTheBarUseTheirSkillAndOthersAreAssigned) {
    session->Player.Get()->PlayerClassCode = 100;
    Learn(103, 2, 10, 0);
    Learn(104, 2, 10, 1);  // busy: no self-cast
    std::vector<int32_t> assigned, used;
    // The bar is replaced by callbacks that report 103 and 104 as its contents and record what the
    // panel asks for. They must be set before the panel opens, because the marks are checked right
    // after.
    SkillPanel::Shortcuts.SlotIds = [] { return std::vector<int32_t>{103, 104}; };
    SkillPanel::Shortcuts.CreateSlotObjects = [&](int32_t id) { assigned.push_back(id); };
    SkillPanel::Shortcuts.UseSkillEntry = [&](int32_t id, int32_t) { used.push_back(id); };
    auto panel = Open();
    ASSERT_TRUE(panel);
    auto roar = Entry(*panel, 103);
    EXPECT_TRUE(roar->Marked());
    EXPECT_FALSE(Entry(*panel, 101)->Marked());
    // Using a skill from the bar does three things: it calls UseSkillEntry, sends one 0x3250
    // packet and takes the mark off the entry.
    roar->OnClick();
    EXPECT_EQ(used, (std::vector<int32_t>{103}));
    EXPECT_EQ(packets.Count(0x3250), 1);
    EXPECT_FALSE(roar->Marked());
    // Skill 104 is on the bar too, but its busy value of 1 stops the cast, so the packet count
    // stays at 1.
    Entry(*panel, 104)->OnClick();
    EXPECT_EQ(packets.Count(0x3250), 1);
    // Skill 101 is not on the bar, so the click offers it for a slot instead of using it, and the
    // backdrop is up while that choice is open.
    Entry(*panel, 101)->OnClick();
    EXPECT_EQ(assigned, (std::vector<int32_t>{101}));
    EXPECT_TRUE(panel->Backdrop->activeSelf());
    // Ending the assignment hides the backdrop and marks the entries from the bar's contents
    // again, which gives 103 back the mark its use had removed.
    panel->ResetSlots();
    EXPECT_FALSE(panel->Backdrop->activeSelf());
    EXPECT_TRUE(roar->Marked());
}

}  // namespace
}  // namespace tasksui
