/*
 * Pins down the easing curves by number and the lookups that lead to them. A table of samples at
 * quarter steps drives the first two tests: TweenCurves::For turns each enum value into a
 * function, which is called from 0 to 1 and then over another range. The remaining tests cover
 * what such samples do not show: input outside 0..1, exact ends, the angle blend, the punch
 * oscillation, and the conversion between names and enum values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tween/TweenEase.h"

namespace {

// Expected samples of one curve, stored beside its enum value so that a failing check can print
// the curve's name.
struct CurveCase {
    TweenEase ease;
    float values[5];  // at t = 0, 0.25, 0.5, 0.75, 1 from 0 to 1
};

// Worked out separately in double precision from the curve definitions.
const CurveCase UnitCurves[] = {
    {TweenEase::QuadIn, {0.0000000f, 0.0625000f, 0.2500000f, 0.5625000f, 1.0000000f}},
    {TweenEase::QuadOut, {0.0000000f, 0.4375000f, 0.7500000f, 0.9375000f, 1.0000000f}},
    {TweenEase::QuadInOut, {0.0000000f, 0.1250000f, 0.5000000f, 0.8750000f, 1.0000000f}},
    {TweenEase::CubicIn, {0.0000000f, 0.0156250f, 0.1250000f, 0.4218750f, 1.0000000f}},
    {TweenEase::CubicOut, {0.0000000f, 0.5781250f, 0.8750000f, 0.9843750f, 1.0000000f}},
    {TweenEase::CubicInOut, {0.0000000f, 0.0625000f, 0.5000000f, 0.9375000f, 1.0000000f}},
    {TweenEase::QuartIn, {0.0000000f, 0.0039062f, 0.0625000f, 0.3164062f, 1.0000000f}},
    {TweenEase::QuartOut, {0.0000000f, 0.6835938f, 0.9375000f, 0.9960938f, 1.0000000f}},
    {TweenEase::QuartInOut, {0.0000000f, 0.0312500f, 0.5000000f, 0.9687500f, 1.0000000f}},
    {TweenEase::QuintIn, {0.0000000f, 0.0009766f, 0.0312500f, 0.2373047f, 1.0000000f}},
    {TweenEase::QuintOut, {0.0000000f, 0.7626953f, 0.9687500f, 0.9990234f, 1.0000000f}},
    {TweenEase::QuintInOut, {0.0000000f, 0.0156250f, 0.5000000f, 0.9843750f, 1.0000000f}},
    {TweenEase::SineIn, {0.0000000f, 0.0761205f, 0.2928932f, 0.6173166f, 1.0000000f}},
    {TweenEase::SineOut, {0.0000000f, 0.3826834f, 0.7071068f, 0.9238795f, 1.0000000f}},
    {TweenEase::SineInOut, {-0.0000000f, 0.1464466f, 0.5000000f, 0.8535534f, 1.0000000f}},
    {TweenEase::ExpoIn, {0.0009766f, 0.0055243f, 0.0312500f, 0.1767767f, 1.0000000f}},
    {TweenEase::ExpoOut, {0.0000000f, 0.8232233f, 0.9687500f, 0.9944757f, 0.9990234f}},
    {TweenEase::ExpoInOut, {0.0004883f, 0.0156250f, 0.5000000f, 0.9843750f, 0.9995117f}},
    {TweenEase::CircIn, {-0.0000000f, 0.0317542f, 0.1339746f, 0.3385622f, 1.0000000f}},
    {TweenEase::CircOut, {0.0000000f, 0.6614378f, 0.8660254f, 0.9682458f, 1.0000000f}},
    {TweenEase::CircInOut, {-0.0000000f, 0.0669873f, 0.5000000f, 0.9330127f, 1.0000000f}},
    {TweenEase::Linear, {0.0000000f, 0.2500000f, 0.5000000f, 0.7500000f, 1.0000000f}},
    {TweenEase::Spring, {0.0000000f, 0.6633367f, 1.0510158f, 0.9863451f, 1.0000000f}},
    {TweenEase::BounceIn, {0.0000000f, 0.0273438f, 0.2343750f, 0.5273438f, 1.0000000f}},
    {TweenEase::BounceOut, {0.0000000f, 0.4726562f, 0.7656250f, 0.9726562f, 1.0000000f}},
    {TweenEase::BounceInOut, {0.0000000f, 0.1171875f, 0.5000000f, 0.8828125f, 1.0000000f}},
    {TweenEase::BackIn, {-0.0000000f, -0.0641366f, -0.0876975f, 0.1825903f, 1.0000000f}},
    {TweenEase::BackOut, {0.0000000f, 0.8174097f, 1.0876975f, 1.0641366f, 1.0000000f}},
    {TweenEase::BackInOut, {-0.0000000f, -0.0996818f, 0.5000000f, 1.0996818f, 1.0000000f}},
    {TweenEase::ElasticIn, {0.0000000f, -0.0055243f, -0.0156250f, 0.0883883f, 1.0000000f}},
    {TweenEase::ElasticOut, {0.0000000f, 0.9116117f, 1.0156250f, 1.0055243f, 1.0000000f}},
    {TweenEase::ElasticInOut, {0.0000000f, -0.0078125f, 0.5000000f, 1.0078125f, 1.0000000f}},
};

TEST(TweenEase, UnitTableAtQuarterSteps) {
    const float ts[5] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (const auto& c : UnitCurves) {
        EaseFunction f = TweenCurves::For(c.ease);
        // Fatal on purpose: the loop below calls through f, and a null function pointer would
        // crash the whole run instead of failing one test.
        ASSERT_NE(f, nullptr) << TweenEaseName(c.ease);
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(f(0.0f, 1.0f, ts[i]), c.values[i], 2e-6f)
                << TweenEaseName(c.ease) << " at t=" << ts[i];
        }
    }
}

TEST(TweenEase, CurvesScaleWithStartAndEnd) {
    // The same curves between 10 and -30 are the unit curve stretched by the change -40.
    for (const auto& c : UnitCurves) {
        EaseFunction f = TweenCurves::For(c.ease);
        // QuadIn at 0.75 is 0.5625, so 10 - 40 * 0.5625 = -12.5. The tolerance is wider than for
        // the unit range because a change of 40 enlarges rounding errors as well.
        EXPECT_NEAR(f(10.0f, -30.0f, 0.75f), 10.0f - 40.0f * c.values[3], 5e-5f) << TweenEaseName(c.ease);
    }
}

TEST(TweenEase, ExponentialEndsFallShortByAFraction) {
    // ExpoIn starts at 2^-10 of the change instead of 0, and 1024 / 1024 = 1. Whoever needs the
    // exact end must set it apart from the curve.
    EXPECT_FLOAT_EQ(TweenCurves::ExpoIn(0.0f, 1024.0f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(TweenCurves::ExpoOut(0.0f, 1024.0f, 1.0f), 1023.0f);
    // The two-sided curve halves that gap to 2^-11 of the change, so it takes a change of 2048 to
    // miss by 1.
    EXPECT_FLOAT_EQ(TweenCurves::ExpoInOut(0.0f, 2048.0f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(TweenCurves::ExpoInOut(0.0f, 2048.0f, 1.0f), 2047.0f);
}

TEST(TweenEase, OnlyLinearAndSpringClamp) {
    EXPECT_FLOAT_EQ(TweenCurves::Linear(10.0f, 20.0f, 1.5f), 20.0f);
    EXPECT_FLOAT_EQ(TweenCurves::Linear(10.0f, 20.0f, -1.0f), 10.0f);
    EXPECT_FLOAT_EQ(TweenCurves::Spring(10.0f, 20.0f, 3.0f), 20.0f);
    // QuadIn follows its parabola past the end: 10 + 10 * 2 * 2 = 50. A caller that must stay in
    // range has to limit t itself.
    EXPECT_FLOAT_EQ(TweenCurves::QuadIn(10.0f, 20.0f, 2.0f), 50.0f);
}

TEST(TweenEase, ElasticEndsAreExact) {
    for (EaseFunction f : {TweenCurves::ElasticIn, TweenCurves::ElasticOut, TweenCurves::ElasticInOut}) {
        // Compared without a tolerance, so an oscillation that has merely almost died away at the
        // ends would fail here.
        EXPECT_EQ(f(3.0f, 7.5f, 0.0f), 3.0f);
        EXPECT_EQ(f(3.0f, 7.5f, 1.0f), 7.5f);
    }
}

TEST(TweenEase, BounceOutMiddleUsesSecondBranch) {
    // The second parabola is centred on 0.54545456, which makes t about -0.04545. Then 7.5625 * t
    // * t + 0.75 = 0.765625, the table's value for 0.5, and 4 * 0.765625 + 2 = 5.0625.
    const float t = 0.5f - 0.54545456f;
    EXPECT_FLOAT_EQ(TweenCurves::BounceOut(2.0f, 6.0f, 0.5f), 4.0f * (7.5625f * t * t + 0.75f) + 2.0f);
}

TEST(TweenEase, AngleBlendTakesTheShortWay) {
    struct Case {
        float s, e, t, expected;
    };
    // The result is not wrapped into 0..360: 350 to 10 passes 360 and ends on 370, and the way
    // back ends on -10. Half a turn keeps the sign it was given, so 180 and -180 turn in opposite
    // directions.
    const Case cases[] = {
        {350.0f, 10.0f, 0.5f, 360.0f}, {10.0f, 350.0f, 0.5f, 0.0f},  {350.0f, 10.0f, 1.0f, 370.0f},
        {10.0f, 350.0f, 1.0f, -10.0f}, {0.0f, 180.0f, 1.0f, 180.0f}, {0.0f, -180.0f, 1.0f, -180.0f},
        {20.0f, 80.0f, 0.5f, 50.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(TweenCurves::AngleBlend(c.s, c.e, c.t), c.expected) << c.s << "->" << c.e;
    }
}

TEST(TweenEase, PunchIsZeroAtBothEndsAndDecays) {
    EXPECT_EQ(TweenCurves::PunchCurve(2.0f, 0.0f), 0.0f);
    EXPECT_EQ(TweenCurves::PunchCurve(2.0f, 1.0f), 0.0f);
    // First swing is positive, later swings are smaller.
    EXPECT_GT(TweenCurves::PunchCurve(2.0f, 0.05f), 0.0f);
    // The oscillation is at full swing at 0.075, leaving just the decay: 2 * 2^(-10 * 0.075),
    // about 1.19.
    EXPECT_NEAR(TweenCurves::PunchCurve(2.0f, 0.075f), 2.0f * std::pow(2.0, -0.75), 1e-5);
    EXPECT_LT(std::abs(TweenCurves::PunchCurve(2.0f, 0.375f)),
              std::abs(TweenCurves::PunchCurve(2.0f, 0.075f)));
}

TEST(TweenEase, PunchAndOutOfRangeSelectNoCurve) {
    // PunchCurve takes an amplitude and a time, not a start, an end and a time, so it does not fit
    // EaseFunction. Callers must handle the null.
    EXPECT_EQ(TweenCurves::For(TweenEase::Punch), nullptr);
    // One value below the enum's range and one above it, so both bounds of the lookup are
    // exercised.
    EXPECT_EQ(TweenCurves::For(static_cast<TweenEase>(-1)), nullptr);
    EXPECT_EQ(TweenCurves::For(static_cast<TweenEase>(99)), nullptr);
    EXPECT_EQ(TweenCurves::For(TweenEase::ExpoOut), &TweenCurves::ExpoOut);
}

TEST(TweenEase, NamesParseIgnoringCase) {
    EXPECT_EQ(ParseTweenEase("bounceout"), TweenEase::BounceOut);
    EXPECT_EQ(ParseTweenEase("BACKINOUT"), TweenEase::BackInOut);
    EXPECT_EQ(ParseTweenEase("Punch"), TweenEase::Punch);
    // A mere prefix of a name is no match, and neither is empty text.
    EXPECT_EQ(ParseTweenEase("bounce"), std::nullopt);
    EXPECT_EQ(ParseTweenEase(""), std::nullopt);
    // Round trip over the values 0 to TweenEaseCount - 1. A curve added to the enum without a name
    // that parses back to it fails here.
    for (int i = 0; i < TweenEaseCount; ++i) {
        EXPECT_EQ(ParseTweenEase(TweenEaseName(static_cast<TweenEase>(i))), static_cast<TweenEase>(i));
    }
}

}  // namespace
