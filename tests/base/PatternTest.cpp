// Patterns over long outside texts: a server text can be as long as a frame (some 32,000 bytes), and
// the default matcher overflows the stack on a tenth of that.
#include "platform/base/Pattern.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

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
        const std::regex pattern = base::Pattern(c.pattern);
        EXPECT_TRUE(std::regex_search(c.text, pattern)) << c.pattern;
        EXPECT_EQ(std::regex_replace(c.text, pattern, ""), c.replaced) << c.pattern;
    }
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
            if (entry.path().filename() == "Pattern.h" || entry.path().filename() == "ServerEndpoint.cpp") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string s = text.str();
            ++files;
            for (size_t at = s.find("std::regex"); at != std::string::npos; at = s.find("std::regex", at + 1)) {
                const char next = at + 10 < s.size() ? s[at + 10] : ' ';
                if (next == '_' || next == '>' || next == ':') continue;  // regex_search, <regex>, regex::...
                const size_t end = s.find_first_of(";\n", at);
                const std::string statement = s.substr(at, end - at);
                if (statement.find("base::Pattern(") != std::string::npos) continue;
                if (statement.rfind("std::regex&", 0) == 0) continue;  // a function handing one out
                ADD_FAILURE() << entry.path().lexically_relative(root).string() << ": " << statement;
            }
        }
    }
    EXPECT_GT(files, 100);
}

}  // namespace
