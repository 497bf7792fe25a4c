// Inline handlers of the social family: the social entries and their member tables, another
// character's goods, the player's entries, the list records, the registered goods ids and the value
// notices. Counts come from the server: a loop stops once the buffer cannot hold another entry, and
// the end-marker check then reports the message.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "protocol/GameSession.h"
#include "protocol/IntegerTable.h"
#include "protocol/KeyedTable.h"
#include "protocol/MessageCallbackTable.h"
#include "protocol/PacketBuffer.h"
#include "protocol/PayloadKeys.h"
#include "protocol/SessionTables.h"
#include "protocol/ValueList.h"
#include "protocol/messages/InlineMessages.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterGoods.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterListRecord.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterSocialEntry.h"
#include "protocol/records/InterStateEntry.h"

namespace {

using K = PayloadKey;

// Fewest bytes one counted entry takes: four per integer, two per short, one per text (its zero).
constexpr int32_t Bytes3701Entry = 4 + 4 + 1 + 1;
constexpr int32_t Bytes3751Member = 1 + 5 * 2 + 4 * 4;
constexpr int32_t BytesText = 1;
constexpr int32_t BytesGoods = 7 * 4;
constexpr int32_t BytesTriple = 3 * 4;
constexpr int32_t BytesInt = 4;

constexpr int32_t MembersKindA = 101;
constexpr int32_t MembersKindB = 100;
constexpr int ListRecordValues = 18;

bool HasEntry(const PacketBuffer& in, int32_t bytes) { return in.Remaining() >= bytes; }

// Stores the entry under its name in the current social entries table (none after the session closed).
void StoreSocialEntry(GameSession& session, std::shared_ptr<InterSocialEntry> entry) {
    auto table = session.GetSocialEntries();
    if (!table) return;
    std::string name = entry->Name.Get();
    std::lock_guard lock(table->Monitor());
    table->Set(name, std::move(entry));
}

// The social entry under that name, or none.
std::shared_ptr<InterSocialEntry> FindSocialEntry(GameSession& session, const std::string& name) {
    auto table = session.GetSocialEntries();
    if (!table) return nullptr;
    std::lock_guard lock(table->Monitor());
    return table->Get(name);
}

// A member table of n member texts, each holding its text under the member key.
std::shared_ptr<KeyedTable> ReadMemberTexts(PacketBuffer& in, int32_t count) {
    auto members = std::make_shared<KeyedTable>();
    for (int32_t i = 0; i < count && HasEntry(in, BytesText); ++i) {
        auto member = std::make_shared<KeyedTable>();
        std::string text = GameSession::ReadString(in);
        member->Set(K::SocialMember, Value::Text(text));
        members->Set(Value::Text(std::move(text)), Value::Table(member));
    }
    return members;
}

void SetGoods(InterCharacter& character, int32_t valueA, const std::vector<std::shared_ptr<InterGoods>>& goods) {
    character.Value54 = valueA;
    std::lock_guard lock(character.Monitor());
    character.GoodsList = goods;
}

}  // namespace

// ---------------------------------------------------------------- social entries

void InlineMessages::Message3701(GameSession& session, PacketBuffer& in) {
    const int32_t count = in.ReadInt32();
    auto table = std::make_shared<SocialEntryTable>();
    {
        // Installed before it is filled; readers that take its monitor see it whole.
        std::lock_guard lock(table->Monitor());
        session.SetSocialEntries(table);
        for (int32_t i = 0; i < count && HasEntry(in, Bytes3701Entry); ++i) {
            auto entry = std::make_shared<InterSocialEntry>();
            entry->Name = GameSession::ReadString(in);
            entry->Value1 = in.ReadInt32();
            entry->TextA = GameSession::ReadString(in);
            entry->Value2 = in.ReadInt32();
            std::string name = entry->Name.Get();
            table->Set(name, std::move(entry));
        }
    }
    MessageCallbackTable::RaiseMessage3701();
}

void InlineMessages::Message3711(GameSession& session, PacketBuffer& in) {
    auto entry = std::make_shared<InterSocialEntry>();
    entry->Name = GameSession::ReadString(in);
    entry->Value1 = in.ReadInt32();
    entry->TextA = GameSession::ReadString(in);
    entry->TextB = GameSession::ReadString(in);
    entry->Value3 = in.ReadInt32();
    entry->TextC = GameSession::ReadString(in);
    entry->Value4 = in.ReadInt32();
    entry->Value2 = in.ReadInt32();
    entry->Value5 = in.ReadInt32();
    entry->Value6 = in.ReadInt32();
    entry->Value7 = in.ReadInt32();
    StoreSocialEntry(session, std::move(entry));
    MessageCallbackTable::RaiseMessage3711();
}

void InlineMessages::Message3F73(GameSession& session, PacketBuffer& in) {
    auto entry = std::make_shared<InterSocialEntry>();
    entry->Name = GameSession::ReadString(in);
    entry->Value1 = in.ReadInt32();
    entry->Value2 = in.ReadInt32();
    entry->TextC = GameSession::ReadString(in);
    entry->Value3 = in.ReadInt32();
    entry->Value5 = in.ReadInt32();
    entry->Value6 = in.ReadInt32();
    entry->Value7 = in.ReadInt32();
    StoreSocialEntry(session, std::move(entry));
}

void InlineMessages::Message3F71(GameSession& session, PacketBuffer&) {
    auto table = session.GetSocialEntries();
    if (!table) return;
    std::lock_guard lock(table->Monitor());
    table->Clear();
}

void InlineMessages::Message3F72(GameSession&, PacketBuffer&) { MessageCallbackTable::RaiseMessage3701(); }

void InlineMessages::Message3751(GameSession& session, PacketBuffer& in) {
    const std::string name = GameSession::ReadString(in);
    const int32_t kind = in.ReadInt32();
    const int32_t count = in.ReadInt32();
    auto members = std::make_shared<KeyedTable>();
    for (int32_t i = 0; i < count && HasEntry(in, Bytes3751Member); ++i) {
        auto member = std::make_shared<KeyedTable>();
        std::string text = GameSession::ReadString(in);
        member->Set(K::SocialMember, Value::Text(text));
        member->Set(K::NoticeText, Value::Int32(in.ReadInt16()));
        member->Set(K::SocialShortB, Value::Int32(in.ReadInt16()));
        member->Set(K::SocialShortC, Value::Int32(in.ReadInt16()));
        member->Set(K::SocialShortD, Value::Int32(in.ReadInt16()));
        member->Set(K::RegisteredValue, Value::Int32(in.ReadInt16()));
        member->Set(K::SocialValueA, Value::Int32(in.ReadInt32()));
        member->Set(K::SocialValueB, Value::Int32(in.ReadInt32()));
        member->Set(K::SocialValueC, Value::Int32(in.ReadInt32()));
        member->Set(K::MemberLast, Value::Int32(in.ReadInt32()));
        members->Set(Value::Text(std::move(text)), Value::Table(member));
    }
    if (auto entry = FindSocialEntry(session, name)) {
        if (kind == MembersKindA) entry->MembersA.Set(members);
        if (kind == MembersKindB) entry->MembersB.Set(members);
    }
    MessageCallbackTable::RaiseMessage3751();
}

void InlineMessages::Message3761(GameSession& session, PacketBuffer& in) {
    const std::string name = GameSession::ReadString(in);
    const int32_t count = in.ReadInt32();
    auto members = ReadMemberTexts(in, count);
    // No members stands for none here, unlike the other member tables.
    if (auto entry = FindSocialEntry(session, name)) entry->MembersC.Set(count == 0 ? nullptr : members);
    MessageCallbackTable::RaiseMessage3761();
}

void InlineMessages::Message3771(GameSession& session, PacketBuffer& in) {
    const std::string name = GameSession::ReadString(in);
    const int32_t count = in.ReadInt32();
    auto members = ReadMemberTexts(in, count);
    if (auto entry = FindSocialEntry(session, name)) entry->MembersD.Set(members);
    MessageCallbackTable::RaiseMessage3771();
}

// ---------------------------------------------------------------- goods and records

void InlineMessages::Message3411(GameSession& session, PacketBuffer& in) {
    auto table = std::make_shared<KeyedTable>();
    const uint32_t id = in.ReadUInt32();
    table->Set(K::CharacterId, Value::UInt32(id));
    table->Set(K::Text, Value::Text(GameSession::ReadString(in)));
    const int32_t valueA = in.ReadInt32();
    table->Set(K::Key3411, Value::Int32(valueA));
    const int32_t count = in.ReadInt32();
    table->Set(K::Count, Value::Int32(count));
    std::vector<std::shared_ptr<InterGoods>> goods;
    auto list = std::make_shared<ValueList>();
    for (int32_t i = 0; i < count && HasEntry(in, BytesGoods); ++i) {
        auto item = std::make_shared<InterGoods>();
        for (int field = 1; field <= 7; ++field) *item->Field(field) = in.ReadInt32();
        list->Add(Value::Record(item));
        goods.push_back(std::move(item));
    }
    table->Set(K::GoodsList, Value::List(list));
    if (auto map = session.MapInfo.Get()) {
        std::lock_guard lock(map->Monitor());
        if (auto* character = map->CharactersByKey.Find(std::to_string(id)); character && *character) {
            SetGoods(**character, valueA, goods);
        }
    }
    if (id == static_cast<uint32_t>(session.ViewedCharacterId.load(std::memory_order_relaxed))) {
        if (auto viewed = session.GetViewedCharacter()) SetGoods(*viewed, valueA, goods);
    }
    MessageCallbackTable::RaiseMessage3411(Value::Table(table));
}

void InlineMessages::Message3F12(GameSession& session, PacketBuffer& in) {
    auto entry = std::make_shared<InterStateEntry>();
    entry->TextB = "";
    entry->Id = in.ReadInt32();
    entry->ValueA = in.ReadInt32();
    entry->ShortA = in.ReadInt16();
    entry->ShortB = in.ReadInt16();
    entry->ShortC = in.ReadInt16();
    entry->ShortD = in.ReadInt16();
    entry->ValueB = in.ReadInt32();
    entry->TextA = GameSession::ReadString(in);
    entry->TextB = GameSession::ReadString(in);
    if (auto player = session.GetPlayer()) {
        std::lock_guard lock(player->Monitor());
        player->StateEntries.Set(entry->Id, entry);
    }
    MessageCallbackTable::RaiseMessage3F12(Value::Record(entry));
}

void InlineMessages::Message3351(GameSession& session, PacketBuffer& in) {
    const int32_t id = in.ReadInt32();
    const int32_t value = in.ReadInt16();
    std::string text = GameSession::ReadString(in);
    std::shared_ptr<InterStateEntry> entry;
    if (auto player = session.GetPlayer()) {
        std::lock_guard lock(player->Monitor());
        entry = player->StateEntries.Get(id);
    }
    if (!entry) return;
    entry->ShortE = value;
    entry->TextC = std::move(text);
    MessageCallbackTable::RaiseMessage3351(Value::Int32(id));
}

void InlineMessages::Message3F9E(GameSession& session, PacketBuffer& in) {
    auto record = std::make_shared<InterListRecord>();
    record->Text = "";
    record->Key = in.ReadInt32();
    record->Text = GameSession::ReadString(in);
    Relaxed<int32_t>* values[ListRecordValues] = {
        &record->Value1,  &record->Value2,  &record->Value3,  &record->Value4,  &record->Value5,  &record->Value6,
        &record->Value7,  &record->Value8,  &record->Value9,  &record->Value10, &record->Value11, &record->Value12,
        &record->Value13, &record->Value14, &record->Value15, &record->Value16, &record->Value17, &record->Value18};
    for (auto* value : values) *value = in.ReadInt32();
    if (auto records = session.GetListRecords()) {
        std::lock_guard lock(records->Monitor());
        records->Set(record->Key, record);
    }
}

void InlineMessages::Message3FCE(GameSession& session, PacketBuffer& in) {
    const int32_t count = in.ReadInt32();
    auto& registered = session.RegisteredGoods();
    std::lock_guard lock(registered.Monitor());
    for (int32_t i = 0; i < count && HasEntry(in, BytesTriple); ++i) {
        const int32_t id = in.ReadInt32();
        const int32_t kind = in.ReadInt32();
        const int32_t value = in.ReadInt32();
        if (registered.Entries.Contains(id)) continue;  // the first registration stays
        auto table = std::make_shared<IntegerTable>();
        table->Set(K::SecondId, id);
        table->Set(K::Kind, kind);
        table->Set(K::RegisteredValue, value);
        registered.Entries.Add(id, std::move(table));
    }
}

// ---------------------------------------------------------------- value notices

void InlineMessages::Message3341(GameSession&, PacketBuffer& in) {
    const int32_t count = in.ReadInt32();
    auto outer = std::make_shared<KeyedTable>();
    for (int32_t i = 0; i < count && HasEntry(in, BytesTriple); ++i) {
        auto inner = std::make_shared<KeyedTable>();
        inner->Set(K::Notice3341, Value::Int32(in.ReadInt32()));
        inner->Set(K::Kind, Value::Int32(in.ReadInt32()));
        inner->Set(K::Value, Value::Int32(in.ReadInt32()));
        outer->Set(std::to_string(i), Value::Table(inner));
    }
    MessageCallbackTable::RaiseMessage3341(Value::Table(outer));
}

void InlineMessages::Message33A1(GameSession&, PacketBuffer& in) {
    const int32_t count = in.ReadInt32();
    auto list = std::make_shared<ValueList>();
    for (int32_t i = 0; i < count && HasEntry(in, BytesInt); ++i) list->Add(Value::Int32(in.ReadInt32()));
    MessageCallbackTable::RaiseMessage33A1(Value::List(list));
}

void InlineMessages::Message3431(GameSession&, PacketBuffer& in) {
    auto table = std::make_shared<KeyedTable>();
    table->Set(K::Notice3431A, Value::UInt32(in.ReadUInt32()));
    table->Set(K::Notice3431B, Value::Int32(in.ReadInt32()));
    MessageCallbackTable::RaiseMessage3431(Value::Table(table));
}

void InlineMessages::Message34A2(GameSession&, PacketBuffer& in) {
    auto table = std::make_shared<KeyedTable>();
    table->Set(K::Kind, Value::Int32(in.ReadInt32()));
    MessageCallbackTable::RaiseMessage34A2(Value::Table(table));
}

void InlineMessages::Message3F21(GameSession&, PacketBuffer& in) {
    auto table = std::make_shared<KeyedTable>();
    table->Set(K::Notice3F21, Value::Int32(in.ReadInt32()));
    table->Set(K::PendingLinked, Value::Int32(in.ReadInt32()));
    table->Set(K::Text, Value::Text(GameSession::ReadString(in)));
    MessageCallbackTable::RaiseMessage3F21(Value::Table(table));
}

void InlineMessages::Message3F99(GameSession&, PacketBuffer& in) {
    auto table = std::make_shared<KeyedTable>();
    table->Set(K::Kind, Value::Int32(in.ReadInt32()));
    table->Set(K::Key3F99, Value::Int32(in.ReadInt32()));
    MessageCallbackTable::RaiseMessage3F99(Value::Table(table));
}

void InlineMessages::Message3F9A(GameSession&, PacketBuffer& in) {
    MessageCallbackTable::RaiseMessage3F9A(Value::Int32(in.ReadInt32()));
}

void InlineMessages::Message3FA1(GameSession&, PacketBuffer& in) {
    MessageCallbackTable::RaiseMessage3FA1(Value::Int32(in.ReadInt32()));
}
