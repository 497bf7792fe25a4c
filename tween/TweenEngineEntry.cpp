// The entry operations: each prepares a cleaned table for one kind and variant and launches it.
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "tween/TweenEngine.h"
#include "tween/TweenLog.h"
#include "tween/TweenTargets.h"
#include "tween/TweenVectors.h"

namespace {
using Target = TweenEngine::Target;
using Table = TweenEngine::Table;

// Step 1 of every table form: the cleaned copy, or none (already logged) when the table cannot be used.
std::optional<ArgTable> Prepare(const Target& target, Table& args, std::string_view operation) {
    if (!target.get()) {
        TweenLog::Error(std::string(operation) + ": the target object is missing");
        return std::nullopt;
    }
    if (!args) {
        TweenLog::Error(std::string(operation) + ": no argument table");
        return std::nullopt;
    }
    return TweenArgs::CleanArgs(*args);
}

// Last step of an entry operation: writes the kind over whatever the caller put under that key,
// then moves the table into Launch. Callers must not read their table afterwards.
void LaunchAs(const Target& target, ArgTable& table, std::string_view kind,
              std::optional<std::string_view> variant) {
    table.Set(TweenKeys::KindKey, std::string(kind));
    // With no variant given, as for PlaySound, an entry already under VariantKey stays as it came.
    if (variant) table.Set(TweenKeys::VariantKey, std::string(*variant));
    TweenEngine::Launch(target, std::move(table));
}

// Fills in the easing only when the caller gave none. The value, colour and sound level operations
// use it; the moves, scales and rotations launch without it and add no default here.
void DefaultLinear(ArgTable& table) {
    if (!table.Has(TweenKeys::EasingKey)) table.Set(TweenKeys::EasingKey, TweenEase::Linear);
}

// A transform under the operation's key stands for its position, rotation and scale.
void ExpandTransform(ArgTable& table, std::string_view key) {
    const auto* t = table.Get<TweenTransformRef>(key);
    if (!t || !t->get()) return;
    engine::Transform* other = t->get();
    // All three are read before the first Set, because setting a key can replace the very value
    // that t points into: for MoveTo the key is PositionKey itself.
    const Vector3 position = other->position(), rotation = other->eulerAngles(), scale = other->localScale();
    table.Set(TweenKeys::PositionKey, position);
    table.Set(TweenKeys::RotationKey, rotation);
    table.Set(TweenKeys::ScaleKey, scale);
}

bool LocalFlag(const ArgTable& table) {
    return table.GetBool(TweenKeys::InLocalSpaceKey).value_or(TweenDefaults::IsLocal);
}

// The start of a "from" operation: a transform or vector under the key, else the component keys.
template <class FromTransform>
Vector3 StartValue(const ArgTable& table, std::string_view key, Vector3 current,
                   FromTransform fromTransform) {
    // Whatever is not given stays at the current value. A value under the main key shuts out the
    // axis keys, even when it is an empty transform reference. With current at (1, 2, 3) and only
    // XKey at 9, the start is (9, 2, 3).
    Vector3 s = current;
    if (const TweenValue* v = table.Find(key)) {
        if (const auto* t = std::get_if<TweenTransformRef>(v)) {
            if (t->get()) s = fromTransform(*t->get());
        } else if (const auto* p = std::get_if<Vector3>(v)) {
            s = *p;
        }
        return s;
    }
    if (auto x = table.GetFloat(TweenKeys::XKey)) s.x = *x;
    if (auto y = table.GetFloat(TweenKeys::YKey)) s.y = *y;
    if (auto z = table.GetFloat(TweenKeys::ZKey)) s.z = *z;
    return s;
}

// Colour operations reach the whole subtree: each child gets its own copy marked so it sends no callbacks.
template <class Operation>
void ForChildren(const Target& target, const ArgTable& table, Operation operation) {
    // An absent key counts as yes; only an explicit false keeps the operation to the one object.
    if (table.GetBool(TweenKeys::WithChildrenKey) == std::optional<bool>(false)) return;
    std::vector<Target> children;
    for (engine::Transform* child : target->transform()->children())
        children.emplace_back(child->gameObject());
    // Only direct children are visited here. The operation passed in is the public table form,
    // which calls ForChildren again for its own target and so reaches the deeper levels.
    for (const auto& child : children) {
        if (!child.get()) continue;
        // Each child needs a table of its own, since the operation changes it and finally moves it
        // into Launch.
        ArgTable copy = table;
        copy.Set(TweenKeys::ChildCopyKey, true);
        operation(child, std::move(copy));
    }
}

// An object without a colour target reads as zero in all four channels, so a parent that only
// groups coloured children can still go through the colour operations.
Color CurrentColour(engine::GameObject& object) {
    if (TweenColourTarget* target = TweenTargets::FindColour(object)) {
        return target->GetColour(0, TweenDefaults::ColourProperty);
    }
    return Color(0, 0, 0, 0);
}

void SetCurrentColour(engine::GameObject& object, Color colour) {
    if (TweenColourTarget* target = TweenTargets::FindColour(object)) {
        target->SetColour(0, TweenDefaults::ColourProperty, colour);
    }
}

// The camera fades call this before they use the overlay, so a missing overlay ends in a logged
// error and no launch.
bool FadeOverlayExists() {
    if (TweenEngine::CameraFadeOverlay().get()) return true;
    TweenLog::Error("a camera fade needs the fade overlay; create it first");
    return false;
}

TweenAudioTarget* AudioSourceOf(const ArgTable& table, engine::GameObject& object) {
    // A source named in the table is final: if it is empty or is no audio target the result is
    // null, with no fallback to the one on the object.
    if (const auto* source = table.Get<TweenComponentRef>(TweenKeys::SoundSourceKey)) {
        return dynamic_cast<TweenAudioTarget*>(source->get());
    }
    return TweenTargets::FindAudio(object);
}
}  // namespace

// Launches a tween of a free value that is handed to the caller's step callback. All three keys
// are required, as there is no object property to read a missing origin from or to write the value
// to.
void TweenEngine::ValueTo(const Target& target, Table args) {
    auto table = Prepare(target, args, "ValueTo");
    if (!table) return;
    if (!table->Has(TweenKeys::OnStepKey) || !table->Has(TweenKeys::OriginKey) ||
        !table->Has(TweenKeys::GoalKey)) {
        TweenLog::Error("ValueTo needs onStep, origin and goal");
        return;
    }
    // This refers into the table, so no key may be set until the type has been read. The type of
    // the origin alone picks the variant; the goal is not examined here.
    const TweenValue& origin = *table->Find(TweenKeys::OriginKey);
    std::string_view variant;
    if (std::holds_alternative<Vector2>(origin)) {
        variant = TweenVariants::Vector2;
    } else if (std::holds_alternative<Vector3>(origin)) {
        variant = TweenVariants::Vector3;
    } else if (std::holds_alternative<Rect>(origin)) {
        variant = TweenVariants::Rect;
    } else if (std::holds_alternative<float>(origin)) {
        variant = TweenVariants::Scalar;
    } else if (std::holds_alternative<Color>(origin)) {
        variant = TweenVariants::Colour;
    } else {
        TweenLog::Error("ValueTo works on numbers, vectors, colours and rectangles only");
        return;
    }
    // Set only after the checks, so a rejected table returns without further work.
    DefaultLinear(*table);
    LaunchAs(target, *table, TweenKinds::FreeValue, variant);
}

void TweenEngine::FadeFrom(const Target& target, float alpha, float duration) {
    FadeFrom(target, BuildArgs({std::string(TweenKeys::OpacityKey), alpha,
                                std::string(TweenKeys::DurationKey), duration}));
}
// The opacity needs no handling here: ColourFrom reads OpacityKey as the starting alpha.
void TweenEngine::FadeFrom(const Target& target, Table args) {
    ColourFrom(target, std::move(args));
}

void TweenEngine::FadeTo(const Target& target, float alpha, float duration) {
    FadeTo(target, BuildArgs({std::string(TweenKeys::OpacityKey), alpha, std::string(TweenKeys::DurationKey),
                              duration}));
}
// The opacity stays in the table under its own key and travels through ColourTo to Launch.
void TweenEngine::FadeTo(const Target& target, Table args) {
    ColourTo(target, std::move(args));
}

void TweenEngine::ColourFrom(const Target& target, Color colour, float duration) {
    ColourFrom(target, BuildArgs({std::string(TweenKeys::ColourKey), colour,
                                  std::string(TweenKeys::DurationKey), duration}));
}

// Like the other "from" operations, this puts the start value on the object at once and launches
// an ordinary tween back to the value it had before. The object therefore shows the start colour
// before the first tween step, even when a start delay is set.
void TweenEngine::ColourFrom(const Target& target, Table args) {
    auto table = Prepare(target, args, "ColourFrom");
    if (!table) return;
    // The children must get their copies before the table is altered. Further down ColourKey is
    // overwritten with this object's own colour, which the children would otherwise take as their
    // start.
    ForChildren(target, *table,
                [](const Target& child, ArgTable copy) { ColourFrom(child, std::move(copy)); });
    DefaultLinear(*table);
    engine::GameObject& object = *target.get();
    // Read before SetCurrentColour overwrites it; this is the colour the tween returns to.
    const Color kept = CurrentColour(object);
    Color start = kept;
    // A whole colour takes precedence over the channel keys, and a channel that is not given
    // starts where it is now.
    if (const Color* c = table->Get<Color>(TweenKeys::ColourKey)) {
        start = *c;
    } else {
        if (auto r = table->GetFloat(TweenKeys::RedKey)) start.r = *r;
        if (auto g = table->GetFloat(TweenKeys::GreenKey)) start.g = *g;
        if (auto b = table->GetFloat(TweenKeys::BlueKey)) start.b = *b;
        if (auto a = table->GetFloat(TweenKeys::AlphaChannelKey)) start.a = *a;
    }
    // Either key overrides the alpha chosen above, with DeltaKey tested first. The key used is
    // erased because it described the start, while the launched table describes the end. With a
    // kept alpha of 1 and an opacity of 0, the object jumps to alpha 0 and the tween brings it
    // back to 1.
    if (auto delta = table->GetFloat(TweenKeys::DeltaKey)) {
        start.a = *delta;
        table->Erase(TweenKeys::DeltaKey);
    } else if (auto opacity = table->GetFloat(TweenKeys::OpacityKey)) {
        start.a = *opacity;
        table->Erase(TweenKeys::OpacityKey);
    }
    SetCurrentColour(object, start);
    // From here on ColourKey means the goal, no longer the start the caller passed.
    table->Set(TweenKeys::ColourKey, kept);
    LaunchAs(target, *table, TweenKinds::Colour, TweenVariants::Goal);
}

void TweenEngine::ColourTo(const Target& target, Color colour, float duration) {
    ColourTo(target, BuildArgs({std::string(TweenKeys::ColourKey), colour,
                                std::string(TweenKeys::DurationKey), duration}));
}

// The goal keys go to Launch as the caller gave them; nothing on the object is read or changed
// here. Children are launched first, each choosing its own default easing from its copy.
void TweenEngine::ColourTo(const Target& target, Table args) {
    auto table = Prepare(target, args, "ColourTo");
    if (!table) return;
    ForChildren(target, *table, [](const Target& child, ArgTable copy) { ColourTo(child, std::move(copy)); });
    DefaultLinear(*table);
    LaunchAs(target, *table, TweenKinds::Colour, TweenVariants::Goal);
}

void TweenEngine::SoundLevelFrom(const Target& target, float volume, float pitch, float duration) {
    SoundLevelFrom(target, BuildArgs({std::string(TweenKeys::SoundVolumeKey), volume,
                                      std::string(TweenKeys::SoundPitchKey), pitch,
                                      std::string(TweenKeys::DurationKey), duration}));
}

// Sets the given levels on the source at once and tweens back to the earlier ones. With a volume
// of 0.8 on the source and 0 in the table, the source drops to 0 and the tween's goal becomes 0.8.
void TweenEngine::SoundLevelFrom(const Target& target, Table args) {
    auto table = Prepare(target, args, "SoundLevelFrom");
    if (!table) return;
    TweenAudioTarget* source = AudioSourceOf(*table, *target.get());
    if (!source) {
        TweenLog::Error("SoundLevelFrom needs an audio source");
        return;
    }
    // Both levels are saved before either is written, and they also stand in for a level the
    // caller left out, which then does not change.
    const float keptVolume = source->Volume(), keptPitch = source->Pitch();
    source->SetVolume(table->GetFloat(TweenKeys::SoundVolumeKey).value_or(keptVolume));
    source->SetPitch(table->GetFloat(TweenKeys::SoundPitchKey).value_or(keptPitch));
    // Both goals are stored even if the caller named only one, replacing the start values under
    // the same keys.
    table->Set(TweenKeys::SoundVolumeKey, keptVolume);
    table->Set(TweenKeys::SoundPitchKey, keptPitch);
    DefaultLinear(*table);
    LaunchAs(target, *table, TweenKinds::SoundLevel, TweenVariants::Goal);
}

void TweenEngine::SoundLevelTo(const Target& target, float volume, float pitch, float duration) {
    SoundLevelTo(target, BuildArgs({std::string(TweenKeys::SoundVolumeKey), volume,
                                    std::string(TweenKeys::SoundPitchKey), pitch,
                                    std::string(TweenKeys::DurationKey), duration}));
}

// The audio source is not looked up here, so a missing one is not reported by this function.
void TweenEngine::SoundLevelTo(const Target& target, Table args) {
    auto table = Prepare(target, args, "SoundLevelTo");
    if (!table) return;
    DefaultLinear(*table);
    LaunchAs(target, *table, TweenKinds::SoundLevel, TweenVariants::Goal);
}

// The third value is a delay, not a duration, and is stored under StartDelayKey. The clip is moved
// into the table, so its shared ownership passes along with it.
void TweenEngine::PlaySound(const Target& target, std::shared_ptr<TweenAudioClip> clip, float delay) {
    PlaySound(target, BuildArgs({std::string(TweenKeys::SoundClipKey), std::move(clip),
                                 std::string(TweenKeys::StartDelayKey), delay}));
}

// No easing is set and no variant is given, since the sound kind is launched by its kind alone.
void TweenEngine::PlaySound(const Target& target, Table args) {
    auto table = Prepare(target, args, "PlaySound");
    if (!table) return;
    LaunchAs(target, *table, TweenKinds::SoundPlay, std::nullopt);
}

namespace {
// An up direction of any type other than Vector3 is ignored in favour of the default.
Vector3 UpOf(const ArgTable& table) {
    if (const Vector3* up = table.Get<Vector3>(TweenKeys::UpDirectionKey)) return *up;
    return TweenDefaults::Up;
}
}  // namespace

void TweenEngine::FaceFrom(const Target& target, Vector3 lookTarget, float duration) {
    FaceFrom(target, BuildArgs({std::string(TweenKeys::FaceTargetKey), lookTarget,
                                std::string(TweenKeys::DurationKey), duration}));
}

// Turns the object to the look target at once and then tweens it back to the angles it had. The
// end is known as plain angles, so the tween is launched as a rotation and not as a facing tween.
void TweenEngine::FaceFrom(const Target& target, Table args) {
    auto table = Prepare(target, args, "FaceFrom");
    if (!table) return;
    const TweenValue* look = table->Find(TweenKeys::FaceTargetKey);
    if (!look) {
        TweenLog::Error("FaceFrom needs a look target");
        return;
    }
    engine::Transform& t = *target->transform();
    // Saved before LookAt changes them: they are the goal of the tween and also restore the axes
    // held still by the lock.
    const Vector3 e0 = t.eulerAngles();
    const Vector3 up = UpOf(*table);
    // An empty transform reference leaves the object unturned, so its start and goal are then the
    // same.
    if (const auto* other = std::get_if<TweenTransformRef>(look)) {
        if (other->get()) t.LookAt(other->get(), up);
    } else if (const auto* point = std::get_if<Vector3>(look)) {
        t.LookAt(*point, up);
    }
    // Only the named axis keeps its new angle. With e0 at (0, 90, 0), a look result of (20, 45, 0)
    // and YKey, the tween starts at (0, 45, 0) and runs back to (0, 90, 0).
    if (const std::string* axis = table->Get<std::string>(TweenKeys::LockAxisKey)) {
        Vector3 e1 = t.eulerAngles();
        if (*axis == TweenKeys::XKey)
            e1 = {e1.x, e0.y, e0.z};
        else if (*axis == TweenKeys::YKey)
            e1 = {e0.x, e1.y, e0.z};
        else if (*axis == TweenKeys::ZKey)
            e1 = {e0.x, e0.y, e1.z};
        t.SetEulerAngles(e1);
    }
    table->Set(TweenKeys::RotationKey, e0);
    LaunchAs(target, *table, TweenKinds::Rotate, TweenVariants::Goal);
}

void TweenEngine::FaceTo(const Target& target, Vector3 lookTarget, float duration) {
    FaceTo(target, BuildArgs({std::string(TweenKeys::FaceTargetKey), lookTarget,
                              std::string(TweenKeys::DurationKey), duration}));
}

// A transform as look target also has its position and rotation stored under their own keys. A
// plain point passes through unchanged, and the object is not turned before Launch.
void TweenEngine::FaceTo(const Target& target, Table args) {
    auto table = Prepare(target, args, "FaceTo");
    if (!table) return;
    if (const auto* other = table->Get<TweenTransformRef>(TweenKeys::FaceTargetKey); other && other->get()) {
        // Both are read through the reference inside the table before any key is set, as a Set
        // might move or replace what other points to.
        const Vector3 position = (*other)->position(), rotation = (*other)->eulerAngles();
        table->Set(TweenKeys::PositionKey, position);
        table->Set(TweenKeys::RotationKey, rotation);
    }
    LaunchAs(target, *table, TweenKinds::Face, TweenVariants::Goal);
}

// Defines the overload that takes a vector and a duration. The inner call passes a table as its
// second argument, so it selects the table form of the same name and does not recurse.
#define TWEEN_SHORT_FORM(Operation, key)                                                                \
    void TweenEngine::Operation(const Target& target, Vector3 value, float duration) {                  \
        Operation(target,                                                                               \
                  BuildArgs({std::string(key), value, std::string(TweenKeys::DurationKey), duration})); \
    }

// The "to" and "from" operations store the vector under the key of their own property, and the
// rest store it under DeltaKey. A new operation needs the key that its table form or its tween
// reads, since a value under another key would go unnoticed here.
TWEEN_SHORT_FORM(MoveTo, TweenKeys::PositionKey)
TWEEN_SHORT_FORM(MoveFrom, TweenKeys::PositionKey)
TWEEN_SHORT_FORM(MovePlus, TweenKeys::DeltaKey)
TWEEN_SHORT_FORM(MoveRelative, TweenKeys::DeltaKey)
TWEEN_SHORT_FORM(ScaleTo, TweenKeys::ScaleKey)
TWEEN_SHORT_FORM(ScaleFrom, TweenKeys::ScaleKey)
TWEEN_SHORT_FORM(ScalePlus, TweenKeys::DeltaKey)
TWEEN_SHORT_FORM(ScaleRelative, TweenKeys::DeltaKey)
TWEEN_SHORT_FORM(RotateTo, TweenKeys::RotationKey)
TWEEN_SHORT_FORM(RotateFrom, TweenKeys::RotationKey)
TWEEN_SHORT_FORM(RotatePlus, TweenKeys::DeltaKey)
TWEEN_SHORT_FORM(RotateRelative, TweenKeys::DeltaKey)
TWEEN_SHORT_FORM(WobblePosition, TweenKeys::DeltaKey)
TWEEN_SHORT_FORM(WobbleScale, TweenKeys::DeltaKey)
TWEEN_SHORT_FORM(WobbleRotation, TweenKeys::DeltaKey)
TWEEN_SHORT_FORM(JoltPosition, TweenKeys::DeltaKey)
TWEEN_SHORT_FORM(JoltRotation, TweenKeys::DeltaKey)
TWEEN_SHORT_FORM(JoltScale, TweenKeys::DeltaKey)
#undef TWEEN_SHORT_FORM

#define TWEEN_PLAIN_TABLE_FORM(Operation, kind, variant, extra)     \
    void TweenEngine::Operation(const Target& target, Table args) { \
        auto table = Prepare(target, args, #Operation);             \
        if (!table) return;                                         \
        extra;                                                      \
        LaunchAs(target, *table, kind, variant);                    \
    }

TWEEN_PLAIN_TABLE_FORM(MoveTo, TweenKinds::Move, TweenVariants::Goal,
                       ExpandTransform(*table, TweenKeys::PositionKey))
TWEEN_PLAIN_TABLE_FORM(MovePlus, TweenKinds::Move, TweenVariants::Plus, (void)0)
TWEEN_PLAIN_TABLE_FORM(MoveRelative, TweenKinds::Move, TweenVariants::Relative, (void)0)
TWEEN_PLAIN_TABLE_FORM(ScaleTo, TweenKinds::Scale, TweenVariants::Goal,
                       ExpandTransform(*table, TweenKeys::ScaleKey))
TWEEN_PLAIN_TABLE_FORM(ScalePlus, TweenKinds::Scale, TweenVariants::Plus, (void)0)
TWEEN_PLAIN_TABLE_FORM(ScaleRelative, TweenKinds::Scale, TweenVariants::Relative, (void)0)
TWEEN_PLAIN_TABLE_FORM(RotateTo, TweenKinds::Rotate, TweenVariants::Goal,
                       ExpandTransform(*table, TweenKeys::RotationKey))
TWEEN_PLAIN_TABLE_FORM(RotatePlus, TweenKinds::Rotate, TweenVariants::Plus, (void)0)
TWEEN_PLAIN_TABLE_FORM(RotateRelative, TweenKinds::Rotate, TweenVariants::Relative, (void)0)
TWEEN_PLAIN_TABLE_FORM(WobblePosition, TweenKinds::Wobble, TweenVariants::Position, (void)0)
TWEEN_PLAIN_TABLE_FORM(WobbleScale, TweenKinds::Wobble, TweenVariants::Scale, (void)0)
TWEEN_PLAIN_TABLE_FORM(WobbleRotation, TweenKinds::Wobble, TweenVariants::Rotation, (void)0)
TWEEN_PLAIN_TABLE_FORM(JoltPosition, TweenKinds::Jolt, TweenVariants::Position,
                       table->Set(TweenKeys::EasingKey, TweenEase::Punch))
TWEEN_PLAIN_TABLE_FORM(JoltRotation, TweenKinds::Jolt, TweenVariants::Rotation,
                       table->Set(TweenKeys::EasingKey, TweenEase::Punch))
TWEEN_PLAIN_TABLE_FORM(JoltScale, TweenKinds::Jolt, TweenVariants::Scale,
                       table->Set(TweenKeys::EasingKey, TweenEase::Punch))
#undef TWEEN_PLAIN_TABLE_FORM

void TweenEngine::MoveFrom(const Target& target, Table args) {
    auto table = Prepare(target, args, "MoveFrom");
    if (!table) return;
    engine::Transform& t = *target->transform();
    const bool local = LocalFlag(*table);
    // Writes in the same space that current is read in below, so the start and the stored goal
    // agree on local or world.
    auto place = [&t, local](Vector3 p) {
        if (local) {
            t.SetLocalPosition(p);
        } else {
            t.SetPosition(p);
        }
    };
    const Vector3 current = local ? t.localPosition() : t.position();
    // A route takes precedence: when RouteKey is present, PositionKey is not looked at here.
    if (const TweenValue* value = table->Find(TweenKeys::RouteKey)) {
        std::vector<Vector3> route;
        if (const auto* points = std::get_if<std::vector<Vector3>>(value)) {
            route = *points;
        } else if (const auto* transforms = std::get_if<std::vector<TweenTransformRef>>(value)) {
            for (const auto& r : *transforms) {
                // Empty references are left out, so a list holding nothing else counts as an empty
                // route.
                if (r.get()) route.push_back(r->position());
            }
        }
        // A value of an unexpected type under RouteKey ends here as well. The return comes before
        // place, so the object has not moved.
        if (route.empty()) {
            TweenLog::Error("MoveFrom was given an empty route");
            return;
        }
        // The object ends where it is now.
        if (!TweenVectors::Same(route.back(), current)) route.push_back(current);
        // With the object at (5, 0, 0) and a route of (0, 0, 0) and (2, 0, 0), the route gains (5,
        // 0, 0) as its last point and the object jumps to (0, 0, 0). A route that already ends at
        // the current position gets no second copy of it.
        place(route.front());
        table->Set(TweenKeys::RouteKey, std::move(route));
    } else {
        const Vector3 start = StartValue(*table, TweenKeys::PositionKey, current,
                                         [](engine::Transform& o) { return o.position(); });
        place(start);
        // Replaces the start the caller gave with the goal. The start was copied out and applied
        // beforehand, so nothing of it is lost.
        table->Set(TweenKeys::PositionKey, current);
    }
    LaunchAs(target, *table, TweenKinds::Move, TweenVariants::Goal);
}

void TweenEngine::ScaleFrom(const Target& target, Table args) {
    auto table = Prepare(target, args, "ScaleFrom");
    if (!table) return;
    engine::Transform& t = *target->transform();
    // Saved before SetLocalScale, as it is both the fallback for axes not given and the goal
    // stored below. With a kept scale of (1, 1, 1) and only XKey at 0, the object starts at (0, 1,
    // 1) and grows back.
    const Vector3 kept = t.localScale();
    t.SetLocalScale(
        StartValue(*table, TweenKeys::ScaleKey, kept, [](engine::Transform& o) { return o.localScale(); }));
    table->Set(TweenKeys::ScaleKey, kept);
    LaunchAs(target, *table, TweenKinds::Scale, TweenVariants::Goal);
}

void TweenEngine::RotateFrom(const Target& target, Table args) {
    auto table = Prepare(target, args, "RotateFrom");
    if (!table) return;
    engine::Transform& t = *target->transform();
    const bool local = LocalFlag(*table);
    // The space chosen here must be the one written below. InLocalSpaceKey, if given, stays in the
    // table, so Launch receives the same flag along with the kept angles.
    const Vector3 kept = local ? t.localEulerAngles() : t.eulerAngles();
    const Vector3 start = StartValue(*table, TweenKeys::RotationKey, kept,
                                     [](engine::Transform& o) { return o.eulerAngles(); });
    if (local) {
        t.SetLocalEulerAngles(start);
    } else {
        t.SetEulerAngles(start);
    }
    table->Set(TweenKeys::RotationKey, kept);
    LaunchAs(target, *table, TweenKinds::Rotate, TweenVariants::Goal);
}

// Returning here on a missing overlay avoids building a table and logs the error once, as the
// table form with its own check is then not reached.
void TweenEngine::CameraFadeFrom(float amount, float duration) {
    if (!FadeOverlayExists()) return;
    CameraFadeFrom(
        BuildArgs({std::string(TweenKeys::DeltaKey), amount, std::string(TweenKeys::DurationKey), duration}));
}

void TweenEngine::CameraFadeFrom(Table args) {
    if (!FadeOverlayExists()) return;
    // The amount sits under DeltaKey, which ColourFrom takes as the starting alpha. The overlay is
    // therefore set to that alpha and tweens back to the one it had.
    ColourFrom(CameraFadeOverlay(), std::move(args));
}

void TweenEngine::CameraFadeTo(float amount, float duration) {
    if (!FadeOverlayExists()) return;
    CameraFadeTo(
        BuildArgs({std::string(TweenKeys::DeltaKey), amount, std::string(TweenKeys::DurationKey), duration}));
}

void TweenEngine::CameraFadeTo(Table args) {
    if (!FadeOverlayExists()) return;
    // Here the amount stays under DeltaKey and goes on to Launch, because ColourTo does not
    // interpret it.
    ColourTo(CameraFadeOverlay(), std::move(args));
}

// Sends a relative move of zero length and zero duration through the normal path, from the short
// form to the table form and Launch. A missing target is logged by Prepare under the name
// MoveRelative.
void TweenEngine::Prime(const Target& target) {
    MoveRelative(target, Vector3(0, 0, 0), 0.0f);
}
