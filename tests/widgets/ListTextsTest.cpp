// The texts several lists share: a place read as "4th", and a goods' quality colour as markup and as a
// widget's colour from the same table.
#include <gtest/gtest.h>

#include <string>

#include "windows/widgets/OrdinalText.h"
#include "windows/widgets/QualityColours.h"

namespace {

TEST(OrdinalText, ReadsEachPlaceAsAPersonDoes) {
    struct Case {
        int place;
        const char* text;
    };
    const Case cases[] = {{1, "1st"},     {2, "2nd"},     {3, "3rd"},     {4, "4th"},     {11, "11th"},   {12, "12th"},
                          {13, "13th"},   {21, "21st"},   {22, "22nd"},   {23, "23rd"},   {101, "101st"}, {111, "111th"},
                          {112, "112th"}, {1000, "1000th"}};
    for (const Case& c : cases) EXPECT_EQ(OrdinalText(c.place), c.text) << c.place;
}

TEST(QualityColours, TheMarkupCodeAndTheWidgetColourAreOneColour) {
    struct Case {
        int quality;
        const char* code;
        bool colour;
        int r, g, b;
    };
    const Case cases[] = {
        {1, "ffffff", true, 0xff, 0xff, 0xff}, {2, "5ee35e", true, 0x5e, 0xe3, 0x5e}, {3, "4aa3ff", true, 0x4a, 0xa3, 0xff},
        {4, "c35cff", true, 0xc3, 0x5c, 0xff}, {5, "ff9a1f", true, 0xff, 0x9a, 0x1f},
        // Outside 1 to 5: grey markup, and the widget keeps its own colour.
        {0, "d0d0d0", false, 0, 0, 0}, {6, "d0d0d0", false, 0, 0, 0}, {-3, "d0d0d0", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quality);
        EXPECT_EQ(quality_colours::Code(c.quality), c.code);
        const auto colour = quality_colours::Colour(c.quality);
        ASSERT_EQ(colour.has_value(), c.colour);
        if (!colour) continue;
        EXPECT_FLOAT_EQ(colour->r, c.r / 255.0f);
        EXPECT_FLOAT_EQ(colour->g, c.g / 255.0f);
        EXPECT_FLOAT_EQ(colour->b, c.b / 255.0f);
        EXPECT_FLOAT_EQ(colour->a, 1.0f);
    }
}

}  // namespace
