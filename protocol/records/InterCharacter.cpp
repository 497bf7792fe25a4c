#include "protocol/records/InterCharacter.h"

#include "protocol/records/InterGoods.h"
#include "protocol/records/InterMountState.h"
#include "protocol/records/InterSlotEntry.h"
#include "protocol/records/InterStatRecord.h"

InterCharacter::InterCharacter() = default;
InterCharacter::~InterCharacter() = default;

bool InterCharacter::CheckHidden() {
    if (Hidden) return true;
    std::lock_guard lock(Monitor());
    for (int32_t slot = 0; slot <= LastSlot; ++slot) {
        const auto* entry = SlotTable.Find(slot);
        if (!entry || !*entry) continue;
        if ((*entry)->SlotValueB > 0 && slot == HidingSlot && Kind != OwnKind) {
            Hidden = true;
            return true;
        }
    }
    return false;
}

int32_t InterCharacter::GetVisibleCellX() { return CheckHidden() ? HiddenCell : CellX.Get(); }

int32_t InterCharacter::GetVisibleCellY() { return CheckHidden() ? HiddenCell : CellY.Get(); }

bool InterCharacter::HasSlotCountAbove1(int32_t slot) const {
    std::lock_guard lock(Monitor());
    const auto* entry = SlotTable.Find(slot);
    return entry && *entry && (*entry)->SlotValueB > 1;
}
