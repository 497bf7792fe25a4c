#pragma once
// The one event object of the game: a kind code, an integer parameter and a data object. Server events
// carry their payload unchanged; local events carry what their kind needs.
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "protocol/Value.h"

// What an envelope (or a load event) carries: a boxed protocol value (null, number, text, table, list,
// record) or a shared game object of any type (an image request, a map grid).
class EnvelopeData {
    template <class T>
    static constexpr bool IsProtocolBoxed =
        std::is_convertible_v<T*, const KeyedTable*> || std::is_convertible_v<T*, const ValueList*> ||
        std::is_convertible_v<T*, const IntegerTable*> || std::is_convertible_v<T*, const ProtocolRecord*>;

public:
    EnvelopeData() = default;
    EnvelopeData(Value value) : value_(std::move(value)) {}  // NOLINT: implicit, payloads go in unchanged
    // Protocol tables, lists and records travel as values (Value::Table, Value::Record, ...), so that
    // readers find them where the protocol's payloads are.
    template <class T>
        requires(IsProtocolBoxed<T>)
    EnvelopeData(std::shared_ptr<T> object) = delete;
    template <class T>
        requires(!IsProtocolBoxed<T>)
    EnvelopeData(std::shared_ptr<T> object)  // NOLINT
        : object_(std::const_pointer_cast<std::remove_const_t<T>>(std::move(object))),
          type_(typeid(std::remove_const_t<T>)) {
        if (!object_) type_ = typeid(void);
    }

    bool IsNull() const { return value_.IsNull() && !object_; }
    bool IsObject() const { return object_ != nullptr; }
    // The protocol value; null when the data is a game object.
    const Value& AsValue() const { return value_; }
    // The game object when it is exactly of this type, else nullptr.
    template <class T>
    std::shared_ptr<T> AsObject() const {
        if (!object_ || type_ != std::type_index(typeid(T))) return nullptr;
        return std::static_pointer_cast<T>(object_);
    }

private:
    Value value_;
    std::shared_ptr<void> object_;
    std::type_index type_ = typeid(void);
};

class MessageEnvelope {
public:
    MessageEnvelope() = default;
    MessageEnvelope(int32_t kind, EnvelopeData data, int32_t param = -1)
        : Data(std::move(data)), Kind(kind), Param(param) {}

    EnvelopeData Data;
    int32_t Kind = -1;   // -1: not set
    int32_t Param = -1;  // -1: not set; envelopes of server events leave it so
};

using EnvelopePtr = std::shared_ptr<MessageEnvelope>;

// "0x0C02": a kind code as the log writes it.
std::string KindText(int32_t kind);
