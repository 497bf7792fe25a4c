/*
 * Keeps named, typed properties in a vector sorted by name, so that reads and writes find them by
 * binary search. Setters go through Slot, which makes the entry or changes its kind; getters go
 * through Find and check the kind before reading a value.
 */
#include "platform/render/backend/MaterialState.h"

#include <algorithm>

#include "platform/render/backend/Texture.h"

namespace render {

namespace {
auto ByName = [](const MaterialProperty& p, std::string_view name) { return p.name < name; };
}

// Returns the property to write, already of the wanted kind. The reference points into the vector,
// so it holds only until the next insertion.
MaterialProperty& MaterialState::Slot(std::string_view name, MaterialProperty::Kind kind) {
    auto it = std::lower_bound(properties_.begin(), properties_.end(), name, ByName);
    // lower_bound stops at the first name not less than the one sought, which is also where a new
    // entry must go to keep the order.
    if (it == properties_.end() || it->name != name) {
        it = properties_.insert(it, MaterialProperty{});
        it->name = std::string(name);
    }
    // A change of kind rebuilds the entry, so a texture turned into a float lets its picture go. A
    // new entry starts as Float and passes here too when another kind is asked for.
    if (it->kind != kind) {
        *it = MaterialProperty{std::string(name), kind, {}, {}, nullptr};
    }
    return *it;
}

const MaterialProperty* MaterialState::Find(std::string_view name) const {
    auto it = std::lower_bound(properties_.begin(), properties_.end(), name, ByName);
    return it != properties_.end() && it->name == name ? &*it : nullptr;
}

void MaterialState::SetFloat(std::string_view name, float value) {
    Slot(name, MaterialProperty::Kind::Float).vector = {value, 0, 0, 0};
}

void MaterialState::SetVector(std::string_view name, const Vec4& value) {
    Slot(name, MaterialProperty::Kind::Vector).vector = value;
}

void MaterialState::SetMatrix(std::string_view name, const Mat4& value) {
    Slot(name, MaterialProperty::Kind::Matrix).matrix = value;
}

void MaterialState::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    Slot(name, MaterialProperty::Kind::Texture).texture = std::move(texture);
}

float MaterialState::GetFloat(std::string_view name) const {
    const auto* p = Find(name);
    return p && p->kind == MaterialProperty::Kind::Float ? p->vector.x : 0.0f;
}

Vec4 MaterialState::GetVector(std::string_view name) const {
    const auto* p = Find(name);
    // A float reads as a vector too: SetFloat stored 2 as {2, 0, 0, 0}.
    return p && (p->kind == MaterialProperty::Kind::Vector || p->kind == MaterialProperty::Kind::Float) ? p->vector
                                                                                                          : Vec4{};
}

Color MaterialState::GetColor(std::string_view name) const {
    Vec4 v = GetVector(name);
    return {v.x, v.y, v.z, v.w};
}

Mat4 MaterialState::GetMatrix(std::string_view name) const {
    const auto* p = Find(name);
    return p && p->kind == MaterialProperty::Kind::Matrix ? p->matrix : Mat4{};
}

std::shared_ptr<Texture> MaterialState::GetTexture(std::string_view name) const {
    const auto* p = Find(name);
    return p && p->kind == MaterialProperty::Kind::Texture ? p->texture : nullptr;
}

MaterialState& GlobalProperties() {
    static MaterialState globals;
    return globals;
}

}  // namespace render
