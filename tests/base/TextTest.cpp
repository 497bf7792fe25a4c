/*
 * Checks the UTF-8 helpers: decoding with repair, validation, cutting at a byte limit, lengths,
 * substrings by character, and encoding. The tests use text that mixes characters of one to four
 * bytes, because lengths and offsets in bytes, code points and UTF-16 units then all differ.
 */
#include "platform/base/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// U+FFFD in UTF-8, three bytes long, so repaired text can be longer than its input.
const std::string kReplacement = "\xEF\xBF\xBD";

TEST(Text, DecodeReplacesEachInvalidSequenceWithOneReplacementCharacter) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string expected;
    };
    const std::string R = kReplacement;
    // A sequence that starts well but is cut short gives one replacement: E4 B8 before "A" becomes
    // one. Where the second byte can't follow the lead, each byte counts alone: E0 80 AF gives
    // three. Literals such as "\xFF" "A" are split because a hex escape would otherwise swallow
    // the A, and the text with a zero byte needs its explicit length.
    const Case cases[] = {
        {"ascii", "AB", "AB"},
        {"two-byte", "\xC3\xA9", "\xC3\xA9"},
        {"three-byte", "\xE4\xB8\xAD", "\xE4\xB8\xAD"},
        {"four-byte", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"embedded zero", std::string("a\0b", 3), std::string("a\0b", 3)},
        {"lone continuation", "a\x80z", "a" + R + "z"},
        {"two continuations", "\x80\x80", R + R},
        {"overlong slash", "\xC0\xAF", R + R},
        {"overlong three-byte", "\xE0\x80\xAF", R + R + R},
        {"surrogate", "\xED\xA0\x80", R + R + R},
        {"above U+10FFFF", "\xF4\x90\x80\x80", R + R + R + R},
        {"invalid lead",
         "\xFF"
         "A",
         R + "A"},
        {"truncated three-byte at end", "A\xE4\xB8", "A" + R},
        {"truncated before ascii",
         "\xE4\xB8"
         "A",
         R + "A"},
        {"truncated four-byte",
         "\xF0\x9F\x98"
         "\xC3\xA9",
         R + "\xC3\xA9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base::DecodeUtf8(c.bytes), c.expected) << c.name;
        EXPECT_TRUE(base::IsValidUtf8(base::DecodeUtf8(c.bytes))) << c.name;
        // Input is valid exactly when decoding leaves it unchanged.
        EXPECT_EQ(base::IsValidUtf8(c.bytes), c.bytes == c.expected) << c.name;
    }
}

TEST(Text, PrefixWithinNeverSplitsACharacter) {
    const std::string text = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80";  // 1 + 2 + 3 + 4 bytes
    struct Case {
        size_t max;
        size_t expected;
    };
    // The characters end at bytes 1, 3, 6 and 10. A limit of 5 falls inside the third one, so the
    // cut moves back to 3, and a limit past the end gives the whole length.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 3}, {4, 3}, {5, 3}, {6, 6}, {9, 6}, {10, 10}, {99, 10}};
    for (const auto& c : cases) EXPECT_EQ(base::Utf8PrefixWithin(text, c.max), c.expected) << c.max;
}

TEST(Text, LengthsAndSubstrings) {
    const std::string text = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80";
    EXPECT_EQ(base::Utf8Length(text), 4u);
    // One more than the code points, since U+1F600 needs a surrogate pair in UTF-16.
    EXPECT_EQ(base::Utf16Length(text), 5u);
    EXPECT_EQ(base::Utf8Length(""), 0u);
    EXPECT_EQ(base::Utf8Substring(text, 1, 2), "\xC3\xA9\xE4\xB8\xAD");
    EXPECT_EQ(base::Utf8Substring(text, 3), "\xF0\x9F\x98\x80");
    // A start past the last character gives an empty string, not an error.
    EXPECT_EQ(base::Utf8Substring(text, 9, 2), "");
    EXPECT_EQ(base::ToCodePoints(text), (std::u32string{U'a', 0xE9, 0x4E2D, 0x1F600}));
}

TEST(Text, AppendUtf8EncodesAndReplacesInvalidCodePoints) {
    std::string out;
    // The last two can't be encoded: D800 is a surrogate and 110000 is one past the highest code
    // point.
    for (char32_t c : {char32_t{0x41}, char32_t{0xE9}, char32_t{0x4E2D}, char32_t{0x1F600}, char32_t{0xD800},
                       char32_t{0x110000}}) {
        base::AppendUtf8(out, c);
    }
    EXPECT_EQ(out, "A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80" + kReplacement + kReplacement);
}

}  // namespace
