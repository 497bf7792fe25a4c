// Patterns over long outside texts: a server text can be as long as a frame (some 32,000 bytes), and
// the default matcher overflows the stack on a tenth of that.
#include "platform/base/Pattern.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string Repeated(std::string_view unit, size_t size) {
    std::string text;
    while (text.size() < size) text += unit;
    text.resize(size);
    return text;
}

TEST(Pattern, LongTextsAreSearchedAndReplacedWithoutOverflowingTheStack) {
    const std::string body(40'000, 'a');
    struct Case {
        const char* pattern;
        std::string text, replaced;
    };
    const Case cases[] = {
        {"@[^@]*@", "x@" + body + "@y", "xy"},
        {R"(^\[.*?\])", "[" + body + "]tail", "tail"},
        {R"(\[[^\]]*\])", "[" + body + "][b]c", "c"},
        {R"(\{[^}]*\})", body + "{1}", body},
    };
    for (const Case& c : cases) {
        const base::Pattern pattern(c.pattern);
        EXPECT_TRUE(pattern.Find(c.text)) << c.pattern;
        EXPECT_EQ(pattern.ReplaceAll(c.text, ""), c.replaced) << c.pattern;
    }
}

// The worst text for each shape of the client's patterns: an opening that every position repeats,
// never closed. Each start position used to walk on to the end: some two seconds a search over 1,024
// bytes in the sanitizer build (and over a server string's 8,191 in an optimised one); now one pass.
TEST(Pattern, AnUnclosedOpeningRepeatedIsSearchedInOnePass) {
    struct Case {
        const char* pattern;
        std::string text;
    };
    constexpr size_t n = 1024;
    const Case cases[] = {
        {R"(\[[^\]]*\])", Repeated("[", n)},
        {R"(\{[^}]*\})", Repeated("{", n)},
        {R"(\[link=[^\]]*\])", Repeated("[link=", n)},
        {R"(^\[[^\]]*\])", Repeated("[", n)},
        {R"(^\[.*?\])", Repeated("[", n)},
        {R"(^S.*?\._)", "S" + Repeated(".", n)},
        {"@[^@?:]*@", "@" + Repeated("a", n)},
        {"%%[^%]*%%", "%%" + Repeated("a%", n)},
        {R"(\(\d+\))", Repeated("(1", n)},
        {R"(\{i:\d+\})", Repeated("{i:1", n)},
        {R"(\*\*\d{1,3}\*\*)", Repeated("**1234", n)},
    };
    for (const Case& c : cases) {
        const base::Pattern pattern(c.pattern);
        EXPECT_FALSE(pattern.Find(c.text)) << c.pattern;
        EXPECT_TRUE(pattern.FindAll(c.text).empty()) << c.pattern;
        EXPECT_TRUE(pattern.ReplaceAll(c.text, "") == c.text) << c.pattern;
        // Closed at the very end, the first opening's match is the whole text.
        if (c.pattern[0] == '\\' && c.pattern[1] == '[') {
            const std::string closed = c.text + "]";
            EXPECT_EQ(pattern.Find(closed).value_or("").size(), closed.size()) << c.pattern;
        }
    }
}

TEST(Pattern, MatchesAsTheStandardMatcherDid) {
    struct Case {
        const char* pattern;
        std::string text;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"@[^@?:]*@", "a@x_1@b@y?@@z@", {"@x_1@", "@@"}},
        {R"(^\[[^\]]*\])", "[a][b]", {"[a]"}},
        {R"(^\[.*?\])", "[a]b]", {"[a]"}},
        {R"(^\[.*?\])", "[a\r]", {}},  // "." takes no line break
        {R"(^\[.*?\])", "[a\n]", {}},
        {R"(^\[.*?\])", "x[a]", {}},
        {R"(\[[^\]]*\])", "\xE7\x8E[\xA9\xFF\n]", {"[\xA9\xFF\n]"}},  // bytes, not code points
        {R"(\*\*\d{1,3}\*\*)", "**1****1234**12**", {"**1**", "**12**"}},
        {"[.]", "a.b", {"."}},
        {R"(\.)", "a.b", {"."}},
        {"([", "([", {}},  // does not compile: matches nothing
    };
    for (const Case& c : cases) {
        const base::Pattern pattern(c.pattern);
        const auto all = pattern.FindAll(c.text);
        EXPECT_EQ(std::vector<std::string>(all.begin(), all.end()), c.found) << c.pattern << " over " << c.text;
    }
    EXPECT_EQ(base::Pattern(R"(^\[[^\]]*\])").ReplaceFirst("[a][b]c", ""), "[b]c");
    EXPECT_EQ(base::Pattern(R"(\[[^\]]*\])").ReplaceFirst("x[a][b]c", "-"), "x-[b]c");
    EXPECT_EQ(base::Pattern(R"(\[[^\]]*\])").ReplaceAll("x[a][b]c", "-"), "x--c");
}

// Every pattern of the client is built through base::Pattern. The host pattern is the one exception:
// it comes from the settings (any syntax may be configured there) and checks at most 253 characters.
TEST(Pattern, EveryPatternOfTheClientIsBuiltThroughIt) {
    namespace fs = std::filesystem;
    const fs::path root(CELLREALM_SOURCE_DIR);
    int files = 0;
    for (const char* dir : {"app", "core", "data", "effects", "platform", "protocol", "scene", "startup", "tasks", "tween", "ui", "windows"}) {
        if (!fs::exists(root / dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            if (entry.path().filename() == "ServerEndpoint.cpp") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string s = text.str();
            ++files;
            for (const char* standard : {"std::regex", "std::sregex", "<regex>"}) {
                const size_t at = s.find(standard);
                if (at != std::string::npos)
                    ADD_FAILURE() << entry.path().lexically_relative(root).string() << ": " << s.substr(at, s.find('\n', at) - at);
            }
        }
    }
    EXPECT_GT(files, 100);
}

}  // namespace
