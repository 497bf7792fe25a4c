// Immediate updates: one damped step of a property towards a target, without a tween component.
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "tween/TweenClock.h"
#include "tween/TweenDamp.h"
#include "tween/TweenEngine.h"
#include "tween/TweenLog.h"
#include "tween/TweenTargets.h"

namespace {
using Target = TweenEngine::Target;
using Table = TweenEngine::Table;

// Gate for the table forms below: an empty target or a null table logs an error under the
// operation's name and yields no value, so the caller returns before it touches the transform. On
// success the caller owns the cleaned table and may add keys to it, as ApproachPosition and
// ApproachAlpha do.
std::optional<ArgTable> Clean(const Target& target, Table& args, std::string_view operation) {
    if (!target.get() || !args) {
        TweenLog::Error(std::string(operation) + ": missing target or argument table");
        return std::nullopt;
    }
    return TweenArgs::CleanArgs(*args);
}

// A given duration is scaled by UpdateTimeFactor, while the default UpdateTime is used as it
// stands. A duration of 2 gives 2 * UpdateTimeFactor.
float SmoothTime(const ArgTable& table) {
    if (auto d = table.GetFloat(TweenKeys::DurationKey)) return *d * TweenDefaults::UpdateTimeFactor;
    return TweenDefaults::UpdateTime;
}

// No velocity is passed in or handed back, so a caller has to call again with the new current
// value to get any closer to the target.
Vector3 Damp(Vector3 current, Vector3 target, float s, float dt) {
    return {TweenDamp::Step(current.x, target.x, s, dt), TweenDamp::Step(current.y, target.y, s, dt),
            TweenDamp::Step(current.z, target.z, s, dt)};
}

Vector3 DampAngles(Vector3 current, Vector3 target, float s, float dt) {
    return {TweenDamp::AngleStep(current.x, target.x, s, dt),
            TweenDamp::AngleStep(current.y, target.y, s, dt),
            TweenDamp::AngleStep(current.z, target.z, s, dt)};
}

// Only keys that are present overwrite a component, so out must already hold the current value.
// Starting from (1, 2, 3) with just YKey at 5 gives (1, 5, 3), and x and z then have a goal equal
// to where they are.
void AxisKeys(const ArgTable& table, Vector3& out) {
    if (auto x = table.GetFloat(TweenKeys::XKey)) out.x = *x;
    if (auto y = table.GetFloat(TweenKeys::YKey)) out.y = *y;
    if (auto z = table.GetFloat(TweenKeys::ZKey)) out.z = *z;
}

// Runs the look step on an already cleaned table.
void Look(engine::GameObject& object, const ArgTable& table) {
    engine::Transform& t = *object.transform();
    float s = TweenDefaults::UpdateTime;
    // FaceTimeKey wins over DurationKey. A duration alone is cut to 0.15 of itself, so 2 becomes
    // 0.3 before UpdateTimeFactor is applied; with neither key UpdateTime stays.
    if (auto faceTime = table.GetFloat(TweenKeys::FaceTimeKey)) {
        s = *faceTime * TweenDefaults::UpdateTimeFactor;
    } else if (auto d = table.GetFloat(TweenKeys::DurationKey)) {
        s = *d * 0.15f * TweenDefaults::UpdateTimeFactor;
    }
    // Read before LookAt overwrites the rotation; both the damped step and the axis lock need
    // these angles.
    const Vector3 start = t.eulerAngles();
    if (const TweenValue* look = table.Find(TweenKeys::FaceTargetKey)) {
        Vector3 up = TweenDefaults::Up;
        if (const Vector3* u = table.Get<Vector3>(TweenKeys::UpDirectionKey)) up = *u;
        if (const auto* other = std::get_if<TweenTransformRef>(look)) {
            if (other->get()) t.LookAt(other->get(), up);
        } else if (const auto* point = std::get_if<Vector3>(look)) {
            t.LookAt(*point, up);
        }
    } else {
        TweenLog::Error("ApproachLook needs a look target");
    }
    // The transform itself works out the goal: LookAt has turned it all the way, and the angles
    // read back here are what the damped step heads for.
    const Vector3 goal = t.eulerAngles();
    t.SetEulerAngles(start);
    t.SetEulerAngles(DampAngles(start, goal, s, TweenClock::DeltaTime()));
    // The named axis is the one that may turn; the other two go back to their starting angles.
    // With start (10, 20, 30), a stepped result of (12, 25, 33) and YKey, the object ends at (10,
    // 25, 30). Text that matches no axis key changes nothing.
    if (const std::string* axis = table.Get<std::string>(TweenKeys::LockAxisKey)) {
        Vector3 now = t.eulerAngles();
        if (*axis == TweenKeys::XKey)
            now = {now.x, start.y, start.z};
        else if (*axis == TweenKeys::YKey)
            now = {start.x, now.y, start.z};
        else if (*axis == TweenKeys::ZKey)
            now = {start.x, start.y, now.z};
        t.SetEulerAngles(now);
    }
}

// Steps the colour of a whole subtree, children before the object itself. All levels share one
// read-only table, but each object starts from its own current colour.
void ApproachColourOn(engine::GameObject& object, const ArgTable& table) {
    // An absent key counts as yes, because an empty optional is unequal to one that holds false.
    // Only an explicit false limits the step to this object.
    if (table.GetBool(TweenKeys::WithChildrenKey) != std::optional<bool>(false)) {
        std::vector<Target> children;
        for (engine::Transform* child : object.transform()->children())
            children.emplace_back(child->gameObject());
        for (const auto& child : children) {
            if (child.get()) ApproachColourOn(*child.get(), table);
        }
    }
    const float s = SmoothTime(table);
    TweenColourTarget* target = TweenTargets::FindColour(object);
    // Without a colour target the sums run from a zero colour and the result is dropped at the
    // end; the children have been handled by then.
    const Color current = target ? target->GetColour(0, TweenDefaults::ColourProperty) : Color(0, 0, 0, 0);
    Color goal = current;
    // A whole colour takes precedence over the channel keys. Otherwise a channel that is not given
    // keeps its current value as its goal.
    if (const Color* c = table.Get<Color>(TweenKeys::ColourKey)) {
        goal = *c;
    } else {
        if (auto r = table.GetFloat(TweenKeys::RedKey)) goal.r = *r;
        if (auto g = table.GetFloat(TweenKeys::GreenKey)) goal.g = *g;
        if (auto b = table.GetFloat(TweenKeys::BlueKey)) goal.b = *b;
        if (auto a = table.GetFloat(TweenKeys::AlphaChannelKey)) goal.a = *a;
    }
    const float dt = TweenClock::DeltaTime();
    const Color next(TweenDamp::Step(current.r, goal.r, s, dt), TweenDamp::Step(current.g, goal.g, s, dt),
                     TweenDamp::Step(current.b, goal.b, s, dt), TweenDamp::Step(current.a, goal.a, s, dt));
    if (target) target->SetColour(0, TweenDefaults::ColourProperty, next);
}
}  // namespace

void TweenEngine::ApproachPosition(const Target& target, Vector3 position, float duration) {
    ApproachPosition(target, BuildArgs({std::string(TweenKeys::PositionKey), position,
                                        std::string(TweenKeys::DurationKey), duration}));
}

// Moves the object one damped step in local or world space, and turns it too when a face target is
// set. An object with a rigid body gets the result as a move request to the body.
void TweenEngine::ApproachPosition(const Target& target, Table args) {
    auto table = Clean(target, args, "ApproachPosition");
    if (!table) return;
    engine::Transform& t = *target->transform();
    // Taken in world space even in local mode, since the body branch at the end has to put the
    // object back here.
    const Vector3 p0 = t.position();
    const float s = SmoothTime(*table);
    const bool local = table->GetBool(TweenKeys::InLocalSpaceKey).value_or(TweenDefaults::IsLocal);
    const Vector3 current = local ? t.localPosition() : t.position();
    Vector3 goal = current;
    // PositionKey shuts out the single axis keys, whichever type it holds. An empty transform
    // reference leaves the goal at the current position.
    if (const TweenValue* v = table->Find(TweenKeys::PositionKey)) {
        if (const auto* other = std::get_if<TweenTransformRef>(v)) {
            if (other->get()) goal = (*other)->position();
        } else if (const auto* p = std::get_if<Vector3>(v)) {
            goal = *p;
        }
    } else {
        AxisKeys(*table, goal);
    }
    const Vector3 next = Damp(current, goal, s, TweenClock::DeltaTime());
    // The point about to be reached replaces any face target the caller gave, and reaches Look
    // through the table.
    if (table->GetBool(TweenKeys::FaceAlongRouteKey).value_or(false))
        table->Set(TweenKeys::FaceTargetKey, next);
    // The turn has to come before the move: once the object stood on next, a face target equal to
    // next would give LookAt no direction.
    if (table->Has(TweenKeys::FaceTargetKey)) Look(*target.get(), *table);
    if (local) {
        t.SetLocalPosition(next);
    } else {
        t.SetPosition(next);
    }
    // Reading the position after the write gives the world result in either mode. The object then
    // goes back to p0 so that the body performs the move: for a step from (0, 0, 0) to (1, 0, 0),
    // the transform is at the origin again when MovePosition receives (1, 0, 0).
    if (TweenRigidBody* body = TweenTargets::FindBody(*target.get())) {
        const Vector3 p1 = t.position();
        t.SetPosition(p0);
        body->MovePosition(p1);
    }
}

void TweenEngine::ApproachScale(const Target& target, Vector3 scale, float duration) {
    ApproachScale(target, BuildArgs({std::string(TweenKeys::ScaleKey), scale,
                                     std::string(TweenKeys::DurationKey), duration}));
}

// Scale is read and written as localScale throughout, so there is no space flag and no rigid body
// step here.
void TweenEngine::ApproachScale(const Target& target, Table args) {
    auto table = Clean(target, args, "ApproachScale");
    if (!table) return;
    engine::Transform& t = *target->transform();
    const Vector3 current = t.localScale();
    Vector3 goal = current;
    if (const TweenValue* v = table->Find(TweenKeys::ScaleKey)) {
        if (const auto* other = std::get_if<TweenTransformRef>(v)) {
            if (other->get()) goal = (*other)->localScale();
        } else if (const auto* p = std::get_if<Vector3>(v)) {
            goal = *p;
        }
    } else {
        AxisKeys(*table, goal);
    }
    t.SetLocalScale(Damp(current, goal, SmoothTime(*table), TweenClock::DeltaTime()));
}

void TweenEngine::ApproachRotation(const Target& target, Vector3 rotation, float duration) {
    ApproachRotation(target, BuildArgs({std::string(TweenKeys::RotationKey), rotation,
                                        std::string(TweenKeys::DurationKey), duration}));
}

void TweenEngine::ApproachRotation(const Target& target, Table args) {
    auto table = Clean(target, args, "ApproachRotation");
    if (!table) return;
    engine::Transform& t = *target->transform();
    const Quaternion r0 = t.rotation();
    const bool local = table->GetBool(TweenKeys::InLocalSpaceKey).value_or(TweenDefaults::IsLocal);
    const Vector3 current = local ? t.localEulerAngles() : t.eulerAngles();
    Vector3 goal(0, 0, 0);
    if (const TweenValue* v = table->Find(TweenKeys::RotationKey)) {
        if (const auto* other = std::get_if<TweenTransformRef>(v)) {
            if (other->get()) goal = (*other)->eulerAngles();
        } else if (const auto* p = std::get_if<Vector3>(v)) {
            goal = *p;
        }
    }
    const Vector3 next = DampAngles(current, goal, SmoothTime(*table), TweenClock::DeltaTime());
    if (local) {
        t.SetLocalEulerAngles(next);
    } else {
        t.SetEulerAngles(next);
    }
    // Same hand-over as in ApproachPosition: the written angles are read back as a world rotation,
    // the old rotation is restored, and the body is asked to turn.
    if (TweenRigidBody* body = TweenTargets::FindBody(*target.get())) {
        const Quaternion r1 = t.rotation();
        t.SetRotation(r0);
        body->MoveRotation(r1);
    }
}

void TweenEngine::ApproachLook(const Target& target, Vector3 lookTarget, float duration) {
    ApproachLook(target, BuildArgs({std::string(TweenKeys::FaceTargetKey), lookTarget,
                                    std::string(TweenKeys::DurationKey), duration}));
}

// ApproachPosition calls Look directly on a table it has already cleaned, which is why the checks
// sit here and not inside Look.
void TweenEngine::ApproachLook(const Target& target, Table args) {
    auto table = Clean(target, args, "ApproachLook");
    if (!table) return;
    Look(*target.get(), *table);
}

void TweenEngine::ApproachColour(const Target& target, Color colour, float duration) {
    ApproachColour(target, BuildArgs({std::string(TweenKeys::ColourKey), colour,
                                      std::string(TweenKeys::DurationKey), duration}));
}

void TweenEngine::ApproachColour(const Target& target, Table args) {
    auto table = Clean(target, args, "ApproachColour");
    if (!table) return;
    ApproachColourOn(*target.get(), *table);
}

void TweenEngine::ApproachAlpha(const Target& target, float alpha, float duration) {
    ApproachAlpha(target, BuildArgs({std::string(TweenKeys::OpacityKey), alpha,
                                     std::string(TweenKeys::DurationKey), duration}));
}

void TweenEngine::ApproachAlpha(const Target& target, Table args) {
    auto table = Clean(target, args, "ApproachAlpha");
    if (!table) return;
    auto opacity = table->GetFloat(TweenKeys::OpacityKey);
    if (!opacity) {
        TweenLog::Error("ApproachAlpha needs an opacity");
        return;
    }
    // ApproachColourOn does not read OpacityKey, so the value is passed on under the alpha channel
    // key, where it reaches the children too.
    table->Set(TweenKeys::AlphaChannelKey, *opacity);
    ApproachColourOn(*target.get(), *table);
}

void TweenEngine::ApproachSoundLevel(const Target& target, float volume, float pitch, float duration) {
    ApproachSoundLevel(target, BuildArgs({std::string(TweenKeys::SoundVolumeKey), volume,
                                          std::string(TweenKeys::SoundPitchKey), pitch,
                                          std::string(TweenKeys::DurationKey), duration}));
}

void TweenEngine::ApproachSoundLevel(const Target& target, Table args) {
    auto table = Clean(target, args, "ApproachSoundLevel");
    if (!table) return;
    TweenAudioTarget* source = nullptr;
    // A source named in the table is the only candidate. If it is empty or yields no audio target,
    // the call ends with the error below and does not fall back to the object's own source.
    if (const auto* s = table->Get<TweenComponentRef>(TweenKeys::SoundSourceKey)) {
        if (engine::Component* component = s->get()) source = TweenTargets::AudioFor(*component);
    } else {
        source = TweenTargets::FindAudio(*target.get());
    }
    if (!source) {
        TweenLog::Error("ApproachSoundLevel needs an audio source");
        return;
    }
    const float s = SmoothTime(*table);
    const float dt = TweenClock::DeltaTime();
    // A level that is left out takes the source's present value as its goal.
    const float volume = table->GetFloat(TweenKeys::SoundVolumeKey).value_or(source->Volume());
    const float pitch = table->GetFloat(TweenKeys::SoundPitchKey).value_or(source->Pitch());
    source->SetVolume(TweenDamp::AngleStep(source->Volume(), volume, s, dt));
    source->SetPitch(TweenDamp::AngleStep(source->Pitch(), pitch, s, dt));
}

// The public Damp functions change no object: the caller stores the result and passes it in again
// for the next step.
float TweenEngine::DampFloat(float current, float target, float speed) {
    return TweenDamp::Linear(current, target, speed, TweenClock::DeltaTime());
}

// Covers the fraction speed * DeltaTime of the remaining distance. From 0 towards 10 with speed 2
// and a frame of 0.1 the result is 2, and 3.6 after the next step. The result lies between the two
// ends as long as that fraction is from 0 to 1.
Vector2 TweenEngine::DampVector2(Vector2 current, Vector2 target, float speed) {
    return current + ((target - current) * speed) * TweenClock::DeltaTime();
}

Vector3 TweenEngine::DampVector3(Vector3 current, Vector3 target, float speed) {
    return current + ((target - current) * speed) * TweenClock::DeltaTime();
}

Color TweenEngine::DampColour(Color current, Color target, float speed) {
    return {DampFloat(current.r, target.r, speed), DampFloat(current.g, target.g, speed),
            DampFloat(current.b, target.b, speed), DampFloat(current.a, target.a, speed)};
}
