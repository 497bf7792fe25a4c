// Inline handlers of the map family: the map's description and records, the characters on it,
// movement answers and the movements of others, the pending timed entries and the map notices.
#include <memory>
#include <mutex>
#include <string>

#include "platform/base/Settings.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/MessageCallbackTable.h"
#include "protocol/PacketBuffer.h"
#include "protocol/PayloadKeys.h"
#include "protocol/ValueList.h"
#include "protocol/messages/CharacterLookup.h"
#include "protocol/messages/InlineMessages.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterTextRecord.h"
#include "protocol/records/InterTextRecordB.h"
#include "protocol/records/InterZoneEntry.h"

using characterlookup::KeyOf;
using characterlookup::WithCharacter;

namespace {

// Applies the map messages to the session's map, characters and player, and reports them as events
// with a record or a keyed table. Characters are found in the map's table through KeyOf and
// WithCharacter, while movement answers go straight to the player record. Two sequence counters in
// the session decide whether a movement answer is still current enough to announce. Timed bar
// changes are not applied here but queued with a due time in the session's pending list, which a
// new map clears. Map records are kept only if they name the current map, so 0x3F00 has to come
// before them.
constexpr int32_t PendingBarValue = 0x3F04;
// Both constants equal the number of the message that queues the entry. Stored under the Message
// key, they let a reader of the pending list tell the two kinds apart.
constexpr int32_t PendingBarClear = 0x3F05;

// The marker that flags a character's first extra text, and the prefix of 0x3252's label. Both are
// deployment texts; an empty marker never matches.
constexpr std::string_view MarkerSetting = "protocol.character_text_marker";
constexpr std::string_view ActionPrefixSetting = "protocol.action_label_prefix";

// The player record, or a scratch one so that a message is still read whole before any exists.
std::shared_ptr<InterPlayer> PlayerOf(GameSession& session) {
    // The scratch record is not put into the session, so what the handlers write to it is gone
    // once they return.
    auto player = session.GetPlayer();
    return player ? player : std::make_shared<InterPlayer>();
}

void ClearPending(GameSession& session) {
    if (auto list = session.GetPendingEntries()) list->Clear();
}

// Clock plus delay in 64 bits, kept as the low 32 bits: the due time wraps with the clock.
int32_t DueTime(GameSession& session, int32_t delay) {
    // Example: a clock of 2147483000 plus a delay of 1000 is 2147484000, which is kept as
    // -2147483296. Due times can therefore be negative, and a plain less-than between two of them
    // gives the wrong order across the wrap.
    const int64_t due = static_cast<int64_t>(session.ElapsedMilliseconds()) + delay;
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(due)));
}

void AddPending(GameSession& session, std::shared_ptr<KeyedTable> table) {
    // Without a pending list the entry is dropped; the message has already been read by then.
    if (auto list = session.GetPendingEntries()) list->Add(Value::Table(std::move(table)));
}

std::string RemoveAll(std::string text, const std::string& marker) {
    // An empty marker would be found at every position without moving on, and the loop below would
    // never end.
    if (marker.empty()) return text;
    std::string out;
    size_t at = 0;
    // One pass from left to right: each round copies the text before a match and continues behind
    // it. With the marker ##, a##b## gives a, then b, then an empty rest, so ab. A marker that
    // only forms when the pieces join is left in: removing ab from aabb leaves ab.
    for (size_t found; (found = text.find(marker, at)) != std::string::npos; at = found + marker.size()) {
        out.append(text, at, found - at);
    }
    out.append(text, at, std::string::npos);
    return out;
}

// The player's answer to a movement request: positions always, the event only for the newest one.
void MovementAnswer(GameSession& session, int32_t sequence, const std::shared_ptr<KeyedTable>& table,
                    MessageEvent& confirmed, MessageEvent& corrected) {
    auto player = PlayerOf(session);
    // Written before the sequence check, so the player follows the server's position even when the
    // answer is too old for an event.
    player->Direction = table->GetInt32(PayloadKey::Direction);
    player->CellX = table->GetInt32(PayloadKey::CellX);
    player->CellY = table->GetInt32(PayloadKey::CellY);
    // With MoveSequence at 5, an answer numbered 4 has just set the acknowledged number to 4, so
    // the handler stops here; answer 5 makes them equal and goes on. A negative answer leaves the
    // acknowledged number alone, so it passes only if the newest request was already acknowledged.
    // The caller must have run StoreSequence first.
    if (session.MoveSequence.load(std::memory_order_relaxed) !=
        session.AckedMoveSequence.load(std::memory_order_relaxed)) {
        return;  // an answer to an older request
    }
    // The sign picks the event: zero or above confirms the request, below zero means the server
    // corrected the position.
    if (sequence >= 0) {
        confirmed.Raise(Value::Table(table));
        return;
    }
    // The corrected events are also raised for other characters, by 0x3202 and 0x3212, with the
    // table from PositionTable. Adding the id gives the player's table the same four keys, so one
    // listener can handle both.
    table->Set(PayloadKey::CharacterId, Value::UInt32(player->Id));
    corrected.Raise(Value::Table(table));
}

void StoreSequence(GameSession& session, int32_t sequence) {
    // A negative number marks a correction, not a request, and must not overwrite the last
    // acknowledged one.
    if (sequence >= 0) session.AckedMoveSequence.store(sequence, std::memory_order_relaxed);
}

// Moves a character of the table to the table's position fields.
void PlaceCharacter(GameSession& session, uint32_t id, int32_t x, int32_t y, int32_t direction) {
    WithCharacter(session.MapInfo.Get(), KeyOf(id), [&](InterCharacter& character) {
        character.Direction = direction;
        character.CellX = x;
        character.CellY = y;
    });
}

// Builds the payload that 0x3202, 0x3212 and 0x3F15 share. Their wire orders differ, so each
// handler reads into locals first and passes them here in a fixed order.
std::shared_ptr<KeyedTable> PositionTable(uint32_t id, int32_t x, int32_t y, int32_t direction) {
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::CharacterId, Value::UInt32(id));
    table->Set(PayloadKey::CellX, Value::Int32(x));
    table->Set(PayloadKey::CellY, Value::Int32(y));
    table->Set(PayloadKey::Direction, Value::Int32(direction));
    return table;
}

}  // namespace

// ---------------------------------------------------------------- map and characters

void InlineMessages::Message3F00(GameSession& session, PacketBuffer& in) {
    // Queued bar changes belong to the time before this map and must not come due on it.
    ClearPending(session);
    auto map = session.MapInfo.Get();
    // With no map in the session, a fresh record takes the fields, so the message is read whole
    // and the event still has a record to carry.
    if (!map) map = std::make_shared<InterMapInfo>();
    auto player = PlayerOf(session);
    map->MapName = GameSession::ReadString(in);
    player->CellX = in.ReadInt32();
    player->CellY = in.ReadInt32();
    player->Direction = in.ReadInt32();
    map->MapValueA = in.ReadInt32();
    map->TextA = GameSession::ReadString(in);
    map->TextB = GameSession::ReadString(in);
    // Kept in a local because two more values follow on the wire before the bits are split. Bit 0
    // goes to FlagA and bit 1 to FlagB: 2 sets only FlagB, 3 sets both, and higher bits are
    // ignored.
    const int32_t flags = in.ReadInt32();
    map->ValueC = in.ReadInt32();
    map->MapValueB = in.ReadInt32();
    map->FlagA = (flags & 1) != 0;
    map->FlagB = (flags & 2) != 0;
    {
        // The character table outlives map changes; only the map's own records start again.
        std::lock_guard lock(map->Monitor());
        // The lock covers just the clearing and is released before the event. CharactersById,
        // which holds the mount states from 0x3FF9, is emptied as well, while CharactersByKey is
        // the table that stays.
        map->TextRecords.clear();
        map->Zones.clear();
        map->TextRecordsB.clear();
        map->OccupiedCells.clear();
        map->CharactersById.Clear();
    }
    MessageCallbackTable::RaiseMessage3F00(Value::Record(map));
}

// Builds a new record instead of updating an old one. Group, mount and extra texts are not part of
// this message, so they start at their defaults and have to come from their own messages.
void InlineMessages::Message3F01(GameSession& session, PacketBuffer& in) {
    auto character = std::make_shared<InterCharacter>();
    InterCharacter& c = *character;
    c.Id = in.ReadUInt32();
    c.Kind = in.ReadInt32();
    c.Name = GameSession::ReadString(in);
    // The list order is the wire order, not the order of the field numbers: the cell and direction
    // sit between Value24 and the bar. Sorting the list would put values into the wrong fields.
    for (Relaxed<int32_t>* field :
         {&c.Value17, &c.Value18, &c.Value19, &c.Value24, &c.CellX, &c.CellY, &c.Direction, &c.BarACurrent,
          &c.BarAMax, &c.Value56, &c.Value69, &c.Value70, &c.Level, &c.ClassCode, &c.Value32, &c.Value22}) {
        *field = in.ReadInt32();
    }
    if (auto map = session.MapInfo.Get()) {
        std::lock_guard lock(map->Monitor());
        map->CharactersByKey.Set(KeyOf(c.Id.Get()), character);
    }
    MessageCallbackTable::RaiseMessage3F01(Value::Record(character));
}

void InlineMessages::Message3F02(GameSession& session, PacketBuffer&) {
    if (auto map = session.MapInfo.Get()) {
        // The name has to be saved before MapName is overwritten, or PreviousName would receive
        // the new value instead of the old one.
        map->PreviousName = map->MapName.Get();
        map->MapName = "";
    }
    auto player = PlayerOf(session);
    player->CellX = 0;
    player->CellY = 0;
    MessageCallbackTable::RaiseMessage3F02();
}

void InlineMessages::Message3F03(GameSession& session, PacketBuffer& in) {
    const uint32_t id = in.ReadUInt32();
    // Raised before the removal, so that code run by the event can still look the character up by
    // its id.
    MessageCallbackTable::RaiseMessage3F03(Value::UInt32(id));
    if (auto map = session.MapInfo.Get()) {
        std::lock_guard lock(map->Monitor());
        map->CharactersByKey.Remove(KeyOf(id));
    }
}

void InlineMessages::Message3F30(GameSession& session, PacketBuffer& in) {
    const uint32_t id = in.ReadUInt32();
    const int32_t value = in.ReadInt32();
    auto map = session.MapInfo.Get();
    if (!map) return;
    std::lock_guard lock(map->Monitor());
    // Find gives a pointer to the table's own entry, so the monitor stays held until the last use
    // of it, the event included. An unknown id ends the message without an event.
    auto* found = map->CharactersByKey.Find(KeyOf(id));
    if (!found || !*found) return;
    (*found)->Value55 = value;
    MessageCallbackTable::RaiseMessage3F30(Value::Record(*found));
}

void InlineMessages::Message3F57(GameSession& session, PacketBuffer& in) {
    const uint32_t id = in.ReadUInt32();
    // Both texts are read before the lookup, so the message is consumed whether or not the
    // character is known.
    std::string a = GameSession::ReadString(in);
    std::string b = GameSession::ReadString(in);
    const std::string marker = base::settings::GetString(MarkerSetting, "");
    WithCharacter(session.MapInfo.Get(), KeyOf(id), [&](InterCharacter& character) {
        // The test for an empty marker is needed because an empty string is found in any text,
        // which would flag every character. Value72 is only ever set to 1 here; a later text
        // without the marker does not reset it.
        if (!marker.empty() && a.find(marker) != std::string::npos) {
            character.Value72 = 1;
            a = RemoveAll(std::move(a), marker);
        }
        character.ExtraTextC = a;
        character.ExtraTextD = b;
        // Raised inside the callback, so it depends on the lookup reaching a character. The
        // handlers for 0x3F11, 0x3F19 and 0x3F25 raise theirs after the lookup, whatever its
        // outcome.
        MessageCallbackTable::RaiseMessage3F57(Value::UInt32(id));
    });
}

void InlineMessages::Message3F11(GameSession& session, PacketBuffer& in) {
    auto table = std::make_shared<KeyedTable>();
    const uint32_t id = in.ReadUInt32();
    table->Set(PayloadKey::SecondId, Value::UInt32(id));
    int32_t a = in.ReadInt32();
    int32_t b = in.ReadInt32();
    int32_t c = in.ReadInt32();
    const int32_t d = in.ReadInt32();
    // The first three amounts are held at 0 or above, both in the payload and in the character;
    // the fourth passes through unchanged and may be negative.
    if (a < 0) a = 0;
    if (b < 0) b = 0;
    if (c < 0) c = 0;
    table->Set(PayloadKey::AmountA, Value::Int32(a));
    table->Set(PayloadKey::AmountB, Value::Int32(b));
    table->Set(PayloadKey::AmountC, Value::Int32(c));
    table->Set(PayloadKey::AmountD, Value::Int32(d));
    auto player = session.GetPlayer();
    WithCharacter(session.MapInfo.Get(), KeyOf(id), [&](InterCharacter& character) {
        // The difference is given for the player's own id only, so listeners must expect the key
        // to be absent. It has to be taken before BarACurrent is written: 0x3003 puts the player's
        // record itself into the table, and afterwards the result would be 0. A bar at 80 and a
        // new value of 65 give -15; a sent -5 counts as 0 and gives -80.
        if (player && id == player->Id) {
            // Wraps like the server's own 32-bit arithmetic instead of overflowing.
            const auto delta = static_cast<uint32_t>(a) - static_cast<uint32_t>(player->BarACurrent.Get());
            table->Set(PayloadKey::AmountADelta, Value::Int32(static_cast<int32_t>(delta)));
        }
        character.BarACurrent = a;
        character.BarBCurrent = b;
        character.Value34 = c;
    });
    MessageCallbackTable::RaiseMessage3F11(Value::Table(table));
}

// The name and group go to the payload and to the character separately, so the event is complete
// even if the character is not on the map.
void InlineMessages::Message3F19(GameSession& session, PacketBuffer& in) {
    auto table = std::make_shared<KeyedTable>();
    const uint32_t id = in.ReadUInt32();
    std::string name = GameSession::ReadString(in);
    const int32_t group = in.ReadInt32();
    table->Set(PayloadKey::SecondId, Value::UInt32(id));
    table->Set(PayloadKey::GroupName, Value::Text(name));
    table->Set(PayloadKey::GroupId, Value::Int32(group));
    WithCharacter(session.MapInfo.Get(), KeyOf(id), [&](InterCharacter& character) {
        character.GroupName = name;
        character.GroupId = group;
    });
    MessageCallbackTable::RaiseMessage3F19(Value::Table(table));
}

void InlineMessages::Message3F25(GameSession& session, PacketBuffer& in) {
    auto table = std::make_shared<KeyedTable>();
    const uint32_t id = in.ReadUInt32();
    const int32_t value = in.ReadInt32();
    std::string first = GameSession::ReadString(in);
    std::string second = GameSession::ReadString(in);
    table->Set(PayloadKey::SecondId, Value::UInt32(id));
    table->Set(PayloadKey::ExtraValue, Value::Int32(value));
    table->Set(PayloadKey::ExtraTextA, Value::Text(first));
    table->Set(PayloadKey::ExtraTextB, Value::Text(second));
    // The same three values go to the record, so that code arriving after the event can still read
    // them there.
    WithCharacter(session.MapInfo.Get(), KeyOf(id), [&](InterCharacter& character) {
        character.Value60 = value;
        character.ExtraTextA = first;
        character.ExtraTextB = second;
    });
    MessageCallbackTable::RaiseMessage3F25(Value::Table(table));
}

void InlineMessages::Message3F22(GameSession& session, PacketBuffer& in) {
    auto table = std::make_shared<KeyedTable>();
    const int32_t id = in.ReadInt32();
    table->Set(PayloadKey::CharacterId, Value::Int32(id));
    table->Set(PayloadKey::Kind, Value::Int32(in.ReadInt32()));
    // Clears the whole pending list, not just the entries of the character named in this message.
    ClearPending(session);
    WithCharacter(session.MapInfo.Get(), KeyOf(id), [](InterCharacter& character) { character.Value66 = 0; });
    MessageCallbackTable::RaiseMessage3F22(Value::Table(table));
}

// ---------------------------------------------------------------- movement

void InlineMessages::Message3201(GameSession& session, PacketBuffer& in) {
    const int32_t sequence = in.ReadInt32();
    // Must come before MovementAnswer, which compares the stored number with the newest request;
    // the other way round, the answer to the newest request would look old.
    StoreSequence(session, sequence);
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::Direction, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::CellY, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::CellX, Value::Int32(in.ReadInt32()));
    MovementAnswer(session, sequence, table, MessageCallbackTable::Message3201B, MessageCallbackTable::Message3201A);
}

// Works like 0x3201 with its own pair of events, but the layout differs: CellX comes first and the
// sequence second, so the two readers cannot be merged.
void InlineMessages::Message3211(GameSession& session, PacketBuffer& in) {
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::CellX, Value::Int32(in.ReadInt32()));
    const int32_t sequence = in.ReadInt32();
    StoreSequence(session, sequence);
    table->Set(PayloadKey::Direction, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::CellY, Value::Int32(in.ReadInt32()));
    MovementAnswer(session, sequence, table, MessageCallbackTable::Message3211B, MessageCallbackTable::Message3211A);
}

void InlineMessages::Message3202(GameSession& session, PacketBuffer& in) {
    const int32_t x = in.ReadInt32();
    const int32_t direction = in.ReadInt32();
    const uint32_t id = in.ReadUInt32();
    const int32_t y = in.ReadInt32();
    const int32_t mode = in.ReadInt32();
    PlaceCharacter(session, id, x, y, direction);
    auto table = PositionTable(id, x, y, direction);
    // The position is applied for any mode; the mode only picks the event. 0 raises 0x3202's own,
    // 1 raises the one that corrections of the player use, and any other value moves the character
    // silently.
    if (mode == 0) MessageCallbackTable::RaiseMessage3202(Value::Table(table));
    if (mode == 1) MessageCallbackTable::RaiseMessage3201A(Value::Table(table));
}

void InlineMessages::Message3212(GameSession& session, PacketBuffer& in) {
    const int32_t x = in.ReadInt32();
    const uint32_t id = in.ReadUInt32();
    const int32_t y = in.ReadInt32();
    const int32_t direction = in.ReadInt32();
    PlaceCharacter(session, id, x, y, direction);
    MessageCallbackTable::RaiseMessage3211A(Value::Table(PositionTable(id, x, y, direction)));
}

void InlineMessages::Message3F15(GameSession& session, PacketBuffer& in) {
    const uint32_t id = in.ReadUInt32();
    const int32_t x = in.ReadInt32();
    const int32_t y = in.ReadInt32();
    const int32_t direction = in.ReadInt32();
    PlaceCharacter(session, id, x, y, direction);
    MessageCallbackTable::RaiseMessage3F15(Value::Table(PositionTable(id, x, y, direction)));
}

void InlineMessages::Message3222(GameSession& session, PacketBuffer& in) {
    const uint32_t id = in.ReadUInt32();
    const int32_t direction = in.ReadInt32();
    // A turn on the spot: the cell stays as it is and is left out of the payload, so listeners
    // must not expect it.
    WithCharacter(session.MapInfo.Get(), KeyOf(id),
                  [&](InterCharacter& character) { character.Direction = direction; });
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::CharacterId, Value::UInt32(id));
    table->Set(PayloadKey::Direction, Value::Int32(direction));
    MessageCallbackTable::RaiseMessage3222(Value::Table(table));
}

// ---------------------------------------------------------------- pending entries

void InlineMessages::Message3F04(GameSession& session, PacketBuffer& in) {
    // Queues the change instead of applying it, and raises no event. The entry holds both the
    // delay and the due time worked out from the clock at this moment, so handling the message
    // late moves the due time too.
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::Message, Value::Int32(PendingBarValue));
    table->Set(PayloadKey::CharacterId, Value::UInt32(in.ReadUInt32()));
    table->Set(PayloadKey::Value, Value::Int32(in.ReadInt32()));  // the bar's new value
    table->Set(PayloadKey::PendingB, Value::Int32(in.ReadInt32()));
    const int32_t delay = in.ReadInt32();
    table->Set(PayloadKey::Delay, Value::Int32(delay));
    table->Set(PayloadKey::PendingFourth, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::DueTime, Value::Int32(DueTime(session, delay)));
    table->Set(PayloadKey::PendingLinked, Value::Int32(in.ReadInt32()));
    AddPending(session, std::move(table));
}

// Queued the same way as 0x3F04, but the delay comes directly after the id and there is no bar
// value; a reader has to check the Message key before asking for one.
void InlineMessages::Message3F05(GameSession& session, PacketBuffer& in) {
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::Message, Value::Int32(PendingBarClear));
    table->Set(PayloadKey::CharacterId, Value::UInt32(in.ReadUInt32()));
    const int32_t delay = in.ReadInt32();
    table->Set(PayloadKey::Delay, Value::Int32(delay));
    table->Set(PayloadKey::DueTime, Value::Int32(DueTime(session, delay)));
    table->Set(PayloadKey::PendingClearA, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::PendingClearB, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::PendingFourth, Value::Int32(in.ReadInt32()));
    AddPending(session, std::move(table));
}

// ---------------------------------------------------------------- map records

void InlineMessages::Message3F28(GameSession& session, PacketBuffer& in) {
    auto record = std::make_shared<InterTextRecord>();
    record->TextA = GameSession::ReadString(in);
    record->TextB = GameSession::ReadString(in);
    record->TextC = GameSession::ReadString(in);
    for (auto* field : {&record->Value1, &record->Value2, &record->Value3, &record->Value4, &record->Value5}) {
        *field = in.ReadInt32();
    }
    auto map = session.MapInfo.Get();
    // Checked after all fields are read, so a record for another map is dropped with the message
    // fully consumed. It is neither stored nor announced.
    if (!map || !(map->MapName == record->TextA.Get())) return;
    {
        std::lock_guard lock(map->Monitor());
        map->TextRecords.push_back(record);
    }
    MessageCallbackTable::RaiseMessage3F28(Value::Record(record));
}

void InlineMessages::Message3F29(GameSession& session, PacketBuffer& in) {
    auto zone = std::make_shared<InterZoneEntry>();
    zone->Name = GameSession::ReadString(in);
    zone->X = in.ReadInt32();
    zone->Y = in.ReadInt32();
    zone->Range = in.ReadInt32();
    auto map = session.MapInfo.Get();
    if (!map || !(map->MapName == zone->Name.Get())) return;
    {
        // The inner block releases the monitor before the event, so listeners do not run under the
        // map's lock.
        std::lock_guard lock(map->Monitor());
        map->Zones.push_back(zone);
    }
    MessageCallbackTable::RaiseMessage3F29(Value::Record(zone));
}

void InlineMessages::Message3F64(GameSession& session, PacketBuffer& in) {
    auto record = std::make_shared<InterTextRecordB>();
    record->TextA = GameSession::ReadString(in);
    record->TextB = GameSession::ReadString(in);
    record->TextC = GameSession::ReadString(in);
    // Value1 is the record's untouched integer; the two values on the wire follow it.
    record->Value2 = in.ReadInt32();
    record->Value3 = in.ReadInt32();
    auto map = session.MapInfo.Get();
    if (!map || !(map->MapName == record->TextA.Get())) return;
    // This record is stored without an event, so its readers have to look into TextRecordsB
    // themselves.
    std::lock_guard lock(map->Monitor());
    map->TextRecordsB.push_back(record);
}

// ---------------------------------------------------------------- notices

void InlineMessages::Message3232(GameSession&, PacketBuffer& in) {
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::CharacterId, Value::UInt32(in.ReadUInt32()));
    table->Set(PayloadKey::Value, Value::Int32(in.ReadInt32()));
    MessageCallbackTable::RaiseMessage3232(Value::Table(table));
}

void InlineMessages::Message32C0(GameSession&, PacketBuffer& in) {
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::Name, Value::Text(GameSession::ReadString(in)));
    MessageCallbackTable::RaiseMessage32C0(Value::Table(table));
}

void InlineMessages::Message3252(GameSession&, PacketBuffer& in) {
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::CharacterId, Value::UInt32(in.ReadUInt32()));
    const int32_t a = in.ReadInt32();
    table->Set(PayloadKey::ActionA, Value::Int32(a));
    // The number is appended to the configured prefix: a prefix of act and a value of 7 give act7.
    // The plain number stays available under ActionA.
    table->Set(PayloadKey::ActionLabel,
               Value::Text(base::settings::GetString(ActionPrefixSetting, "") + std::to_string(a)));
    table->Set(PayloadKey::ActionB, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::ActionC, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::ActionD, Value::UInt32(in.ReadUInt32()));
    table->Set(PayloadKey::ActionE, Value::Int32(in.ReadInt32()));
    MessageCallbackTable::RaiseMessage3252(Value::Table(table));
}

// Like the other notices, this one leaves the session untouched: the payload is the only place its
// values go, and they are lost if nobody listens.
void InlineMessages::Message3401(GameSession&, PacketBuffer& in) {
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::CharacterId, Value::UInt32(in.ReadUInt32()));
    table->Set(PayloadKey::PendingLinked, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::Value, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::NoticeText, Value::Text(GameSession::ReadString(in)));
    table->Set(PayloadKey::Text, Value::Text(GameSession::ReadString(in)));
    MessageCallbackTable::RaiseMessage3401(Value::Table(table));
}

void InlineMessages::Message3402(GameSession&, PacketBuffer& in) {
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::CharacterId, Value::UInt32(in.ReadUInt32()));
    table->Set(PayloadKey::NoticeA, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::NoticeB, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::Text, Value::Text(GameSession::ReadString(in)));
    MessageCallbackTable::RaiseMessage3402(Value::Table(table));
}

void InlineMessages::Message34B4(GameSession&, PacketBuffer& in) {
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::CharacterId, Value::UInt32(in.ReadUInt32()));
    table->Set(PayloadKey::NoticeOwn, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::NoticeText, Value::Text(GameSession::ReadString(in)));
    table->Set(PayloadKey::Text, Value::Text(GameSession::ReadString(in)));
    MessageCallbackTable::RaiseMessage34B4(Value::Table(table));
}
