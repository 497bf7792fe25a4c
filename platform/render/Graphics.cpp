/*
 * Draws full-screen copies, rectangles, meshes and procedural points through the current device.
 * Blit and BlitMultiTap bind their destination, draw, and then make it the active target.
 * DrawTexture, ClearRenderTarget and DrawProceduralIndirect instead bind whatever is active, so a
 * preceding blit or SetRenderTarget decides where they land. The count of random write targets is
 * shared by the whole program and lasts until it is cleared.
 */
#include "platform/render/Graphics.h"

#include <vector>

#include "platform/render/ComputeBuffer.h"

#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/render/backend/Blit.h"
#include "platform/render/backend/Device.h"
#include "platform/render/backend/MaterialState.h"
#include "platform/render/backend/ShaderLibrary.h"
#include "platform/render/backend/SpriteBatcher.h"
#include "platform/render/backend/Texture.h"

namespace engine {

void Graphics::Blit(Texture* source, RenderTexture* dest) { Blit(source, dest, nullptr, 0); }

void Graphics::Blit(Texture* source, RenderTexture* dest, Material* material, int pass) {
    render::Device* device = render::CurrentDevice();
    if (!device) return;
    // A null source with a null destination is not a self-copy, so source is tested first; past
    // this test dest is known to be non-null.
    if (source && source == dest) {
        // Sampling the texture being drawn is undefined: go through a copy.
        RenderTexture* copy = RenderTexture::GetTemporary(dest->width(), dest->height(), 0, dest->format());
        Blit(source, copy, nullptr, 0);
        // The first inner blit left the copy active. This one makes dest active again, so the copy
        // is no longer the active target when it is released.
        Blit(copy, dest, material, pass);
        RenderTexture::ReleaseTemporary(copy);
        return;
    }
    const render::ShaderDesc* shader = material ? material->shader()->desc() : nullptr;
    // The snapshot is shared with the material, which copies its state before a later change while
    // this one is still held.
    std::shared_ptr<const render::MaterialState> state = material ? material->Snapshot() : nullptr;
    const render::IntRect viewport = RenderSystem::BindTarget(dest);
    render::BlitToViewport(*device, source ? source->native().get() : nullptr, viewport, shader,
                           material ? pass : 0, std::move(state));
    RenderTexture::SetActive(dest);
}

void Graphics::BlitMultiTap(Texture* source, RenderTexture* dest, Material* material,
                            std::initializer_list<Vector2> offsets) {
    render::Device* device = render::CurrentDevice();
    // Unlike Blit, a source is required here, because its size turns the texel offsets into
    // texture units.
    if (!device || !source) return;
    if (source == dest) {
        RenderTexture* copy = RenderTexture::GetTemporary(dest->width(), dest->height(), 0, dest->format());
        Blit(source, copy, nullptr, 0);
        BlitMultiTap(copy, dest, material, offsets);
        RenderTexture::ReleaseTemporary(copy);
        return;
    }
    const float du = 1.0f / static_cast<float>(source->width());
    const float dv = 1.0f / static_cast<float>(source->height());
    // Taps the caller leaves out stay at offset 0, 0, and offsets after the fourth are ignored.
    // With a source 256 wide, an offset of 1 texel in x becomes 1 / 256 = 0.00390625.
    float taps[8] = {};
    int i = 0;
    for (const Vector2& o : offsets) {
        if (i >= 4) break;
        taps[i * 2] = o.x * du;
        taps[i * 2 + 1] = o.y * dv;
        ++i;
    }
    // The caller's material is left as it was: the offsets go into a copy of its state for this draw.
    const render::ShaderDesc* shader = material ? material->shader()->desc()
                                                : render::ShaderLibrary::Instance().Find(render::builtin::FourTapBlur);
    // Both branches give a state that belongs to this call alone, so the two vectors can be
    // written without reaching the material or its earlier snapshots.
    auto state = material ? std::make_shared<render::MaterialState>(*material->Snapshot())
                          : std::make_shared<render::MaterialState>(shader);
    state->SetVector("_TapOffsets01", {taps[0], taps[1], taps[2], taps[3]});
    state->SetVector("_TapOffsets23", {taps[4], taps[5], taps[6], taps[7]});
    const render::IntRect viewport = RenderSystem::BindTarget(dest);
    render::BlitToViewport(*device, source->native().get(), viewport, shader, -1, std::move(state));
    RenderTexture::SetActive(dest);
}

void Graphics::SetRenderTarget(RenderTexture* dest) {
    RenderTexture::SetActive(dest);
    RenderSystem::BindTarget(dest);
}

void Graphics::DrawTexture(const Rect& screenRect, Texture* texture, Material* material) {
    render::Device* device = render::CurrentDevice();
    if (!device) return;
    // Binding returns the target's size, and the projection maps one unit to one pixel of it, so
    // screenRect needs no scaling.
    const render::IntRect viewport = RenderSystem::BindTarget(RenderTexture::active());
    render::SpriteBatcher batcher;
    batcher.Begin(render::Mat4::Orthographic(0, static_cast<float>(viewport.width), 0,
                                             static_cast<float>(viewport.height), -1, 1));
    render::SpriteQuad quad =
        render::MakeQuad({screenRect.x, screenRect.y, screenRect.width, screenRect.height}, 0);
    quad.texture = texture ? texture->native().get() : nullptr;
    if (material) quad.material = material->Snapshot();
    batcher.Add(quad);
    batcher.Flush(*device);
}

void DrawMeshNowImpl(const Mesh& mesh, const Matrix4x4& matrix);  // GL.cpp
bool SelectedPass(const render::ShaderDesc*& shader, int& pass,
                  std::shared_ptr<const render::MaterialState>& material);  // GL.cpp

namespace {
int& RandomWriteTargets() {
    static int bound = 0;
    return bound;
}
}  // namespace

void Graphics::SetRandomWriteTarget(int index, ComputeBuffer* buffer) {
    // A null buffer or a negative index leaves the count as it is.
    if (buffer && index >= 0) ++RandomWriteTargets();
}

void Graphics::ClearRandomWriteTargets() { RandomWriteTargets() = 0; }

void Graphics::DrawProceduralIndirect(int topology, const ComputeBuffer& args, int argsOffsetBytes) {
    render::Device* device = render::CurrentDevice();
    // The offset is in bytes but the arguments are read as 32-bit integers, so it must be a
    // non-negative multiple of 4. An offset of 8 reads values[2]; one past the end of the data
    // draws nothing.
    if (!device || !device->EffectiveCaps().computeShaders || !args.IsValid() || argsOffsetBytes < 0 ||
        argsOffsetBytes % 4 != 0)
        return;
    const std::vector<std::int32_t> values = args.GetData();
    const auto first = static_cast<std::size_t>(argsOffsetBytes / 4);
    if (first >= values.size()) return;
    render::ProceduralCall call;
    // Fills in the shader, pass and material chosen beforehand with Material::SetPass. With no
    // pass chosen there is nothing to draw with, so the call ends here.
    if (!SelectedPass(call.shader, call.pass, call.material)) return;
    call.topology = topology;
    // A negative count from the buffer is taken as 0.
    call.vertexCount = values[first] > 0 ? values[first] : 0;
    call.randomWriteTargets = RandomWriteTargets();
    RenderSystem::BindTarget(RenderTexture::active());
    device->DrawProcedural(call);
}

void Graphics::DrawMeshNow(const Mesh& mesh, const Matrix4x4& matrix) { DrawMeshNowImpl(mesh, matrix); }

void Graphics::ClearRenderTarget(bool clearDepth, bool clearColor, float r, float g, float b, float a) {
    render::Device* device = render::CurrentDevice();
    if (!device) return;
    RenderSystem::BindTarget(RenderTexture::active());
    device->Clear(clearColor, {r, g, b, a}, clearDepth);
}

}  // namespace engine
