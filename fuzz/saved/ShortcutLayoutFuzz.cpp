// The shortcut bar's layout file: any text is read whole or refused, and what is read is written back
// the same. The first byte picks the reader: the document, the values line alone, or a file name part.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "windows/shortcut/ShortcutLayoutFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t mode = data[0] % 3;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    namespace sl = shortcut_layout;
    if (mode == 0) {
        const sl::ReadResult read = sl::ParseDocument(text);
        if (read.status != sl::ReadResult::Status::Ok && !read.layouts.empty()) std::abort();
        for (const sl::Entries& entries : read.layouts) {
            const sl::ReadResult again = sl::ParseDocument(sl::FormatDocument(entries));
            if (again.status != sl::ReadResult::Status::Ok || again.layouts.size() != 1 || again.layouts[0] != entries)
                std::abort();
        }
    } else if (mode == 1) {
        if (auto entries = sl::ParseValues(text)) {
            auto again = sl::ParseValues(sl::FormatValues(*entries));
            if (!again || *again != *entries) std::abort();
        }
    } else {
        const std::string encoded = sl::EncodeName(text);
        auto decoded = sl::DecodeName(encoded);
        if (!decoded || *decoded != text) std::abort();
        for (char c : encoded)
            if (c == '/' || c == '\\' || c == '.' || static_cast<unsigned char>(c) < 0x20) std::abort();
        (void)sl::DecodeName(text);
    }
    return 0;
}
