/*
 * Runs a window with a price page and a claim page that share one grid parent, so building one
 * clears the other. A rate text sets Ratio, which turns prices into amounts and reward values back
 * into worth, and then opens the price page. Choosing the reward tab empties the grid and asks the
 * server for fresh data; the reward text is then parsed into members from which BuildDetail fills
 * the claim page. The main cell is built apart from both and copied into the claim page. The
 * page's button sends the claim, and a later message stamps the done mark.
 */
#include "windows/littlemap/ItemCommandGridWindow.h"


#include "core/GameGlobals.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "ui/WindowTable.h"
#include "windows/littlemap/ClaimDetailPanel.h"
#include "windows/littlemap/ClaimLooks.h"
#include "windows/widgets/ServerText.h"
#include "windows/widgets/SpinnerIconCell.h"
#include "windows/widgets/Templates.h"

namespace {

// The item tokens in order, each removed from the text: the marker and what follows it up to the next
// marker, ':' or '?'. A plain scan: a long server text cannot make it recurse or backtrack.
std::vector<std::string> TakeMatches(std::string& text) {
    // With M for the marker, "aM1_2:b" gives the token "M1_2" and leaves "a:b" in the text: the
    // character that ends a token is not part of it.
    std::vector<std::string> found;
    std::string rest;
    size_t at = 0;
    while (at < text.size()) {
        const size_t start = text.find(ItemCommandGridWindow::Marker, at);
        if (start == std::string::npos) {
            rest.append(text, at, std::string::npos);
            break;
        }
        rest.append(text, at, start - at);
        // The search begins behind the marker, so the marker's own characters cannot end the
        // token, and each round moves forward by at least the marker's length.
        size_t end = text.find_first_of(ItemCommandGridWindow::TokenEnds, start + ItemCommandGridWindow::Marker.size());
        if (end == std::string::npos) end = text.size();
        found.push_back(text.substr(start, end - start));
        at = end;
    }
    text = std::move(rest);
    return found;
}

std::string WithoutMarker(const std::string& token) {
    return server_text::ReplaceAll(token, ItemCommandGridWindow::Marker, "");
}

void SetLabel(const engine::Ref<UILabel>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void Show(const engine::Ref<engine::GameObject>& g, bool shown) {
    if (g) g->SetActive(shown);
}

}  // namespace

std::string_view ItemCommandGridWindow::CommandText() { return NoticeCommand(WindowId); }

void ItemCommandGridWindow::DescribeMessages(engine::MessageTable& table) {
    SpinnerCellHost::DescribeMessages(table);
    table.Add("ApplyModeText", &ItemCommandGridWindow::ApplyModeText);
    table.Add("ShowPanel", &ItemCommandGridWindow::ShowPanel);
    table.Add("SelectFromText", &ItemCommandGridWindow::SelectFromText);
    table.Add("BuildCells", &ItemCommandGridWindow::BuildCells);
    table.Add("FillPriceLists", &ItemCommandGridWindow::FillPriceLists);
    table.Add("SelectPriceTab", &ItemCommandGridWindow::SelectPriceTab);
    table.Add("SelectRewardTab", &ItemCommandGridWindow::SelectRewardTab);
    table.Add("RefreshFromServer", &ItemCommandGridWindow::RefreshFromServer);
    table.Add("OnButtonSound", &ItemCommandGridWindow::OnButtonSound);
    table.Add("OnIconReady", &ItemCommandGridWindow::OnIconReady);
    // Registered under the same constant that ShowPanel hands to the stamp; the finish call is
    // made by name, so the two must stay equal.
    table.Add(StampFinished, &ItemCommandGridWindow::OnStampDone);
}

void ItemCommandGridWindow::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<ItemCommandGridWindow>("ItemCommandGridWindow")
        .Field("tabA", &ItemCommandGridWindow::TabASprite)
        .Field("tabB", &ItemCommandGridWindow::TabBSprite)
        .Field("title", &ItemCommandGridWindow::TitleSprite)
        .Field("gridParent", &ItemCommandGridWindow::GridParent)
        .Field("entryPrefab", &ItemCommandGridWindow::EntryPrefab)
        .Field("entryIcons", &ItemCommandGridWindow::EntryIconPrefabs)
        .Field("badgePrefab", &ItemCommandGridWindow::BadgePrefab)
        .Field("detailPrefab", &ItemCommandGridWindow::DetailPrefab)
        .Field("rewardCellPrefab", &ItemCommandGridWindow::RewardCellPrefab)
        .Field("mainCellPrefab", &ItemCommandGridWindow::MainCellPrefab)
        .Field("mainCellParent", &ItemCommandGridWindow::MainCellParent)
        .Field("waiting", &ItemCommandGridWindow::WaitingOverlay)
        .Field("decorA", &ItemCommandGridWindow::DecorA)
        .Field("decorB", &ItemCommandGridWindow::DecorB)
        .Field("headerSprite", &ItemCommandGridWindow::HeaderSprite)
        .Field("headerLabel", &ItemCommandGridWindow::HeaderLabel);
}

void ItemCommandGridWindow::Start() {
    // The opening requests are out: wait for their answers.
    if (Tab < 0) Show(WaitingOverlay, true);
    if (HeaderSprite) {
        HeaderSprite->SetSpriteName(std::string(HeaderSpriteName));
        // Comes after the sprite name, because the size is taken from the sprite that is set at
        // that moment.
        HeaderSprite->MakePixelPerfect();
    }
    SetLabel(HeaderLabel, std::string(HeaderText));
}

void ItemCommandGridWindow::Update() {
    DecorTimer += engine::Time::deltaTime();
    // Limits the turning to one step per 0.01 seconds. Time over the limit is dropped, so there is
    // at most one step a frame: at 60 frames a second DecorA turns 15 degrees in each.
    if (DecorTimer < 0.01f) return;
    DecorTimer = 0;
    if (DecorA) DecorA->transform()->Rotate({0, 0, 15});
    if (DecorB) DecorB->transform()->Rotate({0, 0, 8});
}

// Whole division cuts off the remainder: with a ratio of 100, a value of 250 shows 2 and a value
// of 99 shows 0.
std::string ItemCommandGridWindow::Amount(int32_t value) const {
    // No ratio yet (or a broken one): nothing to divide by, the amount shows 0.
    return std::to_string(Ratio > 0 ? value / Ratio : 0);
}

// Each token holds two numbers, and the ratio is the second divided by the first in whole numbers:
// "1_100" gives 100, "2_5" gives 2. With several usable tokens the last one wins.
void ItemCommandGridWindow::SelectFromText(std::string text) {
    std::string head = server_text::Head(text, '?');
    for (const std::string& match : TakeMatches(head)) {
        const auto fields = server_text::Split(WithoutMarker(match), '_');
        const int32_t a = server_text::ToInt(server_text::Field(fields, 0));
        const int32_t b = server_text::ToInt(server_text::Field(fields, 1));
        if (a <= 0) continue;  // a broken rate keeps the ratio it replaces
        Ratio = b / a;
    }
    // Runs even when no token was usable. The prices come from the built-in list, not from the
    // text, and this call also brings the price page to the front.
    FillPriceLists(std::string(PriceList));
}

// Entries are parted by ':' and hold a price and a bonus: "6_0:30_5" gives the prices 6 and 30 and
// the bonuses 0 and 5. Both lists grow together, so one index serves both.
void ItemCommandGridWindow::FillPriceLists(std::string text) {
    // The price page is rebuilt from this list alone, so a second rate text shows each entry once.
    Prices.clear();
    Bonuses.clear();
    if (!text.empty()) {
        for (const std::string& entry : server_text::Split(text, ':')) {
            const auto fields = server_text::Split(entry, '_');
            Prices.push_back(server_text::ToInt(server_text::Field(fields, 0)));
            Bonuses.push_back(server_text::ToInt(server_text::Field(fields, 1)));
        }
    }
    // SelectPriceTab returns at once when the price page is already open, so the grid has to be
    // rebuilt here. From another tab, that call does the building.
    if (Tab == 0) {
        ClearGrid();
        BuildPriceGrid();
    }
    SelectPriceTab();
}

void ItemCommandGridWindow::SelectPriceTab() {
    if (Tab == 0) return;
    Tab = 0;
    RefreshTab();
}

void ItemCommandGridWindow::SelectRewardTab() {
    if (Tab == 1) return;
    Tab = 1;
    // The grid is emptied before the request goes out, so no price entries stand behind the
    // waiting overlay.
    RefreshTab();
    RefreshFromServer();
}

void ItemCommandGridWindow::RefreshFromServer() {
    // The overlay stays until BuildPriceGrid or BuildDetail takes it away.
    Show(WaitingOverlay, true);
    if (auto session = GameGlobals::Session.Get()) session->SendTextCommand(CommandText(), "", RefreshArgument);
}

void ItemCommandGridWindow::OnButtonSound() { GameGlobals::PlayClickSound(); }

void ItemCommandGridWindow::RefreshTab() {
    const bool prices = Tab == 0;
    if (TabASprite) TabASprite->SetSpriteName(std::string(prices ? TabOn : TabOff));
    if (TabBSprite) TabBSprite->SetSpriteName(std::string(prices ? TabOff : TabOn));
    if (TitleSprite) {
        TitleSprite->SetSpriteName(std::string(prices ? PriceTitle : DetailTitle));
        TitleSprite->MakePixelPerfect();
    }
    ClearGrid();
    if (prices) BuildPriceGrid();
    // The claim page shows the main goods in its own slot: the window's cell stands on the price page only.
    if (MainCellParent) MainCellParent->gameObject()->SetActive(prices);
}

// The claim page hangs under the same parent and goes too; BuildDetail places a new one when its
// handle is empty.
void ItemCommandGridWindow::ClearGrid() {
    if (GridParent) templates::DestroyChildren(GridParent.get());
}

void ItemCommandGridWindow::BuildPriceGrid() {
    static constexpr float RowY[4] = {158, 22, -114, -250};
    // Entries fill two columns, left then right: entry 5 goes to the right column in row 2, at x
    // 195 and y -114. Past the four listed rows y falls back to 0, which keeps the index inside
    // the table.
    for (size_t i = 0; i < Prices.size() && GridParent; ++i) {
        const float x = i % 2 == 0 ? -218.0f : 195.0f;
        const size_t row = i / 2;
        const float y = row < 4 ? RowY[row] : 0.0f;
        auto entry = templates::Place(EntryPrefab, GridParent.get(), {x, y, -1});
        if (!entry) break;
        entry->SetName(std::string(EntryPrefix) + std::to_string(i));
        const int32_t price = Prices[i];
        // The price is widened to 64 bits before it is multiplied: 50000 times 50000 is
        // 2500000000, more than a 32-bit integer can hold.
        if (auto* amount = entry->transform()->Find("Amount").get())
            if (auto label = amount->GetComponent<UILabel>())
                label->SetText(std::to_string(static_cast<int64_t>(price) * Ratio) + std::string(AmountUnit));
        if (auto* priceObject = entry->transform()->Find("Price").get())
            if (auto label = priceObject->GetComponent<UILabel>()) label->SetText(std::string(PricePrefix) + std::to_string(price));
        // The entry's button takes the price as the value it passes on.
        entry->SendMessage("SetValue", price);
        // Icons are matched by position; entries beyond the icon list go without one.
        if (i < EntryIconPrefabs.size()) templates::Place(EntryIconPrefabs[i], entry->transform(), {-108, 0, -1});
        if (i < Bonuses.size() && Bonuses[i] > 0) {
            if (auto badge = templates::Place(BadgePrefab, entry->transform(), {-200, -48, -2}))
                if (auto label = badge->GetComponentInChildren<UILabel>()) label->SetText(std::to_string(Bonuses[i]));
        }
    }
    // Reached with an empty price list and after a failed placement as well, so the overlay does
    // not stay up for want of entries.
    Show(WaitingOverlay, false);
}

// Decides which cells later hear of arriving icons. BuildCells raises fillingMainCell_ around its
// FillCell call, so a cell reported during that call is the main one. On a retry the flag no
// longer counts, and the main cell joins ReadyCells too.
void ItemCommandGridWindow::KeepFoundCell(const engine::Ref<SpinnerIconCell>& cell, bool fromRetry) {
    // The main cell is kept apart; once its late definition arrives it hears of icons like the rest.
    if (fillingMainCell_ && !fromRetry) {
        MainCell = cell;
        return;
    }
    if (cell == MainCell && !fromRetry) return;
    ReadyCells.push_back(cell);
}

// Reads the part before '?': "a_1047:hello" gives item id 1047 and the note "hello". A text
// without a note, or with the NoNote word, leaves an earlier note in place.
void ItemCommandGridWindow::BuildCells(std::string text) {
    const auto parts = server_text::Split(server_text::Head(text, '?'), ':');
    const std::string note = server_text::Field(parts, 1);
    if (parts.size() > 1 && note != NoNote) {
        HasNote = true;
        NoteText = note;
    }
    const int32_t id = server_text::ToInt(server_text::Field(server_text::Field(parts, 0), '_', 1));
    if (!MainCellParent) return;
    // Removes the old cell at once; an ordinary destroy waits until the end of the frame, and both
    // cells would stand in the slot until then.
    if (MainCellObject) engine::Object::DestroyImmediate(MainCellObject);
    auto object = templates::Place(MainCellPrefab, MainCellParent.get(), {0, 0, 0});
    if (!object) return;
    auto cell = object->GetComponent<SpinnerIconCell>();
    // Kept before the component check, so that the next text can remove the object even if it has
    // no cell component.
    MainCellObject = object;
    if (!cell) return;
    cell->ClickTarget = engine::Ref<engine::GameObject>(gameObject());
    object->SetName(std::string(MainCellName));
    if (cell->Label) {
        auto p = cell->Label->transform()->localPosition();
        cell->Label->transform()->SetLocalPosition({p.x, p.y, -3});
        cell->Label->SetText("");
    }
    cell->ItemId = id;
    MainCell = cell;
    // Must be up only during this one call: KeepFoundCell would otherwise take other cells for the
    // main one.
    fillingMainCell_ = true;
    FillCell(cell, id);
    fillingMainCell_ = false;
}

// Splits the text before '?' at its first ':' into list A and list B. In A, once the tokens are
// out, field 0 is the amount and field 2 the claim argument; in B the amount is field 1. With a
// ratio of 100, an amount of 500 becomes "5". A missing ':' leaves B empty.
void ItemCommandGridWindow::ApplyModeText(std::string text) {
    RewardTokensA.clear();
    RewardTokensB.clear();
    std::string head = server_text::Head(text, '?');
    // Both aliases become the one marker first, since TakeMatches looks for that alone.
    head = server_text::ReplaceAll(std::move(head), MarkerAliasA, Marker);
    head = server_text::ReplaceAll(std::move(head), MarkerAliasB, Marker);
    const size_t colon = head.find(':');
    std::string first = head.substr(0, colon);
    std::string second = colon == std::string::npos ? std::string() : head.substr(colon + 1);
    // TakeMatches cuts the tokens out of its argument, which can change what field 3 holds, so the
    // status is read from this untouched copy.
    const std::string firstAsReceived = first;
    auto tokensA = TakeMatches(first);
    if (!tokensA.empty()) {
        const std::string status = server_text::Field(firstAsReceived, '_', 3);
        // The index of the matching text becomes the state BuildDetail switches on: 0 claimable, 1
        // not yet, 2 claimed. An unknown status keeps the previous state.
        for (size_t s = 0; s < StatusTexts.size(); ++s)
            if (status == StatusTexts[s]) RewardState = static_cast<int32_t>(s);
    }
    RewardTokensA = std::move(tokensA);
    const auto restA = server_text::Split(first, '_');
    AmountTextA = Amount(server_text::ToInt(server_text::Field(restA, 0)));
    DetailClaimArgument = server_text::Field(restA, 2);
    RewardTokensB = TakeMatches(second);
    AmountTextB = Amount(server_text::ToInt(server_text::Field(second, '_', 1)));
    BuildDetail();
}

void ItemCommandGridWindow::BuildDetailCells(std::vector<std::string>& tokens, engine::Transform* parent) {
    if (!parent) return;
    templates::DestroyChildren(parent);
    for (size_t i = 0; i < tokens.size(); ++i) {
        // Strips the marker in the stored list itself; a second pass over the same tokens finds
        // nothing more to remove. "gem_1047_1500" then gives the object name "gem", item id 1047
        // and a count of 1500.
        tokens[i] = WithoutMarker(tokens[i]);
        const auto fields = server_text::Split(tokens[i], '_');
        auto object = templates::Place(RewardCellPrefab, parent, {125.0f * static_cast<float>(i), 0, -1});
        // A failed placement ends the list, while an object without a cell component below is
        // merely left unfilled and the next token goes on.
        if (!object) return;
        auto cell = object->GetComponent<SpinnerIconCell>();
        if (!cell) continue;
        cell->ClickTarget = engine::Ref<engine::GameObject>(gameObject());
        object->SetName(server_text::Field(fields, 0));
        if (cell->Label) {
            auto p = cell->Label->transform()->localPosition();
            cell->Label->transform()->SetLocalPosition({p.x, p.y, -3});
            // In thousands and millions, so that a large count stays on the cell's one line.
            cell->Label->SetText(server_text::CountText(server_text::ToInt(server_text::Field(fields, 2)), count_units::Short));
        }
        FillCell(cell, server_text::ToInt(server_text::Field(fields, 1)));
    }
}

void ItemCommandGridWindow::BuildDetail() {
    // An existing page is reused, so the code below has to set each part for both cases and not
    // rely on the prefab's starting look.
    if (!DetailObject && GridParent) DetailObject = templates::Place(DetailPrefab, GridParent.get(), {-12, 0, -1});
    auto panel = DetailObject ? DetailObject->GetComponent<ClaimDetailPanel>() : engine::Ref<ClaimDetailPanel>();
    if (!panel) {
        // The wait ends even if there is no page to fill; otherwise the overlay would stay over
        // the window.
        Show(WaitingOverlay, false);
        return;
    }
    if (!HasNote) {
        SetLabel(panel->NoteLabel1, std::string(DefaultNote1));
        SetLabel(panel->NoteLabel2, std::string(DefaultNote2));
        if (panel->NoteLabel1) panel->NoteLabel1->gameObject()->SetActive(true);
        if (panel->NoteLabel2) panel->NoteLabel2->gameObject()->SetActive(true);
    } else {
        SetLabel(panel->NoteLabel1, std::string(NotePrefix) + NoteText + std::string(NoteSuffix));
        SetLabel(panel->NoteLabel2, "");
        if (panel->NoteLabel2) panel->NoteLabel2->gameObject()->SetActive(false);
    }
    if (panel->MainCellSlot && MainCellObject) {
        // Takes away the copy made by an earlier text, or two cells would share the slot.
        templates::DestroyChildren(panel->MainCellSlot.get());
        if (auto copy = templates::Place(MainCellObject, panel->MainCellSlot.get(), {0, 0, 0})) {
            copy->SetName(std::string(MainCellCopyName));
            // The copy is filled as a cell of its own: the main cell's icon may arrive after the copy
            // was taken, and would never reach it.
            if (auto cell = copy->GetComponent<SpinnerIconCell>()) {
                cell->ClickTarget = engine::Ref<engine::GameObject>(gameObject());
                if (MainCell) FillCell(cell, MainCell->ItemId, false);  // the main cell has asked for it
            }
        }
    }
    if (RewardTokensA.empty()) {
        Show(panel->ListAGroup, false);
        SetLabel(panel->ListACaption, std::string(CaptionANone));
    } else {
        Show(panel->ListAGroup, true);
        SetLabel(panel->ListACaption, std::string(CaptionA));
        panel->ClaimArgument = DetailClaimArgument;
        // The window keeps the mark and the button because ShowPanel is called later by a message
        // that brings no panel with it.
        DoneMark = panel->DoneMark;
        ClaimButton = panel->ClaimButton;
        auto setButton = [&](bool enabled, std::string_view sprite) {
            // Clearing the flag for an unclaimed reward lets the next claim play its stamp again.
            StampShown = false;
            Show(ClaimButton, true);
            if (ClaimButton)
                if (auto collider = ClaimButton->GetComponent<engine::Collider>()) collider->SetEnabled(enabled);
            if (panel->ClaimButtonSprite) panel->ClaimButtonSprite->SetSpriteName(std::string(sprite));
            Show(DoneMark, false);
        };
        switch (RewardState) {
            case 0: setButton(true, claim_looks::Claimable); break;
            case 1: setButton(false, claim_looks::NotClaimable); break;
            // An already claimed reward shows its mark without the stamp. StampShown is left
            // alone, so a text that arrives after a claim does not cause a second stamp.
            case 2:
                Show(ClaimButton, false);
                Show(DoneMark, true);
                break;
            default: break;  // no status yet: as the page was built
        }
        BuildDetailCells(RewardTokensA, panel->ListACells.get());
    }
    SetLabel(panel->AmountALabel, std::string(AmountWorthPrefix) + AmountTextA);
    if (RewardTokensB.empty()) {
        // The cells are only hidden here; BuildDetailCells destroys them when a later text fills
        // list B again.
        if (panel->ListBCells) panel->ListBCells->gameObject()->SetActive(false);
        SetLabel(panel->ListBCaption, std::string(CaptionBNone));
        if (panel->AmountBLabel) panel->AmountBLabel->gameObject()->SetActive(false);
    } else {
        if (panel->ListBCells) panel->ListBCells->gameObject()->SetActive(true);
        SetLabel(panel->ListBCaption, std::string(CaptionB));
        if (panel->AmountBLabel) {
            panel->AmountBLabel->gameObject()->SetActive(true);
            panel->AmountBLabel->SetText(std::string(AmountWorthPrefix) + AmountTextB);
        }
        BuildDetailCells(RewardTokensB, panel->ListBCells.get());
    }
    Show(WaitingOverlay, false);
}

// The message text is not used: its arrival is enough to swap the button for the mark. A repeated
// message does not replay the stamp until BuildDetail offers the button again.
void ItemCommandGridWindow::ShowPanel(std::string) {
    Show(ClaimButton, false);
    Show(DoneMark, true);
    if (StampShown) return;
    claim_looks::Stamp(DoneMark, claim_looks::MarkScale, claim_looks::StampSeconds, engine::Ref<engine::GameObject>(gameObject()),
                       StampFinished);
    StampShown = true;
}

void ItemCommandGridWindow::OnIconReady(std::string fileName) {
    ApplyArrivedIcon(ReadyCells, fileName);
    // The main cell is served separately because KeepFoundCell normally leaves it out of
    // ReadyCells.
    if (MainCell) ApplyArrivedIcon({MainCell}, fileName);
}

// ---- The claim page's button

void ClaimDetailPanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnClick", &ClaimDetailPanel::OnClick);
}

void ClaimDetailPanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<ClaimDetailPanel>("ClaimDetailPanel")
        .Field("captionA", &ClaimDetailPanel::ListACaption)
        .Field("amountA", &ClaimDetailPanel::AmountALabel)
        .Field("captionB", &ClaimDetailPanel::ListBCaption)
        .Field("amountB", &ClaimDetailPanel::AmountBLabel)
        .Field("note1", &ClaimDetailPanel::NoteLabel1)
        .Field("note2", &ClaimDetailPanel::NoteLabel2)
        .Field("listA", &ClaimDetailPanel::ListAGroup)
        .Field("cellsA", &ClaimDetailPanel::ListACells)
        .Field("cellsB", &ClaimDetailPanel::ListBCells)
        .Field("mainCellSlot", &ClaimDetailPanel::MainCellSlot)
        .Field("claimButton", &ClaimDetailPanel::ClaimButton)
        .Field("claimSprite", &ClaimDetailPanel::ClaimButtonSprite)
        .Field("doneMark", &ClaimDetailPanel::DoneMark);
}

// Sends the argument BuildDetail last stored, under the window's own command. The page itself does
// not change here; the done mark waits for the ShowPanel message or a new reward text.
void ClaimDetailPanel::OnClick() {
    GameGlobals::PlayClickSound();
    if (auto session = GameGlobals::Session.Get()) session->SendTextCommand(ItemCommandGridWindow::CommandText(), "", ClaimArgument);
}
