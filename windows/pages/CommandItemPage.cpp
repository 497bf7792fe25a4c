/*
 * Shows an offer from one server text and sends its command on confirmation. BuildRows splits the
 * text into price, information line and command, and lays out one cell per item token; Confirm
 * uses the command kept from the last complete text and reads the price back from its label. A
 * text that is too short leaves the earlier command and cells in place.
 */
#include "windows/pages/CommandItemPage.h"

#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterPlayer.h"
#include "ui/WindowTable.h"
#include "windows/widgets/ServerText.h"
#include "windows/widgets/Templates.h"

std::string_view CommandItemPage::Channel() { return NoticeCommand(WindowId); }

void CommandItemPage::DescribeMessages(engine::MessageTable& table) {
    CommandItemHost::DescribeMessages(table);
    table.Add("BuildRows", &CommandItemPage::BuildRows);
    table.Add("Confirm", &CommandItemPage::Confirm);
}

void CommandItemPage::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<CommandItemPage>("CommandItemPage")
        .Field("rowPrefab", &CommandItemPage::RowPrefab)
        .Field("rowRoot", &CommandItemPage::RowRoot)
        .Field("priceLabel", &CommandItemPage::PriceLabel)
        .Field("infoLabel", &CommandItemPage::InfoLabel);
}

void CommandItemPage::BuildRows(std::string text) {
    text = command_items::Normalise(std::move(text));
    const auto tokens = command_items::ExtractTokens(text);
    const auto fields = server_text::Split(server_text::Head(text, '?'), '_');
    // Fewer than four fields: what was set before the first missing one stays, and no rows are made.
    if (fields.size() > 1 && PriceLabel) PriceLabel->SetText(fields[1]);
    if (fields.size() > 2 && InfoLabel) InfoLabel->SetText(fields[2]);
    if (fields.size() < 4) return;
    Command = fields[3];
    // A second text replaces the rows of the first, so that the cells shown are the ones it names.
    if (RowRoot) templates::DestroyChildren(RowRoot.get());
    for (size_t i = 0; i < tokens.size(); ++i)
        if (!PlaceRow(RowPrefab, RowRoot.get(), tokens[i], i, RowSpacing, true)) return;
}

void CommandItemPage::Confirm() {
    PlayClick();
    auto session = GameGlobals::Session.Get();
    if (!session) return;
    session->SendTextCommand(Channel(), "", Command);
    // The price is parsed from the label's text, so the number the player sees is the one
    // compared.
    const int32_t price = server_text::ToInt(PriceLabel ? PriceLabel->text() : std::string());
    auto player = session->Player.Get();
    // The command has gone out whatever the balance; only the event depends on it. A balance equal
    // to the price is enough: 50 against 50 passes, 49 does not.
    if (player && player->CurrencyB.Get() >= price) GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(PaidEvent, EnvelopeData()));
}
