#pragma once
// The handlers written inline with the dispatcher, one per Inline row of protocol/OpcodeTable.def:
// each reads exactly its message's fields from the receive buffer (positioned after the opcode)
// and raises at most one event. Only the dispatcher calls them, on the receive thread. A handler
// whose row is still Pending is declared here and defined once it is written.
#include <cstddef>
#include <memory>

class GameSession;
class KeyedTable;
class MessageEvent;
class PacketBuffer;

struct InlineMessages {
    InlineMessages() = delete;
#define OPCODE_DECLARE_Inline(hex) static void Message##hex(GameSession& session, PacketBuffer& in);
#define OPCODE_DECLARE_Parser(hex)
#define OPCODE_DECLARE_ParserSelf(hex)
#define OPCODE(hex, kind, state, family, events) OPCODE_DECLARE_##kind(hex)
#include "protocol/OpcodeTable.def"
#undef OPCODE
#undef OPCODE_DECLARE_Inline
#undef OPCODE_DECLARE_Parser
#undef OPCODE_DECLARE_ParserSelf

    // Chat lines kept in the session's chat history, oldest first.
    static constexpr size_t ChatHistoryLimit = 1000;
    // Appends a chat table to the history, raises its event, then trims the oldest table: the history
    // holds at most the limit after every chat line.
    static void KeepChatLine(GameSession& session, const std::shared_ptr<KeyedTable>& table, MessageEvent& event);
};
