/*
 * Exercises a sprite, its collection and its animator through a recording device, so that what was
 * drawn can be read back as rectangles, colours and texture handles. The fixture builds a camera,
 * a sheet of three entries and one sprite; a test changes the sprite and steps the engine, and the
 * render hook turns that step into a frame on the device. The bundle test packs sheets in memory,
 * loads them as assets and compares the texture objects their collections hold. The device is made
 * current before anything is created and has to outlive the engine's shutdown.
 */
#include "platform/sprite2d/tk2dSprite.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneObjectAsset.h"
#include "platform/media/bundle/BundleWriter.h"
#include "platform/media/engine/AssetBundle.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture2D.h"
#include "platform/render/backend/Image.h"
#include "platform/render/backend/RecordingDevice.h"
#include "platform/render/backend/Texture.h"
#include "platform/sprite2d/tk2dSpriteAnimator.h"
#include "platform/sprite2d/tk2dSpriteCollection.h"
#include "tests/support/engine/EngineFixture.h"

namespace {

// The device belongs to the fixture, while the sprite and the collection are plain pointers to
// components the engine keeps alive, so they are good only until Shutdown.
class tk2dSpriteTest : public engine::testing::EngineTest {
protected:
    tk2dSpriteTest() : device(800, 480) {
        // Comes first because loading a sheet ties its texture to the current device.
        render::SetCurrentDevice(&device);
        hook = engine.AddRenderHook([] { engine::RenderSystem::RenderFrame(); });
        auto cam = engine::GameObject::Create("camera");
        cam->transform()->SetPosition({0, 0, -10});
        // The size is half the height seen: 2 x 240 = 480 units over the device's 480 pixels, so
        // one world unit covers one pixel.
        cam->AddComponent<engine::Camera>()->SetOrthographicSize(240);
        auto holder = engine::GameObject::Create("sheet");
        collection = holder->AddComponent<tk2dSpriteCollection>().get();
        texture = engine::Texture2D::Create(128, 64);
        std::string error;
        // Entry "1" sets its anchor to a corner with ax and ay at 0, and "empty" supplies an id
        // that exists but has no area to show.
        const bool ok = collection->LoadData(
            R"({"sprites":[{"name":"0","x":0,"y":0,"w":32,"h":32},
                           {"name":"1","x":32,"y":0,"w":64,"h":16,"ax":0,"ay":0},
                           {"name":"empty","x":0,"y":0,"w":0,"h":0}]})",
            texture, &error);
        // A non-fatal check, because the ASSERT macros return from the function and cannot be used
        // in a constructor.
        EXPECT_TRUE(ok) << error;
        auto object = engine::GameObject::Create("sprite");
        sprite = object->AddComponent<tk2dSprite>().get();
        sprite->SetCollection(collection);
    }
    ~tk2dSpriteTest() override {
        // The device is a member of this class and is destroyed before the base fixture's engine,
        // so the engine is shut down here, while its objects can still reach the device.
        engine.RemoveRenderHook(hook);
        engine.Shutdown();
        render::SetCurrentDevice(nullptr);
    }

    render::RecordingDevice device;
    int hook = 0;
    std::shared_ptr<engine::Texture2D> texture;
    tk2dSpriteCollection* collection = nullptr;
    tk2dSprite* sprite = nullptr;
};

TEST_F(tk2dSpriteTest, SwitchesByNameAndById) {
    EXPECT_TRUE(sprite->SetSpriteByName("1"));
    EXPECT_EQ(sprite->spriteId(), 1);
    EXPECT_TRUE(sprite->SetSpriteById(0));
    EXPECT_EQ(sprite->CurrentSprite()->name, "0");
    EXPECT_FALSE(sprite->SetSpriteByName("missing"));
    // Three entries give the ids 0 to 2: 7 lies outside the list, while 2 lies inside it and is
    // refused for its 0 x 0 size.
    EXPECT_FALSE(sprite->SetSpriteById(7));
    EXPECT_FALSE(sprite->SetSpriteById(2)) << "a definition without pixels is not a valid sprite";
    EXPECT_EQ(sprite->spriteId(), 0) << "a failed switch keeps the sprite";
    EXPECT_TRUE(collection->IsValidSpriteId(1));
    EXPECT_FALSE(collection->IsValidSpriteId(-1));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(collection->GetSpriteSize(1), (engine::Vector2{64, 16}));
}

TEST_F(tk2dSpriteTest, DrawsItsDefinitionScaledAndTinted) {
    sprite->SetSpriteByName("1");
    sprite->SetScale({2, 2, 1});
    // Scaled by 100, one texture pixel is one world unit.
    sprite->transform()->SetLocalScale({100, 100, 1});
    sprite->SetColor({1, 0, 0, 0.5f});
    Step();
    const auto& frame = *device.LastFrame();
    // Fatal, since the next step indexes the first draw.
    ASSERT_EQ(frame.draws.size(), 1u);
    const auto& d = frame.draws[0];
    EXPECT_NEAR(d.rect.x, 0, 1e-3);
    // The sprite hangs down from the origin: 16 pixels x 2 = 32 units tall, so its lower edge is
    // at -32, and 64 x 2 = 128 units wide.
    EXPECT_NEAR(d.rect.y, -32, 1e-3) << "anchored at its top-left corner";
    EXPECT_NEAR(d.rect.width, 128, 1e-3);
    // The tolerance admits an eight-bit channel, where 0.5 becomes 127/255 or 128/255.
    EXPECT_NEAR(d.color.a, 0.5f, 1e-2);
    EXPECT_EQ(d.texture, texture->native()->Handle(device));
}

TEST_F(tk2dSpriteTest, ReplacingTheMaterialTextureChangesWhatIsShown) {
    auto blank = engine::Texture2D::Create(4, 4);
    // The sprite's material is separate from the collection's, so the new texture affects this
    // sprite alone.
    sprite->material()->SetMainTexture(blank);
    Step();
    ASSERT_EQ(device.LastFrame()->draws.size(), 1u);
    EXPECT_EQ(device.LastFrame()->draws[0].texture, blank->native()->Handle(device));
    // Other sprites of the collection keep the sheet.
    EXPECT_EQ(collection->material()->mainTexture(), texture);
}

// A sheet bundle as the content server sends it: the collection's description and its image entry.
std::vector<uint8_t> SheetBundle(render::Color32 colour) {
    const std::vector<render::Color32> pixels(32 * 32, colour);
    // The "texture" value has to match the name of the image entry below, which ties the
    // description to its picture.
    const std::string json = R"({"texture": "frames.png", "sprites": [{"name": "0", "x": 0, "y": 0, "w": 32, "h": 32}]})";
    auto written = media::WriteBundle(
        {media::BundleEntry{media::BundleEntryKind::SpriteCollection, "frames", std::vector<uint8_t>(json.begin(), json.end())},
         media::BundleEntry{media::BundleEntryKind::Image, "frames.png", render::EncodePng(32, 32, pixels)}});
    EXPECT_TRUE(written.ok()) << written.error;
    return written.bytes;
}

TEST_F(tk2dSpriteTest, SheetsWithTheSamePictureShareOneTextureAndEachStillShows) {
    tk2dSpriteCollection::RegisterBundleAssets();
    auto load = [](const std::vector<uint8_t>& bytes) {
        auto bundle = engine::AssetBundle::LoadFromMemory(bytes);
        // A bundle that fails to load, or holds another kind of asset, gives null for the caller
        // to assert on. The bundle handle ends with the lambda, so the asset has to stand without
        // it.
        auto asset = bundle ? std::dynamic_pointer_cast<engine::SceneObjectAsset>(bundle->mainAsset()) : nullptr;
        return asset;
    };
    const render::Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    auto standing = load(SheetBundle(red));
    auto walking = load(SheetBundle(red));
    auto other = load(SheetBundle(blue));
    ASSERT_TRUE(standing && walking && other);
    tk2dSpriteCollection* first = standing->gameObject()->GetComponent<tk2dSpriteCollection>().get();
    tk2dSpriteCollection* second = walking->gameObject()->GetComponent<tk2dSpriteCollection>().get();
    tk2dSpriteCollection* third = other->gameObject()->GetComponent<tk2dSpriteCollection>().get();
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->texture(), second->texture()) << "the same picture is one texture";
    EXPECT_NE(first->texture(), third->texture());
    {
        // The shared copy is on this device only; a sheet loaded for another device gets its own.
        render::RecordingDevice otherDevice(800, 480);
        // The fixture's device is put back straight after the load, before an assertion that could
        // leave the test early. The sheet is declared after its device and so is destroyed before
        // it.
        render::SetCurrentDevice(&otherDevice);
        auto elsewhere = load(SheetBundle(red));
        render::SetCurrentDevice(&device);
        ASSERT_TRUE(elsewhere);
        EXPECT_NE(elsewhere->gameObject()->GetComponent<tk2dSpriteCollection>()->texture(), first->texture());
    }

    // The sheet loaded second shows its frame with the shared picture, and keeps it when the first goes.
    sprite->SetCollection(second);
    ASSERT_TRUE(sprite->SetSpriteByName("0"));
    sprite->transform()->SetLocalScale({100, 100, 1});
    // Noted before the first sheet is released, so the later comparison shows that the release did
    // not replace the picture.
    const std::uint32_t shared = second->texture()->native()->Handle(device);
    standing.reset();
    Step();
    ASSERT_EQ(device.LastFrame()->draws.size(), 1u);
    EXPECT_EQ(device.LastFrame()->draws[0].texture, shared);
    EXPECT_NEAR(device.LastFrame()->draws[0].rect.width, 32, 1e-3);

    // Once no sheet holds it, the picture is made anew.
    sprite->SetCollection(collection);
    // The sprite has already moved to the fixture's sheet, so it no longer refers to the
    // collection released here.
    walking.reset();
    auto again = load(SheetBundle(red));
    ASSERT_TRUE(again);
    // Comparing with the old pointer would prove nothing, since a new object may be placed at a
    // freed address.
    EXPECT_NE(again->gameObject()->GetComponent<tk2dSpriteCollection>()->texture(), nullptr);
}

TEST_F(tk2dSpriteTest, BadDataLeavesTheCollectionAsItWas) {
    std::string error;
    EXPECT_FALSE(collection->LoadData("not json", texture, &error));
    EXPECT_FALSE(error.empty());
    // Well-formed JSON of the wrong shape: "sprites" is a number where a list is expected.
    EXPECT_FALSE(collection->LoadData(R"({"sprites": 3})", texture, &error));
    EXPECT_EQ(collection->Count(), 3);
}

TEST_F(tk2dSpriteTest, ClipPlaysFramesAndRaisesItsEvents) {
    auto animator = sprite->gameObject()->AddComponent<tk2dSpriteAnimator>();
    auto library = std::make_shared<tk2dSpriteAnimation>();
    tk2dSpriteAnimationClip clip;
    clip.name = "blink";
    // Ten frames a second give each frame 0.1 s, so the two-frame clip runs for 0.2 s.
    clip.fps = 10;
    clip.wrapMode = tk2dSpriteAnimationClip::WrapMode::Once;
    clip.frames = {{nullptr, 0, false, ""}, {nullptr, 1, true, "hit"}};
    library->clips.push_back(clip);
    animator->library = library;
    int events = 0, completed = 0;
    // The counters are locals captured by reference, so these callbacks must not run once the test
    // body has ended.
    animator->animationEventTriggered = [&](tk2dSpriteAnimator&, const tk2dSpriteAnimationClip&, int) { ++events; };
    animator->animationCompleted = [&](tk2dSpriteAnimator&, const tk2dSpriteAnimationClip&) { ++completed; };
    EXPECT_FALSE(animator->Play("missing"));
    ASSERT_TRUE(animator->Play("blink"));
    EXPECT_EQ(sprite->spriteId(), 0);
    Frames(4, 0.05);
    EXPECT_EQ(sprite->spriteId(), 1);
    // Only the second frame carries the trigger flag, so showing both frames raises one event.
    EXPECT_EQ(events, 1);
    Frames(4, 0.05);
    // By now 8 x 0.05 = 0.4 s have passed, twice the clip's length, and a clip played once has
    // stopped.
    EXPECT_FALSE(animator->isPlaying());
    EXPECT_EQ(completed, 1);
}

}  // namespace
