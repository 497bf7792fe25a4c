/*
 * Runs two yes-or-no prompts that differ in what they are shown with: one takes a table with a
 * name and a value, the other a bare name. Show stores these and writes the sentence, and Accept
 * sends the stored data back through the session, so Show must come first. Either answer ends with
 * an event asking for the panel's removal.
 */
#include "windows/party/PartyPrompts.h"

#include "core/GameGlobals.h"
#include "platform/engine/MessageTable.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "windows/party/PartyCommon.h"

std::string party_prompts::Sentence(std::string_view name, std::string_view closing) {
    // An empty name or one made of spaces is replaced by the Unnamed text; "  " counts as unnamed,
    // while " Bea" is kept with its space.
    const bool named = name.find_first_not_of(' ') != std::string_view::npos;
    return std::string(Opening) + std::string(named ? name : Unnamed) + std::string(closing);
}

void ValuePromptPanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Show", &ValuePromptPanel::Show);
    table.Add("Accept", &ValuePromptPanel::Accept);
    table.Add("Decline", &ValuePromptPanel::Decline);
    table.Add("PlayClick", &ValuePromptPanel::PlayClick);
}

void ValuePromptPanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<ValuePromptPanel>("ValuePromptPanel").Field("messageLabel", &ValuePromptPanel::MessageLabel);
}

void ValuePromptPanel::Show(std::shared_ptr<KeyedTable> table) {
    // A null table leaves the previous name, value and sentence in place.
    if (!table) return;
    Name = table->GetText(NameKey);
    if (MessageLabel) MessageLabel->SetText(party_prompts::Sentence(Name, party_prompts::ValueClosing));
    Value = table->GetInt32(ValueKey);
}

void ValuePromptPanel::Accept() {
    // Without a session nothing is sent, but the removal event still goes out, so the panel does
    // not wait for a connection.
    if (auto session = party::Session()) session->SendTextFeatureTextWithValue(Name, Value);
    party::Post(RemoveKind);
}

void ValuePromptPanel::Decline() { party::Post(RemoveKind); }

void ValuePromptPanel::PlayClick() { GameGlobals::PlayClickSound(); }

void TextPromptPanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Show", &TextPromptPanel::Show);
    table.Add("Accept", &TextPromptPanel::Accept);
    table.Add("Decline", &TextPromptPanel::Decline);
    table.Add("PlayClick", &TextPromptPanel::PlayClick);
}

void TextPromptPanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<TextPromptPanel>("TextPromptPanel").Field("messageLabel", &TextPromptPanel::MessageLabel);
}

void TextPromptPanel::Show(std::string name) {
    // The name is kept even when there is no label, since Accept sends it.
    Name = std::move(name);
    if (MessageLabel) MessageLabel->SetText(party_prompts::Sentence(Name, party_prompts::TextClosing));
}

void TextPromptPanel::Accept() {
    if (auto session = party::Session()) session->SendTextFeatureText(Name);
    party::Post(RemoveKind);
}

void TextPromptPanel::Decline() { party::Post(RemoveKind); }

void TextPromptPanel::PlayClick() { GameGlobals::PlayClickSound(); }
