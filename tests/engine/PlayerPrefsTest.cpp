#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/support/engine/EngineFixture.h"

namespace engine::testing {
namespace {

using PlayerPrefsTest = EngineTest;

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
    PlayerPrefs::SetString("name", "名前");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(file.parent_path() / "../../escape"));
    for (auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        EXPECT_EQ(entry.path().filename(), "prefs.json");  // no temporary file left
    EXPECT_NE(ReadAll(file).find("\"count\": 42"), std::string::npos);

    PlayerPrefs::SetFile(file);  // drops what is loaded; reads the file again
    EXPECT_EQ(PlayerPrefs::GetInt("count"), 42);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("ratio"), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "名前");
    EXPECT_EQ(PlayerPrefs::GetString("../../escape"), "x");
}

struct WritesOnDestroy : MonoBehaviour {
    void OnDestroy() override { PlayerPrefs::SetInt("last", 2); }
};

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
    std::ofstream(file) << "{ not json";
    PlayerPrefs::SetFile(file);
    EXPECT_FALSE(PlayerPrefs::HasKey("anything"));
    EXPECT_TRUE(log.Contains("unreadable", Debug::Level::Warning));
    PlayerPrefs::SetInt("a", 1);
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetFile(file);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}

TEST_F(PlayerPrefsTest, FailedSaveIsReportedAndLogged) {
    auto blocker = folder.path() / "blocker";
    std::ofstream(blocker) << "a file where a folder should be";
    PlayerPrefs::SetFile(blocker / "prefs.json");
    PlayerPrefs::SetInt("a", 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(log.Contains("could not be saved", Debug::Level::Error));
}

}  // namespace
}  // namespace engine::testing
