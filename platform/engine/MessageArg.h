#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

namespace engine {

class Component;

// A shared object of any type carried by a message (envelopes, payload tables, game records).
struct AnyObject {
    std::shared_ptr<void> object;
    std::type_index type = typeid(void);
};

// The argument of a message sent by name: none, bool, int, unsigned, float, text, vector, colour, a game
// object or component, or a shared object of any type (an envelope, a payload table).
class MessageArg {
public:
    enum class Kind { None, Bool, Int, Unsigned, Float, String, Vector, Color, GameObject, Component, Object };

    MessageArg() = default;
    MessageArg(std::nullptr_t) {}                                            // NOLINT
    MessageArg(bool value) : value_(value) {}                                // NOLINT
    MessageArg(int32_t value) : value_(value) {}                             // NOLINT
    MessageArg(uint32_t value) : value_(value) {}                            // NOLINT
    MessageArg(float value) : value_(value) {}                               // NOLINT
    MessageArg(double value) : value_(static_cast<float>(value)) {}          // NOLINT
    MessageArg(const char* value) : value_(std::string(value)) {}            // NOLINT
    MessageArg(std::string value) : value_(std::move(value)) {}              // NOLINT
    MessageArg(std::string_view value) : value_(std::string(value)) {}       // NOLINT
    MessageArg(Vector3 value) : value_(value) {}                             // NOLINT
    MessageArg(Vector2 value) : value_(Vector3(value)) {}                    // NOLINT
    MessageArg(Color value) : value_(value) {}                               // NOLINT
    MessageArg(Ref<GameObject> value) : value_(std::move(value)) {}          // NOLINT
    MessageArg(GameObject* value);                                           // NOLINT
    template <class T>
        requires std::is_convertible_v<T*, Component*>
    MessageArg(T* value) : value_(Ref<Component>(value)) {}  // NOLINT
    template <class T>
        requires std::is_convertible_v<T*, Component*>
    MessageArg(const Ref<T>& value) : value_(Ref<Component>(value)) {}  // NOLINT
    template <class T>
    MessageArg(std::shared_ptr<T> value)  // NOLINT
        : value_(AnyObject{std::static_pointer_cast<void>(std::const_pointer_cast<std::remove_const_t<T>>(value)),
                           typeid(std::remove_const_t<T>)}) {}
    // Other pointers would silently become bool.
    template <class T>
        requires(!std::is_convertible_v<T*, Component*>)
    MessageArg(T* value) = delete;

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    bool isNone() const { return kind() == Kind::None; }

    // The value when it holds exactly this type (bool, int32_t, uint32_t, float, std::string, Vector3,
    // Color, Ref<GameObject>, Ref<Component>), else nullptr.
    template <class T>
    const T* TryGet() const {
        return std::get_if<T>(&value_);
    }
    // The shared object when it holds one of exactly this type, else nullptr.
    template <class T>
    std::shared_ptr<T> GetObject() const {
        const AnyObject* any = std::get_if<AnyObject>(&value_);
        if (!any || any->type != std::type_index(typeid(T))) return nullptr;
        return std::static_pointer_cast<T>(any->object);
    }
    // Short description of what it holds, for error lines.
    std::string Describe() const;

private:
    std::variant<std::monostate, bool, int32_t, uint32_t, float, std::string, Vector3, Color, Ref<GameObject>,
                 Ref<Component>, AnyObject>
        value_;
};

}  // namespace engine
