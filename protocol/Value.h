#pragma once
// The boxed value carried by payload tables, lists and event payloads. Signed and unsigned 32-bit
// integers stay distinct kinds: readers rely on which one a message field produced.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

class ProtocolRecord;
class KeyedTable;
class ValueList;
class IntegerTable;

class Value {
public:
    enum class Kind { Null, Int32, UInt32, Bool, Text, List, Table, IntTable, Record, Int64 };

    Value() = default;

    static Value Int32(int32_t value);
    static Value UInt32(uint32_t value);
    static Value Bool(bool value);
    static Value Text(std::string text);
    static Value List(std::shared_ptr<ValueList> list);
    static Value Table(std::shared_ptr<KeyedTable> table);
    static Value IntTable(std::shared_ptr<IntegerTable> table);
    static Value Record(std::shared_ptr<ProtocolRecord> record);
    // Whole seconds of a date (ticks / 10^7) outgrow 32 bits.
    static Value Int64(int64_t value);

    Kind GetKind() const { return static_cast<Kind>(data_.index()); }
    bool IsNull() const { return data_.index() == 0; }
    bool IsInt32() const { return GetKind() == Kind::Int32; }
    bool IsUInt32() const { return GetKind() == Kind::UInt32; }

    // Typed reads; a value of another kind gives the fallback (missing data reads as a default).
    int32_t AsInt32(int32_t fallback = 0) const;
    uint32_t AsUInt32(uint32_t fallback = 0) const;
    bool AsBool(bool fallback = false) const;
    const std::string& AsText() const;  // empty text for any other kind
    std::shared_ptr<ValueList> AsList() const;
    std::shared_ptr<KeyedTable> AsTable() const;
    std::shared_ptr<IntegerTable> AsIntTable() const;
    std::shared_ptr<ProtocolRecord> AsRecord() const;
    int64_t AsInt64(int64_t fallback = 0) const;
    template <class T>
    std::shared_ptr<T> AsRecordOf() const {
        return std::dynamic_pointer_cast<T>(AsRecord());
    }

    // Either integer kind as a signed 64-bit number (for callers that accept both boxings).
    bool IsInteger() const { return IsInt32() || IsUInt32(); }
    int64_t AsInteger(int64_t fallback = 0) const;

    // Equality as boxed keys compare: same kind and same content; tables, lists and records by identity.
    friend bool operator==(const Value& a, const Value& b) { return a.data_ == b.data_; }
    size_t Hash() const;

private:
    using Data = std::variant<std::monostate, int32_t, uint32_t, bool, std::string, std::shared_ptr<ValueList>,
                              std::shared_ptr<KeyedTable>, std::shared_ptr<IntegerTable>,
                              std::shared_ptr<ProtocolRecord>, int64_t>;
    explicit Value(Data data) : data_(std::move(data)) {}
    Data data_;
};

struct ValueHash {
    size_t operator()(const Value& value) const { return value.Hash(); }
};
