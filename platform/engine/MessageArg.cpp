/*
 * Wraps a raw game object pointer in a Ref, and names the kind of value held for use in error
 * text.
 */
#include "platform/engine/MessageArg.h"

#include <string>

#include "platform/engine/GameObject.h"

namespace engine {

MessageArg::MessageArg(GameObject* value) : value_(Ref<GameObject>(value)) {}

std::string MessageArg::Describe() const {
    // kind() is the variant's index cast to Kind, so the enumerators must stay in the same order
    // as the variant's alternatives.
    switch (kind()) {
        case Kind::None: return "nothing";
        case Kind::Bool: return "bool";
        case Kind::Int: return "int";
        case Kind::Unsigned: return "unsigned";
        case Kind::Float: return "float";
        case Kind::String: return "string";
        case Kind::Vector: return "vector";
        case Kind::Color: return "colour";
        case Kind::GameObject: return "game object";
        case Kind::Component: return "component";
        case Kind::Object: return std::string("object ") + std::get<AnyObject>(value_).type.name();
    }
    return "unknown";
}

}  // namespace engine
