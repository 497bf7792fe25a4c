// Immediate-mode quads and run-time meshes, through the real GL path and the recording device.
#include "platform/render/GL.h"

#include <gtest/gtest.h>

#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"
#include "platform/render/backend/RecordingDevice.h"
#include "platform/render/backend/Screenshot.h"
#include "platform/render/backend/ShaderLibrary.h"
#include "platform/render/backend/Texture.h"
#include "tests/support/render/GlTestDevice.h"

namespace engine {
namespace {

// Builds a one-pass shader whose fragment program writes the second texture coordinate straight
// into red and green, so a pixel read back from the target gives the interpolated value. Blending
// is off, so the value lands without mixing with what is underneath.
std::shared_ptr<Shader> SecondUvShader() {
    render::ShaderDesc desc;
    desc.name = "Test/ShowSecondUv";
    desc.queue = render::RenderQueue::Opaque;
    desc.passes.push_back({std::string(render::StandardVertexProgram()),
                           "#version 300 es\nprecision mediump float;\nin vec2 v_uv2;\nout vec4 fragColor;\n"
                           "void main() { fragColor = vec4(v_uv2, 0.0, 1.0); }\n",
                           render::BlendMode::Off, false, false});
    return Shader::Register(desc);
}

// Reads the whole target back and picks one pixel from rows laid end to end: (10, 30) in a 64-wide
// target is element 30 * 64 + 10 = 1930. The caller must keep x and y inside the target. A failed
// read gives a default Color32 instead of an error.
render::Color32 PixelOf(render::Device& device, RenderTexture& target, int x, int y) {
    std::vector<render::Color32> pixels;
    if (!render::ReadTarget(device, target.native().get(), pixels)) return {};
    return pixels[static_cast<std::size_t>(y) * target.width() + x];
}

TEST(ImmediateMode, OrthoQuadsAndMeshesDraw) {
    std::string error;
    auto device = render::testing::OpenOffscreenDevice(&error);
    if (!device) GTEST_SKIP() << error;
    render::SetCurrentDevice(device.get());
    {
        // The inner block makes the target, mesh and materials go away while the device is still
        // current; it is unset only after the block.
        auto target = RenderTexture::Create(64, 64, 0);
        RenderTexture::SetActive(target.get());
        GL::Clear(false, true, Color::black());

        Material colour(Shader::Find("Unlit/Color"));
        // The material is white, so the red expected on the left has to come from GL::Color.
        colour.SetColor(Color{1, 1, 1, 1});
        GL::PushMatrix();
        // Coordinates now run from 0 to 1 across the target, so x = 0.5 falls at column 32 of 64.
        // The quads fill the left half, probed at column 10, and the mesh fills the right half,
        // probed at column 50.
        GL::LoadOrtho();
        ASSERT_TRUE(colour.SetPass(0));
        GL::Begin(GL::QUADS);
        GL::Color(Color::red());
        GL::Vertex3(0, 0, 0.1f);
        GL::Vertex3(0.5f, 0, 0.1f);
        GL::Vertex3(0.5f, 1, 0.1f);
        GL::Vertex3(0, 1, 0.1f);
        GL::End();

        // Second texture coordinates reach the program: (1, 0.5) shows as red 255, green 128.
        Mesh mesh;
        mesh.vertices = {{0.5f, 0, 0.1f}, {1, 0, 0.1f}, {1, 1, 0.1f}, {0.5f, 1, 0.1f}};
        // All four corners carry the same pair, so interpolation leaves it constant and the exact
        // probe position does not matter.
        mesh.uv2 = {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}};
        mesh.triangles = {0, 1, 2, 0, 2, 3};
        Material second(SecondUvShader());
        // DrawMeshNow takes no material; it draws with the pass set last, so this has to come
        // before it.
        ASSERT_TRUE(second.SetPass(0));
        Graphics::DrawMeshNow(mesh, Matrix4x4::identity());
        GL::PopMatrix();
        RenderTexture::SetActive(nullptr);

        auto left = PixelOf(*device, *target, 10, 30);
        auto right = PixelOf(*device, *target, 50, 30);
        EXPECT_EQ(left.r, 255);
        EXPECT_EQ(left.g, 0);
        EXPECT_EQ(right.r, 255);
        // 0.5 * 255 is 127.5, which may round either way, hence the tolerance.
        EXPECT_NEAR(right.g, 128, 2);
    }
    render::SetCurrentDevice(nullptr);
}

TEST(ImmediateMode, FourTapBlitSamplesTheDiagonalNeighbours) {
    std::string error;
    auto device = render::testing::OpenOffscreenDevice(&error);
    if (!device) GTEST_SKIP() << error;
    render::SetCurrentDevice(device.get());
    {
        // Columns 0..3 black, 4..7 white, sampled per texel.
        auto source = Texture2D::Create(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) source->SetPixel(x, y, x < 4 ? Color::black() : Color::white());
        // With point filtering each tap returns a whole texel, either black or white. At column 3
        // the taps land on columns 2 and 4, two black and two white, averaging 127.5; columns 1
        // and 6 have all their taps on one side of the edge.
        source->SetFilterMode(FilterMode::Point);
        source->SetWrapMode(TextureWrapMode::Clamp);
        source->Apply();
        auto dest = RenderTexture::Create(8, 8, 0);
        Graphics::BlitMultiTap(source.get(), dest.get(), nullptr, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
        EXPECT_EQ(PixelOf(*device, *dest, 1, 4).r, 0);
        EXPECT_NEAR(PixelOf(*device, *dest, 3, 4).r, 128, 2) << "two taps each side of the edge";
        EXPECT_EQ(PixelOf(*device, *dest, 6, 4).r, 255);
        // The blit leaves its destination active, so the test deactivates it before dest is
        // released.
        EXPECT_EQ(RenderTexture::active(), dest.get());
        RenderTexture::SetActive(nullptr);
    }
    render::SetCurrentDevice(nullptr);
}

// Uses the recording device, which needs no GL context, so this test never skips and counts
// recorded draws instead of reading pixels.
TEST(ImmediateMode, BadPassesAndMeshesDrawNothing) {
    render::RecordingDevice device;
    render::SetCurrentDevice(&device);
    GL::ResetFrame();
    Material colour(Shader::Find("Unlit/Color"));
    // The shader has a single pass, number 0. Asking for pass 1 fails and leaves none chosen, so
    // the quad that follows records no draw.
    EXPECT_FALSE(colour.SetPass(1));
    GL::Begin(GL::QUADS);
    GL::Vertex3(0, 0, 0);
    GL::Vertex3(1, 0, 0);
    GL::Vertex3(1, 1, 0);
    GL::Vertex3(0, 1, 0);
    GL::End();
    EXPECT_EQ(device.Current().draws.size(), 0u) << "no pass chosen yet";

    ASSERT_TRUE(colour.SetPass(0));
    Mesh broken;
    broken.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    // Index 5 is past the three vertices. A valid pass is set by now, so only the bad index can be
    // what stops the draw.
    broken.triangles = {0, 1, 5};
    EXPECT_FALSE(broken.IsValid());
    Graphics::DrawMeshNow(broken, Matrix4x4::identity());
    EXPECT_EQ(device.Current().draws.size(), 0u);

    broken.triangles = {0, 1, 2};
    Graphics::DrawMeshNow(broken, Matrix4x4::identity());
    ASSERT_EQ(device.Current().draws.size(), 1u);
    EXPECT_EQ(device.Current().draws[0].triangles, 1);
    // SetPass is not called again: the pass chosen earlier still serves this batch.
    GL::Begin(GL::TRIANGLES);
    GL::Vertex3(0, 0, 0);
    GL::Vertex3(1, 0, 0);
    GL::Vertex3(1, 1, 0);
    GL::Vertex3(5, 5, 5);  // an unfinished triangle is dropped
    GL::End();
    ASSERT_EQ(device.Current().draws.size(), 2u);
    EXPECT_EQ(device.Current().draws[1].triangles, 1);
    GL::ResetFrame();
    render::SetCurrentDevice(nullptr);
}

}  // namespace
}  // namespace engine
