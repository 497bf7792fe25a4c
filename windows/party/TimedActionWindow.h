#pragma once
// The timed action window: a countdown in days, hours, minutes and seconds, a ready mark once the time
// is over, two action buttons (request 0x3f8f) and a dialog that finishes the action at once for a price
// (request 0x3f8d). The pay pop-up is a separate small window with the same price check.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "protocol/records/CurrencyNames.h"

class UILabel;

namespace timed_action {
inline constexpr int32_t Price = 1200;
// The player's balance that the price is compared with, and the entry the countdown belongs to.
int32_t Balance();
int32_t ActiveEntry();
}  // namespace timed_action

class MountActionPanel : public engine::MonoBehaviour {
public:
    static constexpr std::string_view OpeningText = "Time left: ";
    static constexpr std::string_view DayUnit = "d ";
    static constexpr std::string_view HourUnit = "h ";
    static constexpr std::string_view MinuteUnit = "m ";
    static constexpr std::string_view SecondUnit = "s";
    static constexpr float DisplayStep = 0.5f;
    // The caption under the clock: what the window waits for. Until the server gives the time left,
    // that time; while counting, the action; once ready the ready mark speaks and the caption goes.
    static constexpr std::string_view AskingCaption = "Asking for the time left...";
    static constexpr std::string_view CountingCaption = "The action is under way";

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    // The label text for a number of seconds: leading zero parts dropped.
    static std::string CountdownText(int32_t seconds);

    engine::Ref<engine::GameObject> ConfirmDialog;
    engine::Ref<engine::GameObject> InsufficientDialog;
    engine::Ref<UILabel> CountdownLabel;
    engine::Ref<engine::GameObject> ReadyObject;
    engine::Ref<UILabel> ClockCaption;
    int32_t TotalSeconds = 0;
    bool Counting = false;
    float Elapsed = 0;
    float HalfSecondTimer = 0;
    int32_t Remaining = 0;
    int32_t Days = 0;
    int32_t Hours = 0;
    int32_t Minutes = 0;
    int32_t Seconds = 0;
    bool ResumeTask = false;

    void Tick();
    void SetRemainingTime(int32_t seconds);
    void SendFirstAction();
    void SendSecondAction();
    void ShowConfirm();
    void ConfirmPay();
    void CancelConfirm();
    void CloseInsufficient();
    void Close();
    void PostRelease();
    void NoAction(int32_t) {}
    void PlayClick();
    // Set by the interface manager when the window opens for a task that is followed again on closing.
    void SetResumeTask(bool resume) { ResumeTask = resume; }
    // The manager closes the window: the tracked task is followed again when the window was opened so.
    void ResumeTaskOnClose();

protected:
    void Start() override;
    void Update() override { Tick(); }

private:
    void ShowClockCaption();
};

class PayConfirmPopup : public engine::MonoBehaviour {
public:
    static constexpr std::string_view LowBalanceNotice = currency_names::NotEnoughBoundGoldStop;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void Pay();
    void Cancel();
    void PostClose(bool value);
    void PlayClick();
};
