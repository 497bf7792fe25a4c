/*
 * Loads a map's ground images, places them as quads, and steps the map's objects while the camera
 * follows the hero. A grid message waits in Queue until Update drains it, applies the grid and
 * starts LoadRoutine, which shows the overview and the centre tile and then keeps the tiles around
 * the hero loaded. LoadTile hands the file work to the decoder's thread and gets back a texture
 * for PlaceTile. TileMarks records which tiles are placed; LoadState is 1 from the start of a load
 * and 2 once OnMapShown has run.
 */
#include "core/map/MapView.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>

#include "core/AppSettings.h"
#include "core/EnvelopeQueue.h"
#include "core/GameGlobals.h"
#include "core/loading/FetchBackoff.h"
#include "core/loading/LoadEvents.h"
#include "core/loading/MapGrid.h"
#include "core/loading/TileDecoder.h"
#include "core/map/EntityRegistry.h"
#include "core/map/WorldState.h"
#include "scene/PlayerActor.h"
#include "data/ContentLayout.h"
#include "data/ResourceLoader.h"
#include "platform/base/Files.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Object.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/media/engine/AssetBundle.h"
#include "platform/media/engine/WWW.h"
#include "platform/render/Camera.h"
#include "platform/render/QuadRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "scene/DisplayPixesObject.h"
#include "scene/MapObjects.h"
#include "scene/MapTextureUnits.h"

namespace {

// The smallest power of two not below value: 112 gives 128, 512 stays 512, and 1 or less gives 1.
// The loop ends at 1 << 30 because one more shift would leave the range of int32_t.
int32_t NextPowerOfTwo(int32_t value) {
    if (value <= 1) return 1;
    int32_t power = 1;
    while (power < value && power < (1 << 30)) power <<= 1;
    return power;
}

bool OneOf(std::string_view name, std::span<const std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

MapView::MapView() : Queue(std::make_shared<EnvelopeQueue>()) {}
MapView::~MapView() = default;

void MapView::DescribeMessages(engine::MessageTable& table) {
    engine::MonoBehaviour::DescribeMessages(table);
    table.Add("OnMapShown", &MapView::OnMapShown);
    table.Add("LoadRoutine", &MapView::LoadRoutine);
}

// Strictly inside the view: with CentreX 1000 and HalfWidth 640, x 1639 is in view and 1640 is
// not. The centre is the one left by the last step or placement.
bool MapView::IsInView(int32_t x, int32_t y) {
    return std::abs(x - CentreX) < HalfWidth && std::abs(y - CentreY) < HalfHeight;
}

// The side, in map pixels, that one tile covers. Maps outside the list have images at half
// resolution, which PlaceTile draws at twice their size.
int32_t MapView::TileSizeFor(std::string_view mapName) { return OneOf(mapName, FullResolutionMaps) ? 512 : 1024; }

void MapView::Begin() {
    engine::Debug::Log(StartLog);
    AppSettings::CopyToHolders();
    if (!subscribed_) {
        // The handler holds the queue, never the component: raising it from any thread is safe.
        LoadEvents::MapGridLoaded.Add(this, [queue = Queue](const EnvelopeData& data) {
            if (auto envelope = data.AsObject<MessageEnvelope>()) queue->Enqueue(envelope);
        });
        subscribed_ = true;
    }
    engine::Application::SetTargetFrameRate(TargetFrameRate);
}

// Resetting the decoder waits for the job under way, so this call can take as long as one file
// read and decode.
void MapView::OnDestroy() {
    if (subscribed_) LoadEvents::MapGridLoaded.Remove(this);
    subscribed_ = false;
    decoder_.reset();
}

void MapView::OnMapGridLoaded(const std::shared_ptr<MessageEnvelope>& envelope) { Queue->Enqueue(envelope); }

void MapView::Update() {
    DrainQueue();
    StepEntities();
}

void MapView::DrainQueue() {
    // The banner slides in by 20 pixels a frame.
    if (UIPanel* panel = BannerPanel.get()) {
        // A clip.x of -300 reaches 0 in 15 frames; from 0 upwards the banner is left alone.
        engine::Vector4 clip = panel->clipRange();
        if (clip.x < 0) {
            clip.x += 20;
            panel->SetClipRange(clip);
        }
    }
    Queue->Drain(
        [this](const EnvelopePtr& envelope) {
            if (!envelope || envelope->Kind != GridKind) return;
            auto grid = envelope->Data.AsObject<MapGrid>();
            if (!grid) return;
            WorldState::ApplyMapRecord(grid);
            // One load routine at a time: the old one's tile counts belong to the old grid.
            StopCoroutine(loadRoutine_);
            if (WorldState::MapView.get() != this) SetMapSize(grid);
            loadRoutine_ = StartCoroutine(LoadRoutine());
            LoadState = 1;
        },
        "MapView");
}

void MapView::SetMapSize(const std::shared_ptr<MapGrid>& grid) {
    Grid = grid;
    // The size in cells goes to WorldState too. The pixel size follows from cells of 48 by 32: 100
    // by 100 cells make 4800 by 3200 pixels. The camera clamps and the tile counts both rest on
    // it.
    WidthCells = WorldState::MapWidth = grid->Width;
    HeightCells = WorldState::MapHeight = grid->Height;
    PixelWidth = WidthCells * 48;
    PixelHeight = HeightCells * 32;
    BindBanner();
}

void MapView::BindBanner() {
    engine::GameObject* hudObject = GameGlobals::HudObject.get();
    if (!hudObject) return;
    engine::Transform* hud = hudObject->transform();
    if (engine::Ref<engine::Transform> banner = hud->Find(BannerName)) {
        BannerObject = banner->gameObject();
        BannerObject->SetActive(true);
        if (auto sprite = BannerObject->GetComponent<UISprite>()) sprite->SetSpriteName(std::string(BannerSprite));
    }
    if (engine::Ref<engine::Transform> panel = hud->Find(BannerPanelName)) BannerPanel = panel->gameObject()->GetComponent<UIPanel>();
}

void MapView::FinishReveal() {
    if (UIPanel* panel = BannerPanel.get()) {
        engine::Vector4 clip = panel->clipRange();
        clip.x = 0;
        panel->SetClipRange(clip);
    }
}

void MapView::ReadCameraSize() {
    if (engine::Camera* camera = engine::Camera::main()) CameraSize = camera->orthographicSize();
    // Half the view in map pixels: a screen 1280 wide at a CameraSize of 0.5 gives 640. Without a
    // main camera the last size read is used.
    HalfWidth = static_cast<int32_t>(static_cast<float>(WorldState::ScreenWidth) * CameraSize);
    HalfHeight = static_cast<int32_t>(static_cast<float>(WorldState::ScreenHeight) * CameraSize);
}

// Compares how far the game clock and the real one have moved since a window began. A new window
// begins on the first call, once ClockGuardWindow has passed, or when the game clock has gone
// back. False makes StepEntities skip the step.
bool MapView::GuardClock() {
    const double game = engine::Time::time();
    const double real = engine::Time::realtimeSinceStartup();
    if (guardGameStart_ < 0 || real - guardRealStart_ > ClockGuardWindow || game < guardGameStart_) {
        guardGameStart_ = game;
        guardRealStart_ = real;
        return true;
    }
    if (game - guardGameStart_ <= (real - guardRealStart_) * ClockGuardRatio + ClockGuardSlack) return true;
    engine::Debug::LogWarning("map view: the game clock runs ahead of the real one; back to the login screen");
    // A negative start marks that no window is open: the next call begins a new one, so the
    // message below is not sent again every frame.
    guardGameStart_ = guardRealStart_ = -1;
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(ReturnToLoginKind, Value::Bool(true)));
    return false;
}

void MapView::StepEntities() {
    DisplayPixesObject* hero = WorldState::Hero.get();
    if (!WorldState::Registry || !hero) return;
    if (!GuardClock()) return;
    const int32_t now = static_cast<int32_t>(engine::Time::time() * 1000.0f);
    // Both sides are in milliseconds. A frame that comes before the hero's interval is over
    // changes nothing, the camera included.
    if (now - LastStepTime < hero->TickInterval) return;
    LastStepTime = now;

    WorldState::PlayersInView = 0;
    const auto& all = WorldState::Registry->All;
    // Runs from the last index down to 0. The test comes before the decrement, so the unsigned i
    // stops at the right place and an empty list is not entered.
    for (size_t i = all.size(); i-- > 0;) {
        DisplayPixesObject* entity = all[i].get();
        if (!entity || entity->Kind == 503) continue;
        // StepIfDue comes first in the condition so that objects outside the view keep stepping;
        // UpdatePosition is left out for them.
        if (entity->StepIfDue(now) && IsInView(entity->PixelX, entity->PixelY)) {
            if (entity->Kind == DisplayPixesObject::OtherPlayerKind) ++WorldState::PlayersInView;
            entity->UpdatePosition();
        }
    }
    // The hero's indicator shows while six or more of them are in view.
    if (auto* player = dynamic_cast<PlayerActor*>(hero); player && player->Indicator) {
        if (WorldState::PlayersInView >= BlinkCount)
            player->Indicator->StartBlink();
        else
            player->Indicator->Resume();
    }

    CentreX = hero->PixelX + 24;
    CentreY = hero->PixelY + 16;
    ReadCameraSize();
    if (CentreX < HalfWidth) CentreX = HalfWidth;
    // On a map 4800 wide with HalfWidth 640 the centre stays between 640 and 4160, so the view
    // does not pass the edge. A map 1000 wide is narrower than the 1280 in view: it is centred at
    // 500, which overrides the clamp above.
    if (PixelWidth < 2 * HalfWidth) {
        CentreX = PixelWidth / 2;
    } else if (CentreX > PixelWidth - HalfWidth) {
        CentreX = PixelWidth - HalfWidth;
    }
    if (CentreY < HalfHeight) CentreY = HalfHeight;
    if (PixelHeight < 2 * HalfHeight) {
        CentreY = PixelHeight / 2;
    } else if (CentreY > PixelHeight - HalfHeight) {
        CentreY = PixelHeight - HalfHeight;
    }
    const engine::Vector3 position = transform()->localPosition();
    transform()->SetLocalPosition({static_cast<float>(CentreX), static_cast<float>(-CentreY), position.z});
}

void MapView::AddLabel(const std::string& text, int32_t cellX, int32_t cellY) {
    if (!LabelPrefab) return;
    engine::Ref<engine::GameObject> label = engine::Object::Instantiate(*LabelPrefab, TileParent.get());
    if (!label) return;
    if (auto mapLabel = label->GetComponent<MapLabel>()) mapLabel->SetText(text, cellX, cellY);
}

void MapView::Clear() {
    LoadState = 0;
    // Stopped before the children are destroyed, so that a load under way cannot add tiles to the
    // emptied parent later.
    StopAllCoroutines();
    if (engine::Transform* parent = TileParent.get()) {
        for (int i = parent->childCount() - 1; i >= 0; --i) {
            if (auto child = parent->GetChild(i)) engine::Object::Destroy(child->gameObject());
        }
    }
    // With no table TileMarked answers true everywhere, so PlaceTile takes no tile until
    // LoadRoutine sizes the table again.
    TileMarks.clear();
}

// Unlike Clear, this leaves the tile objects and LoadState as they are, and forgets the grid and
// the banner.
void MapView::Reset() {
    StopAllCoroutines();
    Grid.reset();
    BannerObject = nullptr;
    TileMarks.clear();
}

engine::Ref<engine::GameObject> MapView::MakeQuad(const std::shared_ptr<engine::Texture2D>& texture,
                                                  engine::Transform* parent) {
    if (!TilePrefab) return nullptr;
    engine::Ref<engine::GameObject> quad = engine::Object::Instantiate(*TilePrefab, parent);
    if (!quad) return nullptr;
    if (auto unit = quad->GetComponent<SharedMaterialTextureUnit>()) {
        unit->SetTexture(texture);
    } else if (auto renderer = quad->GetComponent<engine::QuadRenderer>()) {
        renderer->texture = texture;
    }
    return quad;
}

TileDecoder& MapView::Decoder() {
    if (!decoder_) decoder_ = std::make_unique<TileDecoder>();
    return *decoder_;
}

void MapView::NoteSaveFailure(const std::string& path) {
    // Once: with a full cache every tile fails alike.
    if (saveFailureLogged_) return;
    saveFailureLogged_ = true;
    engine::Debug::LogError("tile could not be saved (" + path + "); tiles are shown from their downloads");
}

// The texture comes back through out, which is emptied first; null at the end means no tile this
// time, and the caller leaves the tile unmarked so that a later pass asks again. Packaged maps are
// read from the package alone, the others from the cache, or from the network when the cache has
// no file.
engine::Coroutine MapView::LoadTile(int32_t column, int32_t row, TextureSlot out) {
    *out = nullptr;
    const std::string mapName = WorldState::MapName;
    const std::string file = std::string(content::MapFolder) + mapName + "/" + std::to_string(row) +
                             std::to_string(column) + std::string(content::TileExtension);
    // The file is read (or the download saved) and decoded on the decoder's thread; only the texture is
    // made here.
    if (OneOf(mapName, PackagedMaps)) {
        const auto path = base::JoinUnder(GameGlobals::PackageDataPath, file);
        if (!path) co_return;
        // With false a package file that holds no image stays where it is; this branch has no
        // download to replace it.
        const auto ticket = Decoder().Read(path->string(), false);
        co_await ticket;
        if (ticket->outcome == TileDecoder::Outcome::NoFile) engine::Debug::LogWarning("tile not loaded: " + path->string());
        *out = ticket->MakeTexture();
        co_return;
    }
    // The version folder is part of the path, so a tile cached for one version is not taken for
    // another.
    const auto path = base::JoinUnder(GameGlobals::LocalCacheFolder,
                                      std::string(content::ResourceFolder) + GameGlobals::VersionFolder + "/" + file);
    if (!path) {
        engine::Debug::LogWarning("map name refused: " + mapName);
        co_return;
    }
    const std::string address =
        GameGlobals::ResourceBaseUrl + ResourceLoader::EncodePath(GameGlobals::RemoteVersionPath + "/" + file);
    // The pass every half second asks again for a missing tile: the ledger paces it.
    FetchBackoff& ledger = FetchBackoff::Shared();
    std::shared_ptr<TileDecoder::Ticket> ticket;
    if (!base::files::Exists(*path)) {
        // Not due yet: out stays null and the tile unmarked, so a later pass comes back to this
        // test.
        if (!ledger.Due(address)) co_return;
        engine::WWW remote(address);
        co_await remote;
        if (!remote.error().empty()) {
            ledger.Record(remote, "tile");
            co_return;
        }
        // Written beside the target and renamed over it: no partial tile stays in the cache. Not waited
        // for on the disk: a tile that did not survive a crash whole is no tile when read, so it is
        // deleted and fetched again.
        ticket = Decoder().Save(path->string(), remote.bytes());
        co_await ticket;
        if (!ticket->saved) {
            // The cache cannot keep it: the downloaded bytes serve this time.
            NoteSaveFailure(path->string());
            *out = ticket->MakeTexture();
            // A tile shown unsaved still counts as a success. Once PlaceTile has marked it, it is
            // not downloaded again while this table of marks lasts.
            if (*out) {
                ++TilesShownUnsaved;
                ledger.Succeeded(address);
            } else {
                ledger.Failed(address, "tile", "the download is no tile");
            }
            co_return;
        }
    } else {
        ticket = Decoder().Read(path->string(), true);
        co_await ticket;
    }
    *out = ticket->MakeTexture();
    // A cached file that is no tile (a damaged download or disk) would stand in for the tile for the whole
    // version: the decoder deleted it, and a later pass fetches the tile again.
    if (*out) ledger.Succeeded(address);
    else ledger.Failed(address, "tile", "the file is no tile");
}

void MapView::PlaceTile(const std::shared_ptr<engine::Texture2D>& texture, int32_t c, int32_t r, int32_t tilesX,
                        int32_t tilesY) {
    // This is also the bounds check for the write to TileMarks below, since TileMarked answers
    // true outside the table.
    if (TileMarked(c, r)) return;
    engine::Ref<engine::GameObject> tile = MakeQuad(texture, TileParent.get());
    if (!tile) return;
    const float w = texture ? static_cast<float>(texture->width()) : 0.0f;
    const float h = texture ? static_cast<float>(texture->height()) : 0.0f;
    engine::Transform* t = tile->transform();
    // A quad's position is its centre. For an image 512 wide in column 2, a tile size of 512 puts
    // the centre at 1024 + 256 = 1280 with a width of 512; a tile size of 1024 puts it at 2048 +
    // 512 = 2560 with a width of 1024.
    if (TileSizeFor(WorldState::MapName) == 512) {
        t->SetLocalPosition({static_cast<float>(c * 512) + w / 2, static_cast<float>(-(r * 512)) - h / 2, -0.1f});
        t->SetLocalScale({w, h, 1});
    } else {
        t->SetLocalPosition({static_cast<float>(c * 1024) + w, static_cast<float>(-(r * 1024)) - h, -0.1f});
        t->SetLocalScale({2 * w, 2 * h, 1});
        AdjustEdgeTile(*tile, c, r, tilesX, tilesY);
    }
    TileMarks[static_cast<size_t>(c)][static_cast<size_t>(r)] = 1;
    ++TilesPlaced;
}

// A cell outside the table counts as placed, so callers neither load it nor index with it.
bool MapView::TileMarked(int32_t c, int32_t r) const {
    if (c < 0 || r < 0 || static_cast<size_t>(c) >= TileMarks.size()) return true;
    const std::vector<int32_t>& column = TileMarks[static_cast<size_t>(c)];
    return static_cast<size_t>(r) >= column.size() || column[static_cast<size_t>(r)] != 0;
}

// Sizes the last column and the last row from the map and not from the image, with the tile's left
// and top edges kept in place. A tile in the corner gets both changes.
void MapView::AdjustEdgeTile(engine::GameObject& tile, int32_t c, int32_t r, int32_t tilesX, int32_t tilesY) {
    engine::Transform* t = tile.transform();
    if (c == tilesX - 1) {
        // e is half the tile's width on the map. For a map 4320 wide and c = 4, (4320 + 1) / 2 -
        // 2048 = 112, rounded up to 128: the tile is 256 wide and its centre is at 4096 + 128 =
        // 4224.
        const int32_t e = std::min(NextPowerOfTwo((PixelWidth + 1) / 2 - c * 512), 512);
        engine::Vector3 scale = t->localScale();
        engine::Vector3 position = t->localPosition();
        scale.x = static_cast<float>(2 * e);
        position.x = static_cast<float>(c * 1024 + e);
        t->SetLocalScale(scale);
        t->SetLocalPosition(position);
    }
    if (r == tilesY - 1) {
        const int32_t e = std::min(NextPowerOfTwo((PixelHeight + 1) / 2 - r * 512), 512);
        engine::Vector3 scale = t->localScale();
        engine::Vector3 position = t->localPosition();
        scale.y = static_cast<float>(2 * e);
        position.y = static_cast<float>(-(r * 1024) - e);
        t->SetLocalScale(scale);
        t->SetLocalPosition(position);
    }
}

engine::Coroutine MapView::LoadRoutine() {
    // 1-3: the overview, read and decoded on the decoder's thread.
    std::shared_ptr<TileDecoder::Ticket> overview;
    if (const auto path = base::JoinUnder(GameGlobals::PackageDataPath, std::string(content::MapFolder) + WorldState::MapName +
                                                                             std::string(content::OverviewFile))) {
        overview = Decoder().Read(path->string(), false);
        co_await overview;
    }
    // 2: the map's name and the special-map marker.
    if (auto session = GameGlobals::Session.Get()) {
        if (auto info = session->MapInfo.Get()) {
            if (UILabel* label = MapNameLabel.get()) label->SetText(info->TextB.Get());
            if (engine::GameObject* marker = SpecialMapMarker.get()) {
                const std::string name = info->MapName.Get();
                marker->SetActive(std::any_of(SpecialMapMarks.begin(), SpecialMapMarks.end(),
                                              [&](std::string_view mark) { return name.find(mark) != std::string::npos; }));
            }
        }
    }
    if (std::shared_ptr<engine::Texture2D> texture = overview ? overview->MakeTexture() : nullptr) {
        if (Overview == nullptr) Overview = MakeQuad(texture, OverviewParent.get());
        if (Overview != nullptr) {
            if (auto renderer = Overview->GetComponent<engine::QuadRenderer>()) renderer->texture = texture;
            Overview->transform()->SetLocalPosition(
                {static_cast<float>(PixelWidth) / 2, static_cast<float>(-PixelHeight) / 2, 0});
            Overview->transform()->SetLocalScale({static_cast<float>(PixelWidth), static_cast<float>(PixelHeight), 1});
        }
    }

    // 4: first placement, with only the two clamps.
    CentreX = WorldState::StartPixelX;
    CentreY = WorldState::StartPixelY;
    ReadCameraSize();
    if (CentreX < HalfWidth) CentreX = HalfWidth;
    if (CentreX > PixelWidth - HalfWidth) CentreX = PixelWidth - HalfWidth;
    if (CentreY < HalfHeight) CentreY = HalfHeight;
    if (CentreY > PixelHeight - HalfHeight) CentreY = PixelHeight - HalfHeight;
    {
        const engine::Vector3 position = transform()->localPosition();
        transform()->SetLocalPosition({static_cast<float>(CentreX), static_cast<float>(-CentreY), position.z});
    }

    // 5: tile geometry.
    const int32_t T = TileSizeFor(WorldState::MapName);
    // Rounds up: 4800 pixels at T 1024 give 5820 / 1024 = 5 tiles. The map's sizes are multiples
    // of 48 and 32, so any remainder is at least 16 and the 4 taken off does not cost a tile.
    const int32_t tilesX = (PixelWidth + T - 4) / T;
    const int32_t tilesY = (PixelHeight + T - 4) / T;
    // How many tiles are kept on either side of the centre one: a screen 1280 wide at T 512 gives
    // 2 + 1 = 3, a window of 7 columns.
    const int32_t wx = WorldState::ScreenWidth / T + 1;
    const int32_t wy = WorldState::ScreenHeight / T + 1;
    TileMarks.assign(static_cast<size_t>(std::max(tilesX, 0)), std::vector<int32_t>(static_cast<size_t>(std::max(tilesY, 0)), 0));
    int32_t centreColumn = WorldState::StartPixelX / T;
    int32_t centreRow = WorldState::StartPixelY / T;
    // One slot serves all the loads, because each is awaited before the next and LoadTile empties
    // it first.
    auto slot = std::make_shared<std::shared_ptr<engine::Texture2D>>();

    // 6-7: the centre tile, then the reveal.
    if (centreColumn >= 0 && centreColumn < tilesX && centreRow >= 0 && centreRow < tilesY) {
        co_await LoadTile(centreColumn, centreRow, slot);
        if (*slot) PlaceTile(*slot, centreColumn, centreRow, tilesX, tilesY);
    }
    co_await engine::NextFrame{};
    FinishReveal();
    Invoke(ShownInvokeName, 0.3f);

    // 8: keep the window around the hero loaded.
    for (;;) {
        co_await engine::WaitForSeconds{0.5f};
        if (DisplayPixesObject* hero = WorldState::Hero.get()) {
            // Taken once a pass: the window does not move while its tiles load, and a hero who has
            // walked on is followed by the next pass.
            centreColumn = hero->PixelX / T;
            centreRow = hero->PixelY / T;
        }
        for (int32_t c = centreColumn - wx; c <= centreColumn + wx; ++c) {
            for (int32_t r = centreRow - wy; r <= centreRow + wy; ++r) {
                // Skips cells off the map and tiles already placed, so a pass over a fully loaded
                // window asks for nothing.
                if (c < 0 || r < 0 || c >= tilesX || r >= tilesY || TileMarked(c, r)) continue;
                co_await LoadTile(c, r, slot);
                if (*slot) {
                    PlaceTile(*slot, c, r, tilesX, tilesY);
                    co_await engine::NextFrame{};
                }
            }
        }
    }
}

void MapView::OnMapShown() {
    // The notice serves once: it is cleared, and this call then leaves the cover, the bar and the
    // memory alone. LoadState still becomes 2.
    if (WorldState::MapSwitchNotice) {
        WorldState::MapSwitchNotice = false;
        GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(0x1415, Value()));
        LoadState = 2;
        return;
    }
    if (engine::GameObject* cover = Cover.get(); cover && cover->activeSelf()) cover->SetActive(false);
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(0x1417, Value::Bool(false)));
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(0x1413, Value::Bool(false)));
    if (WorldState::NewCharacter) GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(0x3100, Value::Bool(false)));
    if (auto session = GameGlobals::Session.Get()) {
        if (auto player = session->GetPlayer()) {
            BarValue = player->BarCCurrent;
            BarMax = player->BarCMax;
        }
    }
    if (UILabel* label = BarLabel.get()) label->SetText(std::to_string(BarValue) + std::string(BarSeparator) + std::to_string(BarMax));
    // BarMax is the divisor below, so at 0 the bar keeps its size.
    if (engine::GameObject* bar = BarObject.get(); bar && BarMax != 0) {
        // A full bar is 950 wide: 300 of 400 gives 712.5. The floor of 0.01 keeps the scale above
        // zero when the bar is empty.
        const float width = 950.0f * static_cast<float>(BarValue) / static_cast<float>(BarMax);
        bar->transform()->SetLocalScale({std::max(width, 0.01f), 8, 1});
    }
    // Comes before the trim, which can give back only memory that is already free.
    engine::Resources::UnloadUnusedAssets();
    // The full collection: the memory the start screens and the last map gave back goes back to the
    // system instead of staying with the allocator.
    malloc_trim(0);
    LoadState = 2;
}
