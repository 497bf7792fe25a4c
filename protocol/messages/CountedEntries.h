#pragma once
// Counted entries of a message. A count read from the server is not trusted: the entries stop once
// the message cannot hold another one (fewer bytes left than the smallest entry takes), so a
// hostile count costs no more than the message's length. The end-marker check then reports it.
#include <cstdint>

#include "protocol/PacketBuffer.h"

inline bool HasEntry(const PacketBuffer& in, int32_t index, int32_t count, int32_t smallestEntryBytes) {
    return index < count && in.Remaining() >= smallestEntryBytes;
}
