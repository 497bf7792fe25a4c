/*
 * Drives downloads, asset bundles and sound playback through the engine's stepped frame loop and
 * checks what game code would see of them. A shared fixture installs a recording audio device that
 * runs on the engine's clock, so a sound ends when the test steps time. The download tests pair a
 * loopback server with a behaviour whose coroutine copies a request's outcome into fields, which
 * are read once its finished flag is set. The bundle tests pack entries in memory, load them back
 * and compare assets, nulls and logged errors. Makers, volume and device are set through static or
 * free functions, so tests put them back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "tests/support/media/SampleAudio.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Vector3.h"
#include "platform/media/audio/RecordingAudioDevice.h"
#include "platform/media/bundle/BundleWriter.h"
#include "platform/media/engine/AssetBundle.h"
#include "platform/media/engine/AudioClip.h"
#include "platform/media/engine/AudioSource.h"
#include "platform/media/engine/WWW.h"
#include "platform/media/web/WebRequestPump.h"
#include "platform/render/Texture2D.h"
#include "platform/render/backend/Image.h"
#include "tests/support/engine/EngineFixture.h"
#include "tests/support/http/LoopbackHttpServer.h"

namespace {

using engine::AssetBundle;
using engine::AudioClip;
using engine::AudioSource;
using engine::WWW;
using media::BundleEntry;
using media::BundleEntryKind;
using testsupport::LoopbackHttpServer;

// Takes the characters without a terminating zero, so "{}" becomes exactly 2 bytes; the test that
// expects "atlas of 2" counts on that.
std::vector<uint8_t> MediaBytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

std::vector<uint8_t> Wav(double seconds, int frequency = 8000) { return testsupport::SilentWav(seconds, frequency); }

// All pixels share one colour because the tests compare only the decoded width and height.
std::vector<uint8_t> Png(int width, int height) {
    std::vector<render::Color32> pixels(static_cast<size_t>(width * height), render::Color32{1, 2, 3, 255});
    return render::EncodePng(width, height, pixels);
}

// Uses EXPECT_TRUE because the fatal ASSERT macros need a function that returns void. After a
// packing error the test therefore goes on with whatever bytes came back.
std::vector<uint8_t> Pack(const std::vector<BundleEntry>& entries) {
    media::BundleWriteResult packed = media::WriteBundle(entries);
    EXPECT_TRUE(packed.ok()) << packed.error;
    return packed.bytes;
}

class MediaEngineTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        media::SetAudioDevice(&audio);
        engine::RegisterAudioAssets();
    }
    // The volume goes back to full because a test may have left it at 0. The device pointer must
    // be cleared here, while the audio member it points to still exists.
    void TearDown() override {
        media::SetListenerVolume(1.0f);
        media::SetAudioDevice(nullptr);
    }

    // Frames until done() holds; the real-time bound only keeps a broken build from hanging.
    template <class Done>
    bool StepUntil(Done done) {
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            // Step runs one engine frame, in which coroutines and requests can move on; the wait
            // after it keeps the loop from spinning while the network is quiet.
            Step();
            WWW::Pump().WaitForActivity(10);
        }
        // Asks once more, so a condition that came true in the last frame before the bound still
        // counts. The predicate is called repeatedly and must have no side effects.
        return done();
    }

    // The clock is read through the fixture at each call, which ties the device to stepped time:
    // after Step(0.5) a one-second sound has half a second left.
    media::RecordingAudioDevice audio{[this] { return engine.time().realtimeSinceStartup; }};
};

// Carries results from a coroutine to the test. The request object is a local of the coroutine, so
// everything the test wants to see must be copied into fields before the coroutine ends.
class Downloader : public engine::MonoBehaviour {
public:
    // The parameters are taken by value because the coroutine outlives the call that starts it. A
    // reference to a caller's temporary URL would dangle after the first suspension.
    engine::Coroutine Fetch(std::string url, engine::WWWForm form, bool post) {
        WWW www = post ? WWW(url, form) : WWW(url);
        // Suspends until the request is done, whether it succeeded or failed; the lines below
        // therefore run in both cases.
        co_await www;
        finishedFrame = engine::Time::frameCount();
        text = www.text();
        error = www.error();
        // Asked of each response, even plain text, where the tests expect a null bundle.
        bundle = www.assetBundle();
        // Set last, so that a waiting test which sees it true finds the other fields already
        // filled.
        finished = true;
    }

    // Nothing in the coroutine clears this. A test that fetches twice must reset it first, or the
    // wait ends at once and reads the previous result.
    bool finished = false;
    int finishedFrame = -1;
    std::string text;
    std::string error;
    std::shared_ptr<AssetBundle> bundle;
};

class WWWTest : public MediaEngineTest {
protected:
    // The base fixture goes first to install the audio device, and the routes are laid down before
    // the server starts.
    void SetUp() override {
        MediaEngineTest::SetUp();
        server.Serve("/notice.txt", "maintenance at noon");
        server.Route("POST", "/account", [](const LoopbackHttpServer::Request& r) {
            return LoopbackHttpServer::Response{200, "{\"echo\":\"" + r.body + "\"}", "application/json"};
        });
        // Order matters here: the first entry, "overview", is the one the tests expect back as the
        // main asset.
        bundleBytes = Pack({{BundleEntryKind::Text, "overview", MediaBytes("map of the north")},
                            {BundleEntryKind::Text, "legend", MediaBytes("rivers")}});
        server.Serve("/bundles/north.bundle", std::string(bundleBytes.begin(), bundleBytes.end()));
        // The same bundle without its last 5 bytes, served as a complete HTTP response, so the
        // transfer succeeds and only the bundle reader can notice the loss.
        server.Serve("/bundles/cut.bundle", std::string(bundleBytes.begin(), bundleBytes.end() - 5));
        std::vector<uint8_t> png = Png(3, 2);
        server.Serve("/icon.png", std::string(png.begin(), png.end()), "image/png");
        // Requests for this path get no answer until Release is called, which gives the timeout
        // and dispose tests something that stays pending.
        server.Hold("/never");
        ASSERT_TRUE(server.Start());
        object = engine::GameObject::Create("downloader");
        downloader = object->AddComponent<Downloader>();
    }

    // Starts the coroutine and steps frames until it reports back. The ASSERT inside ends only
    // this helper when the wait fails; the calling test carries on with its own checks.
    void Fetch(const std::string& url, engine::WWWForm form = {}, bool post = false) {
        downloader->StartCoroutine(downloader->Fetch(url, std::move(form), post));
        ASSERT_TRUE(StepUntil([&] { return downloader->finished; }));
    }

    LoopbackHttpServer server;
    std::vector<uint8_t> bundleBytes;
    engine::Ref<engine::GameObject> object;
    engine::Ref<Downloader> downloader;
};

TEST_F(WWWTest, CoroutineAwaitsAGet) {
    Fetch(server.Url("/notice.txt"));
    EXPECT_EQ(downloader->error, "");
    EXPECT_EQ(downloader->text, "maintenance at noon");
    EXPECT_EQ(downloader->bundle, nullptr);
}

// Shows the form encoding from end to end: the fields keep their order and the space in "t 1"
// travels as a plus sign, giving token=t+1 in the echoed body.
TEST_F(WWWTest, CoroutineAwaitsAFormPost) {
    engine::WWWForm form;
    form.AddField("kind", "check");
    form.AddField("token", "t 1");
    Fetch(server.Url("/account"), form, true);
    EXPECT_EQ(downloader->text, "{\"echo\":\"kind=check&token=t+1\"}");
}

TEST_F(WWWTest, FailuresReachTheCoroutineAsErrors) {
    struct Case {
        std::string url;
        std::string error;
    };
    const Case cases[] = {
        {server.Url("/missing"), "404 Not Found"},
        {"http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()) + "/", ""},
        {"gopher://127.0.0.1/", "unsupported URL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // One downloader serves all the cases, so the flag must be lowered before each fetch.
        downloader->finished = false;
        Fetch(c.url);
        if (c.error.empty()) {
            EXPECT_FALSE(downloader->error.empty());
        } else {
            EXPECT_EQ(downloader->error, c.error);
        }
        EXPECT_EQ(downloader->bundle, nullptr);
    }
}

TEST_F(WWWTest, BundleRoundTripAndTruncatedBundleRefused) {
    Fetch(server.Url("/bundles/north.bundle"));
    ASSERT_NE(downloader->bundle, nullptr);
    auto main = std::dynamic_pointer_cast<engine::TextAsset>(downloader->bundle->mainAsset());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->text(), "map of the north");
    EXPECT_EQ(downloader->bundle->AllAssetNames(), (std::vector<std::string>{"overview", "legend"}));

    downloader->finished = false;
    Fetch(server.Url("/bundles/cut.bundle"));
    // A damaged bundle is not a download error: the request reports none, the bundle is null and
    // the reason appears only in the log.
    EXPECT_EQ(downloader->error, "");
    EXPECT_EQ(downloader->bundle, nullptr);
    EXPECT_TRUE(log.Contains("bundle truncated"));
}

TEST_F(WWWTest, FileUrlBundleLoadsWithoutAServer) {
    auto path = folder.path() / "local.bundle";
    // The stream is a temporary that closes at the end of this statement, so the bytes are on file
    // before the fetch begins.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bundleBytes.data()),
                                                 static_cast<std::streamsize>(bundleBytes.size()));
    Fetch("file://" + path.string());
    ASSERT_NE(downloader->bundle, nullptr);
    EXPECT_NE(downloader->bundle->Load<engine::TextAsset>("legend"), nullptr);
}

// No real minute passes. The first frame plus 59 seconds stays under the default limit, and
// another 1.1 seconds of stepped time crosses it.
TEST_F(WWWTest, TimesOutOnTheEngineClock) {
    WWW www(server.Url("/never"));
    Step();
    EXPECT_FALSE(www.isDone());
    Step(59.0);
    EXPECT_FALSE(www.isDone());
    Step(1.1);
    EXPECT_TRUE(www.isDone());
    EXPECT_EQ(www.error(), "timed out");
    // Lets go of the request the server is still holding before the fixture is torn down.
    server.Release();
}

TEST_F(WWWTest, DisposeEndsAWaitingRequest) {
    WWW www(server.Url("/never"));
    Step();
    // The outcome is checked after one more frame, by which time the request must count as done,
    // with an error and no bundle.
    www.Dispose();
    Step();
    EXPECT_TRUE(www.isDone());
    EXPECT_EQ(www.error(), "aborted");
    EXPECT_EQ(www.assetBundle(), nullptr);
    server.Release();
}

// Destroying the object takes away the behaviour while its coroutine is suspended on a request.
// The request must still drain from the shared pump, and the server must see it exactly once.
TEST_F(WWWTest, DestroyingTheWaitingBehaviourLeavesTheRequestHarmless) {
    downloader->StartCoroutine(downloader->Fetch(server.Url("/notice.txt"), {}, false));
    engine::Object::Destroy(object.get());
    Step();
    EXPECT_FALSE(downloader);
    EXPECT_TRUE(StepUntil([] { return WWW::Pump().Running() == 0; }));
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(WWWTest, TextureFromAnImageResponseAndNoneFromText) {
    WWW image(server.Url("/icon.png"));
    WWW text(server.Url("/notice.txt"));
    ASSERT_TRUE(StepUntil([&] { return image.isDone() && text.isDone(); }));
    auto texture = image.texture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    // Compares pointers: a second call has to return the same texture instead of decoding the
    // image again.
    EXPECT_EQ(texture, image.texture());  // made once
    EXPECT_EQ(text.texture(), nullptr);
}

class AssetBundleTest : public MediaEngineTest {};

// A prefab entry holds no object, only the name of a factory registered with Resources. Entries
// that cannot be turned into assets do not stop the bundle from opening; each of them gives null
// and a logged reason when it is loaded.
TEST_F(AssetBundleTest, EntriesBecomeAssetsAndPrefabsNameRegisteredFactories) {
    int built = 0;
    engine::Resources::RegisterPrefab("Windows/Bag", [&] {
        ++built;
        return engine::GameObject::Create("Bag");
    });
    auto bundle = AssetBundle::LoadFromMemory(Pack({{BundleEntryKind::Prefab, "bag", MediaBytes("Windows/Bag")},
                                                    {BundleEntryKind::Prefab, "evil", MediaBytes("Windows/Unknown")},
                                                    {BundleEntryKind::Audio, "chime", Wav(0.5)},
                                                    {BundleEntryKind::Audio, "noise", MediaBytes("not audio at all")},
                                                    {BundleEntryKind::Atlas, "icons", MediaBytes("{}")},
                                                    {BundleEntryKind::Image, "portrait", Png(4, 4)},
                                                    {BundleEntryKind::Image, "broken", MediaBytes("GIF89a")}}));
    ASSERT_NE(bundle, nullptr);
    auto prefab = std::dynamic_pointer_cast<engine::Prefab>(bundle->mainAsset());
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(built, 0);  // loading builds nothing
    EXPECT_TRUE(engine::Object::Instantiate(prefab));
    EXPECT_EQ(built, 1);

    struct Case {
        const char* name;
        const char* logged;
    };
    // One row for each way a load can fail: an unregistered factory, bytes that do not decode as
    // audio or image, a kind without a maker, and a name that is not in the bundle.
    const Case refused[] = {{"evil", "no prefab factory registered as \"Windows/Unknown\""},
                            {"noise", "not a WAV or Ogg Vorbis clip"},
                            {"icons", "no maker for atlas entries"},
                            {"broken", "not a PNG or JPEG image"},
                            {"missing", "no entry \"missing\""}};
    for (const Case& c : refused) {
        EXPECT_EQ(bundle->Load(c.name), nullptr) << c.name;
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    }
    auto chime = bundle->Load<AudioClip>("chime");
    ASSERT_NE(chime, nullptr);
    EXPECT_FLOAT_EQ(chime->length(), 0.5f);
    EXPECT_EQ(bundle->Load<AudioClip>("chime"), chime);  // loaded once
    auto portrait = bundle->Load<engine::Texture2D>("portrait");
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->width(), 4);
    EXPECT_EQ(portrait->name(), "portrait");
}

TEST_F(AssetBundleTest, KitsRegisterMakersForTheirKinds) {
    AssetBundle::RegisterMaker(BundleEntryKind::Atlas, [](const BundleEntry& entry, AssetBundle&, std::string*) {
        // The maker leaves the name empty, yet the asset is expected to be called "icons", so the
        // bundle supplies the entry's name. The 2 in the text is the byte count of "{}".
        return std::make_shared<engine::TextAsset>("", "atlas of " + std::to_string(entry.data.size()));
    });
    auto bundle = AssetBundle::LoadFromMemory(Pack({{BundleEntryKind::Atlas, "icons", MediaBytes("{}")}}));
    ASSERT_NE(bundle, nullptr);
    // The asset has to be made now, while the maker is still registered.
    auto atlas = std::dynamic_pointer_cast<engine::TextAsset>(bundle->mainAsset());
    // Removed before the next ASSERT, which would leave the test early on failure. A maker left
    // behind would break the test that expects atlas entries to have none.
    AssetBundle::RegisterMaker(BundleEntryKind::Atlas, nullptr);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->text(), "atlas of 2");
    EXPECT_EQ(atlas->name(), "icons");
}

TEST_F(AssetBundleTest, AMakerMayTakeOtherEntriesButNeverItself) {
    // An atlas entry that names the entry it is made from: another one is fine, a ring is an error.
    AssetBundle::RegisterMaker(BundleEntryKind::Atlas, [](const BundleEntry& entry, AssetBundle& bundle,
                                                          std::string* error) -> std::shared_ptr<engine::Asset> {
        const std::string source(entry.data.begin(), entry.data.end());
        // Calls back into the bundle that is running this maker. Atlas entries also come out as
        // text assets here, so in the ring it is the cycle that fails the load and not the asset
        // type.
        auto text = bundle.Load<engine::TextAsset>(source);
        if (!text) {
            *error = "no source " + source;
            return nullptr;
        }
        return std::make_shared<engine::TextAsset>("", "atlas over " + text->text());
    });
    auto good = AssetBundle::LoadFromMemory(
        Pack({{BundleEntryKind::Atlas, "icons", MediaBytes("list")}, {BundleEntryKind::Text, "list", MediaBytes("a b")}}));
    // Making "a" loads "b", whose maker loads "a" again while it is still being made. That inner
    // load must fail with a logged error, and the null passes outwards to the main asset.
    auto ring = AssetBundle::LoadFromMemory(
        Pack({{BundleEntryKind::Atlas, "a", MediaBytes("b")}, {BundleEntryKind::Atlas, "b", MediaBytes("a")}}));
    ASSERT_TRUE(good && ring);
    auto atlas = std::dynamic_pointer_cast<engine::TextAsset>(good->mainAsset());
    auto none = ring->mainAsset();
    AssetBundle::RegisterMaker(BundleEntryKind::Atlas, nullptr);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->text(), "atlas over a b");
    EXPECT_EQ(none, nullptr);
    EXPECT_TRUE(log.Contains("needs itself", engine::Debug::Level::Error));
}

// Both modes close the bundle to further loads. Unload(false) leaves the clip playing at its 2
// seconds, while Unload(true) stops the source and empties the clip to length 0 although the test
// still holds a pointer to it. The text asset stays readable either way.
TEST_F(AssetBundleTest, UnloadKeepsOrEmptiesLoadedObjects) {
    auto entries = std::vector<BundleEntry>{{BundleEntryKind::Audio, "theme", Wav(2.0)},
                                            {BundleEntryKind::Text, "credits", MediaBytes("everyone")}};
    for (bool unloadObjects : {false, true}) {
        SCOPED_TRACE(unloadObjects);
        auto bundle = AssetBundle::LoadFromMemory(Pack(entries));
        ASSERT_NE(bundle, nullptr);
        auto theme = std::dynamic_pointer_cast<AudioClip>(bundle->mainAsset());
        auto credits = bundle->Load<engine::TextAsset>("credits");
        ASSERT_TRUE(theme && credits);
        auto object = engine::GameObject::Create("music");
        auto source = object->AddComponent<AudioSource>();
        source->SetClip(theme);
        source->Play();
        bundle->Unload(unloadObjects);
        EXPECT_EQ(bundle->Load("credits"), nullptr);
        EXPECT_EQ(credits->text(), "everyone");
        EXPECT_EQ(source->isPlaying(), !unloadObjects);
        EXPECT_FLOAT_EQ(theme->length(), unloadObjects ? 0.0f : 2.0f);
    }
}

class AudioSourceTest : public MediaEngineTest {};

TEST_F(AudioSourceTest, PlayOnAwakeInAPrefabAndIsPlayingOnTheSteppedClock) {
    auto clip = AudioClip::FromBytes("fanfare", Wav(1.0));
    ASSERT_NE(clip, nullptr);
    // Captures the shared pointer by value, so the factory keeps the clip alive. The clip is set
    // after the source is added, yet the instance must be playing, so starting on awake has to
    // wait until the factory has run.
    engine::Resources::RegisterPrefab("Sounds/Fanfare", [clip] {
        auto object = engine::GameObject::Create("fanfare");
        object->AddComponent<AudioSource>()->SetClip(clip);
        return object;
    });
    auto object = engine::Object::Instantiate(engine::Resources::Load<engine::Prefab>("Sounds/Fanfare"));
    auto source = object->GetComponent<AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->isPlaying());
    Step(0.5);
    EXPECT_TRUE(source->isPlaying());
    // Brings the total to 0.99 of the clip's 1.0 second, so it still plays; the next 0.02 makes
    // 1.01 and ends it.
    Step(0.49);
    EXPECT_TRUE(source->isPlaying());
    Step(0.02);
    EXPECT_FALSE(source->isPlaying());

    // At double pitch the one-second clip lasts 0.5 seconds, so 0.51 is enough to finish it.
    source->SetPitch(2.0f);
    source->Play();
    Step(0.51);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, AddedSourceWithoutClipIsSilentAndDeactivationStops) {
    auto object = engine::GameObject::Create("speaker");
    auto source = object->AddComponent<AudioSource>();
    EXPECT_TRUE(source->playOnAwake());
    EXPECT_FALSE(source->isPlaying());
    // Tests for an empty list first, because back() on an empty container is undefined.
    EXPECT_TRUE(audio.Events().empty() || audio.Events().back().kind != media::RecordingAudioDevice::EventKind::Play);

    source->SetClip(AudioClip::FromBytes("hum", Wav(3.0)));
    source->SetLoop(true);
    source->Play();
    // Well past the 3-second clip, so only looping can keep the source playing.
    Step(10.0);
    EXPECT_TRUE(source->isPlaying());
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    object->SetActive(true);  // plays again on enable
    EXPECT_TRUE(source->isPlaying());
    // With this off, enabling the object again must stay silent, which shows that the restart
    // above came from the play-on-awake setting.
    source->SetPlayOnAwake(false);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ClipAtPointLivesAsLongAsItsSound) {
    AudioSource::PlayClipAtPoint(AudioClip::FromBytes("step", Wav(0.5)), engine::Vector3{1, 2, 0}, 0.7f);
    auto holder = engine::GameObject::Find("One shot audio");
    ASSERT_TRUE(holder);
    EXPECT_EQ(audio.PlayingClips(), (std::vector<std::string>{"step"}));
    EXPECT_FLOAT_EQ(audio.Events().back().volume, 0.7f);
    Step(0.3);
    EXPECT_TRUE(holder);
    // The two steps add up to 0.6 seconds, beyond the 0.5-second clip. The plain Step that follows
    // gives the engine a frame in which to remove the holder.
    Step(0.3);
    Step();
    EXPECT_FALSE(holder);
    EXPECT_TRUE(audio.PlayingClips().empty());
}

TEST_F(AudioSourceTest, ResourcesFindClipsAndTheListenerSetsTheVolume) {
    auto sounds = std::filesystem::path(engine::Application::dataPath()) / "Resources" / "Sounds";
    std::filesystem::create_directories(sounds);
    auto wav = Wav(0.25);
    std::ofstream(sounds / "click.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    // The resource path leaves out both the Resources folder and the .wav extension, and the
    // clip's name is the bare file name.
    auto click = engine::Resources::Load<AudioClip>("Sounds/click");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->name(), "click");
    EXPECT_FLOAT_EQ(click->length(), 0.25f);
    EXPECT_EQ(engine::Resources::Load<AudioClip>("Sounds/none"), nullptr);

    // Must reach the device as its master volume as well as the listener's own value; the
    // fixture's TearDown turns it up again.
    engine::AudioListener::SetVolume(0.0f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_FLOAT_EQ(audio.MasterVolume(), 0.0f);
}

}  // namespace
