// The road test plays as a person: it may include only the person's support (input at screen
// positions, the screen read back, the peers' logs) and the standard library, so no header of the
// client's widgets, windows or state is within its reach.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

TEST(RoadRules, TheRoadTestIncludesOnlyThePersonsSupport) {
    std::ifstream in(ROAD_TEST_SOURCE);
    ASSERT_TRUE(in) << ROAD_TEST_SOURCE;
    std::string line;
    int includes = 0;
    while (std::getline(in, line)) {
        const size_t at = line.find_first_not_of(" \t");
        if (at == std::string::npos || line.compare(at, 8, "#include") != 0) continue;
        ++includes;
        const std::string header = line.substr(line.find_first_of("<\"", at));
        const bool standard = header[0] == '<' && header.find('/') == std::string::npos;
        const bool allowed = standard || header == "<gtest/gtest.h>" || header.rfind("\"tests/support/e2e/", 0) == 0;
        EXPECT_TRUE(allowed) << "the road test includes " << header;
    }
    EXPECT_GT(includes, 0);
}

}  // namespace
