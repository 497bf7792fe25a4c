// The tabbed window and the command item window against the local peer: the host's bundle and its
// panels come from the peer's content server; the option grid's record and terms, its upgrade two
// seconds after the click while the tabs are held, its batch result that stops early; the option rows'
// three modes; the command list's text and result; the command item window's upgrade recipe.
#include <chrono>
#include <thread>

#include "platform/engine/Physics.h"
#include "platform/ui/UILabel.h"
#include "tests/panels/PanelsFixture.h"
#include "tests/ui_manager/ContentPeerFixture.h"
#include "windows/options/OptionGridPanel.h"
#include "windows/options/OptionRowPanel.h"
#include "windows/panels/CommandItemWindow.h"
#include "windows/panels/CommandListItem.h"
#include "windows/panels/CommandListPanel.h"

namespace panelstest {
namespace {

using devserver::scenario_text::Ints;

std::string Text3402(int panel, int mode, const std::string& text) {
    return "[{\"opcode\": \"0x3402\", \"fields\": [{\"u32\": 0}, " + Ints({panel, mode}) + ", {\"text\": \"" + text + "\"}]}]";
}

devserver::DevServer::Options PeerOptions() {
    // 0x34C3 brings the option's record (0x34C1) and its terms (0x34C2); a batch stops (4) after 3 of
    // 10 steps; the add-on modes are answered; the command list and the command item window get texts.
    const std::string scenario =
        "{\"replies\": {"
        "\"0x34C3\": [{\"opcode\": \"0x34C1\", \"fields\": [" + Ints({200, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 31}) + "]},"
        "             {\"opcode\": \"0x34C2\", \"fields\": [" + Ints({12, 700}) + ", {\"text\": \"\"}, " + Ints({35, 2, 60, 0}) + "]}],"
        "\"0x3FD6\": [{\"opcode\": \"0x3FD7\", \"fields\": [" + Ints({200, 4, 3, 0, 0, 0, 0, 0, 0}) + "]}],"
        "\"0x34B9\": [{\"opcode\": \"0x34BA\", \"fields\": [{\"text\": \"Frost suits it\"}, " + Ints({8}) + "]}]"
        "}, \"text_replies\": {"
        "\"ow42 list\": " + Text3402(42, 0, "@Goods1_gem1_First_arg1_One@@Goods2_gem2_Second_arg2_Two@") + ","
        "\"ow42 arg2\": " + Text3402(42, 1, "gem2#won") + ","
        "\"ow59 open\": " + Text3402(18, 0, "100#2;200#2;300#2;400#2;500#2;600#2;700#2;800#2;900#2?") +
        "}}";
    return devserver::DevServer::Options::Quiet(scenario);
}

class PeerFlowTest : public uitest::ContentPeerTest<PanelsTest> {
protected:
    explicit PeerFlowTest(devserver::DevServer::Options options = PeerOptions()) : ContentPeerTest(std::move(options)) {}
    std::vector<std::vector<int64_t>> AtPeer(uint16_t opcode, size_t fields) { return game.RequestNumbers(opcode, fields); }
    size_t TextsAtPeer(const std::string& command, const std::string& argument) {
        size_t n = 0;
        for (const auto& r : game.Requests()) n += r.opcode == 0x3404 && r.Text(0) == command && r.Text(2) == argument;
        return n;
    }
    static bool TabsEnabled(TabbedPanelHost& host) {
        for (auto& button : host.TabButtons)
            if (!button->GetComponent<engine::Collider>()->enabled()) return false;
        return true;
    }
};

TEST_F(PeerFlowTest, TheTabbedWindowAndItsPanelsWorkAtThePeer) {
    auto player = live->GetPlayer();
    player->PlayerClassCode = 100;
    player->Level = 40;
    player->CurrencyA = 5000;
    AddGoods(70001, 5, 2, std::string(OptionGridPanel::MaterialName));
    AddItem(3, 70001, 9);
    AddGoods(20001, 7, 3, "Axe");
    AddItem(-4, 20001)->AttrValue = 2;

    Post(0x0700, {}, -1);
    ASSERT_TRUE(RunUntil([&] { return manager->WindowExists(6); }));
    EXPECT_EQ(content.CountRequests("windows/TabbedPanelHost.window.pack"), 1u);
    auto host = manager->WindowObject(6)->GetComponent<TabbedPanelHost>();
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(host->OptionGridObject); })) << "tab 1 from the content server";
    auto grid = host->OptionGridObject->GetComponent<OptionGridPanel>();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->Host.get(), host.get());
    ASSERT_TRUE(RunUntil([&] { return !AtPeer(0x34C3, 2).empty(); }));
    // The record (0x8504) and the terms (0x8505) come through the host.
    ASSERT_TRUE(RunUntil([&] { return grid->Levels[0] == 6 && grid->RequiredCount == 2; }));

    grid->Upgrade();
    Step();
    EXPECT_FALSE(TabsEnabled(*host)) << "the tabs are held while the effect runs";
    Frames(45);
    EXPECT_TRUE(AtPeer(0x3A10, 2).empty()) << "not before two seconds";
    Frames(16);
    ASSERT_TRUE(RunUntil([&] { return !AtPeer(0x3A10, 2).empty(); }));
    EXPECT_EQ(AtPeer(0x3A10, 2), (std::vector<std::vector<int64_t>>{{100, -1}}));
    Frames(30);
    EXPECT_TRUE(TabsEnabled(*host));

    grid->UpgradeTen();
    Frames(61);
    ASSERT_TRUE(RunUntil([&] { return grid->BatchCount == 7; })) << "result 4 after 3 steps";

    // Tab 4: the first row is chosen; its three modes reach the peer and the reply comes back.
    host->OnOptionRowTab();
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(host->OptionRowObject); }));
    EXPECT_FALSE(host->OptionGridObject) << "the panel left is gone";
    Step();
    auto rows = host->OptionRowObject->GetComponent<OptionRowPanel>();
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->CurrentKind, 0);
    rows->SendMode0();
    ASSERT_TRUE(RunUntil([&] { return rows->DetailLabels[1]->text() == "Frost suits it"; })) << "0x8506 through the host";
    rows->SendMode1();
    rows->SendMode2();
    ASSERT_TRUE(RunUntil([&] { return AtPeer(0x34B9, 2).size() == 3; }));
    EXPECT_EQ(AtPeer(0x34B9, 2), (std::vector<std::vector<int64_t>>{{-4, 0}, {-4, 1}, {-4, 2}}));

    // Tab 5: the list the peer sends, the second entry's draw and its result.
    host->OnCommandListTab();
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(host->CommandListObject); }));
    auto list = host->CommandListObject->GetComponent<CommandListPanel>();
    ASSERT_TRUE(RunUntil([&] { return list->EntryParent->gameObject()->GetComponentsInChildren<CommandListItem>().size() == 2; }));
    list->SelectEntry(engine::Ref<engine::GameObject>(list->EntryParent->gameObject()->GetComponentsInChildren<CommandListItem>()[1]->gameObject()));
    list->OnActionClick();
    ASSERT_TRUE(RunUntil([&] { return list->Rolling; }));
    EXPECT_EQ(TextsAtPeer("ow42", "arg2"), 1u);
    EXPECT_EQ(list->ResultSprites[0]->spriteName(), "gem2");
}

TEST_F(PeerFlowTest, TheCommandItemWindowUpgradesAtThePeer) {
    auto player = live->GetPlayer();
    player->Name = "Hero";
    player->CurrencyA = 400;
    for (int32_t id = 310001; id <= 310010; ++id) AddGoods(id, 200 + id % 100, 3, "Blade " + std::to_string(id - 310000));
    for (int32_t id = 10846; id <= 10855; ++id) AddGoods(id, 300 + id % 100, 2, "Shard");
    AddGoods(19057, 400, 1, "Seal");
    AddItem(-62, 310004);
    AddItem(7, 10850, 1);
    AddItem(8, 19057, 2);
    Post(0x2101);
    ASSERT_TRUE(RunUntil([&] { return manager->WindowExists(59); }));
    auto window = manager->WindowObject(59)->GetComponent<CommandItemWindow>();
    ASSERT_TRUE(RunUntil([&] { return window->CurrentTier == 310005; })) << "the peer's requirement values place the view";
    ASSERT_TRUE(window->CanUpgradeFlag);
    window->OnUpgrade();
    ASSERT_TRUE(RunUntil([&] { return TextsAtPeer("ow59", "1105") == 1; })) << "1102 + t";
    EXPECT_EQ(TextsAtPeer("ow59", "open"), 1u);
}

// The demo world answers what the windows ask at their start, so that each shows content in the
// running client.
class DemoWorldTest : public PeerFlowTest {
protected:
    static devserver::DevServer::Options DemoOptions() {
        return devserver::DevServer::Options::QuietFile(std::string(CELLREALM_SOURCE_DIR) + "/tools/devserver/scenarios/demo_world.json");
    }
    DemoWorldTest() : PeerFlowTest(DemoOptions()) {}
};

TEST_F(DemoWorldTest, TheCommandListAndTheTierViewGetTheirTexts) {
    AddItem(-62, 310003);
    Post(0x0700, {}, 2);
    ASSERT_TRUE(RunUntil([&] { return manager->WindowExists(6); }));
    auto host = manager->WindowObject(6)->GetComponent<TabbedPanelHost>();
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(host->CommandListObject); }));
    auto list = host->CommandListObject->GetComponent<CommandListPanel>();
    ASSERT_TRUE(RunUntil([&] { return list->EntryParent->gameObject()->GetComponentsInChildren<CommandListItem>().size() == 3; }));
    EXPECT_EQ(list->SelectedArgument, "arg2") << "the second preset";
    manager->CloseCurrentWindow(true);
    Post(0x2101);
    ASSERT_TRUE(RunUntil([&] { return manager->WindowExists(59); }));
    auto window = manager->WindowObject(59)->GetComponent<CommandItemWindow>();
    ASSERT_TRUE(RunUntil([&] { return window->CurrentTier == 310004 && window->TierNameLabel->text() == "Blade of tier 4"; }))
        << "values and definitions from the demo world";
}

}  // namespace
}  // namespace panelstest
