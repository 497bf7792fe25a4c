// The option grid: option ids of the player's page, the option records and their bonuses, the terms
// reply in the detail labels, the upgrade's two-second effect with the host's tabs held, the refusals
// and the batch forms.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UICheckbox.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UITexture.h"
#include "protocol/IntegerTable.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/records/InterEquipWindow.h"
#include "tests/options/OptionsFixture.h"
#include "windows/options/OptionGridPanel.h"

namespace optionstest {
namespace {

// Stands in for the tabbed host: records what the panel asks of its tab buttons.
class HostStandIn : public engine::MonoBehaviour {
public:
    // Holds changes of state rather than calls: false then true reads as tabs held once and
    // released once.
    std::vector<bool> calls;
    // A repeated value is dropped, so the tests do not depend on how often the panel asks for the
    // same state.
    void SetTabButtonsEnabled(bool enabled) {
        if (calls.empty() || calls.back() != enabled) calls.push_back(enabled);
    }
    static void DescribeMessages(engine::MessageTable& table) {
        MonoBehaviour::DescribeMessages(table);
        table.Add("SetTabButtonsEnabled", &HostStandIn::SetTabButtonsEnabled);
    }
};

// Supplies the player, the option tables and the reply tables the panel works from. Tests fill
// these first, then call Open, then play the server's part through ShowDetail and ApplyResult.
class OptionGridTest : public OptionsTest {
protected:
    // Class code 101 leads to page 1, whose option ids start at 200. Level 30 and currency 5000
    // let an upgrade through unless a test lowers the currency or raises the option's level.
    OptionGridTest() {
        auto player = session->GetPlayer();
        player->PlayerClassCode = 101;
        player->Level = 30;
        player->CurrencyA = 5000;
    }
    // An option record: id, level and the twelve values in record order.
    void AddOption(int32_t id, int32_t level, std::array<int32_t, 12> values = {}) {
        auto record = std::make_shared<InterEquipWindow>();
        record->Key = id;
        record->Value3 = level;
        // Values 1 to 12 lie in the record's fields 4 to 15; value 9, for example, is field 12.
        for (int n = 1; n <= 12; ++n) *record->Field(3 + n) = values[static_cast<size_t>(n - 1)];
        auto table = session->GetEquipWindows();
        std::lock_guard lock(table->Monitor());
        // A record with the same id is replaced, which lets a test change an option's level by
        // adding it again.
        table->Set(id, record);
    }
    // The hundreds digit picks the table: 212 / 100 = 2 takes the second, and any id outside the
    // 100s and 200s goes to the third. Inside, the option id leads to a table from level step to
    // bonus.
    void AddBonus(int32_t id, int32_t step, int32_t bonus) {
        auto table = id / 100 == 1 ? session->Values3FD8A.Get() : id / 100 == 2 ? session->Values3FD8B.Get() : session->Values3FD8C.Get();
        std::lock_guard lock(table->Monitor());
        auto steps = table->Get(Value::Int32(id)).AsTable();
        // The first step of an option creates its inner table; later steps are added to the same
        // one.
        if (!steps) {
            steps = std::make_shared<KeyedTable>();
            table->Set(Value::Int32(id), Value::Table(steps));
        }
        steps->Set(Value::Int32(step), Value::Int32(bonus));
    }
    // Builds a terms reply. The tests rely on valueA for the confirmation limit of UpgradeTen, and
    // on cost and count for the refusals over currency and stones.
    static std::shared_ptr<KeyedTable> Terms(int32_t valueA, int32_t cost, int32_t valueB, int32_t count, int32_t percent) {
        auto t = std::make_shared<KeyedTable>();
        t->Set(PayloadKey::Key3470, Value::Int32(valueA));
        t->Set(PayloadKey::Shared1, Value::Int32(cost));
        t->Set(PayloadKey::Equip34C2C, Value::Text("unused"));
        t->Set(PayloadKey::Equip34C2D, Value::Int32(valueB));
        t->Set(PayloadKey::Equip34C2E, Value::Int32(count));
        t->Set(PayloadKey::Equip34C2F, Value::Int32(percent));
        t->Set(PayloadKey::Equip34C2G, Value::Int32(0));
        return t;
    }
    OptionGridPanel* Open() {
        panel = Build<OptionGridPanel>("OptionGridPanel");
        if (panel) {
            // The host goes onto the panel's parent only after the build, so calls made while the
            // panel was being built are not recorded.
            host = panel->transform()->parent()->gameObject()->AddComponent<HostStandIn>();
            panel->Host = host;
        }
        return panel;
    }
    // Training stones in the bag.
    void AddStones(int32_t count) {
        // The goods take their name from the panel's own constant, so the stones still match if
        // that text changes.
        AddGoods(70001, 5, std::string(OptionGridPanel::MaterialName));
        AddRecord(6, 70001, count);
    }
    OptionGridPanel* panel = nullptr;
    engine::Ref<HostStandIn> host;
};

TEST_F(OptionGridTest, TheRecordsOfThePlayersPageFillTheTwelveSlots) {
    AddOption(200, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 7, 0});  // values 9..12 are 0, 5, 7, 0: 7 is tried last
    AddOption(212, 35);
    AddOption(203, 9, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    AddOption(211, 50);  // ids ending in 11 are not options
    AddOption(150, 50);  // outside the three ranges
    AddOption(105, 12);  // another page's record lands in the same slot
    // Level 35 has reached the steps 10, 20 and 30 but not 40, so the bonus is 1 + 2 + 3 = 6.
    for (int step : {10, 20, 30, 40}) AddBonus(212, step, step / 10);
    // The conspicuous 99 would show at once if level 9 were credited with step 10.
    AddBonus(203, 10, 99);
    ASSERT_TRUE(Open());
    EXPECT_EQ(panel->Page, 1);
    // Slots 0 to 10 add their number to 200, but slot 11 gives 212, since 211 is not an option.
    EXPECT_EQ(panel->OptionId(11), 212);
    EXPECT_EQ(panel->OptionId(3), 203);
    EXPECT_EQ(panel->Levels[0], 4);
    // A later nonzero value replaces an earlier one and zeros are passed over: value 10 gives 5,
    // then value 11 gives 7.
    EXPECT_EQ(panel->ShownValues[0], 7) << "values 9, 10, 12, 11 are tried first, then 1, 2, 6, 5, 3, 4, 7, 8";
    EXPECT_EQ(panel->Levels[11], 35);
    EXPECT_EQ(panel->Bonuses[11], 1 + 2 + 3) << "steps 10, 20 and 30";
    EXPECT_EQ(panel->Bonuses[3], 0) << "level 9 has no step";
    EXPECT_EQ(panel->ShownValues[3], 1);
    // The slot comes from the last two digits alone, so 105 fills slot 5 although the page's own
    // id there would be 205.
    EXPECT_EQ(panel->Levels[5], 12);
    EXPECT_EQ(panel->LevelLabels[11]->text(), "Lv.35");
    // All values 0 keep the shown value.
    AddOption(200, 5);
    panel->Refresh();
    EXPECT_EQ(panel->ShownValues[0], 7);
    EXPECT_EQ(panel->Levels[0], 5);
    // The first option was chosen at start: its terms were asked for.
    EXPECT_EQ(Sent(0x34C3, 2), (std::vector<std::vector<int32_t>>{{200, 4}}));
    EXPECT_TRUE(panel->SelectionMarker->activeSelf());
}

TEST_F(OptionGridTest, TheTermsReplyFillsTheDetail) {
    AddOption(202, 20, {0, 0, 0, 0, 0, 0, 0, 0, 44, 0, 0, 0});
    // Level 20 is exactly on the second step and that step counts, so the bonus label below reads
    // 3 + 4 = 7.
    AddBonus(202, 10, 3);
    AddBonus(202, 20, 4);
    ASSERT_TRUE(Open());
    panel->SelectOption(2);
    // Only the last request is looked at, because opening the panel already asked for the first
    // option's terms.
    EXPECT_EQ(Sent(0x34C3, 2).back(), (std::vector<int32_t>{202, 20}));
    panel->ShowDetail(Terms(12, 800, 50, 3, 33));
    EXPECT_EQ(panel->DetailLabels[0]->text(), panel->OptionNames[2]->text());
    EXPECT_EQ(panel->DetailLabels[1]->text(), "12");
    EXPECT_EQ(panel->DetailLabels[2]->text(), std::string(OptionGridPanel::PrefixQ) + "44");
    EXPECT_EQ(panel->DetailLabels[4]->text(), "800" + std::string(OptionGridPanel::CostSuffix));
    EXPECT_EQ(panel->DetailLabels[5]->text(), "33%");
    EXPECT_EQ(panel->DetailLabels[6]->text(), "3" + std::string(OptionGridPanel::CountSuffix));
    EXPECT_EQ(panel->BonusLabel->text(), "7");
    // The bar is 545 wide at 100%, so 33% gives 545 * 0.33 = 179.85.
    EXPECT_NEAR(panel->DetailWidgets[1]->transform()->localScale().x, 179.85f, 1e-3);
    EXPECT_EQ(panel->Cost, 800);
    EXPECT_EQ(panel->RequiredCount, 3);
    // A reply without its values changes nothing.
    auto broken = std::make_shared<KeyedTable>();
    panel->ShowDetail(broken);
    EXPECT_EQ(panel->Cost, 800);
}

TEST_F(OptionGridTest, AnUpgradeLeavesAfterTwoSecondsWhileTheTabsAreHeld) {
    AddOption(200, 6);
    AddStones(5);
    ASSERT_TRUE(Open());
    // Five stones against two needed and 5000 currency against a cost of 1000, so nothing refuses
    // this upgrade.
    panel->ShowDetail(Terms(3, 1000, 4, 2, 80));
    ClearSent();
    panel->Upgrade();
    Frames(57);  // 1.9 s
    EXPECT_TRUE(Sent(0x3A10, 2).empty());
    // The tabs are disabled when the effect starts, not when the request leaves.
    EXPECT_EQ(host->calls, (std::vector<bool>{false}));
    // Option 4 is not the one being upgraded, which shows that the other options cannot be clicked
    // meanwhile either.
    auto collider = panel->OptionIcons[4]->transform()->parent()->gameObject()->GetComponent<engine::Collider>();
    EXPECT_FALSE(collider->enabled());
    // Now 61 frames have passed, just over two seconds at 30 frames a second, and the request has
    // left. Its second value is the charm's bag position, -1 for none.
    Frames(4);
    EXPECT_EQ(Sent(0x3A10, 2), (std::vector<std::vector<int32_t>>{{200, -1}}));
    EXPECT_TRUE(panel->EffectRunning) << "the effect is still fading";
    // After 91 frames, about three seconds, the fading is over and the tabs and option clicks are
    // given back.
    Frames(30);
    EXPECT_FALSE(panel->EffectRunning);
    EXPECT_FALSE(panel->EffectRoot->gameObject()->activeSelf());
    EXPECT_EQ(host->calls, (std::vector<bool>{false, true}));
    EXPECT_TRUE(collider->enabled());
    EXPECT_EQ(Sent(0x3A10, 2).size(), 1u);
}

TEST_F(OptionGridTest, RefusedUpgradesSayWhyAndSendNothing) {
    // Each case fails one condition and meets the others: an option at the player's level 30, one
    // stone where two are needed, and 999 currency for a cost of 1000.
    struct Case {
        int32_t optionLevel, stones, currency;
        std::string_view notice;
    };
    const Case cases[] = {
        {30, 5, 5000, OptionGridPanel::NoticeLevel},  // the player's own level
        {6, 1, 5000, OptionGridPanel::NoticeMaterial},
        {6, 5, 999, OptionGridPanel::NoticeCurrency},
    };
    for (const Case& c : cases) {
        AddOption(200, c.optionLevel);
        AddStones(c.stones);
        session->GetPlayer()->CurrencyA = c.currency;
        ASSERT_TRUE(Open());
        panel->ShowDetail(Terms(3, 1000, 4, 2, 80));
        // Drops the notices of opening and of earlier cases, so the counts below belong to these
        // two calls.
        manager->posted.clear();
        panel->Upgrade();
        // The same text goes out under a different message number for each button: 0x1308 for the
        // single upgrade, 0x0C02 for ten.
        EXPECT_EQ(Posted(0x1308, c.notice), 1) << c.notice;
        EXPECT_FALSE(panel->EffectRunning);
        panel->UpgradeTen();
        EXPECT_EQ(Posted(0x0C02, c.notice), 1) << c.notice;
        // 70 frames are about 2.3 s, longer than the delay after which an accepted upgrade sends
        // its request.
        Frames(70);
        EXPECT_TRUE(Sent(0x3A10, 2).empty());
        EXPECT_TRUE(Sent(0x3FD6, 8).empty());
        engine::Object::Destroy(panel->gameObject());
        Step();
    }
}

TEST_F(OptionGridTest, TenUpgradesAskForConfirmationAboveForty) {
    AddOption(200, 6);
    AddStones(50);
    ASSERT_TRUE(Open());
    // Checking the box without a protective charm in the bag says so and unchecks it.
    panel->AutoItemCheckbox->SetChecked(true);
    EXPECT_EQ(Posted(0x0C02, OptionGridPanel::NoticeNoCharm), 1);
    EXPECT_FALSE(panel->AutoItemCheckbox->isChecked());
    // Checked while a charm was there, then the charm went.
    AddGoods(80001, 33, "Charm");
    AddRecord(14, 80001, 1, 200);
    panel->AutoItemCheckbox->SetChecked(true);
    // The box stays checked when the charm leaves the bag, so UpgradeTen has to look for it again,
    // and refuses.
    RemoveRecord(14);
    panel->UpgradeTen();
    EXPECT_EQ(Posted(0x0C02, OptionGridPanel::NoticeNoCharm), 2);
    EXPECT_FALSE(panel->EffectRunning);
    panel->AutoItemCheckbox->SetChecked(false);

    // 41 asks for confirmation and 40, further down, starts at once, so the limit itself still
    // passes.
    panel->ShowDetail(Terms(41, 100, 4, 2, 80));
    panel->UpgradeTen();
    EXPECT_TRUE(panel->ConfirmDialog->activeSelf());
    EXPECT_FALSE(panel->EffectRunning);
    panel->CloseConfirm();

    panel->ShowDetail(Terms(40, 100, 4, 2, 80));
    panel->UpgradeTen();
    EXPECT_TRUE(panel->EffectRunning);
    Frames(62);
    EXPECT_EQ(Sent(0x3FD6, 8), (std::vector<std::vector<int32_t>>{{200, 0, 0, 10, 0, 0, 0, 0}}));
    Frames(30);

    // A batch stopped after 3 steps: the next confirmed batch asks for the 7 left.
    auto result = std::make_shared<IntegerTable>();
    for (auto key : {PayloadKey::Goods3FD7A, PayloadKey::Goods3FD7B, PayloadKey::Goods3FD7C}) result->Set(key, 0);
    // The result names option 200, code 4 and 3 steps done, so 10 - 3 = 7 remain and the dialog
    // opens again.
    result->Set(PayloadKey::Goods3FD7A, 200);
    result->Set(PayloadKey::Goods3FD7B, 4);
    result->Set(PayloadKey::Goods3FD7C, 3);
    panel->ApplyResult(result);
    EXPECT_EQ(panel->BatchCount, 7);
    EXPECT_TRUE(panel->ConfirmDialog->activeSelf());
    // The two confirmations differ in the third value of the request, 100 for the first and 0 for
    // the second; both ask for the 7 steps left.
    panel->ConfirmFirst();
    EXPECT_FALSE(panel->ConfirmDialog->activeSelf());
    Frames(62);
    panel->ConfirmSecond();
    Frames(62);
    EXPECT_EQ(Sent(0x3FD6, 8), (std::vector<std::vector<int32_t>>{
                                   {200, 0, 0, 10, 0, 0, 0, 0}, {200, 0, 100, 7, 0, 0, 0, 0}, {200, 0, 0, 7, 0, 0, 0, 0}}));
    result->Set(PayloadKey::Goods3FD7B, 1);  // other codes change nothing
    panel->ApplyResult(result);
    EXPECT_EQ(panel->BatchCount, 7);
}

TEST_F(OptionGridTest, TheProtectiveCharmTravelsWithTheSingleUpgrade) {
    AddOption(200, 6);
    AddStones(5);
    AddGoods(80001, 33, "Charm");
    // With the charm's icon already cached, checking the box can show its picture at once.
    CacheIcon(33);
    AddRecord(14, 80001, 1, 200);
    ASSERT_TRUE(Open());
    panel->AutoItemCheckbox->SetChecked(true);
    EXPECT_EQ(panel->ItemPosition, 14);
    EXPECT_TRUE(panel->ItemIcon->mainTexture());
    panel->ShowDetail(Terms(3, 100, 4, 2, 80));
    panel->Upgrade();
    Frames(62);
    // The charm's position 14 stands where an upgrade without a charm sends -1.
    EXPECT_EQ(Sent(0x3A10, 2).back(), (std::vector<int32_t>{200, 14}));
    panel->SelectOption(1);  // another option clears the charm
    EXPECT_EQ(panel->ItemPosition, -1);
    EXPECT_FALSE(panel->AutoItemCheckbox->isChecked());
}

}  // namespace
}  // namespace optionstest
