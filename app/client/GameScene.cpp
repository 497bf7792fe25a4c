#include "app/client/GameScene.h"

#include <string>

#include "core/AppSettings.h"
#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "core/NetMessageReceiver.h"
#include "core/map/WorldState.h"
#include "data/ResourceLoader.h"
#include "platform/base/Files.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/htmltext/HtEngine.h"
#include "platform/media/engine/AssetBundle.h"
#include "platform/media/engine/AudioClip.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture2D.h"
#include "platform/render/TextureAssets.h"
#include "platform/render/backend/RenderTargetPool.h"
#include "platform/sprite2d/tk2dSpriteCollection.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UIKeyBinding.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/engine/Physics.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/demo/PlaceholderArt.h"
#include "platform/ui/layout/UILayout.h"
#include "platform/ui/UIRoot.h"
#include "protocol/GameSession.h"
#include "scene/HeroMapController.h"
#include "scene/MapTouch.h"
#include "scene/ActorObject.h"
#include "scene/SceneController.h"
#include "core/map/MapView.h"
#include "scene/ScenePrefabs.h"
#include "startup/CharacterCreatePanel.h"
#include "startup/NoticeBoard.h"
#include "startup/Recieve.h"
#include "startup/ServerEndpointList.h"
#include "startup/StartupFlowController.h"
#include "startup/StartupLists.h"
#include "startup/StartupPanels.h"
#include "startup/StartupServerPanel.h"
#include "tasks/TaskLayouts.h"
#include "windows/pages/EventNoticePanel.h"
#include "windows/pages/PageLayouts.h"
#include "windows/panels/PanelLayouts.h"
#include "tasks/HudOverlayPanel.h"
#include "tasks/TaskManager.h"
#include "ui/InterfaceLayouts.h"
#include "windows/pops/ChatPanels.h"
#include "windows/shortcut/ShortcutLayouts.h"
#include "windows/pops/HudPopups.h"
#include "ui/MainUiManager.h"
#include "ui/MainUiManagerRoots.h"
#include "ui/SpriteFrameBuilder.h"
#include "ui/WindowCloseButton.h"
#include "tween/adapters/TweenPlatform.h"
#include "ui/WindowFrame.h"
#include "scene/SceneEvents.h"
#include "windows/bag/BagLayouts.h"
#include "windows/cmdscene/CmdSceneLayouts.h"
#include "windows/target/TargetLayouts.h"
#include "windows/target/TargetMarker.h"
#include "windows/target/TargetPanel.h"
#include "platform/ui/UILabel.h"
#include "windows/hud/TargetActionPanel.h"
#include "platform/native/LocalNotificationScheduler.h"
#include "windows/hud/HudLayouts.h"
#include "windows/trade/TradeLayouts.h"
#include "windows/littlemap/LittleMap.h"
#include "windows/groups/GroupLayouts.h"
#include "windows/character/CharacterLayouts.h"
#include "windows/options/OptionLayouts.h"
#include "windows/party/PartyLayouts.h"
#include "windows/littlemap/LittleMapLayouts.h"
#include "platform/media/engine/AudioSource.h"
#include "windows/guide/GuideLayouts.h"
#include "windows/guide/SoundPlayers.h"
#include "windows/guide/SoundPlayerObjects.h"
#include "windows/pops/HudPopupController.h"
#include "platform/media/engine/AudioSource.h"
#include "core/SoundCues.h"
#include "core/loading/DisplayOffsets.h"
#include "windows/mount/MountLayouts.h"
#include "windows/autoplay/AutoPlayLayouts.h"
#include "windows/activity/ActivityLayouts.h"
#include "windows/draw/ActivityDetailWindow.h"
#include "windows/draw/DrawLayouts.h"
#include "windows/countdown/CountdownLayouts.h"
#include "windows/players/PlayerLayouts.h"
#include "windows/registry/WindowLayouts.h"
#include "windows/autoplay/AutoPlayPanel.h"
#include "windows/autoplay/AutoPlaySettingsPanel.h"
#include "windows/widgets/ItemInfoPopup.h"
#include "windows/storage/StorageLayouts.h"
#include "windows/storage/StorageWindow.h"
#include "windows/widgets/BagGoods.h"
#include "protocol/records/InterPlayer.h"
#include "windows/widgets/ManagerParts.h"
#include "windows/widgets/TargetPanelState.h"
#include "windows/widgets/WidgetLayouts.h"

namespace client {
namespace {

constexpr float kInterfaceDepth = -5000.0f;

engine::Ref<engine::GameObject> Child(engine::GameObject& parent, const char* name, engine::Vector3 at = {0, 0, 0}) {
    auto g = engine::GameObject::Create(name);
    g->transform()->SetParent(parent.transform(), false);
    g->transform()->SetLocalPosition(at);
    return g;
}

// A start-scene layout from the package's window bundles (a scene object, not a window); null, logged,
// when the bundle is missing or holds no layout.
engine::Ref<engine::GameObject> LoadStartLayout(const std::string& name, engine::Transform* parent, engine::Vector3 at) {
    const auto bytes = base::files::ReadAll(GameGlobals::PackageDataPath + "/" + name + ".window.pack");
    std::string error = "cannot be read";
    std::shared_ptr<engine::AssetBundle> bundle;
    if (bytes) bundle = engine::AssetBundle::LoadFromMemory(std::vector<uint8_t>(bytes->begin(), bytes->end()), &error);
    auto prefab = bundle ? std::dynamic_pointer_cast<engine::Prefab>(bundle->mainAsset()) : nullptr;
    if (bundle) bundle->Unload(false);
    if (!prefab) {
        engine::Debug::LogWarning("start scene: the layout " + name + " is missing: " + error);
        return {};
    }
    auto object = engine::Object::Instantiate(*prefab, parent);
    if (object) object->transform()->SetLocalPosition(at);
    return object;
}

// The start screen's way to a server: once the platform account is verified the server list opens;
// the server picked there is entered by the start screen's server panel, which hands the account to
// the flow and connects. A record that names no host, login web service or content base keeps the
// settings'.
class StartScreen : public engine::MonoBehaviour {
public:
    engine::Ref<StartupFlowController> Flow;
    engine::Ref<StartupServerPanel> Panel;
    ServerAddress Server;
    std::string LoginServiceUrl;
    std::string ContentUrl;

protected:
    // The panel's own start steps: the version shown, the endpoints taken and a server looked up.
    void Start() override {
        if (!Panel) return;
        Panel->ShowVersion();
        Panel->LoadServer();
    }
    void Update() override {
        if (Panel) Panel->SetEnabled(!WorldState::SceneReady);  // its resource sweep is for the start screen
        // A start-up status left standing has no meaning on the map, where it would take the presses.
        if (WorldState::SceneReady && Flow && Flow->StatusBox && Flow->StatusBox->activeSelf()) Flow->StatusBox->SetActive(false);
        if (!Flow || !Panel || WorldState::FlowStage != 0) return;
        const std::string& token = Flow->AccountTexts[2];
        if (token.empty()) {
            listed_.clear();  // the list's Back spent it: the next login lists again
            return;
        }
        if (token != listed_) {
            // The panel's own look-up ends first, so that what it finds never counts as a pick.
            if (Panel->Loading()) return;
            // A new login chooses again.
            listed_ = token;
            Flow->CurrentServer.Clear();
            GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(StartupFlowController::ServerListEvent, EnvelopeData()));
            return;
        }
        ServerInfoRecord& picked = Flow->CurrentServer;
        if (picked.ServerId.empty() && picked.ServerName.empty() && picked.ServerHost.empty() && picked.ServerHostName.empty())
            return;
        if (picked.ServerHost.empty() && picked.ServerHostName.empty()) {
            picked.ServerHost = Server.host;
            picked.ServerPort = std::to_string(Server.port);
        }
        if (picked.LoginServiceUrl.empty()) picked.LoginServiceUrl = LoginServiceUrl;
        // A listed base the client refuses (not http or https) leaves the configured content server in
        // its place, not no content at all.
        if (startup_lists::WebBaseOrEmpty(picked.ResourceBaseUrl).empty()) picked.ResourceBaseUrl = ContentUrl;
        // The pick is applied, then the version check decides: a newer client is offered, otherwise the
        // panel goes on with the verified account.
        Panel->ApplyChosenServer();
        Panel->CheckVersion();
        Flow->CurrentServer.Clear();  // entered once, whether or not the panel went on
    }

private:
    std::string listed_;  // the token the server list last opened for
};

// A press on the map (not on a window) walks the hero towards the cell under the pointer while held.
class TapToWalk : public engine::MonoBehaviour {
public:
    engine::Ref<HeroMapController> Controller;

protected:
    void Update() override {
        if (!Controller) return;
        if (engine::Input::GetMouseButton(0)) {
            const engine::Vector3 at = engine::Input::mousePosition();
            if (engine::Input::GetMouseButtonDown(0))
                held_ = !UICamera::IsOverInterface({at.x, at.y}) && !UICamera::PressSpentAt({at.x, at.y});
            if (!held_) return;
            const engine::Vector2 map = map_touch::MapPixelAt(at);
            Controller->TouchWalk(static_cast<int32_t>(map.x), static_cast<int32_t>(map.y));
        } else if (held_) {
            held_ = false;
            Controller->TouchEnd();
        }
    }

private:
    bool held_ = false;
};

}  // namespace

void RegisterClientAssets() {
    engine::RegisterTextureAssets();
    engine::RegisterAudioAssets();
    tk2dSpriteCollection::RegisterBundleAssets();
    TweenPlatform::Install();
}

// What the map scene asks of the interface, the task panel and the target marker.
static void ConnectSceneToInterface(GameScene& scene, const scene_prefabs::MapScene& map) {
    engine::Ref<MainUiManager> manager = scene.manager;
    map.controller->HeroControl = scene.walk;
    auto targetPanel = [manager]() -> TargetPanel* {
        engine::GameObject* object = manager ? manager->TargetPanelObject.get() : nullptr;
        return object ? object->GetComponent<TargetPanel>().get() : nullptr;
    };
    scene_events::Seams().HideTargetPanel = [targetPanel] {
        if (TargetPanel* panel = targetPanel()) panel->SetVisible(false);
    };
    scene_events::Seams().ShowTargetPanel = [targetPanel](uint32_t id) {
        if (TargetPanel* panel = targetPanel()) panel->ShowTarget(id);
    };
    // Leaving a map closes what belongs to it: the current window, the map banner, the map's panels, the
    // stacked overlays.
    scene_events::Seams().LeaveMap = [manager] {
        if (::MapView* view = WorldState::MapView.get(); view && view->BannerObject) view->BannerObject->SetActive(false);
        if (manager) manager->LeaveMap();
    };
    // The level label of the player status panel shows a level-up at once.
    scene_events::Seams().ShowLevel = [manager](int32_t level) {
        engine::GameObject* object = manager ? manager->TargetActionPanelObject.get() : nullptr;
        if (auto panel = object ? object->GetComponent<TargetActionPanel>() : engine::Ref<TargetActionPanel>()) panel->ShowLevel(level);
    };
    ConnectBagToScene(manager);
    scene_events::Tasks().HideTargetMarker = [] {
        if (TargetMarker* marker = WorldState::TargetMarker.get(); marker && marker->Running) marker->Hide();
    };
    engine::Ref<TaskManager> tasks = scene.tasks;
    scene_events::Tasks().ClearEntries = [tasks] {
        if (tasks) tasks->ClearEntries(false);
    };
    scene_events::Tasks().Collapse = [tasks] {
        if (tasks) tasks->Collapse();
    };
    scene_events::Tasks().ShowTargetActions = [manager](int32_t skillKind) {
        engine::GameObject* object = manager ? manager->TargetActionPanelObject.get() : nullptr;
        if (auto panel = object ? object->GetComponent<TargetActionPanel>() : engine::Ref<TargetActionPanel>()) panel->CheckAndShow(skillKind);
    };
}

GameScene BuildGameScene(const ClientSettings& settings, int referenceHeight) {
    GameScene scene;
    // Frame sheet images arrive as bundles of an image and the sprite collection over it.
    engine::RegisterTextureAssets();
    tk2dSpriteCollection::RegisterBundleAssets();
    RegisterWindowLayouts();
    // No art is packaged yet: windows draw with the interface kit's placeholder atlas and default font.
    auto font = UIFont::CreateDefault(32);
    auto atlas = ui::demo::BuildPlaceholderAtlas(font.get());
    // Only drawn: the device's copy is enough.
    if (atlas && atlas->texture()) atlas->texture()->Apply(false, true);
    UILayoutRegistry::SetAtlasResolver([atlas](std::string_view) { return atlas; });
    UILayoutRegistry::SetFontResolver([font](std::string_view) { return font; });
    if (!GameGlobals::Font1) GameGlobals::Font1 = font;  // name plates
    // The interface manager takes its fonts (name plates and floating numbers among them) from these
    // resources when it wakes: without them the map's texts would have no font.
    for (std::string_view name : MainUiManager::FontResources) {
        if (!engine::Resources::Load<UIFont>(std::string(name))) engine::Resources::Register(std::string(name), font);
    }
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
    // The entity pools fill one object a frame from the start, so the first map's crowd needs no new objects.
    map.worldRoot->SendMessage(std::string(SceneController::FillPoolsMessage));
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
    auto builderObject = Child(*frameObject, "Builder");
    frame->Builder = builderObject->AddComponent<SpriteFrameBuilder>();
    // No frame art is packaged: the frame's close button is a plain button at the screen's top right,
    // shown with the frame, so that a person can close the window it frames.
    auto closeObject = Child(*builderObject, "Close", {372, 212, -60});
    auto closeButton = closeObject->AddComponent<WindowCloseButton>();
    {
        auto back = closeObject->AddComponent<UISprite>();
        back->SetAtlas(atlas);
        back->SetSpriteName("button");
        back->SetType(UISprite::Type::Sliced);
        back->SetDepth(40);
        closeObject->transform()->SetLocalScale({48, 48, 1});
        closeObject->AddComponent<engine::BoxCollider>();  // a unit box: the sprite's size scales it
        closeObject->AddComponent<UIKeyBinding>()->keyCode = static_cast<int>(engine::KeyCode::Escape);
        closeObject->AddComponent<UIPanel>()->SetDepth(40);
        auto mark = Child(*closeObject, "Mark", {0, 0, -1});
        mark->transform()->SetLocalScale({26.0f / 48, 26.0f / 48, 1});
        auto label = mark->AddComponent<UILabel>();
        label->SetFont(font);
        label->SetText("X");
        label->SetDepth(41);
    }
    builderObject->SetActive(false);  // until a window opens in the frame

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
    // The interface root plays the button and menu sounds.
    scene.uiRoot->AddComponent<engine::AudioSource>();
    scene.manager->ClickClip = engine::Resources::Load<engine::AudioClip>("Sounds/ui/click");
    scene.manager->MenuClip = engine::Resources::Load<engine::AudioClip>("Sounds/ui/menu");
    WireManagerRoots(*scene.manager, MakeManagerRoots(*scene.uiRoot), frame, engine::Ref<StartupFlowBase>(scene.flow.get()), closeButton);
    scene.manager->LoadingIndicator->SetActive(false);
    scene.manager->MainCamera = map.camera;
    scene.manager->Bridge = engine::Ref<engine::GameObject>(scene.bridge->gameObject());
    // The item tips' screen edges and the object they hang under.
    auto tipParts = scene.uiRoot->AddComponent<ManagerParts>();
    auto edge = [&](const char* name, UIAnchor::Side side) {
        auto object = Child(*scene.uiRoot, name);
        object->AddComponent<UIAnchor>()->side = side;
        return engine::Ref<engine::Transform>(object->transform());
    };
    tipParts->RightAnchor = edge("RightEdge", UIAnchor::Side::Right);
    tipParts->TopAnchor = edge("TopEdge", UIAnchor::Side::Top);
    tipParts->BottomAnchor = edge("BottomEdge", UIAnchor::Side::Bottom);
    tipParts->TipParent = scene.manager->UpperWindowRoot;
    // The edges the manager places its pop-ups by: slide-ins come from the left, the item pop-ups
    // stand off the right and bottom edges, the notices hang from the top.
    scene.manager->SlideAnchor = engine::Ref<engine::GameObject>(edge("LeftEdge", UIAnchor::Side::Left)->gameObject());
    scene.manager->ItemPopupAnchorX = engine::Ref<engine::GameObject>(tipParts->RightAnchor->gameObject());
    scene.manager->ItemPopupAnchorY = engine::Ref<engine::GameObject>(tipParts->BottomAnchor->gameObject());
    scene.manager->NoticeAnchor = engine::Ref<engine::GameObject>(tipParts->TopAnchor->gameObject());
    // The corner map lives as long as the game screen; the map scene hides it on a map change and
    // shows it once the map is entered.
    LittleMap::LoadInto(*scene.manager);
    EventNoticePanel::LoadInto(*scene.manager);
    engine::Ref<MainUiManager> manager = scene.manager;
    scene_events::Seams().ResetCornerMap = [manager] {
        if (manager && manager->MinimapObject) manager->MinimapObject->SendMessage("Reset");
    };
    scene_events::Seams().ShowCornerMap = [manager] {
        if (manager && manager->MinimapObject) manager->MinimapObject->SendMessage("Show");
    };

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
    if (auto hud = BuildHudPanel(*scene.uiRoot)) {
        scene.manager->HudObject = engine::Ref<engine::GameObject>(hud->gameObject());
        scene.manager->HudRoot = scene.manager->HudObject;
        GameGlobals::HudObject = scene.manager->HudObject;
        scene.manager->OverlayPanel = hud;
    }
    // The item information popup and the storage window live in the interface scene, without ids.
    if (auto popupObject = LoadStartLayout("ItemInfoPopup", scene.manager->UpperWindowRoot->transform(), {0, 62, -200})) {
        engine::Ref<ItemInfoPopup> popup = popupObject->GetComponent<ItemInfoPopup>();
        scene.manager->ItemInfoPopupObject = popupObject;
        UseItemInfoPopup(popup);
        ActivityDetailWindow::SharedInfoPopup() = popup;
        if (scene.tasks)
            scene.tasks->Seams.ShowItemTip = [popup](const std::string& name) {
                if (!popup) return;
                popup->Show(nullptr, 0, name, 0, 0);
                popup->KeepOpenOnce = true;  // the touch that asked for the tip does not close it
            };
    }
    if (auto storage = LoadStartLayout("StorageWindow", scene.manager->WindowRoot->transform(), {0, 0, -20}))
        storage->SetName(std::string(StorageWindow::ObjectName));
    // Beside them the slide-in panel, resting until something shows it (it glides in when it starts).
    if (auto slideIn = LoadStartLayout("SlideInGlidePanel", scene.manager->UpperWindowRoot->transform(), {-600, 0, -150}))
        slideIn->SetActive(false);
    // The full-screen overlay that takes every touch while something loads; hidden until then.
    if (auto waiting = LoadStartLayout("WaitingOverlay", scene.manager->UpperWindowRoot->transform(), {0, 0, -400})) {
        waiting->SetActive(false);
        scene.manager->WaitingOverlay = waiting;
    }
    ConnectStorageToBag(scene.manager);
    // Automatic play (its button on the heads-up display) lives as long as the game screen; the settings
    // page finds it by its object's name.
    engine::Ref<engine::GameObject> autoPlay = LoadStartLayout("AutoPlayPanel", scene.uiRoot->transform(), {0, 0, -5});
    if (!autoPlay) autoPlay = engine::GameObject::Create("AutoPlay");
    autoPlay->SetName(std::string(AutoPlaySettingsPanel::PanelObjectName));
    engine::Ref<AutoPlayPanel> autoPlayPanel = autoPlay->GetComponent<AutoPlayPanel>();
    if (!autoPlayPanel) autoPlayPanel = autoPlay->AddComponent<AutoPlayPanel>();
    AutoPlayPanel::ServeSceneEscape(autoPlayPanel);
    if (scene.tasks) {
        scene.tasks->uiManager = scene.manager;
        scene.manager->TaskManagerObject = engine::Ref<engine::GameObject>(scene.tasks->gameObject());
        scene.manager->Tasks = scene.tasks;
    } else {
        auto tap = walker->AddComponent<TapToWalk>();
        tap->Controller = scene.walk;
    }
    AttachHudPopups(*scene.manager);
    AttachChatPanels(*scene.manager);
    AttachShortcutBar(*scene.manager);
    AttachHud(*scene.manager);
    ShowWithHud(*scene.manager, *autoPlay);

    // The sound players live as long as the game screen; game code reaches them by name, the HUD
    // notices and the login music through the references given here.
    sound_players::BuildSoundPlayers(scene.uiRoot->transform());
    ActorObject::PlaySoundCue = [](const SoundCue& cue, float volume) {
        sound_cues::Play(sound_cues::PlayerForCue(cue.Player), cue.Id, volume);
    };
    if (auto popups = scene.manager->HudPopupsObject->GetComponent<HudPopupController>())
        popups->NoticeSound = sound_cues::Find(sound_cues::NoticePlayer);
    if (auto music = sound_cues::Find(sound_cues::SceneAudio))
        scene.manager->LoginMusic = music->GetComponent<engine::AudioSource>();
    // The new-player guide speaks through the stage player; the manager stops it when the guide ends.
    if (auto voice = sound_cues::Find(sound_cues::StagePlayer))
        scene.manager->OverlaySound = voice->GetComponent<engine::AudioSource>();

    // The target panel at the foot of the screen's left, between the direction stick and the bars
    // (hidden until a target is chosen; its layout smaller to fit there): at the top it hid the message
    // lines and the name plates of the figures around the hero, right of the bars the notices of the
    // foot's middle. Then the target marker over the map, and the daily reminders while the client is
    // in the background.
    if (auto target = LoadStartLayout("TargetPanel", scene.uiRoot->transform(), {-305, -158, -5})) {
        if (auto panel = target->GetComponent<TargetPanel>()) panel->Manager = scene.manager;
        scene.manager->TargetPanelObject = target;
    }
    if (auto marker = LoadStartLayout("TargetMarker", map.worldRoot->transform(), {0, 0, -5}))
        marker->SetName(std::string(TargetMarker::ObjectName));
    ConnectSceneToInterface(scene, map);
    engine::GameObject::Create("Reminders")->AddComponent<LocalNotificationScheduler>();

    // The interface manager's remaining scene parts: the map's music, the display offsets (their texts
    // at start, the icon offsets once a server is entered), and what the task panel asks of the target
    // marker and the four bag windows.
    if (auto area = sound_cues::Find(sound_cues::AreaPlayer)) scene.manager->MapMusic = area->GetComponent<engine::AudioSource>();
    auto offsets = engine::GameObject::Create("DisplayOffsets");
    offsets->AddComponent<DisplayOffsets>();
    scene.manager->DisplayOffsetsObject = offsets;
    TaskManager::Seams.SelectTargetFromWorldState = [] {
        if (TargetMarker* marker = WorldState::TargetMarker.get()) marker->SelectFromWorldState();
    };
    TaskManager::Seams.ManagedWindowOpen = [manager] { return manager && AnyBagWindowShown(*manager); };

    // The start scene's scrolling backdrop, behind the start-up dialogs. The map covers it: it goes
    // while a map is shown (nobody would see it scroll) and comes back with the login.
    scene.manager->StartBackdrop = LoadStartLayout("StartupBackdrop", scene.manager->LoginWindowRoot->transform(), {0, 0, 100});
    scene_events::Seams().EnteredMap = [manager] {
        if (manager && manager->StartBackdrop) manager->StartBackdrop->SetActive(false);
    };
    // The start scene's notice board, in front of the start-up dialogs.
    if (auto board = LoadStartLayout("StartNoticeBoard", scene.manager->LoginWindowRoot->transform(), {0, 0, -300}))
        scene.flow->Board = board->GetComponent<NoticeBoard>();

    // The flow's status text in a box over the start-up dialogs and the notices: refusals and failures of
    // the start-up steps show there; its button hides it (and, once a login was refused, opens the login
    // view again).
    if (auto status = LoadStartLayout("StartStatusBox", scene.manager->LoginWindowRoot->transform(), {0, 0, -350})) {
        engine::GameObject* box = UILayoutFind(*status, "Box");
        engine::GameObject* text = UILayoutFind(*status, "Box/Text");
        engine::GameObject* ok = UILayoutFind(*status, "Box/OK");
        if (box && text && ok && text->GetComponent<UILabel>() && ok->GetComponent<UIButtonMessage>()) {
            scene.flow->StatusBox = engine::Ref<engine::GameObject>(box);
            scene.flow->StatusLabel = text->GetComponent<UILabel>();
            ok->GetComponent<UIButtonMessage>()->target = flowObject;
        } else {
            engine::Debug::LogWarning("start scene: the status box lacks its box, text or button");
        }
    }

    // The start screen's server panel sits on the flow's object.
    auto start = flowObject->AddComponent<StartScreen>();
    start->Flow = scene.flow;
    start->Panel = flowObject->AddComponent<StartupServerPanel>();
    start->Panel->Flow = scene.flow;
    start->Server = settings.server;
    start->LoginServiceUrl = settings.web + "login";
    start->ContentUrl = settings.content;
    return scene;
}

void TearDownGameScene(GameScene& scene) {
    if (scene.intake) scene.intake->Unsubscribe();
    if (auto session = GameGlobals::Session.Get()) session->Disconnect();
    // The holders go back to their values at load: a scene built after this one (another client in
    // the same run) must not inherit a reconnect under way, a login stage or the last map.
    GameGlobals::Reset();
    WorldState::Reset();
    SceneController::ResetShared();
    ActorObject::PlaySoundCue = nullptr;
    TaskManager::ResetShared();
    MainUiManager::ResetShared();
    // The figure's panel goes with the scene: the next scene's new-function banner must not wait for it.
    target_panel_state::Hidden = 1;
    // The interface's atlas and font, and the frames' spare targets, belonged to this scene: held past
    // it they keep its textures (about 10 MB) until the next scene replaces them.
    UILayoutRegistry::SetAtlasResolver({});
    UILayoutRegistry::SetFontResolver({});
    render::RenderTargetPool::Instance().Clear();
    // The rich-text device keeps the fonts its texts were laid out in (the interface font's glyphs and
    // their atlas, about 1.3 MB); the next scene's first rich text installs a device of its own.
    HtEngine::SetDevice(nullptr);
    // The last frame's quads and the references the finders keep would hold the scene's materials,
    // vertices and component anchors until the next scene's first frame.
    engine::Camera::ReleaseDrawStorage();
    engine::GameObject::ForgetFoundObjects();
}

}  // namespace client
