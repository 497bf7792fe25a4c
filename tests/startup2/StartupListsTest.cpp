// The game service's lists: id ranges, the header search, a grid's worth of servers, notices and their
// date window and seen flags, version order and the account check.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/engine/PlayerPrefs.h"
#include "startup/StartupLists.h"
#include "startup/StartupServerPanel.h"
#include "tests/support/engine/EngineFixture.h"

namespace sl = startup_lists;

namespace {

std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(STARTUP2_FIXTURES) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int64_t At(const char* text) { return *sl::ParseDateTime(text); }

}  // namespace

TEST(StartupLists, IdRanges) {
    struct Case {
        const char* ranges;
        int64_t id;
        bool in;
    } cases[] = {
        {"5-9,12", 5, true},  {"5-9,12", 9, true},  {"5-9,12", 12, true}, {"5-9,12", 10, false},
        {"5-9,12", 4, false}, {"1-50,57", 57, true}, {"", 0, false},      {"x-3", 0, true},
        {"7", 7, true},       {"5-9-20", 8, true},   {",,", 0, false},
    };
    for (const Case& c : cases) EXPECT_EQ(sl::IdRangesContain(c.ranges, c.id), c.in) << c.ranges << " " << c.id;
}

TEST(StartupLists, GroupsChooseTheLastGroupHoldingTheId) {
    const auto groups = sl::ParseGroups(Fixture("groups.xml"));
    ASSERT_TRUE(groups);
    ASSERT_EQ(groups->size(), 3u);
    EXPECT_TRUE((*groups)[0].Default);
    EXPECT_FALSE((*groups)[1].Default);
    EXPECT_EQ((*groups)[1].Count, "12");
    // 57 lies in north's 1-50,57 and in south's 51-100: the later group wins.
    EXPECT_EQ(sl::GroupForServer(*groups, 57), "south");
    EXPECT_EQ(sl::GroupForServer(*groups, 20), "north");
    // 7 lies in north's 1-50 and in east's 5-9,12: the later group wins.
    EXPECT_EQ(sl::GroupForServer(*groups, 7), "east");
    EXPECT_EQ(sl::GroupForServer(*groups, 12), "east");
    EXPECT_EQ(sl::GroupForServer(*groups, 500), sl::ListMarkerText);
}

TEST(StartupLists, HeaderServerChosenByIdRanges) {
    const std::string reply = Fixture("header.xml");
    const auto found = sl::FindLastServer(reply, 12);
    ASSERT_TRUE(found && *found);
    const ServerInfoRecord& record = **found;
    EXPECT_EQ(record.ServerId, "8");
    EXPECT_EQ(record.ServerName, "Second");
    // Values of an earlier element stay where a later one lacks the child (or leaves it empty).
    EXPECT_EQ(record.ServerTag, "A");
    EXPECT_EQ(record.ServerHost, "10.0.0.1");
    EXPECT_EQ(record.ServerPort, "9001");
    const auto none = sl::FindLastServer(reply, 10);
    ASSERT_TRUE(none);
    EXPECT_FALSE(*none);
}

TEST(StartupLists, ElevenServers) {
    const auto servers = sl::ParseServers(Fixture("servers11.xml"));
    ASSERT_TRUE(servers);
    ASSERT_EQ(servers->size(), 11u);
    const ServerInfoRecord& third = (*servers)[2];
    EXPECT_EQ(third.ServerId, "3");
    EXPECT_EQ(third.ServerTag, "S3");
    EXPECT_EQ(third.ServerKey, "k3");
    EXPECT_EQ(third.ServerPort, "9003");
    EXPECT_EQ(third.BadgeValue, "1");
    EXPECT_EQ(third.StatusMarkup, "<font color=\"#00ff00\">open</font>");
    EXPECT_EQ(sl::DecorateStatus(third.StatusMarkup), "[00ff00]open[-]");
}

TEST(StartupLists, UnreadableRepliesGiveNothing) {
    const std::string bad[] = {
        "", "not xml", "<serverlst><item>", "<other/>",
        // A document type with entities is skipped, never expanded or fetched.
        "<!DOCTYPE serverlst [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><serverlst><item><name>&x;</name></item></serverlst>",
        std::string("<serverlst>") + std::string(sl::MaxReplyBytes, ' ') + "</serverlst>",
    };
    for (const std::string& reply : bad) {
        const auto servers = sl::ParseServers(reply);
        EXPECT_FALSE(servers && !servers->empty() && servers->front().ServerName.find("root") != std::string::npos);
    }
    EXPECT_FALSE(sl::ParseServers(""));
    EXPECT_FALSE(sl::ParseServers("<other/>"));
    EXPECT_FALSE(sl::ParseServers(bad[5]));
    EXPECT_FALSE(sl::ParseGroups("<serverzonelst>"));
    EXPECT_FALSE(sl::ParseNotices("<notice"));
    EXPECT_FALSE(sl::FindLastServer("garbage", 1));
}

TEST(StartupLists, VersionOrder) {
    EXPECT_TRUE(sl::VersionIsNewer("1.2.10", "1.2.9"));
    EXPECT_FALSE(sl::VersionIsNewer("1.2.9", "1.2.10"));
    EXPECT_FALSE(sl::VersionIsNewer("1.3.0", "1.10.0"));
    EXPECT_FALSE(sl::VersionIsNewer("1.2.3", "1.2.3"));
    EXPECT_FALSE(sl::VersionIsNewer("1.2", "1.0.0"));
    // A server's version text of many digits is no version (and must not exhaust the stack).
    const std::string digits(200000, '7');
    EXPECT_FALSE(sl::VersionIsNewer("1.0." + digits, "1.0.0"));
    EXPECT_FALSE(StartupServerPanel::CompareVersions("1.0." + digits, "1.0.0"));
    EXPECT_FALSE(sl::VersionIsNewer(digits.substr(0, 20000), "1.0.0"));
}

TEST(StartupLists, AccountTextCheck) {
    EXPECT_FALSE(sl::AccountTextRefused("alice"));
    for (const char* refused : {"", "al'ice", "a b", "x;drop", "<b>", "a/b"}) EXPECT_TRUE(sl::AccountTextRefused(refused)) << refused;
}

TEST(StartupLists, DateTexts) {
    EXPECT_LT(At("2024-05-01"), At("2024-05-01 00:00:01"));
    EXPECT_EQ(At("2024/05/01 10:30"), At("2024-05-01 10:30:00"));
    for (const char* bad : {"", "tomorrow", "2024-13-01", "2024-05", "2024-05-01 25:00", "2147483647-12-31 23:59:59",
                            "10000-01-01", "2024-05-01 -1:00"})
        EXPECT_FALSE(sl::ParseDateTime(bad)) << bad;
    EXPECT_LT(At("2024-05-01"), At("9999-12-31 23:59:59"));
}

class NoticeBoardLists : public engine::testing::EngineTest {};

TEST_F(NoticeBoardLists, DateWindowIncludesBothEnds) {
    const std::string reply = Fixture("notices.xml");
    const auto atEnd = sl::SelectNotices(reply, false, At("2099-01-01"));
    ASSERT_TRUE(atEnd);
    ASSERT_EQ(atEnd->size(), 2u);  // 9 ends exactly now and is still shown; 8 ended long ago
    const auto after = sl::SelectNotices(reply, false, At("2099-01-01 00:00:01"));
    ASSERT_EQ(after->size(), 1u);
    EXPECT_EQ(after->front().Id, "10");
    const auto before = sl::SelectNotices(reply, false, At("2019-12-31 23:59:59"));
    EXPECT_TRUE(before->empty());
    EXPECT_FALSE(sl::SelectNotices("<noticeboards><item><starttime>soon</starttime></item></noticeboards>", false, 0));
}

TEST_F(NoticeBoardLists, SeenFlagsAndOrder) {
    const std::string reply = Fixture("notices.xml");
    auto notices = sl::SelectNotices(reply, true, At("2050-01-01"));
    ASSERT_TRUE(notices);
    ASSERT_EQ(notices->size(), 2u);
    EXPECT_EQ(engine::PlayerPrefs::GetString("notic9"), "1");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("notic10"));  // always-mode notices keep no flag
    engine::PlayerPrefs::SetString("notic1", "1");
    const std::string text = sl::PrepareBoardText(*notices);
    EXPECT_EQ((*notices)[0].Id, "9");  // text order: "9" after "10", so first when descending
    EXPECT_EQ((*notices)[1].Id, "10");
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("notic1"));  // last id 10: nothing is old enough
    EXPECT_EQ(text, "NineBody nineTen\nBody [ff0000]ten[-]");
    // A second pick still shows the once-mode notice.
    EXPECT_EQ(sl::SelectNotices(reply, true, At("2050-01-01"))->size(), 2u);

    for (int i = 1; i <= 12; ++i) engine::PlayerPrefs::SetString("notic" + std::to_string(i), "1");
    std::vector<sl::NoticeRecord> current{{"30", "2", "", "", "a", ""}, {"31", "2", "", "", "b", ""}};
    sl::PrepareBoardText(current);
    for (int i = 1; i <= 9; ++i) EXPECT_FALSE(engine::PlayerPrefs::HasKey("notic" + std::to_string(i))) << i;
    for (int i = 10; i <= 12; ++i) EXPECT_TRUE(engine::PlayerPrefs::HasKey("notic" + std::to_string(i))) << i;
}

// The server's ids may be as large as it likes: the clean-up visits the flags that exist, not every id
// below the lowest current one (which at 10^12 never ends).
TEST_F(NoticeBoardLists, CleanupOfAHugeIdVisitsOnlyExistingFlags) {
    const int64_t id = 1'000'000'000'000;
    const auto flag = [](int64_t n) { return "notic" + std::to_string(n); };
    for (int64_t n : {int64_t{1}, int64_t{5}, id - 22, id - 21, id - 20, id - 1}) engine::PlayerPrefs::SetString(flag(n), "1");
    engine::PlayerPrefs::SetString("notic007", "1");      // not the flag of 7
    engine::PlayerPrefs::SetString("noticeboard", "x");   // another key under the same prefix
    std::vector<sl::NoticeRecord> current{{std::to_string(id), "2", "", "", "t", "b"}};
    EXPECT_EQ(sl::PrepareBoardText(current), "tb");
    for (int64_t n : {int64_t{1}, int64_t{5}, id - 22, id - 21}) EXPECT_FALSE(engine::PlayerPrefs::HasKey(flag(n))) << n;
    for (int64_t n : {id - 20, id - 1}) EXPECT_TRUE(engine::PlayerPrefs::HasKey(flag(n))) << n;
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("notic007"));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("noticeboard"));
}
