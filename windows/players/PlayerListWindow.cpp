/*
 * Shows the player's relations as rows and turns taps on them into requests. Rebuild copies the
 * player's table into three lists by kind; after a short delay ShowCurrentList adds the rows of
 * the current kind, and AddRow counts who is online for the tab text. Neither Rebuild nor AddRow
 * empties the grid, so ClearRows has to run before rows are added a second time. A tapped name is
 * kept in SelectedName, from which the popup's actions build their requests.
 */
#include "windows/players/PlayerListWindow.h"

#include <mutex>

#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/records/InterPlayer.h"
#include "windows/widgets/GroupCommon.h"
#include "windows/widgets/LabelClickInfo.h"
#include "windows/players/LabelClickReporter.h"

namespace {

// The keys of a relation entry (0x3901): the name, then a (kind; -1 removes), b (online), c (class),
// d (second rank) and e (level).
constexpr std::string_view NameKey = PayloadKey::Name;
constexpr std::string_view KindKey = PayloadKey::Shared6;
constexpr std::string_view OnlineKey = PayloadKey::Entry3901B;
constexpr std::string_view ClassKey = PayloadKey::Entry3901C;
constexpr std::string_view RankKey = PayloadKey::Shared1;
constexpr std::string_view LevelKey = PayloadKey::Entry3901E;

constexpr engine::Color Grey{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color Red{1, 0, 0, 1};
// Runs parallel to ClassTexts: both are indexed by ClassCode - 100, so a new class needs an entry
// in each and a wider range check in AddRow.
constexpr engine::Color ClassColours[3] = {{1, 0, 0, 1}, {99 / 255.0f, 202 / 255.0f, 247 / 255.0f, 1}, {247 / 255.0f, 190 / 255.0f, 0, 1}};

void Post(int32_t kind, EnvelopeData data = {}, int32_t param = -1) {
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(kind, std::move(data), param));
}

void Paint(UILabel* label, engine::Color colour) {
    if (label) label->SetColor(colour);
}

void Write(UILabel* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

void SetTab(UISprite* tab, bool selected) {
    if (!tab) return;
    tab->SetSpriteName(std::string(selected ? PlayerListWindow::SelectedTab : PlayerListWindow::UnselectedTab));
    tab->transform()->SetLocalScale({170, selected ? 50.0f : 39.0f, 1});
}

}  // namespace

void PlayerListWindow::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Rebuild", &PlayerListWindow::Rebuild);
    table.Add("ClearRows", &PlayerListWindow::ClearRows);
    // ShowLater schedules and cancels the step by this same name, so the entry must stay
    // registered under ShowStep.
    table.Add(ShowStep, &PlayerListWindow::ShowCurrentList);
    table.Add(LabelClickReporter::ClickMessage, &PlayerListWindow::OnNameClick);
    table.Add("SelectKind", &PlayerListWindow::SelectKind);
    table.Add("InspectSelected", &PlayerListWindow::InspectSelected);
    table.Add("ChatWithSelected", &PlayerListWindow::ChatWithSelected);
    table.Add("SetRelation100", &PlayerListWindow::SetRelation100);
    table.Add("SetRelation50", &PlayerListWindow::SetRelation50);
    table.Add("SetRelation20", &PlayerListWindow::SetRelation20);
    table.Add("SetRelationNone", &PlayerListWindow::SetRelationNone);
    table.Add("ClosePopup", &PlayerListWindow::ClosePopup);
    table.Add("HidePopup", &PlayerListWindow::HidePopup);
    table.Add("Close", &PlayerListWindow::Close);
    table.Add("OnButtonSound", &PlayerListWindow::OnButtonSound);
}

void PlayerListWindow::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<PlayerListWindow>("PlayerListWindow")
        .Field("tabInfoLabel", &PlayerListWindow::TabInfoLabel)
        .Field("tab100", &PlayerListWindow::TabSprite100)
        .Field("tab50", &PlayerListWindow::TabSprite50)
        .Field("tab20", &PlayerListWindow::TabSprite20)
        .Field("actionPopup", &PlayerListWindow::ActionPopup)
        .Field("rowPrefab", &PlayerListWindow::RowPrefab)
        .Field("rowGrid", &PlayerListWindow::RowGrid)
        .Field("popupFrame", &PlayerListWindow::PopupFrame)
        .Requires({"Tabs/Kind100", "Tabs/Kind50", "Tabs/Kind20", "Tabs/Info", "List/Grid", "Templates/Row", "Popup", "Popup/Frame"});
}

// Refills the lists from nothing, so without a player they end up empty. Rows already on the grid
// stay; the 0x0200 route therefore sends ClearRows one step ahead of this.
void PlayerListWindow::Rebuild() {
    List100.clear();
    List50.clear();
    List20.clear();
    if (auto player = groups::Player()) {
        std::lock_guard lock(player->Monitor());
        for (const auto& [name, entry] : player->TableH) {
            if (!entry) continue;
            // Filled by position, in the order of RelationRow's fields. Five of them are plain
            // integers, so a swapped pair would still compile and show wrong data.
            RelationRow row{entry->GetText(NameKey),        entry->GetInt32(OnlineKey), entry->GetInt32(KindKey),
                            entry->GetInt32(ClassKey),      entry->GetInt32(RankKey),   entry->GetInt32(LevelKey)};
            // An entry without a name of its own takes the key it is stored under.
            if (row.Name.empty()) row.Name = name;
            switch (row.Kind) {
                case 100: List100.push_back(std::move(row)); break;
                case 50: List50.push_back(std::move(row)); break;
                case 20: List20.push_back(std::move(row)); break;
                // Other kinds, such as the -1 of a removal, go into no list and get no row.
                default: break;
            }
        }
    }
    // The player's lock is released by now; the rows are built later from the copies alone.
    ShowLater();
}

void PlayerListWindow::ShowLater() {
    // A pending build is dropped: the opening's rebuild and the server's notice right after it would
    // otherwise both add their rows after one clear.
    CancelInvoke(ShowStep);
    Invoke(ShowStep, ShowDelay);
}

void PlayerListWindow::ShowCurrentList() {
    const std::vector<RelationRow>* list = CurrentKind == 100 ? &List100 : CurrentKind == 50 ? &List50 : CurrentKind == 20 ? &List20 : nullptr;
    if (!list) return;
    for (const RelationRow& entry : *list) AddRow(entry);
    // The kind is already the current one, so this only rewrites the tab text, now that AddRow has
    // counted, and returns before anything is cleared. With three friends, two of them online, it
    // reads "Online 2 / 3".
    if (CurrentKind == 100) SelectKind(100);
}

// Level 45 with second rank 3 gives "45 (rank 3)", and with second rank 0 just "45". A level of 0
// or less gives "-", whatever the rank.
std::string PlayerListWindow::LevelText(const RelationRow& entry) {
    if (entry.Level <= 0) return std::string(NoLevelText);
    std::string level = std::to_string(entry.Level);
    if (entry.SecondRank != 0) level += std::string(RankOpening) + std::to_string(entry.SecondRank) + std::string(RankClosing);
    return level;
}

void PlayerListWindow::AddRow(const RelationRow& entry) {
    if (!RowPrefab || !RowGrid) return;
    auto row = groups::PlaceRow(RowPrefab, RowGrid.get());
    auto reporter = row ? row->GetComponent<LabelClickReporter>() : engine::Ref<LabelClickReporter>();
    if (!reporter) return;
    // The row's taps come back to this window's OnNameClick through this target.
    reporter->SetTarget(engine::Ref<engine::GameObject>(gameObject()));
    reporter->SetFrameRef(PopupFrame);
    Write(reporter->NameLabel.get(), entry.Name);
    // A blocked player (20) is drawn as offline even when the record says online, and is left out
    // of the online counts.
    if (entry.Online == 0 || entry.Kind == 20) {
        Paint(reporter->NameLabel.get(), Grey);
        Paint(reporter->ClassLabel.get(), Grey);
        Paint(reporter->LevelLabel.get(), Grey);
        row->SetName(std::string(OfflinePrefix) + entry.Name);
        Write(reporter->ClassLabel.get(), std::string(OfflineText));
        // The class column says the player is away; the level column keeps the level the record holds.
        Write(reporter->LevelLabel.get(), LevelText(entry));
    } else {
        // Code 102 gives index 2, "Archer" and its colour. A code outside 100 to 102 would index
        // past both arrays, so the class label then keeps what the row template holds.
        if (entry.ClassCode >= 100 && entry.ClassCode <= 102) {
            const auto i = static_cast<size_t>(entry.ClassCode - 100);
            Paint(reporter->ClassLabel.get(), ClassColours[i]);
            Write(reporter->ClassLabel.get(), std::string(ClassTexts[i]));
        }
        Write(reporter->LevelLabel.get(), LevelText(entry));
        row->SetName(std::string(OnlinePrefix) + entry.Name);
        if (entry.Kind == 100) ++OnlineCount100;
        if (entry.Kind == 50) {
            Paint(reporter->NameLabel.get(), Red);
            ++OnlineCount50;
        }
    }
    groups::Reposition(RowGrid.get());
}

void PlayerListWindow::SelectKind(int32_t kind) {
    const int32_t online = kind == 100 ? OnlineCount100 : kind == 50 ? OnlineCount50 : OnlineCount20;
    const size_t total = kind == 100 ? List100.size() : kind == 50 ? List50.size() : List20.size();
    Write(TabInfoLabel.get(), std::string(TabTextA) + std::to_string(online) + std::string(TabTextB) + std::to_string(total));
    // A tap on the tab already shown stops here, so its rows are not torn down and built again.
    if (CurrentKind == kind) return;
    CurrentKind = kind;
    UpdateTabs();
    ClosePopup();
    // The old kind's rows have to go before the delayed step adds the new ones to the same grid.
    ClearRows();
    ShowLater();
}

void PlayerListWindow::UpdateTabs() {
    SetTab(TabSprite100.get(), CurrentKind == 100);
    SetTab(TabSprite50.get(), CurrentKind == 50);
    SetTab(TabSprite20.get(), CurrentKind == 20);
}

// The counts are reset together with the rows because AddRow raises them row by row; keeping them
// would count the same players twice after the next build.
void PlayerListWindow::ClearRows() {
    groups::ClearRows(RowGrid.get());
    OnlineCount100 = 0;
    OnlineCount50 = 0;
    OnlineCount20 = 0;
}

// With the popup open on Ann, a tap on Ann closes it, while a tap on Bob closes it and opens it
// again at the new point. The player's own name opens no popup and brings a notice instead.
void PlayerListWindow::OnNameClick(std::shared_ptr<const LabelClickInfo> info) {
    if (!info) return;
    const bool own = info->Text == groups::PlayerName();
    if (PopupShown == 1) {
        ClosePopup();
        if (own) {
            GameGlobals::ShowNotice(SelfNotice);
            return;
        }
        if (info->Text == SelectedName) return;  // a second tap on the same name only closes the popup
        OpenPopup(*info);
        return;
    }
    if (own)
        GameGlobals::ShowNotice(SelfNotice);
    else
        OpenPopup(*info);
}

void PlayerListWindow::OpenPopup(const LabelClickInfo& info) {
    if (ActionPopup) {
        // The popup's corner sits at the tap point.
        engine::Transform* t = ActionPopup->transform();
        // The world position is set first so that localPosition below gives the tap point in the
        // parent's coordinates, where the frame's size is applied.
        t->SetPosition({info.X, info.Y, 0});
        const engine::Vector3 size = PopupFrame ? PopupFrame->transform()->localScale() : engine::Vector3{};
        const engine::Vector3 local = t->localPosition();
        // Moves the popup right by half the frame's width and down by half its height. A frame
        // scaled 200 by 120 with the tap at local (30, 40) puts it at (130, -20).
        t->SetLocalPosition({local.x + size.x / 2, local.y - size.y / 2, -10});
        ActionPopup->SetActive(true);
    }
    PopupShown = 1;
    SelectedName = info.Text;
}

void PlayerListWindow::InspectSelected() {
    // Closing leaves SelectedName as it is, so the name can still be sent afterwards. The other
    // popup actions rely on this too.
    ClosePopup();
    Post(0x0F03, Value::Text(SelectedName), 1);
}

void PlayerListWindow::ChatWithSelected() {
    ClosePopup();
    Post(0x0C04, Value::Text(SelectedName));
}

void PlayerListWindow::SetRelation100() { SetRelation(100, std::string(NoticeA) + SelectedName + std::string(NoticeD)); }
void PlayerListWindow::SetRelation50() { SetRelation(50, SelectedName + std::string(NoticeC)); }
void PlayerListWindow::SetRelation20() { SetRelation(20, std::string(NoticeA) + SelectedName + std::string(NoticeB)); }
void PlayerListWindow::SetRelationNone() { SetRelation(-1, std::string(NoticeE) + SelectedName); }

void PlayerListWindow::SetRelation(int32_t kind, std::string notice) {
    ClosePopup();
    auto session = groups::Session();
    if (!session) return;  // nothing was sent: no notice either
    // A kind of -1 asks for the relation to be removed. The notice follows at once without waiting
    // for an answer, and the lists stay unchanged until Rebuild reads the player's table again.
    session->SendNamedEntryRequest(SelectedName, kind);
    GameGlobals::ShowNotice(notice);
}

void PlayerListWindow::ClosePopup() {
    if (ActionPopup) ActionPopup->SetActive(false);
    PopupShown = 0;
    // Posted at every call, even when no popup was open, with a reference to this window's object
    // as the data.
    Post(0x3000, EnvelopeData(std::make_shared<engine::Ref<engine::GameObject>>(gameObject())));
}

// Takes the popup off the screen without posting 0x3000, as ClosePopup would.
void PlayerListWindow::HidePopup() {
    if (ActionPopup) ActionPopup->SetActive(false);
}

void PlayerListWindow::Close() { Post(0x0201); }

void PlayerListWindow::OnButtonSound() { GameGlobals::PlayClickSound(); }
