// The built-in opcode table. Until the message handlers join it, every opcode is unknown: nothing
// of its message is read, and the receive loop's end-marker check decides what happens next.
#include "protocol/GameSession.h"

void GameSession::DispatchBuiltIn(int32_t /*opcode*/) {}
