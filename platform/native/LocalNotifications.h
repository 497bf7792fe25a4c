#pragma once
// The device's local notifications: scheduled with an alert body, the default sound, a badge number, a
// fire date and a repeat interval; delivered ones cleared (which clears the badge too) and scheduled
// ones cancelled. On the desktop nothing is shown: every call is recorded and logged, and the records
// are what tests read. Main thread only.
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace native {

enum class RepeatInterval { None, Day };

struct LocalNotification {
    std::string alertBody;
    std::string soundName;  // empty: silent
    int32_t badgeNumber = 0;
    std::time_t fireDate = 0;  // seconds since the epoch
    RepeatInterval repeat = RepeatInterval::None;
};

class NotificationServices {
public:
    static constexpr const char* DefaultSoundName = "default";

    static void ScheduleLocalNotification(const LocalNotification& notification);
    // Delivered notifications are removed and the application's badge goes back to 0.
    static void ClearLocalNotifications();
    static void CancelAllLocalNotifications();

    static const std::vector<LocalNotification>& ScheduledLocalNotifications();
    static int32_t ApplicationBadge();
    // How many times each of the two removals ran (a test reads them).
    static int ClearCount();
    static int CancelCount();
    // Forgets everything recorded (tests).
    static void Reset();

    // The current time; the system clock unless a test sets another.
    static inline std::function<std::time_t()> Now;
    static std::time_t CurrentTime();
};

}  // namespace native
