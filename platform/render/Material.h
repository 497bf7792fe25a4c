#pragma once
// A shader with named properties (float, vector, colour, matrix, texture). Draws take a snapshot of the
// material as it is when drawn; changing it afterwards does not change a recorded draw.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector4.h"

namespace render {
class MaterialState;
}

namespace engine {

class ComputeBuffer;
class Shader;
class Texture;

class Material : public std::enable_shared_from_this<Material> {
public:
    // A null shader draws with the sprite shader.
    explicit Material(std::shared_ptr<Shader> shader);
    // From shader text: the name after `Shader "` when the text has one, else the text as a name. An
    // unknown shader falls back to the sprite shader (and the material keeps that as its shader).
    explicit Material(std::string_view shaderText);
    // A copy with the same shader and properties.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;
    ~Material();

    static std::shared_ptr<Material> Create(std::shared_ptr<Shader> shader) {
        return std::make_shared<Material>(std::move(shader));
    }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // The engine's hide flags (4: not saved with the scene); kept for the code that sets them.
    int hideFlags = 0;
    const std::shared_ptr<Shader>& shader() const { return shader_; }
    void SetShader(std::shared_ptr<Shader> shader);
    int passCount() const;
    int renderQueue() const;

    // "_Color"
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color color) { SetColor("_Color", color); }
    // "_MainTex"
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }
    // "_MainTex_ST": scale in x, y and offset in z, w
    Vector2 mainTextureScale() const;
    void SetMainTextureScale(Vector2 scale);
    Vector2 mainTextureOffset() const;
    void SetMainTextureOffset(Vector2 offset);

    bool HasProperty(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    Vector4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, Vector4 value);
    // An unset colour reads as white for "_Color" and "_TintColor" (what the programs draw with), else clear.
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color value);
    Matrix4x4 GetMatrix(std::string_view name) const;
    void SetMatrix(std::string_view name, const Matrix4x4& value);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    // For a texture owned elsewhere: kept while it lives, when it is held by a shared_ptr.
    void SetTexture(std::string_view name, Texture* texture);
    void CopyPropertiesFromMaterial(const Material& other);
    // A compute buffer for compute-class programs; its owner keeps it alive while the material may draw
    // with it. Null clears the property.
    void SetBuffer(std::string_view name, ComputeBuffer* buffer);
    ComputeBuffer* GetBuffer(std::string_view name) const;
    // Scale (xy) and offset (zw) of a texture property, kept as the vector "<name>_ST".
    void SetTextureScale(std::string_view name, Vector2 scale);
    void SetTextureOffset(std::string_view name, Vector2 offset);
    // The same operations by property number (Shader::PropertyToID).
    void SetFloat(int id, float value);
    void SetVector(int id, Vector4 value);
    void SetColor(int id, Color value);
    void SetMatrix(int id, const Matrix4x4& value);
    void SetTexture(int id, std::shared_ptr<Texture> texture);
    float GetFloat(int id) const;

    // Chooses this material's pass for the GL and Graphics::DrawMeshNow drawing that follows. False
    // (nothing chosen) for a pass the shader does not have.
    bool SetPass(int pass) const;

    // The drawing state now; cheap (shared until the next change).
    std::shared_ptr<const render::MaterialState> Snapshot() const;

private:
    render::MaterialState& Mutable();

    std::string name_;
    std::shared_ptr<Shader> shader_;
    std::shared_ptr<render::MaterialState> state_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
    std::map<std::string, ComputeBuffer*, std::less<>> buffers_;
};

}  // namespace engine
