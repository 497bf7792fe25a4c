#pragma once
// A hook: a value that one part of the client declares and another part fills (a callback, a reference
// to a scene object). Every hook is listed in one registry with its owner and name, so that the
// assembled client can list the hooks nobody filled. A hook behaves as the value it holds:
//
//   struct InterfaceSeams {
//       static constexpr const char* HookOwner = "scene_events::InterfaceSeams";
//       CELLREALM_HOOK(HideTargetPanel, std::function<void()>);
//   };
//
// A hook is filled when its value tests true (a set function, a live reference). Copies are listed too;
// assigning copies only the value. Listing is thread-safe; testing a value is for the thread that owns it.
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace base {

// One listed hook; Hook<T> holds one.
class HookEntry {
public:
    using Test = bool (*)(const void* value);
    HookEntry(const char* owner, const char* name, const void* value, Test filled);
    ~HookEntry();
    HookEntry(const HookEntry&) = delete;
    HookEntry& operator=(const HookEntry&) = delete;

    const char* owner() const { return owner_; }
    const char* name() const { return name_; }
    bool filled() const { return filled_(value_); }

private:
    friend class HookRegistry;
    const char* owner_;
    const char* name_;
    const void* value_;
    Test filled_;
    HookEntry* prev_ = nullptr;
    HookEntry* next_ = nullptr;
};

class HookRegistry {
public:
    struct Listed {
        std::string_view owner;
        std::string_view name;
        bool filled = false;
    };
    // Every hook alive now, in the order they were made (statics first).
    static std::vector<Listed> Snapshot();
};

template <class T>
class Hook : public T {
public:
    Hook(const char* owner, const char* name) : entry_(owner, name, this, &Filled) {}
    Hook(const Hook& other) : T(static_cast<const T&>(other)), entry_(other.owner(), other.name(), this, &Filled) {}
    Hook(Hook&& other) : T(static_cast<T&&>(other)), entry_(other.owner(), other.name(), this, &Filled) {}
    // Assigning takes the value only. Each form passes the value as a T, so that a std::function never
    // wraps another hook (an empty hook stays empty through every copy).
    Hook& operator=(const Hook& other) { return Set(static_cast<const T&>(other)); }
    Hook& operator=(Hook&& other) { return Set(static_cast<T&&>(other)); }
    Hook& operator=(const T& value) { return Set(value); }
    Hook& operator=(T&& value) { return Set(std::move(value)); }
    template <class U>
        requires(!std::is_base_of_v<T, std::remove_cvref_t<U>>)
    Hook& operator=(U&& value) {
        return Set(std::forward<U>(value));
    }

    // The value as a T: what to hand on where a T is taken by value (a std::function parameter would
    // otherwise wrap the hook itself).
    T& value() { return *this; }
    const T& value() const { return *this; }
    const char* owner() const { return entry_.owner(); }
    const char* name() const { return entry_.name(); }

private:
    template <class U>
    Hook& Set(U&& value) {
        T::operator=(std::forward<U>(value));
        return *this;
    }
    static bool Filled(const void* value) { return static_cast<bool>(*static_cast<const Hook*>(value)); }
    HookEntry entry_;
};

}  // namespace base

// Declares a hook member named Name of type Type, listed under the enclosing class's HookOwner.
#define CELLREALM_HOOK(Name, ...) ::base::Hook<__VA_ARGS__> Name{HookOwner, #Name}
