/*
 * Runs a paid hint made of two views, of which one is shown at a time. Start shows the offer;
 * accepting it either sends the choice and ends the panel or, when the balance is short, switches
 * to the other view. SetState is independent of the views: it records a state of 0 or 1 inside the
 * hint text itself, as an invisible mark.
 */
#include "windows/pops/LinkHintPanel.h"

#include <string>

#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterPlayer.h"
#include "windows/widgets/PopupCommon.h"

void LinkHintPanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("SetState", &LinkHintPanel::SetState);
    table.Add("OnAccept", &LinkHintPanel::OnAccept);
    table.Add("OnClose", &LinkHintPanel::OnClose);
    table.Add("OnShortfallGo", &LinkHintPanel::OnShortfallGo);
}

void LinkHintPanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<LinkHintPanel>("LinkHintPanel")
        .Field("offerView", &LinkHintPanel::OfferView)
        .Field("shortfallView", &LinkHintPanel::ShortfallView)
        .Field("hintLabel", &LinkHintPanel::HintLabel);
}

void LinkHintPanel::Start() {
    if (OfferView) OfferView->SetActive(true);
    if (ShortfallView) ShortfallView->SetActive(false);
}

// Removes the other state's mark and inserts this one unless it is already there, so repeating a
// state leaves the text unchanged. Other state values, or a missing label, are ignored.
void LinkHintPanel::SetState(int32_t state) {
    if ((state != 0 && state != 1) || !HintLabel) return;
    const std::string keep(Marks[static_cast<size_t>(state)]);
    std::string text = HintLabel->text();
    pops::ReplaceAll(text, Marks[static_cast<size_t>(1 - state)], "");
    if (text.find(keep) == std::string::npos) text.insert(MarkOffset(text), keep);
    HintLabel->SetText(text);
}

size_t LinkHintPanel::MarkOffset(std::string_view text) {
    size_t at = 0;
    size_t seen = 0;
    while (at < text.size()) {
        bool pop = false;
        engine::Color colour;
        // Markup is tested before the count, so a tag right after the fifth character is stepped
        // over as well. With \"[ff0000]Hello world\" the tag takes 8 bytes and the five letters 5
        // more, giving offset 13.
        if (size_t markup = UIFont::ParseSymbol(text, at, pop, colour)) {
            at += markup;  // never inside the label's own markup
            continue;
        }
        if (seen == MarkPosition) break;
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;  // the rest of the character
        ++seen;
    }
    return at;
}

void LinkHintPanel::OnAccept() {
    GameGlobals::PlayClickSound();
    auto player = pops::Player();
    // A balance of exactly 4000 is enough. A missing player record is treated like a short balance
    // and leads to the shortfall view.
    if (player && player->CurrencyB.Get() >= Price) {
        if (auto session = pops::Session()) session->SendPanelSelectValue(0);
        engine::Object::Destroy(gameObject());
        return;
    }
    if (OfferView) OfferView->SetActive(false);
    if (ShortfallView) ShortfallView->SetActive(true);
}

void LinkHintPanel::OnClose() {
    GameGlobals::PlayClickSound();
    engine::Object::Destroy(gameObject());
}

void LinkHintPanel::OnShortfallGo() {
    GameGlobals::PlayClickSound();
    if (OfferView) OfferView->SetActive(true);
    if (ShortfallView) ShortfallView->SetActive(false);
    // The event is posted before the panel destroys itself; no panel value is sent to the session
    // on this path.
    pops::PostLocalEvent(0x1702);
    engine::Object::Destroy(gameObject());
}
