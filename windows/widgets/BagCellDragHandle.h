#pragma once
// Makes a goods cell react to touch: a tap shows the goods' tip, a press held 0.4 s without moving
// lifts the cell so that the finger drags it (through the kit's drag component), and releasing a
// lifted cell reports the drop to the owner. Two owners use it: the bag window (through BagCellOwner)
// and the avatar item window (through AvatarCellOwner), so that this library depends on neither.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

class InterStatRecord;
class MainUiManager;

// The bag window as its cells and other families' windows see it: a cell's tap shows the tip, a release
// after a lift ends the drag (the cell's index, the move in x and y, the handle's fourth value); the
// trading windows show a slot's cell again or take some of its count.
class BagCellOwner {
public:
    virtual ~BagCellOwner() = default;
    virtual void ShowItemTip(engine::GameObject* cell) = 0;
    virtual void EndDrag(std::array<float, 4> drop) = 0;
    virtual void SelectSlot(int position) = 0;
    virtual void SelectSlotWithCount(int position, int taken) = 0;

    // Where goods dragged out of the bag opened to sell (mode 1) go first: the shop id, the drop's world
    // point and the goods; true when the trading panel took them. Empty until the trading windows set it.
    static std::function<bool(uint32_t shopId, engine::Vector3 at, std::shared_ptr<InterStatRecord> record)>& SaleDrop();
    // The bag opened to sell (window 66), else the bag (window 4), as the manager holds it; null when
    // neither is there.
    static BagCellOwner* OpenBag(const MainUiManager& manager);
};

// The avatar item window's side of a cell's touches: a tap shows the tip, a drop after a lift offers
// the goods (local x and y, the goods id, the bag position, the cell).
class AvatarCellOwner {
public:
    virtual ~AvatarCellOwner() = default;
    virtual void ShowItemTip(engine::GameObject* cell) = 0;
    virtual bool PlaceTip(float x, float y, int32_t goodsId, int32_t position, engine::GameObject* cell) = 0;
};
class UIDragObject;
class UIScrollPanelDragRelay;

class BagCellDragHandle : public engine::MonoBehaviour {
public:
    static constexpr float LiftSeconds = 0.4f;
    static constexpr float MoveThreshold = 2.0f;
    static constexpr float LiftedZ = -250.0f;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<engine::GameObject> AvatarOwner;  // owner when OwnerIsBag is clear
    engine::Ref<engine::MonoBehaviour> BagOwner;  // a BagCellOwner
    std::string MessageName;
    std::string DragName;  // a release is handled only when this is not empty
    engine::Ref<UIDragObject> Drag;
    engine::Ref<UIScrollPanelDragRelay> ScrollRelay;
    engine::Ref<engine::GameObject> GridParent;
    bool OwnerIsBag = true;
    bool MessageMode = true;
    int Index = 0;
    int OwnerValue = 0;
    engine::Vector3 PressStart;
    bool Holding = false;
    bool DragAllowed = true;
    float HoldTimer = 0;
    float FourthValue = 1;
    bool Moved = false;
    bool Pressed = false;
    bool Locked = false;

    void OnPress(bool pressed);
    void OnDrag(engine::Vector2 delta);
    void OnClick();
    // The lift itself (the per-frame step calls it after the hold).
    void Lift();
    bool Lifted() const;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Transform* OwnerTransform() const;
    AvatarCellOwner* Avatar() const;
    BagCellOwner* Bag() const;
};
