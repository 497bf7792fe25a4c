/*
 * Keeps an item's text and number together, with one call setting both; the label is optional.
 */
#include "windows/hud/TextValueItem.h"

#include "platform/ui/UILabel.h"
#include "platform/ui/layout/UILayout.h"

void TextValueItem::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<TextValueItem>("TextValueItem")
        .Field("text", &TextValueItem::Text)
        .Field("label", &TextValueItem::Label)
        .Field("value", &TextValueItem::Value)
        .Field("entries", &TextValueItem::Entries);
}

void TextValueItem::Set(std::string text, int32_t value) {
    // The argument is moved from here, so the label reads the member.
    Text = std::move(text);
    if (Label) Label->SetText(Text);
    Value = value;
}
