// Equipment windows: the bonus lines of the slots (kept in the session) and the window payloads.
#include <memory>
#include <mutex>

#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/MessageCallbackTable.h"
#include "protocol/PacketBuffer.h"
#include "protocol/PayloadKeys.h"
#include "protocol/ValueList.h"
#include "protocol/messages/CountedEntries.h"
#include "protocol/records/InterEquipWindow.h"
#include "protocol/records/InterPlayer.h"

namespace {

// An upper bound only, applied to one field of 34C2.
constexpr int32_t CappedValueLimit = 100;

// Fills the record by field number, counting from 1 up to and including FieldCount, so the
// numbering behind Field must match the order on the wire. Renumbering the fields would shift
// values without a compile error. The new record is still private to the caller, so no lock is
// needed yet.
std::shared_ptr<InterEquipWindow> ReadEquipWindow(PacketBuffer& in) {
    auto window = std::make_shared<InterEquipWindow>();
    for (int field = 1; field <= InterEquipWindow::FieldCount; ++field) *window->Field(field) = in.ReadInt32();
    return window;
}

}  // namespace

// The window is read in full before the table is looked up, so the buffer is consumed even without
// a table. The record is published only once it is complete. The event carries no payload and is
// raised after the monitor is released, also when there was no table to store into.
void GameSession::ParseMessage34C1(PacketBuffer& in) {
    auto window = ReadEquipWindow(in);
    if (auto table = GetEquipWindows()) {
        std::lock_guard lock(table->Monitor());
        table->Set(window->Key, window);
    }
    MessageCallbackTable::RaiseMessage34C1();
}

void GameSession::ParseMessage34C6(PacketBuffer& in) {
    auto window = ReadEquipWindow(in);
    // The owner follows the window's fields on the wire, so it can only be read after
    // ReadEquipWindow.
    const int32_t owner = in.ReadInt32();
    auto owners = GetEquipWindowsByOwner();
    if (!owners) return;
    // Held across both the search and the insertion, so that two callers cannot each create an
    // inner table for the same owner and lose one of them. The inner monitor is nested inside this
    // one; code that ever needs both must keep this order to avoid a deadlock.
    std::lock_guard lock(owners->Monitor());
    std::shared_ptr<EquipWindowTable> inner = owners->Get(owner);
    if (!inner) {
        inner = std::make_shared<EquipWindowTable>();
        owners->Set(owner, inner);
    }
    // A record already under the key is replaced, as 0x34C1 does.
    std::lock_guard innerLock(inner->Monitor());
    inner->Set(window->Key, window);
}

void GameSession::ParseMessage34B1(PacketBuffer& in) {
    const int32_t value = in.ReadInt32();
    int32_t stored = value;
    if (auto player = GetPlayer()) {
        player->Value22 = value;
        // The payload takes what the player record holds after the assignment; without a player it
        // carries the value as read. The event is raised in both cases.
        stored = player->Value22;
    }
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::Shared1, Value::Int32(stored));
    MessageCallbackTable::RaiseMessage34B1(Value::Table(table));
}

void GameSession::ParseMessage34B8(PacketBuffer& in) {
    auto table = std::make_shared<KeyedTable>();
    // Uses the same key as one of the fields of 34B6, so a subscriber finds this value under the
    // same name in both payloads.
    table->Set(PayloadKey::Equip34B6B, Value::Int32(in.ReadInt32()));
    MessageCallbackTable::RaiseMessage34B8(Value::Table(table));
}

void GameSession::ParseMessage34BA(PacketBuffer& in) {
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::Equip34BAText, Value::Text(ReadString(in)));
    table->Set(PayloadKey::Equip34BAValue, Value::Int32(in.ReadInt32()));
    MessageCallbackTable::RaiseMessage34BA(Value::Table(table));
}

// Seven fields in wire order, copied unchanged except for the sixth, which is read into a local
// first because the cap needs it twice.
void GameSession::ParseMessage34C2(PacketBuffer& in) {
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::Key3470, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::Shared1, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::Equip34C2C, Value::Text(ReadString(in)));
    table->Set(PayloadKey::Equip34C2D, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::Equip34C2E, Value::Int32(in.ReadInt32()));
    const int32_t capped = in.ReadInt32();
    // Only larger values are cut: 250 becomes 100, while 100 and -5 pass unchanged.
    table->Set(PayloadKey::Equip34C2F, Value::Int32(capped > CappedValueLimit ? CappedValueLimit : capped));
    table->Set(PayloadKey::Equip34C2G, Value::Int32(in.ReadInt32()));
    MessageCallbackTable::RaiseMessage34C2(Value::Table(table));
}

void GameSession::ParseMessage34B6(PacketBuffer& in) {
    auto table = std::make_shared<KeyedTable>();
    auto entries = std::make_shared<ValueList>();
    table->Set(PayloadKey::Kind, Value::Int32(in.ReadInt32()));
    const int32_t count = in.ReadInt32();
    // The count is stored as sent, not as the number of entries read, so it can be larger than the
    // list below. Subscribers should take the list's own size when walking it.
    table->Set(PayloadKey::Count, Value::Int32(count));
    table->Set(PayloadKey::Equip34B6A, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::Equip34B6B, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::Equip34B6C, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::Equip34B6D, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::Equip34B6E, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::Equip34B6F, Value::Int32(in.ReadInt32()));
    // A count beyond the message stops at its end; the end-marker check reports the rest.
    for (int32_t i = 0; HasEntry(in, i, count, 12); ++i) {
        // Each entry is three four-byte integers, hence the 12 in the loop condition. With a count
        // of 5 and 30 bytes remaining, entries are read at 30 and 18 bytes; at 6 the loop stops
        // with two entries. A zero or negative count reads none. Every entry needs its own table,
        // since the list refers to it afterwards.
        auto entry = std::make_shared<KeyedTable>();
        entry->Set(PayloadKey::Equip34B6Entry1, Value::Int32(in.ReadInt32()));
        entry->Set(PayloadKey::Equip34B6Entry2, Value::Int32(in.ReadInt32()));
        entry->Set(PayloadKey::Equip34B6Entry3, Value::Int32(in.ReadInt32()));
        entries->Add(Value::Table(entry));
    }
    table->Set(PayloadKey::Equip34B6List, Value::List(entries));
    MessageCallbackTable::RaiseMessage34B6(Value::Table(table));
}

void GameSession::ParseMessage34A1(PacketBuffer& in) {
    auto table = std::make_shared<KeyedTable>();
    auto entries = std::make_shared<ValueList>();
    table->Set(PayloadKey::Kind, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::Equip34A1A, Value::Int32(in.ReadInt32()));
    // This stored count is a separate field from the one that drives the loop, so it need not
    // equal the length of the list.
    table->Set(PayloadKey::Count, Value::Int32(in.ReadInt32()));
    const int32_t count = in.ReadInt32();  // the entries' own count, not stored
    // The smallest entry is 9 bytes: two four-byte integers and at least one byte for the text.
    // Entries vary in length with their text, so this is only a lower bound. If a field is added
    // to the entry, the number has to grow with it.
    for (int32_t i = 0; HasEntry(in, i, count, 9); ++i) {
        auto entry = std::make_shared<KeyedTable>();
        entry->Set(PayloadKey::FamilyB, Value::Int32(in.ReadInt32()));
        entry->Set(PayloadKey::Equip34A1EntryText, Value::Text(ReadString(in)));
        entry->Set(PayloadKey::Equip34A1EntryValue, Value::Int32(in.ReadInt32()));
        entries->Add(Value::Table(entry));
    }
    // These two values come after the entries on the wire, so they cannot be read together with
    // the header fields above the loop.
    table->Set(PayloadKey::Equip34A1B, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::Equip34A1C, Value::Int32(in.ReadInt32()));
    // Set even when no entry was read, so subscribers find a list, possibly empty, under this key.
    table->Set(PayloadKey::Equip34A1List, Value::List(entries));
    MessageCallbackTable::RaiseMessage34A1(Value::Table(table));
}
