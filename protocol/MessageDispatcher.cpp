// The built-in opcode table. An opcode that has no handler here reads nothing: the receive loop's
// end-marker check then decides what happens to the rest of the frame.
#include "protocol/GameSession.h"

void GameSession::DispatchBuiltIn(int32_t opcode) {
    switch (opcode) {
        case 0x3F07:  // delayed re-apply of character values
            ParseMessage3F07(*ReceiveBuffer);
            break;
        default:
            break;
    }
}
