// Kind selection, the setups that prepare start and end values, and the per-frame appliers.
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "tween/TweenClock.h"
#include "tween/TweenEngine.h"
#include "tween/TweenLog.h"
#include "tween/TweenTargets.h"
#include "tween/TweenVectors.h"

namespace {
// Pairs a kind and variant with two members: the setup, which runs once when the row is chosen,
// and the applier, which is stored for the frames that follow.
struct KindRow {
    std::string_view kind;
    std::string_view variant;  // empty: any variant
    int route;                 // -1 any, 0 without a route, 1 with one
    void (TweenEngine::*setup)();
    void (TweenEngine::*applier)();
};

// Axis 0 is x and 1 is y. Every other number falls through to z, so callers keep to 0, 1 and 2.
float AxisOf(const Vector3& v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}
void SetComponent(Vector3& v, int axis, float value) {
    if (axis == 0)
        v.x = value;
    else if (axis == 1)
        v.y = value;
    else
        v.z = value;
}
// The order must match AxisOf and SetComponent, because one index picks both the key and the
// component.
constexpr std::string_view kAxisKeys[3] = {TweenKeys::XKey, TweenKeys::YKey, TweenKeys::ZKey};

// Components given one by one under x, y, z replace (or combine with) the matching parts of a vector.
template <class Combine>
void ApplyAxisKeys(const ArgTable& args, Vector3& out, Combine combine) {
    // combine gets the value already in out, then the number given; an axis without a key keeps
    // its value. With out at (1, 2, 3) and y given as 5, replacing yields (1, 5, 3) and adding
    // yields (1, 7, 3).
    for (int axis = 0; axis < 3; ++axis) {
        if (auto f = args.GetFloat(kAxisKeys[axis])) SetComponent(out, axis, combine(AxisOf(out, axis), *f));
    }
}

// Each component of start and end blended by ease, x first.
template <class Ease>
Vector3 EaseEach(const Vector3& start, const Vector3& end, Ease ease) {
    Vector3 out;
    for (int axis = 0; axis < 3; ++axis) SetComponent(out, axis, ease(AxisOf(start, axis), AxisOf(end, axis)));
    return out;
}

// Takes AngleBlend at the full fraction for each component, so the result can stand as the end
// angle and be eased like any other number.
Vector3 ShortestWay(const Vector3& start, Vector3 end) {
    return {TweenCurves::AngleBlend(start.x, end.x, 1.0f), TweenCurves::AngleBlend(start.y, end.y, 1.0f),
            TweenCurves::AngleBlend(start.z, end.z, 1.0f)};
}
}  // namespace

// Walks the table for the first row that fits Kind, Variant and the presence of a route, runs its
// setup and then stores its applier. An empty Kind or a search without a match leaves Applier as
// it was.
void TweenEngine::SelectKind() {
    using E = TweenEngine;
    // The first matching row wins, so a row with an empty variant placed early would hide later
    // rows of its kind. Setups may share an applier when they leave the same slot layout: the
    // three scale setups all store an absolute end for ApplyScale.
    static const KindRow rows[] = {
        {TweenKinds::FreeValue, TweenVariants::Scalar, -1, &E::SetupFreeScalar, &E::ApplyFreeScalar},
        {TweenKinds::FreeValue, TweenVariants::Vector2, -1, &E::SetupFreeVector2, &E::ApplyFreeVector2},
        {TweenKinds::FreeValue, TweenVariants::Vector3, -1, &E::SetupFreeVector3, &E::ApplyFreeVector3},
        {TweenKinds::FreeValue, TweenVariants::Colour, -1, &E::SetupFreeColour, &E::ApplyFreeColour},
        {TweenKinds::FreeValue, TweenVariants::Rect, -1, &E::SetupFreeRect, &E::ApplyFreeRect},
        {TweenKinds::Colour, TweenVariants::Goal, -1, &E::SetupColourGoal, &E::ApplyColour},
        {TweenKinds::SoundLevel, TweenVariants::Goal, -1, &E::SetupSoundLevel, &E::ApplySoundLevel},
        {TweenKinds::SoundPlay, {}, -1, &E::SetupSoundPlay, &E::ApplySoundPlay},
        {TweenKinds::Face, TweenVariants::Goal, -1, &E::SetupFace, &E::ApplyFace},
        {TweenKinds::Move, TweenVariants::Goal, 1, &E::SetupMoveRoute, &E::ApplyRoute},
        {TweenKinds::Move, TweenVariants::Goal, 0, &E::SetupMoveGoal, &E::ApplyMoveGoal},
        {TweenKinds::Move, TweenVariants::Relative, -1, &E::SetupMoveRelative, &E::ApplyMoveRelative},
        {TweenKinds::Scale, TweenVariants::Goal, -1, &E::SetupScaleGoal, &E::ApplyScale},
        {TweenKinds::Scale, TweenVariants::Relative, -1, &E::SetupScaleRelative, &E::ApplyScale},
        {TweenKinds::Scale, TweenVariants::Plus, -1, &E::SetupScalePlus, &E::ApplyScale},
        {TweenKinds::Rotate, TweenVariants::Goal, -1, &E::SetupRotateGoal, &E::ApplyRotateGoal},
        {TweenKinds::Rotate, TweenVariants::Plus, -1, &E::SetupRotatePlus, &E::ApplyRotateRelative},
        {TweenKinds::Rotate, TweenVariants::Relative, -1, &E::SetupRotateRelative, &E::ApplyRotateRelative},
        {TweenKinds::Wobble, TweenVariants::Position, -1, &E::SetupWobblePosition, &E::ApplyWobblePosition},
        {TweenKinds::Wobble, TweenVariants::Scale, -1, &E::SetupWobbleScale, &E::ApplyWobbleScale},
        {TweenKinds::Wobble, TweenVariants::Rotation, -1, &E::SetupWobbleRotation, &E::ApplyWobbleRotation},
        {TweenKinds::Jolt, TweenVariants::Position, -1, &E::SetupJoltPosition, &E::ApplyJoltPosition},
        {TweenKinds::Jolt, TweenVariants::Rotation, -1, &E::SetupJoltRotation, &E::ApplyJoltRotation},
        {TweenKinds::Jolt, TweenVariants::Scale, -1, &E::SetupJoltScale, &E::ApplyJoltScale},
    };
    if (Kind.empty()) return;
    // Presence alone decides here. A route entry of the wrong type still picks the route row, and
    // SetupMoveRoute then rejects it.
    const bool hasRoute = Args->Has(TweenKeys::RouteKey);
    for (const auto& row : rows) {
        if (row.kind != Kind) continue;
        if (!row.variant.empty() && row.variant != Variant) continue;
        // A row marked 0 is skipped when a route exists and a row marked 1 when none does; -1
        // never gets as far as the comparison.
        if (row.route >= 0 && (row.route == 1) != hasRoute) continue;
        // A required entry that is absent or of the wrong type drops the tween instead of failing later.
        (this->*row.setup)();
        // Applier is stored after this check, so a tween that its setup has ended does not receive
        // the row's applier.
        if (Gone()) return;
        Applier = row.applier;
        return;
    }
}

// Replaces Duration by distance over speed when a speed entry exists, and leaves it alone
// otherwise. Setups call it once both ends are settled. A way of 10 units at 4 units per second
// gives 2.5 seconds.
void TweenEngine::ApplySpeed(double distance) {
    const auto speed = Args->GetFloat(TweenKeys::UnitsPerSecondKey);
    if (!speed) return;
    // No speed, or none that can cover the way, ends the pass at once.
    if (!(*speed > 0.0f) || !std::isfinite(distance)) {
        // Because the test is a negated greater-than, a NaN speed lands here too; a test for zero
        // or less would let it through to the division.
        Duration = 0.0f;
        return;
    }
    Duration = static_cast<float>(std::abs(distance) / static_cast<double>(*speed));
}

// ---- Free values ----

namespace {
// Both entries must be present with type T. The outputs are written together or not at all, so a
// failed read leaves them as the caller filled them.
template <class T>
bool ReadOriginGoal(const ArgTable& args, T& origin, T& goal) {
    const T* o = args.Get<T>(TweenKeys::OriginKey);
    const T* g = args.Get<T>(TweenKeys::GoalKey);
    if (!o || !g) return false;
    origin = *o;
    goal = *g;
    return true;
}
}  // namespace

void TweenEngine::SetupFreeScalar() {
    // Slot 0 is the start, 1 the end and 2 the value of the current frame; most setups below keep
    // this layout. The slots must exist before the read, which writes through references to them.
    Floats.assign(3, 0.0f);
    if (!ReadOriginGoal(*Args, Floats[0], Floats[1]))
        return Fail("a free value tween needs origin and goal numbers");
    // Widening to double before subtracting keeps two ends near opposite limits of float from
    // giving infinity, which ApplySpeed would turn into a Duration of zero.
    ApplySpeed(std::abs(static_cast<double>(Floats[1]) - Floats[0]));
}

void TweenEngine::SetupFreeVector2() {
    Vectors2.assign(3, Vector2{});
    if (!ReadOriginGoal(*Args, Vectors2[0], Vectors2[1]))
        return Fail("a free value tween needs origin and goal vectors");
    ApplySpeed(TweenVectors::Distance(Vector3(Vectors2[0]), Vector3(Vectors2[1])));
}

void TweenEngine::SetupFreeVector3() {
    Vectors.assign(3, Vector3{});
    if (!ReadOriginGoal(*Args, Vectors[0], Vectors[1]))
        return Fail("a free value tween needs origin and goal vectors");
    ApplySpeed(TweenVectors::Distance(Vectors[0], Vectors[1]));
}

void TweenEngine::SetupFreeColour() {
    // Colours holds one row of start, end and current per colour, and a free value needs a single
    // row. No speed is applied to colours or rectangles, so a units per second entry does not
    // change their Duration.
    Colours.assign(1, std::vector<Color>(3, Color(0, 0, 0, 0)));
    if (!ReadOriginGoal(*Args, Colours[0][0], Colours[0][1]))
        return Fail("a free value tween needs origin and goal colours");
}

void TweenEngine::SetupFreeRect() {
    Rects.assign(3, Rect{});
    if (!ReadOriginGoal(*Args, Rects[0], Rects[1]))
        return Fail("a free value tween needs origin and goal rectangles");
}

void TweenEngine::ApplyFreeScalar() {
    Floats[2] = EaseValue(Floats[0], Floats[1]);
    // The result leaves through the argument table; no object is touched. At a Percentage of
    // exactly 1 the goal itself is sent, so rounding in the curve, or a curve that does not finish
    // on its end, cannot shift the last value.
    Args->Set(TweenKeys::OnStepPayloadKey, Percentage == 1.0f ? Floats[1] : Floats[2]);
}

void TweenEngine::ApplyFreeVector2() {
    Vectors2[2] = {EaseValue(Vectors2[0].x, Vectors2[1].x), EaseValue(Vectors2[0].y, Vectors2[1].y)};
    Args->Set(TweenKeys::OnStepPayloadKey, Percentage == 1.0f ? Vectors2[1] : Vectors2[2]);
}

void TweenEngine::ApplyFreeVector3() {
    Vectors[2] = EasedVector();
    Args->Set(TweenKeys::OnStepPayloadKey, Percentage == 1.0f ? Vectors[1] : Vectors[2]);
}

void TweenEngine::ApplyFreeColour() {
    auto& row = Colours[0];
    // All four channels are eased alone, alpha included, and nothing here clamps a curve that
    // overshoots.
    row[2] = {EaseValue(row[0].r, row[1].r), EaseValue(row[0].g, row[1].g), EaseValue(row[0].b, row[1].b),
              EaseValue(row[0].a, row[1].a)};
    Args->Set(TweenKeys::OnStepPayloadKey, Percentage == 1.0f ? row[1] : row[2]);
}

void TweenEngine::ApplyFreeRect() {
    const Rect& s = Rects[0];
    const Rect& e = Rects[1];
    Rects[2] = {EaseValue(s.x, e.x), EaseValue(s.y, e.y), EaseValue(s.width, e.width),
                EaseValue(s.height, e.height)};
    Args->Set(TweenKeys::OnStepPayloadKey, Percentage == 1.0f ? Rects[1] : Rects[2]);
}

// Needs the start in Vectors[0] and the end in Vectors[1]. Route tweens keep control points in
// Vectors instead and must not use it.
Vector3 TweenEngine::EasedVector() const {
    return EaseEach(Vectors[0], Vectors[1], [this](float start, float end) { return EaseValue(start, end); });
}

// Reads Percentage from the tween instead of taking it as an argument, which is why ApplyRoute
// changes that field for a moment to look ahead.
float TweenEngine::EaseValue(float start, float end) const {
    // A tween without a curve (Punch given to a kind that eases) holds its start value.
    return Ease ? Ease(start, end, Percentage) : start;
}

// ---- Colour ----

void TweenEngine::SetupColourGoal() {
    TweenColourTarget* target = TweenTargets::FindColour(*gameObject());
    // At least one row is kept even without a target or with a count of zero, so the loops below
    // and in ApplyColour have a row to work on.
    const int rows = target ? std::max(1, target->ColourCount()) : 1;
    Colours.assign(static_cast<size_t>(rows), std::vector<Color>(3, Color(0, 0, 0, 0)));
    if (target) {
        for (int i = 0; i < rows; ++i) {
            const Color c = target->GetColour(i, NamedColour);
            // Start and end both begin as the present colour, so a channel that no entry names
            // stays still. With only red given as 1, a row at (0, 0.5, 0, 1) ends at (1, 0.5, 0,
            // 1).
            Colours[static_cast<size_t>(i)][0] = c;
            Colours[static_cast<size_t>(i)][1] = c;
        }
    }
    const Color* colour = Args->Get<Color>(TweenKeys::ColourKey);
    const auto red = Args->GetFloat(TweenKeys::RedKey);
    const auto green = Args->GetFloat(TweenKeys::GreenKey);
    const auto blue = Args->GetFloat(TweenKeys::BlueKey);
    const auto alpha = Args->GetFloat(TweenKeys::AlphaChannelKey);
    // Later entries win: the whole colour, then single channels, then this override, where opacity
    // counts only if delta gives no number. A colour with alpha 1, an alpha channel of 0.5 and an
    // opacity of 0.2 end at alpha 0.2.
    auto override_alpha = Args->GetFloat(TweenKeys::DeltaKey);
    if (!override_alpha) override_alpha = Args->GetFloat(TweenKeys::OpacityKey);
    for (auto& row : Colours) {
        Color& end = row[1];
        if (colour) end = *colour;
        if (red) end.r = *red;
        if (green) end.g = *green;
        if (blue) end.b = *blue;
        if (alpha) end.a = *alpha;
        if (override_alpha) end.a = *override_alpha;
    }
}

void TweenEngine::ApplyColour() {
    for (auto& row : Colours) {
        row[2] = {EaseValue(row[0].r, row[1].r), EaseValue(row[0].g, row[1].g), EaseValue(row[0].b, row[1].b),
                  EaseValue(row[0].a, row[1].a)};
    }
    // The target is looked up again on each call, so one that is no longer found just means
    // nothing is written.
    TweenColourTarget* target = TweenTargets::FindColour(*gameObject());
    if (!target) return;
    // Column 1 holds the exact end, column 2 the eased value.
    const size_t column = Percentage == 1.0f ? 1 : 2;
    // Kinds other than Renderer get the first row only. The loop also stops at the rows made in
    // setup, in case the target reports more colours now than it did then.
    const int count = target->ColourKind() == TweenColourKind::Renderer ? target->ColourCount() : 1;
    for (int i = 0; i < count && static_cast<size_t>(i) < Colours.size(); ++i) {
        target->SetColour(i, NamedColour, Colours[static_cast<size_t>(i)][column]);
    }
}

// ---- Sound ----

namespace {
TweenAudioTarget* AudioSourceFor(const ArgTable& args, engine::GameObject& object) {
    // An explicit source entry decides alone: if its component is gone the answer is null, and the
    // object's own source is not tried.
    if (const auto* source = args.Get<TweenComponentRef>(TweenKeys::SoundSourceKey)) {
        engine::Component* component = source->get();
        return component ? TweenTargets::AudioFor(*component) : nullptr;
    }
    return TweenTargets::FindAudio(object);
}
}  // namespace

void TweenEngine::SetupSoundLevel() {
    // Volume travels in x and pitch in y, so one pair of vectors eases both.
    Vectors2.assign(3, Vector2{});
    AudioSource = AudioSourceFor(*Args, *gameObject());
    if (!AudioSource) return Fail("a sound level tween needs an audio source");
    // Both ends start from the present levels, so a volume or pitch that is not given stays
    // unchanged.
    Vectors2[0] = Vectors2[1] = Vector2(AudioSource->Volume(), AudioSource->Pitch());
    if (auto v = Args->GetFloat(TweenKeys::SoundVolumeKey)) Vectors2[1].x = *v;
    if (auto p = Args->GetFloat(TweenKeys::SoundPitchKey)) Vectors2[1].y = *p;
}

void TweenEngine::ApplySoundLevel() {
    Vectors2[2] = {EaseValue(Vectors2[0].x, Vectors2[1].x), EaseValue(Vectors2[0].y, Vectors2[1].y)};
    // The source was found once in setup and may have been destroyed since, so it is checked on
    // each call before it is written.
    if (!AudioSource || !AudioSource->alive()) return;
    const Vector2 level = Percentage == 1.0f ? Vectors2[1] : Vectors2[2];
    AudioSource->SetVolume(level.x);
    AudioSource->SetPitch(level.y);
}

void TweenEngine::SetupSoundPlay() {
    const TweenAudioClipRef* clip = Args->Get<TweenAudioClipRef>(TweenKeys::SoundClipKey);
    // An entry that exists but refers to no clip fails as well, since the clip's length is needed
    // below.
    if (!clip || !*clip) return Fail("a sound tween needs a clip");
    AudioSource = AudioSourceFor(*Args, *gameObject());
    if (!AudioSource) {
        AudioSource = TweenTargets::AddAudioSource(*gameObject());
        if (!AudioSource) return Fail("a sound tween found no audio source and none could be added");
        // This touches only a source added here; one that was found keeps its own setting.
        AudioSource->SetPlayOnAwake(false);
    }
    AudioSource->SetClip(*clip);
    if (auto p = Args->GetFloat(TweenKeys::SoundPitchKey)) AudioSource->SetPitch(*p);
    if (auto v = Args->GetFloat(TweenKeys::SoundVolumeKey)) AudioSource->SetVolume(*v);
    // Read back after the optional pitch entry is set, so Duration follows the pitch the source
    // really has. A clip of 6 seconds at pitch 2 lasts 3 seconds.
    const float pitch = AudioSource->Pitch();
    // A pitch of zero or less would never end the clip: the tween ends at once.
    Duration = pitch > 0.0f ? (*clip)->Length() / pitch : 0.0f;
}

// There is nothing to blend: setup has already prepared the source and set Duration. The table
// still needs a member to call for this kind.
void TweenEngine::ApplySoundPlay() {}

// ---- Transform setups ----

void TweenEngine::FaceAlongGoal() {
    // Must run after Vectors[1] is final, because that point becomes the look target. Setting it
    // also makes the key present, which switches on the turning in ApplyMoveRelative.
    if (Args->GetBool(TweenKeys::FaceAlongRouteKey).value_or(false))
        Args->Set(TweenKeys::FaceTargetKey, Vectors[1]);
}

namespace {
// The goal of a goal form: the transform or point under key, else the component keys over the start.
template <class Read>
void ReadGoal(const ArgTable& args, std::string_view key, Vector3& goal, Read read) {
    // Once the key is present the component keys are ignored, even if the entry has another type
    // or its transform is gone; goal then keeps the start value the caller put there.
    if (const TweenValue* v = args.Find(key)) {
        if (const auto* other = std::get_if<TweenTransformRef>(v)) {
            if (other->get()) goal = read(**other);
        } else if (const auto* p = std::get_if<Vector3>(v)) {
            goal = *p;
        }
    } else {
        ApplyAxisKeys(args, goal, [](float, float value) { return value; });
    }
}
}  // namespace

void TweenEngine::SetupMoveGoal() {
    engine::Transform* t = TargetTransform;
    Vectors.assign(3, Vector3{});
    // With both ends at the present position, an axis that is not given does not move.
    Vectors[0] = Vectors[1] = IsLocal ? t->localPosition() : t->position();
    ReadGoal(*Args, TweenKeys::PositionKey, Vectors[1], [](engine::Transform& other) { return other.position(); });
    FaceAlongGoal();
    ApplySpeed(TweenVectors::Distance(Vectors[0], Vectors[1]));
}

void TweenEngine::SetupScaleGoal() {
    Vectors.assign(3, Vector3{});
    Vectors[0] = Vectors[1] = TargetTransform->localScale();
    ReadGoal(*Args, TweenKeys::ScaleKey, Vectors[1], [](engine::Transform& other) { return other.localScale(); });
    ApplySpeed(TweenVectors::Distance(Vectors[0], Vectors[1]));
}

void TweenEngine::SetupRotateGoal() {
    Vectors.assign(3, Vector3{});
    Vectors[0] = Vectors[1] = IsLocal ? TargetTransform->localEulerAngles() : TargetTransform->eulerAngles();
    ReadGoal(*Args, TweenKeys::RotationKey, Vectors[1], [](engine::Transform& other) { return other.eulerAngles(); });
    // Done before ApplySpeed, so the speed is measured over the same angles that will be eased.
    Vectors[1] = ShortestWay(Vectors[0], Vectors[1]);
    ApplySpeed(TweenVectors::Distance(Vectors[0], Vectors[1]));
}

namespace {
// The amount of a relative or plus form: `delta`, else the component keys combined with the start.
template <class Combine>
Vector3 RelativeEnd(const ArgTable& args, const Vector3& start, Combine combine) {
    Vector3 end = start;
    // A delta of another type counts as absent here, and the component keys are tried. Axes
    // without a key keep the start value and are not combined with zero, which matters when
    // combine multiplies.
    if (const Vector3* delta = args.Get<Vector3>(TweenKeys::DeltaKey)) {
        end = EaseEach(start, *delta, combine);
    } else {
        ApplyAxisKeys(args, end, combine);
    }
    return end;
}
}  // namespace

void TweenEngine::SetupMoveRelative() {
    // Two slots beyond the usual three: 3 is the position applied so far, beginning at the start,
    // and 4 holds the euler angles that StepFacing turns to.
    Vectors.assign(5, Vector3{});
    Vectors[0] = Vectors[1] = Vectors[3] = TargetTransform->position();
    Vectors[4] = TargetTransform->eulerAngles();
    Vectors[1] = RelativeEnd(*Args, Vectors[0], [](float s, float a) { return s + a; });
    FaceAlongGoal();
    ApplySpeed(TweenVectors::Distance(Vectors[0], Vectors[1]));
}

void TweenEngine::SetupScaleRelative() {
    Vectors.assign(3, Vector3{});
    Vectors[0] = Vectors[1] = TargetTransform->localScale();
    // The amount is a factor per axis: a scale of (1, 2, 1) with a delta of (2, 2, 1) ends at (2,
    // 4, 1).
    Vectors[1] = RelativeEnd(*Args, Vectors[0], [](float s, float a) { return s * a; });
    ApplySpeed(TweenVectors::Distance(Vectors[0], Vectors[1]));
}

void TweenEngine::SetupScalePlus() {
    Vectors.assign(3, Vector3{});
    Vectors[0] = Vectors[1] = TargetTransform->localScale();
    Vectors[1] = RelativeEnd(*Args, Vectors[0], [](float s, float a) { return s + a; });
    ApplySpeed(TweenVectors::Distance(Vectors[0], Vectors[1]));
}

void TweenEngine::SetupRotatePlus() {
    // Slot 3 is the angle applied so far. The end does not go through ShortestWay, so a sum beyond
    // a full turn is kept.
    Vectors.assign(4, Vector3{});
    Vectors[0] = Vectors[1] = Vectors[3] = TargetTransform->eulerAngles();
    Vectors[1] = RelativeEnd(*Args, Vectors[0], [](float s, float a) { return s + a; });
    ApplySpeed(TweenVectors::Distance(Vectors[0], Vectors[1]));
}

void TweenEngine::SetupRotateRelative() {
    Vectors.assign(4, Vector3{});
    Vectors[0] = Vectors[1] = Vectors[3] = TargetTransform->eulerAngles();
    // The amount counts full turns: 0.5 adds 180 degrees and 2 adds 720.
    Vectors[1] = RelativeEnd(*Args, Vectors[0], [](float s, float a) { return s + 360.0f * a; });
    ApplySpeed(TweenVectors::Distance(Vectors[0], Vectors[1]));
}

namespace {
Vector3 UpDirection(const ArgTable& args) {
    if (const Vector3* up = args.Get<Vector3>(TweenKeys::UpDirectionKey)) return *up;
    return TweenDefaults::Up;
}

// Turns the transform towards a look target held in the table; false when there is none to look at.
bool LookTowards(engine::Transform& t, const TweenValue& lookTarget, Vector3 up) {
    if (const auto* other = std::get_if<TweenTransformRef>(&lookTarget)) {
        if (!other->get()) return false;
        t.LookAt(other->get(), up);
        return true;
    }
    if (const auto* point = std::get_if<Vector3>(&lookTarget)) {
        t.LookAt(*point, up);
        return true;
    }
    return false;
}

// Keeps the turn on one axis only.
Vector3 LockToAxis(const ArgTable& args, const Vector3& start, Vector3 turned) {
    // Without the entry, or with a string that is not one of the three axis keys, the turn is
    // returned whole. With y locked, a start of (0, 10, 0) and a turn to (30, 80, 5) give (0, 80,
    // 0).
    const std::string* axis = args.Get<std::string>(TweenKeys::LockAxisKey);
    if (!axis) return turned;
    if (*axis == TweenKeys::XKey) return {turned.x, start.y, start.z};
    if (*axis == TweenKeys::YKey) return {start.x, turned.y, start.z};
    if (*axis == TweenKeys::ZKey) return {start.x, start.y, turned.z};
    return turned;
}
}  // namespace

void TweenEngine::SetupFace() {
    engine::Transform& t = *TargetTransform;
    Vectors.assign(3, Vector3{});
    Vectors[0] = t.eulerAngles();
    const TweenValue* lookTarget = Args->Find(TweenKeys::FaceTargetKey);
    if (!lookTarget) return Fail("a face tween needs a look target");
    // The goal angles are found by really turning the transform, reading it and putting it back.
    // The reading must come before the rotation is restored, and without the restore the object
    // would jump to its goal at setup.
    const Quaternion kept = t.rotation();
    LookTowards(t, *lookTarget, UpDirection(*Args));
    Vectors[1] = t.eulerAngles();
    t.SetRotation(kept);
    // The axes that must not turn get their start values back before the angles are adjusted and
    // the speed is applied.
    Vectors[1] = LockToAxis(*Args, Vectors[0], Vectors[1]);
    Vectors[1] = ShortestWay(Vectors[0], Vectors[1]);
    ApplySpeed(TweenVectors::Distance(Vectors[0], Vectors[1]));
}

namespace {
Vector3 Amount(const ArgTable& args) {
    if (const Vector3* delta = args.Get<Vector3>(TweenKeys::DeltaKey)) return *delta;
    Vector3 amount;
    // The old component is ignored, since an amount is a size of its own and not a change to a
    // start value.
    ApplyAxisKeys(args, amount, [](float, float value) { return value; });
    return amount;
}

// Room for count values: the start first, then the amount.
void StartWithAmount(std::vector<Vector3>& values, size_t count, const Vector3& start, const ArgTable& args) {
    // count must be at least 2, because slots 0 and 1 are written next. The rest begin at zero,
    // which the jolt appliers rely on for their first step.
    values.assign(count, Vector3{});
    values[0] = start;
    values[1] = Amount(args);
}
}  // namespace

void TweenEngine::SetupWobblePosition() {
    StartWithAmount(Vectors, 4, TargetTransform->position(), *Args);
    // Wobble keeps the facing angles in slot 3, while jolt keeps them in slot 4; each applier
    // reads the slot its own setup filled.
    Vectors[3] = TargetTransform->eulerAngles();
}

void TweenEngine::SetupWobbleScale() {
    StartWithAmount(Vectors, 3, TargetTransform->localScale(), *Args);
}

void TweenEngine::SetupWobbleRotation() {
    StartWithAmount(Vectors, 3, TargetTransform->eulerAngles(), *Args);
}

void TweenEngine::SetupJoltPosition() {
    // Slot 3 stays at zero as the offset applied so far, which pushes the facing angles to slot 4.
    StartWithAmount(Vectors, 5, TargetTransform->position(), *Args);
    Vectors[4] = TargetTransform->eulerAngles();
}

void TweenEngine::SetupJoltRotation() {
    StartWithAmount(Vectors, 4, TargetTransform->eulerAngles(), *Args);
}

void TweenEngine::SetupJoltScale() {
    // Three slots are enough: ApplyJoltScale builds on the start each time and needs no record of
    // the last offset.
    StartWithAmount(Vectors, 3, TargetTransform->localScale(), *Args);
}

void TweenEngine::SetupMoveRoute() {
    std::vector<Vector3> route;
    const TweenValue* value = Args->Find(TweenKeys::RouteKey);
    // std::get_if answers null for a null pointer too, so an absent entry ends in the last Fail
    // just like one of the wrong type.
    if (const auto* points = std::get_if<std::vector<Vector3>>(value)) {
        route = *points;
    } else if (const auto* transforms = std::get_if<std::vector<TweenTransformRef>>(value)) {
        for (const auto& t : *transforms) {
            // Positions are read once, here, so transforms that move later do not bend the route.
            // One missing object fails the whole tween.
            if (!t.get()) return Fail("a route point's object is gone");
            route.push_back(t->position());
        }
    } else {
        return Fail("a route must be a list of points or of transforms");
    }
    if (route.size() < 2) return Fail("a route needs at least two points");
    const Vector3 here = TargetTransform->position();
    std::optional<Vector3> from;
    // The present position is handed over as a lead-in unless the object already stands on the
    // first point or the approach entry is false.
    if (!TweenVectors::Same(here, route.front()) &&
        Args->GetBool(TweenKeys::ApproachRouteKey).value_or(true)) {
        from = here;
    }
    // Here Vectors holds control points, not start, end and current slots, so ApplyRoute eases a
    // fraction from 0 to 1 instead.
    Vectors = TweenRoute::TweenControlPoints(route, from);
    // ApplyRoute dereferences Route without a check, so it must be filled before the applier can
    // run.
    Route.emplace(Vectors);
    if (Args->Has(TweenKeys::UnitsPerSecondKey)) ApplySpeed(TweenRoute::Length(Vectors));
}

// ---- Transform appliers ----

void TweenEngine::HandOverPosition() {
    // For physics tweens the applier has already moved the transform. The result is noted, the
    // transform goes back to BeforeStep and the body is asked to make the move. Every caller must
    // therefore record BeforeStep before it changes anything. If there is no body, the direct move
    // stands.
    if (!UsesPhysics) return;
    AfterStep = TargetTransform->position();
    TweenRigidBody* body = TweenTargets::FindBody(*gameObject());
    if (!body) return;
    TargetTransform->SetPosition(BeforeStep);
    body->MovePosition(AfterStep);
}

void TweenEngine::HandOverRotation() {
    if (!UsesPhysics) return;
    // BeforeStep and AfterStep hold euler angles here and positions in HandOverPosition, so an
    // applier uses one of the two hand-overs, not both.
    AfterStep = TargetTransform->eulerAngles();
    TweenRigidBody* body = TweenTargets::FindBody(*gameObject());
    if (!body) return;
    TargetTransform->SetEulerAngles(BeforeStep);
    body->MoveRotation(Quaternion::Euler(AfterStep));
}

void TweenEngine::ApplyRoute() {
    engine::Transform& t = *TargetTransform;
    BeforeStep = t.position();
    const float along = EaseValue(0.0f, 1.0f);
    const Vector3 point = Route->PointAt(along);
    if (IsLocal) {
        t.SetLocalPosition(point);
    } else {
        t.SetPosition(point);
    }
    if (Args->GetBool(TweenKeys::FaceAlongRouteKey).value_or(false)) {
        const float ahead =
            Args->GetFloat(TweenKeys::RouteLookAheadKey).value_or(TweenDefaults::RouteLookAhead);
        // Percentage is borrowed because EaseValue reads it, and restored straight after so later
        // code sees the true progress. The cap keeps the look-ahead on the route: 0.98 with 0.05
        // ahead gives 1, not 1.03.
        const float saved = Percentage;
        Percentage = std::min(1.0f, Percentage + ahead);
        const float aheadAlong = EaseValue(0.0f, 1.0f);
        Percentage = saved;
        Args->Set(TweenKeys::FaceTargetKey, Route->PointAt(aheadAlong));
    }
    HandOverPosition();
}

void TweenEngine::ApplyMoveGoal() {
    engine::Transform& t = *TargetTransform;
    BeforeStep = t.position();
    Vectors[2] = EasedVector();
    // The last frame uses the stored end, so the object lands on it whatever the curve returns.
    const Vector3& p = Percentage == 1.0f ? Vectors[1] : Vectors[2];
    if (IsLocal) {
        t.SetLocalPosition(p);
    } else {
        t.SetPosition(p);
    }
    HandOverPosition();
}

namespace {
// Runs step with the transform turned to the euler angles kept for it when the tween faces a target,
// and gives the transform its own rotation back after.
template <class Step>
void StepFacing(engine::Transform& t, bool facing, const Vector3& keptAngles, Step step) {
    // A step along the transform's own axes depends on its rotation. Turning back to the kept
    // angles for the step stops the facing from bending the path, and the restore afterwards keeps
    // the facing visible.
    Quaternion kept;
    if (facing) {
        kept = t.rotation();
        t.SetEulerAngles(keptAngles);
    }
    step();
    if (facing) t.SetRotation(kept);
}
}  // namespace

void TweenEngine::ApplyMoveRelative() {
    engine::Transform& t = *TargetTransform;
    BeforeStep = t.position();
    StepFacing(t, Args->Has(TweenKeys::FaceTargetKey), Vectors[4], [&] {
        Vectors[2] = EasedVector();
        // Moves by the difference from the last applied value, so movement from elsewhere is kept
        // and not overwritten. Eased x values of 2 and then 5 move it by 3. Slot 3 must be updated
        // after this, or the difference would be zero.
        t.Translate(Vectors[2] - Vectors[3], MoveSpace);
        Vectors[3] = Vectors[2];
    });
    HandOverPosition();
}

void TweenEngine::ApplyScale() {
    Vectors[2] = EasedVector();
    TargetTransform->SetLocalScale(Percentage == 1.0f ? Vectors[1] : Vectors[2]);
}

void TweenEngine::ApplyFace() {
    Vectors[2] = EasedVector();
    if (IsLocal) {
        TargetTransform->SetLocalEulerAngles(Vectors[2]);
    } else {
        TargetTransform->SetEulerAngles(Vectors[2]);
    }
}

void TweenEngine::ApplyRotateGoal() {
    engine::Transform& t = *TargetTransform;
    BeforeStep = t.eulerAngles();
    Vectors[2] = EasedVector();
    const Vector3& r = Percentage == 1.0f ? Vectors[1] : Vectors[2];
    if (IsLocal) {
        t.SetLocalEulerAngles(r);
    } else {
        t.SetEulerAngles(r);
    }
    HandOverRotation();
}

void TweenEngine::ApplyRotateRelative() {
    engine::Transform& t = *TargetTransform;
    BeforeStep = t.eulerAngles();
    Vectors[2] = EasedVector();
    // Turns by what was added since the last call, as ApplyMoveRelative does for positions.
    t.Rotate(Vectors[2] - Vectors[3], MoveSpace);
    Vectors[3] = Vectors[2];
    HandOverRotation();
}

namespace {
Vector3 WobbleOffset(const Vector3& amount, float percentage) {
    // The range shrinks evenly with progress: an amount of 2 allows 1.5 either way at 0.25 and
    // nothing at 1, so the wobble finishes on its start value.
    const float d = 1.0f - percentage;
    Vector3 offset;
    for (int axis = 0; axis < 3; ++axis) {
        const float range = AxisOf(amount, axis) * d;
        SetComponent(offset, axis, range == 0.0f ? 0.0f : TweenClock::RandomRange(-range, range));
    }
    return offset;
}
}  // namespace

void TweenEngine::ApplyWobblePosition() {
    engine::Transform& t = *TargetTransform;
    BeforeStep = t.position();
    StepFacing(t, Args->Has(TweenKeys::FaceTargetKey), Vectors[3], [&] {
        // The offset is added to the fixed start, not to the last frame, so random offsets never
        // pile up.
        Vectors[2] = WobbleOffset(Vectors[1], Percentage);
        if (IsLocal) {
            t.SetLocalPosition(Vectors[0] + Vectors[2]);
        } else {
            t.SetPosition(Vectors[0] + Vectors[2]);
        }
    });
    HandOverPosition();
}

void TweenEngine::ApplyWobbleScale() {
    Vectors[2] = WobbleOffset(Vectors[1], Percentage);
    TargetTransform->SetLocalScale(Vectors[0] + Vectors[2]);
}

void TweenEngine::ApplyWobbleRotation() {
    engine::Transform& t = *TargetTransform;
    BeforeStep = t.eulerAngles();
    // Returning to the start angles first keeps the random turns from adding up. BeforeStep is
    // read before this, since the hand-over must restore the pose from before the whole step.
    t.SetEulerAngles(Vectors[0]);
    Vectors[2] = WobbleOffset(Vectors[1], Percentage);
    t.Rotate(Vectors[2], MoveSpace);
    HandOverRotation();
}

// The curve is given positive sizes only, and a negative amount is mirrored: -3 yields the negated
// curve of 3. An axis with a zero amount keeps what slot 2 already holds, which is zero from
// setup. Ease plays no part.
Vector3 TweenEngine::JoltOffsets() {
    Vector3 offsets = Vectors[2];
    for (int axis = 0; axis < 3; ++axis) {
        const float a = AxisOf(Vectors[1], axis);
        if (a > 0.0f) SetComponent(offsets, axis, TweenCurves::PunchCurve(a, Percentage));
        if (a < 0.0f) SetComponent(offsets, axis, -TweenCurves::PunchCurve(-a, Percentage));
    }
    return offsets;
}

void TweenEngine::ApplyJoltPosition() {
    engine::Transform& t = *TargetTransform;
    BeforeStep = t.position();
    StepFacing(t, Args->Has(TweenKeys::FaceTargetKey), Vectors[4], [&] {
        Vectors[2] = JoltOffsets();
        // Offsets are absolute, so only the change is moved: offsets of 1.5 and then -0.5 move by
        // 1.5 and then by -2.
        t.Translate(Vectors[2] - Vectors[3], MoveSpace);
        Vectors[3] = Vectors[2];
    });
    HandOverPosition();
}

void TweenEngine::ApplyJoltRotation() {
    engine::Transform& t = *TargetTransform;
    BeforeStep = t.eulerAngles();
    Vectors[2] = JoltOffsets();
    t.Rotate(Vectors[2] - Vectors[3], MoveSpace);
    // Records what has been applied; without it the next call would turn by the whole offset
    // again.
    Vectors[3] = Vectors[2];
    HandOverRotation();
}

void TweenEngine::ApplyJoltScale() {
    Vectors[2] = JoltOffsets();
    // Set from the start scale on each call, so any scale written by other code in between is
    // replaced.
    TargetTransform->SetLocalScale(Vectors[0] + Vectors[2]);
}
