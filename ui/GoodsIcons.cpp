/*
 * Builds icon file names: icon number 42 gives "icons/00042.png", and a goods template supplies
 * its own IconId.
 */
#include "ui/GoodsIcons.h"

#include "core/DirectionUtil.h"
#include "protocol/records/InterGoodsTemplate.h"

std::string goods_icons::FileName(int32_t iconId) {
    return std::string(Prefix) + NumberFormat::ZeroPad(iconId) + std::string(Suffix);
}

std::string goods_icons::FileName(const InterGoodsTemplate& goods) { return FileName(goods.IconId.Get()); }
