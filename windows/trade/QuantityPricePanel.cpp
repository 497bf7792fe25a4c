/*
 * Reads the quantity label each frame, limits the number and writes the total cost from the
 * owner's selected price and currency. Start finds the owning CostActionPanel among the parents
 * and points the relay buttons at it; the clicks and the price depend on that owner. Quantity
 * holds the last count read and stays as it is while the input is hidden or empty.
 */
#include "windows/trade/QuantityPricePanel.h"

#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/layout/UILayout.h"
#include "windows/trade/CostActionPanel.h"
#include "windows/trade/TradeCommon.h"

void QuantityPricePanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnClick", &QuantityPricePanel::OnClick);
    table.Add("CloseOwnerTip", &QuantityPricePanel::CloseOwnerTip);
}

void QuantityPricePanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<QuantityPricePanel>("QuantityPricePanel")
        .Field("relays", &QuantityPricePanel::Relays)
        .Field("inputObject", &QuantityPricePanel::InputObject)
        .Field("inputLabel", &QuantityPricePanel::InputLabel)
        .Field("totalLabel", &QuantityPricePanel::TotalLabel);
}

void QuantityPricePanel::Start() {
    // The search begins at this object's own transform and stops at the first one carrying a
    // CostActionPanel; an owner set beforehand is kept.
    if (!Owner)
        for (engine::Transform* t = transform(); t && !Owner; t = t->parent().get()) Owner = t->gameObject()->GetComponent<CostActionPanel>();
    if (!Owner) return;
    for (auto& relay : Relays)
        if (relay) relay->target = engine::Ref<engine::GameObject>(Owner->gameObject());
}

void QuantityPricePanel::OnClick() {
    GameGlobals::PlayClickSound();
    if (Owner) Owner->PostPanelEvent(engine::Ref<engine::Component>(Owner.get()));
}

void QuantityPricePanel::CloseOwnerTip() {
    GameGlobals::PlayClickSound();
    if (Owner) Owner->CloseTip();
}

void QuantityPricePanel::Update() {
    if (!InputLabel || !TotalLabel) return;
    const std::string& text = InputLabel->text();
    if (InputObject && InputObject->activeInHierarchy() && !text.empty() && text != PlaceholderText) {
        const int64_t typed = trade::ParseWhole(text);
        // Typing 150 gives 99 and rewrites the label; -5 or abc gives 0 and leaves the typed text
        // standing.
        Quantity = static_cast<int32_t>(typed > 99 ? 99 : typed < 0 ? 0 : typed);
        if (typed > 99) InputLabel->SetText(std::string(MaximumText));
        // The product is taken in 64 bits: 99 pieces at 30,000,000 make 2,970,000,000, more than
        // an int32_t holds.
        const int64_t total = static_cast<int64_t>(Quantity) * (Owner ? Owner->SelectedPrice() : 0);
        const int32_t kind = Owner ? Owner->SelectedKind() : 0;
        if (Owner && Owner->SingleCurrency)
            TotalLabel->SetText(std::to_string(total) + std::string(SingleSuffix));
        else if (kind >= 0 && kind <= 3)
            TotalLabel->SetText(std::to_string(total) + std::string(KindSuffixes[static_cast<size_t>(kind)]));
        return;
    }
    // While the input is visible, the 1 written here is read as a typed count by the next Update.
    InputLabel->SetText(std::string(DefaultQuantity));
    TotalLabel->SetText(std::string(EmptyTotal));
}
