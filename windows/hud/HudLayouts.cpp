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
#include "windows/widgets/PlayerBarPanel.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Prefab.h"
#include "platform/sprite2d/tk2dSprite.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "scene/ActorObject.h"
#include "scene/PlayerActor.h"
#include "scene/SceneEvents.h"
#include "tasks/ScreenFitController.h"
#include "tasks/FunctionMenuBar.h"
#include "tasks/HudOverlayPanel.h"
#include "tasks/PlayerContext.h"
#include "tasks/TaskManager.h"
#include "ui/html/HtmlTextDevice.h"
#include "ui/html/HtmlTextLabel.h"
#include "windows/widgets/CornerMapShared.h"
#include "windows/widgets/PopSeams.h"
#include "windows/widgets/TargetPanelState.h"
#include "ui/WindowRequests.h"
#include "ui/WindowTable.h"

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
    using namespace window_table;
    DeclareWindows("hud", {
        {.id = 73, .name = "CommandTabWindow", .behaviour = "CommandTabWindow", .load = L::CurrentHiding, .parent = P::Frame, .position = {0, -8, 0}, .mode = 12, .kept = true, .menuSound = false, .hidesIndicator = false, .indicatorAside = true},
    });
    DeclareRequests("hud", {
        {0x3800, 73, "ABWCGYFTKO", {0, 0, 1121, 680, 64, -530, 267, 1061, 594}, 0, false, true, false, Carry::Data, 0x3801, 'M'},
    });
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

void ConnectHudSeams(MainUiManager& manager) {
    engine::Ref<MainUiManager> owner(&manager);
    PopSeams::BarState = [] { return HudOverlayPanel::BarState; };
    PopSeams::SkillLabel = [](int32_t skillId) { return PlayerContext::Label(skillId); };
    PopSeams::SkillRowsWithoutStage = [](int32_t skillId) {
        int rows = 0;
        for (const PlayerContext::SkillRow& row : PlayerContext::SkillTable) rows += row[0] == skillId && row[1] == 0 ? 1 : 0;
        return rows;
    };
    PopSeams::RefreshActivityCountdowns = [owner] {
        if (owner && owner->MinimapObject) owner->MinimapObject->SendMessage("RefreshActivityCountdowns");
    };
    PopSeams::UnreadBadge = [owner](int count, bool shown) {
        if (!owner || !owner->TargetActionPanelObject) return;
        if (auto panel = owner->TargetActionPanelObject->GetComponent<TargetActionPanel>()) panel->ShowUnread(count, shown);
    };
    // The corner map counts the unread events with its activities and shows its extra icon only while
    // the top of the screen is free.
    CornerMapShared::ShortcutCountText = [] { return std::to_string(PopSeams::UnreadEvents()); };
    CornerMapShared::ExtraIconAllowed = [] { return target_panel_state::Hidden != 0 && FunctionMenuBar::State != FunctionMenuBar::Shown; };
    PopSeams::SetRichText = [](engine::GameObject& label, engine::GameObject& holder, const std::string& text, int width) {
        (void)label;
        // The markup is the server's or was escaped where other players' words went in; links the
        // text's window does not take are dropped by its relay.
        HtmlTextDevice::Install(true);
        // The plain runs of a layout make way for the laid-out text.
        for (auto& run : holder.GetComponentsInChildren<UILabel>(true))
            if (run && run->gameObject() != &holder) run->gameObject()->SetActive(false);
        engine::Ref<HtmlTextLabel> rich = holder.GetComponent<HtmlTextLabel>();
        if (!rich) rich = holder.AddComponent<HtmlTextLabel>();
        rich->LayoutWidth = width;
        rich->SetText(text);
    };
}

void AttachHudReferences(MainUiManager& manager, engine::Transform& holder) {
    // The hero's status icons, shown with the other pieces while a map is entered.
    if (auto bar = Build("StatusIconBar", &holder)) bar->transform()->SetLocalPosition({0, -110, -5});
    // The server's text events over the map, hidden until one comes.
    engine::Transform* upper = manager.UpperWindowRoot ? manager.UpperWindowRoot->transform() : manager.transform();
    if (!manager.EventTextPanel)
        if (auto panel = Build("HudEventText", upper)) {
            panel->transform()->SetLocalPosition({0, 150, -150});
            if (auto text = panel->transform()->Find("Text")) manager.EventTextLabel = text->gameObject()->GetComponent<UILabel>();
            panel->SetActive(false);
            manager.EventTextPanel = panel;
        }
    // The two marks that turn while the loading indicator shows.
    if (manager.LoadingIndicator && !manager.Spinner1) {
        auto spinner = [&manager](const char* name, float size) {
            auto object = engine::GameObject::Create(name);
            object->transform()->SetParent(manager.LoadingIndicator->transform(), false);
            object->transform()->SetLocalScale({size, size, 1});
            auto sprite = object->AddComponent<UISprite>();
            sprite->SetAtlas(UILayoutRegistry::ResolveAtlas("ui"));
            sprite->SetSpriteName("quality_fx_3");
            sprite->SetDepth(60);
            return object;
        };
        manager.Spinner1 = spinner("Spinner1", 64);
        manager.Spinner2 = spinner("Spinner2", 40);
    }
    // The server notice bar takes the top of the screen: its holder, and the notices it covers.
    if (!manager.NoticeBarHolder) {
        auto bar = engine::GameObject::Create("NoticeBarHolder");
        bar->transform()->SetParent(upper, false);
        manager.NoticeBarHolder = bar;
    }
    if (!manager.NoticeAreaObject) manager.NoticeAreaObject = manager.NoticeAnchor;
    // The status panel goes with a teardown and comes back with the next map.
    if (!manager.SecondaryHud) manager.SecondaryHud = manager.TargetActionPanelObject;
}

void AttachHud(MainUiManager& manager) {
    if (manager.transform()->Find(kHolderName)) return;
    ConnectHudSeams(manager);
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
            ShortcutBarBase* bar = manager.ShortcutBarRef.get();
            frame->Bar = engine::Ref<ShortcutBarBase>(bar);
            // The bar's own screen anchor is the second side.
            if (bar && bar->transform()->parentPointer())
                if (auto anchor = bar->transform()->parentPointer()->gameObject()->GetComponent<UIAnchor>()) frame->SecondSideAnchor = anchor;
            // The arrangement the player chose last time.
            if (engine::PlayerPrefs::GetInt(ScreenFitController::SidePrefKey) == 1) frame->SetHandedness(false);
            // The message lines' links give way to the stick and the shortcut slots under them.
            PopSeams::HeldControls = [stick = frame->HandedObject, bar = frame->Bar] {
                std::vector<engine::GameObject*> controls;
                if (stick) controls.push_back(stick.get());
                if (bar)
                    for (engine::GameObject* slot : bar->SlotObjects()) controls.push_back(slot);
                return controls;
            };
        }
    }
    // The strip along the bottom with the player's two pools and the progress bar; the scene refreshes
    // it when the player record changes.
    if (auto barObject = Build("PlayerBarPanel", holder->transform())) {
        // The strip is the task panel's HUD bar: it rises above the function bar while that is unfolded.
        if (auto* tasks = dynamic_cast<TaskManager*>(manager.Tasks.get())) tasks->hudBar = barObject;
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
        if (ShortcutBarBase* bar = manager.ShortcutBarRef.get()) bar->ActionPanel = panelObject;
        if (auto panel = panelObject->GetComponent<TargetActionPanel>()) {
            panel->Manager = engine::Ref<MainUiManager>(&manager);
            panel->RestartBlink();
        }
    }
    AttachHudReferences(manager, *holder->transform());
}

void ShowWithHud(MainUiManager& manager, engine::GameObject& object) {
    engine::Ref<engine::Transform> holder = manager.transform()->Find(kHolderName);
    auto visibility = holder ? holder->gameObject()->GetComponent<HudVisibility>() : nullptr;
    if (!visibility) return;
    visibility->Followers.push_back(engine::Ref<engine::GameObject>(&object));
    object.SetActive(WorldState::SceneReady);
}
