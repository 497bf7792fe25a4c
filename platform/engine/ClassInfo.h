#pragma once

#include <string>
#include <typeinfo>

#include "platform/engine/MessageTable.h"

namespace engine {

// What the engine knows of one component class: its name and its table of named methods, built once.
struct ClassInfo {
    std::string name;
    MessageTable messages;

    template <class T>
    static const ClassInfo& Of() {
        static const ClassInfo info = Make<T>();
        return info;
    }

private:
    template <class T>
    static ClassInfo Make() {
        ClassInfo info;
        info.name = Demangle(typeid(T).name());
        // Every component class has a public static DescribeMessages (Component's own is empty).
        T::DescribeMessages(info.messages);
        return info;
    }
    static std::string Demangle(const char* mangled);
};

}  // namespace engine
