#include "protocol/records/InterGoodsTemplate.h"

#include "protocol/records/InterGoodsTemplateEntry.h"

namespace {

bool Within(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

// Goods ids that the game treats like the fixed ranges (consumables that tasks and automatic play
// handle specially).
constexpr std::array<int32_t, 18> kFixedIds = {
    20001, 20002, 20003, 20011, 20012, 20013, 20021, 20022, 20023,
    30001, 30002, 30003, 10007, 10008, 10009, 10061, 10062, 10063,
};

using GoodsIntegerField = Relaxed<int32_t> InterGoodsTemplate::*;

// The field of each message integer 1 to 46: integers 31 to 35 fill the type and link fields that
// are declared last, 36 to 44 the nine fields declared before them.
constexpr std::array<GoodsIntegerField, InterGoodsTemplate::IntegerCount> kIntegers = {
    &InterGoodsTemplate::Id,            &InterGoodsTemplate::IconId,
    &InterGoodsTemplate::Price,         &InterGoodsTemplate::Value07,
    &InterGoodsTemplate::Tier,          &InterGoodsTemplate::Capacity,
    &InterGoodsTemplate::ClassRequirement, &InterGoodsTemplate::LevelRequirement,
    &InterGoodsTemplate::Value68Requirement, &InterGoodsTemplate::Value13,
    &InterGoodsTemplate::ClassExtraRequirement,
    &InterGoodsTemplate::RangeLow1,     &InterGoodsTemplate::RangeHigh1,
    &InterGoodsTemplate::RangeLow2,     &InterGoodsTemplate::RangeHigh2,
    &InterGoodsTemplate::RangeLow3,     &InterGoodsTemplate::RangeHigh3,
    &InterGoodsTemplate::RangeLow4,     &InterGoodsTemplate::RangeHigh4,
    &InterGoodsTemplate::RangeLow5,     &InterGoodsTemplate::RangeHigh5,
    &InterGoodsTemplate::NetPlus,       &InterGoodsTemplate::NetMinus,
    &InterGoodsTemplate::SingleValue1,  &InterGoodsTemplate::SingleValue2,
    &InterGoodsTemplate::RatioValue,
    &InterGoodsTemplate::TenthValue1,   &InterGoodsTemplate::TenthValue2,
    &InterGoodsTemplate::TenthValue3,   &InterGoodsTemplate::TenthValue4,
    &InterGoodsTemplate::TypeCode,      &InterGoodsTemplate::TypeValue1,
    &InterGoodsTemplate::TypeValue2,    &InterGoodsTemplate::LinkedId,
    &InterGoodsTemplate::LinkedValue,
    &InterGoodsTemplate::Value34,       &InterGoodsTemplate::Value35,
    &InterGoodsTemplate::Value36,       &InterGoodsTemplate::Value37,
    &InterGoodsTemplate::PlainValue1,   &InterGoodsTemplate::PlainValue2,
    &InterGoodsTemplate::PercentValue1, &InterGoodsTemplate::PercentValue2,
    &InterGoodsTemplate::MultiUse,
    &InterGoodsTemplate::Rating,        &InterGoodsTemplate::Quality,
};

}  // namespace

InterGoodsTemplate::InterGoodsTemplate() = default;
InterGoodsTemplate::~InterGoodsTemplate() = default;

Relaxed<int32_t>* InterGoodsTemplate::Integer(int number) {
    if (number < 1 || number > IntegerCount) return nullptr;
    return &(this->*kIntegers[number - 1]);
}

const Relaxed<int32_t>* InterGoodsTemplate::Integer(int number) const {
    return const_cast<InterGoodsTemplate*>(this)->Integer(number);
}

int32_t InterGoodsTemplate::RangeLow(int range) const {
    const auto* field = Integer(10 + 2 * range);
    return range >= 1 && range <= 5 && field ? field->Get() : 0;
}

int32_t InterGoodsTemplate::RangeHigh(int range) const {
    const auto* field = Integer(11 + 2 * range);
    return range >= 1 && range <= 5 && field ? field->Get() : 0;
}

int32_t InterGoodsTemplate::BagSlotCount() { return 49; }
bool InterGoodsTemplate::IsBagPosition(int32_t p) { return Within(p, 0, 48); }
bool InterGoodsTemplate::IsBagOrEquippedPosition(int32_t p) { return Within(p, -24, 48); }
bool InterGoodsTemplate::IsPositionFromMinus48(int32_t p) { return Within(p, -48, -30); }

bool InterGoodsTemplate::IsStoragePosition(int32_t p, int32_t extra) {
    // Wide arithmetic: extra comes from the server and may be near the integer limits.
    return p >= 1000 && static_cast<int64_t>(p) < 1048 + static_cast<int64_t>(extra);
}

bool InterGoodsTemplate::IsPositionFrom2000(int32_t p) { return Within(p, 2000, 2360); }
bool InterGoodsTemplate::IsEquippedPosition(int32_t p) { return p < -1; }

bool InterGoodsTemplate::IsEquipmentId(int32_t id) {
    return Within(id, 10001, 19998) || Within(id, 120001, 129998);
}

bool InterGoodsTemplate::IsItemId(int32_t id) {
    return Within(id, 20001, 100034) || Within(id, 110001, 120000) || Within(id, 120100, 249998) ||
           IsIdFrom310001(id);
}

bool InterGoodsTemplate::IsIdFrom120001(int32_t id) { return Within(id, 120001, 129998); }
bool InterGoodsTemplate::IsIdFrom130000(int32_t id) { return Within(id, 130000, 139998); }
bool InterGoodsTemplate::IsIdFrom150000(int32_t id) { return Within(id, 150000, 300039); }
bool InterGoodsTemplate::IsIdFrom20001(int32_t id) { return Within(id, 20001, 29998); }
bool InterGoodsTemplate::IsIdFrom30001(int32_t id) { return Within(id, 30001, 39998); }
bool InterGoodsTemplate::IsIdFrom30001To129998(int32_t id) { return Within(id, 30001, 129998); }

bool InterGoodsTemplate::IsIdFrom10001To10006Or10041(int32_t id) {
    return Within(id, 10001, 10006) || id == 10041;
}

bool InterGoodsTemplate::IsIdFrom19016(int32_t id) { return Within(id, 19016, 19020); }
bool InterGoodsTemplate::IsIdFrom80001(int32_t id) { return Within(id, 80001, 89999); }
bool InterGoodsTemplate::IsIdFrom310001(int32_t id) { return Within(id, 310001, 310049); }

bool InterGoodsTemplate::IsIdInFixedList(int32_t id) {
    for (int32_t fixed : kFixedIds) {
        if (fixed == id) return true;
    }
    return Within(id, 10042, 10060) || Within(id, 120001, 120099) || Within(id, 10069, 10071) ||
           Within(id, 10116, 10120);
}

bool InterGoodsTemplate::IsRegisteredId(int32_t id) {
    auto& registered = RegisteredGoods();
    std::lock_guard lock(registered.Monitor());
    return registered.Entries.Contains(id);
}

const std::array<int32_t, 18>& InterGoodsTemplate::FixedIds() { return kFixedIds; }

InterGoodsTemplate::RegisteredGoodsTable& InterGoodsTemplate::RegisteredGoods() {
    static RegisteredGoodsTable table;
    return table;
}
