#include "tests/support/media/SampleAudio.h"

#include <string>

namespace testsupport {

std::vector<uint8_t> SilentWav(double seconds, int frequency) {
    const uint32_t frames = static_cast<uint32_t>(seconds * frequency);
    std::string b;
    auto put = [&](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b += static_cast<char>(v >> (8 * i));
    };
    b += "RIFF";
    put(36 + frames * 2, 4);
    b += "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(static_cast<uint32_t>(frequency), 4);
    put(static_cast<uint32_t>(frequency) * 2, 4);
    put(2, 2);
    put(16, 2);
    b += "data";
    put(frames * 2, 4);
    b.append(frames * 2, '\0');
    return std::vector<uint8_t>(b.begin(), b.end());
}

}  // namespace testsupport
