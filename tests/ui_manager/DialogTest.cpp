// The dialog windows of the login and entry screens: they replace each other, bring the login base
// window, and hand back to the start-up flow after a short delay.
#include "platform/ui/UILabel.h"
#include "tests/ui_manager/ManagerFixture.h"

namespace uitest {
namespace {

int Count(const std::vector<std::string>& calls, const std::string& call) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

TEST_F(ManagerTest, ADialogWindowReplacesTheOthersAndTheStartStepRunsOnceAfterTheLast) {
    manager->LoadDialogWindow(31, {});
    ASSERT_TRUE(OpenWithin(31));
    EXPECT_TRUE(OpenWithin(54));  // the login base window comes with the first
    flow->calls.clear();
    manager->LoadDialogWindow(33, {});
    ASSERT_TRUE(OpenWithin(33));
    EXPECT_FALSE(manager->WindowExists(31));
    EXPECT_EQ(Count(flow->calls, "ShowOrQueue"), 0);
    Run(0.2, 0.05);
    EXPECT_EQ(Count(flow->calls, "ShowOrQueue"), 1);
    // Two in one frame: the second replaces the first; one start step.
    flow->calls.clear();
    manager->LoadDialogWindow(36, {});
    manager->LoadDialogWindow(49, {});
    Run(0.4, 0.05);
    EXPECT_EQ(manager->WindowExists(36) + manager->WindowExists(49), 1);
    EXPECT_FALSE(manager->WindowExists(33));
    EXPECT_LE(Count(flow->calls, "ShowOrQueue"), 1);
}

TEST_F(ManagerTest, TheConnectionFailureWindowPostsItsEventBeforeItsOpenerReturns) {
    flow->CloseWaiting = true;
    manager->LoadDialogWindow(48, {});
    ASSERT_TRUE(OpenWithin(48));
    EXPECT_TRUE(manager->Posted_(0x1416));
    EXPECT_EQ(manager->LoginWindowMode, 3);
    EXPECT_FALSE(flow->CloseWaiting);
}

TEST_F(ManagerTest, TheLoginBaseWindowLoadsTheMessageWindowOnlyWhenItIsMissing) {
    manager->LoadDialogWindow(31, {});
    ASSERT_TRUE(OpenWithin(31));
    ASSERT_TRUE(OpenWithin(54));
    manager->DestroyWindow(54, false);
    Step();
    manager->LoginWindowMode = 1;
    manager->LoadDialogWindow(54, {});
    ASSERT_TRUE(OpenWithin(54));
    EXPECT_EQ(manager->LoginWindowMode, 1);  // window 31 is there: no second load
    EXPECT_FALSE(manager->WindowObject(54)->activeSelf());
}

TEST_F(ManagerTest, TheMessageWindowShowsTheBusyStatus) {
    auto label = engine::GameObject::Create("Status")->AddComponent<UILabel>();
    auto box = engine::GameObject::Create("StatusBox");
    box->SetActive(false);
    flow->StatusLabel = label;
    flow->StatusBox = box;
    manager->LoadDialogWindow(31, Value::Text(std::string(MainUiManager::LoginQuietText)));
    ASSERT_TRUE(OpenWithin(31));
    EXPECT_FALSE(box->activeSelf());
    manager->DestroyWindow(31, false);
    Step();
    manager->LoadDialogWindow(31, Value::Text(std::string(MainUiManager::LoginBusyText)));
    ASSERT_TRUE(OpenWithin(31));
    EXPECT_TRUE(box->activeSelf());
    EXPECT_EQ(label->text(), MainUiManager::LoginBusyStatus);
}

}  // namespace
}  // namespace uitest
