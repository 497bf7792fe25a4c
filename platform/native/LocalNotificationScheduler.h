#pragma once
// Reminds the player to come back: while the application is in the background, two notifications fire
// every day at 11:00 and at 20:00 local time; back in the foreground they are removed again and the
// badge is cleared. Lives on an object of the first scene that is kept across scene loads.
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "platform/engine/MonoBehaviour.h"

class LocalNotificationScheduler : public engine::MonoBehaviour {
public:
    static constexpr std::string_view Title = "Cellrealm";
    static constexpr std::string_view MorningBody = "Your companions are gathering. Come back to the realm!";
    static constexpr std::string_view EveningBody = "The evening adventures are starting. Join them now!";
    static constexpr std::string_view ClearedLogText = "local notifications cleared";
    static constexpr int32_t MorningHour = 11;
    static constexpr int32_t EveningHour = 20;

    static void DescribeMessages(engine::MessageTable& table);

    void Awake() override;
    void OnApplicationPause(bool paused) override { OnPause(paused); }

    void OnPause(bool paused);
    void ScheduleAll();
    void Schedule(const std::string& title, const std::string& body, int32_t hour);
    void CancelAll();

    // Today's local midnight of `now`, plus the hours.
    static std::time_t TodayAt(std::time_t now, int32_t hour);
};
