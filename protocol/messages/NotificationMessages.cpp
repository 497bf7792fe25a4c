// Notifications: messages the session only reads and hands to the game as one event's payload.
// Most of them are a fixed run of integers and texts put into a payload table, so each layout is
// a short list of (field type, key) read in wire order; the few with their own shape are written out.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/MessageCallbackTable.h"
#include "protocol/PacketBuffer.h"
#include "protocol/PayloadKeys.h"
#include "protocol/ValueList.h"

namespace {

enum class Field : uint8_t { I32, U32, Text };

struct Entry {
    Field type;
    std::string_view key;
};

using Layout = std::initializer_list<Entry>;

Value ReadField(PacketBuffer& in, Field type) {
    switch (type) {
        case Field::I32:
            return Value::Int32(in.ReadInt32());
        case Field::U32:
            return Value::UInt32(in.ReadUInt32());
        case Field::Text:
            return Value::Text(GameSession::ReadString(in));
    }
    return {};
}

// Reads the layout's fields in order into a new payload table, each under its key.
std::shared_ptr<KeyedTable> ReadTable(PacketBuffer& in, Layout layout) {
    auto table = std::make_shared<KeyedTable>();
    for (const auto& entry : layout) table->Set(entry.key, ReadField(in, entry.type));
    return table;
}

void RaiseTable(PacketBuffer& in, Layout layout, MessageEvent& event) {
    event.Raise(Value::Table(ReadTable(in, layout)));
}

void RaiseText(PacketBuffer& in, MessageEvent& event) { event.Raise(Value::Text(GameSession::ReadString(in))); }

void RaiseInt(PacketBuffer& in, MessageEvent& event) { event.Raise(Value::Int32(in.ReadInt32())); }

using K = PayloadKey;
constexpr auto I32 = Field::I32;
constexpr auto U32 = Field::U32;
constexpr auto Text = Field::Text;

constexpr int PairCount3F76 = 6;

// The derived text of 0x3F47 is this prefix followed by the message's second value in decimal.
constexpr std::string_view Prefix3F47 = "#";

}  // namespace

// ---------------------------------------------------------------- chat family

void GameSession::ParseMessage3101(PacketBuffer& in) { RaiseText(in, MessageCallbackTable::Message3101); }
void GameSession::ParseMessage3111(PacketBuffer& in) {
    RaiseTable(in, {{Text, K::Notice3111}, {Text, K::Text}}, MessageCallbackTable::Message3111);
}
void GameSession::ParseMessage3121(PacketBuffer& in) { RaiseText(in, MessageCallbackTable::Message3121); }
void GameSession::ParseMessage3131(PacketBuffer& in) { RaiseText(in, MessageCallbackTable::Message3131); }
void GameSession::ParseMessage3141(PacketBuffer& in) { RaiseText(in, MessageCallbackTable::Message3141); }
void GameSession::ParseMessage3151(PacketBuffer& in) { RaiseText(in, MessageCallbackTable::Message3151); }
void GameSession::ParseMessage3161(PacketBuffer& in) { RaiseText(in, MessageCallbackTable::Message3161); }

// ---------------------------------------------------------------- single values and no fields

void GameSession::ParseMessage36A1(PacketBuffer& in) { RaiseInt(in, MessageCallbackTable::Message36A1); }
void GameSession::ParseMessage3911(PacketBuffer&) { MessageCallbackTable::RaiseMessage3911(); }
void GameSession::ParseMessage3A01(PacketBuffer& in) { RaiseInt(in, MessageCallbackTable::Message3A01); }
void GameSession::ParseMessage3A11(PacketBuffer& in) { RaiseInt(in, MessageCallbackTable::Message3A11); }
void GameSession::ParseMessage3A16(PacketBuffer& in) { RaiseInt(in, MessageCallbackTable::Message3A16); }
void GameSession::ParseMessage3A21(PacketBuffer& in) { RaiseInt(in, MessageCallbackTable::Message3A21); }
void GameSession::ParseMessage3A31(PacketBuffer& in) { RaiseInt(in, MessageCallbackTable::Message3A31); }
void GameSession::ParseMessage3A61(PacketBuffer& in) { RaiseInt(in, MessageCallbackTable::Message3A61); }
void GameSession::ParseMessage3B21(PacketBuffer&) { MessageCallbackTable::RaiseMessage3B21(); }
void GameSession::ParseMessage3F51(PacketBuffer& in) { RaiseText(in, MessageCallbackTable::Message3F51); }
void GameSession::ParseMessage3F60(PacketBuffer& in) { RaiseInt(in, MessageCallbackTable::Message3F60); }
void GameSession::ParseMessage3F69(PacketBuffer& in) { RaiseInt(in, MessageCallbackTable::Message3F69); }
void GameSession::ParseMessage3F77(PacketBuffer& in) { RaiseText(in, MessageCallbackTable::Message3F77); }
void GameSession::ParseMessage3F78(PacketBuffer& in) { RaiseText(in, MessageCallbackTable::Message3F78); }

// Read only to move past it.
void GameSession::ParseMessage3F82(PacketBuffer& in) { (void)ReadString(in); }

// ---------------------------------------------------------------- payload tables

void GameSession::ParseMessage3681(PacketBuffer& in) {
    RaiseTable(in, {{I32, K::FamilyA}, {I32, K::FamilyB}, {I32, K::FamilyC}}, MessageCallbackTable::Message3681);
}

void GameSession::ParseMessage3A13(PacketBuffer& in) {
    RaiseTable(in, {{I32, K::FamilyB}, {I32, K::Notice3A13}, {I32, K::Shared3}}, MessageCallbackTable::Message3A13);
}

void GameSession::ParseMessage3A15(PacketBuffer& in) {
    RaiseTable(in, {{I32, K::FamilyB}, {I32, K::Notice3A15}, {I32, K::Shared3}}, MessageCallbackTable::Message3A15);
}

void GameSession::ParseMessage3F43(PacketBuffer& in) {
    RaiseTable(in, {{I32, K::Notice3F43}, {I32, K::Shared2}, {Text, K::Shared6}, {Text, K::Text}},
               MessageCallbackTable::Message3F43);
}

void GameSession::ParseMessage3F47(PacketBuffer& in) {
    auto table = std::make_shared<KeyedTable>();
    table->Set(K::CharacterId, Value::UInt32(in.ReadUInt32()));
    table->Set(K::ActionA, Value::Int32(in.ReadInt32()));
    const int32_t b = table->GetInt32(K::ActionA);
    std::string label(Prefix3F47);
    label += std::to_string(b);
    table->Set(K::Notice3F47Label, Value::Text(std::move(label)));
    for (const Entry& entry : Layout{{I32, K::Shared4},
                                     {I32, K::Shared5},
                                     {U32, K::Notice3F47E},
                                     {U32, K::Notice3F47F},
                                     {I32, K::Notice3F47G}}) {
        table->Set(entry.key, ReadField(in, entry.type));
    }
    MessageCallbackTable::RaiseMessage3F47(Value::Table(table));
}

void GameSession::ParseMessage3F63(PacketBuffer& in) {
    RaiseTable(in, {{U32, K::CharacterId}, {Text, K::Text}}, MessageCallbackTable::Message3F63);
}

void GameSession::ParseMessage3F67(PacketBuffer& in) {
    RaiseTable(in, {{I32, K::Shared2}, {Text, K::Text}}, MessageCallbackTable::Message3F67);
}

void GameSession::ParseMessage3F75(PacketBuffer& in) {
    RaiseTable(in,
               {{I32, K::Notice3F75A}, {Text, K::Notice3F75B}, {I32, K::Notice3F75C}, {I32, K::Notice3F75D},
                {Text, K::Notice3F75E}},
               MessageCallbackTable::Message3F75);
}

void GameSession::ParseMessage3F76(PacketBuffer& in) {
    auto table = ReadTable(in, {{I32, K::Notice3F76A}, {I32, K::Shared2}});
    auto xs = std::make_shared<ValueList>();
    auto ys = std::make_shared<ValueList>();
    for (int i = 0; i < PairCount3F76; ++i) {
        xs->Add(Value::Int32(in.ReadInt32()));
        ys->Add(Value::Int32(in.ReadInt32()));
    }
    table->Set(K::Notice3F76X, Value::List(xs));
    table->Set(K::Notice3F76Y, Value::List(ys));
    table->Set(K::Key3F76, Value::Text(ReadString(in)));
    MessageCallbackTable::RaiseMessage3F76(Value::Table(table));
}

void GameSession::ParseMessage3F79(PacketBuffer& in) {
    RaiseTable(in, {{Text, K::Notice3F79}, {I32, K::Shared2}}, MessageCallbackTable::Message3F79);
}

void GameSession::ParseMessage3F80(PacketBuffer& in) {
    RaiseTable(in, {{I32, K::Notice3F80A}, {I32, K::Notice3F80B}}, MessageCallbackTable::Message3F80);
}

void GameSession::ParseMessage3F87(PacketBuffer& in) {
    RaiseTable(in, {{I32, K::Shared1}, {I32, K::Notice3F87B}, {I32, K::Notice3F87C}, {Text, K::Notice3F87D}},
               MessageCallbackTable::Message3F87);
}

void GameSession::ParseMessage3F8A(PacketBuffer& in) {
    RaiseTable(in, {{I32, K::Shared1}}, MessageCallbackTable::Message3F8A);
}

void GameSession::ParseMessage3F8C(PacketBuffer& in) {
    RaiseTable(in, {{I32, K::Notice3F8C}}, MessageCallbackTable::Message3F8C);
}

void GameSession::ParseMessage3FA3(PacketBuffer& in) {
    RaiseTable(in, {{I32, K::Notice3FA3A}, {I32, K::Notice3FA3B}, {I32, K::Notice3FA3C}, {I32, K::Notice3FA3D}},
               MessageCallbackTable::Message3FA3);
}

void GameSession::ParseMessage3FAC(PacketBuffer& in) {
    RaiseTable(in, {{I32, K::Shared7}, {I32, K::Notice3FAC}, {Text, K::Text}}, MessageCallbackTable::Message3FAC);
}

void GameSession::ParseMessage3FB0(PacketBuffer& in) {
    RaiseTable(in, {{I32, K::Notice3FB0}}, MessageCallbackTable::Message3FB0);
}

void GameSession::ParseMessage3FD0(PacketBuffer& in) {
    RaiseTable(in,
               {{U32, K::CharacterId}, {I32, K::Notice3FD0B}, {I32, K::Notice3FD0C}, {I32, K::Shared4},
                {I32, K::Shared5}, {U32, K::Notice3FD0F}, {I32, K::Notice3FD0G}},
               MessageCallbackTable::Message3FD0);
}
