// The shared operations of the global state holder that need pictures, sounds and the camera.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/media/SampleAudio.h"
#include "core/GameGlobals.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/media/audio/AudioDevice.h"
#include "platform/media/audio/RecordingAudioDevice.h"
#include "platform/media/engine/AudioClip.h"
#include "platform/media/engine/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture2D.h"
#include "platform/render/TextureAssets.h"
#include "platform/render/backend/Image.h"
#include "scene/SceneController.h"
#include "tests/support/engine/EngineFixture.h"

namespace {

// Exercises the helpers of GameGlobals that reach into audio, textures and the camera, with
// pictures and sounds generated in memory instead of files shipped with the tests. Sounds go to a
// recording device whose events are read back, and textures are checked by size and wrap mode. The
// clips, the interface root, the fallback texture and the UI scale are statics of the program, so
// the fixture clears them after each test. Coordinate results are compared with what the camera
// itself returns, not with fixed numbers.
std::vector<uint8_t> Png(int width, int height) {
    return render::EncodePng(width, height,
                             std::vector<render::Color32>(static_cast<size_t>(width * height), {9, 8, 7, 255}));
}

std::vector<uint8_t> Wav(double seconds, int frequency = 8000) { return testsupport::SilentWav(seconds, frequency); }

class GameGlobalsMediaTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        // Installed before a test creates clips or sources, so that whatever it plays lands in the
        // recording and not on real hardware.
        media::SetAudioDevice(&audio);
        engine::RegisterAudioAssets();
        engine::RegisterTextureAssets();
    }
    void TearDown() override {
        GameGlobals::UiRoot = nullptr;
        GameGlobals::ClickClip = nullptr;
        GameGlobals::MenuClip = nullptr;
        // The fallback texture is cached once loaded, so leaving it set would hide the
        // missing-file case from a later test.
        GameGlobals::FallbackTexture = nullptr;
        SceneController::UiScale = 0.0f;
        // The device is a member of this fixture and dies with it, so the global pointer has to be
        // withdrawn first.
        media::SetAudioDevice(nullptr);
    }
    std::shared_ptr<engine::AudioClip> Clip(const char* name) {
        std::string error;
        auto clip = engine::AudioClip::FromBytes(name, Wav(0.2), &error);
        // EXPECT is used because the ASSERT macros return without a value and do not compile in a
        // function that returns one.
        EXPECT_TRUE(clip) << error;
        return clip;
    }
    std::vector<media::RecordingAudioDevice::Event> Plays() const {
        std::vector<media::RecordingAudioDevice::Event> plays;
        // The device records other events besides starts, so these are filtered out before the
        // tests count sounds.
        for (const auto& e : audio.Events())
            if (e.kind == media::RecordingAudioDevice::EventKind::Play) plays.push_back(e);
        return plays;
    }

    // The lambda is asked for the time at each event, so events carry the engine's clock and not
    // that of the machine.
    media::RecordingAudioDevice audio{[this] { return engine.time().realtimeSinceStartup; }};
};

TEST_F(GameGlobalsMediaTest, ClickAndMenuSoundsPlayTheirClipQuietlyOnTheInterfaceRoot) {
    auto root = engine::GameObject::Create("UI Root");
    auto source = root->AddComponent<engine::AudioSource>();
    GameGlobals::UiRoot = root;
    GameGlobals::ClickClip = Clip("click");
    GameGlobals::MenuClip = Clip("menu");

    GameGlobals::PlayClickSound();
    GameGlobals::PlayMenuSound();
    const auto plays = Plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].clip, "click");
    EXPECT_EQ(plays[1].clip, "menu");
    for (const auto& play : plays) EXPECT_FLOAT_EQ(play.volume, 0.03f);
    // Both sounds share the one source on the root, so the clip played last is the one it still
    // holds.
    EXPECT_EQ(source->clip(), GameGlobals::MenuClip);
    EXPECT_EQ(log.errorCount(), 0u);
}

TEST_F(GameGlobalsMediaTest, SoundsWithoutAnInterfaceRootOrSourcePlayNothing) {
    GameGlobals::ClickClip = Clip("click");
    GameGlobals::PlayClickSound();
    // First there was no root at all; now there is a root, but without an AudioSource. Neither may
    // play anything or fail.
    GameGlobals::UiRoot = engine::GameObject::Create("UI Root");
    GameGlobals::PlayMenuSound();
    EXPECT_TRUE(Plays().empty());
    EXPECT_TRUE(log.Contains("no audio source", engine::Debug::Level::Warning));
}

TEST_F(GameGlobalsMediaTest, TextureFromBytes) {
    // No data gives no texture, while data that is empty or cannot be decoded, as below, still
    // gives one. Callers need the null check only for the first case.
    EXPECT_EQ(GameGlobals::TextureFromBytes(nullptr), nullptr);

    auto picture = GameGlobals::TextureFromBytes(Png(6, 3));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 6);
    EXPECT_EQ(picture->height(), 3);
    EXPECT_EQ(picture->wrapMode(), engine::TextureWrapMode::Clamp);

    const std::vector<uint8_t> garbage = {'n', 'o', 'p', 'e'};
    auto broken = GameGlobals::TextureFromBytes(garbage);
    ASSERT_NE(broken, nullptr) << "no image still gives a texture";
    EXPECT_EQ(broken->wrapMode(), engine::TextureWrapMode::Clamp);
    EXPECT_NE(GameGlobals::TextureFromBytes(std::vector<uint8_t>{}), nullptr);
}

TEST_F(GameGlobalsMediaTest, FallbackTextureIsLoadedOnceAndRetriedWhileMissing) {
    const std::filesystem::path data = folder.path() / "fallback-data";
    engine::Application::SetDataPath(data.string());
    // Has to run before the file exists: it proves that a failed load is not remembered as the
    // final answer.
    EXPECT_EQ(GameGlobals::GetFallbackTexture(), nullptr);

    std::filesystem::create_directories(data / "Resources" / "Textures");
    const auto png = Png(2, 2);
    std::ofstream(data / "Resources" / "Textures" / "Fallback.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    auto fallback = GameGlobals::GetFallbackTexture();
    ASSERT_NE(fallback, nullptr) << "a failed load is tried again";
    EXPECT_EQ(fallback->width(), 2);
    // The same object must come back, not a second texture of equal content.
    EXPECT_EQ(GameGlobals::GetFallbackTexture(), fallback);
}

TEST_F(GameGlobalsMediaTest, WorldPointsToInterfaceAndCellPoints) {
    EXPECT_EQ(GameGlobals::WorldToUiPoint(10, 10), engine::Vector2(0, 0)) << "no main camera";

    auto cameraObject = engine::GameObject::Create("Main Camera");
    // The camera is looked up by this tag; without it the helper would go on returning (0, 0), as
    // above.
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    auto camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(240);
    const engine::Vector3 screen = camera->WorldToScreenPoint({96, 64, 0});

    SceneController::UiScale = 1.0f / 480.0f;
    const engine::Vector2 ui = GameGlobals::WorldToUiPoint(96, 64);
    // Screen values are divided by UiScale, and dividing by 1/480 is the same as multiplying by
    // 480.
    EXPECT_FLOAT_EQ(ui.x, screen.x * 480.0f);
    EXPECT_FLOAT_EQ(ui.y, screen.y * 480.0f);
    const engine::Vector2 cell = GameGlobals::WorldToCellPoint(96, 64);
    // A cell is 48 wide and 32 high in interface units, so an interface point of (96, 64) would
    // lie at cell (2, 2).
    EXPECT_FLOAT_EQ(cell.x, ui.x / 48.0f);
    EXPECT_FLOAT_EQ(cell.y, ui.y / 32.0f);

    // Before the scene controller sets the scale, the screen's height stands in: no division by zero.
    SceneController::UiScale = 0.0f;
    const engine::Vector2 unset = GameGlobals::WorldToUiPoint(96, 64);
    // With the scale unset the factor is the screen height, just as if UiScale were 1 / height.
    EXPECT_FLOAT_EQ(unset.x, screen.x * static_cast<float>(engine::Screen::height()));
    EXPECT_TRUE(std::isfinite(unset.y));
}

}  // namespace
