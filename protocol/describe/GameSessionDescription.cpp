// The session's entry to the goods descriptions: windows hold the session, not a description source.
#include "protocol/GameSession.h"
#include "protocol/describe/DescriptionMarkup.h"
#include "protocol/describe/GameSessionDescriptionSource.h"
#include "protocol/records/InterGoodsTemplate.h"

namespace {
// The goods' name in its quality's colour and their own text: what a tip shows of goods whose kind
// the builder has no description for, so that no tip stands empty.
std::string NameAndText(const InterGoodsTemplate& goods) {
    using M = DescriptionMarkup;
    const int32_t quality = goods.Quality;
    std::string text = goods.Name.Get();
    if (quality >= 1 && quality <= 5) text = std::string(M::QualityColour[quality - 1]) + text + std::string(M::SpanClose);
    const std::string own = goods.Text.Get();
    if (!own.empty()) text += std::string(M::BlockBreak) + own;
    return text;
}
}  // namespace

std::string GameSession::BuildGoodsDescription(const InterStatRecord* item, const InterGoodsTemplate& goods,
                                               const InterStatRecord* comparedItem,
                                               const InterGoodsTemplate* comparedGoods, bool compare, bool showPrice,
                                               bool spareFlag, int32_t spareNumber, int32_t characterCode,
                                               int32_t ownerId) const {
    std::string text = GameSessionDescriptionSource::BuildGoodsDescription(*this, item, goods, comparedItem, comparedGoods, compare,
                                                                           showPrice, spareFlag, spareNumber, characterCode, ownerId);
    return text.empty() ? NameAndText(goods) : text;
}
