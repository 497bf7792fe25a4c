#include "core/GameGlobals.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <string>

#include "platform/base/Files.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

uint32_t GameGlobals::NowMilliseconds() {
    float milliseconds = engine::Time::realtimeSinceStartup() * 1000.0f;
    if (!(milliseconds > 0.0f)) return 0;
    if (milliseconds >= 4294967295.0f) return UINT32_MAX;
    return static_cast<uint32_t>(milliseconds);
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;  // server texts are not trusted to be hexadecimal
}

}  // namespace

std::vector<int32_t> GameGlobals::HexToBits(std::string_view text) {
    std::vector<int32_t> bits;
    bits.reserve(text.size() * 4);
    for (size_t i = text.size(); i-- > 0;) {
        int digit = HexDigit(text[i]);
        for (int bit = 0; bit < 4; ++bit) bits.push_back((digit >> bit) & 1);
    }
    return bits;
}

int32_t GameGlobals::BitsToInt(const std::vector<int32_t>& bits, int32_t start, int32_t count) {
    uint32_t result = 0;  // unsigned: more than 31 bits wrap instead of overflowing
    for (int64_t i = 0; i < count; ++i) {
        int64_t at = static_cast<int64_t>(start) + i;
        int32_t bit = (at >= 0 && at < static_cast<int64_t>(bits.size())) ? bits[static_cast<size_t>(at)] : 0;
        result = result * 2u + static_cast<uint32_t>(bit);
    }
    return static_cast<int32_t>(result);
}

void GameGlobals::ShowNotice(std::string_view text) {
    SendToUi(std::make_shared<MessageEnvelope>(NoticeKind, Value::Text(std::string(text))));
}

void GameGlobals::SendToUi(const EnvelopePtr& envelope) {
    engine::GameObject* root = UiRoot.get();
    if (!root) {
        engine::Debug::LogWarning("local event " + KindText(envelope ? envelope->Kind : -1) +
                                  " dropped: no interface root");
        return;
    }
    root->SendMessage(LocalEventEntry, envelope);
}

std::optional<std::vector<uint8_t>> GameGlobals::ReadFileBytes(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::vector<uint8_t> bytes;
    char buffer[1024];
    while (true) {
        file.read(buffer, sizeof buffer);
        std::streamsize got = file.gcount();
        if (got <= 0) break;
        bytes.insert(bytes.end(), buffer, buffer + got);
        if (!file) break;  // end of file (or a read error) after a short read
    }
    return bytes;
}

bool GameGlobals::WriteFileBytes(const std::string& path, const std::vector<uint8_t>& data) {
    std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
    if (base::files::WriteAtomic(path, bytes)) return true;
    engine::Debug::LogError("could not write " + path);
    return false;
}
