/*
 * Shows a picture of the current map, another map or the world, lists the current map's places,
 * and turns taps into walks. ShowMap replaces the display object, whose PlayerTouchObject
 * downloads the picture, fits it and then adds the markers. Taps on the picture go through
 * TouchAt, taps on the list through OnPlaceClicked. On the current map both schedule
 * UpdatePathStep, which waits for the hero's path and draws it as dots. WorldState carries the
 * walk between these steps, and the static Destination() lets a later display restore its label
 * and marker.
 */
#include "windows/target/MapWindow.h"

#include <cmath>
#include <cstdio>
#include <mutex>

#include "core/GameGlobals.h"
#include "core/loading/FetchBackoff.h"
#include "core/map/WorldState.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/media/engine/AssetBundle.h"
#include "platform/media/engine/WWW.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterTextRecord.h"
#include "scene/MapInfoValues.h"
#include "scene/PlayerActor.h"
#include "scene/WorldLookup.h"
#include "tasks/TaskManager.h"
#include "ui/MainUiManager.h"
#include "windows/widgets/PopupCommon.h"
#include "windows/target/TargetMarker.h"

namespace {

// Empty while there is no current map. ShowsCurrentMap therefore rejects an empty name, or a
// display without a name would pass for the current map.
std::string CurrentMapName() {
    auto map = session_view::CurrentMap();
    return map ? map->MapName.Get() : std::string();
}

// Gives an empty reference when the prefab is missing, so callers test the result before using it.
// With a null parent the new object stays unparented.
engine::Ref<engine::GameObject> InstantiateUnder(std::string_view path, engine::Transform* parent) {
    auto prefab = engine::Resources::Load<engine::Prefab>(path);
    if (!prefab) {
        engine::Debug::LogWarning("map window: no prefab " + std::string(path));
        return {};
    }
    auto object = engine::Object::Instantiate(*prefab);
    if (object && parent) object->transform()->SetParent(parent, false);
    return object;
}

// Both ways to start a walk by hand, BeginWalk and OnPlaceClicked, switch automatic play off
// through this.
void StopAutomaticPlay() {
    WorldState::AutoPlayMode = 0;
    WorldState::SkillQueueActive = false;
}

void FoldTaskPanel() {
    auto tasks = engine::GameObject::FindObjectOfType<TaskManager>();
    if (!tasks) return;
    // Index 7, counted from 0, is the row "capital". Inserting or moving rows before it changes
    // the map for which the task panel collapses. TravelMapName must already hold the new goal
    // when this runs.
    const auto* eighth = PlayerTouchObject::FindKnownMap(PlayerTouchObject::KnownMaps()[7].name);
    if (eighth && WorldState::TravelMapName == eighth->travelName)
        tasks->Collapse();
    else
        tasks->SetPanelMode(8.0f, 1);
}

}  // namespace

// ---------------------------------------------------------------- list entry

void MapPlaceItem::DescribeMessages(engine::MessageTable& table) {
    table.Add("SetName", &MapPlaceItem::SetName);
    table.Add("OnClick", &MapPlaceItem::OnClick);
}

// The name is kept even without a label, because OnPlaceClicked looks the place up by this member
// and not by the label's text.
void MapPlaceItem::SetName(std::string name) {
    Name = std::move(name);
    if (Label) Label->SetText(Name);
}

void MapPlaceItem::OnClick() {
    if (Window) Window->SendMessage("OnPlaceClicked", engine::Ref<engine::GameObject>(gameObject()));
}

// ---------------------------------------------------------------- display

const std::vector<PlayerTouchObject::KnownMap>& PlayerTouchObject::KnownMaps() {
    // A row gives a map's name, the name used for travelling there, its size in cells, and whether
    // a tap simply walks there. The two names can differ, as for deep_mine and mine_entrance. The
    // size turns a tap into a cell: halfway across meadow, 62 cells wide, is x = 31. FoldTaskPanel
    // picks a row by index, so the order matters.
    static const std::vector<KnownMap> maps{
        {"meadow", "meadow", 62, 125, true},          {"riverside", "riverside", 117, 128, true},
        {"old_fort", "fort_gate", 64, 72, false},     {"ember_peak", "ember_peak", 87, 109, false},
        {"sky_isle", "sky_isle", 205, 185, false},    {"pinewood", "pinewood", 85, 88, true},
        {"salt_marsh", "salt_marsh", 82, 92, true},   {"capital", "capital", 186, 185, true},
        {"dune_road", "dune_road", 83, 93, true},     {"stone_vale", "stone_vale", 150, 162, true},
        {"frost_pass", "frost_pass", 102, 200, true}, {"deep_mine", "mine_entrance", 80, 100, true},
        {"lotus_lake", "lotus_lake", 117, 112, true}, {"ancient_wild", "ancient_wild", 240, 192, true},
    };
    return maps;
}

// The pointer leads into the static table and stays valid for the whole run; an unknown name gives
// null.
const PlayerTouchObject::KnownMap* PlayerTouchObject::FindKnownMap(std::string_view name) {
    for (const auto& m : KnownMaps())
        if (m.name == name) return &m;
    return nullptr;
}

// Invoke, StartCoroutine and StopCoroutine below name their methods by these same strings, so a
// rename has to change both sides.
void PlayerTouchObject::DescribeMessages(engine::MessageTable& table) {
    table.Add("OnTouch", &PlayerTouchObject::OnTouch);
    table.Add("UpdatePathStep", &PlayerTouchObject::UpdatePathStep);
    table.Add("DestroyNameLabel", &PlayerTouchObject::DestroyNameLabel);
    table.Add("LoadMapImage", &PlayerTouchObject::LoadMapImage);
    table.Add("LoadWorldImage", &PlayerTouchObject::LoadWorldImage);
}

void PlayerTouchObject::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<PlayerTouchObject>("PlayerTouchObject")
        .Field("picture", &PlayerTouchObject::Picture)
        .Field("touchArea", &PlayerTouchObject::TouchArea)
        .Field("heroMarker", &PlayerTouchObject::HeroMarker)
        .Field("markerContainer", &PlayerTouchObject::MarkerContainer);
}

// Scales the picture by the smaller of the two ratios, so that it fits whole and keeps its
// proportions, and centres it along the other axis. A 400 x 200 picture in a 600 x 600 area has
// ratios 1.5 and 3: it becomes 600 x 300 with an offset of 150 from the top. A picture without a
// size fills the area.
PlayerTouchObject::Fit PlayerTouchObject::FitPicture(float w, float h, float areaWidth, float areaHeight) {
    if (w <= 0 || h <= 0) return {areaWidth, areaHeight, 0, 0};
    const float sx = areaWidth / w;
    const float sy = areaHeight / h;
    if (sx < sy) return {areaWidth, h * sx, 0, (areaHeight - h * sx) / 2};
    return {w * sy, areaHeight, (areaWidth - w * sy) / 2, 0};
}

std::string PlayerTouchObject::PercentEncode(std::string_view text) {
    std::string out;
    // The bytes must be unsigned: a negative char would be widened by %02X to more than two digits
    // and cut off by the four-byte buffer. Encoding goes byte by byte, so a space becomes %20 and
    // a two-byte UTF-8 letter becomes two escapes.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string PlayerTouchObject::PictureAddress(const std::string& base, const std::string& mapName) {
    std::string address = base;
    // A slash is added only to a base that has none at its end; an empty base leaves a relative
    // path.
    if (!address.empty() && address.back() != '/') address += '/';
    return address + std::string(PicturePath) + PercentEncode(mapName) + std::string(PictureSuffix);
}

bool PlayerTouchObject::ShowsCurrentMap() const { return Kind == 0 && !MapName.empty() && MapName == CurrentMapName(); }

engine::Vector3 PlayerTouchObject::MapRelative(float pixelX, float pixelY) const {
    // Cells are 48 pixels wide and 32 high. The result is a fraction of the map, with y negative
    // because map pixels count downwards and local y upwards: on a map of 100 x 100 cells, pixel
    // (2400, 800) becomes (0.5, -0.25). The lower limit of 1 avoids dividing by zero while the map
    // size is still 0.
    const float w = static_cast<float>(std::max(WorldState::MapWidth, 1)) * 48;
    const float h = static_cast<float>(std::max(WorldState::MapHeight, 1)) * 32;
    return {pixelX / w, -pixelY / h, 0};
}

void PlayerTouchObject::Start() {
    // The label and the destination marker hang under the parent, beside this object, so
    // destroying the display does not remove them. ShowMap has the label destroyed through
    // DestroyNameLabel, and ShowWorldMapTab finds both by name.
    engine::Transform* parent = transform()->parent().get();
    if (auto label = InstantiateUnder(LabelPrefab, parent)) {
        label->SetName(std::string(DestinationLabelName));
        label->transform()->SetLocalPosition({0, 0, -6});
        label->transform()->SetLocalScale({20, 20, 1});
        DestinationLabel = label->GetComponent<UILabel>();
        if (DestinationLabel) {
            DestinationLabel->SetText("");
            DestinationLabel->SetColor({1, 1, 1, 1});
        }
    }
    // An empty object that converts coordinates: TouchAt puts it at the touched world point and
    // reads back its local position, which is in the same space as the label and the destination
    // marker.
    if (!Cursor) {
        Cursor = engine::GameObject::Create(std::string(CursorName));
        Cursor->transform()->SetParent(parent, false);
    }
    Cursor->transform()->SetLocalPosition({0, 0, -6});
    // Under the picture, whose scale is its shown width and height, so children can be placed with
    // the fractions MapRelative returns. Their own scales are divided by a picture size to undo
    // that stretching.
    if (!DotContainer) {
        DotContainer = engine::GameObject::Create(std::string(DotContainerName));
        DotContainer->transform()->SetParent(Picture ? Picture->transform() : transform(), false);
    }
    // The walk marks outlive the window: the next display of the current map restores them.
    if (ShowsCurrentMap() && !WorldState::PathList.empty()) {
        const MapWindow::WalkMarks& marks = MapWindow::Destination();
        if (DestinationLabel) {
            DestinationLabel->SetText(marks.text);
            DestinationLabel->transform()->SetLocalPosition({marks.point.x, marks.point.y + 30, -6});
        }
        EnsureDestinationMarker();
        if (DestinationMarker) DestinationMarker->transform()->SetLocalPosition(marks.point);
        for (const engine::Vector2& cell : WorldState::PathList) {
            // Adding 24 and 16, half a cell, aims at the cell's centre: cell (10, 5) gives pixel
            // (504, 176).
            const engine::Vector3 at = MapRelative(cell.x * 48 + 24, cell.y * 32 + 16);
            if (auto dot = MakeDot({at.x, at.y, -3}, {10.0f / PictureWidth, 10.0f / PictureHeight, 1})) Dots.push_back(dot);
        }
    }
}

void PlayerTouchObject::SetMapName(int32_t kind, std::string name) {
    Kind = kind;
    if (kind == 0) {
        // An empty name leaves the earlier one in place, and the picture is then loaded for that.
        if (!name.empty()) MapName = std::move(name);
        if (TouchArea) TouchArea->SetEnabled(true);
        // A load still running is stopped first, so two loads of the map picture never compete for
        // the same material.
        StopCoroutine("LoadMapImage");
        StartCoroutine("LoadMapImage");
    } else {
        // The world picture itself takes no taps; there a map is chosen through
        // MapWindow::OnWorldPlaceClicked.
        if (TouchArea) TouchArea->SetEnabled(false);
        StopCoroutine("LoadWorldImage");
        StartCoroutine("LoadWorldImage");
    }
}

void PlayerTouchObject::SetTexture(const std::shared_ptr<engine::Texture>& texture) {
    if (!Picture || !texture) return;
    // A picture without a material gets a new one; otherwise only the texture is exchanged, and
    // the material's shader stays as it was.
    if (!Picture->material()) {
        auto material = std::make_shared<engine::Material>(engine::Shader::Find("Sprites/Default"));
        material->SetMainTexture(texture);
        Picture->SetMaterial(material);
    } else {
        Picture->material()->SetMainTexture(texture);
    }
}

engine::Coroutine PlayerTouchObject::LoadMapImage() {
    co_await engine::WaitForSeconds{0.2f};
    const std::string address = PictureAddress(GameGlobals::ResourceBaseUrl, MapName);
    // Each opening asks again for a picture that failed: the ledger paces it and logs it once.
    if (!FetchBackoff::Shared().Due(address)) co_return;
    engine::WWW request(address);
    co_await request;
    if (!FetchBackoff::Shared().Record(request, "map picture")) co_return;
    auto bundle = request.assetBundle();
    if (!bundle) {
        // The download itself succeeded, so the ledger has to be told separately that its content
        // was of no use.
        FetchBackoff::Shared().Failed(address, "map picture", "not a bundle");
        co_return;
    }
    auto texture = std::dynamic_pointer_cast<engine::Texture>(bundle->mainAsset());
    if (texture) {
        SetTexture(texture);
        // Must be set before the markers are placed: AddMarker and PlaceHeroMarker do nothing
        // while the width is 0.
        PictureSize = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
        const Fit fit = FitPicture(PictureSize.x, PictureSize.y, PictureWidth, PictureHeight);
        if (Picture) {
            Picture->transform()->SetLocalScale({fit.width, fit.height, 1});
            engine::Vector3 at = Picture->transform()->localPosition();
            // The offset counts downwards and local y upwards, hence the minus; z is kept so that
            // the picture stays at its depth.
            Picture->transform()->SetLocalPosition({fit.offsetX, -fit.offsetY, at.z});
        }
        // Tested after the download, since the current map may have changed meanwhile. Other maps
        // get no markers, because Npcs, Exits and MapRelative all describe the current one.
        if (ShowsCurrentMap()) {
            PlaceHeroMarker();
            for (const MapPlace& npc : MapWindow::Npcs())
                AddMarker(MapRelative(static_cast<float>(npc.x * 48 + 24), static_cast<float>(npc.y * 32 + 16)), MarkerSize, npc.name, true);
            for (const MapPlace& exit : MapWindow::Exits())
                AddMarker(MapRelative(static_cast<float>(exit.x * 48 + 24), static_cast<float>(exit.y * 32 + 16)), MarkerSize, exit.name, false);
        }
    }
    // Passing false frees the bundle but keeps the texture, which the material still shows.
    bundle->Unload(false);
}

engine::Coroutine PlayerTouchObject::LoadWorldImage() {
    co_await engine::WaitForSeconds{0.2f};
    std::string base = GameGlobals::ResourceBaseUrl;
    if (!base.empty() && base.back() != '/') base += '/';
    const std::string address = base + std::string(WorldPicturePath);
    if (!FetchBackoff::Shared().Due(address)) co_return;
    engine::WWW request(address);
    co_await request;
    if (!FetchBackoff::Shared().Record(request, "world picture")) co_return;
    auto bundle = request.assetBundle();
    if (!bundle) {
        FetchBackoff::Shared().Failed(address, "world picture", "not a bundle");
        co_return;
    }
    if (auto texture = std::dynamic_pointer_cast<engine::Texture>(bundle->mainAsset())) {
        SetTexture(texture);
        PictureSize = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
        // The same fit as for a map, but into WorldWidth instead of PictureWidth. No markers
        // follow, since their positions are fractions of the current map alone.
        const Fit fit = FitPicture(PictureSize.x, PictureSize.y, WorldWidth, PictureHeight);
        if (Picture) {
            Picture->transform()->SetLocalScale({fit.width, fit.height, 1});
            Picture->transform()->SetLocalPosition({fit.offsetX, -fit.offsetY, Picture->transform()->localPosition().z});
        }
    }
    bundle->Unload(false);
}

engine::Ref<engine::GameObject> PlayerTouchObject::AddMarker(engine::Vector3 at, float size, const std::string& text, bool npc) {
    if (!Picture || PictureSize.x <= 0) return {};
    engine::Transform* holder = DotContainer ? DotContainer->transform() : Picture->transform();
    auto marker = InstantiateUnder(DotPrefab, holder);
    if (marker) {
        marker->transform()->SetLocalPosition({at.x, at.y, npc ? -1.0f : -1.0f});
        // Sizes count in pixels of the source picture: a size of 20 on a picture 1000 pixels wide
        // covers 0.02 of its width, however large it is shown. The label's shift of 30 below is
        // instead measured against PictureWidth.
        marker->transform()->SetLocalScale({size / PictureSize.x, size / PictureSize.y, 1});
        if (auto sprite = marker->GetComponent<UISprite>()) sprite->SetColor(npc ? engine::Color{0.3f, 0.9f, 0.3f, 1} : engine::Color{1, 1, 1, 1});
    }
    if (auto label = InstantiateUnder(LabelPrefab, holder)) {
        label->transform()->SetLocalPosition({at.x + 30.0f / PictureWidth, at.y, -5});
        label->transform()->SetLocalScale({16 / PictureSize.x, 16 / PictureSize.y, 1});
        if (auto l = label->GetComponent<UILabel>()) {
            l->SetText(text);
            l->SetColor(npc ? engine::Color{0.3f, 0.9f, 0.3f, 1} : engine::Color{1, 1, 1, 1});
            // ShowMarkerForName searches this list by text, so a place whose label could not be
            // made cannot be marked as a destination.
            PlaceLabels.push_back(l);
        }
    }
    return marker;
}

void PlayerTouchObject::DestroyNameLabel() {
    if (DestinationLabel) engine::Object::Destroy(DestinationLabel->gameObject());
    // Emptied at once, so that Update and SetDestinationLabel skip the label from now on.
    DestinationLabel = {};
}

void PlayerTouchObject::PlaceHeroMarker() {
    PlayerActor* hero = Hero();
    if (!HeroMarker || !hero || PictureSize.x <= 0) return;
    engine::Transform* holder = DotContainer ? DotContainer->transform() : nullptr;
    // The layout may have put the marker elsewhere; the fractions set below fit the picture only
    // under the dot container.
    if (holder && HeroMarker->transform()->parent() != holder) HeroMarker->transform()->SetParent(holder, false);
    const engine::Vector3 at = MapRelative(static_cast<float>(hero->PixelX), static_cast<float>(hero->PixelY));
    HeroMarker->transform()->SetLocalPosition({at.x, at.y, -5});
    HeroMarker->transform()->SetLocalScale({MarkerSize / PictureSize.x, MarkerSize / PictureSize.y, 1});
}

void PlayerTouchObject::Update() {
    PlayerActor* hero = Hero();
    // The walk is over only when all of this holds. An empty PathList alone is not enough:
    // BeginWalk empties it, and it stays empty while the hero is already busy but UpdatePathStep
    // has not yet seen a path.
    if (hero && hero->ActionState == ActorObject::Idle && !hero->Moving && WorldState::PathList.empty()) {
        if (DestinationLabel) DestinationLabel->SetText("");
        if (DestinationMarker) DestinationMarker->SetActive(false);
        ClearDots();
    }
    // Dots stand in the same order as PathList, and surplus ones go from the front, the end
    // nearest the start of the walk. With five dots and three cells left, the first two are
    // destroyed. This relies on PathList losing its cells from the front as well.
    while (Dots.size() > WorldState::PathList.size()) {
        if (Dots.front()) engine::Object::Destroy(Dots.front().get());
        Dots.erase(Dots.begin());
    }
    // The timer counts milliseconds, so the hero's marker moves every 1.2 seconds rather than
    // every frame.
    RefreshTimer += engine::Time::deltaTime() * 1000;
    if (RefreshTimer >= 1200) {
        RefreshTimer = 0;
        PlaceHeroMarker();
    }
}

void PlayerTouchObject::ClearDots() {
    for (auto& dot : Dots)
        if (dot) engine::Object::Destroy(dot.get());
    Dots.clear();
}

engine::Ref<engine::GameObject> PlayerTouchObject::MakeDot(engine::Vector3 position, engine::Vector3 scale) {
    auto dot = InstantiateUnder(DotPrefab, DotContainer ? DotContainer->transform() : transform());
    if (!dot) return {};
    dot->transform()->SetLocalPosition(position);
    dot->transform()->SetLocalScale(scale);
    return dot;
}

void PlayerTouchObject::EnsureDestinationMarker() {
    // Made once and then reused, since Update only deactivates it after a walk. It goes under the
    // parent and not the dot container because TouchAt positions it with the cursor's local
    // coordinates.
    if (!DestinationMarker) {
        DestinationMarker = InstantiateUnder(DotPrefab, transform()->parent().get());
        if (DestinationMarker) {
            DestinationMarker->SetName(std::string(DestinationMarkerName));
            DestinationMarker->transform()->SetLocalScale({15, 15, 1});
        }
    }
    if (DestinationMarker) DestinationMarker->SetActive(true);
}

void PlayerTouchObject::SetDestinationLabel(engine::Vector3 at, int32_t x, int32_t y, float rise) {
    const std::string text = std::string(TextBefore) + std::to_string(x) + std::string(TextBetween) + std::to_string(y) + std::string(TextAfter);
    if (DestinationLabel) {
        DestinationLabel->transform()->SetLocalPosition({at.x, at.y + rise, -6});
        DestinationLabel->SetText(text);
    }
    // The point is stored without the rise, for Start to place the marker on it and work out the
    // label's height again.
    MapWindow::Destination().point = at;
    MapWindow::Destination().text = text;
}

void PlayerTouchObject::BeginWalk() {
    StopAutomaticPlay();
    if (WorldState::LinkWalkActive) TargetMarker::StopKept();
    // Cells and dots are cleared together. UpdatePathStep appends to PathList, so cells left from
    // an earlier walk would be mixed with the new ones.
    WorldState::PathList.clear();
    ClearDots();
    EnsureDestinationMarker();
}

void PlayerTouchObject::OnTouch() {
    engine::Camera* camera = nullptr;
    // Takes the first active camera that carries an enabled UICamera, as the touch has to be
    // converted by a camera that draws the interface. Without one the tap is ignored.
    for (engine::Camera* c : engine::Camera::allCameras()) {
        if (!c || !c->gameObject()->activeInHierarchy()) continue;
        auto ui = c->gameObject()->GetComponent<UICamera>();
        if (ui && ui->enabled()) {
            camera = c;
            break;
        }
    }
    if (!camera) return;
    const engine::Vector3 screen = engine::Input::mousePosition();
    TouchAt(camera->ScreenToWorldPoint(screen));
}

void PlayerTouchObject::TouchAt(engine::Vector3 world) {
    if (!Picture) return;
    // Done before anything else, because the cursor's local position is read further down as the
    // place of the marker.
    if (Cursor) Cursor->transform()->SetPosition(world);
    const engine::Vector3 local = Picture->transform()->InverseTransformPoint(world);
    const float u = local.x;
    const float v = -local.y;
    // Picture coordinates run from 0 to 1, so this drops taps in the margins that FitPicture
    // leaves around the picture.
    if (u < 0 || u > 1 || v < 0 || v > 1) return;
    auto map = session_view::CurrentMap();
    if (ShowsCurrentMap()) {
        // The fraction times the map size, cut to a whole number, is the cell: 0.25 across a map
        // of 120 cells is x = 30.
        const int32_t x = static_cast<int32_t>(u * static_cast<float>(WorldState::MapWidth));
        const int32_t y = static_cast<int32_t>(v * static_cast<float>(WorldState::MapHeight));
        WorldState::TravelMapName = map ? map->MapName.Get() : std::string();
        const int32_t value = WorldState::GetCellValue(x, y);
        // A blocked cell is refused before BeginWalk, so the dots and the destination of a walk in
        // progress stay as they are.
        if (value > 0) {
            GameGlobals::ShowNotice(BlockedNotice);
            return;
        }
        BeginWalk();
        // A tap on the ground names nobody, so the target left by an earlier walk is cleared.
        WorldState::CollectTargetId = 0;
        WorldState::CollectName.clear();
        WorldState::AutoWalkX = x;
        WorldState::AutoWalkY = y;
        WorldState::AutoTaskPending = true;
        WorldState::TravelTo(WorldState::TravelMapName, x, y, std::string(), 0);
        const engine::Vector3 at = Cursor ? Cursor->transform()->localPosition() : engine::Vector3{};
        if (DestinationMarker) DestinationMarker->transform()->SetLocalPosition({at.x, at.y, -2});
        SetDestinationLabel(at, x, y);
        // The path is not drawn right away; UpdatePathStep looks for it after 0.2 seconds and asks
        // again while the hero is busy without one.
        Invoke("UpdatePathStep", 0.2f);
        return;
    }
    if (MapName.empty()) return;
    const KnownMap* known = FindKnownMap(MapName);
    if (!known) return;
    // Travel uses the row's travel name instead of the shown one. It is set before FoldTaskPanel,
    // which compares it.
    WorldState::TravelMapName = std::string(known->travelName);
    int32_t x = static_cast<int32_t>(u * static_cast<float>(known->width));
    int32_t y = static_cast<int32_t>(v * static_cast<float>(known->height));
    PlayerActor* hero = Hero();
    // Changes x and y in place. A value above 100 always moves the goal to an open cell nearby; a
    // value from 1 to 100 does so only when there is a hero whose Unselectable is not set.
    auto openCell = [&] {
        const int32_t value = WorldState::GetCellValue(x, y);
        if (value > 100 || (value > 0 && hero && !hero->Unselectable)) {
            const engine::Vector2 open = WorldState::FindOpenCellNear(x, y);
            x = static_cast<int32_t>(open.x);
            y = static_cast<int32_t>(open.y);
        }
    };
    if (known->walk) {
        BeginWalk();
        WorldState::CollectTargetId = 0;
        WorldState::CollectName.clear();
        WorldState::AutoWalkX = x;
        WorldState::AutoWalkY = y;
        WorldState::AutoTaskPending = true;
        WorldState::TravelTo(WorldState::TravelMapName, x, y, std::string(), 0);
        FoldTaskPanel();
        return;
    }
    // Rows without the walk flag are reached by a request to the server instead of a walk, and
    // only while privilege time is left; otherwise the tap ends with a notice and nothing is sent.
    if (MainUiManager::PrivilegeSeconds <= 0) {
        GameGlobals::ShowNotice(NoPermissionNotice);
        return;
    }
    openCell();
    WorldState::AutoWalkX = x;
    WorldState::AutoWalkY = y;
    if (auto session = session_view::Session()) session->SendTaskRequest(WorldState::TravelMapName, x, y, 1, "", 0);
}

// Finds the place by the text of its label; among equal names the first wins. Without a match, for
// example before the picture has loaded, nothing is marked, but the walk OnPlaceClicked has
// already ordered goes on.
void PlayerTouchObject::ShowMarkerForName(const std::string& name, int32_t x, int32_t y) {
    for (const auto& label : PlaceLabels) {
        if (!label || label->text() != name) continue;
        auto map = session_view::CurrentMap();
        WorldState::TravelMapName = map ? map->MapName.Get() : std::string();
        WorldState::CollectName = name;
        BeginWalk();
        engine::Vector3 at = label->transform()->position();
        if (DestinationMarker) {
            // Label and marker have different parents, so the position is handed over in world
            // space and read back as local. Only then can it be lowered by 20 and given to
            // SetDestinationLabel.
            DestinationMarker->transform()->SetPosition(at);
            engine::Vector3 local = DestinationMarker->transform()->localPosition();
            DestinationMarker->transform()->SetLocalPosition({local.x, local.y - 20, -4});
            at = DestinationMarker->transform()->localPosition();
        }
        WorldState::AutoTaskPending = true;
        // The place's own name stands just above its marker: the coordinates go under the marker, clear of it.
        SetDestinationLabel(at, x, y, -30);
        Invoke("UpdatePathStep", 0.2f);
        return;
    }
}

void PlayerTouchObject::UpdatePathStep() {
    PlayerActor* hero = Hero();
    if (!hero) return;
    // Busy but without a path means the path may still come, so the check repeats every 0.2
    // seconds. An idle hero without a path ends it at the next test.
    if (hero->ActionState != ActorObject::Idle && hero->Path.empty()) {
        Invoke("UpdatePathStep", 0.2f);
        return;
    }
    if (hero->Path.empty()) return;
    // Every third cell gets a dot, starting at index 3: a path of ten cells shows 3, 6 and 9, and
    // one of three cells or fewer shows none. Only these cells enter PathList, which keeps it in
    // step with Dots.
    for (size_t i = 3; i < hero->Path.size(); i += 3) {
        const engine::Vector2 cell = hero->Path[i];
        WorldState::PathList.push_back(cell);
        const engine::Vector3 at = MapRelative(cell.x * 48 + 24, cell.y * 32 + 16);
        if (auto dot = MakeDot({at.x, at.y, -2}, {7.0f / PictureWidth, 7.0f / PictureHeight, 1})) Dots.push_back(dot);
    }
    FoldTaskPanel();
}

// ---------------------------------------------------------------- window

MapWindow::WalkMarks& MapWindow::Destination() {
    // One instance shared by all displays. Start reads it only while PathList holds cells, so the
    // marks of a finished walk are not shown again.
    static WalkMarks marks;
    return marks;
}

void MapWindow::DescribeMessages(engine::MessageTable& table) {
    table.Add("ShowCurrentMapTab", &MapWindow::ShowCurrentMapTab);
    table.Add("ShowWorldMapTab", &MapWindow::ShowWorldMapTab);
    // MapPlaceItem::OnClick sends this name as a string, so the two must stay equal.
    table.Add("OnPlaceClicked", &MapWindow::OnPlaceClicked);
    table.Add("OnWorldPlaceClicked", &MapWindow::OnWorldPlaceClicked);
    table.Add("PostWindowEvent", &MapWindow::PostWindowEvent);
    table.Add("PlayClick", &MapWindow::PlayClick);
}

void MapWindow::RegisterLayouts() {
    UILayoutRegistry::AddBehaviour<MapWindow>("MapWindow")
        .Field("displayParent", &MapWindow::DisplayParent)
        .Field("listPanel", &MapWindow::ListPanel)
        .Field("listScroll", &MapWindow::ListScroll)
        .Field("listContent", &MapWindow::ListContent)
        .Field("highlight", &MapWindow::Highlight)
        .Field("worldView", &MapWindow::WorldView)
        .Field("currentView", &MapWindow::CurrentView)
        .Field("worldPlaceLabels", &MapWindow::WorldPlaceLabels)
        .Field("tabA", &MapWindow::TabA)
        .Field("tabB", &MapWindow::TabB);
    PlayerTouchObject::RegisterLayout();
    UILayoutRegistry::AddBehaviour<MapDisplayRoot>("MapDisplayRoot");
    UILayoutRegistry::AddBehaviour<MapPlaceItem>("MapPlaceItem").Field("label", &MapPlaceItem::Label);
}

std::vector<MapPlace> MapWindow::Npcs() {
    std::vector<MapPlace> out;
    auto map = session_view::CurrentMap();
    if (!map) return out;
    // The lock is held while the records are read, and the values are copied out, so callers can
    // use the list without it. TextB serves as the name, Value1 and Value2 as the cell.
    std::lock_guard lock(map->Monitor());
    for (const auto& record : map->TextRecords)
        if (record) out.push_back({record->TextB.Get(), record->Value1.Get(), record->Value2.Get()});
    return out;
}

std::vector<MapPlace> MapWindow::Exits() {
    std::vector<MapPlace> out;
    auto map = session_view::CurrentMap();
    if (!map) return out;
    // An exit bears the name of the map it leads to, so two exits to the same map look alike in
    // the list and OnPlaceClicked takes the first.
    for (const auto& link : map_info_values::Links(*map)) out.push_back({link.TargetMap, link.X, link.Y});
    return out;
}

// Picks a goal up to three cells short of the exit on the hero's side, for each axis separately.
// For an exit at (50, 20) and a hero at (40, 21), x becomes 47, while y stays 20 because the hero
// is already within three cells.
std::pair<int32_t, int32_t> MapWindow::ExitApproach(int32_t x, int32_t y, int32_t heroX, int32_t heroY) {
    int32_t tx = x;
    int32_t ty = y;
    if (x + 3 < heroX) tx = x + 3;
    else if (heroX < x - 3) tx = x - 3;
    if (y + 3 < heroY) ty = y + 3;
    else if (heroY < y - 3) ty = y - 3;
    return {tx, ty};
}

void MapWindow::Start() {
    if (Highlight) Highlight->SetActive(false);
    ShowCurrentMapTab();
}

void MapWindow::ShowCurrentMapTab() {
    if (CurrentView) CurrentView->SetActive(true);
    if (WorldView) WorldView->SetActive(false);
    if (TabA) {
        TabA->SetSpriteName(std::string(SelectedTab));
        TabA->MakePixelPerfect();
    }
    if (TabB) {
        TabB->SetSpriteName(std::string(UnselectedTab));
        TabB->MakePixelPerfect();
    }
    ShowMap(0, CurrentMapName());
}

void MapWindow::ShowWorldMapTab() {
    if (Highlight) Highlight->SetActive(false);
    if (CurrentView) CurrentView->SetActive(false);
    if (WorldView) WorldView->SetActive(true);
    if (TabA) {
        TabA->SetSpriteName(std::string(UnselectedTab));
        TabA->MakePixelPerfect();
    }
    if (TabB) {
        TabB->SetSpriteName(std::string(SelectedTab));
        TabB->MakePixelPerfect();
    }
    if (WorldPlaceLabels)
        for (engine::Transform* child : std::vector<engine::Transform*>(WorldPlaceLabels->transform()->children())) engine::Object::Destroy(child->gameObject());
    if (DisplayParent)
        for (engine::Transform* child : std::vector<engine::Transform*>(DisplayParent->transform()->children()))
            if (child->gameObject()->name() == PlayerTouchObject::DestinationLabelName ||
                child->gameObject()->name() == PlayerTouchObject::DestinationMarkerName)
                engine::Object::Destroy(child->gameObject());
    ShowMap(1, "");
}

void MapWindow::OnWorldPlaceClicked(engine::Ref<engine::GameObject> place) {
    if (!place) return;
    if (CurrentView) CurrentView->SetActive(true);
    // The tapped object's name is used as the map's name, so objects in the world view must be
    // named like the rows of KnownMaps for taps on that map to work. ShowMap with kind 0 also
    // hides the world view.
    ShowMap(0, place->name());
}

void MapWindow::ShowMap(int32_t kind, std::string mapName) {
    if (Display) {
        // Has to come before the display is destroyed, since the label is reachable only through
        // Touch.
        if (Touch) Touch->DestroyNameLabel();
        engine::Object::Destroy(Display.get());
        Display = {};
        Touch = {};
    }
    for (auto& item : Items)
        if (item) engine::Object::Destroy(item.get());
    Items.clear();
    if (ListContent)
        for (engine::Transform* child : std::vector<engine::Transform*>(ListContent->transform()->children())) engine::Object::Destroy(child->gameObject());
    Display = InstantiateUnder(DisplayPrefab, DisplayParent ? DisplayParent->transform() : transform());
    if (ListPanel) {
        // Position and clip range are reset together, which brings a scrolled list back to its top
        // for the new entries.
        ListPanel->transform()->SetLocalPosition({398, 185, -2});
        ListPanel->SetClipRange({25, -241, 300, 536});
    }
    if (Highlight) Highlight->transform()->SetLocalPosition({0, 0, -6});
    if (WorldView) WorldView->SetActive(kind == 1);
    if (!Display) return;
    Touch = Display->GetComponent<PlayerTouchObject>();
    if (Touch) Touch->SetMapName(kind, mapName);
    // Npcs and Exits read the current map, so another map or the world leaves the list empty.
    if (kind == 0 && mapName == CurrentMapName()) BuildLists();
}

void MapWindow::BuildLists() {
    std::vector<std::string> names;
    for (const auto& npc : Npcs()) names.push_back(npc.name);
    for (const auto& exit : Exits()) names.push_back(exit.name);
    engine::Transform* parent = ListPanel ? ListPanel->transform() : transform();
    int n = 0;
    for (const auto& name : names) {
        auto item = InstantiateUnder(ItemPrefab, parent);
        // A missing prefab would fail for every further name too, so the loop ends here.
        if (!item) break;
        if (auto place = item->GetComponent<MapPlaceItem>()) {
            place->Window = engine::Ref<engine::GameObject>(gameObject());
            place->SetName(name);
        }
        // Entries stand 75 units apart, the third at y = -150. Seven take 525 of the 536 units
        // that ShowMap sets as clip height, which is why scrolling is enabled from the eighth on.
        item->transform()->SetLocalPosition({0, -75.0f * static_cast<float>(n), -5});
        item->transform()->SetLocalScale({1, 1, 1});
        Items.push_back(item);
        ++n;
    }
    if (ListScroll) ListScroll->SetEnabled(n > 7);
}

void MapWindow::OnPlaceClicked(engine::Ref<engine::GameObject> item) {
    if (!item) return;
    auto place = item->GetComponent<MapPlaceItem>();
    if (!place) return;
    if (Highlight) {
        Highlight->SetActive(true);
        Highlight->transform()->SetLocalPosition(item->transform()->localPosition());
    }
    StopAutomaticPlay();
    PlayerActor* hero = Hero();
    // Npcs are searched before exits, so with equal names the npc wins. Both lists are read
    // afresh, and an entry whose place has since gone starts no walk.
    for (const MapPlace& npc : Npcs()) {
        if (npc.name != place->Name) continue;
        WorldState::CollectName = npc.name;
        const engine::Vector2 cell = WorldState::ApproachCell(npc.x, npc.y);
        if (hero) hero->WalkTo(static_cast<int32_t>(cell.x), static_cast<int32_t>(cell.y));
        // Called after WalkTo, since it schedules the search for the hero's path. It gets the
        // npc's own cell, so the label shows that and not the approach cell.
        if (Touch) Touch->ShowMarkerForName(npc.name, npc.x, npc.y);
        return;
    }
    for (const MapPlace& exit : Exits()) {
        if (exit.name != place->Name) continue;
        WorldState::CollectName = exit.name;
        // Without a hero the exit's own cell stands in for his, and ExitApproach returns it
        // unchanged.
        const auto [x, y] = ExitApproach(exit.x, exit.y, hero ? hero->CellX : exit.x, hero ? hero->CellY : exit.y);
        WorldState::AutoWalkX = x;
        WorldState::AutoWalkY = y;
        if (hero) hero->WalkTo(x, y);
        if (Touch) Touch->ShowMarkerForName(exit.name, exit.x, exit.y);
        return;
    }
}

void MapWindow::PostWindowEvent() {
    // The window's own object travels with the event, so a receiver can tell which window posted
    // it.
    pops::PostLocalEvent(0x3000, EnvelopeData(std::make_shared<engine::Ref<engine::GameObject>>(gameObject())));
}

void MapWindow::PlayClick() { GameGlobals::PlayClickSound(); }
