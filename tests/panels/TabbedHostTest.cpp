// The tabbed window's host: which tab its opening shows, tab changes that drop the panel left and a
// download overtaken by another tab, the definitions it asks for, and the close button.
#include "platform/engine/Transform.h"
#include "platform/ui/UISprite.h"
#include "tests/panels/PanelsFixture.h"
#include "windows/panels/CommandListPanel.h"

namespace panelstest {
namespace {

using TabbedHostTest = PanelsTest;

// The tab sprites are indexed from zero while the tabs count from 1, so tab 1 is TabSprites[0] and
// the command list, tab 5, is TabSprites[4].
TEST_F(TabbedHostTest, OpeningWithoutASelectionAsksForTheFirstTab) {
    TabbedPanelHost* host = OpenHost(-1);
    ASSERT_TRUE(host);
    EXPECT_EQ(host->CurrentTab, 1);
    EXPECT_TRUE(host->OptionGridRequested);
    ASSERT_EQ(host->TabSprites.size(), 5u);
    EXPECT_EQ(host->TabSprites[0]->spriteName(), TabbedPanelHost::SelectedTabSprite);
    EXPECT_FLOAT_EQ(host->TabSprites[0]->transform()->localScale().y, 50);
    // This must be checked before more frames run: OpenHost steps only once after the window
    // appears, so the panel is still on its way.
    EXPECT_TRUE(indicator->activeSelf()) << "the cover shows while the panel loads";
    host->OnCommandListTab();
    ASSERT_TRUE(PanelShown(*host, &TabbedPanelHost::CommandListObject));
    EXPECT_FALSE(host->OptionGridRequested) << "the tab left is idle again";
    EXPECT_FALSE(host->OptionGridObject);
    EXPECT_FALSE(indicator->activeSelf()) << "the panel's arrival hides the cover";
    EXPECT_EQ(host->TabSprites[4]->spriteName(), TabbedPanelHost::SelectedTabSprite);
    EXPECT_EQ(host->TabSprites[0]->spriteName(), TabbedPanelHost::NormalTabSprite);
    EXPECT_FLOAT_EQ(host->TabSprites[0]->transform()->localScale().y, 39);
    // The panel hangs under the host's PanelParent, not directly under the window.
    EXPECT_EQ(host->CommandListObject->transform()->parent().get(), host->PanelParent->transform());
}

// The selection counts from 1, so 2 picks PresetSprites[1], and it leads to tab 5 instead of tab
// 1.
TEST_F(TabbedHostTest, ASelectionOpensTheCommandListWithItsPreset) {
    TabbedPanelHost* host = OpenHost(2);
    ASSERT_TRUE(host);
    EXPECT_EQ(host->PendingCommandSelection, 2);
    ASSERT_TRUE(PanelShown(*host, &TabbedPanelHost::CommandListObject));
    EXPECT_EQ(host->CurrentTab, 5);
    auto panel = host->CommandListObject->GetComponent<CommandListPanel>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->PresetSpriteName, CommandListPanel::PresetSprites[1]);
    // The shown tab's button does nothing: the same panel stays.
    const engine::Ref<engine::GameObject> shown = host->CommandListObject;
    // Comparing the reference catches a panel that was dropped and built anew; the five frames
    // give such a reload time to show.
    host->OnCommandListTab();
    Frames(5);
    EXPECT_EQ(host->CommandListObject, shown);
}

TEST_F(TabbedHostTest, ADownloadOvertakenByAnotherTabIsDropped) {
    TabbedPanelHost* host = OpenHost(1);  // the command list's download is under way
    ASSERT_TRUE(host);
    ASSERT_TRUE(host->CommandListRequested);
    host->OnOptionRowTab();
    // The frames let the overtaken download finish, so that its result has a chance to turn up
    // wrongly.
    Frames(10);
    EXPECT_FALSE(host->CommandListObject);
    // The search covers the window's whole tree, because a late panel could be built there without
    // being stored in CommandListObject.
    EXPECT_FALSE(manager->WindowObject(6)->GetComponentInChildren<CommandListPanel>()) << "the late panel is never built";
    host->OnCommandListTab();
    ASSERT_TRUE(PanelShown(*host, &TabbedPanelHost::CommandListObject));
    EXPECT_EQ(manager->WindowObject(6)->GetComponentsInChildren<CommandListPanel>().size(), 1u);
}

TEST_F(TabbedHostTest, TheFamilyDefinitionsAreAskedForOnlyWhenMissing) {
    ASSERT_TRUE(OpenHost());
    // One definition for 139000 plus 6 kinds of 7 grades gives 1 + 42 = 43. The ids are 130000 +
    // 10 * kind + grade, so kind 5 with grade 6 is 130056, the last one, and 130007 falls in the
    // gap before 130010.
    EXPECT_EQ(Sent(0x3690), 43);
    EXPECT_EQ(DefinitionRequests(139000), 1);
    EXPECT_EQ(DefinitionRequests(130056), 1);
    EXPECT_EQ(DefinitionRequests(130007), 0) << "grades run 0 to 6";
    manager->CloseCurrentWindow(true);
    Step();
    AddGoods(139000, 1, 1);
    for (int kind = 0; kind < 6; ++kind)
        for (int grade = 0; grade < 7; ++grade) AddGoods(130000 + 10 * kind + grade, 1, 1);
    {
        // The requests of the first opening are cleared, or the 43 would still be counted after
        // the second.
        std::lock_guard lock(packets.mutex);
        packets.sent.clear();
    }
    ASSERT_TRUE(OpenHost());
    EXPECT_EQ(Sent(0x3690), 0);
}

TEST_F(TabbedHostTest, TheCloseButtonPostsItsObjectAndTheWindowGoes) {
    TabbedPanelHost* host = OpenHost();
    ASSERT_TRUE(host);
    host->OnCloseClick();
    // The message is looked for before any frame runs, while it still waits to be handled.
    EXPECT_TRUE(manager->Posted_(0x3000));
    Frames(5);
    EXPECT_FALSE(manager->WindowExists(6)) << "the close puts the window away";
}

}  // namespace
}  // namespace panelstest
