#pragma once
// The player's storage: a grid of slots beside the bag where goods with storage positions (1000 + slot)
// show as item cells. Goods move between bag and storage by dragging and back to the bag from the
// detail panel; every move is a request (0x3620) and the window redraws a position when the server
// reports it. The last cell buys further slots. The window lives in the interface scene; opening the
// storage bag tells it to build.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Hook.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "ui/TapAway.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine
class AvatarPreview;
class InterStatRecord;
class MainUiManager;
class StorageItemCell;
class UIInput;
class UILabel;
class UIScrollBar;
class UITexture;

class StorageWindow : public engine::MonoBehaviour {
public:
    static constexpr int32_t FirstPosition = 1000;
    static constexpr int32_t LastPosition = 1999;
    static constexpr int32_t BaseCells = 49;
    static constexpr int32_t TableRows = 1000;
    static constexpr int32_t MaxSlotCells = 999;
    static constexpr int32_t BagPositions = 49;
    static constexpr int Columns = 4;
    static constexpr float Pitch = 130;
    static constexpr float OriginX = -200;
    static constexpr float OriginY = 191.4f;
    static constexpr float DragThreshold = 65;
    static constexpr float SlideBackSeconds = 0.2f;
    static constexpr int32_t PricePerSlot = 200;
    static constexpr int32_t IconRequester = 4355;     // 0x1103
    static constexpr int32_t DetailIconRequester = 1026;  // 0x402
    static constexpr int32_t ClosedEvent = 0x1102;
    static constexpr int32_t TouchedEvent = 0x3000;
    static constexpr std::string_view SlotNamePrefix = "Slot";
    static constexpr std::string_view CellNamePrefix = "Item";
    static constexpr std::string_view BagFullNotice = "Your bag is full";
    static constexpr std::string_view DefaultExpandCount = "1";
    static constexpr std::string_view ObjectName = "StorageWindow";
    static constexpr int StorageBagId = 46;  // the bag window beside which the grid lives

    // The bag's hooks (windows/widgets/StorageSeams.h): its extra slots and its drop handler.
    static std::function<int32_t()>& ExtraSlots();
    static std::function<bool(float x, float y, int32_t goodsId, int32_t position)>& BagDrop();

    struct Slot {
        int32_t occupant = -1;  // index into ItemCells, -1 free
        float x = 0, y = 0;
    };

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    // Where slot i sits in the grid.
    static engine::Vector3 SlotPlace(int32_t slot, float depth);
    // How many slots a drag of that distance moves along one axis: 0 below the threshold.
    static int32_t DragSteps(float distance);

    void OpenStorage();
    void OnPositionChanged(int32_t position);
    void OnSizeChanged();
    void OnIconReady(std::string iconKey);
    void OnCellTapped(engine::Ref<engine::GameObject> cell);
    void OnCellDragEnd(std::shared_ptr<std::vector<float>> values);
    bool AcceptDrop(float x, float y, int32_t goodsId, int32_t sourcePosition);
    void TakeOut();
    void OpenExpand();
    void ConfirmExpand();
    void CancelExpand();
    void Refresh();
    void Close();
    // Close without the report: the bag it stands beside went first.
    void PutAway();
    void OnDetailPressed();

    static constexpr const char* HookOwner = "StorageWindow";
    CELLREALM_HOOK(Manager, engine::Ref<MainUiManager>);
    engine::Ref<engine::GameObject> Content;
    engine::Ref<engine::GameObject> SlotPrefab;
    engine::Ref<engine::GameObject> ExpandPrefab;
    engine::Ref<engine::GameObject> ItemCellPrefab;
    engine::Ref<engine::GameObject> SlotRoot;
    engine::Ref<engine::GameObject> ItemRoot;
    engine::Ref<engine::GameObject> StorageArea;
    engine::Ref<AvatarPreview> Detail;
    engine::Ref<UILabel> DetailLabel;
    engine::Ref<engine::GameObject> ExpandDialog;
    engine::Ref<UIInput> ExpandInput;
    engine::Ref<UILabel> ExpandPrice;
    engine::Ref<UIScrollBar> ExpandScrollBar;
    std::string IconShader;
    bool Rebuild = true;

    int32_t SlotCount = 0;
    std::vector<Slot> SlotTable = std::vector<Slot>(TableRows);
    std::vector<engine::Ref<engine::GameObject>> SlotCells;
    std::vector<engine::Ref<StorageItemCell>> ItemCells;
    std::vector<engine::Ref<StorageItemCell>> CellPool;
    std::map<std::string, std::shared_ptr<engine::Material>> MaterialCache;
    TapAway DetailAway;
    bool DetailKeepOnce = false;
    // The goods in the detail panel, by position and id: take-out checks they are still there.
    int32_t DetailPosition = -1;
    int32_t DetailGoodsId = 0;
    engine::Vector3 DetailCellAt{};  // the pressed cell, which the tip stands beside

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Coroutine BuildRoutine();
    engine::Coroutine ExpandPriceRoutine();
    engine::Coroutine DetailRoutine(std::string iconKey);
    void ComputeSlots();
    // Stretches the storage area down to the grid's last row (never smaller than the layout made it).
    // The grid's bar takes the grid's length once its cells stand.
    void FitBarToGrid();
    void FitAreaToGrid();
    void RebuildSlotCells();
    void RebuildItemCells();
    void Renumber();
    engine::Ref<StorageItemCell> TakeCell();
    void ReturnCell(const engine::Ref<StorageItemCell>& cell);
    void FillCell(StorageItemCell& cell, std::shared_ptr<InterStatRecord> record, size_t index);
    std::shared_ptr<engine::Material> IconMaterial(const std::string& key, bool fetch);
    bool InsideArea(engine::Vector3 at) const;
    bool areaKnown_ = false;
    engine::Vector3 areaCentre_{};  // the layout's area
    engine::Vector3 areaSize_{};
    int32_t SlotOf(const StorageItemCell& cell) const;
    bool ValidSlot(int32_t slot) const { return slot >= 0 && slot < SlotCount - 1 && slot < TableRows; }
    bool started_ = false;
    bool open_ = false;
};

// One item cell of the storage: the goods record it shows and its drag. A tap reports the cell to the
// window; a drag moves it with the touch and reports where it was let go.
class StorageItemCell : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void OnClick();
    void OnPress(bool pressed);
    void OnDrag(engine::Vector2 delta);

    std::shared_ptr<InterStatRecord> Record;
    engine::Ref<UITexture> Icon;
    engine::Ref<UILabel> CountLabel;
    engine::Ref<StorageWindow> Window;
    engine::Ref<engine::GameObject> DragTarget;  // the item root, whose space the drag runs in
    std::string IconKey;
    int32_t Index = 0;
    bool Bound = false;
    engine::Vector3 DragStart;
    bool Dragged = false;
};
