#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "tween/TweenEase.h"
#include "tween/TweenHandles.h"
#include "tween/TweenTypes.h"

enum class TweenLoop : int32_t { Once = 0, Repeat = 1, BackAndForth = 2 };

// Material colour properties a colour tween may write on renderers; each member's name is the property name
// handed to the material's colour lookup.
enum class TweenNamedColour : int32_t {
    Colour = 0,
    SpecularColour = 1,
    EmissionColour = 2,
    ReflectColour = 3
};

std::optional<TweenLoop> ParseTweenLoop(std::string_view text);
std::optional<TweenNamedColour> ParseTweenNamedColour(std::string_view text);
std::optional<Space> ParseSpace(std::string_view text);
std::string_view TweenNamedColourName(TweenNamedColour colour);

struct TweenDefaults {
    static constexpr float Duration = 1.0f;
    static constexpr float StartDelay = 0.0f;
    static constexpr TweenNamedColour ColourProperty = TweenNamedColour::Colour;
    static constexpr TweenEase Easing = TweenEase::ExpoOut;
    static constexpr bool IsLocal = false;
    static constexpr Space MoveSpace = static_cast<Space>(1);  // Self
    static constexpr Color LineColour = {1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr float UpdateTimeFactor = 0.05f;
    static constexpr float UpdateTime = 1.0f * UpdateTimeFactor;
    static constexpr int32_t FadeDepth = 999999;
    static constexpr float RouteLookAhead = 0.05f;
    static constexpr bool UnscaledTime = false;
    static constexpr Vector3 Up = {0.0f, 1.0f, 0.0f};
};

// The texts of the table keys, kinds and variants, all lower case as the table stores them.
struct TweenKeys {
    static constexpr std::string_view DurationKey = "duration";
    static constexpr std::string_view StartDelayKey = "startdelay";
    static constexpr std::string_view TweenIdKey = "tweenid";
    static constexpr std::string_view SubjectKey = "subject";
    static constexpr std::string_view KindKey = "kind";
    static constexpr std::string_view VariantKey = "variant";
    static constexpr std::string_view LabelKey = "label";
    static constexpr std::string_view EasingKey = "easing";
    static constexpr std::string_view RepeatModeKey = "repeatmode";
    static constexpr std::string_view ColourPropertyKey = "colourproperty";
    static constexpr std::string_view MoveSpaceKey = "movespace";
    static constexpr std::string_view InLocalSpaceKey = "inlocalspace";
    static constexpr std::string_view UnscaledTimeKey = "unscaledtime";
    static constexpr std::string_view ChildCopyKey = "childcopy";
    static constexpr std::string_view OnBeginKey = "onbegin";
    static constexpr std::string_view OnStepKey = "onstep";
    static constexpr std::string_view OnFinishKey = "onfinish";
    static constexpr std::string_view OnStepPayloadKey = "onsteppayload";
    static constexpr std::string_view FaceTargetKey = "facetarget";
    static constexpr std::string_view FaceAlongRouteKey = "facealongroute";
    static constexpr std::string_view RouteLookAheadKey = "routelookahead";
    static constexpr std::string_view OriginKey = "origin";
    static constexpr std::string_view GoalKey = "goal";
    static constexpr std::string_view DeltaKey = "delta";
    static constexpr std::string_view OpacityKey = "opacity";
    static constexpr std::string_view ColourKey = "colour";
    static constexpr std::string_view RedKey = "red";
    static constexpr std::string_view GreenKey = "green";
    static constexpr std::string_view BlueKey = "blue";
    static constexpr std::string_view AlphaChannelKey = "alphachannel";
    static constexpr std::string_view SoundVolumeKey = "soundvolume";
    static constexpr std::string_view SoundPitchKey = "soundpitch";
    static constexpr std::string_view SoundSourceKey = "soundsource";
    static constexpr std::string_view SoundClipKey = "soundclip";
    static constexpr std::string_view UpDirectionKey = "updirection";
    static constexpr std::string_view LockAxisKey = "lockaxis";
    static constexpr std::string_view PositionKey = "position";
    static constexpr std::string_view ScaleKey = "scale";
    static constexpr std::string_view RotationKey = "rotation";
    static constexpr std::string_view XKey = "x";
    static constexpr std::string_view YKey = "y";
    static constexpr std::string_view ZKey = "z";
    static constexpr std::string_view RouteKey = "route";
    static constexpr std::string_view ApproachRouteKey = "approachroute";
    static constexpr std::string_view WithChildrenKey = "withchildren";
    static constexpr std::string_view UnitsPerSecondKey = "unitspersecond";
    static constexpr std::string_view FaceTimeKey = "facetime";
    // Suffixes of the derived callback keys.
    static constexpr std::string_view ReceiverSuffix = "subject";
    static constexpr std::string_view PayloadSuffix = "payload";
};

struct TweenKinds {
    static constexpr std::string_view FreeValue = "freevalue";
    static constexpr std::string_view Colour = "colour";
    static constexpr std::string_view SoundLevel = "soundlevel";
    static constexpr std::string_view SoundPlay = "soundplay";
    static constexpr std::string_view Face = "face";
    static constexpr std::string_view Move = "move";
    static constexpr std::string_view Scale = "scale";
    static constexpr std::string_view Rotate = "rotate";
    static constexpr std::string_view Wobble = "wobble";
    static constexpr std::string_view Jolt = "jolt";
};

struct TweenVariants {
    static constexpr std::string_view Goal = "goal";
    static constexpr std::string_view Plus = "plus";
    static constexpr std::string_view Relative = "relative";
    static constexpr std::string_view Position = "position";
    static constexpr std::string_view Scale = "scale";
    static constexpr std::string_view Rotation = "rotation";
    static constexpr std::string_view Scalar = "scalar";
    static constexpr std::string_view Vector2 = "vector2";
    static constexpr std::string_view Vector3 = "vector3";
    static constexpr std::string_view Colour = "colour";
    static constexpr std::string_view Rect = "rect";
};

// A boxed value of an argument table.
// Game objects, transforms and components are held by generation-checked handles; callers pass
// Ref<Transform> (not a raw pointer) for a transform value.
using TweenValue = std::variant<std::monostate, bool, int32_t, uint32_t, float, double, std::string, Vector2,
                                Vector3, Color, Rect, TweenEase, TweenLoop, Space, TweenNamedColour,
                                TweenObjectRef, TweenTransformRef, TweenComponentRef, TweenAudioClipRef,
                                std::vector<Vector3>, std::vector<TweenTransformRef>, TweenSharedObject>;

// The description of one tween: text keys to boxed values.
class ArgTable {
public:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Map = std::unordered_map<std::string, TweenValue, KeyHash, std::equal_to<>>;

    bool Has(std::string_view key) const { return entries_.find(key) != entries_.end(); }
    const TweenValue* Find(std::string_view key) const;
    TweenValue* Find(std::string_view key);
    // Adds a new key; false (and nothing changes) when the key is there already.
    bool Add(std::string_view key, TweenValue value);
    // Adds or replaces.
    void Set(std::string_view key, TweenValue value);
    bool Erase(std::string_view key) { return entries_.erase(std::string(key)) > 0; }
    size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    void Clear() { entries_.clear(); }

    // A value of exactly type T under the key, else none.
    template <typename T>
    const T* Get(std::string_view key) const {
        const TweenValue* v = Find(key);
        return v ? std::get_if<T>(v) : nullptr;
    }
    std::optional<float> GetFloat(std::string_view key) const;
    std::optional<bool> GetBool(std::string_view key) const;
    std::optional<std::string> GetText(std::string_view key) const;

    Map::const_iterator begin() const { return entries_.begin(); }
    Map::const_iterator end() const { return entries_.end(); }

    friend bool operator==(const ArgTable& a, const ArgTable& b) { return a.entries_ == b.entries_; }

private:
    Map entries_;
};

namespace TweenArgs {
// Builds a table from name, value, name, value, ... Uneven pairs, a name that is not text and a repeated
// name are logged and give none.
std::optional<ArgTable> BuildArgs(std::initializer_list<TweenValue> pairs);
std::optional<ArgTable> BuildArgs(const std::vector<TweenValue>& pairs);
// Lower-cases every key into a new table; 32-bit integers and doubles become floats, in the caller's table
// as well. Keys that collide after lower-casing are logged and give none.
std::optional<ArgTable> CleanArgs(ArgTable& table);

// A kind filter matches when the first |filter| characters of kind + variant equal it, ignoring case.
bool KindMatches(std::string_view kind, std::string_view variant, std::string_view filter);
}  // namespace TweenArgs
