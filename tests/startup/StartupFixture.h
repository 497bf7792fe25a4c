#pragma once
// An engine, the local peer's web services on loopback (two accounts), the start-up settings pointing
// at them, and an interface root that records the local events it receives. Frames step the engine's
// clock by hand; the network runs in real time, so RunUntil waits briefly for it between frames.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "core/map/WorldState.h"
#include "platform/base/Settings.h"
#include "platform/base/Thread.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Transform.h"
#include "platform/media/engine/WWW.h"
#include "platform/media/web/WebRequestPump.h"
#include "platform/native/Device.h"
#include "platform/native/VrLoginView.h"
#include "platform/native/VrPlatform.h"
#include "protocol/GameSession.h"
#include "platform/ui/UIInput.h"
#include "protocol/KeyedTable.h"
#include "startup/native/IZENTUConector.h"
#include "tests/support/engine/EngineFixture.h"
#include "tests/support/http/LoopbackHttpServer.h"
#include "tools/devserver/WebServices.h"

namespace startuptest {

// On the interface root: every local event, and the re-check answers.
class LocalEventLog : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table) {
        engine::MonoBehaviour::DescribeMessages(table);
        table.Add("OnMessage", &LocalEventLog::OnMessage);
        table.Add("OnAccountRechecked", &LocalEventLog::OnAccountRechecked);
    }
    // A copy: senders may reuse one envelope for several events.
    void OnMessage(EnvelopePtr envelope) { events.push_back(std::make_shared<MessageEnvelope>(*envelope)); }
    void OnAccountRechecked(bool confirmed) { rechecks.push_back(confirmed); }

    size_t Count(int32_t kind) const {
        size_t n = 0;
        for (const auto& e : events) n += e->Kind == kind ? 1 : 0;
        return n;
    }
    std::vector<std::string> Notices() const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e->Kind == GameGlobals::NoticeKind) out.push_back(e->Data.AsValue().AsText());
        return out;
    }
    EnvelopePtr Last(int32_t kind) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if ((*it)->Kind == kind) return *it;
        return nullptr;
    }

    std::vector<EnvelopePtr> events;
    std::vector<bool> rechecks;
};

inline devserver::WebServices::Options PeerOptions() {
    devserver::WebServices::Options options;
    options.accounts = {{"alice", "secret-a", "1001"}, {"bob", "secret-b", "1002"}};
    options.loginSignKey = "t3s";
    return options;
}

class StartupTest : public engine::testing::EngineTest {
protected:
    explicit StartupTest(devserver::WebServices::Options peer = PeerOptions()) : web(std::move(peer)) {
        EXPECT_NE(web.Start(), 0);
        closedPort = testsupport::LoopbackHttpServer::ClosedPort();
        Set("startup.endpointListUrl", web.BaseUrl() + "endpoints.xml");
        Set("startup.versionDocumentUrl", web.BaseUrl() + "version.xml");
        Set("startup.reportHostDocumentUrl", web.BaseUrl() + "reporthost.xml");
        Set("startup.defaultHost", "127.0.0.1");
        // The peer's game service answers on its own port, where the start screens' lists go by host.
        Set("startup.servicePort", std::to_string(web.Port()));
        Set("sdk.loginUrl", web.BaseUrl() + "sdk/login");
        Set("sdk.appKey", "5f3a9c1e");
        Set("sdk.appId", "1001");
        IZENTUConector::sharedInstance().ResetForTests();
        native::VrPlatform::defaultVrPlatform().ResetForTests();
        auto root = engine::GameObject::Create("UiRoot");
        ui = root->AddComponent<LocalEventLog>().get();
        GameGlobals::UiRoot = root;
        GameGlobals::LoginSignatureSuffix = "t3s";
        GameGlobals::LoginServiceUrl = web.BaseUrl() + "login";
        GameGlobals::LocalCacheFolder.clear();
        WorldState::AccountId.clear();
        WorldState::FlowStage = 0;
    }
    ~StartupTest() override {
        native::VrPlatform::defaultVrPlatform().ResetForTests();
        IZENTUConector::sharedInstance().ResetForTests();
        if (auto session = GameGlobals::Session.Get()) session->Disconnect();
        GameGlobals::Session.Set(nullptr);
        GameGlobals::UiRoot = {};
        GameGlobals::WorldRoot = {};
        GameGlobals::ServerHost.clear();
        GameGlobals::ServerPort = 0;
        GameGlobals::LoginServiceUrl.clear();
        GameGlobals::LoginSignatureSuffix.clear();
        WorldState::Reset();
        engine.Shutdown();
        web.Stop();
        base::settings::ResetForTest();
    }

    static void Set(const std::string& key, const std::string& value) { base::settings::SetForTest(key, value); }

    // Steps frames of dt until the condition holds (true); the real-time bound only keeps a broken build
    // from hanging (a whole client under ThreadSanitizer on a busy machine draws about five frames a
    // second, so a wait of twenty game seconds takes two minutes there). Each frame also gives the
    // network a moment of real time, so that game-time waits (the 15-second close wait) do not run out
    // before a loopback reply has had its chance. A condition met once counts: asking it again after the
    // loop would step the frames a look takes and could meet a moment that no longer shows it.
    bool RunUntil(const std::function<bool()>& done, double dt = 1.0 / 30.0) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(150);
        while (std::chrono::steady_clock::now() < giveUp) {
            if (done()) return true;
            engine::WWW::Pump().WaitForActivity(5);
            base::SleepMs(2);
            Step(dt);
        }
        return done();
    }
    // Frames until no web request has been in flight, nor the SDK busy, for several frames in a row.
    void Settle() {
        int idleFrames = 0;
        RunUntil([&] {
            const bool idle =
                engine::WWW::Pump().Running() == 0 && !native::VrPlatform::defaultVrPlatform().CheckRunning();
            idleFrames = idle ? idleFrames + 1 : 0;
            return idleFrames >= 5;
        });
    }

    // Types into the SDK's login view and presses its button.
    static void TypeLogin(const std::string& account, const std::string& password) {
        auto view = native::VrPlatform::defaultVrPlatform().LoginView();
        ASSERT_TRUE(view) << "the login view is shown";
        auto login = view->GetComponent<native::VrLoginView>();
        for (auto [input, text] : {std::pair{login->AccountInput, account}, std::pair{login->PasswordInput, password}}) {
            input->SetText("");
            input->SetSelected(true);
            input->OnInput(text);
            input->SetSelected(false);
        }
        view->transform()->Find("Login")->gameObject()->SendMessage("OnClick");
    }

    devserver::WebServices web;
    uint16_t closedPort = 0;
    LocalEventLog* ui = nullptr;
};

}  // namespace startuptest
