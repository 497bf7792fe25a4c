/*
 * Checks that a setting is looked up first among the test values, then in the environment, then in
 * the JSON file, and last in the caller's default. The fixture writes a fresh file for each test
 * and points CELLREALM_SETTINGS at it. A reset follows each change of that variable or of the
 * file, so that the next lookup works from the new state.
 */
#include "platform/base/Settings.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/base/Files.h"
#include "tests/support/base/LogCapture.h"

namespace {

namespace fs = std::filesystem;
namespace settings = base::settings;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run at the same time from
        // overwriting each other's file.
        file_ = fs::temp_directory_path() / ("cellrealm-settings-" + std::to_string(::getpid()) + ".json");
        ASSERT_TRUE(base::files::WriteAtomic(file_, R"({
            "web.signKey": "from-file",
            "session": {"headerMask": "0x1A2B3C4D", "port": 7000, "nested": {"flag": true}},
            "ratio": 1.5
        })"));
        setenv("CELLREALM_SETTINGS", file_.c_str(), 1);
        settings::ResetForTest();
    }
    void TearDown() override {
        unsetenv("CELLREALM_SETTINGS");
        // One test sets this variable. Clearing it here also covers a test that an assertion ended
        // early.
        unsetenv("CELLREALM_SESSION_PORT");
        settings::ResetForTest();
        fs::remove(file_);
    }
    fs::path file_;
};

TEST_F(SettingsTest, ValuesComeFromTheFileByNameOrByNestedPath) {
    // This key is one name that contains a dot, while session.port below is a path into an object.
    EXPECT_EQ(settings::GetString("web.signKey", "default"), "from-file");
    EXPECT_EQ(settings::GetInt("session.headerMask", 0), 0x1A2B3C4D);
    EXPECT_EQ(settings::GetInt("session.port", 0), 7000);
    EXPECT_EQ(settings::GetString("session.nested.flag", ""), "true");
    EXPECT_EQ(settings::GetString("ratio", ""), "1.5");
    EXPECT_EQ(settings::GetString("missing.key", "default"), "default");
    EXPECT_EQ(settings::GetInt("web.signKey", -1), -1);   // not a number
    EXPECT_FALSE(settings::Find("session").has_value());  // an object is not a value
}

TEST_F(SettingsTest, EnvironmentOverridesTheFileAndTestValuesOverrideBoth) {
    // The variable's name is the key in upper case, with the dot as an underscore and a CELLREALM_
    // prefix.
    setenv("CELLREALM_SESSION_PORT", "7100", 1);
    EXPECT_EQ(settings::GetInt("session.port", 0), 7100);
    settings::SetForTest("session.port", "7200");
    EXPECT_EQ(settings::GetInt("session.port", 0), 7200);
    settings::ResetForTest();
    EXPECT_EQ(settings::GetInt("session.port", 0), 7100);
}

TEST_F(SettingsTest, AnUnreadableFileGivesDefaultsAndALineThatHoldsNoValue) {
    ASSERT_TRUE(base::files::WriteAtomic(file_, R"({"web.signKey": "secret-value",)"));
    settings::ResetForTest();
    // The capture must exist before the first lookup after the reset, because that lookup is what
    // reads the broken file and logs.
    base::testing::LogCapture log;
    EXPECT_EQ(settings::GetString("web.signKey", "default"), "default");
    EXPECT_TRUE(log.Contains("settings file"));
    EXPECT_FALSE(log.Contains("secret-value"));
}

TEST_F(SettingsTest, WithoutAFileOnlyDefaultsApply) {
    unsetenv("CELLREALM_SETTINGS");
    settings::ResetForTest();
    EXPECT_EQ(settings::GetString("web.signKey", "default"), "default");
    EXPECT_EQ(settings::GetInt("session.port", 42), 42);
}

}  // namespace
