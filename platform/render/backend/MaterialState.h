#pragma once
// The drawing state of a material: its shader and named properties. Draws hold a shared, immutable
// snapshot; the owner copies before changing a state that a draw still holds.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/backend/RenderTypes.h"

namespace render {

class Texture;
struct ShaderDesc;

struct MaterialProperty {
    enum class Kind { Float, Vector, Matrix, Texture };
    std::string name;
    Kind kind = Kind::Float;
    Vec4 vector;                       // Float uses x; colours are vectors
    Mat4 matrix;
    std::shared_ptr<Texture> texture;  // Texture
};

class MaterialState {
public:
    explicit MaterialState(const ShaderDesc* shader = nullptr) : shader_(shader) {}

    const ShaderDesc* Shader() const { return shader_; }
    void SetShader(const ShaderDesc* shader) { shader_ = shader; }

    void SetFloat(std::string_view name, float value);
    void SetVector(std::string_view name, const Vec4& value);
    void SetColor(std::string_view name, const Color& value) { SetVector(name, {value.r, value.g, value.b, value.a}); }
    void SetMatrix(std::string_view name, const Mat4& value);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);

    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    // Values of absent properties (or of another kind) read as zero, or null for textures.
    float GetFloat(std::string_view name) const;
    Vec4 GetVector(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    Mat4 GetMatrix(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;

    const MaterialProperty* Find(std::string_view name) const;
    const std::vector<MaterialProperty>& Properties() const { return properties_; }

private:
    MaterialProperty& Slot(std::string_view name, MaterialProperty::Kind kind);

    const ShaderDesc* shader_;
    std::vector<MaterialProperty> properties_;  // sorted by name
};

// Properties every program sees when its material does not set them (a camera's depth texture).
MaterialState& GlobalProperties();

}  // namespace render
