// Map objects that are not actors, the name plate, and the texture units.
#include <gtest/gtest.h>

#include "platform/engine/Object.h"
#include "platform/render/Material.h"
#include "platform/render/QuadRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/sprite2d/tk2dSprite.h"
#include "platform/sprite2d/tk2dSpriteCollection.h"
#include "platform/ui/UILabel.h"
#include "scene/MapObjects.h"
#include "tests/scene/CodeSheets.h"
#include "scene/MapTextureUnits.h"
#include "tests/scene/SceneFixture.h"

namespace scenetest {
namespace {

// The icon is a plain object that the test puts into MarkIcon, so its position comes from the
// name's layout alone.
TEST_F(SceneTest, MarkIconSitsAfterTheMeasuredName) {
    auto actor = MakeActor(501, 7, 1, 1);
    engine::Ref<engine::GameObject> icon = engine::GameObject::Create("Icon");
    actor->MarkIcon = icon->AddComponent<engine::QuadRenderer>();
    // An x other than 0 shows that the icon's offset is added to the label's own position: 10 + 50
    // = 60.
    actor->NameLabel->transform()->SetLocalPosition({10, 80, -0.01f});
    actor->Setup("\u52C7\u8005\u4E4B\u540D" "ab", 0xFF8000, 0, 0, true);  // four wide, two narrow
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_FLOAT_EQ(icon->transform()->localPosition().x, 10 + 50);
    // The icon lies 0.001 in front of the label's -0.01, so the two do not share a depth.
    EXPECT_FLOAT_EQ(icon->transform()->localPosition().z, -0.011f);
    EXPECT_FLOAT_EQ(actor->NameLabel->color().r, 1.0f);
    // Colours arrive as 0xRRGGBB: in 0xFF8000 red is 255 / 255 and green is 0x80 = 128, giving 128
    // / 255.
    EXPECT_NEAR(actor->NameLabel->color().g, 128.0f / 255.0f, 1e-6);
    actor->Setup("", 0xFFFFFF, 0, 0, true);
    EXPECT_FLOAT_EQ(icon->transform()->localPosition().x, 10 + 70);
    // A name set without a mark must also hide the icon left by the name before it.
    actor->SetName("plain", 0xFFFFFF, false);
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_EQ(actor->Marker, nullptr);
}

TEST_F(SceneTest, MapLabelBlinksEvery120MillisecondsAndNotAtCellZero) {
    auto sheet = std::make_shared<FrameSheet>();
    sheet->OffsetX.assign(4, 0);
    sheet->OffsetY.assign(4, 0);
    sheet->Collection = scenetest::StripCollection(4, 4, 4);
    sheet->IsLoaded = true;
    // The holder is static, so it is filled before the label is made and emptied at the end, to
    // keep the sheet from reaching other tests.
    WorldState::LabelSpriteHolder = sheet;
    engine::Ref<engine::GameObject> object = engine::Object::Instantiate(*scene_prefabs::Load(scene_prefabs::MapLabelPath));
    engine::Ref<MapLabel> label = object->GetComponent<MapLabel>();
    Step();  // Start
    label->SetText("Mill", 0, 3);
    // Ten calls make 500 ms, more than four blink periods, yet at column 0 neither the frame nor
    // the elapsed time moves.
    for (int i = 0; i < 10; ++i) label->Blink(50);
    EXPECT_EQ(label->BlinkFrame, 0);
    EXPECT_EQ(label->BlinkElapsed, 0);

    label->SetText("Mill", 4, 3);
    EXPECT_EQ(label->LabelText->text(), "Mill");
    std::vector<int32_t> frames;
    for (int i = 0; i < 6; ++i) {
        label->Blink(50);
        frames.push_back(label->BlinkFrame);
    }
    // The elapsed time goes 50, 100, then 150 passes 120 and leaves 30 with frame 1; 80, then 130
    // leaves 10 with frame 2; then 60. Carrying the remainder keeps the rhythm; dropping it would
    // delay frame 2 to the sixth call.
    EXPECT_EQ(frames, (std::vector<int32_t>{0, 0, 1, 1, 2, 2}));
    EXPECT_EQ(label->BlinkElapsed, 60);  // 300 - 2 * 120
    // Column 4 is 4 * 48 = 192 and row 3 is 3 * 32 = 96, negated because y grows upwards in the
    // scene.
    EXPECT_FLOAT_EQ(object->transform()->localPosition().x, 192);
    EXPECT_FLOAT_EQ(object->transform()->localPosition().y, -96);
    WorldState::LabelSpriteHolder.reset();
}

TEST(AnimatedMapObjectTest, ClipByModelId) {
    struct Case {
        int32_t model;
        std::string clip;
    };
    // Some ids map to shared clips, and 19007 plays the clip named after its own number. Model 1
    // gets "bundle", the same clip as 85000.
    const Case cases[] = {{35000, "armour"}, {85000, "bundle"}, {101, "chest"}, {202, "crate"},
                          {19007, "19007"},  {1, "bundle"},     {110000, "gem"}};
    for (const Case& c : cases) EXPECT_EQ(AnimatedMapObject::GetClipName(c.model), c.clip) << c.model;
}

TEST_F(SceneTest, GroundObjectWithoutANameShowsTheDefaultText) {
    engine::Ref<engine::GameObject> object = engine::Object::Instantiate(*scene_prefabs::Load(scene_prefabs::GroundObjectPath));
    engine::Ref<AnimatedMapObject> goods = object->GetComponent<AnimatedMapObject>();
    goods->Place(3, 5, 1, 0.5f);
    goods->Setup("", 0xFFFFFF, 0, 0, false);
    EXPECT_EQ(goods->DisplayName, "goods");
    EXPECT_EQ(goods->NameLabel->text(), "goods");
    EXPECT_TRUE(goods->ListedAsAnimated);
    EXPECT_EQ(goods->FigureValue, 0);
    EXPECT_EQ(goods->PixelY, 160);
    // The point is the object's own position, 3 * 48 = 144 and 5 * 32 = 160, and even there it
    // does not count as hit.
    EXPECT_FALSE(goods->HitTest(144, 160));
}

TEST_F(SceneTest, MapUnitShowsKnownSpritesAndAlwaysRescales) {
    engine::Ref<engine::GameObject> object = engine::GameObject::Create("Unit");
    engine::Ref<MapUni2D> unit = object->AddComponent<MapUni2D>();
    unit->Sprite = object->AddComponent<tk2dSprite>();
    engine::Ref<tk2dSpriteCollection> collection = engine::GameObject::Create("C")->AddComponent<tk2dSpriteCollection>();
    // Sprites are found by name, and the name is the frame number as text, so frame 1 is the
    // sprite "1" and 7 finds nothing.
    collection->Build(std::make_shared<engine::Texture2D>(8, 4),
                      {{"0", 0, 0, 4, 4, {2, 2}}, {"1", 4, 0, 4, 4, {2, 2}}});
    unit->SetSprite(collection.get(), 1);
    EXPECT_EQ(unit->Sprite->CurrentSprite()->name, "1");
    // Undoes the scale set by the first call. Without this the 100 checked below could be left
    // over from it.
    object->transform()->SetLocalScale({1, 1, 1});
    unit->SetSprite(collection.get(), 7);
    EXPECT_EQ(unit->Sprite->CurrentSprite()->name, "1");  // the previous frame stays
    EXPECT_FLOAT_EQ(object->transform()->localScale().x, 100);
}

TEST_F(SceneTest, TextureUnitsShareOrRenewTheirMaterial) {
    engine::Ref<engine::GameObject> a = engine::GameObject::Create("A");
    auto quadA = a->AddComponent<engine::QuadRenderer>();
    auto shared = a->AddComponent<SharedMaterialTextureUnit>();
    engine::Ref<engine::GameObject> b = engine::GameObject::Create("B");
    auto quadB = b->AddComponent<engine::QuadRenderer>();
    auto fresh = b->AddComponent<ShaderTextureUnit>();
    auto one = std::make_shared<engine::Texture2D>(2, 2);
    auto two = std::make_shared<engine::Texture2D>(2, 2);

    // The shared unit swaps the texture inside its one material, so whatever else uses that
    // material changes too. The other unit puts a new material on its quad for each texture, which
    // leaves the earlier one as it was.
    shared->SetTexture(one);
    auto firstShared = quadA->sharedMaterial();
    shared->SetTexture(two);
    EXPECT_EQ(quadA->sharedMaterial(), firstShared);
    EXPECT_EQ(quadA->sharedMaterial()->mainTexture(), two);

    fresh->SetTexture(one);
    auto firstFresh = quadB->sharedMaterial();
    fresh->SetTexture(two);
    EXPECT_NE(quadB->sharedMaterial(), firstFresh);
    EXPECT_EQ(quadB->sharedMaterial()->mainTexture(), two);
}

}  // namespace
}  // namespace scenetest
