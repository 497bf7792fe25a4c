// Words a new user reads on the map, as a person reads them: nothing said twice where it reads once,
// and notices of one kind worded alike.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/e2e/RoadSteps.h"

namespace {

using e2e::ScreenText;

class NewUserWords : public e2e::RoadSteps {
protected:
    NewUserWords() : RoadSteps(HoldLaterPushes()) {}

    std::vector<ScreenText> TextsUnder(std::string_view object) const {
        std::vector<ScreenText> in;
        for (const auto& t : person.VisibleTexts())
            if (t.path.find("/" + std::string(object) + "/") != std::string::npos) in.push_back(t);
        return in;
    }
};

// The Elder's talk names him once at its head: no second copy of the word a hair beside the first,
// which reads as one blurred word.
TEST_F(NewUserWords, TheEldersTalkShowsHisNameOnce) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(TalkAndClose(1, "Welcome, traveller", "words_1_elder", "NpcDialogWindow(Clone)/Content/Close", "Welcome, traveller", [&] {
        int named = 0;
        for (const auto& t : TextsUnder("NpcDialogWindow(Clone)")) named += t.text == "Elder";
        EXPECT_EQ(named, 1) << "the Elder's name at the head of his talk\n" << person.ScreenDump();
    }));
}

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
