#pragma once
// Suites that look at pixels of the real GL path: one offscreen device for the suite (each test skipped
// on a machine without GLES 3), current during each test, and a target of the test's own, bound and
// cleared to opaque black.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/backend/GlDevice.h"
#include "platform/render/backend/Screenshot.h"
#include "platform/render/backend/SpriteBatcher.h"
#include "platform/render/backend/Texture.h"
#include "tests/support/render/GlTestDevice.h"

namespace render::testing {

class GlPixelsTest : public ::testing::Test {
protected:
    static constexpr int kTargetSize = 64;

    static void SetUpTestSuite() {
        std::string error;
        device_ = OpenOffscreenDevice(&error).release();
        if (!device_) std::fprintf(stderr, "no GL device: %s\n", error.c_str());
    }
    static void TearDownTestSuite() {
        delete device_;
        device_ = nullptr;
    }
    void SetUp() override {
        if (!device_) GTEST_SKIP() << "no OpenGL ES 3 context on this machine";
        SetCurrentDevice(device_);
        target = std::make_shared<Texture>(Texture::MakeTarget(kTargetSize, kTargetSize, RenderTextureFormat::Default, 24));
        ASSERT_NE(target->TargetHandle(*device_), 0u);
        device_->SetTarget(target->TargetHandle(*device_), {0, 0, kTargetSize, kTargetSize});
        device_->Clear(true, {0, 0, 0, 1}, true);
    }
    void TearDown() override {
        target.reset();
        SetCurrentDevice(nullptr);
    }
    // The target's pixels, bottom row first.
    std::vector<Color32> TargetPixels() {
        std::vector<Color32> pixels;
        EXPECT_TRUE(ReadTarget(*device_, target.get(), pixels));
        return pixels;
    }

    inline static GlDevice* device_ = nullptr;
    std::shared_ptr<Texture> target;
    SpriteBatcher batcher;
};

}  // namespace render::testing
