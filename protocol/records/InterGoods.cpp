#include "protocol/records/InterGoods.h"

#include <array>

namespace {

constexpr std::array<Relaxed<int32_t> InterGoods::*, InterGoods::FieldCount> kGoodsFields = {
    &InterGoods::Id,
    &InterGoods::Value2,
    &InterGoods::Value3,
    &InterGoods::Value4,
    &InterGoods::Value5,
    &InterGoods::Value6,
    &InterGoods::Value7,
    &InterGoods::Value8,
    &InterGoods::Value9,
    &InterGoods::Value10,
};

}  // namespace

Relaxed<int32_t>* InterGoods::Field(int number) {
    if (number < 1 || number > FieldCount) return nullptr;
    return &(this->*kGoodsFields[number - 1]);
}

const Relaxed<int32_t>* InterGoods::Field(int number) const {
    return const_cast<InterGoods*>(this)->Field(number);
}
