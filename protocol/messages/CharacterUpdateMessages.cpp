// Parsers of the character update family: single values of a character already on the map, its
// slot entries and keyed values, and four values of the map itself.
#include <memory>
#include <mutex>
#include <string>

#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/MessageCallbackTable.h"
#include "protocol/PacketBuffer.h"
#include "protocol/PayloadKeys.h"
#include "protocol/messages/CharacterLookup.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterSlotEntry.h"

using characterlookup::KeyOf;


// All fields are read before the lookup, so the buffer ends at the same position whether or not
// the character is on the map. When it is not, nothing changes and no event is raised.
void GameSession::ParseMessage3F44(PacketBuffer& buffer) {
    const uint32_t id = buffer.ReadUInt32();
    const int32_t a = buffer.ReadInt32();
    const int32_t b = buffer.ReadInt32();
    const int32_t c = buffer.ReadInt32();
    const int32_t d = buffer.ReadInt32();
    // The read has to stay although its value is dropped: it moves the buffer past the field.
    buffer.ReadInt32();  // carried, not used
    auto player = GetPlayer();
    characterlookup::WithCharacter(MapInfo.Get(), KeyOf(id), [&](InterCharacter& character) {
        character.Level = a;
        character.ClassCode = b;
        character.ClassExtra = c;
        character.BarAMax = d;
        // The player record keeps its own copy of the two class values, so they are written twice
        // for the player's own character. This sits inside the lookup, so the player's copy
        // changes only when that character is found in the map's table.
        if (player && character.Id == player->Id) {
            player->PlayerClassCode = b;
            player->PlayerClassExtra = c;
        }
        MessageCallbackTable::RaiseMessage3F44(Value::UInt32(id));
    });
}

void GameSession::ParseMessage3F41(PacketBuffer& buffer) {
    const uint32_t id = buffer.ReadUInt32();
    const int32_t a = buffer.ReadInt32();
    characterlookup::WithCharacter(MapInfo.Get(), KeyOf(id), [&](InterCharacter& character) {
        character.Level = a;
        // Raised after the assignment and still inside the lookup, so a subscriber is told of the
        // id only when the level was really stored.
        MessageCallbackTable::RaiseMessage3F41(Value::UInt32(id));
    });
}

void GameSession::ParseMessage3F40(PacketBuffer& buffer) {
    const uint32_t id = buffer.ReadUInt32();
    const int32_t a = buffer.ReadInt32();
    const int32_t b = buffer.ReadInt32();
    characterlookup::WithCharacter(MapInfo.Get(), KeyOf(id), [&](InterCharacter& character) {
        character.Value65 = a;
        character.Value64 = b;
        MessageCallbackTable::RaiseMessage3F40(Value::UInt32(id));
    });
}

// Stores the text without raising an event; readers see it the next time they look at the
// character.
void GameSession::ParseMessage3F95(PacketBuffer& buffer) {
    const uint32_t id = buffer.ReadUInt32();
    std::string text = ReadString(buffer);
    characterlookup::WithCharacter(MapInfo.Get(), KeyOf(id), [&](InterCharacter& character) { character.ExtraTextF = text; });
}

void GameSession::ParseMessage3F66(PacketBuffer& buffer) {
    const int32_t id = buffer.ReadInt32();
    const int32_t v = buffer.ReadInt32();
    std::string text = ReadString(buffer);
    // The id is signed here, which picks the int32_t overload of KeyOf and a signed event value.
    // For ids below 2^31 both overloads give the same key: 7 becomes "7" either way.
    characterlookup::WithCharacter(MapInfo.Get(), KeyOf(id), [&](InterCharacter& character) {
        character.Value74 = v;
        character.ExtraTextE = text;
        MessageCallbackTable::RaiseMessage3F66(Value::Int32(id));
    });
}

// Like 3F95, this changes the character silently: no event follows the two assignments.
void GameSession::ParseMessage3F39(PacketBuffer& buffer) {
    const int32_t id = buffer.ReadInt32();
    const int32_t a = buffer.ReadInt32();
    const int32_t b = buffer.ReadInt32();
    characterlookup::WithCharacter(MapInfo.Get(), KeyOf(id), [&](InterCharacter& character) {
        character.Value62 = a;
        character.Value63 = b;
    });
}

void GameSession::ParseMessage3F42(PacketBuffer& buffer) {
    const uint32_t id = buffer.ReadUInt32();
    const int32_t k = buffer.ReadInt32();
    const int32_t a = buffer.ReadInt32();
    const int32_t b = buffer.ReadInt32();
    characterlookup::WithCharacter(MapInfo.Get(), KeyOf(id), [&](InterCharacter& character) {
        // Kept outside the inner block because the event payload below still needs the entry once
        // the character's monitor is released.
        std::shared_ptr<InterSlotEntry> entry;
        {
            // Map monitor, then the character's own: the one nesting the receive thread makes.
            std::lock_guard lock(character.Monitor());
            // Find tells a missing key from a key that holds a null pointer. The first gets a new
            // entry; the second leaves the lambda, so neither the table nor the subscribers see a
            // change.
            if (auto* found = character.SlotTable.Find(k)) {
                entry = *found;
                if (!entry) return;  // not a slot entry: nothing changes
            } else {
                entry = std::make_shared<InterSlotEntry>();
                character.SlotTable.Set(k, entry);
            }
            // An existing entry is changed in place, not replaced, so whoever already holds a
            // pointer to it sees the new values. The key is stored in the entry too, which lets a
            // subscriber that receives only the entry know its slot.
            entry->SlotValueA = k;
            entry->SlotValueB = a;
            entry->SlotValueC = b;
        }
        // The payload is built after the character's monitor is released, but the map's monitor is
        // still held while the event is raised.
        auto table = std::make_shared<KeyedTable>();
        table->Set(PayloadKey::SlotOwnerId, Value::UInt32(id));
        table->Set(PayloadKey::SlotEntry, Value::Record(entry));
        MessageCallbackTable::RaiseMessage3F42(Value::Table(table));
    });
}

// The value goes to one of two places. For the player's own id it is stored in the player record
// and an event is raised; for another id it is stored in the map's character, without an event.
void GameSession::ParseMessage3F61(PacketBuffer& buffer) {
    const uint32_t id = buffer.ReadUInt32();
    const int32_t k = buffer.ReadInt32();
    const int32_t v = buffer.ReadInt32();
    auto player = GetPlayer();
    if (player && id == player->Id) {
        {
            // The block ends the lock before the event is raised, so subscribers do not run under
            // the player's monitor.
            std::lock_guard lock(player->Monitor());
            player->ExtraTableB.Set(k, v);
        }
        MessageCallbackTable::RaiseMessage3F61();
        return;
    }
    auto map = MapInfo.Get();
    if (!map) return;
    // A character not yet known is created, so the value is kept instead of being dropped as in
    // the handlers built on WithCharacter. CharacterOrNew files it in CharactersById, while those
    // handlers search CharactersByKey. It has released the map's monitor by the time the
    // character's own is taken below.
    const auto character = characterlookup::CharacterOrNew(*map, id);
    std::lock_guard lock(character->Monitor());
    character->ExtraTableB.Set(k, v);
}

void GameSession::ParseMessage3F54(PacketBuffer& buffer) {
    const std::string name = ReadString(buffer);
    int32_t values[4];
    // The four values are single bytes on the wire, widened to int32_t. They are read before the
    // name is compared, so they are consumed for a different map as well.
    for (auto& value : values) value = buffer.ReadByte();
    auto map = MapInfo.Get();
    if (map && map->MapName == name) {
        for (size_t i = 0; i < 4; ++i) map->Values3F54[i] = values[i];
    }
    // Raised even when the name did not match and nothing was stored, so the event alone does not
    // prove a change.
    MessageCallbackTable::RaiseMessage3F54();
}
