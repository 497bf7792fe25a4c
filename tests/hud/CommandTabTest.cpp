// The command tab window (window 73): the server's texts through the interface manager's 0x0D00
// routing, the countdown, the reward layouts of the window and of its rows, the claim rules, the
// bounded definition requests, the tab gating, and a whole flow at the local peer.
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "tests/hud/HudFixture.h"
#include "tools/devserver/DevServer.h"
#include "windows/hud/CommandRewards.h"
#include "windows/hud/CommandTabItem.h"
#include "windows/hud/CommandTabWindow.h"
#include "windows/hud/CommandTextPanel.h"
#include "windows/widgets/ItemSlotCell.h"

namespace hudtest {
namespace {

namespace ct = command_tab;

EnvelopeData Command(int32_t code, int32_t sub, const std::string& text) { return uitest::PanelText(code, sub, text); }

// n reward tokens for goods 5001.. (named "Goods k").
std::string Rewards(int n, int firstId = 5001) {
    std::string out;
    for (int k = 0; k < n; ++k) out += "@Goods " + std::to_string(k) + "_" + std::to_string(firstId + k) + "_" + std::to_string(k + 1) + "@";
    return out;
}

class CommandTabTest : public HudTest {
protected:
    void AddGoods(int32_t id, const std::string& name, std::shared_ptr<GameSession> on = nullptr) {
        sessiontest::PutGoods(*(on ? on : session), id, [&](InterGoodsTemplate& goods) {
            goods.IconId = 100 + id % 10;
            goods.Quality = 2;
            goods.Name = name;
        });
    }
    void AddRewardGoods(int n, int firstId = 5001) {
        for (int k = 0; k < n; ++k) AddGoods(firstId + k, "Goods " + std::to_string(k));
    }
    CommandTabWindow* Open() {
        Post(0x3800);
        if (!OpenWithin(73, 30)) return nullptr;
        Step();
        return manager->WindowObject(73)->GetComponent<CommandTabWindow>().get();
    }
    std::vector<engine::GameObject*> Children(engine::Transform* parent) {
        std::vector<engine::GameObject*> out;
        for (engine::Transform* child : parent->children()) out.push_back(child->gameObject());
        return out;
    }
    void Send(int32_t code, int32_t sub, const std::string& text) {
        Queue(0x0D00, Command(code, sub, text));
        Step();
    }
};

TEST_F(CommandTabTest, ItOpensOnTabTwoAndTheTabsAreGatedUntilTheAnswer) {
    CommandTabWindow* window = Open();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->CurrentTab, 2);
    EXPECT_FALSE(window->Ready);
    EXPECT_EQ(packets.Count(0x3404, std::string(ct::CommandB)), 1) << "tab 2 asked the server";
    EXPECT_EQ(window->TabSprites[2]->spriteName(), CommandTabWindow::SelectedTabSprite);
    EXPECT_EQ(window->TabSprites[0]->spriteName(), CommandTabWindow::NormalTabSprite);

    window->OnTab3Clicked();  // still waiting: ignored
    EXPECT_EQ(window->CurrentTab, 2);
    EXPECT_EQ(packets.Count(0x3404), 1);
    window->OnTab7Clicked();  // tab 7 does not wait
    EXPECT_EQ(window->CurrentTab, 7);
    EXPECT_TRUE(window->Ready);
    EXPECT_TRUE(window->Tab7Area->activeSelf());
    EXPECT_EQ(packets.Count(0x3404, std::string(ct::ArgumentE)), 1);
    window->OnTab0Clicked();
    EXPECT_EQ(window->CurrentTab, 0);
    EXPECT_EQ(packets.Count(0x3404), 3);
    // The answer (item rows) makes the window ready again.
    Send(27, 1, "head:x_y_z_can:tail");
    EXPECT_TRUE(window->Ready);

    // Every tab's command and argument.
    const std::string_view commands[8] = {ct::CommandA, ct::CommandA, ct::CommandB, ct::CommandB, ct::CommandA, ct::CommandA, ct::CommandC, ct::CommandA};
    const std::string_view arguments[8] = {ct::ArgumentA, ct::ArgumentB, ct::ArgumentB, ct::ArgumentA, ct::ArgumentC, ct::ArgumentD, ct::ArgumentA, ct::ArgumentE};
    for (int tab = 0; tab < 8; ++tab) {
        EXPECT_EQ(CommandTabWindow::TabCommand(tab), commands[tab]) << tab;
        EXPECT_EQ(CommandTabWindow::TabArgument(tab), arguments[tab]) << tab;
    }
}

TEST_F(CommandTabTest, TheCountdownShowsDaysHoursMinutesSecondsAndStopsAtZero) {
    EXPECT_EQ(CommandTabWindow::SplitCountdown(90061), (std::array<int32_t, 4>{1, 1, 1, 1}));
    EXPECT_EQ(CommandTabWindow::SplitCountdown(-5), (std::array<int32_t, 4>{0, 0, 0, 0}));
    CommandTabWindow* window = Open();
    ASSERT_TRUE(window);
    Send(27, 0, "90061?");  // tab 2 shows the second list
    auto shown = [&](int list) {
        std::string s;
        for (auto& l : window->CountdownLabels(list)) s += l->text() + ",";
        return s;
    };
    EXPECT_EQ(shown(1), "1,1,1,1,");
    EXPECT_TRUE(window->ClaimArea->activeSelf());
    Frames(35);  // a little over a second
    EXPECT_EQ(shown(1), "1,1,1,0,");
    engine::Time::SetTimeScale(0);  // the countdown runs in real time
    Frames(35);
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(window->Countdown, 90059);
    Send(28, 0, "1");
    Frames(70);
    EXPECT_EQ(window->Countdown, 0);
    EXPECT_EQ(shown(1), "0,0,0,0,");
    Send(29, 0, "");  // an empty text leaves the countdown alone
    EXPECT_EQ(window->Countdown, 0);
}

TEST_F(CommandTabTest, TheFeatureCodesReachTheirOperations) {
    CommandTabWindow* window = Open();
    ASSERT_TRUE(window);
    AddRewardGoods(9);
    // 25/0: item rows, layout 0: the head's fields, then nine rewards in two rows of the eight grid.
    Send(25, 0, "100_5_7_9_" + Rewards(9) + ":c42_can?");
    EXPECT_EQ(window->RangeLabels[0]->text(), "5");
    EXPECT_EQ(window->RangeLabels[1]->text(), "7" + std::string(ct::RangeSeparator) + "9");
    EXPECT_EQ(window->ClaimArgument, "c42");
    EXPECT_EQ(window->HeaderSprites[2]->spriteName(), ct::ClaimSprites[0]);
    auto cells = Children(window->RewardGrid.get());
    ASSERT_EQ(cells.size(), 9u);
    EXPECT_EQ(cells[8]->transform()->localPosition(), (engine::Vector3{0, -55, -2}));
    EXPECT_EQ(cells[7]->transform()->localPosition(), (engine::Vector3{385, 0, -2}));
    EXPECT_EQ(cells[0]->transform()->localScale().x, 0.5f);
    // A head of h[1] = 0 shows no limit in both labels.
    Send(26, 0, "100_0_1_2_" + Rewards(2) + ":c43_done?");
    EXPECT_EQ(window->RangeLabels[0]->text(), ct::NoLimitText);
    EXPECT_EQ(window->HeaderSprites[2]->spriteName(), ct::ClaimSprites[2]);
    ASSERT_EQ(Children(window->RewardGrid.get()).size(), 2u) << "a head sent again replaces the cells of the last one";
    // A text without ':' only sets the countdown and the open-range labels.
    Send(25, 0, "100_2");
    EXPECT_EQ(window->RangeLabels[0]->text(), ct::OpenRangeText);
    EXPECT_EQ(window->HeaderSprites[2]->spriteName(), ct::ClaimSprites[1]);
    // 25/2: the claim is confirmed.
    Send(25, 2, "");
    EXPECT_EQ(window->HeaderSprites[2]->spriteName(), ct::ClaimSprites[2]);

    // 26/1: text rows, layout 1 (the third field is the extra text).
    Send(26, 1, "1_3_Gold{Level_120}" + Rewards(2) + ":4_10_Silver" + std::string(ct::EndMarker));
    auto rows = Children(window->ListRoot.get());
    ASSERT_EQ(rows.size(), 2u);
    auto first = rows[0]->GetComponent<CommandTextPanel>();
    EXPECT_EQ(first->RangeLabel->text(), "1" + std::string(ct::RangeSeparator) + "3");
    EXPECT_EQ(first->ExtraLabel->text(), "Gold");
    EXPECT_TRUE(first->ExtraGroup->activeSelf());
    EXPECT_EQ(rows[1]->transform()->localPosition(), (engine::Vector3{0, -130, -3}));
    EXPECT_TRUE(window->Pages[1]->activeSelf());

    // 28-31/1: mode rows, the header by mode.
    for (int mode = 1; mode <= 4; ++mode) {
        window->ClearRows();
        Send(27 + mode, 1, "Title " + std::to_string(mode) + ":Row A_a1_can:Row B_a2_wait:end?");
        EXPECT_TRUE(window->Pages[0]->activeSelf()) << mode;
        EXPECT_EQ(window->ColumnLabels[0]->gameObject()->activeSelf(), mode == 1) << mode;
        EXPECT_EQ(window->ModeObject->activeSelf(), mode != 2) << mode;
        const int title = mode == 2 ? 1 : 0;
        EXPECT_EQ(window->TitleLabels[title]->text(), "Title " + std::to_string(mode)) << mode;
        auto made = Children(window->ListRoot.get());
        ASSERT_EQ(made.size(), 2u) << mode;
        auto item = made[0]->GetComponent<CommandTabItem>();
        EXPECT_EQ(item->Style, mode);
        EXPECT_EQ(item->ClaimArgument, "a1");
        EXPECT_TRUE((*item->StyleObject(mode == 2 ? 2 : 1))->activeSelf()) << mode;
    }

    // 27/2: the claimed row is marked; 35/0: the title.
    Send(27, 2, "a2?");
    auto made = Children(window->ListRoot.get());
    EXPECT_TRUE(made[1]->GetComponent<CommandTabItem>()->StampObject->activeSelf());
    EXPECT_FALSE(made[0]->GetComponent<CommandTabItem>()->StampObject->activeSelf());
    Send(35, 0, "Spring festival" + std::string(ct::OpenRangeText) + "ignored");
    EXPECT_EQ(window->TitleLabel->text(), std::string(CommandTabWindow::TitlePrefix2) + "Spring festival");
    Send(35, 0, "*Top players" + std::string(ct::OpenRangeText));
    EXPECT_EQ(window->TitleLabel->text(), std::string(CommandTabWindow::TitlePrefix1) + "*Top players");
}

TEST_F(CommandTabTest, TabItemsAreLaidOutByTheirRewardCount) {
    CommandTabWindow* window = Open();
    ASSERT_TRUE(window);
    AddRewardGoods(14);
    // Rows 1..3 are items (the first and last rows are not): rewards 4, 7 and 14.
    Send(27, 1, "head:" + Rewards(4) + "First_x_c1_wait:" + Rewards(7) + "Second_x_c2_can:" + Rewards(14) + "[S1]Third_x_c3_done:tail?");
    auto rows = Children(window->ListRoot.get());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->transform()->localPosition(), (engine::Vector3{0, 0, -2}));
    EXPECT_EQ(rows[2]->transform()->localPosition(), (engine::Vector3{0, -260, -2}));
    auto cellsOf = [&](engine::GameObject* row) { return Children(row->GetComponent<CommandTabItem>()->RewardGrid.get()); };
    auto four = cellsOf(rows[0]);
    ASSERT_EQ(four.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(four[static_cast<size_t>(i)]->transform()->localPosition(), (engine::Vector3{80.0f * static_cast<float>(i), -15, -2}));
        EXPECT_EQ(four[static_cast<size_t>(i)]->transform()->localScale().x, 0.75f);
    }
    auto seven = cellsOf(rows[1]);
    ASSERT_EQ(seven.size(), 7u);
    EXPECT_EQ(seven[5]->transform()->localPosition(), (engine::Vector3{275, 0, -2}));
    EXPECT_EQ(seven[6]->transform()->localPosition(), (engine::Vector3{0, -55, -2}));
    auto fourteen = cellsOf(rows[2]);
    EXPECT_EQ(fourteen.size(), 12u) << "at most twelve cells";
    EXPECT_EQ(fourteen[11]->transform()->localPosition(), (engine::Vector3{275, -55, -2}));
    // The cells show their goods; the names lose their server tag.
    EXPECT_EQ(four[0]->GetComponent<ItemSlotCell>()->DefinitionName, "Goods 0");
    EXPECT_EQ(rows[2]->GetComponent<CommandTabItem>()->NameLabel->text(), "Third");
    EXPECT_EQ(rows[1]->GetComponent<CommandTabItem>()->IconSprite->spriteName(), CommandTabItem::IconSprites[1]);

    // The claim works only in state 0.
    const int before = packets.Count(0x3404);
    rows[0]->GetComponent<CommandTabItem>()->OnClaimClicked();  // pending
    rows[2]->GetComponent<CommandTabItem>()->OnClaimClicked();  // claimed
    EXPECT_EQ(packets.Count(0x3404), before);
    rows[1]->GetComponent<CommandTabItem>()->OnClaimClicked();
    EXPECT_EQ(packets.Count(0x3404), before + 1);
    EXPECT_EQ(packets.Count(0x3404, "c2"), 1);
    EXPECT_EQ(packets.Count(0x3404, std::string(ct::CommandC)), 1) << "style 0 claims with the tab-6 command";
    // The window's claim button too.
    window->HeaderSprites[2]->SetSpriteName(std::string(ct::ClaimSprites[1]));
    window->OnClaimClicked();
    EXPECT_EQ(packets.Count(0x3404), before + 1);
}

// A reward cell's count, of any length, ends inside the cell's back after its "x", in the window's
// own reward row and in an item row; a cell whose goods have not come shows its count and its loading
// mark, never a lone "x".
TEST_F(CommandTabTest, ARewardCountOfAnyLengthEndsInsideItsCell) {
    CommandTabWindow* window = Open();
    ASSERT_TRUE(window);
    AddGoods(5001, "Pearl");
    for (const char* count : {"5", "99", "9999", "15000", "250000000"}) {
        SCOPED_TRACE(count);
        const std::string reward = "@Pearl_5001_" + std::string(count) + "@";
        window->ClearRows();
        Step();
        Send(25, 0, "3600_1_3_5_" + reward + ":c1_can?");
        Send(27, 1, "head:" + reward + "First_x_c1_wait:" + reward + "@Lost_5999_3@Second_x_c2_can:tail?");
        std::vector<engine::GameObject*> cells = Children(window->RewardGrid.get());
        for (engine::GameObject* row : Children(window->ListRoot.get()))
            for (engine::GameObject* cell : Children(row->GetComponent<CommandTabItem>()->RewardGrid.get())) cells.push_back(cell);
        ASSERT_EQ(cells.size(), 4u);
        for (engine::GameObject* cell : cells) {
            auto label = cell->transform()->Find("Count")->gameObject()->GetComponent<UILabel>();
            auto times = cell->transform()->Find("Times");
            if (cell->GetComponent<ItemSlotCell>()->DefinitionName != "Pearl") {
                // Its goods on their way: its count after its "x", and its loading mark.
                EXPECT_EQ(label->text(), "3");
                EXPECT_EQ(times->gameObject()->activeSelf(), !label->text().empty()) << "a lone \"x\"";
                EXPECT_TRUE(cell->transform()->Find("Loading")->gameObject()->activeSelf());
                continue;
            }
            EXPECT_TRUE(times->gameObject()->activeSelf());
            EXPECT_EQ(label->text(), ItemSlotCell::CountText(std::stoi(count)));
            const float right = label->transform()->localPosition().x + label->printedSize().x;
            EXPECT_LE(right, 48 - ct::CountMargin + 0.01f) << label->text() << " in a cell 96 wide";
            EXPECT_LT(times->localPosition().x, label->transform()->localPosition().x) << "the x before the count";
        }
    }
}

TEST_F(CommandTabTest, MissingDefinitionsAreAskedForABoundedNumberOfTimes) {
    CommandTabWindow* window = Open();
    ASSERT_TRUE(window);
    // An item row with one missing goods: one request at the build and at most four re-sends.
    Send(27, 1, "head:@Lost_9001_1@Row_x_c1_can:tail?");
    Frames(300);
    EXPECT_EQ(packets.Count(0x3690, "Lost"), 5);
    // A text row: the same bound.
    window->ClearRows();
    Send(26, 1, "1_2_Extra@Gone_9002_1@" + std::string(ct::EndMarker));
    Frames(300);
    EXPECT_EQ(packets.Count(0x3690, "Gone"), 5);
    // The window's own cells: five passes, also beside a cell whose goods are known, and a definition
    // that arrives fills the cell.
    AddGoods(9004, "Known");
    Send(25, 0, "100_5_3_7_@Known_9004_1@@Late_9003_2@:c9_can?");
    Frames(300);
    EXPECT_EQ(packets.Count(0x3690, "Late"), 5);
    AddGoods(9003, "Late");
    window->RetryRewardCells();
    auto cells = Children(window->RewardGrid.get());
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(cells.back()->GetComponent<ItemSlotCell>()->DefinitionName, "Late");
}

TEST_F(CommandTabTest, AFlowAtTheLocalPeer) {
    // The peer answers tab 2 with item rows whose goods it defines on request, and records the claim.
    const std::string rows = "head:@Dew_1001_3@@Ore_1002_1@Dawn_x_k1_can:@Ore_1002_2@Dusk_x_k2_done:tail?";
    const std::string scenario = std::string("{\"goods\": [{\"id\": 1001, \"name\": \"Dew\", \"icon\": 101}, {\"id\": 1002, \"name\": \"Ore\", \"icon\": 102}],") +
                                 "\"text_replies\": {\"" + std::string(ct::CommandB) + " " + std::string(ct::ArgumentB) +
                                 "\": [{\"opcode\": \"0x3402\", \"fields\": [{\"u32\": 0}, {\"i32\": 27}, {\"i32\": 1}, {\"text\": \"" + rows + "\"}]}]}}";
    devserver::DevServer game(devserver::DevServer::Options::Quiet(scenario));
    ASSERT_NE(game.Start(), 0);
    std::shared_ptr<GameSession> live;
    ASSERT_TRUE(JoinPeer(game, live));
    CommandTabWindow* window = Open();
    ASSERT_TRUE(window);
    ASSERT_TRUE(RunUntil([&] { return window->ListRoot->children().size() == 2; }));
    auto items = Children(window->ListRoot.get());
    auto firstCells = Children(items[0]->GetComponent<CommandTabItem>()->RewardGrid.get());
    ASSERT_EQ(firstCells.size(), 2u);
    // The definitions come from the peer; the retry fills the cells.
    ASSERT_TRUE(RunUntil([&] { return !firstCells[1]->GetComponent<ItemSlotCell>()->DefinitionName.empty(); }));
    EXPECT_EQ(firstCells[0]->GetComponent<ItemSlotCell>()->DefinitionName, "Dew");
    items[1]->GetComponent<CommandTabItem>()->OnClaimClicked();  // claimed already: nothing
    items[0]->GetComponent<CommandTabItem>()->OnClaimClicked();
    ASSERT_TRUE(RunUntil([&] {
        for (const auto& r : game.Requests())
            if (r.opcode == 0x3404 && r.Text(2) == "k1") return true;
        return false;
    }));
    int claims = 0;
    for (const auto& r : game.Requests()) {
        if (r.opcode != 0x3404 || (r.Text(2) != "k1" && r.Text(2) != "k2")) continue;
        ++claims;
        EXPECT_EQ(r.Text(0), ct::CommandC);
        EXPECT_EQ(r.Text(1), "");
    }
    EXPECT_EQ(claims, 1);
    LeavePeer(game, live);
}

}  // namespace
}  // namespace hudtest
