// A trader that takes one currency names it in the quantity panel's total as every price of the client
// does, not by a word of its own.
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "protocol/records/CurrencyNames.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterMapInfo.h"
#include "tests/trade/TradeFixture.h"
#include "windows/trade/CostActionPanel.h"
#include "windows/trade/QuantityPricePanel.h"
#include "windows/widgets/PackagedPrefabs.h"

namespace tradetest {
namespace {

class OneCurrencyTraderTest : public TradeTest {};

TEST_F(OneCurrencyTraderTest, TheTotalNamesTheCurrencyItTakes) {
    AddGoods(20002, 12, 1, 30, "Shield");
    auto map = std::make_shared<InterMapInfo>();
    session->MapInfo.Set(map);
    auto trader = std::make_shared<InterCharacter>();
    trader->Id = 501;
    trader->GoodsList.push_back(Entry({0, 20002, 0, 8}));
    {
        std::lock_guard lock(map->Monitor());
        map->CharactersByKey.Set("501", trader);
    }
    auto prefab = LoadPanelPrefab({}, CostActionPanel::ObjectName);
    ASSERT_TRUE(prefab);
    engine::Ref<engine::GameObject> object = engine::Object::Instantiate(*prefab);
    object->transform()->SetParent(upperRoot->transform(), false);
    auto panel = object->GetComponent<CostActionPanel>();
    ASSERT_TRUE(panel);
    // The one-currency flag is the prefab's; no trader of the demo world has it.
    panel->SingleCurrency = true;
    panel->OpenCharacterShop(501);
    Frames(4);
    ASSERT_FALSE(panel->Cells.empty());
    panel->SelectGoods(panel->Cells[0]);
    panel->OpenQuantity();
    auto prices = panel->DetailObject->GetComponentsInChildren<QuantityPricePanel>(true);
    ASSERT_EQ(prices.size(), 1u);
    QuantityPricePanel& price = *prices[0];
    Step();
    price.InputLabel->SetText("3");
    Step();
    EXPECT_EQ(price.TotalLabel->text(), "24" + std::string(currency_names::GoldUnit));
}

}  // namespace
}  // namespace tradetest
