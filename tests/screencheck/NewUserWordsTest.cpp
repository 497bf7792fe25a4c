// Words a new user reads on the map, as a person reads them: notices of one kind worded alike.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/support/e2e/RoadSteps.h"

namespace {

// Every locked button of the function bar tells its level in the same words, none with a full stop
// where another has none.
class NewUserLockWords : public e2e::RoadSteps {
protected:
    // Every push the demo world times by the clock held: the buttons stay locked as the entry left them.
    NewUserLockWords() : RoadSteps({.world = [](devserver::Scenario& world) { e2e::HoldTimedPushes(world, [](int64_t) { return true; }); }}) {}

    // The newest notice a press on a locked button brings (the newest stands lowest).
    std::string NoticeOf(const std::string& lock) {
        std::string shown;
        Press(lock);
        RunUntil([&] {
            const auto notice = Label("ToastLabel(Clone)/Content/Text");
            if (notice && notice->centre.y > 300) shown = notice->text;
            return !shown.empty() && shown != last_;
        });
        last_ = shown;
        return shown;
    }

private:
    std::string last_;
};

TEST_F(NewUserLockWords, LockedButtonsTellTheirLevelAlike) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    const std::regex alike(R"(^Opens at level \d+$)");
    for (const char* lock : {"RankButtonsNo1/Lock", "FriendsButtonNo/Lock"}) {
        SCOPED_TRACE(lock);
        ASSERT_NO_FATAL_FAILURE(UnfoldTheBar());
        const std::string notice = NoticeOf(lock);
        ASSERT_FALSE(notice.empty()) << person.ScreenDump();
        EXPECT_TRUE(std::regex_match(notice, alike)) << "\"" << notice << "\"";
    }
    Screenshot("words_3_lock_notices");
}

}  // namespace
