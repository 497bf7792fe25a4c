/*
 * Collects vertices between Begin and End, or converts a whole mesh, and sends them to the device
 * as one draw call. Matrices, current vertex attributes and the selected pass live in one static
 * state that the functions here share. A pass must be selected through SelectPass before drawing,
 * and ResetFrame drops it, so a draw without a new selection does nothing.
 */
#include "platform/render/GL.h"

#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/render/backend/Device.h"
#include "platform/render/backend/ShaderLibrary.h"

namespace engine {

namespace {
// Saved and restored as a pair, so a PushMatrix before LoadOrtho brings back the projection too.
struct Matrices {
    Matrix4x4 projection;
    Matrix4x4 modelview;
};

struct ImmediateState {
    Matrices current;
    std::vector<Matrices> stack;
    int mode = -1;
    float u = 0, v = 0, u2 = 0, v2 = 0;
    render::Color32 color{255, 255, 255, 255};
    std::vector<render::Vertex> vertices;
    std::vector<std::uint32_t> indices;
    // The pass chosen by Material::SetPass.
    const render::ShaderDesc* shader = nullptr;
    int pass = 0;
    std::shared_ptr<const render::MaterialState> material;
};

ImmediateState& Immediate() {
    static ImmediateState state;
    return state;
}

// Matrices and pass are read here, at the time of the draw: changing them between Begin and End
// affects all the vertices of the batch, also those given earlier. The spans point into the
// caller's storage, which must last through Draw.
void Submit(std::span<const render::Vertex> vertices, std::span<const std::uint32_t> indices,
            const Matrix4x4& model) {
    render::Device* device = render::CurrentDevice();
    ImmediateState& s = Immediate();
    if (!device || !s.shader || vertices.empty()) return;
    RenderSystem::BindTarget(RenderTexture::active());
    render::DrawCall call;
    call.shader = s.shader;
    call.pass = s.pass;
    call.material = s.material;
    // Applied from right to left: model first, then modelview, then projection.
    call.viewProj = ToMat4(s.current.projection * s.current.modelview * model);
    call.vertices = vertices;
    call.indices = indices;
    device->Draw(call);
}
}  // namespace

// With 3 vertices, index 3 or -1 fails, as does a list of 4 indices. An empty list passes, so
// drawing tests for that separately.
bool Mesh::IsValid() const {
    if (triangles.size() % 3 != 0) return false;
    for (int i : triangles)
        if (i < 0 || i >= vertexCount()) return false;
    return true;
}

void GL::PushMatrix() { Immediate().stack.push_back(Immediate().current); }

void GL::PopMatrix() {
    auto& s = Immediate();
    // A pop without a push leaves the matrices as they are.
    if (s.stack.empty()) return;
    s.current = s.stack.back();
    s.stack.pop_back();
}

void GL::LoadIdentity() { Immediate().current.modelview = Matrix4x4::identity(); }

void GL::LoadOrtho() {
    auto& s = Immediate();
    s.current.modelview = Matrix4x4::identity();
    // x, y 0..1 across the target; z from -1 to 100 as seen by the camera.
    Matrix4x4 p;
    // The scale of 2 and offset of -1 take 0..1 to -1..1. In depth, z = 1 gives (-2 - 99) / 101 =
    // -1 and z = -100 gives (200 - 99) / 101 = 1.
    p(0, 0) = 2;
    p(0, 3) = -1;
    p(1, 1) = 2;
    p(1, 3) = -1;
    p(2, 2) = -2.0f / 101.0f;
    p(2, 3) = -99.0f / 101.0f;
    s.current.projection = p;
}

void GL::LoadProjectionMatrix(const Matrix4x4& projection) { Immediate().current.projection = projection; }
// Multiplies on the right, so the newest matrix acts on the vertices first.
void GL::MultMatrix(const Matrix4x4& matrix) { Immediate().current.modelview = Immediate().current.modelview * matrix; }
Matrix4x4 GL::modelview() { return Immediate().current.modelview; }
void GL::SetModelview(const Matrix4x4& matrix) { Immediate().current.modelview = matrix; }

void GL::Begin(int mode) {
    auto& s = Immediate();
    s.mode = mode;
    s.vertices.clear();
    s.indices.clear();
}

void GL::End() {
    auto& s = Immediate();
    const int mode = s.mode;
    // Closes the batch, so a Vertex3 before the next Begin is ignored.
    s.mode = -1;
    if (mode == QUADS) {
        // Left-over vertices are dropped: 10 make 2 quads, and likewise 7 make 2 triangles below.
        const std::size_t quads = s.vertices.size() / 4;
        Submit(std::span<const render::Vertex>(s.vertices.data(), quads * 4), {}, Matrix4x4::identity());
    } else if (mode == TRIANGLES) {
        const std::size_t count = s.vertices.size() / 3 * 3;
        for (std::uint32_t i = 0; i < count; ++i) s.indices.push_back(i);
        Submit(std::span<const render::Vertex>(s.vertices.data(), count), s.indices, Matrix4x4::identity());
    }
    s.vertices.clear();
    s.indices.clear();
}

// Stores the attributes as they stand now; they stay set for the following vertices until changed.
void GL::Vertex3(float x, float y, float z) {
    auto& s = Immediate();
    if (s.mode < 0) return;
    s.vertices.push_back({x, y, z, s.u, s.v, s.color, s.u2, s.v2});
}

void GL::TexCoord2(float u, float v) {
    Immediate().u = u;
    Immediate().v = v;
}

void GL::MultiTexCoord2(int unit, float u, float v) {
    if (unit == 0) {
        TexCoord2(u, v);
    } else if (unit == 1) {
        Immediate().u2 = u;
        Immediate().v2 = v;
    }
}

void GL::Color(engine::Color color) { Immediate().color = render::ToColor32({color.r, color.g, color.b, color.a}); }

void GL::Clear(bool clearDepth, bool clearColor, engine::Color background) {
    Graphics::ClearRenderTarget(clearDepth, clearColor, background.r, background.g, background.b, background.a);
}

void GL::ClearWithSkybox(bool clearDepth, const Camera& camera) { Clear(clearDepth, true, camera.backgroundColor()); }

// The vertex colour and texture coordinates are not reset and carry over into the new frame.
void GL::ResetFrame() {
    auto& s = Immediate();
    s.current = {};
    s.stack.clear();
    s.mode = -1;
    s.shader = nullptr;
    s.material.reset();
}

// Selecting a pass for the immediate-mode and mesh drawing that follows.
bool SelectPass(const Material& material, int pass) {
    auto& s = Immediate();
    const render::ShaderDesc* shader = material.shader()->desc();
    // A refused pass leaves the earlier selection in force, so callers need to look at the result.
    if (!shader || pass < 0 || pass >= static_cast<int>(shader->passes.size())) return false;
    s.shader = shader;
    s.pass = pass;
    // Shared ownership keeps this material state alive until the next selection or ResetFrame.
    s.material = material.Snapshot();
    return true;
}

// The pass chosen by Material::SetPass, for the compute-class draws of Graphics.
bool SelectedPass(const render::ShaderDesc*& shader, int& pass, std::shared_ptr<const render::MaterialState>& material) {
    auto& s = Immediate();
    // The outputs are left untouched when no pass is selected.
    if (!s.shader) return false;
    shader = s.shader;
    pass = s.pass;
    material = s.material;
    return true;
}

// Checks the mesh before the indices become unsigned, where -1 would turn into 4294967295.
void DrawMeshNowImpl(const Mesh& mesh, const Matrix4x4& matrix) {
    if (!mesh.IsValid() || mesh.triangles.empty()) return;
    std::vector<render::Vertex> vertices(mesh.vertices.size());
    // An attribute counts only when it has one entry per vertex; otherwise it is left out as a
    // whole, and colours fall back to white.
    const bool hasUv = mesh.uv.size() == mesh.vertices.size();
    const bool hasUv2 = mesh.uv2.size() == mesh.vertices.size();
    const bool hasColors = mesh.colors.size() == mesh.vertices.size();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vector3& p = mesh.vertices[i];
        render::Vertex& v = vertices[i];
        v.x = p.x;
        v.y = p.y;
        v.z = p.z;
        if (hasUv) {
            v.u = mesh.uv[i].x;
            v.v = mesh.uv[i].y;
        }
        if (hasUv2) {
            v.u2 = mesh.uv2[i].x;
            v.v2 = mesh.uv2[i].y;
        }
        const engine::Color c = hasColors ? mesh.colors[i] : engine::Color::white();
        v.color = render::ToColor32({c.r, c.g, c.b, c.a});
    }
    std::vector<std::uint32_t> indices(mesh.triangles.begin(), mesh.triangles.end());
    Submit(vertices, indices, matrix);
}

}  // namespace engine
