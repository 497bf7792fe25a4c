#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/engine/Object.h"

namespace engine {

// Raised when code goes through a Ref whose object is missing or destroyed. The engine catches it per
// message, invoke and coroutine step and logs it, so one failing step never ends the process.
class MissingReferenceError : public std::runtime_error {
public:
    explicit MissingReferenceError(const std::string& what) : std::runtime_error(what) {}
};

[[noreturn]] void ThrowMissingReference(const char* typeName);

// A handle to a scene object or component that tests as null once the target is destroyed, through
// every copy. Comparing with nullptr or with another Ref follows the same rule.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: implicit, like a pointer
    Ref(T* pointer) : pointer_(pointer) {  // NOLINT: implicit, like a pointer
        if (pointer_) anchor_ = pointer_->anchor();
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : pointer_(other.pointer_), anchor_(other.anchor_) {}  // NOLINT

    // The target, or nullptr when there is none or it was destroyed.
    T* get() const { return anchor_ && anchor_->alive ? pointer_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* p = get();
        if (!p) ThrowMissingReference(typeid(T).name());
        return p;
    }
    T& operator*() const { return *operator->(); }
    void reset() {
        pointer_ = nullptr;
        anchor_.reset();
    }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(other.get());
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }

private:
    template <class U>
    friend class Ref;
    template <class To, class From>
    friend Ref<To> RefCast(const Ref<From>& from);

    T* pointer_ = nullptr;
    std::shared_ptr<detail::Anchor> anchor_;
};

// Checked down-cast: null when the target is missing or of another type.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
    Ref<To> result;
    if (From* p = from.get()) {
        if (To* cast = dynamic_cast<To*>(p)) {
            result.pointer_ = cast;
            result.anchor_ = from.anchor_;
        }
    }
    return result;
}

}  // namespace engine
