// The tween seams on the real render, media and physics components.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/media/SampleAudio.h"
#include "platform/engine/Physics.h"
#include "platform/media/audio/AudioDevice.h"
#include "platform/media/audio/RecordingAudioDevice.h"
#include "platform/media/engine/AudioClip.h"
#include "platform/media/engine/AudioSource.h"
#include "platform/native/OpenAddress.h"
#include "platform/render/GUITexture.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/QuadRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture2D.h"
#include "platform/render/backend/RecordingDevice.h"
#include "platform/render/backend/Texture.h"
#include "platform/ui/UILabel.h"
#include "tests/support/render/RecordingRender.h"
#include "tests/ui/UiFixture.h"
#include "tests/tween/TweenFixture.h"
#include "tween/TweenSmallComponents.h"
#include "tween/adapters/TweenPlatform.h"

namespace {

std::vector<uint8_t> Wav(double seconds, int frequency = 8000) { return testsupport::SilentWav(seconds, frequency); }

void ExpectColourNear(Color actual, Color expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << "r";
    EXPECT_NEAR(actual.g, expected.g, tolerance) << "g";
    EXPECT_NEAR(actual.b, expected.b, tolerance) << "b";
    EXPECT_NEAR(actual.a, expected.a, tolerance) << "a";
}

// Runs tweens against real components, with recording devices in place of the screen and the
// speakers. TearDown undoes SetUp in reverse order.
class TweenPlatformTest : public TweenFixture {
protected:
    void SetUp() override {
        TweenFixture::SetUp();
        TweenPlatform::Install();
        media::SetAudioDevice(&audio);
        engine::RegisterAudioAssets();
    }
    void TearDown() override {
        // The global pointer refers to a member of this fixture, so it must be cleared before the
        // fixture is destroyed.
        media::SetAudioDevice(nullptr);
        TweenPlatform::Uninstall();
        TweenFixture::TearDown();
    }
    // Uses EXPECT because gtest's ASSERT macros need a function returning void. A clip that fails
    // to load is therefore reported with its error text and still returned as null.
    std::shared_ptr<engine::AudioClip> Clip(const char* name, double seconds) {
        std::string error;
        auto clip = engine::AudioClip::FromBytes(name, Wav(seconds), &error);
        EXPECT_TRUE(clip) << error;
        return clip;
    }

    render::testing::RecordingRender recording{engine};
    // The device asks the engine under test for the time through this lambda, so a voice's age
    // follows the same clock as the frames the test runs.
    media::RecordingAudioDevice audio{[this] { return engine.time().realtimeSinceStartup; }};
};

TEST_F(TweenPlatformTest, ColourTweenRecoloursAGuiTextureAndItsDraw) {
    auto object = Make("badge", {0.25f, 0.25f, 1});
    auto quad = object->AddComponent<engine::GUITexture>();
    quad->texture = engine::Texture2D::Create(4, 4);
    object->transform()->SetLocalScale({0.5f, 0.5f, 1});

    TweenEngine::ColourTo(object, TweenEngine::BuildArgs({"colour", Color(0.5f, 0.0f, 0.0f, 0.5f), "duration", 0.5,
                                                          "easing", TweenEase::Linear}));
    // Four frames of 0.1 s cover at most 0.4 s of the 0.5 s tween, so green must still lie
    // strictly between its ends. The next four carry it past the end.
    Frames(4, 0.1);
    EXPECT_GT(quad->color.g, 0.0f) << "under way";
    EXPECT_LT(quad->color.g, 0.5f);
    Frames(4, 0.1);
    ExpectColourNear(quad->color, Color(0.5f, 0.0f, 0.0f, 0.5f));
    // Runs one more frame with the tween finished, so the draws read below carry the end colour.
    Step();
    const auto& draws = recording.LastDraws();
    ASSERT_EQ(draws.size(), 1u);
    // Grey 0.5 draws unchanged: the end colour draws as pure red.
    EXPECT_NEAR(draws[0].color.r, 1.0f, 1e-2);
    // The draw carries twice the component's values: red 0.5 becomes 1.0, green 0 stays 0 and
    // alpha 0.5 becomes 1.0.
    EXPECT_NEAR(draws[0].color.g, 0.0f, 1e-2);
    EXPECT_NEAR(draws[0].color.a, 1.0f, 1e-2);
    EXPECT_EQ(Errors(), 0u);
}

// With both a renderer and a light on the object, the tween must reach all three materials and
// leave the light white.
TEST_F(TweenPlatformTest, RendererMaterialsTakeTheColourBeforeALight) {
    auto object = Make("lamp post");
    auto renderer = object->AddComponent<engine::QuadRenderer>();
    renderer->SetSharedMaterials({engine::Material::Create(nullptr), engine::Material::Create(nullptr),
                                  engine::Material::Create(nullptr)});
    auto light = object->AddComponent<engine::Light>();

    struct Case {
        const char* property;
        const char* materialName;
    };
    // Pairs the property name given to the tween with the one read from the material. The rounds
    // share one target green but read different properties, so an earlier round cannot satisfy a
    // later one.
    const Case cases[] = {{"Colour", "_Color"},
                          {"SpecularColour", "_SpecColor"},
                          {"EmissionColour", "_Emission"},
                          {"ReflectColour", "_ReflectColor"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        TweenEngine::ColourTo(object, TweenEngine::BuildArgs({"colour", Color(0, 1, 0, 1), "colourProperty", c.property,
                                                              "duration", 0.2}));
        // Ten frames of 0.05 s make 0.5 s, well past the 0.2 s tween, so it has ended before the
        // next round starts another on the same object.
        Frames(10, 0.05);
        const auto materials = renderer->materials();
        // Without this count, an empty list would let the loop below pass with nothing checked.
        ASSERT_EQ(materials.size(), 3u);
        for (const auto& material : materials) ExpectColourNear(material->GetColor(c.materialName), Color(0, 1, 0, 1));
    }
    ExpectColourNear(light->color, Color::white());
    EXPECT_EQ(Errors(), 0u);
}

// The counterpart of the test above: with no renderer on the object, the same kind of tween falls
// to the light. It also goes through the short overload, which takes the colour and duration
// directly.
TEST_F(TweenPlatformTest, LightIsColouredWhenItIsTheOnlyHolder) {
    auto object = Make("lamp");
    auto light = object->AddComponent<engine::Light>();
    TweenEngine::ColourTo(object, Color(1, 0.5f, 0, 1), 0.2f);
    Frames(10, 0.05);
    ExpectColourNear(light->color, Color(1, 0.5f, 0, 1));
}

TEST_F(TweenPlatformTest, FadeOverlayCoversTheScreenInBlackAndCameraFadeDarkensIt) {
    auto overlay = TweenEngine::CreateFadeOverlay();
    ASSERT_TRUE(overlay);
    auto quad = overlay->GetComponent<engine::GUITexture>();
    ASSERT_TRUE(quad);
    ASSERT_TRUE(quad->texture);
    EXPECT_EQ(quad->texture->width(), 800);
    EXPECT_EQ(quad->texture->height(), 480);
    // GetPixel is reached through the concrete texture type. The cast gives null for another kind
    // of texture, and the assert then stops the test.
    auto pixels = std::dynamic_pointer_cast<engine::Texture2D>(quad->texture);
    ASSERT_TRUE(pixels);
    ExpectColourNear(pixels->GetPixel(400, 240), Color(0, 0, 0, 1));
    // The texture itself is opaque black, so the tint's alpha of 0 is what keeps a new overlay
    // from being seen. The camera fade works by raising that alpha.
    ExpectColourNear(quad->color, Color(0.5f, 0.5f, 0.5f, 0.0f));
    const engine::Rect rect = quad->ScreenRect();
    EXPECT_FLOAT_EQ(rect.x, 0.0f);
    EXPECT_FLOAT_EQ(rect.y, 0.0f);
    EXPECT_FLOAT_EQ(rect.width, 800.0f);
    EXPECT_FLOAT_EQ(rect.height, 480.0f);

    TweenEngine::CameraFadeTo(1.0f, 0.2f);
    Frames(10, 0.05);
    EXPECT_NEAR(quad->color.a, 1.0f, 1e-4f);
    const auto& draws = recording.LastDraws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_NEAR(draws[0].screenRect.width, 800.0f, 1e-3);
    EXPECT_NEAR(draws[0].screenRect.height, 480.0f, 1e-3);
    // A tint alpha of 1.0 draws as 1.0, just as 0.5 does in the badge test, so the doubled value
    // is capped at full opacity.
    EXPECT_NEAR(draws[0].color.a, 1.0f, 1e-2);

    auto red = engine::Texture2D::Create(2, 2);
    TweenEngine::SetFadeOverlayTexture(engine::MessageArg(red));
    // The quad fetched at the start shows the new texture, so the overlay is changed in place and
    // not rebuilt.
    EXPECT_EQ(quad->texture, red);
    TweenEngine::SetFadeOverlayTexture(engine::MessageArg("not a texture"));
    EXPECT_EQ(quad->texture, red) << "a wrong argument keeps the texture";
    // The overlay belongs to the tween engine and not to this test, so it is removed by hand. The
    // step gives the removal a frame to take effect.
    TweenEngine::RemoveFadeOverlay();
    Step();
}

TEST_F(TweenPlatformTest, ScreenTextureHasTheScreensSizeInOneColour) {
    // A target of 1024 by 768 differs from the 800 by 480 seen in the overlay test, so a fixed
    // size would fail here.
    engine::RenderSystem::SetScreenTarget(std::make_shared<render::Texture>(
        render::Texture::MakeTarget(1024, 768, render::RenderTextureFormat::Default, 0)));
    const Color teal(0, 0.5f, 0.5f, 0.25f);
    auto texture = TweenEngine::MakeScreenTexture(teal);
    // Reset before the first assert, because a failing ASSERT leaves the test at once and would
    // keep the target set for later tests.
    engine::RenderSystem::SetScreenTarget(nullptr);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 1024);
    EXPECT_EQ(texture->height(), 768);
    EXPECT_EQ(texture->format(), engine::TextureFormat::ARGB32);
    // Samples both extreme corners and two points between. A channel of 0.5 is 127.5 steps of 255
    // and is stored as a whole step, about 0.002 off, which the default tolerance of 0.001 would
    // reject.
    for (auto [x, y] : {std::pair{0, 0}, {1023, 767}, {512, 100}, {3, 700}})
        ExpectColourNear(texture->GetPixel(x, y), teal, 1.0f / 255.0f);  // eight bits a channel
}

TEST_F(TweenPlatformTest, FadeOverlayShowsTheTextureItIsGiven) {
    auto picture = engine::Texture2D::Create(16, 8);
    // The second argument ends up as the overlay's z position, checked below.
    auto overlay = TweenEngine::CreateFadeOverlay(engine::MessageArg(picture), 5);
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->GetComponent<engine::GUITexture>()->texture, picture);
    EXPECT_FLOAT_EQ(overlay->transform()->position().z, 5.0f);
    TweenEngine::RemoveFadeOverlay();
    Step();
}

TEST_F(TweenPlatformTest, SoundLevelTweenChangesThePlayingVoice) {
    auto object = Make("radio");
    auto source = object->AddComponent<engine::AudioSource>();
    source->SetClip(Clip("tune", 10.0));
    source->Play();
    ASSERT_EQ(audio.PlayingClips(), std::vector<std::string>{"tune"});
    // Drops the events from starting the clip, so the loop below sees just the tween's changes.
    audio.ClearEvents();

    TweenEngine::SoundLevelTo(object, 0.25f, 1.5f, 0.5f);
    Frames(12, 0.05);
    EXPECT_FLOAT_EQ(source->volume(), 0.25f);
    EXPECT_FLOAT_EQ(source->pitch(), 1.5f);
    // The device heard the way down, not only the end.
    int volumeChanges = 0;
    // Starts at full volume and then follows the device: each change may be no louder than the one
    // before, with a little slack for rounding. A single jump to 0.25 would pass that check but
    // fail the count of more than two changes.
    float last = 1.0f;
    for (const auto& e : audio.Events())
        if (e.kind == media::RecordingAudioDevice::EventKind::Volume) {
            ++volumeChanges;
            EXPECT_LE(e.volume, last + 1e-6f);
            last = e.volume;
        }
    EXPECT_GT(volumeChanges, 2);
    EXPECT_NEAR(last, 0.25f, 1e-5f);
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(TweenPlatformTest, SoundSourceGivenAsAComponentIsDriven) {
    auto object = Make("speaker");
    auto other = Make("elsewhere");
    auto source = other->AddComponent<engine::AudioSource>();
    // The tween is started on an object with no audio source of its own. The argument points it at
    // the source on the other object, which is the one that must change.
    TweenEngine::SoundLevelTo(object, TweenEngine::BuildArgs({"soundSource", TweenComponentRef(source.get()),
                                                              "soundVolume", 0.5, "duration", 0.1}));
    Frames(5, 0.05);
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(TweenPlatformTest, PlaySoundAddsASourceAndPlaysTheClipOnce) {
    auto object = Make("bell");
    // The bell has no audio source yet, so the call has to add one. It must also turn off play on
    // awake, which is checked below.
    TweenEngine::PlaySound(object, TweenPlatform::Clip(Clip("ding", 0.5)), 0.0f);
    Frames(3, 0.05);
    auto source = object->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_FALSE(source->playOnAwake());
    // Counts Play events, since the list of playing clips would not tell how often a clip was
    // started.
    int plays = 0;
    for (const auto& e : audio.Events())
        if (e.kind == media::RecordingAudioDevice::EventKind::Play && e.clip == "ding") ++plays;
    EXPECT_EQ(plays, 1);
    // Another 20 frames of 0.05 s add 1 s, longer than the 0.5 s clip, so its voice must have
    // ended by then.
    Frames(20, 0.05);
    EXPECT_TRUE(audio.PlayingClips().empty());
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(TweenPlatformTest, MovesOfAnObjectWithARigidBodyGoThroughTheBody) {
    auto object = Make("crate");
    // A kinematic body is not moved by gravity or forces, so the end position comes from the tween
    // alone.
    object->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    TweenEngine::MoveTo(object, TweenEngine::BuildArgs({"position", Vector3(4, 0, 0), "duration", 0.2,
                                                        "easing", TweenEase::Linear}));
    Frames(20, 0.05);
    // Reads the transform and not the body, so the move has to arrive at the object itself.
    ExpectVectorNear(Position(object), Vector3(4, 0, 0));
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(TweenPlatformTest, AdapterOfARemovedComponentIsPassedOver) {
    auto object = Make("sign");
    auto quad = object->AddComponent<engine::GUITexture>();
    auto light = object->AddComponent<engine::Light>();
    // While both components exist the GUI texture is chosen ahead of the light, so the later
    // result can only change through the removal.
    ASSERT_EQ(TweenTargets::FindColour(*object.get())->ColourKind(), TweenColourKind::GuiTexture);
    engine::Object::Destroy(quad.get());
    // Destruction takes effect as the frame runs, so the lookup is repeated after it.
    Step();
    TweenColourTarget* target = TweenTargets::FindColour(*object.get());
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->ColourKind(), TweenColourKind::Light);
    (void)light;
}

// ---- The web link panel

class WebLinkPanelTest : public uitest::UiTest {
protected:
    void SetUp() override {
        // Records the address in place of starting a browser, and returns true to report success.
        // The lambda captures the fixture, so TearDown must replace it before the fixture goes
        // away.
        native::SetAddressOpener([this](const std::string& address) {
            opened.push_back(address);
            return true;
        });
    }
    void TearDown() override { native::SetAddressOpener(nullptr); }
    // Returns a marker text when the child or its label is absent, so a failed comparison shows
    // which step of the lookup went wrong and nothing is read through null.
    static std::string TextOf(const engine::Ref<engine::GameObject>& panel, const char* path) {
        auto child = panel->transform()->Find(path);
        if (!child) return "(missing)";
        auto label = child->GetComponent<UILabel>();
        return label ? label->text() : "(no label)";
    }
    std::vector<std::string> opened;
};

TEST_F(WebLinkPanelTest, ShowsItsTextsAndPressingTheButtonOpensTheAddressOncePerPress) {
    auto panel = engine::GameObject::Create("links");
    // Places the panel off the origin, so the click below lands only if the button's hit area
    // moves with the panel.
    panel->transform()->SetPosition({-300, 200, 0});
    panel->AddComponent<WebLinkPanel>();
    Step();
    EXPECT_EQ(TextOf(panel, "Intro"), WebLinkPanel::IntroText);
    EXPECT_EQ(TextOf(panel, "Row/Text"), WebLinkPanel::LinkText);
    EXPECT_EQ(TextOf(panel, "Row/Link/Caption"), WebLinkPanel::Address);
    EXPECT_TRUE(opened.empty()) << "showing alone opens nothing";

    auto link = panel->transform()->Find("Row/Link");
    ASSERT_TRUE(link);
    auto box = link->GetComponent<engine::BoxCollider>();
    ASSERT_TRUE(box);
    // The collider's centre is an offset from its object, so adding the object's position gives
    // the point to click. This sum leaves out rotation and scale.
    const engine::Vector3 centre = link->position() + box->center();
    Click(centre.x, centre.y);
    EXPECT_EQ(opened, std::vector<std::string>{std::string(WebLinkPanel::Address)});
    Click(centre.x, centre.y);
    EXPECT_EQ(opened.size(), 2u);
    // Moves the click 150 units along y, off the button, and expects the count to stay at two.
    Click(centre.x, centre.y + 150);  // away from the button
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(WebLinkPanelTest, WithoutABrowserOpeningFailsAndSaysSo) {
    // Takes away the recording opener that SetUp installed, which leaves nothing to open an
    // address with.
    native::SetAddressOpener(nullptr);
    auto panel = engine::GameObject::Create("links")->AddComponent<WebLinkPanel>();
    EXPECT_FALSE(panel->Open());
    EXPECT_TRUE(log.Contains("no browser"));
}

// Checks the address test and the opening together, since OpenAddress must refuse whatever
// IsWebAddress rejects.
TEST(OpenAddress, OnlyWebAddressesAreHandedOn) {
    struct Case {
        const char* address;
        bool web;
    };
    const Case cases[] = {
        {"https://example.org/a?b=c", true}, {"HTTP://example.org", true},   {"http://", false},
        {"https:///path", false},            {"file:///etc/passwd", false}, {"javascript:alert(1)", false},
        {"https://a.org/ x", false},         {"https://a.org/\n", false},   {"", false},
        {"-https://a.org", false},
    };
    int calls = 0;
    native::SetAddressOpener([&](const std::string&) {
        ++calls;
        return true;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(native::IsWebAddress(c.address), c.web);
        // The opener below this call reports success each time, so a false result has to come from
        // the address being refused.
        EXPECT_EQ(native::OpenAddress(c.address), c.web);
    }
    // The lambda holds a reference to the local counter, so it is removed before the test returns.
    native::SetAddressOpener(nullptr);
    // Two of the ten cases are web addresses, so the other eight must not have reached the opener
    // at all.
    EXPECT_EQ(calls, 2);
}

}  // namespace
