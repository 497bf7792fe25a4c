/*
 * Turns clicks on the function bar's buttons into a server request or a local event, and answers
 * clicks on locked functions with a notice. Locking and unlocking switch the collider, the tint
 * and the two parts together, and the lock part's active flag doubles as the stored lock state.
 * LockedButtonNotice follows HudOverlayPanel::BarState each frame, so its collider is enabled only
 * while the bar counts as expanded.
 */
#include "tasks/HudFunctionButton.h"

#include "tasks/HudOverlayPanel.h"

#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIWidget.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterPlayer.h"
#include "startup/StartupFlowController.h"
#include "tasks/HudKeys.h"

void HudFunctionButton::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnClick", &HudFunctionButton::OnClick);
    table.Add("Unlock", &HudFunctionButton::Unlock);
}

void HudFunctionButton::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<HudFunctionButton>("HudFunctionButton")
        .Field("key", &HudFunctionButton::Key)
        .Field("normalPart", &HudFunctionButton::NormalPart)
        .Field("lockPart", &HudFunctionButton::LockPart)
        .Field("tint", &HudFunctionButton::Tint);
}

void HudFunctionButton::Update() {
    if (Cooldown > 0) Cooldown -= engine::Time::deltaTime();
}

void HudFunctionButton::OnClick() {
    if (Key == hud_keys::InspectButtonKey) {
        if (Cooldown > 0) return;
        // Set before the session is looked up, so a click without a session also starts the 2
        // second wait; clicks during the wait are dropped.
        Cooldown = InspectCooldown;
        if (auto session = GameGlobals::Session.Get()) session->SendViewCharacterRequest(0, 0);
        return;
    }
    // The camera gets its size back before the event goes out. ZoomActive is cleared even when
    // there is no main camera.
    if (Key == hud_keys::MapButtonKey && WorldState::UiZoomChanged) {
        StartupFlowController::ZoomActive = false;
        if (engine::Camera* camera = UICamera::MainCamera()) camera->SetOrthographicSize(WorldState::CameraSize);
    }
    // The kind comes from the key: "map" posts 0x0A00. A key outside the table still posts, with
    // kind -1.
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(hud_keys::ButtonEvent(Key), EnvelopeData()));
}

void HudFunctionButton::Lock() {
    if (Tint) Tint->SetColor({1, 0, 0, 1});
    if (LockPart) LockPart->gameObject()->SetActive(true);
    if (NormalPart) NormalPart->gameObject()->SetActive(false);
    if (auto collider = gameObject()->GetComponent<engine::BoxCollider>()) collider->SetEnabled(false);
}

void HudFunctionButton::Unlock() {
    if (auto collider = gameObject()->GetComponent<engine::BoxCollider>()) collider->SetEnabled(true);
    if (Tint) Tint->SetColor({1, 1, 1, 1});
    if (NormalPart) NormalPart->SetColor({1, 1, 1, 1});
    if (LockPart) LockPart->gameObject()->SetActive(false);
    if (NormalPart) NormalPart->gameObject()->SetActive(true);
}

// Reads the part's own flag, so hiding a parent object doesn't change the answer; a button without
// a lock part counts as unlocked, even after Lock.
bool HudFunctionButton::Locked() const { return LockPart && LockPart->gameObject()->activeSelf(); }

void LockedButtonNotice::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnClick", &LockedButtonNotice::OnClick);
}

void LockedButtonNotice::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<LockedButtonNotice>("LockedButtonNotice").Field("key", &LockedButtonNotice::Key);
}

std::string_view LockedButtonNotice::NoticeFor(std::string_view key) {
    if (key == "skill") return "Opens at level 10";
    if (key == "rank") return "Opens at level 20";
    if (key == "friends") return "Opens at level 15";
    if (key == "forges") return "Opens at level 25";
    if (key == "guild") return "Opens at level 30";
    return {};
}

void LockedButtonNotice::Update() {
    if (auto box = gameObject()->GetComponent<engine::BoxCollider>()) {
        const bool expanded = HudOverlayPanel::BarState == 1;
        if (box->enabled() != expanded) box->SetEnabled(expanded);
    }
}

// Has to agree with the levels written out in NoticeFor, since OnClick compares against this
// number but shows that text.
int LockedButtonNotice::LevelFor(std::string_view key) {
    if (key == "skill") return 10;
    if (key == "rank") return 20;
    if (key == "friends") return 15;
    if (key == "forges") return 25;
    if (key == "guild") return 30;
    return 0;
}

void LockedButtonNotice::OnClick() {
    std::string_view notice = NoticeFor(Key);
    if (notice.empty()) return;
    // The server opens a function when it will, not at the level the notice names: a hero already
    // past that level would read the notice as wrong.
    auto session = GameGlobals::Session.Get();
    auto player = session ? session->Player.Get() : nullptr;
    // For "skill", level 9 reads "Opens at level 10" and level 10 already reads "Not open yet".
    // With no session or player the level text stays.
    if (player && player->Level.Get() >= LevelFor(Key)) notice = NotOpenYet;
    GameGlobals::ShowNotice(notice);
}
