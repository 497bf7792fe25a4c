/*
 * Checks how levels are switched: which objects survive, in which order messages arrive, and what
 * happens with an unknown level. The fixture registers two levels whose builders create probes,
 * and these write their messages to the global journal that the tests read with Take. LoadLevel
 * acts at once outside a frame but waits for the end of the frame when called from an Update, so
 * the tests cover both routes.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"
#include "tests/engine/Probe.h"
#include "tests/support/engine/EngineFixture.h"

namespace engine::testing {
namespace {

// Requests a level from inside its own Update and records the number it is told after loading, so
// it must itself survive the switch.
class Switcher : public MonoBehaviour {
public:
    std::string target;
    static void DescribeMessages(MessageTable& table) { table.Add("OnLevelWasLoaded", &Switcher::OnLevelWasLoaded); }
    void OnLevelWasLoaded(int level) { loaded = level; }
    // Levels are numbered from 0, so -1 means that no message has arrived.
    int loaded = -1;

protected:
    void Update() override {
        if (!target.empty()) Application::LoadLevel(target);
        // Cleared so that the request is made once; otherwise the surviving object would load the
        // level again every frame.
        target.clear();
    }
};

class SceneTest : public EngineTest {
protected:
    // Registration order sets the level numbers, Login 0 and Map 1, which the tests rely on. The
    // journal is global, so it is emptied here and again in the destructor.
    SceneTest() {
        journal.Clear();
        Scenes::Register("Login", [] { GameObject::Create("LoginPanel")->AddComponent<Probe>(); });
        Scenes::Register("Map", [] {
            auto root = GameObject::Create("MapRoot");
            auto child = GameObject::Create("Tiles");
            child->transform()->SetParent(root->transform());
            root->AddComponent<Probe>();
        });
    }
    ~SceneTest() override { journal.Clear(); }
};

TEST_F(SceneTest, LoadLevelReplacesTheSceneButKeepsHosts) {
    Application::LoadLevel("Login");  // outside a frame: at once
    EXPECT_EQ(Application::loadedLevelName(), "Login");
    EXPECT_EQ(journal.Take(), "LoginPanel.Awake LoginPanel.OnEnable");

    auto host = GameObject::Create("Host");
    auto switcher = host->AddComponent<Switcher>();
    auto hostChild = GameObject::Create("HostChild");
    hostChild->transform()->SetParent(host->transform());
    Object::DontDestroyOnLoad(hostChild);  // keeps the whole root
    auto stray = GameObject::Create("Stray");
    // Runs the first frame and discards its messages, so Start does not appear in the sequence
    // checked for the switch.
    Step();
    journal.Take();

    switcher->target = "Map";
    Step();  // loads at the end of this frame
    // The old scene finishes its whole frame before being disabled and destroyed, and only then is
    // the new one built. The new probe's Start waits for the next frame.
    EXPECT_EQ(journal.Take(), "LoginPanel.Update LoginPanel.LateUpdate LoginPanel.OnDisable LoginPanel.OnDestroy "
                              "MapRoot.Awake MapRoot.OnEnable");
    EXPECT_EQ(Application::loadedLevelName(), "Map");
    EXPECT_EQ(Application::loadedLevel(), 1);
    EXPECT_EQ(switcher->loaded, 1);
    EXPECT_TRUE(host);
    EXPECT_TRUE(hostChild);
    EXPECT_FALSE(stray);
    EXPECT_FALSE(GameObject::Find("LoginPanel"));
    EXPECT_TRUE(GameObject::Find("MapRoot/Tiles"));
    Step();
    EXPECT_EQ(journal.Take(), "MapRoot.Start MapRoot.Update MapRoot.LateUpdate");
}

TEST_F(SceneTest, UnknownLevelIsLoggedAndChangesNothing) {
    Application::LoadLevel("Login");
    Application::LoadLevel("Nowhere");
    Application::LoadLevel(7);
    EXPECT_EQ(Application::loadedLevelName(), "Login");
    EXPECT_TRUE(GameObject::Find("LoginPanel"));
    EXPECT_TRUE(log.Contains("Nowhere", Debug::Level::Error));
    EXPECT_TRUE(log.Contains("Level 7", Debug::Level::Error));
    // A valid number still loads after the failed requests, so they leave nothing blocked.
    Application::LoadLevel(1);
    EXPECT_EQ(Application::loadedLevelName(), "Map");
}

}  // namespace
}  // namespace engine::testing
