#pragma once
// Fixed texts the protocol library raises with its events, and the text encoding of protocol strings.
#include <string>
#include <string_view>

struct ProtocolText {
    static constexpr std::string_view Utf8 = "utf-8";

    // Connection lost, one text per site that finds the loss.
    static constexpr std::string_view SendFailed = "Connection lost: the request could not be sent.";
    static constexpr std::string_view SendCompletionFailed = "Connection lost: sending to the server failed.";
    static constexpr std::string_view ReceiveFailed = "Connection lost: receiving from the server failed.";
    static constexpr std::string_view ServerClosed = "Connection lost: the server closed the connection.";
    static constexpr std::string_view HeartbeatMissed = "Connection lost: the server stopped answering.";

    // Error texts.
    static constexpr std::string_view BadEndMarker = "Bad message end marker.";
    static constexpr std::string_view InflateFailed = "Inflating compressed data failed.";
    static constexpr std::string_view DeflateFailed = "Compressing data failed.";
};

// Decodes bytes with the named encoding; UTF-8 is the only one the protocol uses, and any name is
// read as UTF-8. Invalid sequences become U+FFFD.
std::string DecodeProtocolText(std::string_view bytes, std::string_view encodingName);
std::string EncodeProtocolText(std::string_view text, std::string_view encodingName);
