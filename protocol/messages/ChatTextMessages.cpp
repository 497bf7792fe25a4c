// Texts, notices and the guild and system chat lines.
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
#include "protocol/records/StaticTextTable.h"

namespace {

// Copies the table's string_view into a std::string, so that the callers can join it with other
// text using +.
std::string RoleText(StaticText role) { return std::string(StaticTextTable::Text(role)); }

}  // namespace

// Adds the line to the history first, then raises the event, then trims. A subscriber therefore
// finds the new line already in the history, which may at that moment be one entry over the limit.
// Without a history the event is still raised.
void InlineMessages::KeepChatLine(GameSession& session, const std::shared_ptr<KeyedTable>& table, MessageEvent& event) {
    const Value payload = Value::Table(table);
    auto history = session.GetChatHistory();
    if (history) history->Add(payload);
    event.Raise(payload);
    if (!history) return;
    // Taken only after the event, so this method does not hold the history's monitor while
    // subscribers run. The size check and the removal share one lock, so the size cannot change
    // between them. One removal is enough because each call adds one line.
    std::lock_guard lock(history->Monitor());
    if (history->Size() > ChatHistoryLimit) history->RemoveAt(0);
}

// The text goes straight to the subscribers; unlike the lines passed to KeepChatLine it is not
// kept in the history.
void GameSession::ParseMessage3F36(PacketBuffer& in) {
    MessageCallbackTable::RaiseMessage3F36(Value::Text(ReadString(in)));
}

void GameSession::ParseMessage3F31(PacketBuffer& in) {
    MessageCallbackTable::RaiseMessage3F31(Value::Text(ReadString(in)));
}

void GameSession::ParseMessage3F35(PacketBuffer& in) {
    auto table = std::make_shared<KeyedTable>();
    // The reads are separate statements in wire order: number, name, text. Swapping two of them
    // would misread the rest of the message.
    table->Set(PayloadKey::ChatValue1, Value::Int32(in.ReadInt32()));
    // The operands of + may be evaluated in an order the language does not fix. That is harmless
    // here because only one of them reads from the buffer; a second read in this expression would
    // not be.
    table->Set(PayloadKey::Name,
               Value::Text(RoleText(StaticText::WorldNameOpen) + ReadString(in) + RoleText(StaticText::WorldNameClose)));
    table->Set(PayloadKey::Text, Value::Text(ReadString(in)));
    table->Set(PayloadKey::Kind, Value::Text(RoleText(StaticText::ChatLabel3F35)));
    // Passes the event object itself, because KeepChatLine has to do the raising between storing
    // and trimming.
    InlineMessages::KeepChatLine(*this, table, MessageCallbackTable::Message3F35);
}

// Same path as 3F35, but there is no leading number and the name is stored without the opening and
// closing texts. The kind is again a fixed label, not something read from the message.
void GameSession::ParseMessage3F34(PacketBuffer& in) {
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::Name, Value::Text(ReadString(in)));
    table->Set(PayloadKey::Text, Value::Text(ReadString(in)));
    table->Set(PayloadKey::Kind, Value::Text(RoleText(StaticText::ChatLabel3F34)));
    InlineMessages::KeepChatLine(*this, table, MessageCallbackTable::Message3F34);
}

// Numbers and texts alternate on the wire, so the order of these lines is the message's layout.
// The payload goes only to the subscribers and is not added to the chat history.
void GameSession::ParseMessage3F33(PacketBuffer& in) {
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::Notice3F33Text1, Value::Text(ReadString(in)));
    table->Set(PayloadKey::Notice3F33A, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::Notice3F33B, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::Notice3F33Text2, Value::Text(ReadString(in)));
    table->Set(PayloadKey::Notice3F33Value, Value::Int32(in.ReadInt32()));
    MessageCallbackTable::RaiseMessage3F33(Value::Table(table));
}

void GameSession::ParseMessage3F32(PacketBuffer& in) {
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::Notice3F32Text, Value::Text(ReadString(in)));
    table->Set(PayloadKey::ExtraValue, Value::Int32(in.ReadInt32()));
    MessageCallbackTable::RaiseMessage3F32(Value::Table(table));
}

// Only forwards the values: no character or map record is changed here, so acting on them is left
// to the subscribers.
void GameSession::ParseMessage3F85(PacketBuffer& in) {
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::CharacterId, Value::Text(ReadString(in)));  // a text here
    table->Set(PayloadKey::CellX, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::CellY, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::Direction, Value::Int32(in.ReadInt32()));
    MessageCallbackTable::RaiseMessage3F85(Value::Table(table));
}

void GameSession::ParseMessage3251(PacketBuffer& in) {
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::Notice3251A, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::ActionA, Value::Int32(in.ReadInt32()));
    MessageCallbackTable::RaiseMessage3251(Value::Table(table));
}

void GameSession::ParseMessage3F9B(PacketBuffer&) {
    // Nothing is read from the buffer. Subscribers get a table without entries, not a null value,
    // so they can treat the payload like that of the other table events.
    MessageCallbackTable::RaiseMessage3F9B(Value::Table(std::make_shared<KeyedTable>()));
}
