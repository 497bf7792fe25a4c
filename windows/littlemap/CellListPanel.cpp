/*
 * Shows a two-page window whose first page lists rewards by level and rank. The server's text goes
 * to BuildRows, which replaces the rows and works out for each whether it is met, claimed or open.
 * A row's button sends its own claim command, and MarkRows later stamps that row as done. The
 * second page posts an entry to a web page and then asks for the list again. Mode guards both row
 * handlers, so texts that arrive while page B is open are ignored.
 */
#include "windows/littlemap/CellListPanel.h"

#include <algorithm>

#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"
#include "platform/media/engine/WWW.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterPlayer.h"
#include "ui/MainUiManager.h"
#include "ui/WindowTable.h"
#include "windows/littlemap/CellListRow.h"
#include "windows/littlemap/ClaimLooks.h"
#include "windows/widgets/ServerText.h"
#include "windows/widgets/SpinnerIconCell.h"
#include "windows/widgets/Templates.h"

// The command belongs to this window's id; CellListRow::OnClaim sends its claims under it.
std::string_view CellListPanel::CommandText() { return NoticeCommand(WindowId); }

void CellListPanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Open", &CellListPanel::Open);
    table.Add("SelectPageA", &CellListPanel::SelectPageA);
    table.Add("SelectPageB", &CellListPanel::SelectPageB);
    table.Add("BuildRows", &CellListPanel::BuildRows);
    table.Add("MarkRows", &CellListPanel::MarkRows);
    table.Add("Submit", &CellListPanel::Submit);
    table.Add("SubmitRoutine", &CellListPanel::SubmitRoutine);
    table.Add("RefreshLater", &CellListPanel::RefreshLater);
    table.Add("Refresh", &CellListPanel::Refresh);
    table.Add("OnFeatureButton", &CellListPanel::OnFeatureButton);
    table.Add("OnRowIconReady", &CellListPanel::OnRowIconReady);
}

void CellListPanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<CellListPanel>("CellListPanel")
        .Field("pageA", &CellListPanel::PageA)
        .Field("pageB", &CellListPanel::PageB)
        .Field("placeholder", &CellListPanel::Placeholder)
        .Field("tabA", &CellListPanel::TabSpriteA)
        .Field("tabB", &CellListPanel::TabSpriteB)
        .Field("entryLabel", &CellListPanel::EntryLabel)
        .Field("rowParent", &CellListPanel::RowParent)
        .Field("rowPrefab", &CellListPanel::RowPrefab);
}

void CellListPanel::Awake() {
    if (!Manager && GameGlobals::UiRoot) Manager = GameGlobals::UiRoot->GetComponent<MainUiManager>();
}

// BuildRows tests the rows against these copies, not against the live player record.
void CellListPanel::Start() {
    if (auto session = GameGlobals::Session.Get())
        if (auto player = session->Player.Get()) {
            PlayerLevel = player->Level;
            PlayerRank2 = player->Value68;
        }
}

void CellListPanel::ShowWaiting(bool shown) {
    if (Manager && Manager->WaitingOverlay) Manager->WaitingOverlay->SetActive(shown);
}

// With Mode already at 0, SelectPageA returns after the click sound and the page is not drawn
// again.
void CellListPanel::Open() {
    if (Placeholder) Placeholder->SetActive(false);
    SelectPageA();
}

void CellListPanel::SelectPageA() {
    GameGlobals::PlayClickSound();
    if (Mode == 0) return;
    Mode = 0;
    ShowPage();
}

void CellListPanel::SelectPageB() {
    GameGlobals::PlayClickSound();
    if (Mode == 1) return;
    Mode = 1;
    ShowPage();
}

// Brings tabs and pages in line with Mode, so Mode has to be set first. The chosen tab is drawn 50
// high and the other 39, each at its own fixed width.
void CellListPanel::ShowPage() {
    const bool a = Mode == 0;
    if (TabSpriteA) {
        TabSpriteA->SetSpriteName(std::string(a ? TabOn : TabOff));
        TabSpriteA->transform()->SetLocalScale({170, a ? 50.0f : 39.0f, 1});
    }
    if (TabSpriteB) {
        TabSpriteB->SetSpriteName(std::string(a ? PageBTabOff : PageBTabOn));
        TabSpriteB->transform()->SetLocalScale({207, a ? 39.0f : 50.0f, 1});
    }
    if (PageA) PageA->SetActive(a);
    if (PageB) PageB->SetActive(!a);
}

// Rows stand before the '?', parted by '#'; the numbers of claimed rows follow it, parted by ';'
// and ending at a '_'. In "20_0;501*2;7#30_1;502;8?1" the first row needs level 20 at rank 0,
// holds item 501 twice and is already claimed.
void CellListPanel::BuildRows(std::string text) {
    if (Mode != 0) return;  // rows arrive for page A only
    const auto parts = server_text::Split(text, '?');
    std::vector<std::string> claimed;
    for (auto& mark : server_text::Split(server_text::Field(server_text::Field(parts, 1), '_', 0), ';'))
        if (!mark.empty() && mark != ClaimedFiller) claimed.push_back(mark);
    // A second row text replaces the rows of the first.
    if (RowParent) templates::DestroyChildren(RowParent.get());
    // The list is emptied along with the objects, or MarkRows and OnRowIconReady would reach rows
    // of the old text.
    Rows.clear();
    const auto rows = server_text::Split(server_text::Field(parts, 0), '#');
    for (size_t p = 0; p < rows.size() && RowParent; ++p) {
        if (rows[p].empty()) continue;
        // Rows go down in steps of 170: 120, -50, -220. An empty row is skipped but still uses up
        // its place and its number.
        auto rowObject = templates::Place(RowPrefab, RowParent.get(), {0, 120.0f - 170.0f * static_cast<float>(p), -1});
        if (!rowObject) break;
        rowObject->SetName(std::string(RowPrefix) + std::to_string(p));
        auto row = rowObject->GetComponent<CellListRow>();
        if (!row) continue;
        Rows.push_back(row);
        row->IconMaterials = RowMaterials;
        const auto fields = server_text::Split(rows[p], ';');
        const auto requirement = server_text::Split(server_text::Field(fields, 0), '_');
        const int32_t level = server_text::ToInt(server_text::Field(requirement, 0));
        const int32_t rank = server_text::ToInt(server_text::Field(requirement, 1));
        // Rank outweighs level: a player of rank 2 and level 5 meets rank 1 and level 80. Level
        // counts only when the ranks are equal.
        const bool met = PlayerRank2 > rank || (PlayerRank2 == rank && PlayerLevel >= level);
        std::string label(met ? MetColour : UnmetColour);
        if (rank != 0) label += std::to_string(rank) + std::string(RankSeparator);
        else label += std::string(LevelPrefix);
        label += std::to_string(level) + std::string(RequirementSuffix);
        if (row->RequirementLabel) row->RequirementLabel->SetText(label);
        // Claimed numbers count from 1 and are compared as text, so row 0 looks for "1".
        const std::string number = std::to_string(p + 1);
        if (std::find(claimed.begin(), claimed.end(), number) != claimed.end()) {
            if (row->ClaimButton) row->ClaimButton->SetActive(false);
            if (row->DoneMark) row->DoneMark->SetActive(true);
        } else {
            if (row->DoneMark) row->DoneMark->SetActive(false);
            if (row->ButtonSprite) row->ButtonSprite->SetSpriteName(std::string(met ? claim_looks::Claimable : claim_looks::NotClaimable));
            if (row->ClaimButton) {
                // A row that is not met still shows its button, but with the collider off it takes
                // no taps.
                if (auto collider = row->ClaimButton->GetComponent<engine::Collider>()) collider->SetEnabled(met);
                row->ClaimButton->SetActive(true);
            }
        }
        // The row's third field plus 1000 becomes the claim argument, so 7 is sent as "1007".
        // Widening to 64 bits before adding keeps a large number from overflowing.
        row->ClaimArgument = std::to_string(static_cast<int64_t>(server_text::ToInt(server_text::Field(fields, 2))) + 1000);
        row->Setup(server_text::Field(fields, 1));
    }
    ShowWaiting(false);
}

// The number before the '?' counts from 1, so "3?" marks Rows[2]. Zero, a negative number or one
// past the end is ignored.
void CellListPanel::MarkRows(std::string text) {
    if (Mode != 0) return;
    const int32_t k = server_text::ToInt(server_text::Head(text, '?'));
    if (k <= 0 || static_cast<size_t>(k) > Rows.size()) return;
    auto& row = Rows[static_cast<size_t>(k - 1)];
    if (!row) return;
    if (row->ClaimButton) row->ClaimButton->SetActive(false);
    claim_looks::Stamp(row->DoneMark);
}

// The last separator is cut off together with what follows it, so EntryPage must bring its own. An
// address without a separator is kept whole and extended.
std::string CellListPanel::EntryAddress(const std::string& webServiceBase) {
    const size_t cut = webServiceBase.rfind(AddressSeparator);
    return (cut == std::string::npos ? webServiceBase : webServiceBase.substr(0, cut)) + std::string(EntryPage);
}

void CellListPanel::Submit() {
    GameGlobals::PlayClickSound();
    StartCoroutine(SubmitRoutine());
}

// The form is filled before the request is awaited, so edits to the label during the wait do not
// change what was sent. A missing session, player or label gives an empty field. Success asks for
// the list again after two seconds; an error only shows a notice.
engine::Coroutine CellListPanel::SubmitRoutine() {
    auto session = GameGlobals::Session.Get();
    auto player = session ? session->Player.Get() : nullptr;
    engine::WWWForm form;
    form.AddField(std::string(NameKey), player ? player->Name.Get() : std::string());
    form.AddField(std::string(EntryKey), EntryLabel ? EntryLabel->text() : std::string());
    form.AddField(std::string(AccountKey), session ? session->GetAccountName() : std::string());
    engine::WWW request(EntryAddress(GameGlobals::LoginServiceUrl), form);
    co_await request;
    if (!request.error().empty()) {
        GameGlobals::ShowNotice(SubmitFailed);
    } else {
        Invoke("Refresh", 2.0f);
    }
}

// Holds the waiting overlay up for the delay; Refresh takes it down just before it sends the
// query.
void CellListPanel::RefreshLater() {
    Invoke("Refresh", 2.0f);
    ShowWaiting(true);
}

void CellListPanel::Refresh() {
    ShowWaiting(false);
    if (auto session = GameGlobals::Session.Get()) session->SendListWindowQuery();
}

void CellListPanel::OnFeatureButton() {
    GameGlobals::PlayClickSound();
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(FeatureKind, EnvelopeData{}));
}

// The rows are not told apart here: each gets the file name and handles it in its own OnIconReady.
void CellListPanel::OnRowIconReady(std::string fileName) {
    for (auto& row : Rows)
        if (row) row->OnIconReady(fileName);
}

// ---- Rows

void CellListRow::DescribeMessages(engine::MessageTable& table) {
    // Starts from the cell host's table, not MonoBehaviour's, so the handlers it registers stay
    // available on the row.
    SpinnerCellHost::DescribeMessages(table);
    table.Add("OnClaim", &CellListRow::OnClaim);
}

void CellListRow::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<CellListRow>("CellListRow")
        .Field("requirement", &CellListRow::RequirementLabel)
        .Field("buttonSprite", &CellListRow::ButtonSprite)
        .Field("doneMark", &CellListRow::DoneMark)
        .Field("claimButton", &CellListRow::ClaimButton)
        .Field("cellParent", &CellListRow::CellParent)
        .Field("cellPrefab", &CellListRow::CellPrefab);
}

// Items are parted by ',' and each is an id with an optional '*' and count. From 6 to 11 items the
// cells shrink and move closer: five at step 120 run from x -300 to 180, eleven at step 58 from
// -300 to 280.
void CellListRow::Setup(const std::string& items) {
    if (!CellParent || items.empty()) return;
    const auto parts = server_text::Split(items, ',');
    const size_t n = parts.size();
    struct Layout {
        float scale;
        float step;
    };
    Layout layout{1, 120};
    switch (n) {
        case 6: layout = {0.9f, 108}; break;
        case 7: layout = {0.8f, 92.5f}; break;
        case 8: layout = {0.7f, 81}; break;
        case 9: layout = {0.7f, 71}; break;
        case 10: layout = {0.6f, 64}; break;
        case 11: layout = {0.6f, 58}; break;
        default: break;
    }
    for (size_t i = 0; i < n; ++i) {
        // An empty part leaves a gap, as its index still counts towards the position and the size
        // chosen above.
        if (parts[i].empty()) continue;
        auto cellObject = templates::Place(CellPrefab, CellParent->transform(), {layout.step * static_cast<float>(i) - 300, 0, -1},
                                           {layout.scale, layout.scale, 1});
        if (!cellObject) return;
        auto cell = cellObject->GetComponent<SpinnerIconCell>();
        if (!cell) continue;
        const size_t star = parts[i].find('*');
        // Without a '*' the position is npos and substr returns the whole part, so "502" is the id
        // and the label is left blank.
        const std::string id = parts[i].substr(0, star);
        cell->ClickTarget = engine::Ref<engine::GameObject>(gameObject());
        cellObject->SetName(id);
        if (cell->Label) cell->Label->SetText(star == std::string::npos ? std::string() : parts[i].substr(star + 1));
        FillCell(cell, server_text::ToInt(id));
    }
}

// Sends the argument BuildRows stored and leaves the row as it looks; MarkRows changes it when the
// server's text arrives.
void CellListRow::OnClaim() {
    GameGlobals::PlayClickSound();
    if (auto session = GameGlobals::Session.Get()) session->SendTextCommand(CellListPanel::CommandText(), "", ClaimArgument);
}
