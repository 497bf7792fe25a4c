#pragma once
// The ground of the current map and the view on the hero. When a newly entered map's grid arrives it
// takes the map size from it, shows a stretched overview of the whole map, then streams the full
// ground tiles around the hero (from the package for a few maps, else from the local cache, filled from
// the content server). Every hero tick it steps the registry's characters, moves those in view,
// centres the view on the hero and clamps it to the map. Once the first tile shows it tells the
// interface that the map is shown. At its start it copies the start-up settings into the holders.
// Ground images are read, saved to the cache and decoded on a thread of their own (TileDecoder); the
// frame only makes the texture and places it, one tile a frame.
//
// Map pixels: a cell is 48 x 32, y grows downwards; world y is the negated pixel y.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class EnvelopeQueue;
class MapGrid;
class TileDecoder;
class UILabel;
class UIPanel;
class MessageEnvelope;
namespace engine {
class GameObject;
class Prefab;
class Texture2D;
class Transform;
}  // namespace engine

class MapView : public engine::MonoBehaviour {
public:
    static constexpr int32_t GridKind = 0x1001;
    static constexpr int32_t TargetFrameRate = 45;
    static constexpr int32_t BlinkCount = 6;  // characters in view that show the hero's indicator
    static constexpr std::string_view StartLog = "map view started";
    static constexpr std::string_view ShownInvokeName = "OnMapShown";
    // Map names containing one of these show the special-map marker.
    static constexpr std::array<std::string_view, 4> SpecialMapMarks{"arena", "trial", "siege", "raid"};
    static constexpr std::string_view BarSeparator = "/";
    // The map banner below the interface's HUD (GameGlobals::HudObject) and the banner's sliding panel.
    static constexpr std::string_view BannerName = "MapBanner";
    static constexpr std::string_view BannerSprite = "map_banner";
    static constexpr std::string_view BannerPanelName = "MapBannerPanel";
    // Maps whose tiles are 512 pixels at full resolution (all others: 1024 at half resolution).
    static constexpr std::array<std::string_view, 8> FullResolutionMaps{"hall",  "cellar", "vault", "tower",
                                                                        "crypt", "study",  "den",   "forge"};
    // Maps whose tiles are in the package.
    static constexpr std::array<std::string_view, 2> PackagedMaps{"home", "arena"};

    // View centre and half view size in map pixels, read by display objects.
    static inline int32_t CentreX = 0;
    static inline int32_t CentreY = 0;
    static inline int32_t HalfWidth = 0;
    static inline int32_t HalfHeight = 0;
    static bool IsInView(int32_t x, int32_t y);

    MapView();
    ~MapView() override;
    static void DescribeMessages(engine::MessageTable& table);

    engine::Ref<engine::GameObject> BannerObject;
    engine::Ref<UIPanel> BannerPanel;
    // The interface's map-name label and its special-map marker.
    engine::Ref<UILabel> MapNameLabel;
    engine::Ref<engine::GameObject> SpecialMapMarker;
    // The bar panel: its value label and its bar object.
    engine::Ref<UILabel> BarLabel;
    engine::Ref<engine::GameObject> BarObject;
    std::shared_ptr<MapGrid> Grid;
    engine::Ref<engine::GameObject> Overview;
    std::shared_ptr<engine::Prefab> TilePrefab;   // an object with a QuadRenderer: the overview and every tile
    std::vector<std::vector<int32_t>> TileMarks;  // [column][row]: 1 where a tile is placed
    engine::Ref<engine::Transform> TileParent;
    engine::Ref<engine::Transform> OverviewParent;
    std::shared_ptr<engine::Prefab> LabelPrefab;
    engine::Ref<engine::GameObject> Cover;
    std::shared_ptr<EnvelopeQueue> Queue;  // envelopes of LoadEvents::MapGridLoaded, any thread
    uint32_t BarValue = 0;
    uint32_t BarMax = 0;
    int32_t LoadState = 0;  // 0 idle, 1 loading, 2 shown
    int32_t WidthCells = 0;
    int32_t HeightCells = 0;
    int32_t PixelWidth = 0;
    int32_t PixelHeight = 0;
    int32_t LastStepTime = 0;
    float CameraSize = 0.0f;
    // Tiles placed so far (tests and diagnostics).
    int32_t TilesPlaced = 0;

    void Begin();
    void OnMapGridLoaded(const std::shared_ptr<MessageEnvelope>& envelope);
    void DrainQueue();
    void StepEntities();
    // The game clock may not run ahead of the real one: when the scaled clock gains more than
    // ClockGuardRatio times the real time plus ClockGuardSlack within a window of ClockGuardWindow real
    // seconds, the player goes back to the login screen (local event 0x1600). False when it tripped.
    bool GuardClock();
    static constexpr double ClockGuardRatio = 1.25;
    static constexpr double ClockGuardSlack = 2.0;
    static constexpr double ClockGuardWindow = 30.0;
    static constexpr int32_t ReturnToLoginKind = 0x1600;
    void SetMapSize(const std::shared_ptr<MapGrid>& grid);
    // Finds the map banner and its panel below the HUD; missing objects are skipped.
    void BindBanner();
    // The banner's clip range arrives at x = 0.
    void FinishReveal();
    void AddLabel(const std::string& text, int32_t cellX, int32_t cellY);
    void Clear();
    void Reset();
    void OnMapShown();
    engine::Coroutine LoadRoutine();
    void AdjustEdgeTile(engine::GameObject& tile, int32_t column, int32_t row, int32_t tilesX, int32_t tilesY);

    static int32_t TileSizeFor(std::string_view mapName);
    // Tiles that could not be saved in the cache and were shown from the downloaded bytes.
    int32_t TilesShownUnsaved = 0;

private:
    bool saveFailureLogged_ = false;

public:

protected:
    void Start() override { Begin(); }
    void Update() override;
    void OnDestroy() override;

private:
    // A tile's texture, made from the pixels the decoder's thread read and decoded; null when none.
    using TextureSlot = std::shared_ptr<std::shared_ptr<engine::Texture2D>>;
    engine::Coroutine LoadTile(int32_t column, int32_t row, TextureSlot out);
    TileDecoder& Decoder();
    // Logs the first tile the cache could not keep.
    void NoteSaveFailure(const std::string& path);
    engine::Ref<engine::GameObject> MakeQuad(const std::shared_ptr<engine::Texture2D>& texture, engine::Transform* parent);
    void PlaceTile(const std::shared_ptr<engine::Texture2D>& texture, int32_t column, int32_t row, int32_t tilesX,
                   int32_t tilesY);
    void ReadCameraSize();
    double guardGameStart_ = -1;
    double guardRealStart_ = -1;
    // True for a placed tile and for any cell outside the marks (nothing may be placed there).
    bool TileMarked(int32_t column, int32_t row) const;

    bool subscribed_ = false;
    engine::CoroutineHandle loadRoutine_;
    std::unique_ptr<TileDecoder> decoder_;
};
