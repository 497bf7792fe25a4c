#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Easing curves: (start, end, value) -> the eased value between start and end for a progress value.
enum class TweenEase : int32_t {
    QuadIn = 0,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    QuartIn,
    QuartOut,
    QuartInOut,
    QuintIn,
    QuintOut,
    QuintInOut,
    SineIn,
    SineOut,
    SineInOut,
    ExpoIn,
    ExpoOut,
    ExpoInOut,
    CircIn,
    CircOut,
    CircInOut,
    Linear,
    Spring,
    BounceIn,
    BounceOut,
    BounceInOut,
    BackIn,
    BackOut,
    BackInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    Punch,
};

constexpr int32_t TweenEaseCount = 33;

using EaseFunction = float (*)(float start, float end, float value);

namespace TweenCurves {
float QuadIn(float s, float e, float t);
float QuadOut(float s, float e, float t);
float QuadInOut(float s, float e, float t);
float CubicIn(float s, float e, float t);
float CubicOut(float s, float e, float t);
float CubicInOut(float s, float e, float t);
float QuartIn(float s, float e, float t);
float QuartOut(float s, float e, float t);
float QuartInOut(float s, float e, float t);
float QuintIn(float s, float e, float t);
float QuintOut(float s, float e, float t);
float QuintInOut(float s, float e, float t);
float SineIn(float s, float e, float t);
float SineOut(float s, float e, float t);
float SineInOut(float s, float e, float t);
float ExpoIn(float s, float e, float t);
float ExpoOut(float s, float e, float t);
float ExpoInOut(float s, float e, float t);
float CircIn(float s, float e, float t);
float CircOut(float s, float e, float t);
float CircInOut(float s, float e, float t);
float Linear(float s, float e, float t);
float Spring(float s, float e, float t);
float BounceIn(float s, float e, float t);
float BounceOut(float s, float e, float t);
float BounceInOut(float s, float e, float t);
float BackIn(float s, float e, float t);
float BackOut(float s, float e, float t);
float BackInOut(float s, float e, float t);
float ElasticIn(float s, float e, float t);
float ElasticOut(float s, float e, float t);
float ElasticInOut(float s, float e, float t);

// Shortest way between two angles in degrees.
float AngleBlend(float s, float e, float t);
// Decaying oscillation used by the jolt tweens; 0 at both ends.
float PunchCurve(float amplitude, float t);

// The curve of a member; none for Punch and for values outside the enumeration.
EaseFunction For(TweenEase ease);
}  // namespace TweenCurves

std::string_view TweenEaseName(TweenEase ease);
// Member name matched ignoring letter case.
std::optional<TweenEase> ParseTweenEase(std::string_view text);
