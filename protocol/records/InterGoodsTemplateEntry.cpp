#include "protocol/records/InterGoodsTemplateEntry.h"

#include <array>

namespace {

constexpr std::array<Relaxed<int32_t> InterGoodsTemplateEntry::*, InterGoodsTemplateEntry::PropertyCount> kProperties = {
    &InterGoodsTemplateEntry::Value01,
    &InterGoodsTemplateEntry::Value02,
    &InterGoodsTemplateEntry::ConditionKind,
    &InterGoodsTemplateEntry::Threshold,
    &InterGoodsTemplateEntry::Value05,
    &InterGoodsTemplateEntry::Value06,
    &InterGoodsTemplateEntry::Value07,
    &InterGoodsTemplateEntry::Value08,
    &InterGoodsTemplateEntry::RangeLow1,
    &InterGoodsTemplateEntry::RangeHigh1,
    &InterGoodsTemplateEntry::RangeLow2,
    &InterGoodsTemplateEntry::RangeHigh2,
    &InterGoodsTemplateEntry::RangeLow3,
    &InterGoodsTemplateEntry::RangeHigh3,
    &InterGoodsTemplateEntry::RangeLow4,
    &InterGoodsTemplateEntry::RangeHigh4,
    &InterGoodsTemplateEntry::RangeLow5,
    &InterGoodsTemplateEntry::RangeHigh5,
    &InterGoodsTemplateEntry::SingleValue1,
    &InterGoodsTemplateEntry::SingleValue2,
    &InterGoodsTemplateEntry::SingleValue3,
    &InterGoodsTemplateEntry::SingleValue4,
    &InterGoodsTemplateEntry::PieceCount,
    &InterGoodsTemplateEntry::RatioValue,
    &InterGoodsTemplateEntry::TenthValue1,
    &InterGoodsTemplateEntry::TenthValue2,
    &InterGoodsTemplateEntry::TenthValue3,
    &InterGoodsTemplateEntry::TenthValue4,
    &InterGoodsTemplateEntry::Value29,
    &InterGoodsTemplateEntry::Value30,
    &InterGoodsTemplateEntry::Value31,
    &InterGoodsTemplateEntry::Value32,
    &InterGoodsTemplateEntry::PlainValue1,
    &InterGoodsTemplateEntry::PlainValue2,
    &InterGoodsTemplateEntry::PercentValue1,
    &InterGoodsTemplateEntry::PercentValue2,
};

constexpr std::array<std::string_view, InterGoodsTemplateEntry::PropertyCount> kNames = {
    "Value01",
    "Value02",
    "ConditionKind",
    "Threshold",
    "Value05",
    "Value06",
    "Value07",
    "Value08",
    "RangeLow1",
    "RangeHigh1",
    "RangeLow2",
    "RangeHigh2",
    "RangeLow3",
    "RangeHigh3",
    "RangeLow4",
    "RangeHigh4",
    "RangeLow5",
    "RangeHigh5",
    "SingleValue1",
    "SingleValue2",
    "SingleValue3",
    "SingleValue4",
    "PieceCount",
    "RatioValue",
    "TenthValue1",
    "TenthValue2",
    "TenthValue3",
    "TenthValue4",
    "Value29",
    "Value30",
    "Value31",
    "Value32",
    "PlainValue1",
    "PlainValue2",
    "PercentValue1",
    "PercentValue2",
};

}  // namespace

Relaxed<int32_t>* InterGoodsTemplateEntry::Property(int number) {
    if (number < 1 || number > PropertyCount) return nullptr;
    return &(this->*kProperties[number - 1]);
}

const Relaxed<int32_t>* InterGoodsTemplateEntry::Property(int number) const {
    return const_cast<InterGoodsTemplateEntry*>(this)->Property(number);
}

Relaxed<int32_t>* InterGoodsTemplateEntry::Property(std::string_view name) {
    for (int i = 0; i < PropertyCount; ++i) {
        if (kNames[i] == name) return &(this->*kProperties[i]);
    }
    return nullptr;
}

const Relaxed<int32_t>* InterGoodsTemplateEntry::Property(std::string_view name) const {
    return const_cast<InterGoodsTemplateEntry*>(this)->Property(name);
}

std::string_view InterGoodsTemplateEntry::PropertyName(int number) {
    if (number < 1 || number > PropertyCount) return {};
    return kNames[number - 1];
}
