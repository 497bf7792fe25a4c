#pragma once
// Window 78: the elapsed time, a countdown to decide in, a starting progress and two options with
// their bars; each choice is sent as a text command. The countdown lives on in the corner map's
// claim countdown, so closing and reopening the panel does not restart it.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/MessageArg.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "windows/widgets/MountValues.h"

class CornerMapShared;
class UILabel;
class UISlider;

class CommandButtonPanel : public engine::MonoBehaviour {
public:
    static constexpr int WindowId = 78;
    static constexpr std::string_view CommandText = "claim";
    static constexpr std::string_view FirstArgument = "1";  // the quantity input's default text
    static constexpr std::string_view SecondArgument = "2";
    static constexpr std::string_view DigitPrefix = mount_values::TwoDigitPrefix;
    static constexpr std::string_view UnderAMinute = "00";
    static constexpr std::string_view ValuePrefix = "[";
    static constexpr std::string_view ValueSuffix = "]";
    static constexpr std::string_view TimeUpNotice = "Time is up.";
    static constexpr float BarStep = 0.022f;
    static constexpr int32_t CloseKind = 0x3B01;

    struct Group {
        engine::Ref<UILabel> name, value, count;
        engine::Ref<UISlider> start, barA, barB;
        engine::Ref<engine::GameObject> marker;
        uint32_t current = 0, maximum = 0;
        int32_t countValue = 0;
        float target = 0;
    };

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<CornerMapShared> CornerMap;
    engine::Ref<UILabel> HoursLabel, MinutesLabel;
    engine::Ref<UILabel> CountdownMinutesLabel, CountdownSecondsLabel;
    // Each option's widgets, as the layout gives them (copied into the groups at wake).
    engine::Ref<UILabel> FirstName, FirstValue, FirstCount, SecondName, SecondValue, SecondCount;
    engine::Ref<UISlider> FirstStart, FirstBarA, FirstBarB, SecondStart, SecondBarA, SecondBarB;
    engine::Ref<engine::GameObject> FirstMarker, SecondMarker;
    Group First, Second;
    uint32_t StartCurrent = 0, StartMaximum = 0;
    int32_t ElapsedSeconds = 0;
    int32_t CountdownSeconds = 0;

    // The panel's text, or the manager's argument table that holds it.
    void OpenArg(engine::MessageArg arg);
    void Open(const std::string& text);
    void ShowElapsed();
    void ShowCountdown();
    void ChooseFirst();
    void ChooseSecond();
    void PlayClick();
    // The two-digit rule of the labels: 0 to 9 get the digit prefix.
    static std::string TwoDigits(int32_t value);

protected:
    void Awake() override;

private:
    engine::Coroutine RunCountdown();
    engine::Coroutine AnimateFirst();
    engine::Coroutine AnimateSecond();
    engine::Coroutine Animate(Group& group);
    void EndOfCountdown();
    bool FillGroup(Group& group, const std::string& option);
};
