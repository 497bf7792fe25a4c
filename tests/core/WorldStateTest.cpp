// The holders' values at load, which every subsystem relies on before anyone writes them, and which a
// client scene built after another one starts from again (the holders' reset).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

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
// without its line in the reset, or with another value there, fails here. Hooks and seams are filled
// by each scene as it is built and are no fields here.
std::string ReadSource(const std::string& path) {
    std::ifstream in(std::string(CELLREALM_SOURCE_DIR) + "/" + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct HolderFiles {
    std::vector<std::string> headers;
    std::string source;
    std::string reset;  // the reset function's first line
    std::vector<std::string> kept;  // fields the reset leaves alone
};

// The value a reset line gives the field (its class name dropped), for every line that assigns it.
std::vector<std::string> AssignedValues(const std::string& body, const std::string& name) {
    std::vector<std::string> values;
    const std::regex line("[ :]" + name + R"( = (?:\w+::)?([^;]*);)");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), line); it != std::sregex_iterator(); ++it)
        values.push_back((*it)[1]);
    return values;
}

void ExpectResetMatchesInitialisers(const HolderFiles& holder) {
    const std::string definitions = ReadSource(holder.source);
    const size_t at = definitions.find(holder.reset);
    ASSERT_NE(at, std::string::npos) << holder.source << ": " << holder.reset;
    const std::string body = definitions.substr(at, definitions.find("\n}", at) - at);
    // static inline TYPE NAME = VALUE;  /  NAME{VALUE};  /  NAME;
    const std::regex field(R"(\n\s*static inline (.+?)\s+(\w+)\s*(?:=\s*([^;]+?)|\{([^;]*?)\})?;)");
    for (const std::string& header : holder.headers) {
        const std::string declarations = ReadSource(header);
        ASSERT_FALSE(declarations.empty()) << header;
        int fields = 0;
        for (auto it = std::sregex_iterator(declarations.begin(), declarations.end(), field); it != std::sregex_iterator(); ++it) {
            const std::smatch& m = *it;
            const std::string type = m[1], name = m[2];
            // Constants are never written; a type with brackets is an inline function's text.
            if (type.rfind("const", 0) == 0 || type.find_first_of("({") != std::string::npos) continue;
            if (std::find(holder.kept.begin(), holder.kept.end(), name) != holder.kept.end()) continue;
            ++fields;
            const std::string value = m[3].matched ? m[3].str() : "{" + m[4].str() + "}";
            const std::vector<std::string> assigned = AssignedValues(body, name);
            const bool sessionCleared = body.find(" " + name + ".Set(nullptr);") != std::string::npos;
            EXPECT_TRUE(sessionCleared || std::find(assigned.begin(), assigned.end(), value) != assigned.end())
                << holder.reset << " lacks \"" << name << " = " << value << ";\" (" << header << ")";
        }
        EXPECT_GT(fields, 0) << "no fields read from " << header;
    }
}

TEST(HolderReset, EveryFieldGoesBackToItsInitialiser) {
    const HolderFiles holders[] = {
        {{"core/map/WorldState.h"}, "core/map/WorldState.cpp", "void WorldState::Reset() {", {}},
        {{"core/GameGlobals.h"}, "core/GameGlobals.cpp", "void GameGlobals::Reset() {", {}},
        {{"scene/SceneController.h", "scene/EntityActions.h", "scene/SheetSprites.h", "scene/PlayerActor.h"},
         "scene/SceneController.cpp", "void SceneController::ResetShared() {", {}},
        {{"tasks/TaskManager.h", "tasks/PlayerContext.h", "tasks/TaskTrackerWindow.h", "tasks/ScreenFitController.h",
          "tasks/HudOverlayPanel.h", "tasks/FunctionMenuBar.h"},
         "tasks/TaskManager.cpp", "void TaskManager::ResetShared() {", {"Seams"}},
        {{"ui/MainUiManager.h", "ui/HudSeams.h", "ui/StartupFlowBase.h"}, "ui/MainUiManager.cpp",
         "void MainUiManager::ResetShared() {", {}},
    };
    for (const HolderFiles& holder : holders) ExpectResetMatchesInitialisers(holder);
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
