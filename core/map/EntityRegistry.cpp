/*
 * Lists the display objects of the map and decides which players and companions keep their
 * overlays. Add puts an object into the lists its flags ask for and, if its character record has a
 * player kind, into one of the two sets; Remove undoes this and may move a hidden one into the
 * free place. ApplyVisibleLimit shifts ids between the sets through MoveToShown and MoveToHidden,
 * which change HiddenByLimit together with the set. The references held here give null once their
 * object is gone, so code that follows one tests it first.
 */
#include "core/map/EntityRegistry.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>

#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterMapInfo.h"
#include "scene/DisplayPixesObject.h"

namespace {

bool Contains(const std::vector<EntityRegistry::Entry>& list, const DisplayPixesObject* e) {
    return std::any_of(list.begin(), list.end(), [e](const EntityRegistry::Entry& x) { return x.get() == e; });
}

// Drops e and every entry whose object is gone.
void Erase(std::vector<EntityRegistry::Entry>& list, const DisplayPixesObject* e) {
    std::erase_if(list, [e](const EntityRegistry::Entry& x) { return x.get() == nullptr || x.get() == e; });
}

using session_view::CurrentMap;

// The kind of the character record of this id, looked up under the character table's lock.
std::optional<int32_t> CharacterKind(InterMapInfo& map, uint32_t id) {
    std::lock_guard lock(map.Monitor());
    // The table is keyed by the id in decimal: id 1234 is looked up as "1234".
    std::shared_ptr<InterCharacter> record = map.CharactersByKey.Get(std::to_string(id));
    if (!record) return std::nullopt;
    return record->Kind.Get();
}

// A copy of the ids in the table's order. Callers walk the copy because moving an id changes the
// table it came from.
std::vector<uint32_t> Ids(const EntityRegistry::IdTable& table) {
    std::vector<uint32_t> ids;
    ids.reserve(table.Size());
    for (const auto& entry : table) ids.push_back(entry.first);
    return ids;
}

bool IsPlayerKind(int32_t kind) {
    return kind == DisplayPixesObject::OtherPlayerKind || kind == DisplayPixesObject::CompanionKind;
}

}  // namespace

void EntityRegistry::Add(DisplayPixesObject* e) {
    if (!e) return;
    if (!Contains(All, e)) All.emplace_back(e);
    if (e->ListedAsActor && !Contains(Actors, e)) Actors.emplace_back(e);
    if (e->ListedAsAnimated && !Contains(Animated, e)) Animated.emplace_back(e);

    DisplayPixesObject* hero = WorldState::Hero.get();
    if (hero && hero->Id == e->Id) return;  // the hero is never in either set
    std::shared_ptr<InterMapInfo> map = CurrentMap();
    if (!map) return;
    std::optional<int32_t> kind = CharacterKind(*map, e->Id);
    if (!kind || !IsPlayerKind(*kind)) return;

    // One id lives in one set only.
    if (e->HiddenByLimit) {
        Shown.Remove(e->Id);
        Hidden.Set(e->Id, e);
    } else {
        Hidden.Remove(e->Id);
        Shown.Set(e->Id, e);
    }
}

void EntityRegistry::Remove(DisplayPixesObject* e) {
    if (!e) return;
    Erase(All, e);
    Erase(Actors, e);
    Erase(Animated, e);
    const uint32_t id = e->Id;
    if (e->HiddenByLimit) {
        Hidden.Remove(id);
    } else {
        Shown.Remove(id);
        const int64_t limit = WorldState::VisibleLimit;
        for (uint32_t candidate : Ids(Hidden)) {
            // With a limit of 5 and five shown, the removal above leaves 4, so the first hidden id
            // with a live object moves up. If 5 or more are still shown, or the limit is 0, the
            // loop stops at once.
            if (static_cast<int64_t>(Shown.Size()) >= limit) break;
            if (Shown.Contains(candidate)) continue;
            if (!Hidden.Get(candidate)) {
                Hidden.Remove(candidate);  // its object is gone; it takes no place
                continue;
            }
            MoveToShown(candidate, true);
            break;
        }
    }
    // The id leaves both sets whatever HiddenByLimit said, so no entry for e stays behind.
    Hidden.Remove(id);
    Shown.Remove(id);
}

DisplayPixesObject* EntityRegistry::FindById(uint32_t id) const {
    for (const Entry& entry : All) {
        if (DisplayPixesObject* e = entry.get(); e && e->Id == id) return e;
    }
    return nullptr;
}

DisplayPixesObject* EntityRegistry::FindAt(int32_t x, int32_t y) const {
    for (const Entry& entry : All) {
        if (DisplayPixesObject* e = entry.get(); e && e->CellX == x && e->CellY == y && e->Id != 0) return e;
    }
    return nullptr;
}

void EntityRegistry::ClearAll() {
    All.clear();
    Actors.clear();
    Animated.clear();
}

void EntityRegistry::MoveToShown(uint32_t id, bool switchOn) {
    // Copied before the removal, which drops the table's own reference. If the object is gone, the
    // id ends up in neither set.
    Entry entry = Hidden.Get(id);
    Hidden.Remove(id);
    DisplayPixesObject* e = entry.get();
    if (!e) return;
    e->HiddenByLimit = false;
    Shown.Set(id, entry);
    if (switchOn) e->SetOverlaysActive(true);
}

void EntityRegistry::MoveToHidden(uint32_t id) {
    Entry entry = Shown.Get(id);
    Shown.Remove(id);
    DisplayPixesObject* e = entry.get();
    if (!e) return;
    e->HiddenByLimit = true;
    Hidden.Set(id, entry);
    e->SetOverlaysActive(false);
}

void EntityRegistry::ApplyVisibleLimit() {
    const int64_t limit = WorldState::VisibleLimit;
    const auto shownCount = [this] { return static_cast<int64_t>(Shown.Size()); };
    // A limit of 0 means no limit: every hidden id moves to Shown or is dropped, and the overlays
    // follow WorldState::OverlaysHidden instead of being switched on by the move.
    if (limit == 0) {
        for (uint32_t id : Ids(Hidden)) {
            Entry entry = Hidden.Get(id);
            if (!Shown.Contains(id)) MoveToShown(id, false);
            if (DisplayPixesObject* e = entry.get()) e->SetOverlaysActive(!WorldState::OverlaysHidden);
        }
        Hidden.Clear();
        return;
    }
    if (limit > shownCount()) {
        // As many passes as there are free places: a limit of 10 with 7 shown gives 3. A pass
        // moves at most one id, the earliest hidden first, and takes the ids afresh because the
        // last move changed them.
        for (int64_t pass = limit - shownCount(); pass > 0; --pass) {
            if (shownCount() >= limit || Hidden.Empty()) break;
            for (uint32_t id : Ids(Hidden)) {
                if (Shown.Contains(id)) continue;
                MoveToShown(id, true);
                break;
            }
        }
        return;
    }
    // With 8 shown and a limit of 5, three passes hide the three ids that entered Shown first.
    for (int64_t pass = shownCount() - limit; pass > 0; --pass) {
        if (shownCount() <= limit) break;
        for (uint32_t id : Ids(Shown)) {
            if (Hidden.Contains(id)) continue;
            MoveToHidden(id);
            break;
        }
    }
}

// Walks Shown alone, so a player hidden by the limit does not get overlays back when hide is
// false. WorldState::OverlaysHidden is not written here.
void EntityRegistry::SetOverlaysHidden(bool hide) {
    std::shared_ptr<InterMapInfo> map = CurrentMap();
    if (!map) return;
    std::lock_guard lock(map->Monitor());  // the receive thread changes the character table under it
    for (const auto& [id, entry] : Shown) {
        DisplayPixesObject* e = entry.get();
        if (!e) continue;
        std::shared_ptr<InterCharacter> record = map->CharactersByKey.Get(std::to_string(e->Id));
        if (!record) continue;
        const int32_t kind = record->Kind;
        if (kind == DisplayPixesObject::OtherPlayerKind ||
            (kind == DisplayPixesObject::CompanionKind && e->OwnedByPlayer == 0)) {
            e->SetOverlaysActive(!hide);
        }
    }
}
