#include "app/client/GameScene.h"

#include <string>

#include "core/AppSettings.h"
#include "core/GameGlobals.h"
#include "core/NetMessageReceiver.h"
#include "core/map/WorldState.h"
#include "data/ResourceLoader.h"
#include "platform/base/Files.h"
#include "platform/engine/Input.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/demo/PlaceholderArt.h"
#include "platform/ui/layout/UILayout.h"
#include "platform/ui/UIRoot.h"
#include "protocol/GameSession.h"
#include "scene/HeroMapController.h"
#include "scene/SceneController.h"
#include "scene/ScenePrefabs.h"
#include "startup/CharacterCreatePanel.h"
#include "startup/Recieve.h"
#include "startup/ServerEndpointList.h"
#include "startup/StartupFlowController.h"
#include "startup/StartupPanels.h"
#include "tasks/TaskLayouts.h"
#include "tasks/TaskManager.h"
#include "ui/InterfaceLayouts.h"
#include "windows/pops/ChatPanels.h"
#include "windows/pops/HudPopups.h"
#include "ui/MainUiManager.h"
#include "ui/SpriteFrameBuilder.h"
#include "ui/WindowCloseButton.h"
#include "ui/WindowFrame.h"

namespace client {
namespace {

constexpr float kInterfaceDepth = -5000.0f;

engine::Ref<engine::GameObject> Child(engine::GameObject& parent, const char* name, engine::Vector3 at = {0, 0, 0}) {
    auto g = engine::GameObject::Create(name);
    g->transform()->SetParent(parent.transform(), false);
    g->transform()->SetLocalPosition(at);
    return g;
}

// Until the server list window has its behaviour, the server of the settings is the one chosen: once the
// account is verified the start screen's enter action runs against it.
class DirectEntry : public engine::MonoBehaviour {
public:
    engine::Ref<StartupFlowController> Flow;
    ServerAddress Server;
    std::string LoginServiceUrl;
    std::string ContentUrl;

protected:
    void Update() override {
        if (!Flow) return;
        const std::string& token = Flow->AccountTexts[2];
        if (token.empty() || token == started_ || WorldState::FlowStage != 0) return;
        started_ = token;
        GameGlobals::ServerHost = Server.host;
        GameGlobals::ServerPort = Server.port;
        GameGlobals::LoginServiceUrl = LoginServiceUrl;
        GameGlobals::ResourceBaseUrl = ContentUrl;
        WorldState::FlowStage = 3;
        Flow->CloseWaiting = true;
        Flow->SetAccount(WorldState::AccountId, "");
        Flow->CheckNetworkAndStart();
    }

private:
    std::string started_;  // the token the entry last ran for; a new login runs it again
};

// A press on the map (not on a window) walks the hero towards the cell under the pointer while held.
class TapToWalk : public engine::MonoBehaviour {
public:
    engine::Ref<HeroMapController> Controller;
    int LogicalHeight = 480;

protected:
    void Update() override {
        if (!Controller) return;
        if (engine::Input::GetMouseButton(0)) {
            if (engine::Input::GetMouseButtonDown(0)) held_ = !UICamera::hoveredObject();
            if (!held_) return;
            // The pointer counts up from the bottom; map pixels count down from the top.
            const engine::Vector3 at = engine::Input::mousePosition();
            Controller->TouchWalk(static_cast<int32_t>(at.x), LogicalHeight - static_cast<int32_t>(at.y));
        } else if (held_) {
            held_ = false;
            Controller->TouchEnd();
        }
    }

private:
    bool held_ = false;
};

}  // namespace

GameScene BuildGameScene(const ClientSettings& settings, int referenceHeight) {
    GameScene scene;
    RegisterInterfaceLayouts();
    RegisterStartupPanels();
    RegisterHudPopups();
    RegisterTaskLayouts();
    RegisterChatPanels();
    // No art is packaged yet: windows draw with the interface kit's placeholder atlas and default font.
    auto font = UIFont::CreateDefault(32);
    auto atlas = ui::demo::BuildPlaceholderAtlas(font.get());
    UILayoutRegistry::SetAtlasResolver([atlas](std::string_view) { return atlas; });
    UILayoutRegistry::SetFontResolver([font](std::string_view) { return font; });
    if (!GameGlobals::Font1) GameGlobals::Font1 = font;  // name plates
    AppSettings::CopyToHolders();
    GameGlobals::ResourceBaseUrl = settings.content;
    GameGlobals::LoginServiceUrl = settings.web + "login";
    ResourceLoader::RemoteBaseUrl = settings.content;
    if (ResourceLoader::CacheDirectory.empty()) {
        ResourceLoader::CacheDirectory = AppSettings::CacheFolder() + "/res";
        base::files::CreateDirectories(ResourceLoader::CacheDirectory);
    }

    // The map scene draws first; the interface camera draws over it.
    scene_prefabs::MapScene map = scene_prefabs::BuildMapScene();
    scene.controller = map.controller;
    // Opaque, so the login screen is not a transparent frame before the map is entered.
    if (auto mapCamera = map.camera->GetComponent<engine::Camera>()) mapCamera->SetBackgroundColor({0.05f, 0.06f, 0.09f, 1});

    // Objects carry no layers here, so the interface lives behind the map camera, out of its sight, and
    // its own camera sees no further than the interface.
    scene.uiRoot = engine::GameObject::Create("UI Root");
    scene.uiRoot->transform()->SetPosition({0, 0, kInterfaceDepth});
    auto uiRoot = scene.uiRoot->AddComponent<UIRoot>();
    uiRoot->SetManualHeight(referenceHeight);
    uiRoot->Rescale();
    auto cameraObject = Child(*scene.uiRoot, "Camera", {0, 0, -1000});
    auto camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(1);
    camera->SetFarClipPlane(2000);
    camera->SetDepth(10);
    camera->SetClearFlags(engine::CameraClearFlags::Depth);
    cameraObject->AddComponent<UICamera>();

    auto frameObject = Child(*scene.uiRoot, "Frame");
    auto frame = frameObject->AddComponent<WindowFrame>();
    frame->Builder = Child(*frameObject, "Builder")->AddComponent<SpriteFrameBuilder>();
    auto closeButton = Child(*scene.uiRoot, "Close")->AddComponent<WindowCloseButton>();

    // The bridge and the endpoint list wake before the flow, which finds them at its start.
    engine::GameObject::Create("Endpoints")->AddComponent<ServerEndpointList>();
    scene.bridge = engine::GameObject::Create(std::string(Recieve::ObjectName))->AddComponent<Recieve>();
    // The role and creation panels find the flow by its object's name.
    auto flowObject = engine::GameObject::Create(std::string(CharacterCreatePanel::FlowObjectName));
    scene.flow = flowObject->AddComponent<StartupFlowController>();
    for (auto& panel : scene.flow->ScreenPanels) {
        panel = Child(*scene.uiRoot, "ScreenPanel");
        panel->SetActive(false);
    }

    scene.manager = scene.uiRoot->AddComponent<MainUiManager>();
    scene.manager->Frame = frame;
    scene.manager->FlowController = engine::Ref<StartupFlowBase>(scene.flow.get());
    scene.manager->WindowRoot = Child(*scene.uiRoot, "WindowRoot");
    scene.manager->UpperWindowRoot = Child(*scene.uiRoot, "UpperWindowRoot");
    scene.manager->LoginWindowRoot = Child(*scene.uiRoot, "LoginWindowRoot");
    scene.manager->WindowContainer = Child(*scene.uiRoot, "WindowContainer");
    scene.manager->LoadingIndicator = Child(*scene.uiRoot, "LoadingIndicator");
    scene.manager->LoadingIndicator->SetActive(false);
    scene.manager->HudPopupsObject = Child(*scene.uiRoot, "Popups");
    scene.manager->MinimapObject = Child(*scene.uiRoot, "Minimap");
    scene.manager->CloseButton = closeButton;
    scene.manager->MainCamera = map.camera;
    scene.manager->Bridge = engine::Ref<engine::GameObject>(scene.bridge->gameObject());
    frame->Manager = scene.manager;
    AttachHudPopups(*scene.manager);
    AttachChatPanels(*scene.manager);
    closeButton->Owner = scene.manager;

    // The intake subscribes when it wakes, so both destinations are set first.
    auto intakeObject = engine::GameObject::Create("Intake");
    intakeObject->SetActive(false);
    scene.intake = intakeObject->AddComponent<NetMessageReceiver>();
    scene.intake->UiManager = scene.manager;
    scene.intake->SceneController = scene.controller;
    intakeObject->SetActive(true);

    auto walker = engine::GameObject::Create("HeroControl");
    scene.walk = walker->AddComponent<HeroMapController>();
    // Touches on the map belong to the task panel; without its bundle a press walks the hero.
    scene.tasks = BuildTaskPanel(*scene.uiRoot);
    if (scene.tasks) {
        scene.tasks->uiManager = scene.manager;
        scene.manager->TaskManagerObject = engine::Ref<engine::GameObject>(scene.tasks->gameObject());
    } else {
        auto tap = walker->AddComponent<TapToWalk>();
        tap->Controller = scene.walk;
        tap->LogicalHeight = referenceHeight;
    }

    auto entry = engine::GameObject::Create("DirectEntry")->AddComponent<DirectEntry>();
    entry->Flow = scene.flow;
    entry->Server = settings.server;
    entry->LoginServiceUrl = settings.web + "login";
    entry->ContentUrl = settings.content;
    return scene;
}

void TearDownGameScene(GameScene& scene) {
    if (scene.intake) scene.intake->Unsubscribe();
    if (auto session = GameGlobals::Session.Get()) session->Disconnect();
    GameGlobals::Session.Set(nullptr);
}

}  // namespace client
