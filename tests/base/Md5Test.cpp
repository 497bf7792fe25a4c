/*
 * Compares Md5Hex with known digests, written in lowercase hex.
 */
#include "platform/base/Md5.h"

#include <gtest/gtest.h>

namespace {

TEST(Md5, KnownDigests) {
    struct Case {
        std::string input;
        const char* hex;
    };
    // The last input states its length, since its first byte is a zero and would otherwise end it.
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {std::string("\0\xFF", 2), "d07d34efac6328007ad67c7e0a985e00"},
    };
    for (const auto& c : cases) EXPECT_EQ(base::Md5Hex(c.input), c.hex) << c.input;
}

}  // namespace
