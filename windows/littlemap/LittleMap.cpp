/*
 * Runs the corner map: clock, battery, hero coordinates, activity count, two countdown badges and
 * the buttons around them. Update first takes over countdown values the manager has changed,
 * advances them in real time, writes them back, and then does the slower display work on a
 * fifth-of-a-second tick. The activity count comes from session data and is recounted when a timed
 * entry falls due. Buttons either post a numbered message to the interface or send a text command
 * through the session.
 */
#include "windows/littlemap/LittleMap.h"

#include <ctime>
#include <mutex>

#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "platform/base/Ticks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/ValueList.h"
#include "protocol/records/InterMapInfo.h"
#include "scene/DisplayPixesObject.h"
#include "startup/native/NativeBridge.h"
#include "tween/TweenEngine.h"
#include "ui/MainUiManager.h"
#include "ui/WindowCommand.h"

namespace {

std::string TwoDigits(int32_t n) { return (n < 10 ? std::string(LittleMap::ZeroPrefix) : std::string()) + std::to_string(n); }

// Whole seconds, compared with the entries' receive times, so both have to count from the same
// starting point.
int64_t NowSeconds() { return base::UtcTicksNow() / base::kTicksPerSecond; }

// Tolerates an empty reference and touches the object just when its state differs, which lets the
// per-frame code call it freely.
void SetShown(const engine::Ref<engine::GameObject>& g, bool shown) {
    if (g && g->activeSelf() != shown) g->SetActive(shown);
}

bool Shown(const engine::Ref<engine::GameObject>& g) { return g && g->activeSelf(); }

}  // namespace

void LittleMap::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("BatteryLoop", &LittleMap::BatteryLoop);
    table.Add("StopCountdown", &LittleMap::StopCountdown);
    table.Add("RefreshActivityCountdowns", &LittleMap::RefreshActivityCountdowns);
    table.Add("ApplyFeatureFlags", &LittleMap::ApplyFeatureFlags);
    table.Add("OnToggleClick", &LittleMap::OnToggleClick);
    table.Add("ApplyKeepExpanded", &LittleMap::ApplyKeepExpanded);
    table.Add("OnOverlayToggleClick", &LittleMap::OnOverlayToggleClick);
    table.Add("OpenFeature", &LittleMap::OpenFeature);
    table.Add("OnFeatureButtonA", &LittleMap::OnFeatureButtonA);
    table.Add("OnFeatureButtonB", &LittleMap::OnFeatureButtonB);
    table.Add("OnFeatureButtonC", &LittleMap::OnFeatureButtonC);
    table.Add("OnCountdownBClick", &LittleMap::OnCountdownBClick);
    table.Add("SendFeatureCommand", &LittleMap::SendFeatureCommand);
    table.Add("TravelByMap", &LittleMap::TravelByMap);
    table.Add("Show", &LittleMap::Show);
    table.Add("Reset", &LittleMap::Reset);
    table.Add("SetCountdownB", &LittleMap::SetCountdownB);
    table.Add("PlayClick", &LittleMap::PlayClick);
    table.Add("FoldBack", &LittleMap::FoldBack);
}

void LittleMap::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<LittleMap>("LittleMap")
        .Field("clock", &LittleMap::ClockLabel)
        .Field("batteryBar", &LittleMap::BatteryBar)
        .Field("batteryIcon", &LittleMap::BatteryIcon)
        .Field("coordinates", &LittleMap::CoordinateLabel)
        .Field("info", &LittleMap::InfoLabel)
        .Field("toggleArrow", &LittleMap::ToggleArrow)
        .Field("toggleSprite", &LittleMap::ToggleSprite)
        .Field("overlayToggleSprite", &LittleMap::OverlayToggleSprite)
        .Field("activityCount", &LittleMap::ActivityCountLabel)
        .Field("activityBadge", &LittleMap::ActivityBadge)
        .Field("activityBadgeFrame", &LittleMap::ActivityBadgeFrame)
        .Field("coordinateFrame", &LittleMap::CoordinateFrame)
        .Field("panel", &LittleMap::Panel)
        .Field("eventIcon", &LittleMap::EventIcon)
        .Field("extraIcon", &LittleMap::ExtraIcon)
        .Field("countdownBadgeA", &LittleMap::CountdownBadgeA)
        .Field("countdownLabelA", &LittleMap::CountdownLabelA)
        .Field("countdownBadgeB", &LittleMap::CountdownBadgeB)
        .Field("countdownLabelB", &LittleMap::CountdownLabelB)
        .Field("keepExpanded", &LittleMap::KeepExpanded);
}

void LittleMap::LoadInto(MainUiManager& manager) {
    engine::Ref<MainUiManager> owner(&manager);
    manager.LoadWindow("LittleMap", [owner](const std::shared_ptr<engine::Asset>& asset, const EnvelopeData&) {
        auto prefab = std::dynamic_pointer_cast<engine::Prefab>(asset);
        // The window arrives through a callback, so the manager is checked again here before
        // anything is attached to it.
        if (!owner || !prefab) return;
        auto map = engine::Object::Instantiate(*prefab);
        if (!map) return;
        map->transform()->SetParent(owner->transform(), false);
        // What was put under the stand-in object moves over to the corner map.
        if (auto old = owner->MinimapObject) {
            // Walks a copy of the child list, because SetParent takes each child out of the list
            // being read.
            for (engine::Transform* child : std::vector<engine::Transform*>(old->transform()->children())) child->SetParent(map->transform(), false);
            engine::Object::Destroy(old);
        }
        owner->MinimapObject = map;
    }, EnvelopeData{});
}

void LittleMap::Awake() {
    // A manager set beforehand is kept; otherwise it is looked up on the interface root.
    if (!Manager && GameGlobals::UiRoot) Manager = GameGlobals::UiRoot->GetComponent<MainUiManager>();
}

void LittleMap::Post(int32_t kind) { GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(kind, EnvelopeData{})); }

// Minutes and seconds without hours: 125 gives 2 minutes and 125 - 120 = 5 seconds, both padded to
// two digits. From 6000 seconds on the minutes take three digits.
std::string LittleMap::CountdownText(int32_t s) {
    const int32_t minutes = s >= 60 ? s / 60 : 0;
    const std::string m = s >= 60 ? TwoDigits(minutes) : std::string(ZeroMinutes);
    return m + std::string(ClockSeparator) + TwoDigits(s - minutes * 60);
}

// Takes over a manager value just where it differs from what this map last pushed, meaning that
// something else wrote it. If 30 was pushed and the manager still holds 30, the map's own count
// goes on; if it now holds 60, 60 wins.
void LittleMap::PullRetry() {
    if (!Manager) return;
    const CornerMapRetry& r = Manager->CornerRetry;
    if (r.mode != pushed_[0]) CountdownState = r.mode;
    if (r.count != pushed_[1]) RetryCount = r.count;
    if (r.value != pushed_[2]) CountdownB = r.value;
    if (r.countdownActive != pushed_[3]) CountdownA = r.countdownActive;
}

void LittleMap::PushRetry() {
    if (!Manager) return;
    CornerMapRetry& r = Manager->CornerRetry;
    r.mode = CountdownState;
    r.count = RetryCount;
    r.value = CountdownB;
    r.countdownActive = CountdownA;
    // The order must match the indices PullRetry compares; a swapped pair would look like a change
    // from outside and overwrite the running values.
    pushed_ = {r.mode, r.count, r.value, r.countdownActive};
}

void LittleMap::Update() {
    // Pull, advance, push: pushing before the pull would wipe out what the manager was given since
    // the last frame.
    PullRetry();
    UpdateCountdowns();
    PushRetry();
    UpdateTicks();
}

void LittleMap::UpdateCountdowns() {
    // Countdowns and the recount keep real-time pace whatever the time scale.
    const float real = engine::Time::unscaledDeltaTime();
    if (CountdownA > 0) {
        CountdownClockA += real;
        if (CountdownClockA >= 1) {
            // Subtracting one second instead of clearing the clock keeps the remainder. After a
            // frame of 3.2 seconds the clock goes 2.2, 1.2, 0.2, so three seconds are counted off
            // over three frames.
            CountdownClockA -= 1;
            --CountdownA;
            ShowCountdownA();
        }
        if (!Shown(CountdownBadgeA) && CountdownBadgeA && EventIcon) {
            CountdownBadgeA->transform()->SetLocalPosition(EventIcon->transform()->localPosition());
            // The badge comes with its time, not as an empty box until the first second has passed.
            ShowCountdownNow(CountdownLabelA, CountdownA, ColourIndexA);
            SetShown(CountdownBadgeA, true);
        }
    } else {
        if (CountdownState == 1) {
            // State 1 stands for a request still to be sent once the countdown is at zero. Moving
            // to 2 first means the following frames do not send it again.
            CountdownState = 2;
            if (auto session = GameGlobals::Session.Get()) session->SendTextCommand(CountdownCommand, "", CountdownTail);
        }
        SetShown(CountdownBadgeA, false);
    }
    if (CountdownB > 0) {
        CountdownClockB += real;
        if (CountdownClockB >= 1) {
            CountdownClockB -= 1;
            --CountdownB;
            ShowCountdownB();
        }
        if (CountdownBadgeB && EventIcon) {
            auto p = EventIcon->transform()->localPosition();
            // The place is worked out every frame because badge A can come and go: beside a
            // visible A, badge B stands 130 to the left, otherwise right at the event icon.
            if (Shown(CountdownBadgeA)) p.x -= 130;
            CountdownBadgeB->transform()->SetLocalPosition(p);
            if (!Shown(CountdownBadgeB)) ShowCountdownNow(CountdownLabelB, CountdownB, ColourIndexB);
            SetShown(CountdownBadgeB, true);
        }
    } else {
        SetShown(CountdownBadgeB, false);
    }
    if (NextDueSeconds > 0) {
        HalfSecondClock += real;
        if (HalfSecondClock > 0.5f) {
            // Takes off the time that really passed, not a fixed half second. At zero or below the
            // entries are counted anew, which may set the next waiting time.
            NextDueSeconds -= HalfSecondClock;
            HalfSecondClock = 0;
            if (NextDueSeconds <= 0) RefreshActivityCountdowns();
        }
    }
}

// Uses scaled time, unlike the countdowns, so these displays slow down or stop with the game's
// time scale.
void LittleMap::UpdateTicks() {
    TickClock += engine::Time::deltaTime();
    if (TickClock <= 0.2f) return;
    TickClock = 0;
    if (auto* hero = WorldState::Hero.get()) {
        const int32_t x = hero->GetCellX();
        const int32_t y = hero->GetCellY();
        // The label is rewritten when the hero changes cell or when the frame was hidden, not on
        // each tick.
        if (x != ShownCell[0] || y != ShownCell[1] || !Shown(CoordinateFrame)) {
            ShownCell = {x, y};
            if (CoordinateLabel) CoordinateLabel->SetText(std::to_string(x) + std::string(CoordinateSeparator) + std::to_string(y));
            SetShown(CoordinateFrame, true);
        }
    } else {
        if (CoordinateLabel) CoordinateLabel->SetText("");
        if (InfoLabel) InfoLabel->SetText("");
        SetShown(CoordinateFrame, false);
        // Forgets the last cell, so the coordinates are written again when a hero is back.
        ShownCell = {-1, -1};
    }
    // The event icon gives way to the badges, which are placed at its position.
    if (ShowEventIcon)
        SetShown(EventIcon, !Shown(CountdownBadgeA) && !Shown(CountdownBadgeB));
    else
        SetShown(EventIcon, false);
    // Without a callback set, the flag alone decides.
    SetShown(ExtraIcon, ShowExtraIcon && (!ExtraIconAllowed || ExtraIconAllowed()));
    // Five ticks of a little over 0.2 seconds each: the clock is refreshed about once a second at
    // normal time scale.
    if (++TickCount >= 5) {
        TickCount = 0;
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        if (ClockLabel) ClockLabel->SetText(TwoDigits(local.tm_hour) + std::string(ClockSeparator) + TwoDigits(local.tm_min));
    }
}

// Writes the time without moving on to the next colour, for a badge that is just appearing. The
// modulo keeps the colour index inside the array.
void LittleMap::ShowCountdownNow(const engine::Ref<UILabel>& label, int32_t seconds, int32_t colour) {
    if (!label) return;
    label->SetText(CountdownText(seconds));
    label->SetColor(CountdownColours[static_cast<size_t>(colour) % CountdownColours.size()]);
}

void LittleMap::ShowCountdownA() {
    if (CountdownLabelA) CountdownLabelA->SetText(CountdownText(CountdownA));
    // Each counted second moves to the next colour and wraps to the first after the last.
    ColourIndexA = (ColourIndexA + 1) % static_cast<int32_t>(CountdownColours.size());
    if (CountdownLabelA) CountdownLabelA->SetColor(CountdownColours[static_cast<size_t>(ColourIndexA)]);
}

void LittleMap::ShowCountdownB() {
    if (CountdownLabelB) CountdownLabelB->SetText(CountdownText(CountdownB));
    ColourIndexB = (ColourIndexB + 1) % static_cast<int32_t>(CountdownColours.size());
    if (CountdownLabelB) CountdownLabelB->SetColor(CountdownColours[static_cast<size_t>(ColourIndexB)]);
}

// Reads the battery when started and then every 120 seconds. The loop has no end of its own;
// StopCountdown stops and restarts it.
engine::Coroutine LittleMap::BatteryLoop() {
    while (true) {
        const float level = _batteryMoniter();
        // A device that reports no level (a desktop without a battery) shows a full one.
        BatteryLevel = level < 0 ? 1.0f : level;
        if (BatteryIcon) BatteryIcon->SetSpriteName(std::string(BatteryLevel <= 0.2f ? BatteryLowLook : BatteryLook));
        if (BatteryBar) BatteryBar->SetValue(BatteryLevel);
        co_await engine::WaitForSeconds{120};
    }
}

void LittleMap::StopCountdown() {
    SetShown(ActivityBadgeFrame, false);
    SetShown(ActivityBadge, false);
    if (ActivityCountLabel) ActivityCountLabel->SetText("");
    SetShown(CountdownBadgeA, false);
    SetShown(CountdownBadgeB, false);
    RetryCount = 0;
    CountdownB = 0;
    CountdownState = 0;
    CountdownA = 0;
    // Overwrites what the manager holds at once. A value written there since the last pull would
    // otherwise come back over these zeros in the next Update.
    PushRetry();
    // Stopped before it is started, so that repeated calls do not leave several battery loops
    // running.
    StopCoroutine(BatteryRoutine);
    if (gameObject()->activeInHierarchy()) StartCoroutine(BatteryRoutine);
}

// Returns -1 when there is no table, which callers tell apart from 0, a table with nothing due.
int32_t LittleMap::CountDueTimedEntries() {
    auto session = GameGlobals::Session.Get();
    auto entries = session ? session->GetTimedEntries() : nullptr;
    if (!entries) return -1;
    const int64_t now = NowSeconds();
    int32_t count = 0;
    entries->ForEach([&](const Value&, const Value& value) {
        auto entry = value.AsTable();
        if (!entry) return;
        const int64_t due = entry->Get(PayloadKey::ReceiveTime).AsInt64() + entry->GetInt32(PayloadKey::TimedValue);
        // An entry received at 1000 with a value of 60 is due at 1060 and counts from that very
        // second; at 1050 it leaves 10 seconds to wait.
        if (now >= due)
            ++count;
        else
            NextDueSeconds = static_cast<float>(due - now);
    });
    return count;
}

void LittleMap::RefreshActivityCountdowns() {
    auto markers = Manager ? Manager->MarkerTable : nullptr;
    if (!markers) {
        // Without markers the badge shows the due timed entries alone, and keeps its present state
        // while their table has not come.
        const int32_t due = CountDueTimedEntries();
        if (due < 0) return;
        ShowCount(due);
        return;
    }
    int32_t count = 0;
    std::vector<Value> ids;
    auto session = GameGlobals::Session.Get();
    if (auto counters = session ? session->GetNamedCounters() : nullptr) {
        // The ids are copied under the lock, so the counting below runs without holding it.
        std::lock_guard lock(counters->Monitor());
        if (auto list = counters->Get(PayloadKey::CounterIds).AsList()) ids = list->Items();
    }
    auto occurrences = [&](int32_t id) {
        int32_t n = 0;
        // A value that is not a number reads as -1 and so matches no positive id.
        for (const Value& v : ids)
            if (v.AsInt32(-1) == id) ++n;
        return n;
    };
    for (const auto& [id, value] : *markers) {
        (void)value;
        // A marked activity counts as often as its id is listed: an id from CountedActivities that
        // appears twice adds 2, an unmarked one adds nothing.
        for (int32_t counted : CountedActivities)
            if (id == counted) count += occurrences(id);
    }
    // Timed entries count just while id 112 is listed. The lower limit keeps the -1 for a missing
    // table from reducing the sum.
    if (occurrences(112) > 0) count += std::max(0, CountDueTimedEntries());
    if (ShortcutCountText) {
        const std::string text = ShortcutCountText();
        int32_t pending = 0;
        // std::stoi throws on text without a leading number and on one too large; both count as
        // nothing pending. Any positive number adds a single one, so "7" raises the count by 1.
        try {
            pending = text.empty() ? 0 : std::stoi(text);
        } catch (const std::exception&) {
            pending = 0;
        }
        if (pending > 0) ++count;
    }
    ShowCount(count);
}

void LittleMap::ShowCount(int32_t count) {
    if (count <= 0) {
        if (ActivityCountLabel) ActivityCountLabel->SetText("");
        SetShown(ActivityBadge, false);
        SetShown(ActivityBadgeFrame, false);
        return;
    }
    SetShown(ActivityBadge, true);
    SetShown(ActivityBadgeFrame, true);
    if (ActivityCountLabel) ActivityCountLabel->SetText(std::to_string(count));
}

void LittleMap::ApplyFeatureFlags() {
    auto session = GameGlobals::Session.Get();
    auto counters = session ? session->GetNamedCounters() : nullptr;
    if (!counters) return;
    std::vector<Value> ids;
    {
        std::lock_guard lock(counters->Monitor());
        if (auto list = counters->Get(PayloadKey::CounterIds).AsList()) ids = list->Items();
    }
    // Everything is switched off first and then on again by the ids found, so a feature whose id
    // is no longer listed disappears. If the counters are missing, the method has already returned
    // and the flags stay as they were.
    SetShown(ExtraIcon, false);
    ShowEventIcon = false;
    ShowExtraIcon = false;
    for (const Value& v : ids) {
        switch (v.AsInt32(-1)) {
            case 202: ShowEventIcon = true; break;
            case 203:
                ShowExtraIcon = true;
                // Shown at once instead of on the next tick; UpdateTicks then applies the
                // ExtraIconAllowed check as well.
                SetShown(ExtraIcon, true);
                break;
            case 204: {
                if (!Manager) break;
                auto table = std::make_shared<KeyedTable>();
                table->Set(ShowTableKey, Value::Bool(true));
                Manager->OnMessage(5, Value::Table(table));
                break;
            }
            default: break;
        }
    }
}

// Shared by the button and by ApplyKeepExpanded. State, sprite and message are dealt with before
// the arrow is checked, so a layout without an arrow still folds and unfolds and lacks just the
// turn.
void LittleMap::SetExpanded(bool expanded) {
    Expanded = expanded ? 1 : 0;
    if (ToggleSprite) ToggleSprite->SetSpriteName(std::string(expanded ? ExpandedLook : CollapsedLook));
    Post(expanded ? 0x1040 : 0x1039);
    if (!ToggleArrow) return;
    auto args = TweenEngine::BuildArgs({std::string(TweenKeys::RotationKey), engine::Vector3{0, 0, expanded ? 90.0f : 0.0f},
                                        std::string(TweenKeys::DurationKey), 0.3f, std::string(TweenKeys::EasingKey),
                                        static_cast<TweenEase>(21)});
    if (args) TweenEngine::RotateTo(ToggleArrow, std::move(*args));
}

void LittleMap::OnToggleClick() {
    const bool expand = Expanded == 0;
    SetExpanded(expand);
    // This second message goes out for a press on the button alone, not when ApplyKeepExpanded
    // changes the state.
    Post(expand ? 2 : 3);
}

// Acts just when the wanted and the present state differ, so repeated calls post no further
// messages and start no new turn.
void LittleMap::ApplyKeepExpanded() {
    if (KeepExpanded && Expanded == 0)
        SetExpanded(true);
    else if (!KeepExpanded && Expanded == 1)
        SetExpanded(false);
}

void LittleMap::FoldBack() {
    // The wish has to be cleared first, as ApplyKeepExpanded folds the map by reading it.
    KeepExpanded = false;
    ApplyKeepExpanded();
}

void LittleMap::OnOverlayToggleClick() {
    const bool hide = OverlaysHidden == 0;
    WorldState::HideActorOverlays(hide);
    OverlaysHidden = hide ? 1 : 0;
    if (OverlayToggleSprite) OverlayToggleSprite->SetSpriteName(std::string(hide ? OverlaysHiddenLook : OverlaysShownLook));
}

void LittleMap::OpenFeature() {
    Post(0x1045);
    if (auto session = GameGlobals::Session.Get()) session->SendTextCommand(FeatureCommand, "", FeatureTail);
}

void LittleMap::OnFeatureButtonA() { Post(0x3513); }
void LittleMap::OnFeatureButtonB() { Post(0x3515); }
void LittleMap::OnFeatureButtonC() { Post(0x1024); }

void LittleMap::OnCountdownBClick() {
    // Passes on the seconds still left at the moment of the press.
    if (Manager) Manager->OnMessage(0x3523, Value::Int32(CountdownB));
}

void LittleMap::SendFeatureCommand() {
    if (auto session = GameGlobals::Session.Get()) session->SendTextCommand(ButtonCommand, "", FeatureTail);
}

void LittleMap::TravelByMap() {
    auto session = GameGlobals::Session.Get();
    auto map = session ? session->MapInfo.Get() : nullptr;
    const std::string name = map ? map->MapName.Get() : std::string();
    // The first entry whose text occurs in the map name wins, so a longer text must stand before a
    // shorter one it contains. Without a session or map the name is empty and matches no non-empty
    // text, which is what keeps the session call below from running on null; an entry's text must
    // therefore not be empty.
    for (const Travel& t : Travels) {
        if (name.find(t.mapText) == std::string::npos) continue;
        session->SendTaskRequest(t.destination, t.x, t.y, 1, "", 10);
        break;
    }
    // The corner map stays: a travel the server carries out leaves the map, which hides the corner map
    // and shows it again on the next one (the scene's seams); one it refuses or never answers would
    // otherwise take it away for good.
}

void LittleMap::Show() {
    // Hiding the panel first makes the next line switch it on afresh even if it was already open;
    // SetShown would otherwise do nothing.
    Reset();
    SetShown(Panel, true);
}

void LittleMap::Reset() { SetShown(Panel, false); }

void LittleMap::SetCountdownB(int32_t seconds) {
    CountdownB = seconds;
    // Pushed right away, so that a differing value in the manager does not replace the new one at
    // the next pull.
    PushRetry();
}

void LittleMap::PlayClick() { GameGlobals::PlayClickSound(); }
