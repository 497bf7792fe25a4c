#include "ui/GoodsIcons.h"

#include "core/DirectionUtil.h"
#include "protocol/records/InterGoodsTemplate.h"

std::string goods_icons::FileName(const InterGoodsTemplate& goods) {
    return std::string(Prefix) + NumberFormat::ZeroPad(goods.IconId.Get()) + std::string(Suffix);
}
