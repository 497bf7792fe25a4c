// The dispatcher's switch, generated from protocol/OpcodeTable.def. An opcode without a built
// handler reads nothing: the receive loop's end-marker check then drops the rest of the frame.
#include "protocol/GameSession.h"
#include "protocol/PacketBuffer.h"
#include "protocol/messages/InlineMessages.h"

#define OPCODE_CALL_Parser_Built(hex) ParseMessage##hex(*ReceiveBuffer)
#define OPCODE_CALL_ParserSelf_Built(hex) ParseMessage##hex()
#define OPCODE_CALL_Inline_Built(hex) InlineMessages::Message##hex(*this, *ReceiveBuffer)
#define OPCODE_CALL_Parser_Pending(hex) (void)0
#define OPCODE_CALL_ParserSelf_Pending(hex) (void)0
#define OPCODE_CALL_Inline_Pending(hex) (void)0

void GameSession::DispatchBuiltIn(int32_t opcode) {
    switch (opcode) {
#define OPCODE(hex, kind, state, family, events) \
    case 0x##hex:                                \
        OPCODE_CALL_##kind##_##state(hex);       \
        break;
#include "protocol/OpcodeTable.def"
#undef OPCODE
        default:
            break;
    }
}
