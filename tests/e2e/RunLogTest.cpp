// The log a person reads in the terminal while playing the demo world, with the client set up as
// scripts/run sets it up: at the default level no line comes again and again, and nothing warns of a
// fault that the demo world's own content causes. A line that may stand is listed in
// run_log_allowed.txt with its reason.
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/e2e/RoadSteps.h"
#include "tests/support/e2e/RunLog.h"

namespace {

using e2e::ScreenPoint;

class RunLogTest : public e2e::RoadSteps {
protected:
    explicit RunLogTest(e2e::ClientOptions options = {}) : RoadSteps(std::move(options)) {}

    // Pixels of the ground's tiles (the generated tiles' greens, not the overview's) along rows of the
    // screen; whatever the interface covers, some ground lies between.
    size_t GroundTilePixels() {
        size_t n = 0;
        for (const auto& row : RowsColours({100, 200, 280, 420}, 0, 799))
            for (uint32_t c : row) {
                const uint32_t r = c >> 16, g = (c >> 8) & 0xFF, b = c & 0xFF;
                n += r == 0x40 && b == 0x40 && g >= 0x80 && g <= 0x9F ? 1 : 0;
            }
        return n;
    }
    // Game time in steps, each with its own bound on real time.
    void Play(int seconds) {
        for (int i = 0; i < seconds; i += 10) Wait(300);
    }
};

TEST_F(RunLogTest, TheDemoWorldLeavesALogAPersonCanRead) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    Play(20);
    // The tiles come from the content server as fast as a busy machine lets them.
    if (!RowColours(100, 400, 400).empty()) {
        EXPECT_TRUE(RunUntil([&] { return GroundTilePixels() > 20; })) << "the map's ground tiles";
    }
    if (person.Shows("Welcome")) CloseNotices();
    // A walk, then the bag and its first good's tip: the map's tiles, the figures' sheets and the
    // goods' icons all come from the content server meanwhile. On a slow machine the demo world's timed
    // guides, or the Elder's words the hero's task walks to, come before the walk and take its press: a
    // person skips the guide, puts the window away and walks again.
    bool pressed = false, walked = false;
    for (int attempt = 0; attempt < 4 && !walked; ++attempt) {
        if (person.Shows("Skip guide") && person.ClickText("Skip guide")) {
            EXPECT_TRUE(RunUntil([&] { return !person.Shows("New-player guide"); })) << "the guide skipped";
        }
        const std::optional<ScreenPoint> free = FreeMapPoint();
        if (!free) {
            person.PressKey(SDLK_ESCAPE);
            UntilAnswered(30);
            continue;
        }
        pressed = true;
        person.PressAt(*free);
        person.Frames(3);
        person.ReleaseAt(*free);
        walked = UntilDoneOrQuiet([&] { return game().CountRequests(0x34C5) > 0; }, 240);
    }
    EXPECT_TRUE(walked || !pressed) << "a step of the walk\n" << person.ScreenDump();
    Play(10);
    UnfoldTheBar();
    if (auto bag = person.WidgetCentre("Bar/RideButtonNo")) {
        person.Click(*bag);
        if (UntilShown("Tidy")) {
            if (auto good = person.WidgetCentre("Grid/Cell0")) person.Click(*good);
            Play(10);
        }
    }
    Play(60);
    Screenshot("run_log_map");

    const std::string findings = e2e::LogFindings(LogLines(), RUN_LOG_ALLOWED);
    EXPECT_TRUE(findings.empty()) << "the log a person reads:\n" << findings;
}

// A server list that names a content base the client refuses (not http or https) leaves the client's
// own content address in its place: the map still shows its ground, and nothing is asked of the
// refused one.
class RefusedContentBaseTest : public RunLogTest {
protected:
    RefusedContentBaseTest() : RunLogTest({.listedContentBase = "file:///etc/"}) {}
};

TEST_F(RefusedContentBaseTest, TheClientsOwnContentAddressServesInstead) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    Play(10);
    // The tiles come from the content server as fast as a busy machine lets them.
    if (!RowColours(100, 400, 400).empty()) {
        EXPECT_TRUE(RunUntil([&] { return GroundTilePixels() > 20; })) << "the map's ground tiles";
    }
    for (const std::string& line : LogLines()) {
        EXPECT_EQ(line.find("file:///etc"), std::string::npos) << line;
        EXPECT_EQ(line.find("could not be fetched"), std::string::npos) << line;
    }
}

}  // namespace
