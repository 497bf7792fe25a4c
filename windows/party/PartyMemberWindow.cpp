/*
 * Shows the party list and turns taps on it into session requests or local events. The window
 * copies the player's member tables, builds a row per table and makes itself the target of the
 * row's tap message; the row answers with a name, a status text and a place, from which the window
 * opens its menu. The menu actions work on the name stored at that moment. Building also records
 * the member count and the first active member, which leaving the party relies on, so the list has
 * to be built before those values mean anything.
 */
#include "windows/party/PartyMemberWindow.h"

#include <vector>

#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UICheckbox.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/records/InterPlayer.h"
#include "ui/MainUiManager.h"
#include "windows/widgets/GroupCommon.h"
#include "windows/widgets/LabelClickInfo.h"
#include "windows/party/PartyCommon.h"

namespace {

// The member tables as they stand now, copied out under the player's lock.
std::vector<std::shared_ptr<KeyedTable>> Members(std::string* leader, std::string* own, int32_t* partyId) {
    auto player = party::Player();
    // Without a player the out parameters keep the caller's values; LeaveList relies on this, as
    // its party id then stays 0 and it stops.
    if (!player) return {};
    if (leader) *leader = player->ExtraTextA.Get();
    if (own) *own = player->Name.Get();
    if (partyId) *partyId = player->Value60;
    // Held until the returned vector has been copied. The copy holds shared pointers, so the list
    // is a snapshot but the tables in it are still the player's own.
    std::lock_guard lock(player->Monitor());
    return player->MemberList;
}

// Zero in value, kind and state together is how a member without live data is recognised; the
// extra value and the marker do not count.
bool FullyEmpty(const KeyedTable& member) {
    return member.GetInt32(StringRequestWindow::ValueKey) == 0 && member.GetInt32(StringRequestWindow::KindKey) == 0 &&
           member.GetInt32(StringRequestWindow::StateKey) == 0;
}

void Placeholder(UILabel* label) {
    if (!label) return;
    label->SetText(std::string(StringRequestWindow::PlaceholderText));
    label->SetColor(StringRequestWindow::PlaceholderGrey);
}

}  // namespace

// ---- MemberListRow

void MemberListRow::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("ReportTap", &MemberListRow::ReportTap);
    table.Add("SetTarget", &MemberListRow::SetTarget);
}

void MemberListRow::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<MemberListRow>("MemberListRow")
        .Field("icon", &MemberListRow::Icon)
        .Field("nameLabel", &MemberListRow::NameLabel)
        .Field("valueLabel", &MemberListRow::ValueLabel)
        .Field("statusLabel", &MemberListRow::StatusLabel)
        .Field("kindLabel", &MemberListRow::KindLabel)
        .Field("stateLabel", &MemberListRow::StateLabel)
        .Field("marker", &MemberListRow::Marker)
        .Field("target", &MemberListRow::Target);
}

void MemberListRow::DropOwnPanel() {
    // The row draws in the list's clipped panel, not in one of its own.
    if (auto panel = gameObject()->GetComponent<UIPanel>()) engine::Object::Destroy(panel);
}

void MemberListRow::ReportTap() {
    // Stays at the origin when no camera draws layer 0, and the tap is still reported.
    engine::Vector3 world{};
    if (engine::Camera* camera = UICamera::FindCameraForLayer(0)) {
        engine::Vector3 p = engine::Input::mousePosition();
        // With a finger on the screen the first touch replaces the mouse position.
        if (engine::Input::touchCount() > 0) {
            const engine::Vector2 touch = engine::Input::GetTouch(0).position;
            p = {touch.x, touch.y, 0};
        }
        world = camera->ScreenToWorldPoint({p.x, p.y, -4});
    }
    TapX = world.x;
    TapY = world.y;
    // The status travels as the label's displayed text, which HandOverSelected later compares with
    // OnlineText, so the two must keep the same wording.
    auto info = std::make_shared<const LabelClickInfo>(LabelClickInfo{NameLabel ? NameLabel->text() : std::string(),
                                                                      StatusLabel ? StatusLabel->text() : std::string(), TapX, TapY});
    if (Target) Target->SendMessage(StringRequestWindow::TapMessage, info, engine::SendMessageOptions::RequireReceiver);
}

// ---- StringRequestWindow

void StringRequestWindow::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OpenDelayed", &StringRequestWindow::OpenDelayed);
    table.Add("RefreshDelayed", &StringRequestWindow::RefreshDelayed);
    // The delayed steps are registered under the same constants that Invoke receives; a differing
    // name would leave the step unfound.
    table.Add(BuildStep, &StringRequestWindow::BuildRows);
    table.Add(RefreshStep, &StringRequestWindow::RefreshStatus);
    table.Add("CreateList", &StringRequestWindow::CreateList);
    table.Add("LeaveList", &StringRequestWindow::LeaveList);
    table.Add(TapMessage, &StringRequestWindow::OnNameClicked);
    table.Add("HideMenu", &StringRequestWindow::HideMenu);
    table.Add("RemoveSelected", &StringRequestWindow::RemoveSelected);
    table.Add("HandOverSelected", &StringRequestWindow::HandOverSelected);
    table.Add("NameActionSelected", &StringRequestWindow::NameActionSelected);
    table.Add("InspectSelected", &StringRequestWindow::InspectSelected);
    table.Add("ChatWithSelected", &StringRequestWindow::ChatWithSelected);
    table.Add("SavePromptOption", &StringRequestWindow::SavePromptOption);
    table.Add("PlayClick", &StringRequestWindow::PlayClick);
    table.Add("Close", &StringRequestWindow::Close);
}

void StringRequestWindow::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<StringRequestWindow>("StringRequestWindow")
        .Field("menuFrame", &StringRequestWindow::MenuFrame)
        .Field("rowPrefab", &StringRequestWindow::RowPrefab)
        .Field("listRoot", &StringRequestWindow::ListRoot)
        .Field("promptCheckbox", &StringRequestWindow::PromptCheckbox)
        .Field("nameMenu", &StringRequestWindow::NameMenu);
}

void StringRequestWindow::Start() {
    party::SetShown(NameMenu, false);
    const std::string key(MainUiManager::PromptModePrefKey);
    // A stored 1 means checked and any other stored number unchecked; a missing entry is written
    // as 1, so later readers find a value.
    bool checked = true;
    if (engine::PlayerPrefs::HasKey(key))
        checked = engine::PlayerPrefs::GetInt(key) == 1;
    else
        engine::PlayerPrefs::SetInt(key, 1);  // a new device shows party prompts
    if (PromptCheckbox) {
        PromptCheckbox->startsChecked = checked;
        PromptCheckbox->SetChecked(checked);
    }
}

// Empties the list at once and fills it 0.01 s later. BuildRows removes nothing itself, so running
// it again without clearing would add a second set of rows.
void StringRequestWindow::OpenDelayed() {
    ClearRows();
    Invoke(BuildStep, StepDelay);
}

void StringRequestWindow::RefreshDelayed() { Invoke(RefreshStep, StepDelay); }

void StringRequestWindow::ClearRows() { groups::ClearRows(ListRoot.get()); }

void StringRequestWindow::FillRow(MemberListRow& row, const KeyedTable& member, const std::string& leader) const {
    const std::string name = member.GetText(NameKey);
    // The clone comes from a prefab and has to be pointed at this window, or its taps would not
    // arrive here.
    row.Target = engine::Ref<engine::GameObject>(gameObject());
    if (row.Icon) {
        const bool leads = name == leader;
        row.Icon->SetSpriteName(std::string(leads ? LeaderSprite : MemberSprite));
        // The leader's icon is scaled to 37 by 53, the others to 29 by 41.
        row.Icon->transform()->SetLocalScale(leads ? engine::Vector3{37, 53, 1} : engine::Vector3{29, 41, 1});
    }
    if (row.NameLabel) row.NameLabel->SetText(name);
    if (UILabel* label = row.ValueLabel.get()) {
        const int32_t value = member.GetInt32(ValueKey);
        if (value == 0)
            Placeholder(label);
        else
            label->SetText(std::to_string(value));
        // The extra is appended to whatever the label now holds: value 12 with extra 3 reads "12
        // (extra 3)", and value 0 with extra 3 reads "-- (extra 3)".
        const int32_t extra = member.GetInt32(ExtraKey);
        if (extra != 0) label->SetText(label->text() + std::string(ExtraOpening) + std::to_string(extra) + std::string(ExtraClosing));
    }
    if (UILabel* label = row.KindLabel.get()) {
        switch (member.GetInt32(KindKey)) {
            case 100: label->SetText(std::string(KindCaption100)), label->SetColor(Kind100Colour); break;
            case 101: label->SetText(std::string(KindCaption101)), label->SetColor(Kind101Colour); break;
            case 102: label->SetText(std::string(KindCaption102)), label->SetColor(Kind102Colour); break;
            case 0: Placeholder(label); break;
            default: break;  // the row keeps its own caption
        }
    }
    if (UILabel* label = row.StateLabel.get()) {
        switch (member.GetInt32(StateKey)) {
            case 200: label->SetText(std::string(StateCaption200)); break;
            case 201: label->SetText(std::string(StateCaption201)); break;
            case 0: Placeholder(label); break;
            default: break;
        }
    }
    party::SetShown(row.Marker, member.GetInt32(MarkerKey) != 0);
    if (UILabel* label = row.StatusLabel.get()) {
        // Status is judged here from the empty fields, not from OnlineKey, which only
        // RefreshStatus reads.
        if (FullyEmpty(member)) {
            label->SetText(std::string(OfflineText));
            label->SetColor(PlaceholderGrey);
        } else {
            label->SetText(std::string(OnlineText));
        }
    }
}

void StringRequestWindow::BuildRows() {
    std::string leader;
    const auto members = Members(&leader, nullptr, nullptr);
    // Counts the entries of the list, including null ones that get no row below.
    MemberCount = static_cast<int32_t>(members.size());
    FirstActiveName.clear();
    for (const auto& member : members) {
        if (!member) continue;
        const std::string name = member->GetText(NameKey);
        auto clone = groups::PlaceRow(RowPrefab, ListRoot.get());
        if (!clone) continue;
        // The object's name is the key by which RefreshStatus finds the row again.
        clone->SetName(name);
        // Remembers the first member in list order who is not the leader and has live data.
        // LeaveList offers the lead to this one; the name stays empty when nobody qualifies.
        if (FirstActiveName.empty() && name != leader && !FullyEmpty(*member)) FirstActiveName = name;
        if (auto row = clone->GetComponent<MemberListRow>()) FillRow(*row, *member, leader);
    }
    // Runs once after the loop, when the rows to be arranged are in place.
    groups::Reposition(ListRoot.get());
}

void StringRequestWindow::RefreshStatus() {
    if (!ListRoot) return;
    const auto members = Members(nullptr, nullptr, nullptr);
    for (const auto& member : members) {
        // A table that carries no online code leaves its row as it is.
        if (!member || !member->Contains(OnlineKey)) continue;
        const std::string name = member->GetText(NameKey);
        const bool online = member->GetInt32(OnlineKey) == OnlineCode;
        for (engine::Transform* child : ListRoot->transform()->children()) {
            // Rows are matched by object name, and the search goes on after a hit, so rows sharing
            // a name are all updated.
            if (child->gameObject()->name() != name) continue;
            auto row = child->gameObject()->GetComponent<MemberListRow>();
            if (!row) continue;
            if (online) {
                if (row->StatusLabel) row->StatusLabel->SetText(std::string(OnlineText));
                continue;
            }
            if (row->StatusLabel) {
                row->StatusLabel->SetText(std::string(OfflineText));
                row->StatusLabel->SetColor(PlaceholderGrey);
            }
            // Gives the row the look FillRow gives a member whose fields are all zero.
            Placeholder(row->ValueLabel.get());
            Placeholder(row->KindLabel.get());
            Placeholder(row->StateLabel.get());
            party::SetShown(row->Marker, false);
        }
    }
}

void StringRequestWindow::CreateList() {
    auto player = party::Player();
    auto session = party::Session();
    if (!player || !session) return;
    // A party id of 0 means the player is in no party, the one case in which a request to create
    // is sent.
    if (player->Value60 == 0)
        session->SendTextFeatureRequest(0);
    else
        GameGlobals::ShowNotice(InPartyNotice);
}

void StringRequestWindow::LeaveList() {
    std::string leader;
    std::string own;
    int32_t partyId = 0;
    Members(&leader, &own, &partyId);
    auto session = party::Session();
    if (partyId == 0 || !session) return;
    // A leader with company passes the lead on before leaving, so this request must precede the
    // next one. With three members and "Bea" as first active name, the lead goes to "Bea" and then
    // the leave request follows. A lone leader, or one with no active member, only leaves. Both
    // the count and the name date from the last BuildRows.
    if (leader == own && MemberCount != 1 && !FirstActiveName.empty()) session->SendTextFeatureText2(FirstActiveName);
    session->SendTextFeatureQuery();
}

void StringRequestWindow::OpenMenuAt(float x, float y, const std::string& name, const std::string& status) {
    if (NameMenu) {
        engine::Transform* t = NameMenu->transform();
        // The tap is a world position, so it is set first and read back in local units, in which
        // the frame's size can be added.
        t->SetPosition({x, y, 0});
        const engine::Vector3 size = MenuFrame ? MenuFrame->transform()->localScale() : engine::Vector3{};
        const engine::Vector3 local = t->localPosition();
        // Moves the menu half a frame right and down, so that a centred frame has its top left
        // corner at the tap. A 200 by 120 frame at local (50, 80) ends at (150, 20). Without a
        // frame the size is zero and the menu stays centred on the tap.
        t->SetLocalPosition({local.x + size.x / 2, local.y - size.y / 2, -10});
        NameMenu->SetActive(true);
    }
    MenuOpen = 1;
    SelectedName = name;
    SelectedStatus = status;
}

// With the menu closed, a tap on another member opens it. With it open, a tap on the selected name
// only closes it, and a tap on a different name moves it there. The player's own name never opens
// it and brings a notice instead.
void StringRequestWindow::OnNameClicked(std::shared_ptr<const LabelClickInfo> info) {
    if (!info) return;
    const bool own = info->Text == party::PlayerName();
    if (MenuOpen == 0) {
        if (own)
            GameGlobals::ShowNotice(OwnNameNotice);
        else
            OpenMenuAt(info->X, info->Y, info->Text, info->SecondText);
        return;
    }
    // HideMenu leaves SelectedName alone, which the comparison at the end needs to tell a repeated
    // tap from a new one.
    HideMenu();
    if (own) {
        GameGlobals::ShowNotice(OwnNameNotice);
        return;
    }
    if (info->Text != SelectedName) OpenMenuAt(info->X, info->Y, info->Text, info->SecondText);
}

void StringRequestWindow::HideMenu() {
    party::SetShown(NameMenu, false);
    MenuOpen = 0;
    // The event carries a reference to this window's object as its data.
    party::Post(0x3000, EnvelopeData(std::make_shared<engine::Ref<engine::GameObject>>(gameObject())));
}

// The parameter is a plain function pointer, so the lambdas passed in cannot capture; they get the
// name as an argument and look up the session themselves.
void StringRequestWindow::LeaderAction(void (*send)(const std::string&)) {
    auto player = party::Player();
    if (player && player->ExtraTextA.Get() == player->Name.Get()) {
        // Closes the menu directly, without the 0x3000 event that HideMenu posts on the refusal
        // path below.
        party::SetShown(NameMenu, false);
        MenuOpen = 0;
        send(SelectedName);
        return;
    }
    HideMenu();
    GameGlobals::ShowNotice(NotLeaderNotice);
}

void StringRequestWindow::RemoveSelected() {
    LeaderAction([](const std::string& name) {
        if (auto session = party::Session()) session->SendTextFeatureNamedText(name);
    });
}

void StringRequestWindow::HandOverSelected() {
    // SelectedStatus is the text the row showed when it was tapped; a status refresh while the
    // menu is open does not change it.
    if (SelectedStatus != OnlineText) {
        GameGlobals::ShowNotice(NotOnlineNotice);
        return;
    }
    LeaderAction([](const std::string& name) {
        if (auto session = party::Session()) session->SendTextFeatureText2(name);
    });
}

void StringRequestWindow::PostWithName(int32_t kind, int32_t param) const { party::Post(kind, Value::Text(SelectedName), param); }

void StringRequestWindow::NameActionSelected() {
    // The selected name outlives the hiding, so the event posted next still carries it. The order
    // also puts HideMenu's own 0x3000 event ahead of this one.
    HideMenu();
    PostWithName(0x0202);
}

void StringRequestWindow::InspectSelected() {
    HideMenu();
    PostWithName(0x0F03, 1);
}

void StringRequestWindow::ChatWithSelected() {
    HideMenu();
    PostWithName(0x0C04);
}

void StringRequestWindow::SavePromptOption(bool checked) {
    // Stores the 1 or 0 that Start turns back into the checkbox state.
    engine::PlayerPrefs::SetInt(std::string(MainUiManager::PromptModePrefKey), checked ? 1 : 0);
}

void StringRequestWindow::PlayClick() { GameGlobals::PlayClickSound(); }

void StringRequestWindow::Close() {
    PlayClick();
    // Only asks through the event; rows and menu state are not touched here.
    party::Post(0x0101);
}
