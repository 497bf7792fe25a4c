#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/MessageArg.h"

namespace engine {

class Component;
class GameObject;

namespace detail {

template <class T>
struct IsSharedPointer : std::false_type {};
template <class T>
struct IsSharedPointer<std::shared_ptr<T>> : std::true_type {};

[[noreturn]] void ThrowArgumentMismatch(std::string_view expected, const MessageArg& got);

// Converts a message argument to a method's parameter type; a mismatch raises an invalid-cast error.
template <class A>
std::decay_t<A> ConvertArg(const MessageArg& arg) {
    using T = std::decay_t<A>;
    if constexpr (std::is_same_v<T, MessageArg>) {
        return arg;
    } else if constexpr (std::is_same_v<T, std::string_view>) {
        if (auto* v = arg.TryGet<std::string>()) return *v;
        ThrowArgumentMismatch("string", arg);
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t> ||
                         std::is_same_v<T, float> || std::is_same_v<T, std::string> ||
                         std::is_same_v<T, Vector3> || std::is_same_v<T, Color> ||
                         std::is_same_v<T, Ref<GameObject>>) {
        if (auto* v = arg.TryGet<T>()) return *v;
        if constexpr (std::is_same_v<T, Ref<GameObject>>) {
            if (arg.isNone()) return T{};
        }
        ThrowArgumentMismatch(typeid(T).name(), arg);
    } else if constexpr (std::is_same_v<T, Vector2>) {
        if (auto* v = arg.TryGet<Vector3>()) return Vector2(*v);
        ThrowArgumentMismatch("vector", arg);
    } else if constexpr (std::is_same_v<T, GameObject*>) {
        if (auto* v = arg.TryGet<Ref<GameObject>>()) return v->get();
        if (arg.isNone()) return nullptr;
        ThrowArgumentMismatch("game object", arg);
    } else if constexpr (std::is_pointer_v<T>) {
        using C = std::remove_pointer_t<T>;
        if (auto* v = arg.TryGet<Ref<Component>>()) {
            if (!v->get()) return nullptr;
            if (C* c = dynamic_cast<C*>(v->get())) return c;
        }
        if (arg.isNone()) return nullptr;
        ThrowArgumentMismatch(typeid(C).name(), arg);
    } else if constexpr (IsSharedPointer<T>::value) {
        if (arg.isNone()) return nullptr;
        if (auto object = arg.GetObject<typename T::element_type>()) return object;
        ThrowArgumentMismatch(typeid(typename T::element_type).name(), arg);
    } else {
        // Ref<SomeComponent>
        using C = std::remove_pointer_t<decltype(std::declval<T>().get())>;
        if (auto* v = arg.TryGet<Ref<Component>>()) {
            if (!v->get()) return T{};
            auto cast = RefCast<C>(*v);
            if (cast) return cast;
        }
        if (arg.isNone()) return T{};
        ThrowArgumentMismatch(typeid(C).name(), arg);
    }
}

}  // namespace detail

// The methods of one behaviour class that can be reached by name (SendMessage, Invoke, StartCoroutine).
// A class fills it once in its static DescribeMessages(MessageTable&), calling its base class's first:
//   void ItemSlotCell::DescribeMessages(MessageTable& table) {
//       MonoBehaviour::DescribeMessages(table);
//       table.Add("Retry", &ItemSlotCell::Retry);
//   }
// A method takes no argument or one (MessageArg, bool, int, unsigned, float, std::string, Vector3,
// Vector2, Color, GameObject*, Ref<GameObject>, a component pointer or Ref, or std::shared_ptr<T>); it may
// be a coroutine. A later Add of the same name replaces the earlier one (a derived class overrides).
class MessageTable {
public:
    struct Entry {
        int id = -1;
        std::string name;
        bool takesArgument = false;
        bool isCoroutine = false;
        std::function<void(Component&, const MessageArg&)> call;        // runs the method
        std::function<Coroutine(Component&, const MessageArg&)> start;  // builds the coroutine
    };

    template <class C>
    void Add(std::string_view name, void (C::*method)()) {
        Entry e = MakeEntry(name, false, false);
        e.call = [method](Component& c, const MessageArg&) { (static_cast<C&>(c).*method)(); };
        Insert(std::move(e));
    }
    template <class C, class A>
    void Add(std::string_view name, void (C::*method)(A)) {
        Entry e = MakeEntry(name, true, false);
        e.call = [method](Component& c, const MessageArg& arg) {
            (static_cast<C&>(c).*method)(detail::ConvertArg<A>(arg));
        };
        Insert(std::move(e));
    }
    template <class C>
    void Add(std::string_view name, void (C::*method)() const) {
        Entry e = MakeEntry(name, false, false);
        e.call = [method](Component& c, const MessageArg&) { (static_cast<const C&>(c).*method)(); };
        Insert(std::move(e));
    }
    template <class C, class A>
    void Add(std::string_view name, void (C::*method)(A) const) {
        Entry e = MakeEntry(name, true, false);
        e.call = [method](Component& c, const MessageArg& arg) {
            (static_cast<const C&>(c).*method)(detail::ConvertArg<A>(arg));
        };
        Insert(std::move(e));
    }
    template <class C>
    void Add(std::string_view name, Coroutine (C::*method)()) {
        Entry e = MakeEntry(name, false, true);
        e.start = [method](Component& c, const MessageArg&) { return (static_cast<C&>(c).*method)(); };
        Insert(std::move(e));
    }
    template <class C, class A>
    void Add(std::string_view name, Coroutine (C::*method)(A)) {
        // A reference parameter would outlive what it refers to once the coroutine first waits.
        static_assert(!std::is_reference_v<A>, "a coroutine takes its parameter by value");
        Entry e = MakeEntry(name, true, true);
        e.start = [method](Component& c, const MessageArg& arg) {
            return (static_cast<C&>(c).*method)(detail::ConvertArg<A>(arg));
        };
        Insert(std::move(e));
    }

    const Entry* Find(int nameId) const;
    const Entry* Find(std::string_view name) const;
    const std::vector<Entry>& entries() const { return entries_; }

    // Every name any table knows gets a small id once; lookups by name go through it.
    static int IdOf(std::string_view name);      // -1 when no table knows the name
    static int Intern(std::string_view name);

private:
    static Entry MakeEntry(std::string_view name, bool takesArgument, bool isCoroutine);
    void Insert(Entry entry);

    std::vector<Entry> entries_;  // sorted by id
};

}  // namespace engine
