/*
 * Answers the description builder's lookups from a live session. A table lookup fetches the
 * current table as a shared pointer, gives an empty result when the session has none, and
 * otherwise hands back shared pointers that remain usable after the table's monitor is released.
 * The static entry point wraps a session in a short-lived source and runs the builder over it, so
 * nothing is cached between two descriptions.
 */
#include "protocol/describe/GameSessionDescriptionSource.h"

#include <mutex>

#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/describe/DescriptionBuilder.h"
#include "protocol/records/InterEquipWindow.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterPlayer.h"

std::shared_ptr<InterPlayer> GameSessionDescriptionSource::Player() const { return session_.GetPlayer(); }

std::shared_ptr<InterGoodsTemplate> GameSessionDescriptionSource::FindGoodsTemplate(int32_t id) const {
    auto table = session_.GetGoodsTemplates();
    if (!table) return nullptr;
    std::lock_guard lock(table->Monitor());
    return table->Get(id);
}

// The monitor is held for the whole walk, visit calls included, so a visitor should be short and
// should not wait for a thread that needs this table. Entries holding a null pointer are skipped,
// which is why visit can take a reference.
void GameSessionDescriptionSource::ForEachGoodsTemplate(
    const std::function<void(const InterGoodsTemplate&)>& visit) const {
    auto table = session_.GetGoodsTemplates();
    if (!table) return;
    std::lock_guard lock(table->Monitor());
    for (const auto& [id, goods] : *table) {
        if (goods) visit(*goods);
    }
}

std::shared_ptr<InterEquipWindow> GameSessionDescriptionSource::FindEquipWindow(int32_t key) const {
    auto table = session_.GetEquipWindows();
    if (!table) return nullptr;
    std::lock_guard lock(table->Monitor());
    return table->Get(key);
}

std::shared_ptr<InterEquipWindow> GameSessionDescriptionSource::FindOwnerEquipWindow(int32_t owner,
                                                                                     int32_t key) const {
    auto owners = session_.GetEquipWindowsByOwner();
    if (!owners) return nullptr;
    // Declared outside the block so that the owner's inner table outlives the outer lock. The
    // outer monitor is released before the inner one is taken, so this lookup never holds both;
    // ParseMessage34C6 nests them, outer first.
    std::shared_ptr<EquipWindowTable> table;
    {
        std::lock_guard lock(owners->Monitor());
        table = owners->Get(owner);
    }
    if (!table) return nullptr;
    std::lock_guard lock(table->Monitor());
    return table->Get(key);
}

int32_t GameSessionDescriptionSource::RatioDivisor() const {
    // Relaxed order makes the read itself atomic but orders nothing else: other session data
    // written near this value may not be visible yet.
    return session_.Settings3F48A[2].load(std::memory_order_relaxed);
}

std::string GameSessionDescriptionSource::ImagePath() const { return session_.GetImagePath(); }

std::optional<std::vector<std::pair<int32_t, int32_t>>> GameSessionDescriptionSource::SlotLevelTable(
    int32_t classCode, int32_t slotKey) const {
    std::shared_ptr<KeyedTable> table;
    // Only the codes 100, 101 and 102 select a table; with another code the pointer stays null and
    // the caller gets nullopt. An inner table that exists but has no entries gives an empty vector
    // instead, so the two cases stay distinguishable. The pairs keep the order of ForEach and are
    // not sorted here.
    if (classCode == 100) table = session_.Values3FD8A.Get();
    if (classCode == 101) table = session_.Values3FD8B.Get();
    if (classCode == 102) table = session_.Values3FD8C.Get();
    if (!table) return std::nullopt;
    auto inner = table->Get(Value::Int32(slotKey)).AsTable();
    if (!inner) return std::nullopt;
    std::vector<std::pair<int32_t, int32_t>> levels;
    inner->ForEach([&](const Value& level, const Value& value) {
        levels.emplace_back(level.AsInt32(), value.AsInt32());
    });
    return levels;
}

std::string GameSessionDescriptionSource::BuildGoodsDescription(
    const GameSession& session, const InterStatRecord* item, const InterGoodsTemplate& goods,
    const InterStatRecord* comparedItem, const InterGoodsTemplate* comparedGoods, bool compare, bool showPrice,
    bool spareFlag, int32_t spareNumber, int32_t characterCode, int32_t ownerId) {
    // The source is a local that lives until the builder has returned its text. An empty text is
    // passed on as it is; GameSession::BuildGoodsDescription then falls back to the goods' name
    // and own text.
    GameSessionDescriptionSource source(session);
    return DescriptionBuilder(source).BuildGoodsDescription(item, goods, comparedItem, comparedGoods, compare,
                                                           showPrice, spareFlag, spareNumber, characterCode, ownerId);
}
