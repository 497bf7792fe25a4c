#pragma once
// The trading panel's sell dialog: bag goods dropped onto it are listed on a grid with their counts,
// the totals in the normal and the bound balance are shown, and a confirmation sells them all to the
// trading character, one request (0x3440) per unit.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Hook.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "protocol/records/CurrencyNames.h"

class CostActionEntryCell;
class CostActionPanel;
class InterStatRecord;
class MainUiManager;
class UILabel;
class UIScrollPanel;
namespace engine {
class Transform;
}

class BagItemActionDialog : public engine::MonoBehaviour {
public:
    static constexpr std::string_view ObjectName = "BagItemActionDialog";
    // The window whose kept component holds the dialog: the manager reaches the dialog as its companion.
    static constexpr int KeeperWindowId = 17;
    static constexpr int SlotCount = 48;
    static constexpr int Columns = 5;
    static constexpr float OriginX = -300;
    static constexpr float OriginY = 157;
    static constexpr float Spacing = 150;
    static constexpr int32_t IconRequester = 1026;
    static constexpr std::string_view DefaultQuantity = "1";
    static constexpr std::string_view EmptyNotice = "Drop goods here to sell them";
    static constexpr std::string_view NormalSuffix = currency_names::GoldUnit;
    static constexpr std::string_view BoundSuffix = currency_names::BoundGoldUnit;
    static constexpr std::string_view TotalSeparator = " + ";

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    static engine::Vector3 GridPlace(int index, float z);
    // The sale value of one unit of goods of that definition price (at least 1).
    static int64_t UnitValue(const InterStatRecord& record, int32_t goodsId, int32_t price);

    void ShowQuantityDialog(std::shared_ptr<InterStatRecord> record);
    void ConfirmQuantity();
    void CancelQuantity();
    void AddItem(std::shared_ptr<InterStatRecord> record, int32_t count);
    void AttachBagRecords(int32_t position);
    void ShowTotals();
    void HideTotals();
    void Confirm();
    void Clear();
    void OnClick();
    // Forgets the entry of that bag position (its cell was lifted out).
    void RemoveEntry(int32_t position);

    engine::Ref<engine::GameObject> SlotPrefab;
    engine::Ref<engine::GameObject> SlotParent;
    engine::Ref<engine::GameObject> EntryPrefab;
    engine::Ref<engine::GameObject> EntryParent;
    engine::Ref<UIScrollPanel> ScrollPanel;
    std::vector<engine::Ref<CostActionEntryCell>> Entries;
    std::vector<engine::Ref<engine::GameObject>> EntryObjects;
    engine::Ref<engine::GameObject> QuantityDialog;
    engine::Ref<UILabel> QuantityName;
    engine::Ref<UILabel> QuantityLabel;
    std::shared_ptr<InterStatRecord> Asked;
    engine::Ref<UILabel> TotalsLabel;
    engine::Ref<engine::GameObject> ConfirmObject;
    engine::Ref<engine::GameObject> DropArea;
    engine::Ref<CostActionPanel> Owner;
    static constexpr const char* HookOwner = "BagItemActionDialog";
    CELLREALM_HOOK(Manager, engine::Ref<MainUiManager>);
    std::string IconShader;
    uint32_t CharacterId = 0;

protected:
    void Awake() override;
    void Start() override;

private:
    void BuildSlots();
    void LayoutEntries();
    bool started_ = false;
};
