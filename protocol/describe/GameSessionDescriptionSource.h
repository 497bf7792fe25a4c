#pragma once
// The goods descriptions over a live session: each lookup fetches the table through the session's
// locked accessor and holds that table's monitor while it reads.
#include <cstdint>
#include <string>

#include "protocol/describe/DescriptionSource.h"

class GameSession;
class InterGoodsTemplate;
class InterStatRecord;

class GameSessionDescriptionSource : public DescriptionSource {
public:
    explicit GameSessionDescriptionSource(const GameSession& session) : session_(session) {}

    std::shared_ptr<InterPlayer> Player() const override;
    std::shared_ptr<InterGoodsTemplate> FindGoodsTemplate(int32_t id) const override;
    void ForEachGoodsTemplate(const std::function<void(const InterGoodsTemplate&)>& visit) const override;
    std::shared_ptr<InterEquipWindow> FindEquipWindow(int32_t key) const override;
    std::shared_ptr<InterEquipWindow> FindOwnerEquipWindow(int32_t owner, int32_t key) const override;
    int32_t RatioDivisor() const override;
    std::string ImagePath() const override;
    std::optional<std::vector<std::pair<int32_t, int32_t>>> SlotLevelTable(int32_t classCode,
                                                                           int32_t slotKey) const override;

    // The description entry point for windows: the session's data, the arguments of
    // DescriptionBuilder::BuildGoodsDescription.
    static std::string BuildGoodsDescription(const GameSession& session, const InterStatRecord* item,
                                             const InterGoodsTemplate& goods, const InterStatRecord* comparedItem,
                                             const InterGoodsTemplate* comparedGoods, bool compare, bool showPrice,
                                             bool spareFlag, int32_t spareNumber, int32_t characterCode,
                                             int32_t ownerId);

private:
    const GameSession& session_;
};
