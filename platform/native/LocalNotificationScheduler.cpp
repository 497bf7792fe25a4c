/*
 * Schedules a morning and an evening notification when the application pauses and removes them
 * when it resumes. Each goes through Schedule, which takes its first date from TodayAt and lets it
 * repeat daily.
 */
#include "platform/native/LocalNotificationScheduler.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/native/LocalNotifications.h"

void LocalNotificationScheduler::DescribeMessages(engine::MessageTable& table) {
    table.Add("OnPause", &LocalNotificationScheduler::OnPause);
    table.Add("ScheduleAll", &LocalNotificationScheduler::ScheduleAll);
    table.Add("CancelAll", &LocalNotificationScheduler::CancelAll);
}

// Has to outlive scene changes, or later pauses would no longer reach it.
void LocalNotificationScheduler::Awake() { DontDestroyOnLoad(gameObject()); }

void LocalNotificationScheduler::OnPause(bool paused) {
    if (paused)
        ScheduleAll();
    else
        CancelAll();
}

void LocalNotificationScheduler::ScheduleAll() {
    const std::string title(Title);
    Schedule(title, std::string(MorningBody), MorningHour);
    Schedule(title, std::string(EveningBody), EveningHour);
}

void LocalNotificationScheduler::Schedule(const std::string& title, const std::string& body, int32_t hour) {
    native::LocalNotification notification;
    (void)title;  // only the body shows: the title is replaced by it
    notification.alertBody = body;
    notification.soundName = native::NotificationServices::DefaultSoundName;
    notification.fireDate = TodayAt(native::NotificationServices::CurrentTime(), hour);
    notification.badgeNumber = 1;
    notification.repeat = native::RepeatInterval::Day;
    native::NotificationServices::ScheduleLocalNotification(notification);
}

void LocalNotificationScheduler::CancelAll() {
    engine::Debug::Log(std::string(ClearedLogText));
    // Two separate calls: one clears the local notifications, the other cancels all of them.
    native::NotificationServices::ClearLocalNotifications();
    native::NotificationServices::CancelAllLocalNotifications();
}

// Goes back to local midnight and adds the hours as seconds: hour 20 adds 72000.
std::time_t LocalNotificationScheduler::TodayAt(std::time_t now, int32_t hour) {
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    // Makes mktime work out whether daylight saving applies at midnight instead of taking over the
    // flag that holds for now.
    local.tm_isdst = -1;
    return std::mktime(&local) + static_cast<std::time_t>(hour) * 3600;
}
