/*
 * Builds the list of the player's skills and keeps its icons and shortcut marks current. Rebuild
 * walks PlayerContext::SkillTable for the player's profession, joins each row with the player's
 * record and the skill definition, and lets AddItem fill a pooled or cloned SkillListItem. Icons
 * without bytes at that moment are put in by OnIconReady, which finds entries by object name.
 * Clicks come back through BeginAssign and UseSkill, which reach the shortcut bar through the
 * optional Shortcuts callbacks. Player and definition tables are read under their own monitors.
 */
#include "tasks/SkillPanel.h"

#include <mutex>

#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/SessionTables.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterProgressEntry.h"
#include "protocol/records/InterSkillEntry.h"
#include "tasks/PlayerContext.h"
#include "tasks/SkillListItem.h"
#include "ui/MainUiManager.h"

namespace {

// The skill definition fields: the progress needed for stages 1 to 3, a base and a per-stage increment.
int32_t Requirement(const InterProgressEntry& d, int32_t stage) {
    // Picks what is needed to leave the given stage: stage 0 uses Value2, 1 uses Value3. The
    // default case serves stage 2, as StageProgress has sorted out all others before.
    switch (stage) {
        case 0: return d.Value2.Get();
        case 1: return d.Value3.Get();
        default: return d.Value4.Get();
    }
}

}  // namespace

void SkillPanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Rebuild", &SkillPanel::Rebuild);
    table.Add("OnIconReady", &SkillPanel::OnIconReady);
    table.Add("ResetSlots", &SkillPanel::ResetSlots);
    table.Add("RefreshMarks", &SkillPanel::RefreshMarks);
}

void SkillPanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<SkillPanel>("SkillPanel")
        .Field("grid", &SkillPanel::Grid)
        .Field("entryTemplate", &SkillPanel::EntryTemplate)
        .Field("marker", &SkillPanel::Marker)
        .Field("backdrop", &SkillPanel::Backdrop);
    SkillListItem::RegisterLayout();
}

// AddItem requests the picture by this name and OnIconReady compares against it, so both must
// build it here.
std::string SkillPanel::IconFileName(int32_t skillId) { return std::string(IconPrefix) + std::to_string(skillId) + std::string(IconSuffix); }

// OnIconReady identifies entries by this name, so skills shown together need different labels.
std::string SkillPanel::EntryName(int32_t skillId) { return std::string(EntryPrefix) + PlayerContext::Label(skillId); }

// Gives the share of the current stage that is done, or -1 when it can't be told. With 30 of 120
// needed it is 0.25; progress beyond the need gives more than 1.
float SkillPanel::StageProgress(int32_t id, int32_t stage, int32_t progress) {
    auto session = GameGlobals::Session.Get();
    auto definitions = session ? session->GetProgressCounters() : nullptr;
    if (!definitions) return -1;
    // Held to the end of the method, because found points into the table and its definition is
    // read below.
    std::lock_guard lock(definitions->Monitor());
    const auto* found = definitions->Find(id);
    if (!found || !*found) return -1;
    // Stage 3 is the last one, so its bar is full whatever the progress says. An unlearned skill
    // comes with stage -1 and leaves at the next check.
    if (stage == 3) return 1.0f;
    if (stage < 0 || stage > 3) return -1;
    const int32_t needed = Requirement(**found, stage);
    // A definition without a requirement gives no share rather than a division by zero.
    if (needed <= 0) return -1;
    return static_cast<float>(progress) / static_cast<float>(needed);
}

std::string SkillPanel::Describe(int32_t id) {
    // Ids 413 and 513 lie inside the ranges but have no text, and neither have ids not named
    // below, such as 100.
    if (id >= 401 && id <= 414) return id == 413 ? std::string() : "A spell of the arcane school.";
    if (id >= 501 && id <= 514) return id == 513 ? std::string() : "A prayer of the temple.";
    if (id == 101 || id == 102) return "A warrior's art.";
    if (id == 103 || id == 104 || id == 106) return std::string("A warrior's art.") + " Cast on yourself.";
    if (id == 105) return std::string("A warrior's art.") + " Hits all around." + std::string(Separator);
    if (id == 800) return "Ride fast.";
    return {};
}

std::string SkillPanel::CleanText(const std::string& text) {
    if (text.empty()) return text;
    std::string out = text;
    // After an erase the following text moves up to the same index, so the search goes on from
    // there and also catches separators in a row.
    for (size_t at = out.find(Separator); at != std::string::npos; at = out.find(Separator, at)) out.erase(at, Separator.size());
    return out;
}

// Places entry n, counted from 1, in two columns. Entry 4 starts from entry 3, which lies one
// RowStep below entry 1, and moves right to x = 267, so it ends at y = 189 - RowStep.
engine::Vector3 SkillPanel::EntryPosition(int n) {
    if (n <= 1) return {ColumnX, 189, 0};
    // Even entries sit right of their left neighbour, odd ones below the entry above.
    if (n % 2 == 0) return EntryPosition(n - 1) + engine::Vector3{267 - ColumnX, 0, 0};
    return EntryPosition(n - 2) + engine::Vector3{0, -RowStep, 0};
}

void SkillPanel::Start() {
    if (!Manager && GameGlobals::UiRoot) Manager = GameGlobals::UiRoot->GetComponent<MainUiManager>();
    // Has to come before Rebuild: without labels the entries would all get the same object name
    // and show no skill name.
    PlayerContext::FillLabelMap();
    Rebuild();
    if (Backdrop)
        Backdrop->transform()->SetLocalScale(
            {2.0f * static_cast<float>(engine::Screen::width()), 2.0f * static_cast<float>(engine::Screen::height()), 1});
}

void SkillPanel::Rebuild() {
    // Entries are hidden and kept for reuse instead of destroyed; AddItem takes them from the pool
    // again.
    for (auto& entry : Entries) {
        if (!entry) continue;
        entry->gameObject()->SetActive(false);
        Pool.push_back(engine::Ref<engine::GameObject>(entry->gameObject()));
    }
    // Cleared before the player is checked, so that without a player the panel is empty. AddItem
    // also counts positions from this list.
    Entries.clear();
    auto session = GameGlobals::Session.Get();
    auto player = session ? session->Player.Get() : nullptr;
    if (!player) return;
    const int32_t profession = player->PlayerClassCode.Get();
    auto definitions = session->GetProgressCounters();
    for (const PlayerContext::SkillRow& row : PlayerContext::SkillTable) {
        // The order of the table rows is the order on screen; rows of other professions take up no
        // place.
        if (!PlayerContext::AppliesTo(row[0], profession)) continue;
        const int32_t id = row[0];
        std::shared_ptr<InterSkillEntry> record;
        {
            // The lock covers just the lookup. The copied shared pointer keeps the record alive
            // after it is released.
            std::lock_guard lock(player->Monitor());
            if (const auto* found = player->Skills.Find(id)) record = *found;
        }
        // Having a record is what counts as learned, whatever stage it holds.
        if (record) {
            int32_t derived = 0;
            if (definitions) {
                std::lock_guard lock(definitions->Monitor());
                if (const auto* found = definitions->Find(id); found && *found)
                    derived = (*found)->Value5.Get() + ((*found)->Value6.Get() * (record->ValueA.Get() + 1)) / 4;
            }
            // The power is Value5 plus a quarter of Value6 for each stage counted from one, in
            // whole numbers: base 30, increment 5 and stage 1 give 30 + 10 / 4 = 32. Without a
            // definition it stays 0.
            AddItem(record->Id.Get(), record->ValueA.Get(), record->ValueB.Get(), true, row[2], derived);
        } else if (id == 800) {
            // Skill 800 counts as learned even without a record. The power of -1 hides that
            // number, while the level of 0 is shown.
            AddItem(800, 1, -1, true, 0, -1);
        } else {
            // Stage -1 blanks the stage text and leaves the stars dim. The power shown is the
            // table's value for stage 1: skill 102 gives 25 + 4 * 2 / 4 = 27.
            AddItem(id, -1, -1, false, row[2], row[6] + (row[5] * 2) / 4);
        }
    }
    // Needed after each rebuild, since a pooled entry still wears the mark of the skill it showed
    // before.
    RefreshMarks();
}

// If the bytes give no texture, the entry is left as it was. Each call makes a new material, so
// entries don't share one.
void SkillPanel::ApplyIcon(SkillListItem& item, const std::vector<uint8_t>& bytes, float size) {
    auto texture = GameGlobals::TextureFromBytes(bytes);
    if (!texture || !item.Icon) return;
    auto material = std::make_shared<engine::Material>(IconShader);
    material->SetMainTexture(texture);
    item.Icon->SetMaterial(material);
    item.Icon->SetMainTexture(texture);
    item.Icon->transform()->SetLocalScale({size, size, 1});
}

void SkillPanel::AddItem(int32_t id, int32_t stage, int32_t progress, bool learned, int32_t second, int32_t derived) {
    auto bytes = GameGlobals::Images->GetImageBytes(IconFileName(id), IconRequester);
    engine::Ref<engine::GameObject> object;
    if (!Pool.empty()) {
        // Rebuild fills the pool in display order, so taking from the front gives an unchanged
        // list its former objects back in the same places.
        object = Pool.front();
        Pool.erase(Pool.begin());
    } else if (EntryTemplate) {
        object = UILayoutClone(*EntryTemplate, Grid ? Grid->transform() : transform());
    }
    if (!object) return;
    auto item = object->GetComponent<SkillListItem>();
    if (!item) return;
    object->transform()->SetParent(Grid ? Grid->transform() : transform(), false);
    object->transform()->SetLocalScale({1, 1, 1});
    object->SetName(EntryName(id));
    object->SetActive(true);
    std::string description = CleanText(Describe(id));
    if (!learned && (id == 106 || id == 414 || id == 514)) description += std::string(LockedNote);
    item->Description = description;
    item->SkillId = id;
    item->Learned = learned;
    item->Owner = engine::Ref<SkillPanel>(this);
    // Comes after the fields above, because Setup reads Learned for the tint and state objects and
    // SkillId for the badge.
    item->Setup(PlayerContext::Label(id), stage, StageProgress(id, stage, progress), derived, second);
    Entries.push_back(item);
    // The entry is already in the list, so the size is its own number counted from 1.
    object->transform()->SetLocalPosition(EntryPosition(static_cast<int>(Entries.size())));
    if (item->Icon) item->Icon->transform()->SetLocalScale({86, 98, 1});
    // With no bytes yet the icon is left for OnIconReady.
    if (bytes) ApplyIcon(*item, *bytes, 90);
}

void SkillPanel::OnIconReady(std::string fileName) {
    auto session = GameGlobals::Session.Get();
    auto player = session ? session->Player.Get() : nullptr;
    // Without a player the code is 0, which no row applies to, so the loop does nothing.
    const int32_t profession = player ? player->PlayerClassCode.Get() : 0;
    for (const PlayerContext::SkillRow& row : PlayerContext::SkillTable) {
        if (!PlayerContext::AppliesTo(row[0], profession) || IconFileName(row[0]) != fileName) continue;
        auto bytes = GameGlobals::Images->GetImageBytes(fileName, IconRequester);
        if (!bytes) continue;
        const std::string name = EntryName(row[0]);
        for (auto& entry : Entries)
            if (entry && entry->gameObject()->name() == name) ApplyIcon(*entry, *bytes, 93);
    }
}

// Starts putting a skill on the bar: the slot objects are created and the backdrop is raised.
// ResetSlots undoes both.
void SkillPanel::BeginAssign(int32_t id) {
    if (Shortcuts.CreateSlotObjects) Shortcuts.CreateSlotObjects(id);
    if (!Backdrop) return;
    Backdrop->SetActive(true);
    engine::Transform* parent = transform();
    // The backdrop moves next to the HUD object, under the same parent; if that can't be found, it
    // goes under this panel.
    if (Manager && Manager->HudObject && Manager->HudObject->transform()->parentPointer())
        parent = Manager->HudObject->transform()->parentPointer();
    Backdrop->transform()->SetParent(parent, false);
    Backdrop->transform()->SetLocalPosition({0, 0, -160});
}

void SkillPanel::UseSkill(int32_t id) {
    if (Shortcuts.UseSkillEntry) Shortcuts.UseSkillEntry(id, -1);
    auto session = GameGlobals::Session.Get();
    auto player = session ? session->Player.Get() : nullptr;
    for (auto& entry : Entries) {
        if (!entry || entry->SkillId != id) continue;
        // These two skills are cast on the player, so the request carries the player's own id as
        // target. It is sent only when the record's ValueC is 0, and the player's monitor is still
        // held during the call.
        if ((id == 103 || id == 104) && player) {
            std::lock_guard lock(player->Monitor());
            const auto* found = player->Skills.Find(id);
            if (found && *found && (*found)->ValueC.Get() == 0)
                session->SendActionRequest(id, 0, 0, static_cast<uint32_t>(player->Id.Get()), 0);
        }
        // Clears the mark without asking the slots; if one still holds the id, the next
        // RefreshMarks sets it again.
        entry->SetMark(false);
    }
}

void SkillPanel::ResetSlots() {
    if (Shortcuts.ClearSlotObjects) Shortcuts.ClearSlotObjects();
    // Both objects are hidden and brought back under the panel, since BeginAssign may have moved
    // the backdrop elsewhere.
    for (auto* object : {Marker.get(), Backdrop.get()}) {
        if (!object) continue;
        object->SetActive(false);
        object->transform()->SetParent(transform(), false);
    }
    // Runs after the slots were cleared, so that the marks follow the slot ids as they are now.
    RefreshMarks();
}

void SkillPanel::RefreshMarks() {
    // All marks go off first and only ids found in a slot go on again, so a skill removed from the
    // bar loses its mark. Without the SlotIds callback all stay off.
    for (auto& entry : Entries)
        if (entry) entry->SetMark(false);
    if (!Shortcuts.SlotIds) return;
    for (int32_t slot : Shortcuts.SlotIds())
        for (auto& entry : Entries)
            if (entry && entry->SkillId == slot) entry->SetMark(true);
}
