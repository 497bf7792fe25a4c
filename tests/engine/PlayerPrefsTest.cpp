/*
 * Exercises the static preference store from typed reads with defaults to what survives a damaged,
 * unreadable or unwritable file. A round trip here means setting values, calling Save, then
 * calling SetFile with the same path: that discards the values in memory, so later reads prove
 * what reached the disk. The store is static, so its current file and loaded values are shared
 * state, and a test either uses the path it finds or points the store at a path inside the
 * fixture's folder. Warnings and errors are checked through the fixture's captured log.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/support/engine/EngineFixture.h"

namespace engine::testing {
namespace {

using PlayerPrefsTest = EngineTest;

// Copies the raw stream buffer, so spaces and line breaks stay as written. A file that cannot be
// opened gives an empty string instead of an exception, and the comparisons that follow then fail.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(PlayerPrefsTest, ValuesByKindWithDefaults) {
    PlayerPrefs::SetInt("talk.option", 3);
    PlayerPrefs::SetFloat("volume", 0.5f);
    PlayerPrefs::SetString("phrase.0", "Hello");
    EXPECT_EQ(PlayerPrefs::GetInt("talk.option"), 3);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("phrase.0"), "Hello");
    EXPECT_EQ(PlayerPrefs::GetInt("missing", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("phrase.0", 7), 7);  // another kind gives the default
    EXPECT_EQ(PlayerPrefs::GetString("volume", "none"), "none");
    EXPECT_TRUE(PlayerPrefs::HasKey("volume"));
    PlayerPrefs::DeleteKey("volume");
    EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
}

TEST_F(PlayerPrefsTest, SaveWritesOneJsonFileThatANewEngineReadsBack) {
    auto file = PlayerPrefs::file();
    // keys are data: one that looks like a path stays a key and never names a file
    PlayerPrefs::SetString("../../escape", "x");
    PlayerPrefs::SetInt("count", 42);
    PlayerPrefs::SetFloat("ratio", 1.5f);
    // Text outside ASCII shows that the encoding survives both writing and reading.
    PlayerPrefs::SetString("name", "名前");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(std::filesystem::exists(file));
    // This is where the key would land if it were joined to the folder as a path.
    EXPECT_FALSE(std::filesystem::exists(file.parent_path() / "../../escape"));
    for (auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        EXPECT_EQ(entry.path().filename(), "prefs.json");  // no temporary file left
    // Pins the written form as well as the value: one space after the colon and no decimal part
    // for an integer.
    EXPECT_NE(ReadAll(file).find("\"count\": 42"), std::string::npos);

    PlayerPrefs::SetFile(file);  // drops what is loaded; reads the file again
    EXPECT_EQ(PlayerPrefs::GetInt("count"), 42);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("ratio"), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "名前");
    EXPECT_EQ(PlayerPrefs::GetString("../../escape"), "x");
}

// Writes a preference during teardown, which lets the quit test tell whether the save happens
// before or after objects are destroyed.
struct WritesOnDestroy : MonoBehaviour {
    void OnDestroy() override { PlayerPrefs::SetInt("last", 2); }
};

// Save is not called here, so Shutdown must write the file itself. The key "last" exists only once
// OnDestroy has run, so finding it on disk proves that objects are destroyed first and preferences
// saved afterwards.
TEST_F(PlayerPrefsTest, SavedWhenTheApplicationQuits) {
    auto file = PlayerPrefs::file();
    PlayerPrefs::SetInt("quit", 1);
    GameObject::Create("W")->AddComponent<WritesOnDestroy>();
    engine.Shutdown();
    std::string saved = ReadAll(file);
    EXPECT_NE(saved.find("\"quit\""), std::string::npos);
    EXPECT_NE(saved.find("\"last\""), std::string::npos);
}

TEST_F(PlayerPrefsTest, UnreadableFileStartsEmptyAndIsReplacedOnSave) {
    auto file = folder.path() / "broken.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // SetFile reads it.
    std::ofstream(file) << "{ not json";
    PlayerPrefs::SetFile(file);
    EXPECT_FALSE(PlayerPrefs::HasKey("anything"));
    EXPECT_TRUE(log.Contains("unreadable", Debug::Level::Warning));
    PlayerPrefs::SetInt("a", 1);
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetFile(file);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}

// Saves four entries, then cuts the saved text at four places and reloads each result. The cuts
// depend on the entries being written in the order a to d, which the keys satisfy both by name and
// by order of insertion.
TEST_F(PlayerPrefsTest, AFileCutShortKeepsTheEntriesBeforeTheCutAndItsOwnCopy) {
    auto file = PlayerPrefs::file();
    PlayerPrefs::SetInt("a.count", 7);
    // The comma, quotes and braces inside the value would mislead a recovery that looked for the
    // last separator without tracking whether it is inside a text.
    PlayerPrefs::SetString("b.name", "x, \"y\" {z}");
    PlayerPrefs::SetFloat("c.zoom", 0.5f);
    PlayerPrefs::SetInt("d.last", 1234);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string whole = ReadAll(file);
    struct Case {
        const char* cutAfter;  // the file ends just after this text
        std::vector<std::string> kept;
    };
    // An entry counts as whole only when something after it proves its end. A file ending in
    // "d.last": 12 could hold a finished 12 or the start of 1234, so the entry is dropped, while
    // the comma after 0.5 confirms "c.zoom".
    const Case cases[] = {
        {"\"d.last\": 12", {"a.count", "b.name", "c.zoom"}},  // a number cut short is not taken as 12
        {"\"c.zoom\": 0.5,", {"a.count", "b.name", "c.zoom"}},
        {"x, \\\"y", {"a.count"}},                              // cut inside a text holding a comma
        {"{", {}},
    };
    for (const Case& c : cases) {
        // Searches the full text, not the previous cut, so the cases are independent. Without the
        // assertion, npos plus the marker's length would wrap round to a short, meaningless
        // prefix.
        const size_t at = whole.find(c.cutAfter);
        ASSERT_NE(at, std::string::npos) << c.cutAfter;
        const std::string cut = whole.substr(0, at + std::string(c.cutAfter).size());
        std::ofstream(file, std::ios::trunc) << cut;
        PlayerPrefs::SetFile(file);
        EXPECT_EQ(PlayerPrefs::KeysWithPrefix(""), c.kept) << cut;
        // Guarded because some cuts lose this entry; where it is kept, its value must be complete.
        if (PlayerPrefs::HasKey("b.name")) {
            EXPECT_EQ(PlayerPrefs::GetString("b.name"), "x, \"y\" {z}");
        }
        if (PlayerPrefs::HasKey("c.zoom")) {
            EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("c.zoom"), 0.5f);
        }
        EXPECT_EQ(PlayerPrefs::GetInt("d.last", -1), -1) << cut;
        // Operator += on a path appends without a separator, so the copy sits beside the original
        // under its full name plus ".damaged". Each round expects the newest cut there, so an
        // older copy has to be overwritten.
        auto aside = file;
        aside += ".damaged";
        EXPECT_EQ(ReadAll(aside), cut) << "the damaged file is kept before a save replaces it";
    }
    EXPECT_TRUE(log.Contains("unreadable", Debug::Level::Warning));
}

TEST_F(PlayerPrefsTest, AFileThatCannotBeReadIsKeptAsideAndTheNextSaveSucceeds) {
    auto file = folder.path() / "taken.json";
    // Creating "inside" turns taken.json itself into a folder that is not empty, so it can be
    // neither read as a file nor simply overwritten by one.
    std::filesystem::create_directories(file / "inside");  // something no file stands where the file belongs
    PlayerPrefs::SetFile(file);
    PlayerPrefs::SetInt("a", 1);
    EXPECT_TRUE(PlayerPrefs::Save());
    auto aside = file;
    aside += ".damaged";
    // Finding the inner folder shows that the obstacle was moved whole, not deleted to make room.
    EXPECT_TRUE(std::filesystem::exists(aside / "inside"));
    PlayerPrefs::SetFile(file);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_TRUE(log.Contains("cannot be read", Debug::Level::Warning));
}

TEST_F(PlayerPrefsTest, FailedSaveIsReportedAndLogged) {
    auto blocker = folder.path() / "blocker";
    // A regular file cannot act as a parent folder, so nothing can be created at
    // blocker/prefs.json and Save has to return false.
    std::ofstream(blocker) << "a file where a folder should be";
    PlayerPrefs::SetFile(blocker / "prefs.json");
    PlayerPrefs::SetInt("a", 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(log.Contains("could not be saved", Debug::Level::Error));
}

}  // namespace
}  // namespace engine::testing
