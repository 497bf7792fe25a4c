#include "windows/hud/HudLayouts.h"

#include <string>
#include <vector>

#include "core/map/WorldState.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/layout/UILayout.h"
#include "tasks/TaskLayouts.h"
#include "ui/MainUiManager.h"
#include "windows/hud/BlinkIndicator.h"
#include "windows/hud/CommandTabItem.h"
#include "windows/hud/CommandTabWindow.h"
#include "windows/hud/CommandTextPanel.h"
#include "windows/hud/DirectionStick.h"
#include "windows/hud/EventButton.h"
#include "windows/hud/FloatingNumber.h"
#include "windows/hud/HudFrameController.h"
#include "windows/hud/SpriteFrameCycler.h"
#include "windows/hud/TargetActionPanel.h"
#include "windows/hud/TextValueItem.h"
#include "windows/hud/TweenedMover.h"
#include "windows/pops/PlayerBarPanel.h"
#include "windows/shortcut/ShortcutBar.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Prefab.h"
#include "platform/sprite2d/tk2dSprite.h"
#include "platform/ui/UILabel.h"
#include "scene/ActorObject.h"
#include "scene/PlayerActor.h"
#include "scene/SceneEvents.h"
#include "tasks/ScreenFitController.h"

namespace {

constexpr const char* kHolderName = "HudPieces";

// Shows the heads-up pieces while a map is entered, and hides them on the start screens. The
// followers (the function bar and the shortcut bar, which live elsewhere) change only when a map is
// entered or left: windows hide the function bar while they are open.
class HudVisibility : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> Followers;

protected:
    void Update() override {
        const bool shown = WorldState::SceneReady;
        if (!followed_ || shown != followerState_) {
            followed_ = true;
            followerState_ = shown;
            for (const auto& follower : Followers)
                if (follower) follower->SetActive(shown);
        }
        for (engine::Transform* child : transform()->children()) {
            engine::GameObject* piece = child->gameObject();
            if (piece->activeSelf() == shown) continue;
            piece->SetActive(shown);
            // Its timed steps ended with it: the status panel starts them again.
            if (shown) {
                piece->SendMessage("RestartBlink");
                piece->SendMessage("Refresh");  // the player bar, which missed the record while hidden
            }
        }
    }

private:
    bool followed_ = false;
    bool followerState_ = false;
};

engine::Ref<engine::GameObject> Build(const char* name, engine::Transform* parent) {
    auto prefab = LoadBundledPrefab(name);
    if (!prefab) return {};
    engine::Ref<engine::GameObject> object = engine::Object::Instantiate(*prefab, parent);
    if (!object) engine::Debug::LogWarning(std::string("hud: the layout ") + name + " did not build");
    return object;
}

}  // namespace

void RegisterHudLayouts() {
    if (UILayoutRegistry::FindBehaviour("HudFrameController")) return;
    HudFrameController::RegisterLayout();
    DirectionStick::RegisterLayout();
    EventButton::RegisterLayout();
    FloatingNumber::RegisterLayout();
    BlinkIndicator::RegisterLayout();
    SpriteFrameCycler::RegisterLayout();
    TweenedMover::RegisterLayout();
    SwingMoverX::RegisterLayout();
    SwingMoverY::RegisterLayout();
    TextValueItem::RegisterLayout();
    TargetActionPanel::RegisterLayout();
    HintButtonWiring::RegisterLayout();
    CommandTabItem::RegisterLayout();
    CommandTextPanel::RegisterLayout();
    CommandTabWindow::RegisterLayout();
}

// The hero's indicator: a 2D sprite above its head, hidden until the map view asks for it.
void AddBlinkIndicator(PlayerActor& hero) {
    auto object = engine::GameObject::Create("BlinkIndicator");
    object->transform()->SetParent(hero.transform(), false);
    object->transform()->SetLocalPosition({24, 96, -0.01f});
    auto sprite = object->AddComponent<tk2dSprite>();
    sprite->SetColor({1, 1, 1, 0});
    auto blink = object->AddComponent<BlinkIndicator>();
    blink->Sprite = engine::Ref<tk2dBaseSprite>(sprite.get());
    object->SetActive(false);
    hero.Indicator = engine::Ref<BlinkIndicatorBase>(blink.get());
}

// The map's effect texts as floating numbers (mode 2) from their bundle; the actor's own prefab
// without the bundle.
engine::Ref<engine::GameObject> MakeEffectText(engine::Transform* parent, engine::Vector3 at, const std::string& text) {
    static std::shared_ptr<engine::Prefab> prefab = LoadBundledPrefab("FloatingNumber");
    if (!prefab) return {};
    engine::Ref<engine::GameObject> made = engine::Object::Instantiate(*prefab, parent);
    if (!made) return {};
    made->transform()->SetLocalPosition(at);
    made->transform()->SetLocalScale({0.1f, 0.1f, 1});
    if (auto number = made->GetComponent<FloatingNumber>()) {
        number->Mode = 2;
        if (auto label = made->GetComponentInChildren<UILabel>()) label->SetText(text);
    }
    return made;
}

void AttachHud(MainUiManager& manager) {
    if (manager.transform()->Find(kHolderName)) return;
    PlayerActor::Decorate = AddBlinkIndicator;
    ActorObject::EffectTextFactory = MakeEffectText;
    auto holder = engine::GameObject::Create(kHolderName);
    holder->transform()->SetParent(manager.transform(), false);
    auto visibility = holder->AddComponent<HudVisibility>();
    if (manager.HudObject) visibility->Followers.push_back(manager.HudObject);
    if (manager.ShortcutBarRef) {
        // The bar's prefab root, the manager's child.
        engine::Transform* root = manager.ShortcutBarRef->transform();
        while (root->parentPointer() && root->parentPointer() != manager.transform()) root = root->parentPointer();
        visibility->Followers.push_back(engine::Ref<engine::GameObject>(root->gameObject()));
    }
    if (auto frameObject = Build("HudFrame", holder->transform())) {
        frameObject->SetName(std::string(HudFrameController::ObjectName));
        if (auto frame = frameObject->GetComponent<HudFrameController>()) {
            auto* bar = dynamic_cast<ShortcutBar*>(manager.ShortcutBarRef.get());
            frame->Bar = engine::Ref<ShortcutBar>(bar);
            // The bar's own screen anchor is the second side.
            if (bar && bar->transform()->parentPointer())
                if (auto anchor = bar->transform()->parentPointer()->gameObject()->GetComponent<UIAnchor>()) frame->SecondSideAnchor = anchor;
            // The arrangement the player chose last time.
            if (engine::PlayerPrefs::GetInt(ScreenFitController::SidePrefKey) == 1) frame->SetHandedness(false);
        }
    }
    // The strip along the bottom with the player's two pools and the progress bar; the scene refreshes
    // it when the player record changes.
    if (auto barObject = Build("PlayerBarPanel", holder->transform())) {
        engine::Ref<PlayerBarPanel> bar = barObject->GetComponent<PlayerBarPanel>();
        scene_events::Seams().RefreshPlayerBar = [bar] {
            if (bar) bar->Refresh();
        };
        scene_events::Seams().RefreshPlayerProgress = [bar] {
            if (bar) bar->RefreshBars();
        };
    }
    if (auto panelObject = Build("TargetActionPanel", holder->transform())) {
        panelObject->SetName(std::string(TargetActionPanel::ObjectName));
        manager.TargetActionPanelObject = panelObject;
        if (auto* bar = dynamic_cast<ShortcutBar*>(manager.ShortcutBarRef.get())) bar->ActionPanel = panelObject;
        if (auto panel = panelObject->GetComponent<TargetActionPanel>()) {
            panel->Manager = engine::Ref<MainUiManager>(&manager);
            panel->RestartBlink();
        }
    }
}

void ShowWithHud(MainUiManager& manager, engine::GameObject& object) {
    engine::Ref<engine::Transform> holder = manager.transform()->Find(kHolderName);
    auto visibility = holder ? holder->gameObject()->GetComponent<HudVisibility>() : nullptr;
    if (!visibility) return;
    visibility->Followers.push_back(engine::Ref<engine::GameObject>(&object));
    object.SetActive(WorldState::SceneReady);
}
