/*
 * Counts seconds down in unscaled time. Setup arms the count, Update adds up frame time and
 * redraws on each tick, and Finish reports the activity to the owner and zeroes Duration so that
 * later frames do nothing. Duration is thus the state as well: above zero counting, zero idle,
 * below zero ending on the next frame.
 */
#include "windows/activity/ActivityCountdown.h"

#include <cmath>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/layout/UILayout.h"
#include "windows/activity/ActivityWindow.h"

namespace {

std::string Padded(int32_t n) { return (n < 10 ? std::string(ActivityCountdown::ZeroPrefix) : std::string()) + std::to_string(n); }

}  // namespace

void ActivityCountdown::DescribeMessages(engine::MessageTable& table) { MonoBehaviour::DescribeMessages(table); }

void ActivityCountdown::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<ActivityCountdown>("ActivityCountdown")
        .Field("timeLabel", &ActivityCountdown::TimeLabel)
        .Field("shownObject", &ActivityCountdown::ShownObject);
}

void ActivityCountdown::Start() {
    if (TimeLabel) TimeLabel->SetText("");
}

void ActivityCountdown::Setup(int32_t duration, int32_t activityId, engine::Ref<ActivityWindow> owner) {
    Duration = duration;
    ActivityId = activityId;
    Owner = std::move(owner);
    if (duration > 0) {
        if (ShownObject) ShownObject->SetActive(true);
        if (Owner) Owner->ClearTimedMark();
    }
    Elapsed = 0;
    TickTimer = 0;
    Finished = false;
}

void ActivityCountdown::Update() {
    if (Duration < 0) {
        Finish();
        return;
    }
    if (Duration == 0) return;
    // Real time, whatever the game's time scale (a scale of 0 must not stop or break the count).
    const float step = engine::Time::unscaledDeltaTime();
    Elapsed += step;
    TickTimer += step;
    if (TickTimer < TickSeconds) return;
    // Only the redraw timer drops its remainder; Elapsed keeps the full time, so the count does
    // not drift.
    TickTimer = 0;
    const auto e = static_cast<int32_t>(std::trunc(Elapsed));
    // A long frame (or a suspension) may step past the end: the count ends there too.
    if (e >= Duration) {
        Finish();
        return;
    }
    if (TimeLabel) TimeLabel->SetColor(Colours[static_cast<size_t>(e % 7)]);
    // With Duration 125 and e = 60, 65 seconds are left: 1 and 5, shown as 01:05, in colour 60 % 7
    // = 4.
    Left = Duration - e;
    Minutes = Left / 60;
    Seconds = Left % 60;
    MinutesText = Padded(Minutes);
    SecondsText = Padded(Seconds);
    if (TimeLabel) TimeLabel->SetText(MinutesText + std::string(Separator) + SecondsText);
}

void ActivityCountdown::Finish() {
    if (TimeLabel) TimeLabel->SetText("");
    // The owner only queues the id here, so Finished is already true when its Update comes to
    // apply the mark.
    if (Owner) Owner->MarkNew(ActivityId);
    Duration = 0;
    Finished = true;
    if (ShownObject) ShownObject->SetActive(false);
}
