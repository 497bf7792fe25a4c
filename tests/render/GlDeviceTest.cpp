// Pixels from the real GL path, offscreen (the suite runs with SDL_VIDEODRIVER=offscreen).
#include "platform/render/backend/GlDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/render/backend/Blit.h"
#include "platform/render/backend/Image.h"
#include "platform/render/backend/Log.h"
#include "platform/render/backend/MaterialState.h"
#include "platform/render/backend/Screenshot.h"
#include "platform/render/backend/ShaderLibrary.h"
#include "platform/render/backend/SpriteBatcher.h"
#include "platform/render/backend/Texture.h"
#include "tests/support/render/GlPixelsTest.h"
#include "tests/support/render/GlTestDevice.h"

namespace render {
namespace {

class GlDeviceTest : public testing::GlPixelsTest {
protected:
    Color32 Pixel(Texture& t, int x, int y) {
        std::vector<Color32> pixels;
        int w = 0;
        EXPECT_TRUE(ReadTarget(*device_, &t, pixels, &w));
        return pixels.empty() ? Color32{} : pixels[static_cast<std::size_t>(y) * w + x];
    }
    // A program that writes the texture's texels as they sample.
    static const ShaderDesc* CopyShader() {
        ShaderDesc copy;
        copy.name = "Test/CopyRgba";
        copy.queue = RenderQueue::Opaque;
        copy.passes.push_back({std::string(StandardVertexProgram()),
                               "#version 300 es\nprecision mediump float;\nin vec2 v_uv;\nuniform sampler2D _MainTex;\n"
                               "out vec4 fragColor;\nvoid main() { fragColor = texture(_MainTex, v_uv); }",
                               BlendMode::Off, false, false});
        return ShaderLibrary::Instance().Register(copy);
    }
    static void ExpectNear(Color32 got, Color32 want, int tolerance = 3) {
        EXPECT_NEAR(got.r, want.r, tolerance);
        EXPECT_NEAR(got.g, want.g, tolerance);
        EXPECT_NEAR(got.b, want.b, tolerance);
        EXPECT_NEAR(got.a, want.a, tolerance);
    }
};

TEST_F(GlDeviceTest, CapabilitiesAreTheDriversOwn) {
    const DeviceCaps& caps = device_->Caps();
    EXPECT_FALSE(caps.renderer.empty());
    EXPECT_NE(caps.version.find("OpenGL ES"), std::string::npos);
    EXPECT_GE(caps.maxTextureSize, 2048);
    EXPECT_TRUE(caps.imageEffects);
    for (auto f : {RenderTextureFormat::Default, RenderTextureFormat::ARGBHalf, RenderTextureFormat::RGHalf,
                   RenderTextureFormat::Depth}) {
        Texture t = Texture::MakeTarget(8, 8, f, 0);
        EXPECT_EQ(device_->SupportsRenderTextureFormat(f), t.TargetHandle(*device_) != 0) << static_cast<int>(f);
    }
}

TEST_F(GlDeviceTest, EveryBuiltInShaderBuilds) {
    for (const auto& name : ShaderLibrary::Instance().Names()) {
        if (name.rfind("Test/", 0) == 0) continue;
        EXPECT_TRUE(device_->IsShaderSupported(*ShaderLibrary::Instance().Find(name))) << name;
    }
}

TEST_F(GlDeviceTest, GlobalPropertiesFillWhatTheMaterialLeavesUnset) {
    ShaderDesc tint;
    tint.name = "Test/GlobalTint";
    tint.queue = RenderQueue::Opaque;
    tint.passes.push_back({std::string(StandardVertexProgram()),
                           "#version 300 es\nprecision mediump float;\nuniform vec4 _GlobalTint;\n"
                           "out vec4 fragColor;\nvoid main() { fragColor = _GlobalTint; }\n",
                           BlendMode::Off, false, false});
    const ShaderDesc* shader = ShaderLibrary::Instance().Register(tint);
    GlobalProperties().SetVector("_GlobalTint", {0, 1, 0, 1});
    Blit(*device_, nullptr, target.get(), shader, 0, nullptr);
    ExpectNear(Pixel(*target, 5, 5), {0, 255, 0, 255});
    auto own = std::make_shared<MaterialState>(shader);
    own->SetVector("_GlobalTint", {1, 0, 0, 1});
    Blit(*device_, nullptr, target.get(), shader, 0, own);
    ExpectNear(Pixel(*target, 5, 5), {255, 0, 0, 255});
    GlobalProperties().SetVector("_GlobalTint", {0, 0, 0, 0});
}

// The device's first sprite draw (the suite's first) also prepares the other kinds of picture: it shows
// its own quad and nothing else, and a later picture of another kind draws as it should.
TEST_F(GlDeviceTest, TheFirstSpriteDrawShowsOnlyItsQuad) {
    Texture clamped(3, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) clamped.SetPixel(x, y, {255, 0, 0, 255});
    clamped.SetWrap(WrapMode::Clamp);
    clamped.Apply();
    Texture repeated(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) repeated.SetPixel(x, y, {0, 0, 255, 255});
    repeated.Apply();
    const int drawsBefore = device_->Stats().drawCalls;
    batcher.Begin(Mat4::Orthographic(0, 64, 0, 64, -10, 10));
    SpriteQuad first = MakeQuad({8, 8, 16, 16}, 0);
    first.texture = &clamped;
    batcher.Add(first);
    batcher.Flush(*device_);
    EXPECT_EQ(device_->Stats().drawCalls, drawsBefore + 1);
    batcher.Begin(Mat4::Orthographic(0, 64, 0, 64, -10, 10));
    SpriteQuad second = MakeQuad({40, 40, 16, 16}, 0);
    second.texture = &repeated;
    batcher.Add(second);
    batcher.Flush(*device_);

    std::vector<Color32> pixels;
    int w = 0;
    ASSERT_TRUE(ReadTarget(*device_, target.get(), pixels, &w));
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool inFirst = x >= 8 && x < 24 && y >= 8 && y < 24;
            const bool inSecond = x >= 40 && x < 56 && y >= 40 && y < 56;
            const Color32 want = inFirst ? Color32{255, 0, 0, 255} : inSecond ? Color32{0, 0, 255, 255} : Color32{0, 0, 0, 255};
            const Color32 got = pixels[static_cast<std::size_t>(y) * w + x];
            ASSERT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b && got.a == want.a) << x << "," << y;
        }
}

TEST_F(GlDeviceTest, SpritesBlendAndMirror) {
    // Left half red, right half blue, sampled with point filtering.
    Texture halves(2, 1);
    halves.SetPixel(0, 0, {255, 0, 0, 255});
    halves.SetPixel(1, 0, {0, 0, 255, 255});
    halves.SetFilter(FilterMode::Point);
    halves.Apply();

    batcher.Begin(Mat4::Orthographic(0, 64, 0, 64, -10, 10));
    SpriteQuad plain = MakeQuad({0, 0, 32, 16}, 0);
    plain.texture = &halves;
    SpriteQuad mirrored = MakeQuad({0, 20, 32, 16}, 0);
    mirrored.texture = &halves;
    std::swap(mirrored.corners[0], mirrored.corners[1]);
    std::swap(mirrored.corners[2], mirrored.corners[3]);
    // A half-transparent white square over an opaque green one, submitted in the wrong order.
    SpriteQuad over = MakeQuad({40, 40, 16, 16}, -1, {0, 0, 1, 1}, {255, 255, 255, 128});
    SpriteQuad under = MakeQuad({40, 40, 16, 16}, 1, {0, 0, 1, 1}, {0, 255, 0, 255});
    batcher.Add(plain);
    batcher.Add(mirrored);
    batcher.Add(over);
    batcher.Add(under);
    batcher.Flush(*device_);

    ExpectNear(Pixel(*target, 4, 8), {255, 0, 0, 255});
    ExpectNear(Pixel(*target, 28, 8), {0, 0, 255, 255});
    ExpectNear(Pixel(*target, 4, 28), {0, 0, 255, 255});
    ExpectNear(Pixel(*target, 28, 28), {255, 0, 0, 255});
    ExpectNear(Pixel(*target, 48, 48), {128, 255, 128, 255});
    ExpectNear(Pixel(*target, 60, 4), {0, 0, 0, 255});  // untouched background
}

TEST_F(GlDeviceTest, BlitCopiesAndRunsEveryPass) {
    auto source = std::make_shared<Texture>(Texture::MakeTarget(64, 64, RenderTextureFormat::Default, 0));
    device_->SetTarget(source->TargetHandle(*device_), {0, 0, 64, 64});
    device_->Clear(true, {0.2f, 0.4f, 0.6f, 1.0f}, false);
    EXPECT_EQ(Blit(*device_, source.get(), target.get(), nullptr, 0, nullptr), 1);
    ExpectNear(Pixel(*target, 10, 10), {51, 102, 153, 255});

    // Pass 0 writes the inverse, pass 1 adds a constant: -1 must run both in order.
    ShaderDesc effect;
    effect.name = "Test/InvertThenAdd";
    effect.queue = RenderQueue::Opaque;
    const std::string head = "#version 300 es\nprecision mediump float;\nin vec2 v_uv;\nin vec4 v_color;\n"
                             "uniform sampler2D _MainTex;\nuniform vec4 _Add;\nout vec4 fragColor;\n";
    effect.passes.push_back({std::string(StandardVertexProgram()),
                             head + "void main() { fragColor = vec4(1.0 - texture(_MainTex, v_uv).rgb, 1.0); }",
                             BlendMode::Off, false, false});
    effect.passes.push_back({std::string(StandardVertexProgram()), head + "void main() { fragColor = _Add; }",
                             BlendMode::Additive, false, false});
    const ShaderDesc* shader = ShaderLibrary::Instance().Register(effect);
    auto material = std::make_shared<MaterialState>(shader);
    material->SetVector("_Add", {0.1f, 0.0f, 0.0f, 0.0f});
    EXPECT_EQ(Blit(*device_, source.get(), target.get(), shader, -1, material), 2);
    ExpectNear(Pixel(*target, 10, 10), {230, 153, 102, 255});
    EXPECT_EQ(Blit(*device_, source.get(), target.get(), shader, 0, material), 1);
    ExpectNear(Pixel(*target, 10, 10), {204, 153, 102, 255});
    EXPECT_EQ(Blit(*device_, source.get(), target.get(), shader, 2, material), 0) << "no such pass";
}

TEST_F(GlDeviceTest, BlitWithNullSourceUsesTheMaterialTexture) {
    auto own = std::make_shared<Texture>(1, 1);
    own->SetPixel(0, 0, {10, 200, 30, 255});
    auto material = std::make_shared<MaterialState>(ShaderLibrary::Instance().Find(builtin::UnlitTexture));
    material->SetTexture("_MainTex", own);
    Blit(*device_, nullptr, target.get(), material->Shader(), 0, material);
    ExpectNear(Pixel(*target, 30, 30), {10, 200, 30, 255});
}

// A one-channel texture samples as white with its byte as alpha, as a four-channel one holding the same.
TEST_F(GlDeviceTest, AlphaTexturesSampleAsWhiteWithTheirAlpha) {
    auto coverage = std::make_shared<Texture>(2, 1, TextureFormat::Alpha8);
    coverage->SetPixel(0, 0, {0, 0, 0, 40});
    coverage->SetPixel(1, 0, {0, 0, 0, 200});
    coverage->SetFilter(FilterMode::Point);
    const ShaderDesc* shader = CopyShader();
    auto material = std::make_shared<MaterialState>(shader);
    material->SetTexture("_MainTex", coverage);
    Blit(*device_, nullptr, target.get(), shader, 0, material);
    ExpectNear(Pixel(*target, 10, 30), {255, 255, 255, 40}, 1);
    ExpectNear(Pixel(*target, 50, 30), {255, 255, 255, 200}, 1);

    // New coverage reaches the device on Apply.
    coverage->SetPixel(0, 0, {0, 0, 0, 255});
    coverage->Apply();
    Blit(*device_, nullptr, target.get(), shader, 0, material);
    ExpectNear(Pixel(*target, 10, 30), {255, 255, 255, 255}, 1);
}

// A font's glyphs draw at a fraction of their raster size. Strokes two texels wide every twelve, drawn at
// a third of the width: sampled straight, the strokes between the sample points vanish (the stem of an
// "i" in a small label); with the smaller levels every stroke shows.
TEST_F(GlDeviceTest, ThinStrokesDrawnAtAThirdOfTheirSizeAllShowWithTrilinearFiltering) {
    constexpr int kStrokes = 16;
    auto strokes = std::make_shared<Texture>(kStrokes * 12, 8, TextureFormat::Alpha8);
    for (int j = 0; j < kStrokes; ++j)
        for (int y = 0; y < 8; ++y) {
            strokes->SetPixel(12 * j + 2, y, {0, 0, 0, 255});
            strokes->SetPixel(12 * j + 3, y, {0, 0, 0, 255});
        }
    strokes->SetWrap(WrapMode::Clamp);
    const ShaderDesc* shader = CopyShader();
    auto material = std::make_shared<MaterialState>(shader);
    material->SetTexture("_MainTex", strokes);
    auto faintest = [&](FilterMode filter) {
        strokes->SetFilter(filter);
        Blit(*device_, nullptr, target.get(), shader, 0, material);
        std::vector<Color32> pixels;
        int w = 0;
        EXPECT_TRUE(ReadTarget(*device_, target.get(), pixels, &w));
        int least = 255;
        for (int j = 0; j < kStrokes && !pixels.empty(); ++j) {
            int most = 0;
            for (int x = 4 * j; x < 4 * j + 4; ++x) most = std::max<int>(most, pixels[static_cast<std::size_t>(32) * w + x].a);
            least = std::min(least, most);
        }
        return least;
    };
    EXPECT_LT(faintest(FilterMode::Bilinear), 20) << "the case this guards: strokes lost between samples";
    EXPECT_GT(faintest(FilterMode::Trilinear), 60);
    // A later upload makes the smaller levels again: the strokes go, and go from every level.
    strokes->ClearPixels();
    strokes->Apply();
    Blit(*device_, nullptr, target.get(), shader, 0, material);
    EXPECT_LT(Pixel(*target, 1, 32).a, 5);
    // A block sent alone (a font's new glyphs) makes the smaller levels under it: the first half's
    // strokes come back at a third of their size, the second half stays empty.
    const std::vector<std::uint8_t> column(2 * 8, 255);
    for (int j = 0; j < kStrokes / 2; ++j) strokes->SetAlphaPixels(12 * j + 2, 0, 2, 8, column);
    strokes->ApplyAlphaBlock(2, 0, 12 * (kStrokes / 2 - 1) + 2, 8);
    Blit(*device_, nullptr, target.get(), shader, 0, material);
    std::vector<Color32> pixels;
    int w = 0;
    ASSERT_TRUE(ReadTarget(*device_, target.get(), pixels, &w));
    for (int j = 0; j < kStrokes; ++j) {
        int most = 0;
        for (int x = 4 * j; x < 4 * j + 4; ++x) most = std::max<int>(most, pixels[static_cast<std::size_t>(32) * w + x].a);
        if (j < kStrokes / 2) EXPECT_GT(most, 60) << "stroke " << j;
        else EXPECT_LT(most, 5) << "stroke " << j;
    }
}

TEST_F(GlDeviceTest, BlitOntoItselfGoesThroughACopy) {
    device_->Clear(true, {0.5f, 0.5f, 0.5f, 1}, false);
    Blit(*device_, target.get(), target.get(), nullptr, 0, nullptr);
    ExpectNear(Pixel(*target, 1, 1), {128, 128, 128, 255});
}

// Shaders made again (each client of a process registers its own) share the program of the same texts,
// and a shader made where a dead one lay draws with its own texts, not the dead one's program.
TEST_F(GlDeviceTest, AShaderMadeAgainDrawsItsOwnTexts) {
    auto fill = [](const char* colour) {
        auto shader = std::make_unique<ShaderDesc>();
        shader->name = "Test/Fill";
        shader->passes.push_back({std::string(StandardVertexProgram()),
                                  std::string("#version 300 es\nprecision mediump float;\nout vec4 fragColor;\n"
                                              "void main() { fragColor = ") + colour + "; }",
                                  BlendMode::Off, false, false});
        return shader;
    };
    auto red = fill("vec4(1.0, 0.0, 0.0, 1.0)");
    EXPECT_EQ(Blit(*device_, nullptr, target.get(), red.get(), 0, nullptr), 1);
    ExpectNear(Pixel(*target, 1, 1), {255, 0, 0, 255});
    const std::size_t programs = device_->ProgramCount();
    red.reset();
    auto green = fill("vec4(0.0, 1.0, 0.0, 1.0)");
    EXPECT_EQ(Blit(*device_, nullptr, target.get(), green.get(), 0, nullptr), 1);
    ExpectNear(Pixel(*target, 1, 1), {0, 255, 0, 255});
    EXPECT_EQ(device_->ProgramCount(), programs + 1);
    auto redAgain = fill("vec4(1.0, 0.0, 0.0, 1.0)");
    EXPECT_EQ(Blit(*device_, nullptr, target.get(), redAgain.get(), 0, nullptr), 1);
    ExpectNear(Pixel(*target, 1, 1), {255, 0, 0, 255});
    EXPECT_EQ(device_->ProgramCount(), programs + 1) << "the same texts are compiled once";
}

TEST_F(GlDeviceTest, BrokenProgramIsReportedAndDrawsNothing) {
    std::string logged;
    SetLogSink([&](std::string_view m) { logged = std::string(m); });
    ShaderDesc broken;
    broken.name = "Test/Broken";
    broken.passes.push_back({std::string(StandardVertexProgram()), "#version 300 es\nthis is not glsl",
                             BlendMode::Off, false, false});
    const ShaderDesc* shader = ShaderLibrary::Instance().Register(broken);
    EXPECT_FALSE(device_->IsShaderSupported(*shader));
    EXPECT_TRUE(device_->IsShaderSupported(*ShaderLibrary::Instance().Find(builtin::Sprite)));
    EXPECT_EQ(Blit(*device_, nullptr, target.get(), shader, 0, nullptr), 1);
    SetLogSink(nullptr);
    EXPECT_NE(logged.find("Test/Broken"), std::string::npos);
    ExpectNear(Pixel(*target, 1, 1), {0, 0, 0, 255});
}

TEST_F(GlDeviceTest, ScreenshotWritesThePixelsRead) {
    device_->Clear(true, {1, 0, 0, 1}, false);
    auto path = (std::filesystem::temp_directory_path() / "cellrealm_gl_shot.png").string();
    std::string error;
    ASSERT_TRUE(SaveScreenshot(*device_, target.get(), path, &error)) << error;
    std::vector<std::uint8_t> bytes;
    {
        FILE* f = std::fopen(path.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        int c;
        while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<std::uint8_t>(c));
        std::fclose(f);
    }
    Image image;
    ASSERT_TRUE(DecodeImage(bytes, image));
    EXPECT_EQ(image.width, 64);
    ExpectNear(image.pixels[0], {255, 0, 0, 255});
    std::filesystem::remove(path);
}


// Frames as the client shows them: its picture cleared and drawn, then copied to the window, shown.
class GlDeviceFrames : public GlDeviceTest {
protected:
    void SetUp() override {
        GlDeviceTest::SetUp();
        if (!device_) return;
        copy = CopyShader();
        target->Handle(*device_);  // its sampling set up before the frames
        device_->SetTarget(0, {0, 0, device_->ScreenWidth(), device_->ScreenHeight()});
        device_->Present();
    }
    // One frame: `picture` copied into the cleared target, then the target onto the window; the target
    // read back at once.
    void Frame(Texture* picture) {
        device_->SetTarget(target->TargetHandle(*device_), {0, 0, 64, 64});
        device_->Clear(true, {0, 0, 0, 1}, true);
        Blit(*device_, picture, target.get(), copy, 0, nullptr);
        const IntRect window{0, 0, device_->ScreenWidth(), device_->ScreenHeight()};
        device_->SetTarget(0, window);
        device_->Clear(true, {0, 0, 0, 1}, true);
        BlitToViewport(*device_, target.get(), window, nullptr, 0, nullptr);
        device_->EndFrame();
        device_->Present();
        shown = Pixel(*target, 5, 5);
    }
    static std::shared_ptr<Texture> Filled(Color32 colour) {
        auto t = std::make_shared<Texture>(2, 2);
        t->SetPixels(std::vector<Color32>(4, colour));
        t->Apply();
        return t;
    }
    const ShaderDesc* copy = nullptr;
    Color32 shown;  // the target's pixel (5, 5) after the last frame
};

// A picture read back (a screenshot, a test's look) is the last frame's, never one still being drawn:
// on the software rasteriser a read right after frames shown gave the frame before now and then.
TEST_F(GlDeviceFrames, APictureReadAfterFramesIsTheLastOnes) {
    auto red = Filled({255, 0, 0, 255});
    auto blue = Filled({0, 0, 255, 255});
    int older = 0;
    for (int frame = 0; frame < 40; ++frame) {
        Frame(red.get());
        older += shown.r < 200 ? 1 : 0;
        Frame(blue.get());
        older += shown.b < 200 ? 1 : 0;
    }
    EXPECT_EQ(older, 0) << "of 80 reads, these gave the frame before";
}

}  // namespace
}  // namespace render
