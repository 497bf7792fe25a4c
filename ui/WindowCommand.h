#pragma once
// One server command to a window (queue kind 0x0D00) as a window's by-name operation receives it when
// the operation takes more than the text: the sub-code with the text, or the text with a mode.
#include <cstdint>
#include <string>

struct WindowCommand {
    int32_t code = 0;
    int32_t subCode = 0;
    std::string text;
    uint32_t id = 0;
    int32_t mode = 0;  // the m of the command tab and character window operations
};

// The corner map's retry state of the retry command. The corner map owns it; the command codes 41 and
// 46 and the retry routine read and write it.
struct CornerMapRetry {
    int32_t mode = 0;
    int32_t count = 0;
    int32_t value = 0;
    int32_t countdownActive = 0;
};
