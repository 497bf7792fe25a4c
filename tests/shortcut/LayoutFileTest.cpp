// The layout file's name and content on their own: the character name as a file name, the exact text
// of the numbers, and which files are refused whole.
#include <gtest/gtest.h>

#include <filesystem>

#include "windows/shortcut/ShortcutLayoutFile.h"

namespace shortcuttest {
namespace {

namespace sl = shortcut_layout;

TEST(LayoutFileTest, CharacterNamesBecomeFileNamesThatStayInTheFolder) {
    struct Case {
        std::string name;
        std::string encoded;
    };
    const Case cases[] = {
        {"Aria", "Aria"},
        {"dark_knight-2", "dark_knight-2"},
        {"\xE5\xB0\x8F\xE6\x98\x8E", "\xE5\xB0\x8F\xE6\x98\x8E"},  // a name in Chinese characters stays
        {"../x", "%2E%2E%2Fx"},
        {"a/b", "a%2Fb"},
        {"..", "%2E%2E"},
        {"C:\\evil", "C%3A%5Cevil"},
        {"50% off", "50%25%20off"},
        {std::string("nul\0x", 5), "nul%00x"},
        {"", ""},
    };
    const std::filesystem::path cache = std::filesystem::temp_directory_path() / "shortcut_names";
    for (const Case& c : cases) {
        EXPECT_EQ(sl::EncodeName(c.name), c.encoded) << c.name;
        EXPECT_EQ(sl::DecodeName(c.encoded), c.name) << c.encoded;
        auto file = sl::FileFor(cache, c.name);
        ASSERT_TRUE(file) << c.name;
        EXPECT_EQ(file->parent_path(), sl::Folder(cache)) << c.name;
        EXPECT_EQ(file->filename().string(), "bar_" + c.encoded + ".xml");
    }
    // Different names never share a file.
    EXPECT_NE(sl::EncodeName("a/b"), sl::EncodeName("a%2Fb"));
    EXPECT_FALSE(sl::DecodeName("%4"));
    EXPECT_FALSE(sl::DecodeName("%G0"));
}

TEST(LayoutFileTest, ValuesAreFortyFourCheckedNumbers) {
    sl::Entries entries{};
    entries[2] = {800, 1283, 0, 0};
    entries[9] = {10040, 1027, 12, 40};
    entries[10] = {100, 1283, -1, 0};
    const std::string text = sl::FormatValues(entries);
    EXPECT_EQ(text, "0;0;0;0;0;0;0;0;800;1283;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;10040;1027;12;40;100;1283;-1;0;");
    EXPECT_EQ(sl::ParseValues(text), entries);

    std::string fortyThree = text.substr(0, text.rfind(';', text.size() - 2) + 1);
    const std::string refused[] = {
        "",
        fortyThree,                    // one number short
        text + "0;",                   // one too many
        text.substr(0, text.size() - 1),  // the last ';' missing
        "x" + text,                    // not a number
        "+1" + text.substr(1),         // a sign the file never writes
        "99999999999" + text.substr(1),  // beyond 32 bits
        " 0" + text.substr(1),
        ";" + text.substr(2),          // an empty number
    };
    for (const std::string& r : refused) EXPECT_FALSE(sl::ParseValues(r)) << r;
}

TEST(LayoutFileTest, DocumentsAreReadWholeOrRefused) {
    sl::Entries entries{};
    entries[10] = {100, 1283, 0, 0};
    const std::string good = sl::FormatDocument(entries);
    EXPECT_NE(good.find("<?xml"), std::string::npos);
    auto read = sl::ParseDocument(good);
    ASSERT_EQ(read.status, sl::ReadResult::Status::Ok);
    ASSERT_EQ(read.layouts.size(), 1u);
    EXPECT_EQ(read.layouts[0], entries);

    using S = sl::ReadResult::Status;
    struct Case {
        std::string text;
        S status;
    };
    const std::string values = sl::FormatValues(entries);
    const Case cases[] = {
        {"not xml at all <", S::Damaged},
        {"<other/>", S::NoRoot},
        {"<shortcutbar/>", S::Ok},
        {"<shortcutbar><slots values=\"1;2;3;\"/></shortcutbar>", S::Damaged},
        {"<shortcutbar>text<slots values=\"" + values + "\"/></shortcutbar>", S::Damaged},
        {"<!DOCTYPE shortcutbar [<!ENTITY e \"1;\">]><shortcutbar><slots values=\"" + values + "\"/></shortcutbar>", S::Damaged},
        {"<shortcutbar><slots values=\"" + values + "\"/><slots values=\"" + values + "\"/></shortcutbar>", S::Ok},
        // A good child before a damaged one: the file is refused whole, the good child with it.
        {"<shortcutbar><slots values=\"" + values + "\"/><slots/></shortcutbar>", S::Damaged},
        {"<shortcutbar><slots values=\"" + values + "\"/>text</shortcutbar>", S::Damaged},
    };
    for (const Case& c : cases) {
        const sl::ReadResult read = sl::ParseDocument(c.text);
        EXPECT_EQ(read.status, c.status) << c.text;
        if (c.status == S::Damaged) {
            EXPECT_TRUE(read.layouts.empty()) << c.text;
        }
    }
    EXPECT_EQ(sl::ParseDocument(cases[6].text).layouts.size(), 2u);
}

}  // namespace
}  // namespace shortcuttest
