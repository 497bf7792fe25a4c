/*
 * Keeps the row of shortcut slots: what each holds, what happens when an entry is dropped on it or
 * taken off, and how a skill's use is sent. On waking, the bar gives the slots a reference to
 * itself and installs hooks through which the skill and task panels reach it. A drop enters at
 * CastSkillAt, which fills the slot, empties another one holding the same id and ends with
 * BuildLayoutXml. SendSkill and CastToggle send through the session, or leave the skill in
 * WorldState for automatic play while the skill queue is active.
 */
#include "windows/shortcut/ShortcutBar.h"

#include <cmath>
#include <mutex>

#include "core/DirectionUtil.h"
#include "core/GameGlobals.h"
#include "core/loading/ImageCache.h"
#include "core/map/WorldState.h"
#include "platform/base/Files.h"
#include "scene/WorldLookup.h"
#include "ui/GoodsIcons.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/SessionTables.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterSkillEntry.h"
#include "protocol/records/InterStatRecord.h"
#include "scene/PlayerActor.h"
#include "tasks/SkillPanel.h"
#include "tasks/TaskManager.h"
#include "windows/shortcut/ShortcutSlot.h"

namespace {

// The active flag of a learned skill; none when the player has not learned it.
std::optional<bool> SkillActive(int32_t skillId) {
    auto session = GameGlobals::Session.Get();
    auto player = session ? session->Player.Get() : nullptr;
    if (!player) return std::nullopt;
    // The monitor is held until the return, so both the lookup and the read of the entry happen
    // under it. Callers must not rely on the answer staying current afterwards.
    std::lock_guard lock(player->Monitor());
    const auto* entry = player->Skills.Find(skillId);
    if (!entry || !*entry) return std::nullopt;
    return (*entry)->ValueC.Get() != 0;
}

std::optional<int32_t> TemplateIcon(int32_t goodsId) {
    // No session, no templates and an unknown id all give none, which CastSkillAt turns into icon
    // 0.
    auto session = GameGlobals::Session.Get();
    auto templates = session ? session->GetGoodsTemplates() : nullptr;
    if (!templates) return std::nullopt;
    std::lock_guard lock(templates->Monitor());
    const auto* found = templates->Find(goodsId);
    if (!found || !*found) return std::nullopt;
    return (*found)->IconId.Get();
}

}  // namespace

void ShortcutBar::DescribeMessages(engine::MessageTable& table) {
    // SendMessage finds these methods by their strings, so the strings must stay as they are when
    // a method is renamed.
    ShortcutBarBase::DescribeMessages(table);
    table.Add("ResetSelectionMark", &ShortcutBar::ResetSelectionMark);
    table.Add("OnIconReady", &ShortcutBar::OnIconReady);
    table.Add("RotatePages", &ShortcutBar::RotatePages);
    table.Add("ShowPageGroup", &ShortcutBar::ShowPageGroup);
    table.Add("ToggleHandedness", &ShortcutBar::ToggleHandedness);
    table.Add("CreateSlotObjects", &ShortcutBar::CreateSlotObjects);
    table.Add("ClearSlotObjects", &ShortcutBar::ClearSlotObjects);
    table.Add("RefreshSkillSlot", &ShortcutBar::RefreshSkillSlot);
    table.Add("BuildLayoutXml", &ShortcutBar::BuildLayoutXml);
    table.Add("OnFlyComplete", &ShortcutBar::OnFlyComplete);
}

void ShortcutBar::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<ShortcutBar>("ShortcutBar")
        .Field("slots", &ShortcutBar::Slots)
        .Field("selectionMark", &ShortcutBar::SelectionMark)
        .Field("effectTemplate", &ShortcutBar::EffectTemplate)
        .Field("flyerTemplate", &ShortcutBar::FlyerTemplate)
        .Field("flyerParent", &ShortcutBar::FlyerParent)
        .Field("pageGroups", &ShortcutBar::PageGroups)
        .Field("pageDots", &ShortcutBar::PageDots)
        .Field("movedParts", &ShortcutBar::MovedParts)
        .Field("anchor", &ShortcutBar::Anchor)
        .Field("previewIcon", &ShortcutBar::PreviewIcon);
}

const std::map<std::string, std::string, std::less<>>& ShortcutBar::MapKeyTable() {
    // Built once, on the first call, and shared afterwards. Numbers below 10 get a leading zero: 9
    // gives "arena09" with "Arena 09", 24 gives "arena24" with "Arena 24".
    static const std::map<std::string, std::string, std::less<>> table = [] {
        std::map<std::string, std::string, std::less<>> t;
        for (int i = 1; i <= 24; ++i) {
            const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
            t.emplace("arena" + n, "Arena " + n);
        }
        return t;
    }();
    return table;
}

std::string ShortcutBar::SkillIconKey(int32_t skillId) { return SkillPanel::IconFileName(skillId); }

std::string ShortcutBar::GoodsIconKey(int32_t iconId) {
    return goods_icons::FileName(iconId);
}

void ShortcutBar::Awake() {
    for (auto& slot : Slots) {
        if (!slot) continue;
        slot->Bar = engine::Ref<ShortcutBar>(this);
        slot->EffectTemplate = EffectTemplate;
    }
    if (EffectTemplate) EffectTemplate->SetActive(false);
    if (FlyerTemplate) FlyerTemplate->SetActive(false);
    // The skill panel and the task panel reach the bar through their hooks.
    engine::Ref<ShortcutBar> self(this);
    // The hooks are shared by the whole program and can be called at a time when this bar is no
    // longer there, so each of them tests its reference before using it.
    SkillPanel::Shortcuts.CreateSlotObjects = [self](int32_t id) {
        if (self) self->CreateSlotObjects(id);
    };
    SkillPanel::Shortcuts.UseSkillEntry = [self](int32_t id, int32_t keep) {
        if (self) self->UseSkillEntry(id, keep);
    };
    SkillPanel::Shortcuts.ClearSlotObjects = [self] {
        if (self) self->ClearSlotObjects();
    };
    SkillPanel::Shortcuts.SlotIds = [self] {
        std::vector<int32_t> ids;
        // An absent slot is listed as 0 to keep each id at the index of its slot.
        if (self)
            for (auto& slot : self->Slots) ids.push_back(slot ? slot->Id : 0);
        return ids;
    };
    TaskManager::Seams.CastAtPointActive = [] { return ShortcutBar::Selecting; };
    TaskManager::Seams.CastCurrentSkillAt = [self](int32_t x, int32_t y) {
        if (self) self->CastCurrentSkillAt(x, y);
    };
    // Marks this bar as the one whose hooks are in place. A bar that wakes later overwrites both
    // the hooks and this mark, and OnDestroy compares against it.
    seamOwner_ = this;
}

void ShortcutBar::Start() { UpdateModeValue(); }

// Hidden on the start screens, the bar misses the layout load of entering the game: it loads it again
// when it is shown.
void ShortcutBar::OnEnable() {
    // Loads only when the bar was hidden before and a player is present; on the start screens
    // there is no player to load for.
    if (hidden_ && session_view::Player()) OnIconReady();
    hidden_ = false;
}

void ShortcutBar::OnDisable() { hidden_ = true; }

void ShortcutBar::OnDestroy() {
    // A newer bar may have taken the hooks meanwhile.
    if (seamOwner_ != this) return;
    seamOwner_ = nullptr;
    SkillPanel::Shortcuts = {};
    TaskManager::Seams.CastAtPointActive = nullptr;
    TaskManager::Seams.CastCurrentSkillAt = nullptr;
    // The flag belongs to all bars together, so left set it would carry a half-finished choice of
    // a point over to the next one.
    Selecting = false;
}

// ---- The manager's seam

int32_t ShortcutBar::SlotEntryId(int32_t slot) const {
    // Out of range, absent and empty slots all answer 0, the id that stands for no entry.
    if (slot < 0 || static_cast<size_t>(slot) >= Slots.size() || !Slots[static_cast<size_t>(slot)]) return 0;
    return Slots[static_cast<size_t>(slot)]->Id;
}

void ShortcutBar::SetSlotEntry(int32_t slot, int32_t id, int32_t kind, int32_t position, int32_t iconId) {
    if (slot < 0 || static_cast<size_t>(slot) >= Slots.size() || !Slots[static_cast<size_t>(slot)]) {
        engine::Debug::LogWarning("shortcut bar: an entry for slot " + std::to_string(slot) + ", which it does not have; ignored");
        return;
    }
    Slots[static_cast<size_t>(slot)]->SetEntry(id, kind, position, iconId);
}

void ShortcutBar::StartCooldown(int32_t skillId, float seconds) {
    for (auto& slot : Slots) {
        // CastSkillAt takes an id out of its former slot when it is placed in another, so the
        // search ends at the first match. The slot's timing starts even when it has no cooldown
        // slider.
        if (!slot || slot->Id != skillId) continue;
        if (slot->Cooldown) slot->Cooldown->SetValue(1);
        slot->CooldownDuration = seconds;
        slot->Cooling = true;
        slot->CooldownElapsed = 0;
        return;
    }
}

void ShortcutBar::RefreshSkillSlot(int32_t skillId) {
    // The kind is compared too, so an entry of another kind with the same number is left alone.
    // Every matching slot is refreshed, not just the first.
    for (auto& slot : Slots)
        if (slot && slot->Kind == ShortcutSlot::SkillKind && slot->Id == skillId) slot->RefreshActiveEffect();
}

// ---- Use and placement

void ShortcutBar::SendSkill(int32_t skillId, int32_t x, int32_t y, uint32_t targetId, int32_t queueMode) {
    // The queue takes only the skill and its mode; the cell and the target are dropped. On the
    // direct way it is the other way round, and queueMode goes unused.
    if (WorldState::SkillQueueActive) {
        // Automatic play sends the queued skill itself.
        WorldState::AutoSkillId = skillId;
        WorldState::QueuedSkillMode = queueMode;
        return;
    }
    if (ActionPanel) ActionPanel->SendMessage("CheckAndShow", skillId);
    if (auto session = GameGlobals::Session.Get()) session->SendActionRequest(skillId, x, y, targetId, 0);
}

void ShortcutBar::CastToggle(int32_t skillId, bool whenActive) {
    // Nothing is sent for a skill not learned or not in the asked state, so a call with whenActive
    // true can only concern a skill that is running now.
    const auto active = SkillActive(skillId);
    if (!active || *active != whenActive) return;
    WorldState::SkillRequested = true;
    if (WorldState::SkillQueueActive) {
        WorldState::AutoSkillId = skillId;
        WorldState::QueuedSkillMode = 2;
        return;
    }
    PlayerActor* hero = Hero();
    auto session = GameGlobals::Session.Get();
    // The hero's own cell and id are the target, as the skill works on the hero.
    if (hero && session) session->SendActionRequest(skillId, hero->GetCellX(), hero->GetCellY(), hero->Id, 0);
}

bool ShortcutBar::CastSkillAt(float x, float y, float z, int32_t id, int32_t kind, int32_t position) {
    (void)z;
    if (id == 0) return false;
    bool placed = false;
    for (size_t i = 0; i < Slots.size(); ++i) {
        ShortcutSlot* slot = Slots[i].get();
        if (!slot) continue;
        const engine::Vector3 at = slot->transform()->position();
        const double dx = at.x - x;
        const double dy = at.y - y;
        // A drop hits a slot when it lies less than 0.1 from its position in world units, depth
        // ignored. Offsets of 0.05 and 0.05 give about 0.07 and hit; 0.08 and 0.08 give about 0.11
        // and miss.
        if (std::sqrt(dx * dx + dy * dy) >= 0.1) continue;
        slot->SetEntry(id, kind, position, TemplateIcon(id).value_or(0));
        placed = true;
        // The id may now sit in two slots; this empties the other one and spares slot i.
        UseSkillEntry(id, static_cast<int32_t>(i));
        break;
    }
    // Dropped beside every slot, an active 103 or 104 gets a request; an inactive one is left
    // alone.
    if (!placed && (id == 103 || id == 104)) CastToggle(id, true);
    // The main slot is not left empty. If its entry was just moved away, MainSkillId is taken from
    // any other slot and put back. Dragging MainSkillId itself from the main slot to slot 3
    // therefore ends with slot 3 empty and the main slot holding it again.
    if (SlotEntryId(MainSlot) == 0 && Slots.size() > static_cast<size_t>(MainSlot) && Slots[MainSlot]) {
        UseSkillEntry(MainSkillId, MainSlot);
        Slots[MainSlot]->SetEntry(MainSkillId, ShortcutSlot::SkillKind, -1, 0);
    }
    // Comes last so that it sees the slots after both the drop and the refilling of the main slot.
    BuildLayoutXml();
    return placed;
}

void ShortcutBar::UseSkillEntry(int32_t id, int32_t keepIndex) {
    for (size_t i = 0; i < Slots.size(); ++i) {
        ShortcutSlot* slot = Slots[i].get();
        // Only the first other slot with this id is emptied. A keepIndex that is no slot's index,
        // such as -1, spares none.
        if (!slot || static_cast<int32_t>(i) == keepIndex || slot->Id != id) continue;
        // Taking an active 103 or 104 out of its slot also sends a request for it. This holds for
        // a move as well: going from slot 2 to slot 5 empties slot 2 through here.
        if (id == 103 || id == 104) {
            auto session = GameGlobals::Session.Get();
            auto player = session ? session->Player.Get() : nullptr;
            if (player && SkillActive(id).value_or(false)) session->SendActionRequest(id, 0, 0, player->Id.Get(), 0);
        }
        slot->SetEntry(0, 0, 0, 0);
        // Puts the icon back to the middle of its slot, in case it was left somewhere else.
        if (auto* icon = slot->IconObject()) icon->transform()->SetLocalPosition({0, 0, -1});
        return;
    }
}

void ShortcutBar::CastCurrentSkillAt(int32_t cellX, int32_t cellY) {
    WorldState::SkillRequested = true;
    PlayerActor* hero = Hero();
    auto session = GameGlobals::Session.Get();
    if (session) session->SendActionRequest(CurrentPointSkill, cellX, cellY, hero ? hero->Id : 0, 0);
    // The choice of a point ends here even when there was no session to send to, so the mark does
    // not stay on the map.
    Selecting = false;
    HideSelectionMark();
}

void ShortcutBar::HideSelectionMark() {
    if (SelectionMark) SelectionMark->SetActive(false);
}

shortcut_layout::Entries ShortcutBar::CurrentEntries() const {
    // Starts out with empty entries and copies no further than the shorter of the two lists, so an
    // absent slot leaves its place empty rather than shifting the later ones.
    shortcut_layout::Entries entries{};
    for (size_t i = 0; i < entries.size() && i < Slots.size(); ++i)
        if (Slots[i]) entries[i] = Slots[i]->Entry();
    return entries;
}
