#pragma once
// The character table walk shared by the map, player and character update handlers.
//
// Lock discipline: the receive thread holds the map's monitor for a whole lookup-and-change and,
// for a few messages, while it raises the event. Inside it, it takes only a character's own monitor
// (its slot table) and the text fields' own locks; never the send lock, a queue lock or another
// table's monitor. Subscribers of the events raised inside it only enqueue, so a main-thread reader
// holding the map's monitor never waits for the receive thread and the receive thread never waits
// for it beyond that reader's own walk.
#include <memory>
#include <mutex>
#include <string>

#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterMapInfo.h"

namespace characterlookup {

// Runs fn(character) holding the map's monitor when the table holds `key`; returns whether it did.
template <class Fn>
bool WithCharacter(const std::shared_ptr<InterMapInfo>& map, const std::string& key, Fn&& fn) {
    if (!map) return false;
    std::lock_guard lock(map->Monitor());
    auto* found = map->CharactersByKey.Find(key);
    if (!found || !*found) return false;
    fn(**found);
    return true;
}

// The character the table holds under id, or a new empty one put there, under the map's monitor only:
// the caller takes the character's own monitor after it is released.
inline std::shared_ptr<InterCharacter> CharacterOrNew(InterMapInfo& map, uint32_t id) {
    std::lock_guard lock(map.Monitor());
    if (auto* found = map.CharactersById.Find(id); found && *found) return *found;
    auto character = std::make_shared<InterCharacter>();
    map.CharactersById.Set(id, character);
    return character;
}

inline std::string KeyOf(uint32_t id) { return std::to_string(id); }
inline std::string KeyOf(int32_t id) { return std::to_string(id); }

}  // namespace characterlookup
