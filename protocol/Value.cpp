#include "protocol/Value.h"

#include <functional>

Value Value::Int32(int32_t value) { return Value(Data(std::in_place_index<1>, value)); }
Value Value::UInt32(uint32_t value) { return Value(Data(std::in_place_index<2>, value)); }
Value Value::Bool(bool value) { return Value(Data(std::in_place_index<3>, value)); }
Value Value::Text(std::string text) { return Value(Data(std::in_place_index<4>, std::move(text))); }
Value Value::List(std::shared_ptr<ValueList> list) { return Value(Data(std::in_place_index<5>, std::move(list))); }
Value Value::Table(std::shared_ptr<KeyedTable> table) {
    return Value(Data(std::in_place_index<6>, std::move(table)));
}
Value Value::IntTable(std::shared_ptr<IntegerTable> table) {
    return Value(Data(std::in_place_index<7>, std::move(table)));
}
Value Value::Record(std::shared_ptr<ProtocolRecord> record) {
    return Value(Data(std::in_place_index<8>, std::move(record)));
}

Value Value::Int64(int64_t value) { return Value(Data(std::in_place_index<9>, value)); }

int32_t Value::AsInt32(int32_t fallback) const {
    if (auto* v = std::get_if<1>(&data_)) return *v;
    return fallback;
}
uint32_t Value::AsUInt32(uint32_t fallback) const {
    if (auto* v = std::get_if<2>(&data_)) return *v;
    return fallback;
}
bool Value::AsBool(bool fallback) const {
    if (auto* v = std::get_if<3>(&data_)) return *v;
    return fallback;
}
const std::string& Value::AsText() const {
    static const std::string empty;
    if (auto* v = std::get_if<4>(&data_)) return *v;
    return empty;
}
std::shared_ptr<ValueList> Value::AsList() const {
    if (auto* v = std::get_if<5>(&data_)) return *v;
    return nullptr;
}
std::shared_ptr<KeyedTable> Value::AsTable() const {
    if (auto* v = std::get_if<6>(&data_)) return *v;
    return nullptr;
}
std::shared_ptr<IntegerTable> Value::AsIntTable() const {
    if (auto* v = std::get_if<7>(&data_)) return *v;
    return nullptr;
}
std::shared_ptr<ProtocolRecord> Value::AsRecord() const {
    if (auto* v = std::get_if<8>(&data_)) return *v;
    return nullptr;
}
int64_t Value::AsInt64(int64_t fallback) const {
    if (auto* v = std::get_if<9>(&data_)) return *v;
    return fallback;
}
int64_t Value::AsInteger(int64_t fallback) const {
    if (auto* v = std::get_if<1>(&data_)) return *v;
    if (auto* v = std::get_if<2>(&data_)) return *v;
    return fallback;
}

size_t Value::Hash() const {
    size_t seed = data_.index() * 0x9E3779B97F4A7C15ull;
    size_t h = std::visit(
        [](const auto& v) -> size_t {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return 0;
            } else if constexpr (std::is_same_v<T, std::string>) {
                return std::hash<std::string>{}(v);
            } else if constexpr (std::is_arithmetic_v<T>) {
                return std::hash<T>{}(v);
            } else {
                return std::hash<const void*>{}(v.get());
            }
        },
        data_);
    return seed ^ (h + 0x9E3779B9 + (seed << 6) + (seed >> 2));
}
