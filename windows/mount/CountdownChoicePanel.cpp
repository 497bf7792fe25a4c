/*
 * Counts down on a label and sends one of two fixed number pairs as the answer. Update adds up
 * frame time while Active is set, and the two click handlers obey the same flag. When the time is
 * up, Update clears the flag and leaves the default answer to a delayed coroutine.
 */
#include "windows/mount/CountdownChoicePanel.h"

#include <string>

#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"

namespace {

// Without a session the answer is dropped and not tried again.
void SendAnswer(int32_t first, int32_t second) {
    if (auto session = session_view::Session()) session->SendManagerPairRequest2(first, second);
}

}  // namespace

void CountdownChoicePanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnChoiceClick", &CountdownChoicePanel::OnChoiceClick);
    table.Add("OnDefaultClick", &CountdownChoicePanel::OnDefaultClick);
    table.Add("PlayClick", &CountdownChoicePanel::PlayClick);
    table.Add("CountdownTimeoutRoutine", &CountdownChoicePanel::CountdownTimeoutRoutine);
}

void CountdownChoicePanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<CountdownChoicePanel>("CountdownChoicePanel")
        .Field("backdrop", &CountdownChoicePanel::Backdrop)
        .Field("label", &CountdownChoicePanel::Label)
        .Field("countdownLength", &CountdownChoicePanel::CountdownLength);
}

void CountdownChoicePanel::Start() {
    if (Backdrop)
        Backdrop->transform()->SetLocalScale({2.0f * static_cast<float>(engine::Screen::width()), 2.0f * static_cast<float>(engine::Screen::height()), 1});
}

// Both values are cut to whole seconds. With a length of 10, the first frame already shows 9, and
// 0 stands from just after 9 seconds until the time is up at 10. A length of 0 or less runs out on
// the first update.
void CountdownChoicePanel::Update() {
    if (!Active) return;
    Elapsed += engine::Time::deltaTime();
    if (static_cast<int32_t>(Elapsed) < CountdownLength) {
        const auto remaining = static_cast<int32_t>(static_cast<float>(CountdownLength) - Elapsed);
        if (Label) Label->SetText(std::to_string(remaining));
        return;
    }
    if (Label) Label->SetText("0");
    StartCoroutine(CountdownTimeoutRoutine());
    // Keeps the timeout to a single start and shuts out clicks during the delay before the default
    // answer.
    Active = false;
}

engine::Coroutine CountdownChoicePanel::CountdownTimeoutRoutine() {
    co_await engine::WaitForSeconds{TimeoutDelay};
    SendAnswer(DefaultFirst, DefaultSecond);
}

void CountdownChoicePanel::OnChoiceClick() {
    if (Active) SendAnswer(ChoiceFirst, ChoiceSecond);
}

void CountdownChoicePanel::OnDefaultClick() {
    if (Active) SendAnswer(DefaultFirst, DefaultSecond);
}

void CountdownChoicePanel::PlayClick() { GameGlobals::PlayClickSound(); }
