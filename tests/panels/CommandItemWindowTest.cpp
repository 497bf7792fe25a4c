// The command item window (window 59) opened by its local event and fed its server texts as queue
// kind 0x0D00 case 18: where the worn item places the tier view and its mark, what an upgrade sends,
// the best tier kept in the preferences, the refusals, and the combine page's counts and commands.
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "tests/panels/PanelsFixture.h"
#include "windows/panels/CommandItemWindow.h"
#include "windows/panels/IconRelayCell.h"

namespace panelstest {
namespace {

// Opens window 59 over a prepared inventory and goods table, then plays the server through
// Command(18, mode, text). Mode 0 brings the tier costs, 1 answers an upgrade, 2 refreshes the
// combine page and 3 brings the purchase offer. The worn item sits in slot -62 and decides which
// tier the window shows, so tests place it before opening or before the command that makes the
// window look again. Results are read from the window's fields, from the commands sent and from
// notices posted as kind 0x0C02.
class CommandItemWindowTest : public PanelsTest {
protected:
    CommandItemWindowTest() {
        session->Player.Get()->Name = "Hero";
        // Ten tiers with names and icons that tell them apart: 310005 becomes "Blade 5" with icon
        // 205. The ten materials follow the same pattern, 10850 being "Shard 5" with icon 350.
        for (int32_t id = 310001; id <= 310010; ++id) AddGoods(id, 200 + id % 100, 3, "Blade " + std::to_string(id - 310000));
        for (int32_t id = 10846; id <= 10855; ++id) AddGoods(id, 300 + id % 100, 2, "Shard " + std::to_string(id - 10845));
        AddGoods(CommandItemWindow::ExtraGoodsId, 400, 1, "Seal");
    }
    // Gives null when the window does not open within 20 frames, so callers assert the pointer
    // before using it. The extra Step lets the window's start run.
    CommandItemWindow* Open() {
        Post(0x2101);
        if (!OpenWithin(59, 20)) return nullptr;
        Step();  // start
        return manager->WindowObject(59)->GetComponent<CommandItemWindow>().get();
    }
    // Nine tiers of (currency, seals).
    void SendValues() { Command(18, 0, "100#2;200#2;300#2;400#2;500#2;600#2;700#2;800#2;900#2?"); }
    bool Notice(std::string_view text) const {
        for (auto& p : manager->posted)
            if (p.kind == 0x0C02 && p.text == text) return true;
        return false;
    }
    // Empty cells are skipped, and an id without a cell gives an empty reference.
    static engine::Ref<IconRelayCell> CellOf(const std::vector<engine::Ref<IconRelayCell>>& cells, int32_t goodsId) {
        for (auto& c : cells)
            if (c && c->GoodsId == goodsId) return c;
        return {};
    }
};

// The six values of the shown tier are its 18th, 20th, 22nd, 36th, 14th and 16th integers in the
// definition's own order: the fourth, the 36th, is the second plain value, not the 36th integer of the
// message.
TEST_F(CommandItemWindowTest, TheSixValuesAreTheTiersRangesSpeedAndEvasion) {
    // Replaces the plain definition made in the constructor. Each stat gets its own number, so a
    // label reading the wrong field shows a wrong value; the 99 in Value34 must not appear
    // anywhere.
    PutGoods(310005, [](InterGoodsTemplate& goods) {
        goods.IconId = 205;
        goods.Name = "Blade 5";
        goods.RangeLow4 = 11;
        goods.RangeLow5 = 12;
        goods.NetPlus = 13;
        goods.PlainValue2 = 14;
        goods.Value34 = 99;
        goods.RangeLow2 = 15;
        goods.RangeLow3 = 16;
    });
    AddItem(-62, 310004);
    CommandItemWindow* window = Open();
    ASSERT_TRUE(window);
    SendValues();
    ASSERT_EQ(window->CurrentTier, 310005);
    ASSERT_EQ(window->StatLabels.size(), 6u);
    const char* shown[] = {"11", "12", "13", "14", "15", "16"};
    for (size_t k = 0; k < 6; ++k) {
        ASSERT_TRUE(window->StatLabels[k]);
        EXPECT_EQ(window->StatLabels[k]->text(), shown[k]) << k;
    }
}

TEST_F(CommandItemWindowTest, TheWornItemPlacesTheViewOnItsNextTier) {
    AddItem(-62, 310004);
    CommandItemWindow* window = Open();
    ASSERT_TRUE(window);
    EXPECT_EQ(Commands({CommandItemWindow::CommandName, CommandItemWindow::OpenArgument}), 1);
    // Ten tiers but nine cells: the cells begin at 310002, since the first tier is not an upgrade
    // of anything. They are 100 apart, which puts the ninth at 161 - 800.
    ASSERT_EQ(window->TierCells.size(), 9u);
    EXPECT_FLOAT_EQ(window->TierCells[8]->transform()->localPosition().y, 161 - 800);
    const float before = window->TierListRoot->localPosition().y;
    SendValues();
    // Wearing 310004 selects the tier after it. 310005 is the fourth cell, so the fourth pair of
    // the server's text, 400#2, gives the currency need, and the recipe is 1102 + 3 = 1105.
    EXPECT_EQ(window->CurrentTier, 310005);
    EXPECT_EQ(window->RecipeId, 1105);
    EXPECT_EQ(window->CurrencyNeed, 400);
    EXPECT_GE(window->TierListRoot->localPosition().y, before + 150 - 15) << "moved by 150 (after the scroll's first step)";
    EXPECT_EQ(window->StateMark->transform()->parent().get(), CellOf(window->TierCells, 310005)->transform());
    EXPECT_FLOAT_EQ(window->StateMark->transform()->localPosition().x, 16.3f);
    Frames(30);
    EXPECT_NEAR(window->TierListRoot->localPosition().y, 100, 10) << "scrolled 15 a frame towards y 100";
    EXPECT_EQ(window->TierNameLabel->text(), "Blade 5");
    EXPECT_EQ(window->ReqLabelPrev->text(), "Blade 4");
}

TEST_F(CommandItemWindowTest, TheTopTierKeepsItsViewAndMarksTheFirstCell) {
    AddItem(-62, 310010);
    CommandItemWindow* window = Open();
    ASSERT_TRUE(window);
    SendValues();
    // Nothing follows 310010, so the view stays on the worn tier instead of moving to the next
    // one.
    EXPECT_EQ(window->CurrentTier, 310010);
    EXPECT_EQ(window->StateMark->transform()->parent().get(), CellOf(window->TierCells, 310002)->transform());
    window->OnUpgrade();
    EXPECT_TRUE(Notice(CommandItemWindow::NoticeTopTier)) << "recipe 1110 with the top tier worn";
}

TEST_F(CommandItemWindowTest, WithoutAWornItemTheDefaultTierShowsAndUpgradeRefuses) {
    CommandItemWindow* window = Open();
    ASSERT_TRUE(window);
    // Before the server's values arrive no tier is chosen, which has its own refusal. After them
    // the default tier 310002 is chosen but no earlier blade is worn, so the second press is
    // refused for another reason and 1102 is not sent.
    window->OnUpgrade();
    EXPECT_TRUE(Notice(CommandItemWindow::NoticeNoTier));
    SendValues();
    EXPECT_EQ(window->CurrentTier, 310002);
    window->OnUpgrade();
    EXPECT_TRUE(Notice(CommandItemWindow::NoticeFirstTier));
    EXPECT_EQ(Commands({CommandItemWindow::CommandName, "1102"}), 0);
}

TEST_F(CommandItemWindowTest, MetRequirementsSendTheTierRecipeAndKeepTheBestTier) {
    AddItem(-62, 310004);
    // A lower blade kept in the bag must not replace the worn 310004 as the best tier.
    AddItem(3, 310003);
    // One Shard 5, two seals and 400 currency meet the needs of tier 310005 exactly, so the
    // comparison has to accept equal amounts.
    AddItem(7, 10850, 1);
    AddItem(8, CommandItemWindow::ExtraGoodsId, 2);
    session->Player.Get()->CurrencyA = 400;
    CommandItemWindow* window = Open();
    ASSERT_TRUE(window);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(CommandItemWindow::BestTierKey()), 310004) << "stored at start";
    EXPECT_EQ(CommandItemWindow::BestTierKey(), std::string(CommandItemWindow::BestTierKeyPrefix) + "Hero");
    SendValues();
    ASSERT_TRUE(window->CanUpgradeFlag);
    EXPECT_EQ(window->StateMark->spriteName(), window->StateSpriteReady);
    window->OnUpgrade();
    EXPECT_EQ(Commands({CommandItemWindow::CommandName, "1105"}), 1) << "1102 + t for tier 310005";
    // A second reference to the effect, kept because EffectInstance is overwritten by the next
    // upgrade. It turns false once its object is destroyed, which the Step gives time to happen.
    auto first = window->EffectInstance;
    ASSERT_TRUE(first);
    window->OnUpgrade();
    Step();
    EXPECT_FALSE(first) << "a second upgrade replaces the effect";
    EXPECT_TRUE(window->EffectInstance);
    // The server's answer after the upgrade: the new tier is worn.
    AddItem(-62, 310005);
    // The new blade has to be in slot -62 before this command, because the window works out the
    // worn tier when the answer comes. The best tier rises to 310005 and the view moves on to
    // 310006.
    Command(18, 1, "");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(CommandItemWindow::BestTierKey()), 310005);
    EXPECT_EQ(window->CurrentTier, 310006);
    EXPECT_FALSE(window->CanUpgradeFlag) << "no material of the next tier";
    window->OnUpgrade();
    EXPECT_TRUE(window->ConfirmPanel->activeSelf()) << "missing requirements open the offer";
    EXPECT_EQ(Commands({CommandItemWindow::CommandName, CommandItemWindow::OfferArgument}), 1);
    // The offer's text gives the price 50 and the currency's name, both of which appear in the
    // notice. With 49 the purchase is refused and the offer closes.
    Command(18, 3, "50#crystals#77?");
    session->Player.Get()->CurrencyB = 49;
    window->OnConfirmBuy();
    EXPECT_TRUE(Notice("Not enough crystals: it costs 50."));
    EXPECT_FALSE(window->ConfirmPanel->activeSelf());
}

TEST_F(CommandItemWindowTest, TheCombinePageCountsIngredientsAndSendsItsRecipes) {
    AddItem(10, 10848, 4);
    CommandItemWindow* window = Open();
    ASSERT_TRUE(window);
    window->SelectTab("1");
    EXPECT_TRUE(window->MaterialPage->activeSelf());
    EXPECT_FALSE(window->TierPage->activeSelf());
    window->ShowMaterial("10849");
    // Three pieces of 10848 make one 10849, so four pieces allow one combination and leave one
    // piece over.
    EXPECT_EQ(window->CombineHintLabel->text(), std::string(CommandItemWindow::HintPrefix) + "1") << "4 / 3";
    window->OnCombineOnce();
    window->OnCombineAll();
    EXPECT_EQ(Commands({CommandItemWindow::CommandName, "1003"}), 2);
    EXPECT_EQ(Commands({CommandItemWindow::CommandName, "all_1003"}), 1);
    // The same slot 10 now holds two pieces instead of four, and the mode 2 command makes the open
    // page count again.
    AddItem(10, 10848, 2);
    Command(18, 2, "");
    const engine::Color white{1, 1, 1, 1};
    EXPECT_EQ(window->IngredientLabels[0]->color(), white);
    EXPECT_EQ(window->IngredientLabels[1]->color(), white);
    EXPECT_NE(window->IngredientLabels[2]->color(), white) << "two pieces: only the third slot is short";
    // The material chosen earlier is still selected; with two of the three pieces needed, the
    // press ends in a notice.
    window->OnCombineOnce();
    EXPECT_TRUE(Notice(CommandItemWindow::NoticeTooFew));
}

}  // namespace
}  // namespace panelstest
