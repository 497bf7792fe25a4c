#include "protocol/ProtocolText.h"

#include "platform/base/Text.h"

std::string DecodeProtocolText(std::string_view bytes, std::string_view /*encodingName*/) {
    return base::DecodeUtf8(bytes);
}

std::string EncodeProtocolText(std::string_view text, std::string_view encodingName) {
    // Our texts are UTF-8 already; invalid bytes are replaced so the server never gets them.
    return DecodeProtocolText(text, encodingName);
}
