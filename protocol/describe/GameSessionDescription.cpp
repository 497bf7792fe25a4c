// The session's entry to the goods descriptions: windows hold the session, not a description source.
#include "protocol/GameSession.h"
#include "protocol/describe/GameSessionDescriptionSource.h"

std::string GameSession::BuildGoodsDescription(const InterStatRecord* item, const InterGoodsTemplate& goods,
                                               const InterStatRecord* comparedItem,
                                               const InterGoodsTemplate* comparedGoods, bool compare, bool showPrice,
                                               bool spareFlag, int32_t spareNumber, int32_t characterCode,
                                               int32_t ownerId) const {
    return GameSessionDescriptionSource::BuildGoodsDescription(*this, item, goods, comparedItem, comparedGoods, compare,
                                                               showPrice, spareFlag, spareNumber, characterCode,
                                                               ownerId);
}
