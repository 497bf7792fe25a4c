// Session value messages: server settings, numbers and texts the session keeps for the game, and
// three lists of entries. Integer fields are plain relaxed stores (a reader may see a message half
// applied); texts and lists go through their locked setters; each list message replaces its list.
#include <cstddef>
#include <memory>
#include <string>

#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/MessageCallbackTable.h"
#include "protocol/PacketBuffer.h"
#include "protocol/PayloadKeys.h"
#include "protocol/ValueList.h"
#include "protocol/records/InterPlayer.h"

namespace {

constexpr auto Unlocked = std::memory_order_relaxed;

// A count beyond the message stops at the end of the frame: each entry holds a text, so every
// entry read takes at least one byte and a hostile count costs no more than the frame's length.
// What the count overran is left to the end-marker check.
bool MoreEntries(const PacketBuffer& in) { return in.Remaining() > 0; }
// 0x3F9D always carries this many entries; the count is not on the wire.
constexpr int Entries3F9D = 9;

template <size_t N>
void ReadInto(std::array<GameSession::Int, N>& values, PacketBuffer& in, size_t from, size_t count) {
    for (size_t i = from; i < from + count; ++i) values[i].store(in.ReadInt32(), Unlocked);
}

}  // namespace

void GameSession::ParseMessage3F48(PacketBuffer& in) {
    // Every value is stored the moment it is read: the first group's 13th slot comes after the
    // second group on the wire.
    ReadInto(Settings3F48A, in, 0, 12);
    ReadInto(Settings3F48B, in, 0, Settings3F48B.size());
    Settings3F48A[12].store(in.ReadInt32(), Unlocked);
    ReadInto(Settings3F48C, in, 0, Settings3F48C.size());
    ReadInto(Settings3F48D, in, 0, Settings3F48D.size());
}

void GameSession::ParseMessage3F81(PacketBuffer& in) { Value3F81.store(in.ReadInt32(), Unlocked); }

void GameSession::ParseMessage3F59(PacketBuffer& in) { Value3F59.store(in.ReadInt32(), Unlocked); }

void GameSession::ParseMessage3F65(PacketBuffer& in) { ReadInto(Values3F65, in, 0, Values3F65.size()); }

void GameSession::ParseMessage3F55(PacketBuffer& in) { SetText3F55(ReadString(in)); }

void GameSession::ParseMessage3F58(PacketBuffer& in) {
    SetText3F58A(ReadString(in));
    SetText3F58B(ReadString(in));
    SetText3F58C(ReadString(in));
    SetText3F58D(ReadString(in));
    SetText3F58E(ReadString(in));
    SetText3F58F(ReadString(in));
    SetText3F58G(ReadString(in));
    SetText3F58H(ReadString(in));
}

void GameSession::ParseMessage3F53(PacketBuffer& in) {
    Value3F53.store(in.ReadInt32(), Unlocked);
    SetText3F53(ReadString(in));
    MessageCallbackTable::RaiseMessage3F53();
}

void GameSession::ParseMessage3F68(PacketBuffer& in) {
    ReadInto(Values3F68, in, 0, Values3F68.size());
    MessageCallbackTable::RaiseMessage3F68();
}

void GameSession::ParseMessage3F70(PacketBuffer& in) {
    Value3F70.store(in.ReadInt32(), Unlocked);
    SetText3F70(ReadString(in));
    SetServerNoticeText(ReadString(in));
    MessageCallbackTable::RaiseMessage3F70();
}

void GameSession::ParseMessage3F62(PacketBuffer& in) {
    ReadInto(Values3F62, in, 0, Values3F62.size());
    std::string text = ReadString(in);
    Time3F62.store(ElapsedMilliseconds(), Unlocked);
    MessageCallbackTable::RaiseMessage3F62(Value::Text(std::move(text)));
}

void GameSession::ParseMessage3671(PacketBuffer& in) {
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::FamilyA, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::FamilyB, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::FamilyC, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::Text, Value::Text(ReadString(in)));
    // The session keeps them in another order than the wire's: z, x, then y.
    Values3671[0].store(table->GetInt32(PayloadKey::FamilyC), Unlocked);
    Values3671[1].store(table->GetInt32(PayloadKey::FamilyA), Unlocked);
    SetText3671(table->GetText(PayloadKey::Text));
    Values3671[2].store(table->GetInt32(PayloadKey::FamilyB), Unlocked);
    MessageCallbackTable::RaiseMessage3671(Value::Table(table));
}

void GameSession::ParseMessage3B51(PacketBuffer& in) {
    const int32_t a = in.ReadInt32();
    const int32_t b = in.ReadInt32();
    const int32_t count = in.ReadInt32();
    auto list = std::make_shared<ValueList>();
    for (int32_t i = 0; i < count && MoreEntries(in); ++i) {
        auto entry = std::make_shared<KeyedTable>();
        entry->Set(PayloadKey::List3B51A, Value::Int32(a));
        entry->Set(PayloadKey::List3B51B, Value::Int32(b));
        entry->Set(PayloadKey::List3B51Text1, Value::Text(ReadString(in)));
        entry->Set(PayloadKey::List3B51Value1, Value::Int32(in.ReadInt32()));
        entry->Set(PayloadKey::List3B51Value2, Value::Int32(in.ReadInt32()));
        entry->Set(PayloadKey::List3B51Value3, Value::Int32(in.ReadInt32()));
        entry->Set(PayloadKey::List3B51Value4, Value::Int32(in.ReadInt32()));
        entry->Set(PayloadKey::List3B51Text2, Value::Text(ReadString(in)));
        entry->Set(PayloadKey::List3B51Value5, Value::Int32(in.ReadInt32()));
        list->Add(Value::Table(std::move(entry)));
    }
    Values3B51[0].store(a, Unlocked);
    Values3B51[1].store(b, Unlocked);
    SetList3B51(list);
    MessageCallbackTable::RaiseMessage3B51(Value::List(list));
}

void GameSession::ParseMessage3FA8(PacketBuffer& in) {
    Values3FA8[0].store(in.ReadInt32(), Unlocked);
    Values3FA8[1].store(in.ReadInt32(), Unlocked);
    const int32_t count = in.ReadInt32();
    auto list = std::make_shared<ValueList>();
    for (int32_t i = 0; i < count && MoreEntries(in); ++i) {
        auto entry = std::make_shared<KeyedTable>();
        entry->Set(PayloadKey::List3FA8Value1, Value::Int32(in.ReadInt32()));
        entry->Set(PayloadKey::List3FA8Value2, Value::Int32(in.ReadInt32()));
        entry->Set(PayloadKey::List3FA8Text, Value::Text(ReadString(in)));
        entry->Set(PayloadKey::List3FA8Value3, Value::Int32(in.ReadInt32()));
        entry->Set(PayloadKey::List3FA8Value4, Value::Int32(in.ReadInt32()));
        entry->Set(PayloadKey::List3FA8Value5, Value::Int32(in.ReadInt32()));
        list->Add(Value::Table(std::move(entry)));
    }
    SetList3FA8(list);
    MessageCallbackTable::RaiseMessage3FA8();
}

void GameSession::ParseMessage3F9D(PacketBuffer& in) {
    // The first two values arrive swapped.
    Values3F9D[1].store(in.ReadInt32(), Unlocked);
    Values3F9D[0].store(in.ReadInt32(), Unlocked);
    ReadInto(Values3F9D, in, 2, 4);
    auto list = std::make_shared<ValueList>();
    for (int i = 0; i < Entries3F9D; ++i) {
        auto entry = std::make_shared<KeyedTable>();
        entry->Set(PayloadKey::List3F9DValue1, Value::Int32(in.ReadInt32()));
        entry->Set(PayloadKey::List3F9DValue2, Value::Int32(in.ReadInt32()));
        list->Add(Value::Table(std::move(entry)));
    }
    SetList3F9D(list);
    MessageCallbackTable::RaiseMessage3F9D();
}

void GameSession::ParseMessage3F56(PacketBuffer& in) {
    const int32_t p = in.ReadInt32();
    const int32_t q = in.ReadInt32();
    if (auto player = GetPlayer()) {
        player->Value166 = p;
        player->Value165 = q;
    }
    MessageCallbackTable::RaiseMessage3F56();
}
