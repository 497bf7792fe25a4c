/*
 * Runs the countdown window of a timed action and the small pay pop-up that shares its price
 * check. SetRemainingTime, reached as a message from the interface queue, starts the count or
 * marks the action ready; Tick then adds up frame time and rewrites the label until the time is
 * over. The action buttons send their requests through the session and then ask for the remaining
 * time again, so that the answer can restart the count. Closing is not done here: the windows post
 * message kinds for it.
 */
#include "windows/party/TimedActionWindow.h"

#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterPlayer.h"
#include "ui/HudSeams.h"
#include "ui/MainUiManager.h"
#include "windows/party/PartyCommon.h"

namespace timed_action {

// Without a player the balance reads 0, which is below Price, so PayForAction refuses.
int32_t Balance() {
    auto player = party::Player();
    return player ? static_cast<int32_t>(player->CurrencyB) : 0;
}

// WireTimedAction sends the same player value when the window opens, so SendEntryQuery repeats
// that question. It is 0 without a player.
int32_t ActiveEntry() {
    auto player = party::Player();
    return player ? static_cast<int32_t>(player->Value100) : 0;
}

}  // namespace timed_action

namespace {

void SendTriple(int32_t a, int32_t b, int32_t c) {
    if (auto session = party::Session()) session->SendPanelTripleValue(a, b, c);
}

void SendEntryQuery() {
    if (auto session = party::Session()) session->SendPanelSelectValue2(timed_action::ActiveEntry());
}

// Finishes the action for the price; false (and nothing sent) when the balance is too low.
bool PayForAction() {
    // A balance equal to the price is enough: 1199 is refused, 1200 goes through. Nothing is
    // deducted here.
    if (timed_action::Balance() < timed_action::Price) return false;
    if (auto session = party::Session()) session->SendPanelSelectValue(0);
    return true;
}

}  // namespace

// ---- MountActionPanel

void MountActionPanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    // PartyRoutes.cpp sends SetRemainingTime and SetResumeTask by these strings, so a name changed
    // here must change there too.
    table.Add("SetRemainingTime", &MountActionPanel::SetRemainingTime);
    table.Add("SetResumeTask", &MountActionPanel::SetResumeTask);
    table.Add("ResumeTaskOnClose", &MountActionPanel::ResumeTaskOnClose);
    table.Add("SendFirstAction", &MountActionPanel::SendFirstAction);
    table.Add("SendSecondAction", &MountActionPanel::SendSecondAction);
    table.Add("ShowConfirm", &MountActionPanel::ShowConfirm);
    table.Add("ConfirmPay", &MountActionPanel::ConfirmPay);
    table.Add("CancelConfirm", &MountActionPanel::CancelConfirm);
    table.Add("CloseInsufficient", &MountActionPanel::CloseInsufficient);
    table.Add("Close", &MountActionPanel::Close);
    table.Add("PostRelease", &MountActionPanel::PostRelease);
    table.Add("NoAction", &MountActionPanel::NoAction);
    table.Add("PlayClick", &MountActionPanel::PlayClick);
}

void MountActionPanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<MountActionPanel>("MountActionPanel")
        .Field("confirmDialog", &MountActionPanel::ConfirmDialog)
        .Field("insufficientDialog", &MountActionPanel::InsufficientDialog)
        .Field("countdownLabel", &MountActionPanel::CountdownLabel)
        .Field("readyObject", &MountActionPanel::ReadyObject)
        .Field("clockCaption", &MountActionPanel::ClockCaption);
}

// Once a larger unit is shown, the smaller ones follow even at zero, and seconds are always
// written. 3605 gives "Time left: 1h 0m 5s", 86400 gives "Time left: 1d 0h 0m 0s" and 0 gives
// "Time left: 0s".
std::string MountActionPanel::CountdownText(int32_t r) {
    const int32_t days = r / 86400;
    const int32_t hours = r % 86400 / 3600;
    const int32_t minutes = r % 86400 % 3600 / 60;
    const int32_t seconds = r % 86400 % 3600 % 60;
    std::string text(OpeningText);
    auto pair = [&text](int32_t n, std::string_view unit) { text += std::to_string(n) + std::string(unit); };
    if (days != 0) pair(days, DayUnit);
    if (days != 0 || hours != 0) pair(hours, HourUnit);
    if (days != 0 || hours != 0 || minutes != 0) pair(minutes, MinuteUnit);
    pair(seconds, SecondUnit);
    return text;
}

void MountActionPanel::Start() {
    party::SetShown(ConfirmDialog, false);
    party::SetShown(InsufficientDialog, false);
    party::SetShown(ReadyObject, false);
    ShowClockCaption();
}

// Reads the ready mark's visibility and Counting, so callers must update both first; otherwise the
// caption describes the previous state.
void MountActionPanel::ShowClockCaption() {
    if (!ClockCaption) return;
    const bool ready = ReadyObject && ReadyObject->activeSelf();
    ClockCaption->gameObject()->SetActive(!ready);
    ClockCaption->SetText(std::string(Counting ? CountingCaption : AskingCaption));
}

void MountActionPanel::SetRemainingTime(int32_t seconds) {
    // The label stays blank until Tick's first display step, half a second into the new count.
    if (CountdownLabel) CountdownLabel->SetText("");
    // This keeps the figure as received: Tick compares it with Elapsed and never lowers it, and
    // the action buttons test it.
    TotalSeconds = seconds;
    if (seconds > 0) {
        party::SetShown(ReadyObject, false);
        // Both timers restart, so a new time replaces a running count instead of continuing it.
        Elapsed = 0;
        HalfSecondTimer = 0;
        Counting = true;
    } else {
        party::SetShown(ReadyObject, true);
        Counting = false;
    }
    ShowClockCaption();
}

void MountActionPanel::Tick() {
    if (!Counting) return;
    // Real seconds, whatever the time scale (a paused game still counts down).
    const float d = engine::Time::unscaledDeltaTime();
    // Elapsed keeps the whole sum while HalfSecondTimer is reset at each refresh, so time dropped
    // from the refresh timer is not lost to the countdown.
    Elapsed += d;
    HalfSecondTimer += d;
    if (HalfSecondTimer < DisplayStep) return;
    HalfSecondTimer = 0;
    const auto e = static_cast<int32_t>(Elapsed);
    // Equality still counts as running, so zero is displayed before the ready mark. With a total
    // of 10, an elapsed 10.4 truncates to 10 and shows "0s"; the first refresh at 11 or more ends
    // the count.
    if (TotalSeconds >= e) {
        Remaining = TotalSeconds - e;
        Days = Remaining / 86400;
        Hours = Remaining % 86400 / 3600;
        Minutes = Remaining % 86400 % 3600 / 60;
        Seconds = Remaining % 86400 % 3600 % 60;
        if (CountdownLabel) CountdownLabel->SetText(CountdownText(Remaining));
        return;
    }
    if (CountdownLabel) CountdownLabel->SetText("");
    party::SetShown(ReadyObject, true);
    Counting = false;
    ShowClockCaption();
}

// The query goes last, after the requests that may change the time it asks about.
void MountActionPanel::SendFirstAction() {
    SendTriple(1, 0, 0);
    if (TotalSeconds > 0) SendTriple(0, 1, 0);
    SendEntryQuery();
}

void MountActionPanel::SendSecondAction() {
    // With no time given, or a time of zero or less, the button opens the price dialog and sends
    // nothing; ConfirmPay continues from there.
    if (TotalSeconds > 0) {
        SendTriple(0, 1, 0);
        SendEntryQuery();
        return;
    }
    party::SetShown(ConfirmDialog, true);
}

void MountActionPanel::ShowConfirm() { party::SetShown(ConfirmDialog, true); }

void MountActionPanel::ConfirmPay() {
    // The confirm dialog closes whatever the result, so it never stays up together with the dialog
    // about the low balance.
    const bool paid = PayForAction();
    party::SetShown(ConfirmDialog, false);
    if (!paid) party::SetShown(InsufficientDialog, true);
}

void MountActionPanel::CancelConfirm() { party::SetShown(ConfirmDialog, false); }

void MountActionPanel::CloseInsufficient() {
    party::SetShown(InsufficientDialog, false);
    party::Post(0x1702);
}

void MountActionPanel::Close() { party::Post(0x1701); }

void MountActionPanel::PostRelease() {
    // The envelope carries a reference to this window's own object, so the receiver can tell which
    // object the message concerns.
    party::Post(0x3000, EnvelopeData(std::make_shared<engine::Ref<engine::GameObject>>(gameObject())));
}

void MountActionPanel::PlayClick() { GameGlobals::PlayClickSound(); }

void MountActionPanel::ResumeTaskOnClose() {
    if (!ResumeTask) return;
    // Cleared before the task is followed, so a second call does nothing until SetResumeTask sets
    // the flag again.
    ResumeTask = false;
    engine::GameObject* root = GameGlobals::UiRoot.get();
    auto manager = root ? root->GetComponent<MainUiManager>() : engine::Ref<MainUiManager>();
    if (manager && manager->Tasks) manager->Tasks->FollowTrackedTask();
}

// ---- PayConfirmPopup

void PayConfirmPopup::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Pay", &PayConfirmPopup::Pay);
    table.Add("Cancel", &PayConfirmPopup::Cancel);
    table.Add("PostClose", &PayConfirmPopup::PostClose);
    table.Add("PlayClick", &PayConfirmPopup::PlayClick);
}

void PayConfirmPopup::RegisterLayout() { UILayoutRegistry::AddBehaviour<PayConfirmPopup>("PayConfirmPopup"); }

void PayConfirmPopup::Pay() {
    PlayClick();
    // A balance that is too low leaves the pop-up open under the notice. Success posts the same
    // 0x1311 with true that Cancel posts, so that message does not tell the two apart.
    if (PayForAction())
        PostClose(true);
    else
        GameGlobals::ShowNotice(LowBalanceNotice);
}

void PayConfirmPopup::Cancel() {
    PlayClick();
    PostClose(true);
}

void PayConfirmPopup::PostClose(bool value) { party::Post(0x1311, Value::Bool(value)); }

void PayConfirmPopup::PlayClick() { GameGlobals::PlayClickSound(); }
