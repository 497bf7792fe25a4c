/*
 * Checks shader lookup, material properties, snapshots, capability answers and texture pixels,
 * mostly with no device current. Materials take their shader from a lookup by name and keep their
 * own property values, reached by name or by a number that stands for the name. The capability
 * test alone installs a recording device; it first expects none to be current and unsets its own
 * at the end, so no test here may leave one behind.
 */
#include "platform/render/Material.h"

#include <gtest/gtest.h>

#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/render/SystemInfo.h"
#include "platform/render/Texture2D.h"
#include "platform/render/backend/Image.h"
#include "platform/render/backend/MaterialState.h"
#include "platform/render/backend/RecordingDevice.h"
#include "platform/render/backend/ShaderLibrary.h"

namespace engine {
namespace {

TEST(Shader, FindKnowsTheBuiltInsAndOnlyThem) {
    for (const char* name : {"Sprites/Default", "Unlit/Texture", "Unlit/Transparent", "Unlit/Color"}) {
        auto shader = Shader::Find(name);
        ASSERT_NE(shader, nullptr) << name;
        EXPECT_EQ(shader->name(), name);
        // Compares pointers, not contents: repeated lookups must hand back the same object.
        EXPECT_EQ(shader, Shader::Find(name)) << "one object per name";
        EXPECT_EQ(shader->passCount(), 1);
    }
    EXPECT_EQ(Shader::Find("Hidden/NoSuchEffect"), nullptr);
}

TEST(Material, PropertiesByName) {
    Material m(Shader::Find("Sprites/Default"));
    // White comes from the getter as a default; nothing is stored, which is why HasProperty is
    // still false on the next line.
    EXPECT_EQ(m.color(), Color::white()) << "an unset tint draws unchanged";
    EXPECT_FALSE(m.HasProperty("_Color"));
    m.SetColor(Color{0.5f, 0.25f, 1, 1});
    m.SetFloat("_Amount", 0.75f);
    m.SetVector("_Offsets", {1, 2, 3, 4});
    Matrix4x4 mat;
    mat(0, 3) = 7;
    m.SetMatrix("_Warp", mat);
    auto texture = Texture2D::Create(2, 2);
    m.SetMainTexture(texture);
    EXPECT_EQ(m.color(), (Color{0.5f, 0.25f, 1, 1}));
    EXPECT_FLOAT_EQ(m.GetFloat("_Amount"), 0.75f);
    EXPECT_EQ(m.GetVector("_Offsets"), (Vector4{1, 2, 3, 4}));
    EXPECT_FLOAT_EQ(m.GetMatrix("_Warp")(0, 3), 7);
    EXPECT_EQ(m.mainTexture(), texture);
    // Reading a property that was never set is allowed and gives zero, or null for a texture.
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0);
    EXPECT_EQ(m.GetTexture("_Missing"), nullptr);
    // Only the offset is set, so the scale has to fall back to 1, not 0, which would collapse the
    // picture to a single point.
    m.SetMainTextureOffset({0.5f, 0});
    EXPECT_EQ(m.mainTextureScale(), (Vector2{1, 1}));
    EXPECT_EQ(m.mainTextureOffset(), (Vector2{0.5f, 0}));

    // A copy has its own property values but shares the texture object: changing its float leaves
    // the original at 0.75.
    Material copy(m);
    copy.SetFloat("_Amount", 1);
    EXPECT_FLOAT_EQ(m.GetFloat("_Amount"), 0.75f);
    EXPECT_EQ(copy.mainTexture(), texture);
}

TEST(Material, PropertyNumbersAndTextureTransforms) {
    const int id = Shader::PropertyToID("_BlurSize");
    EXPECT_EQ(Shader::PropertyToID("_BlurSize"), id);
    EXPECT_NE(Shader::PropertyToID("_Other"), id);
    EXPECT_EQ(Shader::PropertyName(id), "_BlurSize");
    EXPECT_EQ(Shader::PropertyName(-5), "");
    Material m(Shader::Find("Sprites/Default"));
    // A value set by number is found by name and the reverse, since both lead to the same
    // property.
    m.SetFloat(id, 3);
    EXPECT_FLOAT_EQ(m.GetFloat("_BlurSize"), 3);
    EXPECT_FLOAT_EQ(m.GetFloat(id), 3);
    // Scale and offset share one vector, named after the texture with _ST added: scale in x and y,
    // offset in z and w. Setting the offset must therefore keep the scale written just before.
    m.SetTextureScale("_Noise", {2, 3});
    m.SetTextureOffset("_Noise", {0.5f, 0.25f});
    EXPECT_EQ(m.GetVector("_Noise_ST"), (Vector4{2, 3, 0.5f, 0.25f}));
    // Texel size is one over each dimension: 1 / 4 and 1 / 8.
    EXPECT_EQ(Texture2D::Create(4, 8)->texelSize(), (Vector2{0.25f, 0.125f}));
}

TEST(Material, SnapshotsDoNotChangeAfterwards) {
    Material m(Shader::Find("Sprites/Default"));
    m.SetFloat("_A", 1);
    // A snapshot holds the values of the moment it is taken; later writes show only in a snapshot
    // taken after them.
    auto before = m.Snapshot();
    m.SetFloat("_A", 2);
    EXPECT_FLOAT_EQ(before->GetFloat("_A"), 1);
    EXPECT_FLOAT_EQ(m.Snapshot()->GetFloat("_A"), 2);
}

TEST(Material, ShaderTextAndUnknownShaders) {
    // The constructor accepts shader source or a bare name. For source, the quoted name after
    // "Shader" selects the shader.
    Material fromText("Shader \"Unlit/Texture\" { SubShader { Pass { } } }");
    EXPECT_EQ(fromText.shader()->name(), "Unlit/Texture");
    Material byName("Unlit/Color");
    EXPECT_EQ(byName.shader()->name(), "Unlit/Color");
    // Unlike Shader::Find, which returns null for an unknown name, a material falls back to the
    // sprite shader, as it does for a null shader pointer, so it still has a shader to use.
    Material unknown("Shader \"Nowhere/Else\" {}");
    EXPECT_EQ(unknown.shader()->name(), render::builtin::Sprite);
    Material none(std::shared_ptr<Shader>{});
    EXPECT_EQ(none.shader()->name(), render::builtin::Sprite);
    // The queue follows from the shader, so the fallback material reports the sprite shader's
    // 3000.
    EXPECT_EQ(none.renderQueue(), 3000);
    EXPECT_EQ(fromText.renderQueue(), 2000);
}

TEST(SystemInfo, AnswersFromTheDevice) {
    EXPECT_FALSE(SystemInfo::supportsImageEffects()) << "no device, nothing can render";
    EXPECT_FALSE(Shader::Find("Sprites/Default")->isSupported());
    render::RecordingDevice device;
    render::SetCurrentDevice(&device);
    EXPECT_TRUE(SystemInfo::supportsImageEffects());
    EXPECT_TRUE(Shader::Find("Sprites/Default")->isSupported());
    // Changing the capabilities after the device is installed must change the answers, so they
    // cannot be cached from an earlier query.
    device.MutableCaps().halfFloatTargets = false;
    EXPECT_FALSE(SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::ARGBHalf));
    EXPECT_FALSE(RenderTexture::SupportsFormat(RenderTextureFormat::RGHalf));
    EXPECT_TRUE(SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::Default));
    EXPECT_FALSE(SystemInfo::supportsComputeShaders());
    EXPECT_EQ(SystemInfo::graphicsDeviceName(), "recording");
    render::SetCurrentDevice(nullptr);
}

TEST(Texture2D, LoadImageFormatsAndPixels) {
    auto t = Texture2D::Create(4, 4, TextureFormat::RGB24);
    EXPECT_EQ(t->format(), TextureFormat::RGB24);
    EXPECT_FLOAT_EQ(t->GetPixel(0, 0).a, 1) << "no alpha channel";
    // A format number cast in from outside is kept and reported unchanged until an image is
    // loaded.
    auto interface = Texture2D::Create(4, 4, static_cast<TextureFormat>(33));
    EXPECT_EQ(static_cast<int>(interface->format()), 33);
    std::vector<render::Color32> pixels(3 * 2, render::Color32{255, 0, 0, 64});
    auto png = render::EncodePng(3, 2, pixels);
    // Loading replaces size and format as well as pixels: the 4x4 texture becomes 3x2 ARGB32.
    // Pixel (2, 1) is the last one, and its alpha of 64 reads back as 64 / 255, about 0.251.
    ASSERT_TRUE(interface->LoadImage(png));
    EXPECT_EQ(interface->width(), 3);
    EXPECT_EQ(interface->format(), TextureFormat::ARGB32);
    EXPECT_NEAR(interface->GetPixel(2, 1).a, 64 / 255.0f, 1e-3);
    // Bytes that are no image give a null texture.
    EXPECT_EQ(Texture2D::FromImage(std::vector<std::uint8_t>{1, 2, 3}), nullptr);

    t->SetPixels(std::vector<Color>(16, Color{0, 1, 0, 1}));
    t->SetPixel(3, 3, Color::red());
    // Pixels are stored row by row, so (3, 3) in a 4-wide texture is element 3 * 4 + 3 = 15.
    EXPECT_EQ(t->GetPixels()[15], Color::red());
    t->SetWrapMode(TextureWrapMode::Clamp);
    t->SetFilterMode(FilterMode::Point);
    EXPECT_EQ(t->wrapMode(), TextureWrapMode::Clamp);
    EXPECT_EQ(t->filterMode(), FilterMode::Point);
}

}  // namespace
}  // namespace engine
