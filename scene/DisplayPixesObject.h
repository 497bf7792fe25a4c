#pragma once
// The base of everything shown on the map grid: labels, effect objects, animated map objects,
// characters, monsters and NPCs. It maps cells to pixels and pixels to the local position, carries the
// name plate and a tick schedule of its own, and offers the operations through which the scene
// controller, the registry, the map view and the entity actions drive any kind of map object.
//
// Map pixels: a cell is 48 x 32, y grows downwards. The local position in the map root is
// (pixel x, -pixel y, -pixel y / 100), so lower rows are drawn nearer the camera.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"

class ActorMarker;
class EntityRegistry;
class UILabel;
class tk2dBaseSprite;

class DisplayPixesObject : public engine::MonoBehaviour {
public:
    static constexpr int32_t CellWidth = 48;
    static constexpr int32_t CellHeight = 32;
    static constexpr int32_t NpcKind = 500;
    static constexpr int32_t OtherPlayerKind = 501;
    static constexpr int32_t MonsterKind = 502;
    static constexpr int32_t GroundObjectKind = 503;
    static constexpr int32_t CompanionKind = 504;
    static constexpr int32_t CreatureKindA = 505;
    static constexpr int32_t CreatureKindB = 507;
    static constexpr int32_t HeroKind = 999;
    // Around the record's suffix number: the measured form and the shown form of the name.
    static constexpr std::string_view SuffixOpen = "(";
    static constexpr std::string_view SuffixClose = ")";
    static constexpr std::string_view ShownSuffixOpen = "[c8c8c8](";
    static constexpr std::string_view ShownSuffixClose = ")[-]";

    std::weak_ptr<EntityRegistry> Registry;
    std::string Name;
    engine::Ref<UILabel> NameLabel;
    engine::Ref<engine::Component> LabelPart;
    // Sprite layers: the object's own sprite, then the four parts an actor's body draws on.
    std::array<engine::Ref<tk2dBaseSprite>, 5> Parts;
    engine::Ref<engine::Component> MarkIcon;
    engine::Ref<ActorMarker> Marker;
    bool MarkerHidden = false;
    engine::Ref<engine::GameObject> AuraObject;
    engine::Ref<tk2dBaseSprite> SlotItemSprite;
    bool StatusGroup0 = false;
    bool StatusGroup1 = false;
    bool StatusGroup5 = false;
    bool StatusGroup20A = false;
    bool StatusGroup20B = false;
    bool StatusGroupC = false;
    bool StatusGroupD = false;
    bool RideEnabled = false;
    bool RideBlocked = false;
    bool Suspended = false;  // the body is not drawn while set
    bool AuraRequested = false;
    bool TrackLabelBounds = false;

    uint32_t Id = 0;  // the server's id; 0 = none
    int32_t CellX = 0;
    int32_t CellY = 0;
    int32_t CellCover = 0;
    int32_t PixelX = 0;  // may lie between cells while an actor steps
    int32_t PixelY = 0;
    int32_t PickPriority = 0;
    int32_t IsHero = 0;
    int32_t Kind = 0;  // 500 NPC, 501 another player, 502 monster, 503 ground object, 504 companion, 999 the hero
    bool TrackHeroLabel = false;
    int32_t FigureValue = 150;
    engine::Rect LabelBounds{0, 0, 0, 0};
    engine::Vector2 TouchOffset{0, 0};
    bool Unselectable = false;
    bool Alive = true;
    int32_t NextTickTime = 0;  // ms; 0 = not started
    int32_t TickInterval = 48;
    int32_t PlateOffset = 48;

    // Registry bookkeeping: the registry's hidden set, and its two flag lists.
    bool HiddenByLimit = false;
    bool ListedAsActor = false;     // in the registry's tick list
    bool ListedAsAnimated = false;  // in the registry's update list
    int32_t OwnedByPlayer = 0;      // non-zero on a companion of the local player

    // Name and title labels, bars and the flag: five interface components, each switched through its
    // game object, then one game object. Missing or destroyed parts are skipped.
    std::array<engine::Ref<engine::Component>, 5> OverlayParts;
    engine::Ref<engine::GameObject> OverlayObject;

    // Activates or deactivates the overlay parts, in order.
    void SetOverlaysActive(bool active) {
        if (active) MakeOverlayParts();
        for (const auto& part : OverlayParts) {
            if (engine::Component* component = part.get()) {
                if (engine::GameObject* object = component->gameObject()) object->SetActive(active);
            }
        }
        if (engine::GameObject* object = OverlayObject.get()) object->SetActive(active);
    }

    // Makes the overlay parts left to be made on first use, before they are shown together.
    virtual void MakeOverlayParts() {}

    virtual void SetCell(int32_t x, int32_t y);
    virtual int32_t GetLogicCellY() { return CellY; }
    virtual int32_t GetLogicCellX() { return CellX; }
    virtual int32_t GetCellY() { return CellY; }
    virtual int32_t GetCellX() { return CellX; }
    virtual void RefreshLabelBounds(int32_t value);
    virtual bool CanBeSelected(bool, bool /*restrict*/) { return false; }
    // Places the transform at (PixelX, -PixelY, -PixelY / 100).
    virtual void UpdatePosition() { PlaceAtPixel(); }
    virtual void Notify(int32_t) {}
    virtual void Step() {}
    virtual bool HitTest(int32_t /*x*/, int32_t /*y*/) { return false; }
    virtual void AttachRegistry(const std::shared_ptr<EntityRegistry>& owner) { Registry = owner; }
    // Drops the plate references and the registry, and destroys the object; subclasses treat false as
    // a reset for reuse.
    virtual void Release(bool destroy);
    virtual void Setup(const std::string& name, int32_t rgb, int32_t a, int32_t b, bool mark);
    // Brings the schedule up to now without running the missed steps; returns the new due time.
    virtual int32_t AdvanceTimer(int32_t now);
    // The object's tick at now (ms): true when it stepped. Only actors step.
    virtual bool StepIfDue(int32_t /*now*/) { return false; }

    // Setup, then creates or destroys the marker.
    void SetName(const std::string& name, int32_t rgb, bool mark);
    void RefreshLabel() { RefreshLabelBounds(0); }

    // The x offset of the mark icon after a measured text: 10 pixels a wide character, 5 for others.
    static int32_t MeasuredWidth(std::string_view text);
    static bool IsWideCharacter(char32_t c);

protected:
    void PlaceAtPixel();
};

// The marker shown over an actor; it knows the actor it belongs to.
class ActorMarker : public engine::MonoBehaviour {
public:
    engine::Ref<DisplayPixesObject> Owner;
};
