#include "protocol/GameSession.h"
#include "protocol/PacketBuffer.h"
#include "protocol/ProtocolText.h"

void GameSession::WriteString(PacketBuffer& buffer, std::string_view text) {
    buffer.WriteText(text, ProtocolText::Utf8);
    buffer.WriteByte(0);
}

std::string GameSession::ReadString(PacketBuffer& buffer) {
    std::string bytes;
    // A string longer than the limit is cut; its rest, terminator included, stays for the next read.
    while (bytes.size() < static_cast<size_t>(MaxStringBytes)) {
        uint8_t byte = buffer.ReadByte();
        if (byte == 0) break;
        bytes.push_back(static_cast<char>(byte));
    }
    if (bytes.empty()) return {};
    return DecodeProtocolText(bytes, ProtocolText::Utf8);
}
