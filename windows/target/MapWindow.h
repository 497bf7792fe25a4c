#pragma once
// Window 40: a picture of the current map (or another map, or the world) with the hero, the walk and
// the destination, name labels of the map's NPCs and exits, and a list of them beside it. A touch on
// the picture walks the hero there (an open cell) or shows a notice (a blocked one); on another map's
// picture it travels or asks the server to take the hero there. Pictures are downloaded as bundles
// from the content server, one per map, named by the map's percent-encoded name. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

class UILabel;
class UIPanel;
class UISprite;
class UITexture;
class UIScrollPanel;
namespace engine {
class Collider;
class GameObject;
class Texture;
}  // namespace engine

// The plain component on the display prefab's root.
class MapDisplayRoot : public engine::MonoBehaviour {
public:
    std::string Name;
};

// One entry of the window's list: an NPC's or an exit's name.
class MapPlaceItem : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);
    void SetName(std::string name);
    void OnClick();
    std::string Name;
    engine::Ref<UILabel> Label;
    engine::Ref<engine::GameObject> Window;  // receives OnPlaceClicked
};

// A place of the current map: an NPC or an exit, with its cell.
struct MapPlace {
    std::string name;
    int32_t x = 0;
    int32_t y = 0;
};

// The map display inside the window.
class PlayerTouchObject : public engine::MonoBehaviour {
public:
    static constexpr std::string_view PicturePath = "maps/picture/";
    static constexpr std::string_view PictureSuffix = ".bundle";
    static constexpr std::string_view WorldPicturePath = "maps/picture/world.bundle";
    static constexpr std::string_view BlockedNotice = "You cannot walk there.";
    static constexpr std::string_view NoPermissionNotice = "Travelling to that map needs a travel privilege.";
    static constexpr std::string_view DestinationLabelName = "DestinationLabel";
    static constexpr std::string_view DestinationMarkerName = "DestinationMarker";
    static constexpr std::string_view CursorName = "Cursor";
    static constexpr std::string_view DotContainerName = "Dots";
    static constexpr std::string_view MarkerContainerName = "Markers";
    static constexpr std::string_view LabelPrefab = "Prefabs/Target/MapNameLabel";
    static constexpr std::string_view DotPrefab = "Prefabs/Target/MapDot";
    static constexpr std::string_view TextBefore = "(";
    static constexpr std::string_view TextBetween = ", ";
    static constexpr std::string_view TextAfter = ")";
    static constexpr float PictureWidth = 782;
    static constexpr float PictureHeight = 533;
    static constexpr float WorldWidth = 1040;

    // A known map of the world picture: its size in cells, the name travel uses and whether a touch walks
    // (through the exits) or asks the server.
    struct KnownMap {
        std::string_view name;
        std::string_view travelName;
        int32_t width;
        int32_t height;
        bool walk;
    };
    static const std::vector<KnownMap>& KnownMaps();
    static const KnownMap* FindKnownMap(std::string_view name);

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void Start() override;
    void Update() override;

    void SetMapName(int32_t kind, std::string name);
    void SetTexture(const std::shared_ptr<engine::Texture>& texture);
    void DestroyNameLabel();
    void OnTouch();
    // A touch at a world point of the picture.
    void TouchAt(engine::Vector3 world);
    void ShowMarkerForName(const std::string& name, int32_t x, int32_t y);
    void UpdatePathStep();
    void PlaceHeroMarker();
    engine::Coroutine LoadMapImage();
    engine::Coroutine LoadWorldImage();

    // The picture's size and offset when a w x h picture is fitted into the area, keeping its shape.
    struct Fit {
        float width, height, offsetX, offsetY;
    };
    static Fit FitPicture(float w, float h, float areaWidth, float areaHeight);
    // The picture's address for a map name: the name percent-encoded.
    static std::string PictureAddress(const std::string& base, const std::string& mapName);
    static std::string PercentEncode(std::string_view text);

    engine::Ref<UITexture> Picture;
    engine::Ref<engine::Collider> TouchArea;
    std::string MapName;
    int32_t Kind = 0;
    engine::Ref<engine::GameObject> HeroMarker;
    engine::Ref<engine::GameObject> DestinationMarker;
    engine::Ref<UILabel> DestinationLabel;
    engine::Ref<engine::GameObject> Cursor;
    engine::Ref<engine::GameObject> MarkerContainer;
    engine::Ref<engine::GameObject> DotContainer;
    std::vector<engine::Ref<engine::GameObject>> Dots;
    std::vector<engine::Ref<UILabel>> PlaceLabels;
    float RefreshTimer = 0;  // milliseconds
    float MarkerSize = 14;
    engine::Vector2 PictureSize{0, 0};  // pixels of the loaded picture; 0 until one is loaded

private:
    bool ShowsCurrentMap() const;
    engine::Vector3 MapRelative(float pixelX, float pixelY) const;
    engine::Ref<engine::GameObject> MakeDot(engine::Vector3 position, engine::Vector3 scale);
    void EnsureDestinationMarker();
    void ClearDots();
    void BeginWalk();
    // The coordinates `rise` above the point (below it where negative).
    void SetDestinationLabel(engine::Vector3 at, int32_t x, int32_t y, float rise = 30);
    engine::Ref<engine::GameObject> AddMarker(engine::Vector3 at, float size, const std::string& label, bool npc);
};

class MapWindow : public engine::MonoBehaviour {
public:
    static constexpr std::string_view DisplayPrefab = "Prefabs/Target/MapDisplay";
    static constexpr std::string_view ItemPrefab = "Prefabs/Target/MapPlaceItem";
    static constexpr std::string_view SelectedTab = "tab_grp_1";
    static constexpr std::string_view UnselectedTab = "tab_grp_0";

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayouts();

    void Start() override;

    void ShowCurrentMapTab();
    void ShowWorldMapTab();
    void ShowMap(int32_t kind, std::string mapName);
    void BuildLists();
    void OnPlaceClicked(engine::Ref<engine::GameObject> item);
    void OnWorldPlaceClicked(engine::Ref<engine::GameObject> place);
    void PostWindowEvent();
    void PlayClick();

    // Where the chosen destination lies on the picture and its label text; kept across windows.
    struct WalkMarks {
        engine::Vector3 point{0, 0, 0};
        std::string text;
    };
    static WalkMarks& Destination();

    // The current map's NPCs and exits, copied under the map's lock.
    static std::vector<MapPlace> Npcs();
    static std::vector<MapPlace> Exits();
    // The cell walked to for an exit: 3 cells toward the hero on each axis where the hero is further.
    static std::pair<int32_t, int32_t> ExitApproach(int32_t x, int32_t y, int32_t heroX, int32_t heroY);

    engine::Ref<engine::GameObject> DisplayParent;
    engine::Ref<UIPanel> ListPanel;
    engine::Ref<UIScrollPanel> ListScroll;
    engine::Ref<engine::GameObject> ListContent;
    engine::Ref<engine::GameObject> Highlight;
    engine::Ref<engine::GameObject> WorldView;
    engine::Ref<engine::GameObject> CurrentView;
    engine::Ref<engine::GameObject> WorldPlaceLabels;
    engine::Ref<UISprite> TabA;
    engine::Ref<UISprite> TabB;

    engine::Ref<engine::GameObject> Display;
    engine::Ref<PlayerTouchObject> Touch;
    std::vector<engine::Ref<engine::GameObject>> Items;
};
