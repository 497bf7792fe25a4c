// The request operations that write their arguments unchanged, generated from the request table.
#include <cstdint>
#include <string_view>

#include "protocol/GameSession.h"
#include "protocol/PacketBuffer.h"

#define REQUEST_TYPE_I32 int32_t
#define REQUEST_TYPE_U32 uint32_t
#define REQUEST_TYPE_Text std::string_view
#define REQUEST_WRITE_I32(v) packet.WriteInt32(v)
#define REQUEST_WRITE_U32(v) packet.WriteUInt32(v)
#define REQUEST_WRITE_Text(v) WriteString(packet, v)
#include "protocol/RequestParams.h"

// The pasted `0x##hex` turns a row's bare digits into the opcode literal, so 3100 becomes 0x3100.
// The write calls sit between NewPacket and SendPacket because they use the local `packet`.
#define REQUEST_DEFINE_Plain(hex, name, count, kinds)       \
    void GameSession::name(REQUEST_PARAMS_##count kinds) { \
        auto packet = NewPacket(0x##hex);                   \
        REQUEST_WRITES_##count kinds                        \
        SendPacket(packet);                                 \
    }
// Rows of these two builds expand to nothing, so no body is generated for them; without the empty
// macros such a row would not compile.
#define REQUEST_DEFINE_Special(hex, name, count, kinds)
#define REQUEST_DEFINE_Timer(hex, name, count, kinds)
#define REQUEST(hex, name, build, count, kinds, names) REQUEST_DEFINE_##build(hex, name, count, kinds)
#include "protocol/RequestTable.def"
