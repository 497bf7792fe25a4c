/*
 * Fades a greeting's text lines in one after another and ends the panel when a button is pressed.
 * Start arms IntroRunning, Update starts one fade for each due clock step, and the step after the
 * last line stops the sequence and sets the marker moving. Every button path goes through Close,
 * which resumes the tracked task while the shared WorldState::TaskAutoRun flag is set.
 */
#include "windows/guide/IntroLinesPanel.h"

#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "tasks/TaskManager.h"
#include "ui/MainUiManager.h"
#include "windows/guide/GuideParts.h"

void IntroLinesPanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnLinkClick", &IntroLinesPanel::OnLinkClick);
    table.Add("OnViewClick", &IntroLinesPanel::OnViewClick);
    table.Add("Close", &IntroLinesPanel::Close);
}

void IntroLinesPanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<IntroLinesPanel>("IntroLinesPanel")
        .Field("introLines", &IntroLinesPanel::IntroLines)
        .Field("marker", &IntroLinesPanel::MovingMarker)
        .Field("companionA", &IntroLinesPanel::CompanionA)
        .Field("companionB", &IntroLinesPanel::CompanionB)
        .Field("buttonParent", &IntroLinesPanel::ButtonParent);
}

void IntroLinesPanel::Start() {
    Tasks = engine::GameObject::FindObjectOfType<TaskManager>();
    // The button is shown but cannot be pressed here.
    guide_parts::MakeIntroButton(ButtonParent ? ButtonParent.get() : transform(), nullptr);
    if (!IntroLines.empty() && IntroLines[0]) IntroLines[0]->SetText(guide_parts::HeroName());
    IntroRunning = true;
    if (MovingMarker) {
        // The z of the layout is kept, so only x and y are forced to the start point; the marker
        // stays hidden until the lines have run out.
        const float z = MovingMarker->transform()->localPosition().z;
        MovingMarker->transform()->SetLocalPosition({50, -105, z});
        MovingMarker->SetActive(false);
    }
}

void IntroLinesPanel::Update() {
    if (!IntroRunning || !guide_parts::StepClock(IntroTimer, IntroIndex, engine::Time::deltaTime(), 0.5f)) return;
    // With three lines, indexes 0 to 2 each start a fade, and index 3 falls through to the marker
    // below.
    if (IntroIndex < static_cast<int>(IntroLines.size())) {
        StartCoroutine(guide_parts::FadeIn(engine::Ref<UIWidget>(IntroLines[static_cast<size_t>(IntroIndex)].get()), 0.06f,
                                           {{std::string(CompanionLineA), CompanionA}, {std::string(CompanionLineB), CompanionB}}));
        return;
    }
    IntroRunning = false;
    if (MovingMarker) {
        MovingMarker->SetActive(true);
        const float z = MovingMarker->transform()->localPosition().z;
        guide_parts::MoveTo(MovingMarker, {300, -105, z}, 1.5f, true, true);
    }
}

void IntroLinesPanel::Close() {
    guide_parts::Post(0x3303);
    if (WorldState::TaskAutoRun && Tasks) Tasks->FollowTrackedTask();
}

void IntroLinesPanel::OnLinkClick() {
    // Cleared before Close, which would otherwise start following the tracked task in competition
    // with the link handled below.
    WorldState::TaskAutoRun = false;
    Close();
    // Without the interface root or its manager the panel has still closed, but no link is
    // followed.
    if (!GameGlobals::UiRoot || !GameGlobals::UiRoot->GetComponent<MainUiManager>()) return;
    const std::string_view link = MainUiManager::PrivilegeSeconds > 0 ? LinkB : LinkA;
    if (!Tasks) return;
    WorldState::LastTargetName = std::string(AutoTargetText);
    Tasks->HandleLink(std::string(link), "", false, 0);
}

void IntroLinesPanel::OnViewClick() {
    WorldState::TaskAutoRun = false;
    Close();
    if (auto session = session_view::Session()) session->SendViewCharacterRequest(0, 0);
}
