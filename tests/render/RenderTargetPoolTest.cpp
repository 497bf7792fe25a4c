/*
 * Checks how the pool hands out, takes back and drops render targets, which it matches by size,
 * depth and format.
 */
#include "platform/render/backend/RenderTargetPool.h"

#include <gtest/gtest.h>

#include "platform/render/backend/Texture.h"

namespace render {
namespace {

TEST(RenderTargetPool, ReusesReleasedTargetsOfTheSameKind) {
    RenderTargetPool pool;
    auto a = pool.Get(64, 32);
    auto b = pool.Get(64, 32);
    EXPECT_NE(a, b) << "a target in use is never handed out twice";
    pool.Release(a);
    EXPECT_EQ(pool.Get(64, 32), a);
    EXPECT_NE(pool.Get(64, 32, 24), a) << "depth is part of the kind";
    EXPECT_NE(pool.Get(64, 32, 0, RenderTextureFormat::ARGBHalf), a);
    // The four in use are a, b, the 24-bit one and the half-float one; a counts once, although it
    // was handed out twice.
    EXPECT_EQ(pool.InUse(), 4u);
}

TEST(RenderTargetPool, DropsTargetsLeftUnusedAndIgnoresStrangers) {
    RenderTargetPool pool;
    auto a = pool.Get(16, 16);
    pool.Release(a);
    pool.Release(a);  // twice: harmless
    // Same size, format and depth as a, yet the total stays at one because the pool did not make
    // it.
    pool.Release(std::make_shared<Texture>(Texture::MakeTarget(16, 16, RenderTextureFormat::Default, 0)));
    EXPECT_EQ(pool.Total(), 1u);
    // Five frames without use exceed the limit of 3 passed in.
    for (int i = 0; i < 5; ++i) pool.EndFrame(3);
    EXPECT_EQ(pool.Total(), 0u);
}

TEST(RenderTargetPool, SizesBelowOneBecomeOne) {
    RenderTargetPool pool;
    auto t = pool.Get(0, -4);
    EXPECT_EQ(t->Width(), 1);
    EXPECT_EQ(t->Height(), 1);
}

}  // namespace
}  // namespace render
