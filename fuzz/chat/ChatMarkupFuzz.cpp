// A chat line (typed by the player or relayed by the server) through the markup filter: any text gives
// a line in bounded time.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "windows/pops/ChatMarkup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)chat_markup::PlayerText(text);
    return 0;
}
