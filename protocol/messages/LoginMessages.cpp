// Inline handlers of the login family, the heartbeat reply, the account text and the chat lines.
#include <memory>
#include <mutex>
#include <string>

#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/MessageCallbackTable.h"
#include "protocol/PacketBuffer.h"
#include "protocol/PayloadKeys.h"
#include "protocol/ValueList.h"
#include "protocol/messages/InlineMessages.h"
#include "protocol/records/InterCharacterSummary.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/StaticTextTable.h"

namespace {

// Decodes the login answers, the account text and the chat lines, keeps what the session needs and
// tells listeners through MessageCallbackTable. Reading is positional: each read moves the buffer
// on, so the statements stand in wire order and moving one shifts every field after it. Where a
// login handler changes session state, it does so before raising its event, so listeners find the
// new values. Chat handlers raise nothing themselves: they fill a keyed table and hand it, with
// their event, to KeepChatLine.
constexpr int32_t EnterWorldAccepted = 100;

// Serves the chat messages made of an optional id, a name and a text. The withId argument has to
// match the wire: true for a message without an id would read the start of the name as a number
// and misplace both strings.
void ReadChatLine(GameSession& session, PacketBuffer& in, bool withId, StaticText label, MessageEvent& event) {
    auto table = std::make_shared<KeyedTable>();
    if (withId) table->Set(PayloadKey::CharacterId, Value::UInt32(in.ReadUInt32()));
    table->Set(PayloadKey::Name, Value::Text(GameSession::ReadString(in)));
    table->Set(PayloadKey::Text, Value::Text(GameSession::ReadString(in)));
    // Reads nothing from the buffer. The label text is what tells the chat kinds apart, since
    // their tables otherwise share the same keys.
    table->Set(PayloadKey::Kind, Value::Text(std::string(StaticTextTable::Text(label))));
    InlineMessages::KeepChatLine(session, table, event);
}

}  // namespace

// ---------------------------------------------------------------- login family

void InlineMessages::Message3001(GameSession&, PacketBuffer& in) {
    MessageCallbackTable::RaiseMessage3001(Value::Int32(in.ReadInt32()));
}

// Fills the session's player in place, so holders of that record see the new values. Without a
// player, a fresh record takes the fields and still goes to the map and the event.
void InlineMessages::Message3003(GameSession& session, PacketBuffer& in) {
    auto player = session.GetPlayer();
    if (!player) player = std::make_shared<InterPlayer>();  // read the fields all the same
    InterPlayer& p = *player;
    p.Name = GameSession::ReadString(in);
    p.Id = in.ReadUInt32();
    p.CellX = in.ReadInt32();
    p.CellY = in.ReadInt32();
    p.Direction = in.ReadInt32();
    p.Value17 = in.ReadInt32();
    p.Value18 = in.ReadInt32();
    p.Value19 = in.ReadInt32();
    p.Value24 = in.ReadInt32();
    p.BarCCurrent = in.ReadUInt32();
    p.Level = in.ReadInt32();
    p.BarACurrent = in.ReadInt32();
    p.BarAMax = in.ReadInt32();
    p.BarBCurrent = in.ReadInt32();
    p.BarBMax = in.ReadInt32();
    p.Value101 = in.ReadInt32();
    p.PlayerClassCode = in.ReadInt32();
    p.PlayerClassExtra = in.ReadInt32();
    p.Value69 = in.ReadInt32();
    p.Value70 = in.ReadInt32();
    p.Value71 = in.ReadInt32();
    p.Value22 = in.ReadInt32();
    p.Value23 = in.ReadInt32();
    p.Value31 = in.ReadInt32();
    p.Value32 = in.ReadInt32();
    p.Value33 = in.ReadInt32();
    // The class pair arrives in the player's own fields and is copied to ClassExtra and ClassCode,
    // the latter being the field 0x3F01 fills for other characters. The copies must follow the
    // reads above.
    p.ClassExtra = p.PlayerClassExtra.Get();
    p.ClassCode = p.PlayerClassCode.Get();
    p.Kind = InterCharacter::OwnKind;
    session.CharacterName.Set(p.Name.Get());
    p.Value167 = in.ReadInt32();
    if (auto map = session.MapInfo.Get()) {
        std::lock_guard lock(map->Monitor());
        // An entry already under the id stays as it is.
        map->CharactersByKey.Add(std::to_string(p.Id.Get()), player);
    }
    MessageCallbackTable::RaiseMessage3003(Value::Record(player));
}

// Replaces the whole character list. The event carries the count as sent, not the number of
// entries stored: a count of 3 with data for 2 stores 2 and announces 3. A negative count just
// empties the list.
void InlineMessages::Message3011(GameSession& session, PacketBuffer& in) {
    // The value is dropped, but the read has to stay, or the count would be taken from the wrong
    // place.
    in.ReadInt32();  // not used by the client
    const int32_t count = in.ReadInt32();
    auto list = session.GetCharacterList();
    if (list) {
        std::lock_guard lock(list->Monitor());
        list->Items.clear();
        // A count beyond the message stops at its end: the end-marker check reports the rest.
        for (int32_t i = 0; i < count && in.Remaining() > 0; ++i) {
            auto entry = std::make_shared<InterCharacterSummary>();
            entry->Value1 = in.ReadInt32();
            entry->Value2 = in.ReadInt32();
            entry->Value3 = in.ReadInt32();
            entry->Value4 = in.ReadInt32();
            entry->Name = GameSession::ReadString(in);
            list->Items.push_back(std::move(entry));
        }
    }
    MessageCallbackTable::RaiseMessage3011(Value::Int32(count));
}

void InlineMessages::Message3021(GameSession&, PacketBuffer& in) {
    MessageCallbackTable::RaiseMessage3021(Value::Int32(in.ReadInt32()));
}

void InlineMessages::Message3031(GameSession&, PacketBuffer& in) {
    MessageCallbackTable::RaiseMessage3031(Value::Int32(in.ReadInt32()));
}

// The result reaches listeners whatever it is; 100 alone starts the heartbeat, and does so before
// the event.
void InlineMessages::Message3041(GameSession& session, PacketBuffer& in) {
    const int32_t result = in.ReadInt32();
    // Accepted: the clock restarts at 0, one beat is counted and sent, the heartbeat timer starts.
    if (result == EnterWorldAccepted) session.StartHeartbeat();
    MessageCallbackTable::RaiseMessage3041(Value::Int32(result));
}

// ---------------------------------------------------------------- heartbeat and account

void InlineMessages::Message3B11(GameSession& session, PacketBuffer&) { session.OnHeartbeatReply(); }

// The event carries no payload, so the name must be stored first for listeners to read it from the
// session.
void InlineMessages::Message3F27(GameSession& session, PacketBuffer& in) {
    session.AccountName.Set(GameSession::ReadString(in));
    MessageCallbackTable::RaiseMessage3F27();
}

// ---------------------------------------------------------------- chat lines

void InlineMessages::Message3102(GameSession& session, PacketBuffer& in) {
    ReadChatLine(session, in, true, StaticText::ChatLabel3102, MessageCallbackTable::Message3102);
}

void InlineMessages::Message3112(GameSession& session, PacketBuffer& in) {
    ReadChatLine(session, in, true, StaticText::ChatLabel3112, MessageCallbackTable::Message3112);
}

void InlineMessages::Message3122(GameSession& session, PacketBuffer& in) {
    ReadChatLine(session, in, false, StaticText::ChatLabel3122, MessageCallbackTable::Message3122);
}

void InlineMessages::Message3152(GameSession& session, PacketBuffer& in) {
    ReadChatLine(session, in, true, StaticText::ChatLabel3152, MessageCallbackTable::Message3152);
}

// Has its own reader because one extra integer sits between the id and the name and another
// follows the text, a layout ReadChatLine cannot take.
void InlineMessages::Message3F50(GameSession& session, PacketBuffer& in) {
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::CharacterId, Value::UInt32(in.ReadUInt32()));
    table->Set(PayloadKey::ChatValue1, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::Name, Value::Text(GameSession::ReadString(in)));
    table->Set(PayloadKey::Text, Value::Text(GameSession::ReadString(in)));
    table->Set(PayloadKey::Kind, Value::Text(std::string(StaticTextTable::Text(StaticText::ChatLabel3F50))));
    table->Set(PayloadKey::ChatValue2, Value::Int32(in.ReadInt32()));
    InlineMessages::KeepChatLine(session, table, MessageCallbackTable::Message3F50);
}
