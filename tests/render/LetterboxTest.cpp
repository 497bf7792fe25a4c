#include "platform/render/backend/Letterbox.h"

#include <gtest/gtest.h>

namespace render {
namespace {

TEST(Letterbox, KeepsAspectAndCentres) {
    struct Case {
        int w, h;
        IntRect want;
    } cases[] = {
        {800, 480, {0, 0, 800, 480}},
        {1600, 960, {0, 0, 1600, 960}},
        {1000, 480, {100, 0, 800, 480}},    // bars left and right
        {800, 800, {0, 160, 800, 480}},     // bars above and below
        {400, 240, {0, 0, 400, 240}},
        {0, 480, {0, 0, 0, 0}},
    };
    for (auto& c : cases) EXPECT_EQ(Letterbox(c.w, c.h, 800, 480), c.want) << c.w << "x" << c.h;
}

TEST(Letterbox, WindowPointsMapToLogicalPixelsFromTheBottom) {
    struct Case {
        float x, y;
        int winW, winH, drawW, drawH;
        Vec2 want;
    } cases[] = {
        {0, 0, 800, 480, 800, 480, {0, 480}},           // top-left corner of the window
        {400, 240, 800, 480, 800, 480, {400, 240}},
        {800, 480, 1600, 960, 1600, 960, {400, 240}},   // doubled window
        {400, 240, 800, 480, 1600, 960, {400, 240}},    // high-density drawable
        {150, 480, 1000, 480, 1000, 480, {50, 0}},      // inside the side bars' neighbour
        {10, 100, 1000, 480, 1000, 480, {0, 380}},      // on the left bar: clamps to the edge
    };
    for (auto& c : cases) {
        Vec2 p = WindowToLogical(c.x, c.y, c.winW, c.winH, c.drawW, c.drawH, 800, 480);
        EXPECT_NEAR(p.x, c.want.x, 1e-3) << c.x << "," << c.y;
        EXPECT_NEAR(p.y, c.want.y, 1e-3) << c.x << "," << c.y;
    }
}

}  // namespace
}  // namespace render
