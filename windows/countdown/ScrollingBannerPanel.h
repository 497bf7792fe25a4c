#pragma once
// The automatic fighting countdown of the game screen: counts a server-given limit down in real time,
// shows the message, and on training maps drops a fading notice line at the top of the screen. When the
// limit runs out it switches automatic fighting off and asks the interface manager to remove it (0x1200);
// for the warning message, the warning time on the label asks for the slide-in countdown (0x1201).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class KeyedTable;
class UILabel;

class ScrollingBannerPanel : public engine::MonoBehaviour {
public:
    static constexpr int32_t RemoveKind = 0x1200;
    static constexpr int32_t WarningKind = 0x1201;
    static constexpr std::string_view WarningMessage = "Automatic fighting on this map ends soon";
    static constexpr std::string_view PadText = "0";
    static constexpr std::string_view Separator = ":";
    static constexpr std::string_view NoHoursText = "00";
    static constexpr std::string_view WarningTimeText = "00:06";
    // The notice is one line: line breaks the server sends (escaped or not) become spaces.
    static constexpr std::string_view BreakEscaped = "\\n";
    static constexpr std::string_view BreakSpace = " ";
    static constexpr std::string_view Break = "\n";
    static constexpr std::string_view BreakSpaceToo = " ";
    static constexpr float TickSeconds = 0.5f;
    static constexpr int NoticeAnchorSide = 3;  // top
    static constexpr float NoticeAnchorOffsetY = -0.24f;
    static constexpr float NoticeScale = 32;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    // A part of the time: the pad text before values below 10.
    static std::string PartText(int32_t value);

    // The countdown table of interface-queue kind 0x8006 (seconds entry, text entry).
    void Show(std::shared_ptr<KeyedTable> table);
    // The manager removes the panel: the notice lines go with it.
    void DestroyHolder();

    engine::Ref<UILabel> TimeLabel;
    engine::Ref<UILabel> MessageLabel;
    engine::Ref<engine::GameObject> NoticePrefab;  // a template of the layout, never shown itself
    engine::Ref<engine::GameObject> NoticeRoot;
    std::string HoursText, MinutesText, SecondsText;
    int32_t TotalSeconds = 0;
    float Elapsed = 0;
    int32_t Remaining = 0;
    int32_t Hours = 0, Minutes = 0, Seconds = 0;
    float TickTimer = 0;
    bool Running = false;
    bool WarnEnabled = false;
    bool WarnPending = false;

protected:
    void Update() override;

private:
    void Tick();
    // The remaining time on the label (hours only when there are any); the warning time asks for the
    // slide-in countdown.
    void ShowRemaining(int32_t remaining);
    void AddNotice();
    engine::Transform* NoticeLayer() const;
};
