/*
 * Fills a panel from one delimited text, runs its countdown and animates the bars of two options.
 * Awake gathers the layout's widgets into two groups, and Open has to come after it because it
 * writes into those groups. Open reads the text from left to right and starts the three coroutines
 * only when all parts are there. The coroutines work on the member fields, so a field changed
 * later affects the running display. The start of the countdown is shared through
 * CornerMapShared::CountdownA. Pressing a choice only sends a command; at zero a notice and a
 * close message go out.
 */
#include "windows/mount/CommandButtonPanel.h"

#include <memory>
#include <vector>

#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/records/InterPlayer.h"
#include "ui/MainUiManager.h"
#include "windows/widgets/CornerMapShared.h"
#include "windows/widgets/ServerText.h"
#include "windows/widgets/MountValues.h"
#include "windows/mount/PanelText.h"

namespace {

void SetValue(const engine::Ref<UISlider>& slider, float value) {
    if (slider) slider->SetValue(value);
}

// A ratio of two unsigned numbers, 0 for a maximum of 0, held within 0..1.
float Ratio(uint32_t current, uint32_t maximum) {
    if (maximum == 0) return 0;
    // The cast comes before the division: in unsigned arithmetic 30 / 80 would be 0, here it is
    // 0.375. 90 of 80 gives 1.125 and is held at 1.
    const float r = static_cast<float>(current) / static_cast<float>(maximum);
    return r < 0 ? 0 : (r > 1 ? 1 : r);
}

// Empty when the UI root, its manager or the minimap is absent. Open asks again on its next call
// as long as it has no corner map.
engine::Ref<CornerMapShared> FindCornerMap() {
    engine::GameObject* root = GameGlobals::UiRoot.get();
    auto manager = root ? root->GetComponent<MainUiManager>() : engine::Ref<MainUiManager>();
    if (!manager || !manager->MinimapObject) return {};
    return manager->MinimapObject->GetComponent<CornerMapShared>();
}

}  // namespace

// The coroutines are listed beside the button handlers because Open starts them by these names, so
// a renamed entry has to change there too.
void CommandButtonPanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Open", &CommandButtonPanel::OpenArg);
    table.Add("ChooseFirst", &CommandButtonPanel::ChooseFirst);
    table.Add("ChooseSecond", &CommandButtonPanel::ChooseSecond);
    table.Add("PlayClick", &CommandButtonPanel::PlayClick);
    table.Add("RunCountdown", &CommandButtonPanel::RunCountdown);
    table.Add("AnimateFirst", &CommandButtonPanel::AnimateFirst);
    table.Add("AnimateSecond", &CommandButtonPanel::AnimateSecond);
}

void CommandButtonPanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<CommandButtonPanel>("CommandButtonPanel")
        .Field("hours", &CommandButtonPanel::HoursLabel)
        .Field("minutes", &CommandButtonPanel::MinutesLabel)
        .Field("countdownMinutes", &CommandButtonPanel::CountdownMinutesLabel)
        .Field("countdownSeconds", &CommandButtonPanel::CountdownSecondsLabel)
        .Field("firstName", &CommandButtonPanel::FirstName)
        .Field("firstValue", &CommandButtonPanel::FirstValue)
        .Field("firstCount", &CommandButtonPanel::FirstCount)
        .Field("firstStart", &CommandButtonPanel::FirstStart)
        .Field("firstBarA", &CommandButtonPanel::FirstBarA)
        .Field("firstBarB", &CommandButtonPanel::FirstBarB)
        .Field("firstMarker", &CommandButtonPanel::FirstMarker)
        .Field("secondName", &CommandButtonPanel::SecondName)
        .Field("secondValue", &CommandButtonPanel::SecondValue)
        .Field("secondCount", &CommandButtonPanel::SecondCount)
        .Field("secondStart", &CommandButtonPanel::SecondStart)
        .Field("secondBarA", &CommandButtonPanel::SecondBarA)
        .Field("secondBarB", &CommandButtonPanel::SecondBarB)
        .Field("secondMarker", &CommandButtonPanel::SecondMarker)
        .Requires({"Content/First/BarA", "Content/Second/BarA", "Content/Countdown/Minutes", "Content/Elapsed/Hours"});
}

// The groups let FillGroup, Open and Animate treat both options alike. References are copied once,
// so a widget field assigned after this does not reach its group.
void CommandButtonPanel::Awake() {
    First.name = FirstName;
    First.value = FirstValue;
    First.count = FirstCount;
    First.start = FirstStart;
    First.barA = FirstBarA;
    First.barB = FirstBarB;
    First.marker = FirstMarker;
    Second.name = SecondName;
    Second.value = SecondValue;
    Second.count = SecondCount;
    Second.start = SecondStart;
    Second.barA = SecondBarA;
    Second.barB = SecondBarB;
    Second.marker = SecondMarker;
}

std::string CommandButtonPanel::TwoDigits(int32_t value) {
    // A time already past shows as zero, not as a prefixed minus sign.
    if (value < 0) value = 0;
    return value <= 9 ? std::string(DigitPrefix) + std::to_string(value) : std::to_string(value);
}

// An argument that is neither a text nor a table is dropped and nothing opens.
void CommandButtonPanel::OpenArg(engine::MessageArg arg) {
    if (const std::string* text = arg.TryGet<std::string>()) {
        Open(*text);
    } else if (auto table = arg.GetObject<KeyedTable>()) {
        Open(table->GetText(PayloadKey::Text));
    }
}

// An option reads name,value,current,maximum,count. "Ore,3,40,80,0" shows Ore and [3] and gives a
// target of 40 / 80 = 0.5. With fewer than five pieces the group's numbers stay as they were and
// the result is false; pieces past the fifth are ignored.
bool CommandButtonPanel::FillGroup(Group& group, const std::string& option) {
    const auto f = panel_text::Pieces(option, ',');
    if (f.size() < 5) {
        // Filled as far as the option goes.
        if (!f.empty()) SetText(group.name, f[0]);
        if (f.size() > 1) SetText(group.value, std::string(ValuePrefix) + f[1] + std::string(ValueSuffix));
        return false;
    }
    SetText(group.name, f[0]);
    SetText(group.value, std::string(ValuePrefix) + f[1] + std::string(ValueSuffix));
    group.current = panel_text::ToUnsigned(f[2]);
    group.maximum = panel_text::ToUnsigned(f[3]);
    group.countValue = server_text::ToInt(f[4]);
    group.target = Ratio(group.current, group.maximum);
    SetText(group.count, std::to_string(group.countValue));
    return true;
}

// The text reads elapsed#countdown;current#maximum;first#second. Reading stops at the first
// missing part: what was stored by then stays, but the time labels are not written and no
// coroutine starts.
void CommandButtonPanel::Open(const std::string& text) {
    if (!CornerMap) CornerMap = FindCornerMap();
    const auto sections = panel_text::Pieces(panel_text::Head(text), ';');
    if (sections.empty()) return;
    const auto times = panel_text::Pieces(sections[0], '#');
    if (times.empty()) return;
    ElapsedSeconds = server_text::ToInt(times[0]);
    if (times.size() < 2) return;
    CountdownSeconds = server_text::ToInt(times[1]);
    // A shared value other than zero wins over the text, so a reopened panel does not start again
    // from the text's number. Zero means not set: the text's seconds less the player's base are
    // then used and stored, for example 120 - 30 = 90.
    if (CornerMapShared::CountdownA != 0) {
        CountdownSeconds = CornerMapShared::CountdownA;
    } else {
        auto player = session_view::Player();
        // Worked out in 64 bits and clamped before the cast, since the difference may lie outside
        // the 32-bit range.
        const int64_t seeded = static_cast<int64_t>(CountdownSeconds) - (player ? mount_values::CountdownBase(*player) : 0);
        CountdownSeconds = static_cast<int32_t>(seeded < INT32_MIN ? INT32_MIN : seeded > INT32_MAX ? INT32_MAX : seeded);
        CornerMapShared::CountdownA = CountdownSeconds;
    }
    if (sections.size() < 2) return;
    const auto start = panel_text::Pieces(sections[1], '#');
    if (start.empty()) return;
    StartCurrent = panel_text::ToUnsigned(start[0]);
    if (start.size() < 2) return;
    StartMaximum = panel_text::ToUnsigned(start[1]);
    if (sections.size() < 3) return;
    const auto options = panel_text::Pieces(sections[2], '#');
    if (options.empty() || !FillGroup(First, options[0])) return;
    if (options.size() < 2 || !FillGroup(Second, options[1])) return;
    ShowElapsed();
    const float ratio = Ratio(StartCurrent, StartMaximum);
    // Both options start from the same progress: 20 of 100 puts start and barA at 0.2. This has to
    // precede the coroutines, which step on from the sliders' current values.
    for (Group* g : {&First, &Second}) {
        SetValue(g->start, ratio);
        SetValue(g->barA, ratio);
        SetValue(g->barB, 0);
    }
    StartCoroutine("RunCountdown");
    StartCoroutine("AnimateFirst");
    StartCoroutine("AnimateSecond");
    // States 2 and 3 are kept; any other state becomes 1.
    if (CornerMap && CornerMap->CountdownState != 2 && CornerMap->CountdownState != 3) CornerMap->CountdownState = 1;
}

// 3725 seconds give h = 1 and (3725 - 3600) / 60 = 2 minutes; the last 5 seconds are not shown.
// Hours do not wrap at 24.
void CommandButtonPanel::ShowElapsed() {
    int32_t h = ElapsedSeconds / 60 / 60;
    SetText(HoursLabel, TwoDigits(h));
    if (ElapsedSeconds < 60) {
        h = 0;
        SetText(HoursLabel, std::string(UnderAMinute));
    }
    SetText(MinutesLabel, TwoDigits((ElapsedSeconds - h * 3600) / 60));
}

// 125 seconds show as 2 and 5. Minutes are not split into hours, so 3600 seconds show as 60
// minutes.
void CommandButtonPanel::ShowCountdown() {
    int32_t m = CountdownSeconds / 60;
    SetText(CountdownMinutesLabel, TwoDigits(m));
    if (CountdownSeconds < 60) {
        m = 0;
        SetText(CountdownMinutesLabel, std::string(UnderAMinute));
    }
    SetText(CountdownSecondsLabel, TwoDigits(CountdownSeconds - m * 60));
}

// The start value stands for a second before the first decrement. A start of 2 shows 2, 1, 0 and
// ends as soon as 0 appears; a start of 0 or less ends after that first second. The two branches
// keep EndOfCountdown to one call per run.
engine::Coroutine CommandButtonPanel::RunCountdown() {
    ShowCountdown();
    co_await engine::WaitForSecondsRealtime{1.0f};
    if (CountdownSeconds <= 0) {
        EndOfCountdown();
    } else {
        while (CountdownSeconds > 0) {
            --CountdownSeconds;
            ShowCountdown();
            if (CountdownSeconds <= 0) EndOfCountdown();
            co_await engine::WaitForSecondsRealtime{1.0f};
        }
    }
    co_await engine::NextFrame{};
}

// Sends no choice and does not hide the panel itself; closing is left to the handler of the
// message.
void CommandButtonPanel::EndOfCountdown() {
    GameGlobals::ShowNotice(TimeUpNotice);
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(CloseKind, EnvelopeData{}));
}

// Open starts these by name without an argument, so each option has its own entry that passes its
// group. The group goes by reference to a member, which lives as long as the component.
engine::Coroutine CommandButtonPanel::AnimateFirst() { return Animate(First); }
engine::Coroutine CommandButtonPanel::AnimateSecond() { return Animate(Second); }

// Moves a bar by one BarStep per frame, so the speed follows the frame rate. With a count of 0,
// barA runs from the start ratio to the target: 0.2 to 0.5 takes 14 frames. With a positive count,
// whatever its size, barA first fills to 1 and barB then runs from 0 to the target.
engine::Coroutine CommandButtonPanel::Animate(Group& group) {
    while (group.barA) {
        group.barA->SetValue(group.barA->value() + BarStep);
        if (group.countValue <= 0) {
            if (group.barA->value() >= group.target) {
                // The last step can overshoot, so the exact target is set: 0.2 + 14 * 0.022 =
                // 0.508 becomes 0.5. A target below the start ratio is taken on the first pass.
                group.barA->SetValue(group.target);
                co_return;
            }
        } else if (group.barA->value() >= 1.0f) {
            if (!group.barB) co_return;
            group.barB->SetValue(group.barB->value() + BarStep);
            if (group.marker && !group.marker->activeSelf()) group.marker->SetActive(true);
            if (group.barB->value() >= group.target) {
                group.barB->SetValue(group.target);
                co_return;
            }
        }
        co_await engine::NextFrame{};
    }
}

// Without a session the press does nothing. The countdown runs on after a choice.
void CommandButtonPanel::ChooseFirst() {
    if (auto session = session_view::Session()) session->SendTextCommand(CommandText, "", FirstArgument);
}

void CommandButtonPanel::ChooseSecond() {
    if (auto session = session_view::Session()) session->SendTextCommand(CommandText, "", SecondArgument);
}

void CommandButtonPanel::PlayClick() { GameGlobals::PlayClickSound(); }
