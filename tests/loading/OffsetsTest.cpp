// The display offset table: the version decision against the content server, and the list format.
#include <gtest/gtest.h>

#include <set>

#include "core/loading/DisplayOffsets.h"
#include "platform/engine/GameObject.h"
#include "tests/loading/LoadingFixture.h"

namespace {

using loadingtest::LoadingTest;

// The offset table is static and outlives a test, so it is emptied before and after each one;
// otherwise entries left by one test would count in the size checks of the next.
class OffsetsTest : public LoadingTest {
protected:
    OffsetsTest() { DisplayOffsets::Offsets.clear(); }
    ~OffsetsTest() override { DisplayOffsets::Offsets.clear(); }

    // An empty version writes no version file, but it does not remove one that is already there; a
    // caller that needs the file absent deletes it first.
    void WriteLocal(const std::string& version, const std::string& list) {
        if (!version.empty()) {
            ASSERT_TRUE(base::files::WriteAtomic(cache / "offsets/version.txt", version));
        }
        ASSERT_TRUE(base::files::WriteAtomic(cache / "offsets/list.txt", list));
    }
    // Runs the download routine on a new object and returns once it has ended, so the table and
    // the cache files can be checked straight away. A failed assertion here leaves only this
    // helper, and the calling test goes on.
    void RunOnce() {
        auto object = engine::GameObject::Create("Offsets");
        auto offsets = object->AddComponent<DisplayOffsets>();
        auto routine = offsets->StartCoroutine("DownloadOffsets");
        ASSERT_TRUE(RunUntil([&] { return !routine.running(); }));
    }
    // The marker keeps a missing file apart from an empty one.
    std::string Local(const char* name) { return base::files::ReadAll(cache / name).value_or("<none>"); }
};

TEST_F(OffsetsTest, TheServerVersionDecides) {
    struct Case {
        const char* serverVersion;
        const char* localVersion;  // "" : no local version file
        bool downloads;
    };
    // A higher server number fetches the list, an equal or lower one keeps the local list. Without
    // a local version file the list is fetched even though "x" is no number.
    const Case cases[] = {{"7", "7", false}, {"8", "7", true}, {"x", "", true}, {"6", "7", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.serverVersion) + " over " + c.localVersion);
        DisplayOffsets::Offsets.clear();
        ASSERT_TRUE(base::files::WriteAtomic(generated.server / "offsets/version.txt", c.serverVersion));
        // The cache folder is shared by the cases: the second one leaves "8" behind, which the
        // third, with no local version, must not find.
        base::files::Delete(cache / "offsets/version.txt");
        WriteLocal(c.localVersion, "1#2#3");
        // The server's count runs on through the cases, so only the difference belongs to this
        // one.
        const size_t listRequests = server.CountRequests("offsets/list.txt");
        RunOnce();
        EXPECT_EQ(server.CountRequests("offsets/list.txt") - listRequests, c.downloads ? 1u : 0u);
        if (c.downloads) {
            // The size tells the lists apart: the served one has entries 5 and 6, the local one
            // only entry 1.
            EXPECT_EQ(DisplayOffsets::Offsets.size(), 2u);
            EXPECT_EQ(Local("offsets/version.txt"), c.serverVersion);
            EXPECT_EQ(Local("offsets/list.txt"), "5#10#-3;;6#0#4;");
        } else {
            ASSERT_EQ(DisplayOffsets::Offsets.size(), 1u);
            EXPECT_EQ(DisplayOffsets::Offsets[1].x, 2.0f);
            EXPECT_EQ(Local("offsets/version.txt"), c.localVersion);
        }
    }
}

TEST_F(OffsetsTest, AFailedListDownloadIsRetriedAndLeavesTheCacheAlone) {
    server.Fail("offsets/list.txt", 503);
    WriteLocal("1", "1#2#3");
    auto object = engine::GameObject::Create("Offsets");
    auto offsets = object->AddComponent<DisplayOffsets>();
    offsets->StartCoroutine("DownloadOffsets");
    // The failure must have been served before it is lifted, or the first request could succeed
    // and no retry would be tested.
    ASSERT_TRUE(RunUntil([&] { return server.CountRequests("offsets/list.txt") == 1; }));
    server.ClearControls();
    // The local list has one entry, so two can only come from the download. Steps of 0.1 s give
    // the retry up to 60 s of engine time.
    ASSERT_TRUE(RunUntil([&] { return DisplayOffsets::Offsets.size() == 2; }, 600, 0.1));
    EXPECT_EQ(server.CountRequests("offsets/list.txt"), 2u);
}

// The list cannot be saved (its place is taken by a folder): the old version stays, so the next start
// does not take an old list for the new version.
TEST_F(OffsetsTest, AListThatCannotBeSavedLeavesTheOldVersion) {
    // Server version 2 over local 1 makes the run fetch the list.
    ASSERT_TRUE(base::files::WriteAtomic(generated.server / "offsets/version.txt", "2"));
    ASSERT_TRUE(base::files::WriteAtomic(cache / "offsets/version.txt", "1"));
    ASSERT_TRUE(base::files::WriteAtomic(cache / "offsets/list.txt/taken", "x"));
    RunOnce();
    EXPECT_EQ(DisplayOffsets::Offsets.size(), 2u) << "the downloaded list is used all the same";
    EXPECT_EQ(Local("offsets/version.txt"), "1");
}

TEST(DisplayOffsetsTest, ListEntriesAndFields) {
    DisplayOffsets::Offsets.clear();
    // Entries end at a semicolon and hold key, x and y between hash signs; the empty entry in the
    // middle is passed over.
    DisplayOffsets::ParseList("5#10#-3;;6#0#4;");
    ASSERT_EQ(DisplayOffsets::Offsets.size(), 2u);
    EXPECT_EQ(DisplayOffsets::Offsets[5].x, 10.0f);
    EXPECT_EQ(DisplayOffsets::Offsets[5].y, -3.0f);
    EXPECT_EQ(DisplayOffsets::Offsets[6].x, 0.0f);
    EXPECT_EQ(DisplayOffsets::Offsets[6].y, 4.0f);
    DisplayOffsets::Offsets.clear();
    // Empty fields are dropped before counting, so "##8#1##1" reads as key 8, x 1, y 1, while
    // "7#1" has only two fields.
    DisplayOffsets::ParseList("9#a#2;##8#1##1;7#1");  // a non-number counts 0; too few fields: skipped
    EXPECT_EQ(DisplayOffsets::Offsets.size(), 2u);
    EXPECT_EQ(DisplayOffsets::Offsets[9].x, 0.0f);
    EXPECT_EQ(DisplayOffsets::Offsets[8].y, 1.0f);
    DisplayOffsets::ParseList("4#1#1;4#2#2");  // walked from the last entry: the first one stays
    EXPECT_EQ(DisplayOffsets::Offsets[4].x, 1.0f);
    DisplayOffsets::Offsets.clear();
    EXPECT_EQ(DisplayOffsets::ParseVersion(" 12 "), 12);
    EXPECT_EQ(DisplayOffsets::ParseVersion("v2"), 0);
}

TEST(DisplayOffsetsTest, ReplacementsApplyInOrderAndRefillChangesNothing) {
    DisplayOffsets::FillReplacements();
    const size_t count = DisplayOffsets::TextReplacements.size();
    EXPECT_EQ(count, 27u);
    DisplayOffsets::FillReplacements();
    EXPECT_EQ(DisplayOffsets::TextReplacements.size(), count);
    // Full-width brackets and comma and the ideographic space become their ASCII forms; characters
    // without a pair pass unchanged.
    EXPECT_EQ(DisplayOffsets::TextReplacements.Apply("\uFF08a\uFF0Cb\uFF09\u3000!"), "(a,b) !");
    // Several keys share a replacement: the 27 pairs use 12 distinct texts.
    std::set<std::string> replacements;
    // A set drops duplicates, so 27 distinct keys show that no key is listed twice.
    std::set<std::string> keys;
    for (const auto& [key, replacement] : DisplayOffsets::TextReplacements.Pairs()) {
        keys.insert(key);
        replacements.insert(replacement);
    }
    EXPECT_EQ(keys.size(), 27u);
    EXPECT_EQ(replacements.size(), 12u) << ::testing::PrintToString(replacements);
}

}  // namespace
