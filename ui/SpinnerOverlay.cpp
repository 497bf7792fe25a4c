/*
 * Runs the overlay on accumulated frame time: Start finds the manager and resets the clock, then
 * each Update turns the spinner and, once the delay has passed, lowers the alpha until the close
 * message goes out.
 */
#include "ui/SpinnerOverlay.h"

#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/layout/UILayout.h"
#include "ui/MainUiManager.h"

void SpinnerOverlay::DescribeMessages(engine::MessageTable& table) { MonoBehaviour::DescribeMessages(table); }

void SpinnerOverlay::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<SpinnerOverlay>("SpinnerOverlay")
        .Field("panels", &SpinnerOverlay::Panels)
        .Field("spinner", &SpinnerOverlay::Spinner)
        .Field("delay", &SpinnerOverlay::Delay)
        .Field("fade", &SpinnerOverlay::FadeDuration)
        .Field("speed", &SpinnerOverlay::Speed);
}

void SpinnerOverlay::Post(int32_t kind) {
    if (Manager) Manager->OnMessage(kind);
}

void SpinnerOverlay::Start() {
    // Must precede the first Post, which drops the message while Manager is empty.
    if (GameGlobals::UiRoot) Manager = GameGlobals::UiRoot->GetComponent<MainUiManager>();
    Post(AppearedKind);
    Elapsed = 0;
    Alpha = 1;
}

void SpinnerOverlay::Update() {
    const float dt = engine::Time::deltaTime();
    Elapsed += dt;
    if (Spinner) Spinner->transform()->Rotate({0, 0, -Speed * dt});
    // With the default delay of 1 s and fade of 0.5 s, the close is posted about 1.5 s after
    // Start.
    if (Elapsed <= Delay) return;
    // A fade of 0 s closes at the first fading frame.
    Alpha -= FadeDuration > 0 ? dt / FadeDuration : 2.0f;
    if (Alpha > 0) {
        for (auto& panel : Panels)
            if (panel) panel->SetAlpha(Alpha);
    } else {
        Post(CloseKind);
    }
}
