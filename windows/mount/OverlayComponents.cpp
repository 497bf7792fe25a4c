/*
 * Holds the behaviour of a waiting overlay, a welcome screen and a plain tag. The overlay covers
 * the screen with a collider and steps its sprite on a timer. The welcome screen sets itself up in
 * Start, fades its panels after a click and, after a delay, tells the interface and the task panel
 * to go on. The three share no state; the first two size their colliders with the same helper.
 */
#include "windows/mount/OverlayComponents.h"

#include <memory>
#include <string>

#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/records/InterPlayer.h"
#include "ui/HudSeams.h"
#include "windows/widgets/PackagedPrefabs.h"

namespace {

// The screen size times the factor, with a depth of 1: a factor of 1.5 on a 960 by 640 screen
// gives 1440 by 960.
engine::Vector3 ScreenBox(float factor) {
    return {factor * static_cast<float>(engine::Screen::width()), factor * static_cast<float>(engine::Screen::height()), 1};
}

}  // namespace

// ---- WaitingOverlay

void WaitingOverlay::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<WaitingOverlay>("WaitingOverlay").Field("sprite", &WaitingOverlay::Sprite).Field("box", &WaitingOverlay::Box);
}

void WaitingOverlay::Start() {
    if (!Box) Box = gameObject()->GetComponent<engine::BoxCollider>();
    // Twice the screen in both directions, so the box still covers it when the object is not
    // exactly in the middle.
    if (Box) Box->SetSize(ScreenBox(2));
}

void WaitingOverlay::Update() {
    Elapsed += engine::Time::deltaTime();
    if (Elapsed <= FrameSeconds) return;
    Elapsed = 0;
    // Frames run 1, 2, 3 and back to 1. Frame begins at 1, so the first change, after more than
    // 0.7 seconds, sets icon_2.
    Frame = Frame >= 3 ? 1 : Frame + 1;
    if (Sprite) Sprite->SetSpriteName(std::string(SpritePrefix) + std::to_string(Frame));
}

// ---- WelcomeScreen

void WelcomeScreen::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnClick", &WelcomeScreen::OnClick);
    table.Add("FollowUp", &WelcomeScreen::FollowUp);
}

void WelcomeScreen::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<WelcomeScreen>("WelcomeScreen")
        .Field("name", &WelcomeScreen::NameLabel)
        .Field("panel1", &WelcomeScreen::Panel1)
        .Field("panel2", &WelcomeScreen::Panel2)
        .Field("panel3", &WelcomeScreen::Panel3)
        .Field("box", &WelcomeScreen::Box);
}

void WelcomeScreen::Start() {
    // The picture is optional: when its prefab cannot be loaded, the rest of the screen is still
    // set up.
    if (auto prefab = packaged_prefabs::Load(PicturePrefab)) {
        if (auto picture = engine::Object::Instantiate(prefab)) {
            picture->transform()->SetParent(transform(), false);
            // The picture's sprite stands on a child, offset so that the window's place (left of the
            // root's middle) puts it in the screen's middle.
            if (auto sprite = picture->GetComponentInChildren<UISprite>(true)) sprite->MakePixelPerfect();
            // The comparison is exact: only an x scale of 906 gets the shifted place, and every
            // other picture goes to the origin.
            const bool wide = picture->transform()->localScale().x == 906.0f;
            picture->transform()->SetLocalPosition(wide ? engine::Vector3{10, 20, 0} : engine::Vector3{0, 0, 0});
            // The picture's own collider is switched off so that it does not take touches in front
            // of this screen's box.
            if (auto collider = picture->GetComponent<engine::Collider>()) collider->SetEnabled(false);
        }
    }
    if (!Box) Box = gameObject()->GetComponent<engine::BoxCollider>();
    if (Box) Box->SetSize(ScreenBox(1.5f));
    if (!Tasks)
        if (auto panel = engine::GameObject::Find(std::string(TaskPanelName))) Tasks = panel->GetComponent<TaskManagerBase>();
    if (NameLabel) {
        auto player = session_view::Player();
        // An unknown player gives an empty text, which is what Update looks for when it fills the
        // name in later.
        NameLabel->SetText(player ? player->Name.Get() : std::string());
    }
    for (auto* panel : {&Panel1, &Panel2, &Panel3})
        if (*panel) (*panel)->SetAlpha(1);
}

void WelcomeScreen::OnClick() {
    Fading = true;
    // From full alpha the fade takes about one second, so the follow-up at 1.5 seconds comes after
    // the panels are gone.
    Invoke("FollowUp", FollowUpDelay);
}

void WelcomeScreen::Update() {
    // A new role's record may come after the screen: its name is filled in once it is known.
    if (NameLabel && NameLabel->text().empty())
        if (auto player = session_view::Player(); player && !player->Name.Get().empty()) NameLabel->SetText(player->Name.Get());
    if (!Fading) return;
    // Panel3 supplies the alpha for all three panels, which keeps them in step. At one unit a
    // second, a frame of 0.02 seconds takes 1 to 0.98.
    const float alpha = (Panel3 ? Panel3->alpha() : 0.0f) - engine::Time::deltaTime();
    for (auto* panel : {&Panel1, &Panel2, &Panel3})
        if (*panel) (*panel)->SetAlpha(alpha);
    if (!Panel1 || Panel1->alpha() <= 0) Fading = false;
}

void WelcomeScreen::FollowUp() {
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(0x3101, EnvelopeData{}));
    // The message goes out whether or not a task panel was found.
    if (Tasks) Tasks->FollowTrackedTask();
}

// ---- SceneTagComponent

void SceneTagComponent::RegisterLayout() { UILayoutRegistry::AddBehaviour<SceneTagComponent>("SceneTagComponent").Field("tag", &SceneTagComponent::Tag); }
