// The bridge's native side: login results from the SDK's thread become queued engine messages, in
// order; texts cross as malloc copies; the update dialog opens only a confirmed secure address; the
// battery level is read once monitoring is on.
#include "startup/native/NativeBridge.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/native/NotificationCenter.h"
#include "platform/native/OpenAddress.h"
#include "platform/render/Camera.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIRoot.h"
#include "tests/startup/StartupFixture.h"
#include "tests/support/e2e/PersonDriver.h"

namespace startuptest {
namespace {

// Takes the place of the game's receiver and keeps each login text in order of arrival, without
// acting on it.
class ResultLog : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table) {
        engine::MonoBehaviour::DescribeMessages(table);
        // The name in the table is what a message is matched against, so it has to equal the name
        // the bridge sends. The base class adds its own messages first.
        table.Add("U3D_TryLogin", &ResultLog::U3D_TryLogin);
    }
    void U3D_TryLogin(std::string text) { results.push_back(std::move(text)); }
    std::vector<std::string> results;
};

class NativeBridgeTest : public StartupTest {
protected:
    // The tests' openers capture a local list by reference; clearing the opener keeps a later call
    // from writing to a list that is gone.
    ~NativeBridgeTest() override { native::SetAddressOpener({}); }
};

TEST_F(NativeBridgeTest, LoginResultsFromAnotherThreadArriveAsQueuedMessagesInOrder) {
    auto receiver = engine::GameObject::Create("Yl_Recieve")->AddComponent<ResultLog>();
    YlInit();
    EXPECT_TRUE(native::VrPlatform::defaultVrPlatform().GameInfoSaved());
    std::thread sdk([] {
        auto& center = native::NotificationCenter::Default();
        center.Post({"kVrPlatformLoginResultNotification", native::VrLoginResult{"tok_en", "42"}});
        center.Post({"kVrPlatformLoginResultNotification", native::VrLoginResult{"second", "43"}});
    });
    // Both posts are finished after the join, so the empty check that follows does not depend on
    // thread timing.
    sdk.join();
    EXPECT_TRUE(receiver->results.empty()) << "delivered by the frame, on the main thread";
    Step();
    // The text is "1", the token and the uid joined by underscores. An underscore inside the token
    // is not escaped, so a reader has to take the first and last pieces off the ends.
    EXPECT_EQ(receiver->results, (std::vector<std::string>{"1_tok_en_42", "1_second_43"}));
    EXPECT_FALSE(log.Contains("uid = 42")) << "a developer's trace, below the default level";
    EXPECT_FALSE(log.Contains("tok_en"));
}

TEST_F(NativeBridgeTest, TextsLeaveAsMallocCopies) {
    Set("app.version", "2.3.4");
    Set("sdk.merchantId", "2002");
    // Both getters need the same signature, because the pairs in the list must share one type.
    for (auto [get, expected] : {std::pair{&YlGetLocalVersion, "2.3.4"}, std::pair{&YlGetMerchantId, "2002"}}) {
        char* text = get();
        ASSERT_TRUE(text);
        EXPECT_STREQ(text, expected);
        // The caller owns the copy and releases it with free, not delete.
        std::free(text);
    }
}

TEST_F(NativeBridgeTest, UpdateDialogOpensOnlyAConfirmedHttpsAddress) {
    std::vector<std::string> opened;
    native::SetAddressOpener([&](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    YlUpdate("https://example.com/app.ipa", nullptr);
    auto alert = native::ShownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message, "") << "an absent text comes in as the empty text";
    EXPECT_EQ(alert->cancelButton, "取消");
    EXPECT_EQ(alert->otherButton, "确定");
    // Button 0 is cancel and button 1 is confirm; only the second may reach the opener.
    native::PressAlertButton(0);
    EXPECT_TRUE(opened.empty()) << "cancel opens nothing";
    YlUpdate("http://example.com/app.ipa", "d");
    native::PressAlertButton(1);
    EXPECT_TRUE(opened.empty()) << "a plain-http address is refused";
    YlUpdate("https://example.com/app.ipa", "d");
    native::PressAlertButton(1);
    // The list spans all three offers, so its single entry also shows that the cancelled and the
    // plain-http ones left nothing behind.
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/app.ipa"});
}

// Where the system has no dialog of its own, the update offer is drawn: its title, text and buttons on
// the screen, and a press on the confirm button answers it.
TEST_F(NativeBridgeTest, UpdateDialogIsDrawnAndAnswersAPress) {
    std::vector<std::string> opened;
    native::SetAddressOpener([&](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    auto root = engine::GameObject::Create("UI Root");
    root->AddComponent<UIRoot>()->SetManualHeight(480);
    auto cameraObject = engine::GameObject::Create("Camera");
    cameraObject->transform()->SetParent(root->transform(), false);
    cameraObject->transform()->SetLocalPosition({0, 0, -1000});
    auto camera = cameraObject->AddComponent<engine::Camera>();
    // An orthographic size of 1 shows two world units in height. The camera sits 1000 local units
    // in front of the root, and the far plane of 2000 keeps the root's plane in view.
    camera->SetOrthographicSize(1);
    camera->SetFarClipPlane(2000);
    cameraObject->AddComponent<UICamera>();
    e2e::PersonDriver person(engine, [this] { Step(); });
    person.Frames(1);

    YlUpdate("https://example.com/app.ipa", "A new client is ready");
    // The offer needs a frame to be drawn before its texts can be found on the screen.
    person.Frames(1);
    for (const char* text : {"升级", "A new client is ready", "取消", "确定"}) EXPECT_TRUE(person.Shows(text)) << text << "\n" << person.ScreenDump();
    ASSERT_TRUE(person.ClickText("确定"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/app.ipa"});
    // The alert is gone as soon as the press is answered, while its drawing is checked one frame
    // later.
    EXPECT_FALSE(native::ShownAlert());
    person.Frames(1);
    EXPECT_FALSE(person.Shows("升级")) << "the dialog closed";
}

TEST_F(NativeBridgeTest, BatteryLevelOnceMonitoringIsOn) {
    const auto file = folder.path() / "capacity";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // level is read.
    std::ofstream(file) << "57\n";
    native::SetBatteryCapacityFile(file.string());
    // Starts with monitoring off to show that the first call switches it on and still returns 57 /
    // 100 = 0.57.
    native::SetBatteryMonitoringEnabled(false);
    EXPECT_FLOAT_EQ(_batteryMoniter(), 0.57f);
    EXPECT_TRUE(native::BatteryMonitoringEnabled());
    EXPECT_FLOAT_EQ(_batteryMoniter(), 0.57f);
    native::SetBatteryCapacityFile((folder.path() / "missing").string());
    // A capacity file that cannot be read gives -1, which lies outside the range of levels from 0
    // to 1.
    EXPECT_FLOAT_EQ(_batteryMoniter(), -1.0f);
}

}  // namespace
}  // namespace startuptest
