/*
 * Gives the group tabs their common lookups, row handling and messages. The lookups start from the
 * current session and fall back to null, an empty string or 0 when the session or player is
 * absent, so callers need no check of their own for these. For lists, ClearRows empties a grid and
 * PlaceRow adds to it without laying it out, so Reposition has to follow the last row.
 */
#include "windows/widgets/GroupCommon.h"

#include <vector>

#include "core/GameGlobals.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/SessionTables.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterSocialEntry.h"

namespace groups {

void Later(engine::MonoBehaviour& tab, std::string_view step) {
    // Dropping the pending call first means that repeated requests leave one call, timed from the
    // latest request.
    tab.CancelInvoke(step);
    tab.Invoke(step, StepDelay);
}

std::shared_ptr<GameSession> Session() { return GameGlobals::Session.Get(); }

std::shared_ptr<InterPlayer> Player() {
    auto session = Session();
    return session ? session->Player.Get() : nullptr;
}

std::string GroupName() {
    auto player = Player();
    return player ? player->GroupName.Get() : std::string();
}

int32_t GroupRole() {
    auto player = Player();
    return player ? static_cast<int32_t>(player->GroupId) : 0;
}

std::string PlayerName() {
    auto player = Player();
    return player ? player->Name.Get() : std::string();
}

bool IsPendingApplicant() { return GroupRole() == PendingRole; }

std::shared_ptr<InterSocialEntry> FindEntry(const std::string& name) {
    auto session = Session();
    auto table = session ? session->GetSocialEntries() : nullptr;
    if (!table) return nullptr;
    // The find result points into the table, so the lock is held until the shared pointer has been
    // copied for the caller.
    std::lock_guard lock(table->Monitor());
    const auto* found = table->Find(name);
    return found ? *found : nullptr;
}

std::string TextOf(const KeyedTable& table, std::string_view key) { return table.GetText(key); }

int32_t IntOf(const KeyedTable& table, std::string_view key) { return table.GetInt32(key); }

void ShowRole(UILabel* label, int32_t role) {
    if (!label) return;
    switch (role) {
        case MemberRole:
            label->SetText(std::string(MemberCaption));
            label->SetColor(MemberColour);
            break;
        case DeputyRole:
            label->SetText(std::string(DeputyCaption));
            label->SetColor(DeputyColour);
            break;
        case LeaderRole:
            label->SetText(std::string(LeaderCaption));
            label->SetColor(LeaderColour);
            break;
        // Any other role leaves the label's text and colour untouched, so a reused label keeps
        // what it showed before.
        default: break;
    }
}

void ClickSound() { GameGlobals::PlayClickSound(); }

void Notice(std::string_view text) { GameGlobals::ShowNotice(text); }

engine::Ref<engine::GameObject> PlaceRow(const engine::Ref<engine::GameObject>& rowTemplate, engine::GameObject* grid) {
    if (!rowTemplate || !grid) return {};
    auto row = UILayoutClone(*rowTemplate, grid->transform());
    if (!row) return {};
    row->SetName(rowTemplate->name());
    // The row takes x and y from the template, not from its place in the grid; a grid layout moves
    // it afterwards.
    const engine::Vector3 own = rowTemplate->transform()->localPosition();
    row->transform()->SetLocalScale({1, 1, 1});
    row->transform()->SetLocalPosition({own.x, own.y, -1});
    // Activated last, once name, scale and position are set; this also shows a row copied from an
    // inactive template.
    row->SetActive(true);
    return row;
}

void Reposition(engine::GameObject* grid) {
    if (!grid) return;
    if (auto layout = grid->GetComponent<UIGrid>()) {
        layout->repositionNow = true;
        layout->Reposition();
    }
}

void ClearRows(engine::GameObject* grid) {
    if (!grid) return;
    // Walks a copy of the child list, because DestroyImmediate takes each child out of the real
    // one during the loop.
    for (engine::Transform* child : std::vector<engine::Transform*>(grid->transform()->children()))
        engine::Object::DestroyImmediate(child->gameObject());
    Reposition(grid);
}

bool SendToPanel(const engine::Component& tab, std::string_view message, const engine::MessageArg& arg) {
    // The panel is expected exactly two levels above the tab: the tab's parent is a holder and the
    // holder's parent is the panel. A tab placed at another depth would miss it.
    auto holder = tab.transform()->parent();
    auto panel = holder ? holder->parent() : engine::Ref<engine::Transform>();
    if (!panel) {
        engine::Debug::LogWarning("group tab " + tab.gameObject()->name() + ": no group panel for " + std::string(message));
        return false;
    }
    panel->gameObject()->SendMessage(message, arg, engine::SendMessageOptions::RequireReceiver);
    // True means that a panel object was found and the message sent, not that a receiver handled
    // it.
    return true;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace groups
