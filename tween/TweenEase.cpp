/*
 * Computes easing curves that blend from s to e as t runs from 0 to 1, and maps TweenEase values
 * to curves and names. For, TweenEaseName and ParseTweenEase all use the enum's number as an
 * index, so the curve and name lists must keep the same order. Punch has a name but no entry among
 * the curves; PunchCurve takes an amplitude instead of two ends. Only Linear and Spring clamp t,
 * so callers of the others must keep it in range.
 */
#include "tween/TweenEase.h"

#include <array>
#include <cmath>

#include "tween/TweenText.h"

namespace {
constexpr float Pi = 3.1415927f;
constexpr float HalfPi = 1.5707964f;
constexpr float TwoPi = 6.2831855f;

float Pow2(float x) {
    return std::pow(2.0f, x);
}
}  // namespace

namespace TweenCurves {

float QuadIn(float s, float e, float t) {
    return (e - s) * t * t + s;
}
float QuadOut(float s, float e, float t) {
    return -(e - s) * t * (t - 2.0f) + s;
}
// u runs from 0 to 2 and each half covers c / 2. At t = 0.25 the first half gives 0.125 of the
// way, at t = 0.75 the second gives 0.875, and they meet at c / 2.
float QuadInOut(float s, float e, float t) {
    const float c = e - s;
    float u = t / 0.5f;
    if (u < 1.0f) return c / 2.0f * u * u + s;
    u -= 1.0f;
    return -c / 2.0f * (u * (u - 2.0f) - 1.0f) + s;
}

float CubicIn(float s, float e, float t) {
    return (e - s) * t * t * t + s;
}
float CubicOut(float s, float e, float t) {
    // Shifted to run from -1 to 0, so the cube shrinks towards the end: t = 0.5 gives -0.125 + 1,
    // or 0.875 of the way.
    t -= 1.0f;
    return (e - s) * (t * t * t + 1.0f) + s;
}
float CubicInOut(float s, float e, float t) {
    const float c = e - s;
    float u = t / 0.5f;
    if (u < 1.0f) return c / 2.0f * u * u * u + s;
    u -= 2.0f;
    return c / 2.0f * (u * u * u + 2.0f) + s;
}

float QuartIn(float s, float e, float t) {
    return (e - s) * t * t * t * t + s;
}
float QuartOut(float s, float e, float t) {
    t -= 1.0f;
    // An even power of the shifted t is positive, so the signs are turned round compared with
    // CubicOut and QuintOut.
    return -(e - s) * (t * t * t * t - 1.0f) + s;
}
float QuartInOut(float s, float e, float t) {
    const float c = e - s;
    float u = t / 0.5f;
    if (u < 1.0f) return c / 2.0f * u * u * u * u + s;
    u -= 2.0f;
    return -c / 2.0f * (u * u * u * u - 2.0f) + s;
}

float QuintIn(float s, float e, float t) {
    return (e - s) * t * t * t * t * t + s;
}
float QuintOut(float s, float e, float t) {
    t -= 1.0f;
    return (e - s) * (t * t * t * t * t + 1.0f) + s;
}
float QuintInOut(float s, float e, float t) {
    const float c = e - s;
    float u = t / 0.5f;
    if (u < 1.0f) return c / 2.0f * u * u * u * u * u + s;
    u -= 2.0f;
    return c / 2.0f * (u * u * u * u * u + 2.0f) + s;
}

float SineIn(float s, float e, float t) {
    const float c = e - s;
    return -c * std::cos(t * HalfPi) + c + s;
}
float SineOut(float s, float e, float t) {
    return (e - s) * std::sin(t * HalfPi) + s;
}
float SineInOut(float s, float e, float t) {
    return -(e - s) / 2.0f * (std::cos(Pi * t) - 1.0f) + s;
}

float ExpoIn(float s, float e, float t) {
    return (e - s) * Pow2(10.0f * (t - 1.0f)) + s;
}
float ExpoOut(float s, float e, float t) {
    // Ends 2^-10 of the distance short of e: from 0 to 1000, t = 1 gives about 999. ExpoIn starts
    // off by the same share.
    return (e - s) * (1.0f - Pow2(-10.0f * t)) + s;
}
float ExpoInOut(float s, float e, float t) {
    const float c = e - s;
    float u = t / 0.5f;
    if (u < 1.0f) return c / 2.0f * Pow2(10.0f * (u - 1.0f)) + s;
    u -= 1.0f;
    return c / 2.0f * (2.0f - Pow2(-10.0f * u)) + s;
}

float CircIn(float s, float e, float t) {
    // The root needs t * t to be at most 1; a t beyond 1 gives NaN.
    return -(e - s) * (std::sqrt(1.0f - t * t) - 1.0f) + s;
}
float CircOut(float s, float e, float t) {
    t -= 1.0f;
    return (e - s) * std::sqrt(1.0f - t * t) + s;
}
float CircInOut(float s, float e, float t) {
    const float c = e - s;
    float u = t / 0.5f;
    if (u < 1.0f) return -c / 2.0f * (std::sqrt(1.0f - u * u) - 1.0f) + s;
    u -= 2.0f;
    return c / 2.0f * (std::sqrt(1.0f - u * u) + 1.0f) + s;
}

float Linear(float s, float e, float t) {
    if (t < 0.0f) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    return s + (e - s) * t;
}

float Spring(float s, float e, float t) {
    // Without the clamp, a t above 1 would give pow a negative base with a fractional exponent,
    // which is NaN.
    if (t < 0.0f) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    const float w = (std::sin(t * Pi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) *
                    (1.0f + 1.2f * (1.0f - t));
    return s + (e - s) * w;
}

float BounceOut(float s, float e, float t) {
    const float c = e - s;
    if (t < 1.0f / 2.75f) return c * (7.5625f * t * t) + s;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return c * (7.5625f * t * t + 0.75f) + s;
    }
    if (static_cast<double>(t) < 2.5 / 2.75) {
        t -= 2.25f / 2.75f;
        return c * (7.5625f * t * t + 0.9375f) + s;
    }
    t -= 2.625f / 2.75f;
    return c * (7.5625f * t * t + 0.984375f) + s;
}
float BounceIn(float s, float e, float t) {
    const float c = e - s;
    // BounceOut played backwards and upside down, run from 0 to c so that s is added just once.
    return c - BounceOut(0.0f, c, 1.0f - t) + s;
}
float BounceInOut(float s, float e, float t) {
    const float c = e - s;
    if (t < 0.5f) return BounceIn(0.0f, c, t * 2.0f) * 0.5f + s;
    return BounceOut(0.0f, c, t * 2.0f - 1.0f) * 0.5f + c * 0.5f + s;
}

float BackIn(float s, float e, float t) {
    const float k = 1.70158f;
    // The k term first pulls back: from 0 to 100 the value dips to about -10 near t = 0.42.
    return (e - s) * t * t * ((k + 1.0f) * t - k) + s;
}
float BackOut(float s, float e, float t) {
    const float k = 1.70158f;
    t -= 1.0f;
    return (e - s) * (t * t * ((k + 1.0f) * t + k) + 1.0f) + s;
}
float BackInOut(float s, float e, float t) {
    // Each half covers only c / 2, so the larger k keeps the dip near a tenth of the whole
    // distance.
    const float k = 1.70158f * 1.525f;
    const float c = e - s;
    float u = t / 0.5f;
    if (u < 1.0f) return c / 2.0f * (u * u * ((k + 1.0f) * u - k)) + s;
    u -= 2.0f;
    return c / 2.0f * (u * u * ((k + 1.0f) * u + k) + 2.0f) + s;
}

namespace {
constexpr float ElasticPeriod = 0.3f;
// A quarter period puts the sine at -1 where the swing is full, which makes ElasticIn reach e and
// ElasticOut leave from s.
constexpr float ElasticShift = ElasticPeriod / 4.0f;
}  // namespace

float ElasticIn(float s, float e, float t) {
    const float c = e - s;
    // Returned directly, since the formula would leave a small remainder of the swing here.
    if (t == 0.0f) return s;
    if (t == 1.0f) return s + c;
    t -= 1.0f;
    return s - c * Pow2(10.0f * t) * std::sin((t - ElasticShift) * TwoPi / ElasticPeriod);
}
float ElasticOut(float s, float e, float t) {
    const float c = e - s;
    if (t == 0.0f) return s;
    if (t == 1.0f) return s + c;
    return s + c + c * Pow2(-10.0f * t) * std::sin((t - ElasticShift) * TwoPi / ElasticPeriod);
}
float ElasticInOut(float s, float e, float t) {
    const float c = e - s;
    if (t == 0.0f) return s;
    const float u = t / 0.5f;
    if (u == 2.0f) return s + c;
    const float v = u - 1.0f;
    if (u < 1.0f)
        return s - 0.5f * c * Pow2(10.0f * v) * std::sin((v - ElasticShift) * TwoPi / ElasticPeriod);
    return s + c + 0.5f * c * Pow2(-10.0f * v) * std::sin((v - ElasticShift) * TwoPi / ElasticPeriod);
}

float AngleBlend(float s, float e, float t) {
    const float half = 180.0f;
    const float d = e - s;
    // From 350 to 10 the distance is 20, so t = 1 gives 370: the result isn't wrapped.
    if (d < -half) return s + (360.0f - s + e) * t;
    if (d > half) return s - (360.0f - e + s) * t;
    return s + d * t;
}

float PunchCurve(float amplitude, float t) {
    // The decaying sine isn't quite zero at t = 1, so the end is set to exactly no offset.
    if (t == 0.0f || t == 1.0f) return 0.0f;
    return amplitude * Pow2(-10.0f * t) * std::sin(t * TwoPi / 0.3f);
}

EaseFunction For(TweenEase ease) {
    static constexpr std::array<EaseFunction, 32> curves = {
        QuadIn,     QuadOut,     QuadInOut, CubicIn,    CubicOut,  CubicInOut, QuartIn,    QuartOut,
        QuartInOut, QuintIn,     QuintOut,  QuintInOut, SineIn,    SineOut,    SineInOut,  ExpoIn,
        ExpoOut,    ExpoInOut,   CircIn,    CircOut,    CircInOut, Linear,     Spring,     BounceIn,
        BounceOut,  BounceInOut, BackIn,    BackOut,    BackInOut, ElasticIn,  ElasticOut, ElasticInOut,
    };
    const auto index = static_cast<int32_t>(ease);
    // Callers must check for null before calling the result; Punch, number 32, ends up here.
    if (index < 0 || index >= static_cast<int32_t>(curves.size())) return nullptr;
    return curves[static_cast<size_t>(index)];
}

}  // namespace TweenCurves

namespace {
constexpr std::array<std::string_view, TweenEaseCount> EaseNames = {
    "QuadIn",    "QuadOut",    "QuadInOut",  "CubicIn",      "CubicOut",    "CubicInOut", "QuartIn",
    "QuartOut",  "QuartInOut", "QuintIn",    "QuintOut",     "QuintInOut",  "SineIn",     "SineOut",
    "SineInOut", "ExpoIn",     "ExpoOut",    "ExpoInOut",    "CircIn",      "CircOut",    "CircInOut",
    "Linear",    "Spring",     "BounceIn",   "BounceOut",    "BounceInOut", "BackIn",     "BackOut",
    "BackInOut", "ElasticIn",  "ElasticOut", "ElasticInOut", "Punch",
};
}  // namespace

std::string_view TweenEaseName(TweenEase ease) {
    const auto index = static_cast<int32_t>(ease);
    if (index < 0 || index >= TweenEaseCount) return {};
    return EaseNames[static_cast<size_t>(index)];
}

// The index found is the enum value, so "quadout" gives 1, QuadOut.
std::optional<TweenEase> ParseTweenEase(std::string_view text) {
    for (int32_t i = 0; i < TweenEaseCount; ++i) {
        if (TweenText::EqualsIgnoreCase(EaseNames[static_cast<size_t>(i)], text))
            return static_cast<TweenEase>(i);
    }
    return std::nullopt;
}
