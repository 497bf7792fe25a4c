// Keyed table messages: tables and lists that outlive one message. Each parser decides between
// adding, replacing and removing while it holds the changed object's own monitor, and raises its
// event only after every lock is released. A keyed store under a present key replaces the value.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Ticks.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/MessageCallbackTable.h"
#include "protocol/PacketBuffer.h"
#include "protocol/PayloadKeys.h"
#include "protocol/ValueList.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterGoodsTemplateEntry.h"
#include "protocol/records/InterPlayer.h"

namespace {

// A count beyond the message stops at the end of the frame, so a hostile count costs no more than
// the frame's length: an entry with a text takes at least one byte while any is left, and integer
// runs stop once no whole integer is left (a read there would take nothing). What the count
// overran is left to the end-marker check.
bool MoreEntries(const PacketBuffer& in) { return in.Remaining() > 0; }
bool MoreIntegers(const PacketBuffer& in) { return in.Remaining() >= 4; }

constexpr int32_t EntryListKindA = 1;
constexpr int32_t EntryListKindD = 4;
constexpr int32_t BagRemovalKind = 5;
// A stored 0x3FA6 entry in this state leaves with the next message for its id.
constexpr int32_t State3FA6Leaving = 3;
constexpr int32_t CounterModeToggle = 0;
constexpr int32_t CounterModeList = 1;

bool StoredState3FA6(int32_t state) { return state == 1 || state == 2 || state == 4; }

// Index of the first item equal to value, if any; the caller holds the list's monitor.
std::optional<size_t> FindInList(const ValueList& list, const Value& value) {
    std::optional<size_t> found;
    size_t at = 0;
    list.ForEach([&](const Value& item) {
        if (!found && item == value) found = at;
        ++at;
    });
    return found;
}

void Set3FA6(KeyedTable& entry, int32_t id, int32_t p, int32_t q, int32_t r, int32_t state) {
    entry.Set(PayloadKey::Entry3FA6Id, Value::Int32(id));
    entry.Set(PayloadKey::Entry3FA6P, Value::Int32(p));
    entry.Set(PayloadKey::Entry3FA6Q, Value::Int32(q));
    entry.Set(PayloadKey::Entry3FA6R, Value::Int32(r));
    entry.Set(PayloadKey::Entry3FA6State, Value::Int32(state));
}

void Set3901Values(KeyedTable& entry, const std::array<int32_t, 5>& v) {
    entry.Set(PayloadKey::Shared6, Value::Int32(v[0]));
    entry.Set(PayloadKey::Entry3901B, Value::Int32(v[1]));
    entry.Set(PayloadKey::Entry3901C, Value::Int32(v[2]));
    entry.Set(PayloadKey::Shared1, Value::Int32(v[3]));
    entry.Set(PayloadKey::Entry3901E, Value::Int32(v[4]));
}

}  // namespace

void GameSession::ParseMessage3F74(PacketBuffer& in) {
    std::array<int32_t, InterGoodsTemplateEntry::PropertyCount> values{};
    for (auto& value : values) value = in.ReadInt32();
    auto templates = GetGoodsTemplates();
    if (!templates) return;
    std::lock_guard lock(templates->Monitor());
    auto* found = templates->Find(values[1]);
    if (!found || !*found) return;
    auto entry = std::make_shared<InterGoodsTemplateEntry>();
    for (int i = 0; i < InterGoodsTemplateEntry::PropertyCount; ++i) entry->Property(i + 1)->Set(values[i]);
    InterGoodsTemplate& definition = **found;
    // The definition's own list inside its table: the one nesting the receive thread allows.
    std::lock_guard entriesLock(definition.Monitor());
    definition.Entries.push_back(std::move(entry));
}

void GameSession::ParseMessage3470(PacketBuffer& in) {
    const int32_t kind = in.ReadInt32();
    in.ReadInt32();  // not used by the client
    const int32_t count = in.ReadInt32();
    if (kind >= EntryListKindA && kind <= EntryListKindD) {
        SharedField<ValueList>* fields[] = {&EntryList3470A, &EntryList3470B, &EntryList3470C, &EntryList3470D};
        SharedField<ValueList>& field = *fields[kind - EntryListKindA];
        // A reader still holding the old list sees it emptied.
        if (auto old = field.Get()) old->Clear();
        field.Set(nullptr);
        auto list = std::make_shared<ValueList>();
        field.Set(list);
        for (int32_t i = 0; i < count && MoreEntries(in); ++i) {
            auto entry = std::make_shared<KeyedTable>();
            entry->Set(PayloadKey::FamilyB, Value::Int32(in.ReadInt32()));
            entry->Set(PayloadKey::Entry3470Text, Value::Text(ReadString(in)));
            entry->Set(PayloadKey::Entry3470Value, Value::Int32(in.ReadInt32()));
            list->Add(Value::Table(std::move(entry)));
        }
        if (kind == EntryListKindD) MessageCallbackTable::RaiseMessage3470A();
        return;
    }
    if (kind != BagRemovalKind) return;  // an unknown kind reads nothing more
    auto player = GetPlayer();
    for (int32_t i = 0; i < count && MoreEntries(in); ++i) {
        in.ReadInt32();
        ReadString(in);
        const int32_t position = in.ReadInt32();
        if (!player) continue;
        std::lock_guard lock(player->Monitor());
        player->BagItems.Remove(position);
    }
    MessageCallbackTable::RaiseMessage3470B();
}

void GameSession::ParseMessage3901(PacketBuffer& in) {
    std::string name = ReadString(in);
    std::array<int32_t, 5> values{};
    for (auto& value : values) value = in.ReadInt32();
    auto player = GetPlayer();
    if (!player) return;
    std::lock_guard lock(player->Monitor());
    auto& table = player->TableH;
    const bool remove = values[0] < 0;
    if (auto* stored = table.Find(name); stored && *stored) {
        if (remove) {
            table.Remove(name);
        } else {
            Set3901Values(**stored, values);  // the name stays
        }
        return;
    }
    if (remove) return;
    auto entry = std::make_shared<KeyedTable>();
    entry->Set(PayloadKey::Name, Value::Text(name));
    Set3901Values(*entry, values);
    table.Set(name, std::move(entry));
}

void GameSession::ParseMessage3FA6(PacketBuffer& in) {
    const int32_t id = in.ReadInt32();
    const int32_t p = in.ReadInt32();
    const int32_t q = in.ReadInt32();
    const int32_t r = in.ReadInt32();
    const int32_t state = in.ReadInt32();
    if (auto player = GetPlayer()) {
        std::lock_guard lock(player->Monitor());
        auto& table = player->TableD;
        if (auto* stored = table.Find(id); stored && *stored) {
            if ((*stored)->GetInt32(PayloadKey::Entry3FA6State) == State3FA6Leaving) {
                table.Remove(id);
            } else {
                Set3FA6(**stored, id, p, q, r, state);
            }
        } else if (StoredState3FA6(state)) {
            auto entry = std::make_shared<KeyedTable>();
            Set3FA6(*entry, id, p, q, r, state);
            table.Set(id, std::move(entry));
        }
    }
    MessageCallbackTable::RaiseMessage3FA6();
}

void GameSession::ParseMessage3F45(PacketBuffer& in) {
    const int32_t a = in.ReadInt32();
    std::string text = ReadString(in);
    const int32_t id = in.ReadInt32();
    auto entry = std::make_shared<KeyedTable>();
    entry->Set(PayloadKey::TimedValue, Value::Int32(a));
    entry->Set(PayloadKey::ReceiveTime, Value::Int64(base::UtcTicksNow() / base::kTicksPerSecond));
    entry->Set(PayloadKey::Text, Value::Text(std::move(text)));
    entry->Set(PayloadKey::SecondId, Value::Int32(id));
    if (auto timed = GetTimedEntries()) timed->Set(Value::Int32(id), Value::Table(entry));
    MessageCallbackTable::RaiseMessage3F45(Value::Table(entry));
}

void GameSession::ParseMessage3F46(PacketBuffer& in) {
    std::string key = ReadString(in);
    std::string value = ReadString(in);
    auto lists = GetNameListTable();
    if (!lists) return;
    std::lock_guard lock(lists->Monitor());
    if (auto* list = lists->Find(key)) {
        if (std::find(list->begin(), list->end(), value) == list->end()) list->push_back(std::move(value));
        return;
    }
    lists->Set(key, std::vector<std::string>{std::move(value)});
}

void GameSession::ParseMessage3FAD(PacketBuffer& in) {
    const int32_t mode = in.ReadInt32();
    const int32_t count = in.ReadInt32();
    const int32_t third = in.ReadInt32();
    if (auto counters = GetNamedCounters()) {
        std::lock_guard lock(counters->Monitor());
        counters->Set(PayloadKey::Shared7, Value::Int32(mode));
        counters->Set(PayloadKey::CounterCount, Value::Int32(count));
        counters->Set(PayloadKey::CounterThird, Value::Int32(third));
        auto ids = std::make_shared<ValueList>();
        if (mode == CounterModeList) {
            for (int32_t i = 0; i < count && MoreIntegers(in); ++i) ids->Add(Value::Int32(in.ReadInt32()));
        } else if (mode == CounterModeToggle) {
            if (auto stored = counters->Get(PayloadKey::CounterIds).AsList()) {
                ids = stored;
            } else {
                counters->Set(PayloadKey::CounterIds, Value::List(ids));
            }
            // The table and its own inner list: the one nesting the receive thread allows.
            std::lock_guard idsLock(ids->Monitor());
            for (int32_t i = 0; i < count && MoreIntegers(in); ++i) {
                const Value x = Value::Int32(in.ReadInt32());
                if (auto at = FindInList(*ids, x)) {
                    ids->RemoveAt(*at);
                } else {
                    ids->Add(x);
                }
            }
        }
        counters->Set(PayloadKey::CounterIds, Value::List(ids));
    } else {
        // No table to fill: still read what the message carries.
        if (mode == CounterModeList || mode == CounterModeToggle) {
            for (int32_t i = 0; i < count && MoreIntegers(in); ++i) in.ReadInt32();
        }
    }
    MessageCallbackTable::RaiseMessage3FAD();
}
