#pragma once
// The minutes:seconds countdown of the timed activity: counts real time from its setup, redraws every
// half second in one of seven colours, and when it ends empties its label and tells the window to mark
// the activity as new.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "windows/widgets/CornerMapShared.h"

class ActivityWindow;
class UILabel;

class ActivityCountdown : public engine::MonoBehaviour {
public:
    static constexpr std::string_view ZeroPrefix = "0";
    static constexpr std::string_view Separator = ":";
    static constexpr float TickSeconds = 0.5f;
    // The seven colours the count cycles through, one a second: the corner map's own.
    static constexpr const std::array<engine::Color, 7>& Colours = CornerMapShared::CountdownColours;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    // Starts (or restarts) counting duration seconds down for the activity.
    void Setup(int32_t duration, int32_t activityId, engine::Ref<ActivityWindow> owner);

    engine::Ref<UILabel> TimeLabel;
    engine::Ref<engine::GameObject> ShownObject;
    std::string MinutesText;
    std::string SecondsText;
    engine::Ref<ActivityWindow> Owner;
    int32_t Duration = 0;
    float Elapsed = 0;
    int32_t Left = 0;
    int32_t Minutes = 0;
    int32_t Seconds = 0;
    float TickTimer = 0;
    int32_t ActivityId = 0;
    bool Finished = false;

protected:
    void Start() override;
    void Update() override;

private:
    void Finish();
};
