/*
 * Stands in for the device's notification service with one process-wide record. Scheduling appends
 * to its list, cancelling empties that list and clearing resets the badge, so neither removal
 * touches the other's data. Nothing here fires, so an entry stays listed past its fire date until
 * it is cancelled or everything is reset.
 */
#include "platform/native/LocalNotifications.h"

#include <ctime>

#include "platform/engine/Debug.h"

namespace native {
namespace {

struct Recorded {
    std::vector<LocalNotification> scheduled;
    int32_t badge = 0;
    int clears = 0;
    int cancels = 0;
};

Recorded& State() {
    static Recorded recorded;
    return recorded;
}

// Local time, to match fire dates built from local hours. With a four-digit year the text takes 16
// characters plus the terminator, within the 32.
std::string DateText(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

}  // namespace

void NotificationServices::ScheduleLocalNotification(const LocalNotification& notification) {
    State().scheduled.push_back(notification);
    // The badge shows once the notification fires; the desktop has no icon to put it on.
    engine::Debug::Log("local notification scheduled for " + DateText(notification.fireDate) +
                       (notification.repeat == RepeatInterval::Day ? " (daily)" : "") + ": " + notification.alertBody);
}

void NotificationServices::ClearLocalNotifications() {
    ++State().clears;
    State().badge = 0;
}

void NotificationServices::CancelAllLocalNotifications() {
    ++State().cancels;
    State().scheduled.clear();
}

const std::vector<LocalNotification>& NotificationServices::ScheduledLocalNotifications() { return State().scheduled; }
int32_t NotificationServices::ApplicationBadge() { return State().badge; }
int NotificationServices::ClearCount() { return State().clears; }
int NotificationServices::CancelCount() { return State().cancels; }
// Leaves Now alone: a clock set by a test stays in force after this.
void NotificationServices::Reset() { State() = Recorded{}; }

// Calling an empty std::function throws, hence the check first.
std::time_t NotificationServices::CurrentTime() { return Now ? Now() : std::time(nullptr); }

}  // namespace native
