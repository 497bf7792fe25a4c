// The map scene's operations on the world state: scene entry (settings, registry, sheet stores, the
// hero, the map grid) and teardown.
#include <array>
#include <mutex>
#include <string>
#include <string_view>

#include "core/GameGlobals.h"
#include "core/loading/FrameSheets.h"
#include "core/loading/MapGrid.h"
#include "core/map/EntityRegistry.h"
#include "core/map/MapView.h"
#include "core/map/WorldState.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "scene/ActorObject.h"
#include "scene/CharacterValues.h"
#include "scene/EntityAction.h"
#include "scene/HeroMapController.h"
#include "scene/PlayerActor.h"
#include "scene/SceneEvents.h"
#include "scene/SceneController.h"
#include "scene/StatusEffects.h"

namespace {

// Preference keys of the five quality settings, in the order of grades 1, 2, 4, 3, 5, then the limit.
constexpr std::array<std::string_view, 5> QualityKeys{"scene.quality1", "scene.quality2", "scene.quality4",
                                                      "scene.quality3", "scene.quality5"};
constexpr std::string_view VisibleLimitKey = "scene.visible_limit";
constexpr int32_t DefaultVisibleLimit = 50;
constexpr std::string_view HeroPrefabPath = "Scene/Hero";
constexpr std::string_view HeroParentName = "HeroParent";
constexpr std::string_view SharedHandleName = "ui/base";
constexpr std::string_view HeroPreferencePrefix = "scene.hero.";
// Sheets kept for the whole run, by profession.
constexpr std::array<std::string_view, 3> Profession100Sheets{"body1001_0", "body1001_10", "body1001_4"};

// A missing key counts as on and is written as 1, so later runs find it stored. Any stored value
// other than 1 reads as off and is left as it is.
bool ReadQuality(std::string_view key) {
    if (engine::PlayerPrefs::HasKey(key) && engine::PlayerPrefs::GetInt(key, 1) != 1) return false;
    engine::PlayerPrefs::SetInt(key, 1);
    return true;
}

using session_view::Player;

}  // namespace

// Reads the settings and finds the hero's prefab and parent. EnterScene calls it only while
// SettingsLoaded is false, so a later map entry reuses these values.
void WorldState::LoadDisplaySettings() {
    ShowQuality1 = ReadQuality(QualityKeys[0]);
    ShowQuality2 = ReadQuality(QualityKeys[1]);
    // The key list holds grade 4 before grade 3, so index 2 belongs to ShowQuality4 and index 3 to
    // ShowQuality3; the two must change together.
    ShowQuality4 = ReadQuality(QualityKeys[2]);
    ShowQuality3 = ReadQuality(QualityKeys[3]);
    ShowQuality5 = ReadQuality(QualityKeys[4]);
    if (engine::PlayerPrefs::HasKey(VisibleLimitKey)) {
        VisibleLimit = engine::PlayerPrefs::GetInt(VisibleLimitKey, DefaultVisibleLimit);
    } else {
        engine::PlayerPrefs::SetInt(VisibleLimitKey, DefaultVisibleLimit);
        VisibleLimit = DefaultVisibleLimit;
    }
    SettingsLoaded = true;
    SceneSetupPrefab = engine::Resources::Load<engine::Prefab>(std::string(HeroPrefabPath));
    // If the parent object is not found, the earlier anchor stays.
    if (engine::Ref<engine::GameObject> parent = engine::GameObject::Find(std::string(HeroParentName))) SceneAnchor = parent;
}

// Builds the scene in dependent steps: registry and sheet stores first, then the hero object, the
// grid, and last the hero's data, which needs the registry. The two unnamed numbers are not used.
// A missing hero prefab or a refused map name does not stop the entry.
void WorldState::EnterScene(const std::string& mapName, int32_t, int32_t, const std::shared_ptr<SceneSheets>& sheets,
                            int32_t cellX, int32_t cellY) {
    if (!SettingsLoaded) LoadDisplaySettings();
    EnteredMapName = mapName;
    MapName = mapName;
    // Each map gets its own registry, so no entity of the previous map can be found in it.
    Registry = std::make_shared<EntityRegistry>();
    Registry->ClearAll();
    // Actions of the previous map end with it.
    if (!ActionQueue) ActionQueue = std::make_shared<EntityActionQueue>();
    ActionQueue->ReleaseAll();

    std::shared_ptr<InterPlayer> player = Player();
    // Neither ClearMap nor ReleaseScene drops this store, which is how its sheets outlast a map
    // change. The class 100 sheets are loaded only at the moment it is created.
    if (!SharedSheetStore) {
        SharedSheetStore = std::make_shared<FrameSheetStore>();
        if (player && player->PlayerClassCode.Get() == 100) {
            for (std::string_view name : Profession100Sheets) SharedSheetStore->Load(std::string(name), false);
        }
    }
    // Made anew after ClearMap or ReleaseScene, on top of the shared store.
    if (!SheetStore) SheetStore = std::make_shared<FrameSheetStore>(SharedSheetStore);
    SheetCache = std::make_shared<FrameSheetCache>();
    SheetCache->Link(SheetStore, sheets ? sheets->Cache : nullptr, sheets);
    // ClearMap drops this handle, so the next entry takes a new one from the new cache.
    if (!BaseSheetHandle) BaseSheetHandle = SheetCache->GetOrCreate(std::string(SharedHandleName), true);
    MapEnterTime = engine::Time::time();
    // The view sits on the main camera and is looked up again after ReleaseScene. The leading ::
    // names the type, which the member of the same name hides here.
    if (!MapView) {
        if (engine::Camera* camera = engine::Camera::main()) MapView = camera->gameObject()->GetComponent<::MapView>();
    }

    // The hero.
    engine::Ref<ActorObject> hero;
    if (SceneSetupPrefab) {
        engine::Transform* parent = SceneAnchor ? SceneAnchor->transform() : nullptr;
        if (engine::Ref<engine::GameObject> object = engine::Object::Instantiate(*SceneSetupPrefab, parent)) {
            hero = object->GetComponent<ActorObject>();
            object->transform()->SetLocalScale({1, 1, 1});
        }
    }
    // Also assigned when no hero was made, so that the previous hero is not kept.
    Hero = hero;
    if (hero) {
        hero->PixelX = DisplayPixesObject::CellWidth * cellX;
        hero->PixelY = DisplayPixesObject::CellHeight * cellY;
    }

    // The map's grid: the server's map name becomes a path only through the loader's guard.
    if (GridLoader) GridLoader->Release();
    GridLoader.reset();
    if (std::optional<std::string> path = MapGridLoader::PathFor(mapName)) {
        GridLoader = std::make_shared<MapGridLoader>();
        GridLoader->Load(*path);
    } else {
        engine::Debug::LogWarning("map name refused: " + mapName);
    }

    std::shared_ptr<GameSession> session = GameGlobals::Session.Get();
    if (std::shared_ptr<InterMapInfo> map = session ? session->MapInfo.Get() : nullptr) {
        // Without a map record both flags keep their earlier values. GetCellValueAt passes
        // MapFlagB on when it asks whether an actor can be selected.
        MapFlagA = map->FlagA.Get();
        MapFlagB = map->FlagB.Get();
    }

    if (hero) {
        hero->AttachRegistry(Registry);
        hero->IsHero = 1;
        hero->Kind = DisplayPixesObject::HeroKind;
        if (player) {
            hero->Id = player->Id.Get();
            hero->Level = player->Level.Get();
            hero->SetHealth(player->BarACurrent.Get(), player->BarAMax.Get());
            hero->Name = player->Name.Get();
            hero->SetName(hero->Name, 0xFFFFFF, GameGlobals::UiRoot != nullptr);
            ApplyActorNameplate(player, hero.get());
            const auto looks = character_values::Looks(*player);
            for (int32_t type = 0; type < 4; ++type) hero->SetStatus(type, looks[static_cast<size_t>(type)]);
            const std::string key = std::string(HeroPreferencePrefix) + hero->Name;
            // Written only when absent, so a value stored later under this hero's name is not
            // overwritten.
            if (!engine::PlayerPrefs::HasKey(key)) engine::PlayerPrefs::SetInt(key, 1);
        }
        hero->TrackHeroLabel = true;
        hero->Prepare();
        hero->SetCell(cellX, cellY);
        if (player) hero->Body.SetDirection(player->Direction.Get());
        // The id and the cell are set before the hero is registered, and the status call below,
        // which is given only the id, follows the registration.
        Registry->Add(hero.get());
        status_effects::ShowEntityStatus(hero->Id);
        HeroMapController::ApplyRecordPose(*hero, player.get(), session.get());
        hero->UpdatePosition();
        // The area banner announced for the player's own name.
        if (player && !SceneController::StatusEffectName.empty() && hero->Name == SceneController::StatusEffectName) {
            scene_events::AttachAreaBanner(hero->Id);
        }
        // The map's own record of the hero carries the plate the others see (title, group, killer colour).
        if (std::shared_ptr<InterMapInfo> map = session ? session->MapInfo.Get() : nullptr) {
            std::shared_ptr<InterCharacter> own;
            {
                // The inner block holds the lock just for the lookup. The shared pointer keeps the
                // record alive afterwards, so the nameplate is applied without the lock.
                std::lock_guard lock(map->Monitor());
                own = map->CharactersByKey.Get(std::to_string(hero->Id));
            }
            if (own) ApplyActorNameplate(own, hero.get());
        }
        // Applies to a hero who enters with no health left, for example 0 of 100, and runs after
        // pose, status and nameplate are in place.
        if (player && player->BarACurrent.Get() < 1) hero->Kick();
    }
    // The hero's cell in pixels plus a fixed offset: cell column 3 gives three cell widths plus
    // 24.
    StartPixelX = DisplayPixesObject::CellWidth * cellX + 24;
    StartPixelY = DisplayPixesObject::CellHeight * cellY + 16;
    // Set even when no hero could be made, so it does not promise that Hero is non-null.
    SceneReady = true;
    // The cast yields null for a missing hero as well as for another actor type, and nothing is
    // preloaded then.
    if (auto* player = dynamic_cast<PlayerActor*>(hero.get())) player->PreloadActionSheets();
}

void WorldState::AddMapLabel(const std::string& text, int32_t x, int32_t y) {
    // Without a map view the label is dropped, not kept for later.
    if (::MapView* view = MapView.get()) view->AddLabel(text, x, y);
}

// Empties the map's content but keeps the hero, the map view and the shared sheet store. Stores
// and caches are cleared before their pointers are dropped, because another holder could otherwise
// keep their content alive.
void WorldState::ClearMap(bool unloadAssets) {
    if (BaseSheetHandle) BaseSheetHandle->Reset();
    BaseSheetHandle.reset();
    if (GridLoader) GridLoader->Release();
    GridLoader.reset();
    if (::MapView* view = MapView.get()) view->Clear();
    if (SheetCache) SheetCache->Clear();
    SheetCache.reset();
    if (SheetStore) SheetStore->Clear();
    SheetStore.reset();
    MapBlocked.reset();
    MapMarked.reset();
    if (ActionQueue) ActionQueue->ReleaseAll();
    // Comes last, since assets still held by the stores above would not count as unused.
    if (unloadAssets) engine::Resources::UnloadUnusedAssets();
}

// Goes further than ClearMap on the scene's side by dropping the hero, the map view and the area
// and label sheets. It leaves the grid loader and the base sheet handle alone, which ClearMap
// handles.
void WorldState::ReleaseScene(bool unloadAssets) {
    Hero = nullptr;
    if (::MapView* view = MapView.get()) view->Reset();
    // Makes the next EnterScene look the view up on the camera again.
    MapView = nullptr;
    if (SheetCache) SheetCache->Clear();
    SheetCache.reset();
    if (SheetStore) SheetStore->Clear();
    SheetStore.reset();
    MapBlocked.reset();
    MapMarked.reset();
    AreaMarkSheet.reset();
    LabelSpriteHolder.reset();
    AreaBannerSheet.reset();
    if (ActionQueue) ActionQueue->ReleaseAll();
    if (unloadAssets) engine::Resources::UnloadUnusedAssets();
}
