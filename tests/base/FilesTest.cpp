/*
 * Runs the file helpers against real files in a temporary folder: atomic writing, whole-file
 * reading, listing, deleting and the joining of a name to a root. Each test works under the root
 * that the fixture makes for it, so the tests share no files. Failures are expected as return
 * values, such as false, an empty optional or an empty list, and not as exceptions. The join tests
 * cover both the text of a name and the links it would pass through on disk.
 */
#include "platform/base/Files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;
namespace files = base::files;

// A fresh folder per test, removed afterwards.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep runs side by side out of each other's folders.
        root_ = fs::temp_directory_path() / ("cellrealm-files-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed may have left a folder of the same name, since process ids come
        // round again.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    // The framework calls this after a failed assertion too, so a failing test also cleans up.
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

TEST_F(FilesTest, WriteAtomicCreatesFoldersAndReplacesTheWholeFile) {
    // Waited for on the disk or not, the file has the same bytes and no temporary stays beside it.
    for (const auto& [flush, folder] : {std::pair{files::Flush::ToDisk, "synced"}, std::pair{files::Flush::None, "cache"}}) {
        // Neither the folder nor b exists yet, so the first write has to create both levels.
        const fs::path target = root_ / folder / "b" / "data.bin";
        // The length is given because the bytes include a zero; without it the string would end
        // after the x.
        const std::string bytes("x\0y\xFF", 4);
        ASSERT_TRUE(files::WriteAtomic(target, bytes, flush)) << folder;
        EXPECT_EQ(files::ReadAll(target), bytes) << folder;
        ASSERT_TRUE(files::WriteAtomic(target, "short", flush)) << folder;
        EXPECT_EQ(files::ReadAll(target), "short") << folder;
        EXPECT_EQ(files::List(target.parent_path()),
                  (std::vector<std::string>{"data.bin"})) << folder;  // no temporary left
        EXPECT_FALSE(files::WriteAtomic(target / "below", "x", flush)) << folder;  // a file stands where a folder must be
    }
}

TEST_F(FilesTest, FailuresAreResultsNotExceptions) {
    EXPECT_FALSE(files::ReadAll(root_ / "missing").has_value());
    EXPECT_FALSE(files::ReadAll(root_).has_value());  // a folder
    ASSERT_TRUE(files::WriteAtomic(root_ / "file", "x"));
    EXPECT_FALSE(files::WriteAtomic(root_ / "file" / "below", "x"));  // a file stands where a folder must be
    EXPECT_FALSE(files::CreateDirectories(root_ / "file" / "sub"));
    // A missing folder lists as empty, so a caller cannot tell the two apart from the result.
    EXPECT_TRUE(files::List(root_ / "missing").empty());
}

// The file opens, but the read at its start fails. A reader that took the failed read for the end
// of the file would return an empty string as a success.
TEST_F(FilesTest, AReadErrorIsAFailureNotAShortFile) {
    // The first page of a process's memory is never mapped: reading it fails with an I/O error.
    EXPECT_FALSE(files::ReadAll("/proc/self/mem").has_value());
}

TEST_F(FilesTest, ExistsListAndDelete) {
    ASSERT_TRUE(files::WriteAtomic(root_ / "b.txt", "1"));
    ASSERT_TRUE(files::WriteAtomic(root_ / "a.txt", "2"));
    ASSERT_TRUE(files::CreateDirectories(root_ / "sub" / "deep"));
    // The names come back sorted although b.txt was written first. Folders are listed too, but not
    // what lies in them: deep is absent.
    EXPECT_EQ(files::List(root_), (std::vector<std::string>{"a.txt", "b.txt", "sub"}));
    EXPECT_TRUE(files::Exists(root_ / "a.txt"));
    EXPECT_TRUE(files::Delete(root_ / "a.txt"));
    EXPECT_FALSE(files::Exists(root_ / "a.txt"));
    // True means that the path is gone afterwards, not that this call removed it.
    EXPECT_TRUE(files::Delete(root_ / "a.txt"));  // already gone
    EXPECT_FALSE(files::Delete(root_ / "sub"));   // not empty
    EXPECT_TRUE(files::DeleteTree(root_ / "sub"));
    EXPECT_FALSE(files::Exists(root_ / "sub"));
}

TEST_F(FilesTest, JoinUnderAcceptsPlainNamesAndRefusesEverythingElse) {
    struct Case {
        std::string name;
        bool accepted;
    };
    // A name is split at its slashes, and an empty, "." or ".." part refuses the whole name, even
    // where the path would end inside the root. Dots within a longer part are fine, as in "a..b".
    // Backslashes and control characters are refused anywhere. The name with a zero byte needs its
    // length of 8, or it would be cut to "map".
    const Case cases[] = {
        {"map.png", true},
        {"tiles/12/3_4.jpg", true},
        {"v1.2/sheet", true},
        {"\xE5\x9C\xB0\xE5\x9B\xBE.png", true},  // UTF-8 names are plain names
        {"..hidden", true},
        {"a..b", true},
        {"", false},
        {"/etc/passwd", false},
        {"..", false},
        {"../escape", false},
        {"tiles/../../escape", false},
        {"tiles/..", false},
        {".", false},
        {"./map.png", false},
        {"tiles/./map.png", false},
        {"tiles//map.png", false},
        {"tiles/", false},
        {"..\\escape", false},
        {"tiles\\map.png", false},
        {std::string("map\0.png", 8), false},
        {"map\n.png", false},
        {"map\x1F.png", false},
        {"map\x7F.png", false},
    };
    for (const auto& c : cases) {
        const auto joined = base::JoinUnder(root_, c.name);
        EXPECT_EQ(joined.has_value(), c.accepted) << c.name;
        if (joined) {
            // An accepted name is joined as it stands, without being rewritten.
            EXPECT_EQ(*joined, root_ / c.name);
        }
    }
}

// Each part of "link/file" is a plain name, so a check of the text alone would accept it; only
// following the link shows that it ends in the folder beside the root.
TEST_F(FilesTest, JoinUnderRefusesANameThatLeavesTheRootThroughALink) {
    const fs::path outside = root_ / "outside";
    const fs::path cache = root_ / "cache";
    fs::create_directories(outside);
    fs::create_directories(cache);
    fs::create_directory_symlink(outside, cache / "link");
    EXPECT_FALSE(base::JoinUnder(cache, "link/file").has_value());
    // The folder plain does not exist, and a name need not exist to be accepted.
    EXPECT_TRUE(base::JoinUnder(cache, "plain/file").has_value());
    EXPECT_TRUE(base::JoinUnder(cache / "", "file").has_value());  // a root given with a trailing separator
}

}  // namespace
