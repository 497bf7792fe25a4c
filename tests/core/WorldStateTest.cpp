// The holders' values at load, which every subsystem relies on before anyone writes them, and which a
// client scene built after another one starts from again (the holders' reset).
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "core/GameGlobals.h"
#include "core/map/EntityRegistry.h"
#include "core/map/WorldState.h"

namespace {

// Other suites of the process may have played a scene before: the reset brings back the values at load.
TEST(WorldState, ValuesAtLoad) {
    WorldState::ScreenWidth = 960;
    WorldState::ScreenHeight = 640;
    WorldState::MapWidth = WorldState::MapHeight = 12;
    WorldState::MapBlocked = std::make_shared<CellGrid<bool>>(2, 2);
    WorldState::MapMarked = std::make_shared<CellGrid<int32_t>>(2, 2);
    WorldState::MapOutsideValue = 1000;
    WorldState::PendingActionId = 0;
    WorldState::NameplatesShown = WorldState::MarkersShown = false;
    WorldState::CameraZoom = 2.0f;
    WorldState::VisibleLimit = 50;
    WorldState::ShowQuality3 = true;
    WorldState::PathList = {{1, 2}};
    WorldState::Registry = std::make_shared<EntityRegistry>();
    WorldState::ReloginPending = true;
    WorldState::FlowStage = 5;
    WorldState::SceneReady = true;
    WorldState::AccountId = "alice";
    WorldState::Reset();

    EXPECT_EQ(WorldState::ScreenWidth, 800);
    EXPECT_EQ(WorldState::ScreenHeight, 480);
    EXPECT_EQ(WorldState::MapWidth, 256);
    EXPECT_EQ(WorldState::MapHeight, 256);
    EXPECT_EQ(WorldState::MapBlocked, nullptr);
    EXPECT_EQ(WorldState::MapMarked, nullptr);
    EXPECT_EQ(WorldState::MapOutsideValue, 0);
    EXPECT_EQ(WorldState::PendingActionId, -1) << "none, not 0";
    EXPECT_TRUE(WorldState::NameplatesShown);
    EXPECT_TRUE(WorldState::MarkersShown);
    EXPECT_FLOAT_EQ(WorldState::CameraZoom, 1.0f);
    EXPECT_EQ(WorldState::VisibleLimit, 0);
    EXPECT_FALSE(WorldState::ShowQuality1 || WorldState::ShowQuality2 || WorldState::ShowQuality3 ||
                 WorldState::ShowQuality4 || WorldState::ShowQuality5);
    EXPECT_TRUE(WorldState::PathList.empty());
    EXPECT_EQ(WorldState::Registry, nullptr);
    // The start-up's steps: no reconnect under way, the login screen's stage, no map, no account.
    EXPECT_FALSE(WorldState::ReloginPending);
    EXPECT_EQ(WorldState::FlowStage, 0);
    EXPECT_FALSE(WorldState::SceneReady);
    EXPECT_TRUE(WorldState::AccountId.empty());
}

TEST(GameGlobals, ValuesAtLoad) {
    const auto images = GameGlobals::Images;
    GameGlobals::TwoTextRequestValue = 7;
    GameGlobals::ServerHost = "10.0.0.1";
    GameGlobals::ServerPort = 4000;
    GameGlobals::IconTextureFormat = 4;
    GameGlobals::LoginSignatureSuffix = "secret";
    GameGlobals::Images->PendingAddresses.push_back("icons/1.png");
    GameGlobals::Images->PendingRequests.push_back(std::make_shared<ImageRequest>());
    GameGlobals::Reset();
    EXPECT_EQ(GameGlobals::Images, images) << "the cache lives for the whole run";
    EXPECT_TRUE(GameGlobals::ServerHost.empty());
    EXPECT_TRUE(GameGlobals::LoginSignatureSuffix.empty());

    EXPECT_EQ(GameGlobals::Session.Get(), nullptr);
    EXPECT_EQ(GameGlobals::TwoTextRequestValue, 100);
    EXPECT_EQ(GameGlobals::ServerPort, 0);
    EXPECT_EQ(GameGlobals::IconTextureFormat, 0);
    // The image cache exists from the start, empty, for every window and the scene to reach.
    ASSERT_NE(GameGlobals::Images, nullptr);
    EXPECT_TRUE(GameGlobals::Images->PendingAddresses.empty());
    EXPECT_TRUE(GameGlobals::Images->PendingRequests.empty());
    EXPECT_EQ(GameGlobals::Images->shared_from_this(), GameGlobals::Images) << "owned as completions expect";
}

// Each holder's reset gives every field the value its declaration starts it with: a field added later
// without its line in the reset, or with another value there, fails here.
std::string ReadSource(const std::string& path) {
    std::ifstream in(std::string(CELLREALM_SOURCE_DIR) + "/" + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void ExpectResetMatchesInitialisers(const std::string& header, const std::string& source, const std::string& holder) {
    const std::string declarations = ReadSource(header);
    const std::string definitions = ReadSource(source);
    ASSERT_FALSE(declarations.empty()) << header;
    const std::string start = "void " + holder + "::Reset() {";
    const size_t at = definitions.find(start);
    ASSERT_NE(at, std::string::npos) << source;
    const std::string body = definitions.substr(at, definitions.find("\n}", at) - at);

    // static inline TYPE NAME = VALUE;  /  NAME{VALUE};  /  NAME;
    const std::regex field(R"(\n\s*static inline (.+?)\s+(\w+)\s*(?:=\s*([^;]+?)|\{([^;]*?)\})?;)");
    int fields = 0;
    for (auto it = std::sregex_iterator(declarations.begin(), declarations.end(), field); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        const std::string type = m[1], name = m[2];
        if (type.rfind("const", 0) == 0) continue;  // never written
        ++fields;
        const std::string value = m[3].matched ? m[3].str() : "{" + m[4].str() + "}";
        const std::string line = name + " = " + value + ";";
        const bool reset = body.find(" " + line) != std::string::npos || body.find(" " + name + ".Set(nullptr);") != std::string::npos;
        EXPECT_TRUE(reset) << holder << "::Reset lacks \"" << line << "\"";
    }
    EXPECT_GT(fields, 20) << "the declarations were not read";
}

TEST(HolderReset, EveryFieldGoesBackToItsInitialiser) {
    ExpectResetMatchesInitialisers("core/map/WorldState.h", "core/map/WorldState.cpp", "WorldState");
    ExpectResetMatchesInitialisers("core/GameGlobals.h", "core/GameGlobals.cpp", "GameGlobals");
}

TEST(CellGrid, ReadsOutsideGiveTheFallback) {
    CellGrid<int32_t> grid(3, 2, 7);
    grid.Set(2, 1, 9);
    grid.Set(3, 0, 5);  // outside: ignored
    EXPECT_EQ(grid.At(2, 1), 9);
    EXPECT_EQ(grid.At(0, 0), 7);
    EXPECT_EQ(grid.At(3, 0, -1), -1);
    EXPECT_EQ(grid.At(-1, 0, -1), -1);
    EXPECT_EQ(CellGrid<bool>(-4, 5).Width(), 0);
}

}  // namespace
