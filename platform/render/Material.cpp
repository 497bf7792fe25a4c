/*
 * Holds a material's shader, its drawing state and the objects behind its properties. Values live
 * in a shared MaterialState: Snapshot hands out that same state without copying, and setters go
 * through Mutable, which copies it first if someone else still holds it. Textures are kept twice,
 * as native textures in the state for drawing and as engine objects in a map so that GetTexture
 * can return them. The overloads that take a property number look up its name and call the ones
 * that take a name.
 */
#include "platform/render/Material.h"

#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/render/backend/MaterialState.h"
#include "platform/render/backend/ShaderLibrary.h"
#include "platform/render/backend/Texture.h"

namespace engine {

namespace {
// Replaces a null shader, and also one that has no description. Other members use shader_ without
// a null check, so whatever is stored there has to pass through here.
std::shared_ptr<Shader> OrSprite(std::shared_ptr<Shader> shader) {
    if (shader && shader->desc()) return shader;
    return Shader::Find(render::builtin::Sprite);
}

// For the text Shader "A/B" { the key starts at 0 and is 8 characters long, so the name runs from
// 8 up to the quote at 11 and gives A/B. Text without the key or without a closing quote is
// returned whole.
std::string ShaderNameOf(std::string_view text) {
    constexpr std::string_view key = "Shader \"";
    auto at = text.find(key);
    if (at == std::string_view::npos) return std::string(text);
    auto start = at + key.size();
    auto end = text.find('"', start);
    if (end == std::string_view::npos) return std::string(text);
    return std::string(text.substr(start, end - start));
}
}  // namespace

// The state is built from shader_, which relies on shader_ being declared before state_. The name
// comes from the shader finally used, so after a fallback it is the sprite shader's name.
Material::Material(std::shared_ptr<Shader> shader)
    : shader_(OrSprite(std::move(shader))), state_(std::make_shared<render::MaterialState>(shader_->desc())) {
    name_ = shader_->name();
}

Material::Material(std::string_view shaderText) : Material(Shader::Find(ShaderNameOf(shaderText))) {}

// The state is duplicated, so setting a property on one material leaves the other alone, while
// texture objects and compute buffers are shared. The enable_shared_from_this base starts fresh
// because the copy has an owner of its own.
Material::Material(const Material& other)
    : std::enable_shared_from_this<Material>(),
      name_(other.name_),
      shader_(other.shader_),
      state_(std::make_shared<render::MaterialState>(*other.state_)),
      textures_(other.textures_),
      buffers_(other.buffers_) {}

Material::~Material() = default;

// After a copy the new state has a single holder, so further changes are made in place until the
// next Snapshot. Use the returned reference at once: a snapshot taken while it is kept would see
// later writes through it.
render::MaterialState& Material::Mutable() {
    // A draw may still hold the current state: change a copy.
    if (state_.use_count() > 1) state_ = std::make_shared<render::MaterialState>(*state_);
    return *state_;
}

// The material's name is left as it was, even though the constructor took it from the shader.
void Material::SetShader(std::shared_ptr<Shader> shader) {
    shader_ = OrSprite(std::move(shader));
    Mutable().SetShader(shader_->desc());
}

int Material::passCount() const { return shader_->passCount(); }

int Material::renderQueue() const {
    const auto* d = shader_->desc();
    return d && d->queue == render::RenderQueue::Opaque ? 2000 : 3000;
}

// Without a stored vector the scale reads as 1, 1, which leaves texture coordinates unchanged.
Vector2 Material::mainTextureScale() const {
    if (!HasProperty("_MainTex_ST")) return {1, 1};
    Vector4 st = GetVector("_MainTex_ST");
    return {st.x, st.y};
}

void Material::SetMainTextureScale(Vector2 scale) { SetTextureScale("_MainTex", scale); }

Vector2 Material::mainTextureOffset() const {
    if (!HasProperty("_MainTex_ST")) return {0, 0};
    Vector4 st = GetVector("_MainTex_ST");
    return {st.z, st.w};
}

void Material::SetMainTextureOffset(Vector2 offset) { SetTextureOffset("_MainTex", offset); }

bool Material::HasProperty(std::string_view name) const { return state_->Has(name); }

float Material::GetFloat(std::string_view name) const { return state_->GetFloat(name); }
void Material::SetFloat(std::string_view name, float value) { Mutable().SetFloat(name, value); }

Vector4 Material::GetVector(std::string_view name) const {
    auto v = state_->GetVector(name);
    return {v.x, v.y, v.z, v.w};
}
void Material::SetVector(std::string_view name, Vector4 value) {
    Mutable().SetVector(name, {value.x, value.y, value.z, value.w});
}

Color Material::GetColor(std::string_view name) const {
    if (!state_->Has(name)) {
        if (name == "_Color" || name == "_TintColor") return Color::white();
        return Color::clear();
    }
    auto c = state_->GetColor(name);
    return {c.r, c.g, c.b, c.a};
}
void Material::SetColor(std::string_view name, Color value) {
    Mutable().SetColor(name, {value.r, value.g, value.b, value.a});
}

Matrix4x4 Material::GetMatrix(std::string_view name) const {
    render::Mat4 m = state_->GetMatrix(name);
    Matrix4x4 r;
    // Copied element by element through row and column access, so the two matrix types need not
    // share a memory layout.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r(row, col) = m.at(row, col);
    return r;
}
void Material::SetMatrix(std::string_view name, const Matrix4x4& value) {
    render::Mat4 m;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) m.at(row, col) = value(row, col);
    Mutable().SetMatrix(name, m);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    // The native texture must be read before the pointer is moved into the map below. A null
    // texture clears the native one and leaves a null entry in the map, which GetTexture reports
    // like a missing name.
    Mutable().SetTexture(name, texture ? texture->native() : nullptr);
    auto it = textures_.find(name);
    if (it != textures_.end())
        it->second = std::move(texture);
    else
        textures_.emplace(std::string(name), std::move(texture));
}

void Material::SetTexture(std::string_view name, Texture* texture) {
    // Locking the weak pointer finds the existing owner, if there is one. Building a new
    // shared_ptr from the bare pointer would create a second owner and delete the texture twice.
    std::shared_ptr<Texture> shared =
        texture ? std::static_pointer_cast<Texture>(texture->weak_from_this().lock()) : nullptr;
    if (shared || !texture) {
        SetTexture(name, std::move(shared));
        return;
    }
    // Not shared: draw with its pixels but do not keep the object.
    Mutable().SetTexture(name, texture->native());
    // Drops the texture held earlier under this name, so GetTexture returns null rather than an
    // object that is no longer drawn.
    textures_.erase(std::string(name));
}

// Copies the other material's values but puts this material's shader back, since the copied state
// brings the other's. Replacing the whole state leaves snapshots already taken from this material
// untouched.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    const render::ShaderDesc* keep = shader_->desc();
    state_ = std::make_shared<render::MaterialState>(*other.state_);
    state_->SetShader(keep);
    textures_ = other.textures_;
}

std::shared_ptr<const render::MaterialState> Material::Snapshot() const { return state_; }

void Material::SetBuffer(std::string_view name, ComputeBuffer* buffer) {
    if (!buffer) {
        buffers_.erase(std::string(name));
        return;
    }
    buffers_[std::string(name)] = buffer;
}

ComputeBuffer* Material::GetBuffer(std::string_view name) const {
    auto it = buffers_.find(name);
    return it == buffers_.end() ? nullptr : it->second;
}

// Rewrites only the scale half of the vector: setting 2, 2 over 1, 1, 0.5, 0 stores 2, 2, 0.5, 0.
// When nothing is stored yet, it starts from scale 1 and offset 0.
void Material::SetTextureScale(std::string_view name, Vector2 scale) {
    const std::string key = std::string(name) + "_ST";
    Vector4 st = HasProperty(key) ? GetVector(key) : Vector4{1, 1, 0, 0};
    SetVector(key, {scale.x, scale.y, st.z, st.w});
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
    const std::string key = std::string(name) + "_ST";
    Vector4 st = HasProperty(key) ? GetVector(key) : Vector4{1, 1, 0, 0};
    SetVector(key, {st.x, st.y, offset.x, offset.y});
}

void Material::SetFloat(int id, float value) { SetFloat(Shader::PropertyName(id), value); }
void Material::SetVector(int id, Vector4 value) { SetVector(Shader::PropertyName(id), value); }
void Material::SetColor(int id, Color value) { SetColor(Shader::PropertyName(id), value); }
void Material::SetMatrix(int id, const Matrix4x4& value) { SetMatrix(Shader::PropertyName(id), value); }
void Material::SetTexture(int id, std::shared_ptr<Texture> texture) {
    SetTexture(Shader::PropertyName(id), std::move(texture));
}
float Material::GetFloat(int id) const { return GetFloat(Shader::PropertyName(id)); }

bool SelectPass(const Material& material, int pass);  // GL.cpp

bool Material::SetPass(int pass) const { return SelectPass(*this, pass); }

}  // namespace engine
