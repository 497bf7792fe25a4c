#include "scene/ScenePrefabs.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "core/GameGlobals.h"
#include "core/map/MapView.h"
#include "core/map/WorldState.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/QuadRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/sprite2d/tk2dSprite.h"
#include "platform/sprite2d/tk2dSpriteCollection.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"
#include "scene/ActorObject.h"
#include "scene/FloatingText.h"
#include "scene/MapObjects.h"
#include "scene/MapTextureUnits.h"
#include "scene/PlateLayout.h"
#include "scene/PlayerActor.h"
#include "scene/SceneController.h"
#include "scene/SheetSprites.h"

namespace scene_prefabs {

namespace {

engine::Ref<engine::GameObject> Child(engine::GameObject& parent, const char* name, engine::Vector3 position = {0, 0, 0}) {
    engine::Ref<engine::GameObject> child = engine::GameObject::Create(name);
    child->transform()->SetParent(parent.transform(), false);
    child->transform()->SetLocalPosition(position);
    return child;
}

engine::Ref<UILabel> AddLabel(engine::GameObject& object, float size) {
    engine::Ref<UILabel> label = object.AddComponent<UILabel>();
    if (GameGlobals::Font1) label->SetFont(GameGlobals::Font1);
    object.transform()->SetLocalScale({size, size, 1});
    return label;
}

// The parts every actor has: the sprite layers, the name label, the health bar.
void BuildActor(engine::GameObject& root, ActorObject& actor) {
    // The effect layer and the body; the weapon, third and mount layers are made when first wanted.
    for (size_t i = 0; i < 2; ++i) {
        engine::Ref<engine::GameObject> part = Child(root, i == 0 ? "Sprite" : ("Part" + std::to_string(i)).c_str());
        actor.Parts[i] = part->AddComponent<tk2dSprite>();
        part->SetActive(i == 1);
    }
    actor.LayerPartsOnUse = true;
    engine::Ref<engine::GameObject> name = Child(root, "Name", {24, plate_layout::NameLabelY, -0.01f});
    actor.NameLabel = AddLabel(*name, 16);
    actor.LabelPart = actor.NameLabel;
    // The health bar is made when first shown.
    actor.HealthBarOnUse = true;
    actor.StatusObject = Child(root, "Status");
    actor.StatusObject->SetActive(false);
    actor.RideHiddenPart = Child(root, "RideHidden");
    // Overlays above the plate: their root, the rank icon, the set effect, the worn item's icon.
    engine::Ref<engine::GameObject> overlays = Child(root, "Overlays");
    actor.OverlayRoot = overlays->transform();
    // The rank icon, the set effect and the worn item's icon are made when first shown.
    actor.OverlaySpritesOnUse = true;
    actor.TitlePrefab = Load(TitlePath);
    actor.OverlayParts[0] = actor.NameLabel;
    actor.DamagePrefab = Load(DamagePath);
    actor.HeroHitPrefabA = actor.DamagePrefab;
    actor.HeroHitPrefabB = actor.DamagePrefab;
    actor.HealPrefab = Load(HealPath);
    actor.EffectTextPrefab = Load(EffectTextPath);
    actor.HealthTextPrefab = Load(HealthTextPath);
}

template <class Actor = ActorObject>
engine::Ref<engine::GameObject> MakeActor(const char* name) {
    engine::Ref<engine::GameObject> root = engine::GameObject::Create(name);
    engine::Ref<Actor> actor = root->AddComponent<Actor>();
    BuildActor(*root, *actor);
    return root;
}

// The text's font size is twice the object's scale, which grows to about ten (FloatingText).
engine::Ref<engine::GameObject> MakeFloatingText(const char* name, engine::Color colour) {
    engine::Ref<engine::GameObject> root = engine::GameObject::Create(name);
    root->AddComponent<FloatingText>();
    engine::Ref<engine::GameObject> text = Child(*root, "Text");
    engine::Ref<UILabel> label = AddLabel(*text, 2);
    label->SetColor(colour);
    label->SetEffectStyle(UILabel::Effect::Outline);
    label->SetEffectColor({0, 0, 0, 1});
    // The kit measures the distance in the label's own pixels; the grown object scales it by about ten.
    label->SetEffectDistance({0.15f, 0.15f});
    return root;
}

}  // namespace

std::shared_ptr<engine::Prefab> Load(std::string_view path) { return engine::Resources::Load<engine::Prefab>(std::string(path)); }

void Register() {
    engine::Resources::RegisterPrefab(std::string(ActorPath), [] { return MakeActor("Actor"); });
    engine::Resources::RegisterPrefab(std::string(TitlePath), [] {
        engine::Ref<engine::GameObject> root = engine::GameObject::Create("Title");
        AddLabel(*root, 1);
        root->transform()->SetLocalScale({1, 1, 1});
        return root;
    });
    engine::Resources::RegisterPrefab(std::string(HeroPath), [] {
        engine::Ref<engine::GameObject> hero = MakeActor<PlayerActor>("Hero");
        if (PlayerActor::Decorate)
            if (auto actor = hero->GetComponent<PlayerActor>()) PlayerActor::Decorate(*actor);
        return hero;
    });
    engine::Resources::RegisterPrefab(std::string(GroundObjectPath), [] {
        engine::Ref<engine::GameObject> root = engine::GameObject::Create("GroundObject");
        engine::Ref<AnimatedMapObject> goods = root->AddComponent<AnimatedMapObject>();
        engine::Ref<engine::GameObject> clip = Child(*root, "Clip", {24, 16, -0.003f});
        goods->ClipSprite = clip->AddComponent<tk2dSprite>();
        engine::Ref<engine::GameObject> frame = Child(*root, "Frame", {24, 16, -0.004f});
        goods->FrameSprite = frame->AddComponent<tk2dSprite>();
        engine::Ref<engine::GameObject> name = Child(*root, "Name", {24, 40, -0.01f});
        goods->NameLabel = AddLabel(*name, 17);
        goods->LabelPart = goods->NameLabel;
        return root;
    });
    engine::Resources::RegisterPrefab(std::string(EffectPath), [] {
        engine::Ref<engine::GameObject> root = engine::GameObject::Create("Effect");
        root->AddComponent<EffectDisplayObject>();
        root->AddComponent<tk2dSprite>();
        return root;
    });
    engine::Resources::RegisterPrefab(std::string(DeathEffectPath), [] {
        engine::Ref<engine::GameObject> root = engine::GameObject::Create("DeathEffect");
        engine::Ref<ActorFrameEffect> effect = root->AddComponent<ActorFrameEffect>();
        effect->Sprite = root->AddComponent<tk2dSprite>();
        return root;
    });
    engine::Resources::RegisterPrefab(std::string(AreaBannerPath), [] {
        engine::Ref<engine::GameObject> root = engine::GameObject::Create("AreaBanner");
        root->AddComponent<tk2dSprite>();
        return root;
    });
    engine::Resources::RegisterPrefab(std::string(MapLabelPath), [] {
        engine::Ref<engine::GameObject> root = engine::GameObject::Create("MapLabel");
        engine::Ref<MapLabel> label = root->AddComponent<MapLabel>();
        root->AddComponent<tk2dSprite>();
        // The text ends left of the marker, level with it, clear of the figure standing on the cell
        // and of its name plate above.
        engine::Ref<engine::GameObject> text = Child(*root, "Text");
        label->LabelText = AddLabel(*text, 16);
        label->LabelText->SetPivot(UIWidget::Pivot::Right);
        text->transform()->SetLocalPosition({-12, 0, -0.01f});
        return root;
    });
    engine::Resources::RegisterPrefab(std::string(MarkerPath), [] {
        engine::Ref<engine::GameObject> root = engine::GameObject::Create("Marker");
        root->AddComponent<ActorMarker>();
        return root;
    });
    engine::Resources::RegisterPrefab(std::string(DamagePath), [] { return MakeFloatingText("DamageNumber", {1, 0.85f, 0.25f, 1}); });
    engine::Resources::RegisterPrefab(std::string(HealPath), [] { return MakeFloatingText("HealNumber", {0.4f, 1, 0.4f, 1}); });
    engine::Resources::RegisterPrefab(std::string(EffectTextPath), [] { return MakeFloatingText("EffectText", {0.6f, 0.85f, 1, 1}); });
    engine::Resources::RegisterPrefab(std::string(HealthTextPath), [] {
        engine::Ref<engine::GameObject> root = engine::GameObject::Create("HealthText");
        AddLabel(*root, 1);
        return root;
    });
    engine::Resources::RegisterPrefab(std::string(TilePath), [] {
        engine::Ref<engine::GameObject> tile = engine::GameObject::Create("Tile");
        tile->AddComponent<engine::QuadRenderer>();
        tile->AddComponent<SharedMaterialTextureUnit>();
        return tile;
    });
}

// The scene's own small sprites, drawn here as no art is packaged: the idle picture of a pooled effect
// (nothing) and the marks over a non-player character, a task to take (a gold "!") and a task to hand
// in (a green diamond). One texture pixel is one map pixel; each mark stands above the name plate.
engine::Ref<engine::GameObject> BuildEffectSprites() {
    constexpr int Width = 48, Height = 32;
    auto texture = engine::Texture2D::Create(Width, Height);
    texture->SetPixels(std::vector<engine::Color>(Width * Height, engine::Color{0, 0, 0, 0}));
    const engine::Color outline{0.16f, 0.1f, 0.03f, 1}, gold{1, 0.82f, 0.22f, 1}, green{0.38f, 0.9f, 0.4f, 1};
    // Rows counted from the top, as the sprite definitions count them.
    auto put = [&](int x, int y, engine::Color c) { texture->SetPixel(x, Height - 1 - y, c); };
    auto box = [&](int x0, int y0, int w, int h, engine::Color fill) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                put(x, y, (x == x0 || y == y0 || x == x0 + w - 1 || y == y0 + h - 1) ? outline : fill);
    };
    box(6, 1, 10, 20, gold);   // the "!"'s bar
    box(6, 22, 10, 9, gold);   // and its dot
    for (int y = 0; y < 22; ++y) {
        for (int x = 0; x < 22; ++x) {
            const int d = std::abs(2 * x - 21) + std::abs(2 * y - 21);
            if (d <= 22) put(24 + x, 5 + y, d >= 19 ? outline : green);
        }
    }
    texture->Apply(false, false);
    engine::Ref<engine::GameObject> holder = engine::GameObject::Create("EffectSprites");
    engine::Ref<tk2dSpriteCollection> sprites = holder->AddComponent<tk2dSpriteCollection>();
    // The marks' anchors lie below their pictures: the picture's foot 100 pixels over the actor's
    // origin, its middle over the name plate's (24 pixels right).
    constexpr float Foot = 100, PlateX = 24;
    sprites->Build(texture, {{std::string(SceneController::EffectIdleSprite), 46, 30, 2, 2, {1, 1}},
                             {std::string(SceneController::TaskOfferedSprite), 4, 0, 14, 32, {7 - PlateX, 32 + Foot}},
                             {std::string(SceneController::TaskDoneSprite), 23, 4, 24, 24, {12 - PlateX, 24 + Foot}}});
    sprites->SetPixelsPerUnit(1);
    return holder;
}

MapScene BuildMapScene() {
    Register();
    MapScene scene;
    engine::ConstructionScope building;
    scene.poolRoot = engine::GameObject::Create(std::string(SceneController::PoolRootName));
    scene.worldRoot = engine::GameObject::Create("World");
    scene.camera = Child(*scene.worldRoot, "MapCamera", {0, 0, -1000});
    scene.camera->SetTag("MainCamera");
    engine::Ref<engine::Camera> camera = scene.camera->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(0.5f);
    scene.view = scene.camera->AddComponent<MapView>();
    scene.view->TilePrefab = Load(TilePath);
    scene.view->LabelPrefab = Load(MapLabelPath);
    engine::Ref<engine::GameObject> ground = Child(*scene.worldRoot, "Ground");
    engine::Ref<engine::GameObject> overview = Child(*ground, "Overview", {0, 0, 0.5f});
    engine::Ref<engine::GameObject> tiles = Child(*ground, "Tiles");
    scene.view->OverviewParent = overview->transform();
    scene.view->TileParent = tiles->transform();
    scene.container = Child(*scene.worldRoot, "Entities");
    scene.heroParent = Child(*scene.worldRoot, "HeroParent");
    WorldState::MapView = scene.view;
    WorldState::SceneAnchor = scene.heroParent;

    scene.controller = scene.worldRoot->AddComponent<SceneController>();
    scene.controller->ActorPrefab = Load(ActorPath);
    scene.controller->ObjectPrefab = Load(GroundObjectPath);
    scene.controller->EntityContainer = scene.container;
    scene.controller->CellMarkerPrefab = Load(MarkerPath);
    scene.controller->DeathEffectPrefab = Load(DeathEffectPath);
    scene.controller->EffectSpriteCollection = BuildEffectSprites();
    return scene;
}

}  // namespace scene_prefabs
