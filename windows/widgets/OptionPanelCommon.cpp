/*
 * Gives the option panels value copies of the player's goods and shared handles to goods
 * definitions. Both lookups go from the session to a live table and read it under that table's own
 * monitor, so a panel builds its rows with no lock held. A missing session, player or table gives
 * an empty result.
 */
#include "windows/widgets/OptionPanelCommon.h"

#include <mutex>

#include "core/DirectionUtil.h"
#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UIButtonMessage.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"

namespace options {

std::string IconKey(int32_t iconId) { return std::string(IconPrefix) + NumberFormat::ZeroPad(iconId) + std::string(IconSuffix); }

std::vector<BagEntry> BagSnapshot(bool bagOnly) {
    std::vector<BagEntry> out;
    auto session = GameGlobals::Session.Get();
    auto player = session ? session->GetPlayer() : nullptr;
    if (!player) return out;
    std::lock_guard lock(player->Monitor());
    // The map key is ignored: the record's own Position decides the filter and goes into the
    // entry.
    for (const auto& [position, record] : player->BagItems) {
        if (!record) continue;
        const int32_t at = record->Position;
        if (bagOnly && (at < 0 || at > 99)) continue;
        // Positional initialisation, so the order here must follow BagEntry's fields.
        out.push_back({at, record->GoodsId, record->Value02, record->StackCount, record->AttrValue, record->AttrKind,
                       {record->Socket1, record->Socket2, record->Socket3, record->Socket4}});
    }
    return out;
}

std::shared_ptr<InterGoodsTemplate> FindTemplate(int32_t goodsId) {
    auto session = GameGlobals::Session.Get();
    auto table = session ? session->GetGoodsTemplates() : nullptr;
    if (!table) return nullptr;
    std::lock_guard lock(table->Monitor());
    auto* found = table->Find(goodsId);
    // The shared pointer is copied before the lock is released, so the definition outlives a later
    // change of the table.
    return found ? *found : nullptr;
}

int32_t RateBonusOf(const InterGoodsTemplate& goods) {
    const auto* value = goods.Integer(22);
    return value ? static_cast<int32_t>(*value) : 0;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

int KindOfPosition(int32_t position) {
    for (int k = 0; k < KindCount; ++k)
        if (k != 7 && KindPositions[static_cast<size_t>(k)] == position) return k;
    return -1;
}

void AimAtKind(UIButtonMessage& button, int kind) {
    button.functionName = "SelectKind";
    button.argument = kind;
}

}  // namespace options
