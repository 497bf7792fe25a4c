#pragma once
// The client's session with the game server: one object per TCP connection.
#include <cstdint>
#include <string>
#include <string_view>

class PacketBuffer;

class GameSession {
public:
    static constexpr int32_t HeaderSize = 4;
    static constexpr int32_t MaxStringBytes = 8192;

    // Zero-terminated UTF-8 protocol strings.
    static void WriteString(PacketBuffer& buffer, std::string_view text);
    static std::string ReadString(PacketBuffer& buffer);
};
