// Values of the feature windows: integers, integer tables, payloads with counted entries, split
// text lists, the player's group entry and the goods requests of 0x3F97.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Text.h"
#include "protocol/GameSession.h"
#include "protocol/IntegerTable.h"
#include "protocol/KeyedTable.h"
#include "protocol/MessageCallbackTable.h"
#include "protocol/PacketBuffer.h"
#include "protocol/PayloadKeys.h"
#include "protocol/ValueList.h"
#include "protocol/messages/CountedEntries.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterSocialEntry.h"

namespace {

using base::Split;

// "a,b;c" -> [[a, b], [c]] under the split-text key.
Value SplitTextPayload(const std::string& text) {
    auto groups = std::make_shared<ValueList>();
    for (const auto& group : Split(text, ';')) {
        auto parts = std::make_shared<ValueList>();
        for (auto& part : Split(group, ',')) parts->Add(Value::Text(std::move(part)));
        groups->Add(Value::List(parts));
    }
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::Key3F76, Value::List(groups));
    return Value::Table(table);
}

}  // namespace

void GameSession::ParseMessage3FE3(PacketBuffer& in) { MessageCallbackTable::RaiseMessage3FE3(Value::Int32(in.ReadInt32())); }

void GameSession::ParseMessage3FE5(PacketBuffer& in) { MessageCallbackTable::RaiseMessage3FE5(Value::Int32(in.ReadInt32())); }

void GameSession::ParseMessage3FE0(PacketBuffer& in) {
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::Feature3FE0Text, Value::Text(ReadString(in)));
    table->Set(PayloadKey::Feature3FE0A, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::Feature3FE0B, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::Feature3FE0C, Value::Int32(in.ReadInt32()));
    MessageCallbackTable::RaiseMessage3FE0(Value::Table(table));
}

void GameSession::ParseMessage3FE7(PacketBuffer& in) {
    auto table = std::make_shared<IntegerTable>();
    for (auto key : {PayloadKey::Feature3FE7A, PayloadKey::Feature3FE7B, PayloadKey::Feature3FE7C,
                     PayloadKey::Feature3FE7D, PayloadKey::Feature3FE7E, PayloadKey::Feature3FE7F}) {
        table->Set(key, in.ReadInt32());
    }
    MessageCallbackTable::RaiseMessage3FE7(Value::IntTable(table));
}

void GameSession::ParseMessage3FE9(PacketBuffer& in) {
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::FeatureKey1, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::FeatureText, Value::Text(ReadString(in)));
    table->Set(PayloadKey::FeatureKey2, Value::Int32(in.ReadInt32()));
    MessageCallbackTable::RaiseMessage3FE9(Value::Table(table));
}

void GameSession::ParseMessage3FEE(PacketBuffer& in) {
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::FeatureKey1, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::FeatureKey3, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::FeatureText, Value::Text(ReadString(in)));
    MessageCallbackTable::RaiseMessage3FEE(Value::Table(table));
}

void GameSession::ParseMessage3FF2(PacketBuffer& in) {
    auto table = std::make_shared<IntegerTable>();
    table->Set(PayloadKey::FeatureKey1, in.ReadInt32());
    table->Set(PayloadKey::Feature3FF2A, in.ReadInt32());
    table->Set(PayloadKey::Feature3FF2B, in.ReadInt32());
    MessageCallbackTable::RaiseTripleValueMessage(Value::IntTable(table));
}

// Counted entries below: a count beyond the message stops at its end, and the end-marker check
// then reports the message.

void GameSession::ParseMessage3FEA(PacketBuffer& in) {
    const int32_t count = in.ReadInt32();
    auto values = std::make_shared<ValueList>();
    for (int32_t i = 0; HasEntry(in, i, count, 4); ++i) values->Add(Value::Int32(in.ReadInt32()));
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::Feature3FEACount, Value::Int32(count));
    table->Set(PayloadKey::FeatureKey1, Value::List(values));
    MessageCallbackTable::RaiseMessage3FEA(Value::Table(table));
}

void GameSession::ParseMessage3FEC(PacketBuffer& in) {
    const int32_t count = in.ReadInt32();
    auto entries = std::make_shared<ValueList>();
    for (int32_t i = 0; HasEntry(in, i, count, 16); ++i) {
        auto entry = std::make_shared<IntegerTable>();
        entry->Set(PayloadKey::FeatureKey1, in.ReadInt32());
        entry->Set(PayloadKey::FeatureKey3, in.ReadInt32());
        entry->Set(PayloadKey::Feature3FECEntry, in.ReadInt32());
        entry->Set(PayloadKey::FeatureKey2, in.ReadInt32());
        entries->Add(Value::IntTable(entry));
    }
    MessageCallbackTable::RaiseMessage3FEC(Value::List(entries));
}

void GameSession::ParseMessage3FF0(PacketBuffer& in) {
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::Feature3FF0Text, Value::Text(ReadString(in)));
    table->Set(PayloadKey::FeatureKey1, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::FeatureKey3, Value::Int32(in.ReadInt32()));
    const int32_t count = in.ReadInt32();
    auto entries = std::make_shared<ValueList>();
    for (int32_t i = 0; HasEntry(in, i, count, 12); ++i) {
        auto entry = std::make_shared<IntegerTable>();
        entry->Set(PayloadKey::FamilyB, in.ReadInt32());
        entry->Set(PayloadKey::Count, in.ReadInt32());
        entry->Set(PayloadKey::Shared7, in.ReadInt32());
        entries->Add(Value::IntTable(entry));
    }
    table->Set(PayloadKey::Feature3FF0List, Value::List(entries));
    MessageCallbackTable::RaiseMessage3FF0(Value::Table(table));
}

void GameSession::ParseMessage3FE1(PacketBuffer& in) {
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::Feature3FE1Text, Value::Text(ReadString(in)));
    const int32_t count = in.ReadInt32();
    for (int32_t i = 0; HasEntry(in, i, count, 16); ++i) {
        auto entry = std::make_shared<KeyedTable>();
        entry->Set(PayloadKey::FamilyA, Value::Int32(in.ReadInt32()));
        entry->Set(PayloadKey::Feature3FE1B, Value::Int32(in.ReadInt32()));
        entry->Set(PayloadKey::Feature3FE1C, Value::Int32(in.ReadInt32()));
        entry->Set(PayloadKey::Count, Value::Int32(in.ReadInt32()));
        table->Set(std::to_string(i), Value::Table(entry));
    }
    MessageCallbackTable::RaiseMessage3FE1(Value::Table(table));
}

void GameSession::ParseMessage3FE2(PacketBuffer& in) {
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::Feature3FE2A, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::Name, Value::Text(ReadString(in)));
    table->Set(PayloadKey::Feature3FE2B, Value::Int32(in.ReadInt32()));
    const int32_t count = in.ReadInt32();
    for (int32_t i = 0; HasEntry(in, i, count, 13); ++i) {
        auto entry = std::make_shared<KeyedTable>();
        entry->Set(PayloadKey::FamilyB, Value::Int32(in.ReadInt32()));
        entry->Set(PayloadKey::Entry3470Text, Value::Text(ReadString(in)));
        entry->Set(PayloadKey::FamilyA, Value::Int32(in.ReadInt32()));
        entry->Set(PayloadKey::Count, Value::Int32(in.ReadInt32()));
        table->Set(std::to_string(i), Value::Table(entry));
    }
    MessageCallbackTable::RaiseMessage3FE2(Value::Table(table));
}

void GameSession::ParseMessage3FE4(PacketBuffer& in) {
    auto player = GetPlayer();
    const std::string group = player ? player->GroupName.Get() : std::string();
    const int32_t a = in.ReadInt32();
    const int32_t b = in.ReadInt32();
    const int32_t c = in.ReadInt32();
    if (auto entries = GetSocialEntries()) {
        std::lock_guard lock(entries->Monitor());
        if (auto entry = entries->Get(group)) {
            entry->Value3 = b;
            entry->Value5 = a;
            entry->Value7 = c;
            entries->Set(group, entry);
        }
    }
    MessageCallbackTable::RaiseMessage3FE4();
}

void GameSession::ParseMessage3F94(PacketBuffer& in) { MessageCallbackTable::RaiseMessage3F94(SplitTextPayload(ReadString(in))); }

void GameSession::ParseMessage3F0A(PacketBuffer& in) { MessageCallbackTable::RaiseMessage3F0A(SplitTextPayload(ReadString(in))); }

void GameSession::ParseMessage3F97(PacketBuffer& in) {
    const int32_t kind = in.ReadInt32();
    const std::string text = ReadString(in);
    const int32_t value = in.ReadInt32();
    // One goods request per listed id; an empty text still asks once, with an empty id.
    for (const auto& goodsId : Split(text, ',')) SendGoodsCommandEx(0, goodsId, 1);
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::Kind, Value::Int32(kind));
    table->Set(PayloadKey::Feature3F97Text, Value::Text(text));
    table->Set(PayloadKey::Key3F99, Value::Int32(value));
    MessageCallbackTable::RaiseMessage3F97(Value::Table(table));
}
