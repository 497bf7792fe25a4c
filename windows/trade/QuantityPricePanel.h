#pragma once
// The quantity input under the trading panel: keeps the typed count within 99 and shows the total
// cost with the suffix of the selected offer's currency. Its buttons answer to the panel.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "protocol/records/CurrencyNames.h"

class CostActionPanel;
class UIButtonMessage;
class UILabel;

class QuantityPricePanel : public engine::MonoBehaviour {
public:
    static constexpr std::string_view PlaceholderText = "Count";
    static constexpr std::string_view MaximumText = "99";
    static constexpr std::string_view DefaultQuantity = "1";
    static constexpr std::string_view EmptyTotal = "-";
    // A trader of one currency deals in gold, the first balance (as repairs do).
    static constexpr std::string_view SingleSuffix = currency_names::GoldUnit;
    static constexpr std::array<std::string_view, 4> KindSuffixes{currency_names::GoldUnit, currency_names::CouponsUnit,
                                                                  currency_names::BoundCouponsUnit, currency_names::BoundGoldUnit};

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    void OnClick();
    void CloseOwnerTip();

    engine::Ref<CostActionPanel> Owner;
    std::vector<engine::Ref<UIButtonMessage>> Relays;
    engine::Ref<engine::GameObject> InputObject;
    engine::Ref<UILabel> InputLabel;
    engine::Ref<UILabel> TotalLabel;
    int32_t Quantity = 0;

protected:
    void Start() override;
    void Update() override;
};
