/*
 * Runs one tween per component, from launch to discard. Launch puts the argument table at the
 * front of the shared list and adds a component, whose Awake finds that table and parses it into
 * fields. Start waits out the delay, BeginPass prepares the values, and Update or FixedUpdate then
 * applies the value for the current Percentage, sends the step callback and advances the time.
 * Once Percentage is past its end, CompletePass applies the exact end value and either discards
 * the tween or schedules another pass. Callbacks run foreign code that may destroy the tween,
 * which is why Gone is tested again after them.
 */
#include "tween/TweenEngine.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "tween/TweenClock.h"
#include "tween/TweenLog.h"
#include "tween/TweenTargets.h"
#include "tween/TweenText.h"

namespace {
// Reads an enumeration-valued key: the member itself, or its name as text; anything else falls back.
template <class E, class Parse>
E ReadMember(const ArgTable& args, std::string_view key, E absent, E fallback, Parse parse) {
    // A missing key gives absent; a key that is present but holds another type or an unknown name
    // gives fallback. The colour property passes two separate values for these cases.
    const TweenValue* v = args.Find(key);
    if (!v) return absent;
    if (const E* e = std::get_if<E>(v)) return *e;
    if (const std::string* s = std::get_if<std::string>(v)) {
        if (auto parsed = parse(*s)) return *parsed;
    }
    return fallback;
}

// Turns a stored argument into something SendMessage can carry, with the branch picked at compile
// time for the type the variant holds. Enumerations travel as their number, so an easing of
// CubicIn arrives as 3.
engine::MessageArg ToMessageArg(const TweenValue& value) {
    return std::visit(
        [](const auto& v) -> engine::MessageArg {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int32_t> ||
                                 std::is_same_v<T, uint32_t> || std::is_same_v<T, float> ||
                                 std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
                                 std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                                 std::is_same_v<T, Color>) {
                return engine::MessageArg(v);
            } else if constexpr (std::is_same_v<T, TweenObjectRef>) {
                return engine::MessageArg(v);
            } else if constexpr (std::is_same_v<T, TweenTransformRef> ||
                                 std::is_same_v<T, TweenComponentRef>) {
                return engine::MessageArg(v);
            } else if constexpr (std::is_same_v<T, TweenEase> || std::is_same_v<T, TweenLoop> ||
                                 std::is_same_v<T, Space> || std::is_same_v<T, TweenNamedColour>) {
                return engine::MessageArg(static_cast<int32_t>(v));
            } else if constexpr (std::is_same_v<T, TweenSharedObject>) {
                return v.arg;
            } else if constexpr (std::is_same_v<T, TweenAudioClipRef>) {
                return engine::MessageArg(v);
            } else if constexpr (std::is_same_v<T, std::vector<Vector3>>) {
                // The list is copied into a new shared object, so the receiver's vector is
                // separate from the one in the table.
                return engine::MessageArg(std::make_shared<std::vector<Vector3>>(v));
            } else if constexpr (std::is_same_v<T, std::vector<TweenTransformRef>>) {
                return engine::MessageArg(std::make_shared<std::vector<TweenTransformRef>>(v));
            } else {
                // Rect and other plain values travel as shared objects.
                return engine::MessageArg(std::make_shared<T>(v));
            }
        },
        value);
}
}  // namespace

TweenEngine::TweenEngine() : MoveSpace(TweenDefaults::MoveSpace) {}
TweenEngine::~TweenEngine() = default;

void TweenEngine::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    // The routines are started and stopped by these names, so renaming one means changing the
    // string here and in the StartCoroutine and StopCoroutine calls.
    table.Add("RunStartDelay", &TweenEngine::RunStartDelay);
    table.Add("RunRestart", &TweenEngine::RunRestart);
}

TweenEngine::TableList& TweenEngine::Running() {
    // Created on first use; the one list serves the tweens of all objects.
    static TableList running;
    return running;
}

std::optional<ArgTable> TweenEngine::BuildArgs(std::initializer_list<TweenValue> pairs) {
    return TweenArgs::BuildArgs(pairs);
}

std::optional<ArgTable> TweenEngine::CleanArgs(ArgTable& table) {
    return TweenArgs::CleanArgs(table);
}

std::string TweenEngine::NewTweenId() {
    // A random version-4 identifier in its 36-character hyphenated form.
    static std::mt19937_64 generator{std::random_device{}()};
    uint64_t hi = generator(), lo = generator();
    // Bits 12 to 15 become the version digit 4: a low half of 0xABCD turns into 0x4BCD. The next
    // line forces the top two bits of the other word to binary 10, so the fourth group starts with
    // 8, 9, a or b.
    hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
    lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    // Room for 36 characters and the terminating zero.
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                  static_cast<unsigned>((hi >> 16) & 0xFFFF), static_cast<unsigned>(hi & 0xFFFF),
                  static_cast<unsigned>(lo >> 48), static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFull));
    return text;
}

void TweenEngine::Launch(const Target& target, ArgTable table) {
    engine::GameObject* object = target.get();
    if (!object) {
        TweenLog::Error("a tween was launched on a missing object");
        return;
    }
    // An id or subject already in the table is kept. Both are needed later: FindTable matches a
    // table by its subject, and Discard removes it by its id.
    if (!table.Has(TweenKeys::TweenIdKey)) table.Set(TweenKeys::TweenIdKey, NewTweenId());
    if (!table.Has(TweenKeys::SubjectKey)) table.Set(TweenKeys::SubjectKey, target);
    auto shared = std::make_shared<ArgTable>(std::move(table));
    // Must come before AddComponent. On an active object Awake runs inside that call, and
    // FindTable takes the first table with this subject, which is the one just put in front.
    Running().push_front(shared);
    auto tween = object->AddComponent<TweenEngine>();
    // On an inactive object Awake waits for the activation, when the list's front may be another
    // tween's table: that component is handed its own.
    if (tween && !tween->wokeUp_) tween->launchedWith_ = std::move(shared);
}

float TweenEngine::AngleBlend(float start, float end, float value) {
    return TweenCurves::AngleBlend(start, end, value);
}
float TweenEngine::PunchCurve(float amplitude, float value) {
    return TweenCurves::PunchCurve(amplitude, value);
}

bool TweenEngine::Gone() const {
    // The order matters: gameObject() is asked only after alive() has confirmed that the component
    // still exists.
    return discarded_ || !alive() || gameObject()->destroyPending();
}

float TweenEngine::Now() const {
    // The clock matches the kind of wait the delay routines use, so subtracting DelayStartedAt
    // gives time in the same unit as StartDelay.
    return UnscaledTime ? TweenClock::RealTime() : TweenClock::GameTime();
}

void TweenEngine::Fail(std::string_view what) {
    TweenLog::Error(what);
    Discard();
}

// ---- Life cycle ----

void TweenEngine::Awake() {
    // Launch reads this flag right after AddComponent to learn whether the table has already been
    // picked up.
    wokeUp_ = true;
    TargetTransform = transform();
    ReadArgs();
    LastRealTime = TweenClock::RealTime();
}

void TweenEngine::ReadArgs() {
    engine::GameObject* self = gameObject();
    if (launchedWith_) {
        // Still registered unless everything was stopped before the object woke.
        for (const auto& table : Running()) {
            // Compared by pointer, not by content, because two launches may carry equal arguments.
            // If StopAll or a similar call has emptied the list, Args stays null and the component
            // removes itself below.
            if (table == launchedWith_) Args = table;
        }
        launchedWith_.reset();
    } else {
        FindTable(self);
    }
    if (!Args) {
        // Without a table there is no list entry to remove, so the component is marked and
        // destroyed directly instead of through Discard.
        discarded_ = true;
        engine::Object::Destroy(this);
        return;
    }
    ReadFields();
}

void TweenEngine::FindTable(engine::GameObject* self) {
    // New tables are put in front, so with several tweens on one object the first match is the
    // newest.
    for (const auto& table : Running()) {
        const auto* subject = table->Get<TweenObjectRef>(TweenKeys::SubjectKey);
        if (subject && subject->get() == self) {
            Args = table;
            return;
        }
    }
}

void TweenEngine::ReadFields() {
    const ArgTable& args = *Args;
    auto text = [&args](std::string_view key) -> std::optional<std::string> { return args.GetText(key); };
    // The id is read before the checks that can fail, because Fail calls Discard, which looks the
    // table up by Id.
    Id = text(TweenKeys::TweenIdKey).value_or(std::string());
    Kind = text(TweenKeys::KindKey).value_or(std::string());
    Variant = text(TweenKeys::VariantKey).value_or(std::string());
    Label = text(TweenKeys::LabelKey);

    static const std::pair<std::string_view, KindCode> kinds[] = {
        {TweenKinds::FreeValue, KindCode::FreeValue},
        {TweenKinds::Colour, KindCode::Colour},
        {TweenKinds::SoundLevel, KindCode::SoundLevel},
        {TweenKinds::SoundPlay, KindCode::SoundPlay},
        {TweenKinds::Face, KindCode::Face},
        {TweenKinds::Move, KindCode::Move},
        {TweenKinds::Scale, KindCode::Scale},
        {TweenKinds::Rotate, KindCode::Rotate},
        {TweenKinds::Wobble, KindCode::Wobble},
        {TweenKinds::Jolt, KindCode::Jolt},
    };
    // Stays Other when the text matches none of the names; the comparison is exact and
    // case-sensitive.
    kindCode_ = KindCode::Other;
    for (const auto& [name, code] : kinds) {
        if (Kind == name) kindCode_ = code;
    }

    // Float and bool keys must hold those types after cleaning; a table that breaks this never starts.
    auto floatKey = [&](std::string_view key, float absent, float& out) {
        // No conversion takes place: a number stored as int32_t or double under a float key makes
        // the whole read fail, while a missing key gives the default and succeeds.
        const TweenValue* v = args.Find(key);
        if (!v) {
            out = absent;
            return true;
        }
        if (const float* f = std::get_if<float>(v)) {
            out = *f;
            return true;
        }
        return false;
    };
    auto boolKey = [&](std::string_view key, bool absent, bool& out) {
        const TweenValue* v = args.Find(key);
        if (!v) {
            out = absent;
            return true;
        }
        if (const bool* b = std::get_if<bool>(v)) {
            out = *b;
            return true;
        }
        return false;
    };
    if (!floatKey(TweenKeys::DurationKey, TweenDefaults::Duration, Duration) ||
        !floatKey(TweenKeys::StartDelayKey, TweenDefaults::StartDelay, StartDelay) ||
        !boolKey(TweenKeys::InLocalSpaceKey, TweenDefaults::IsLocal, IsLocal) ||
        !boolKey(TweenKeys::UnscaledTimeKey, TweenDefaults::UnscaledTime, UnscaledTime)) {
        Fail("a tween's duration, delay or flags are of the wrong type; the tween is dropped");
        return;
    }
    // NaN, infinite and negative durations become 0, which AdvanceTime treats as a pass without
    // length. A negative delay may stay, since waits are made only for values above 0.
    if (!std::isfinite(Duration) || Duration < 0.0f) Duration = 0.0f;
    if (!std::isfinite(StartDelay)) StartDelay = 0.0f;

    // Decided once here; it selects whether Update or FixedUpdate drives the tween for its whole
    // life.
    UsesPhysics = TweenTargets::FindBody(*gameObject()) != nullptr;
    NamedColour = ReadMember(args, TweenKeys::ColourPropertyKey, TweenDefaults::ColourProperty,
                             TweenNamedColour::Colour, ParseTweenNamedColour);
    RepeatMode = ReadMember(args, TweenKeys::RepeatModeKey, TweenLoop::Once, TweenLoop::Once, ParseTweenLoop);
    EaseType =
        ReadMember(args, TweenKeys::EasingKey, TweenDefaults::Easing, TweenDefaults::Easing, ParseTweenEase);
    MoveSpace = ReadMember(args, TweenKeys::MoveSpaceKey, TweenDefaults::MoveSpace, TweenDefaults::MoveSpace,
                           [](std::string_view s) -> std::optional<Space> { return ParseSpace(s); });
    SelectEase();
}

void TweenEngine::SelectEase() {
    // Ease is left as it was when there is no curve, as for Punch.
    if (EaseFunction f = TweenCurves::For(EaseType)) Ease = f;
}

void TweenEngine::Start() {
    if (Gone()) return;
    if (StartDelay > 0.0f) {
        StartCoroutine("RunStartDelay");
        return;
    }
    BeginPass();
}

engine::Coroutine TweenEngine::RunStartDelay() {
    // The start time and flag let a pause or deactivation work out how much of the wait is left.
    DelayStartedAt = Now();
    waitingInStartDelay_ = true;
    if (UnscaledTime) {
        co_await engine::WaitForSecondsRealtime{StartDelay};
    } else {
        co_await engine::WaitForSeconds{StartDelay};
    }
    waitingInStartDelay_ = false;
    PausedInDelay = false;
    // The object may have been destroyed or the tween stopped during the wait.
    if (!Gone()) BeginPass();
}

// Begins a further pass after waiting StartDelay again, if it is above 0. Setting Restarting makes
// BeginPass skip the conflict check and the setup, so the values prepared for the first pass are
// reused.
engine::Coroutine TweenEngine::RunRestart() {
    if (StartDelay > 0.0f) {
        DelayStartedAt = Now();
        waitingToRestart_ = true;
        if (UnscaledTime) {
            co_await engine::WaitForSecondsRealtime{StartDelay};
        } else {
            co_await engine::WaitForSeconds{StartDelay};
        }
        waitingToRestart_ = false;
    }
    Restarting = true;
    if (!Gone()) BeginPass();
}

void TweenEngine::ResumeStartDelay() {
    StartCoroutine("RunStartDelay");
}

void TweenEngine::BeginPass() {
    // Sent for repeated passes as well, and ahead of the setup, so changes the receiver makes to
    // the object are in place before the values are prepared.
    SendCallback(TweenKeys::OnBeginKey);
    if (Gone()) return;
    if (!Restarting) {
        ResolveConflicts();
        if (Gone()) return;
        SelectKind();
        if (Gone()) return;
    }
    if (kindCode_ == KindCode::SoundPlay && AudioSource && AudioSource->alive()) {
        AudioSource->PlayOneShot(AudioSource->Clip());
    }
    // Time spent waiting is not counted into the pass.
    LastRealTime = TweenClock::RealTime();
    // Set last: while it is false Tick does nothing, and ResolveConflicts passes over this
    // component when it meets it among the others.
    IsRunning = true;
}

void TweenEngine::Update() {
    if (!UsesPhysics) Tick();
}

void TweenEngine::FixedUpdate() {
    if (UsesPhysics) Tick();
}

void TweenEngine::Tick() {
    if (!IsRunning || Gone()) return;
    if (!Reverse) {
        // With a duration of 1 and frames of 0.4, steps are applied at 0, 0.4 and 0.8; the value
        // then reaches 1.2 and the next tick completes the pass. NaN fails this comparison and the
        // one for reverse, so it completes the pass too.
        if (Percentage < 1.0f) {
            StepFrame();
        } else {
            CompletePass();
        }
    } else {
        if (Percentage > 0.0f) {
            StepFrame();
        } else {
            CompletePass();
        }
    }
}

void TweenEngine::StepFrame() {
    // The value is applied before the callback, so the receiver sees the object already moved to
    // this step; time advances only afterwards, which makes the first step use the starting
    // Percentage.
    if (Applier) (this->*Applier)();
    SendCallback(TweenKeys::OnStepKey);
    if (Gone()) return;
    AdvanceTime();
}

void TweenEngine::AdvanceTime() {
    const float real = TweenClock::RealTime();
    RunningTime += UnscaledTime ? (real - LastRealTime) : TweenClock::DeltaTime();
    // With a duration of 2 and 0.5 elapsed the fraction is 0.25, giving 0.25 forwards and 0.75 in
    // reverse. Values beyond 0 or 1 are left for CompletePass to correct.
    if (Duration > 0.0f) {
        const float fraction = RunningTime / Duration;
        Percentage = Reverse ? 1.0f - fraction : fraction;
    } else if (RunningTime > 0.0f) {
        // A pass without length is past its end as soon as any time has gone by: the next frame ends it.
        Percentage = Reverse ? 0.0f : 1.0f;
    } else {
        // Nor has any time gone by: there is no fraction, and the pass ends on the start value.
        Percentage = std::numeric_limits<float>::quiet_NaN();
    }
    LastRealTime = real;
}

void TweenEngine::CompletePass() {
    IsRunning = false;
    // Snaps an overshoot to the exact end, such as 1.2 to 1 or -0.1 to 0. NaN is not greater than
    // 0.5 and so becomes 0.
    Percentage = Percentage > 0.5f ? 1.0f : 0.0f;
    if (Applier) (this->*Applier)();
    if (kindCode_ == KindCode::FreeValue) {
        SendCallback(TweenKeys::OnStepKey);
        if (Gone()) return;
    }
    if (RepeatMode == TweenLoop::Once) {
        Discard();
    } else {
        RepeatPass();
    }
    // Sent after the discard too: the component goes only at the end of the frame.
    if (!Args) return;
    SendCallback(TweenKeys::OnFinishKey);
}

void TweenEngine::RepeatPass() {
    switch (RepeatMode) {
        case TweenLoop::Repeat:
            // Jumps back to the start value at once, so the object rests there during any restart
            // delay.
            Percentage = 0.0f;
            RunningTime = 0.0f;
            if (Applier) (this->*Applier)();
            StartCoroutine("RunRestart");
            break;
        case TweenLoop::BackAndForth:
            // Percentage keeps the end it has just reached, so after a forward pass the reverse
            // one runs from 1 down to 0.
            Reverse = !Reverse;
            RunningTime = 0.0f;
            StartCoroutine("RunRestart");
            break;
        default:
            break;
    }
}

void TweenEngine::SendCallback(std::string_view callbackKey) {
    if (!Args || !alive()) return;
    const TweenValue* callback = Args->Find(callbackKey);
    // Tables marked as child copies send nothing, so a callback is not repeated for them.
    if (!callback || Args->Has(TweenKeys::ChildCopyKey)) return;
    const std::string* method = std::get_if<std::string>(callback);
    if (!method) {
        TweenLog::Error("a tween callback must be given as a method name");
        discarded_ = true;
        engine::Object::Destroy(this);
        return;
    }
    std::string receiverKey(callbackKey);
    receiverKey += TweenKeys::ReceiverSuffix;
    std::string payloadKey(callbackKey);
    payloadKey += TweenKeys::PayloadSuffix;
    // The tween's own object receives the message unless the table names another; a receiver value
    // of some other type leaves this default in place.
    engine::GameObject* receiver = gameObject();
    if (const TweenValue* named = Args->Find(receiverKey)) {
        // A receiver that is gone gets nothing; a component or transform stands for its object.
        if (const auto* object = std::get_if<TweenObjectRef>(named)) {
            receiver = object->get();
        } else if (const auto* component = std::get_if<TweenComponentRef>(named)) {
            receiver = component->get() ? component->get()->gameObject() : nullptr;
        } else if (const auto* t = std::get_if<TweenTransformRef>(named)) {
            receiver = t->get() ? t->get()->gameObject() : nullptr;
        }
    }
    if (!receiver) return;
    engine::MessageArg payload;
    if (const TweenValue* value = Args->Find(payloadKey)) payload = ToMessageArg(*value);
    // Copies: the receiver may stop, destroy or relaunch tweens, which may release this table.
    const std::string name = *method;
    std::shared_ptr<ArgTable> keep = Args;
    receiver->SendMessage(name, payload);
}

void TweenEngine::ResolveConflicts() {
    // Compares this tween with the running ones of the same kind on the object. An identical one
    // makes the new tween give way; one with the same variant but different arguments is discarded
    // in its favour. A different variant ends the search.
    const auto others = gameObject()->GetComponents<TweenEngine>();
    for (const auto& ref : others) {
        TweenEngine* other = ref.get();
        if (!other || other->discarded_) continue;
        if (other->kindCode_ == KindCode::FreeValue) return;
        if (!other->IsRunning || other->Kind != Kind) continue;
        if (other->Variant != Variant) return;
        if (!other->Args || other->Args->Size() != Args->Size()) {
            other->Discard();
            return;
        }
        for (const auto& [key, value] : *Args) {
            // The sizes are equal here, so finding each of our keys on the other side proves that
            // the key sets match. The id is exempt because it is generated per launch.
            const TweenValue* theirs = other->Args->Find(key);
            if (!theirs || (!(*theirs == value) && key != TweenKeys::TweenIdKey)) {
                other->Discard();
                return;
            }
        }
        Discard();
    }
}

void TweenEngine::Discard() {
    // A second call does nothing, so the table is removed and the component destroyed only once.
    if (discarded_) return;
    discarded_ = true;
    IsRunning = false;
    auto& running = Running();
    if (!Args && launchedWith_) {
        // Stopped before its object woke: its table is known only by identity.
        running.remove(launchedWith_);
        launchedWith_.reset();
    }
    for (auto it = running.begin(); Args && it != running.end(); ++it) {
        // Matched by id; the loop must stop after the erase because the iterator is no longer
        // valid. Args itself is kept, so the finish callback can still be sent.
        if (const std::string* id = (*it)->Get<std::string>(TweenKeys::TweenIdKey); id && *id == Id) {
            running.erase(it);
            break;
        }
    }
    if (alive()) engine::Object::Destroy(this);
}

void TweenEngine::OnDisable() {
    // Deactivating the object ends its routines: remember a wait that was cut short, so the tween goes on
    // when the object comes back instead of staying registered for good.
    if (Gone() || IsPaused || gameObject()->activeInHierarchy()) return;
    if (waitingInStartDelay_) {
        // Keeps only the unspent part: a delay of 3 cut off after 1 second leaves 2 for OnEnable
        // to wait out.
        StartDelay -= Now() - DelayStartedAt;
        waitingInStartDelay_ = false;
        pausedDuringDelay_ = true;
        IsPaused = true;
    } else if (waitingToRestart_) {
        waitingToRestart_ = false;
        restartCutShort_ = true;
    }
}

void TweenEngine::OnEnable() {
    // The restart wait begins anew with the whole StartDelay, unlike the start delay, which
    // continues with its remainder.
    if (restartCutShort_) {
        restartCutShort_ = false;
        StartCoroutine("RunRestart");
    }
    if (!IsPaused) return;
    IsPaused = false;
    // Keeps the time spent paused out of RunningTime for tweens on unscaled time.
    LastRealTime = TweenClock::RealTime();
    if (pausedDuringDelay_) {
        pausedDuringDelay_ = false;
        if (StartDelay > 0.0f) {
            PausedInDelay = true;
            ResumeStartDelay();
        } else {
            BeginPass();
        }
    }
}

void TweenEngine::LateUpdate() {
    if (!IsRunning || Gone()) return;
    if (kindCode_ != KindCode::Move && kindCode_ != KindCode::Wobble && kindCode_ != KindCode::Jolt) return;
    if (!Args->Has(TweenKeys::FaceTargetKey)) return;
    // Done after the frame's movement, so the object turns from its new position.
    ApproachLook(Target(gameObject()), *Args);
}

void TweenEngine::PauseComponent() {
    if (Gone()) return;
    if (waitingInStartDelay_) {
        StartDelay -= Now() - DelayStartedAt;
        // The routine is ended here so that it cannot begin the pass while the tween is paused;
        // OnEnable starts a new one with the remainder.
        StopCoroutine("RunStartDelay");
        waitingInStartDelay_ = false;
        pausedDuringDelay_ = true;
    }
    IsPaused = true;
    // IsPaused is set before this, so OnDisable returns early and does not subtract the elapsed
    // delay a second time.
    SetEnabled(false);
}

void TweenEngine::ResumeComponent() {
    if (Gone()) return;
    SetEnabled(true);
}
