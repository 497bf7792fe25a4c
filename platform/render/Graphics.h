#pragma once
// Full-screen drawing between textures. A null destination is the screen, or the camera's own
// target while a camera's image effects run.
#include <initializer_list>

#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"

namespace engine {

class ComputeBuffer;
class Material;
class Mesh;
class RenderTexture;
struct Matrix4x4;
class Texture;

class Graphics {
public:
    // Copies source into dest.
    static void Blit(Texture* source, RenderTexture* dest);
    // Draws source (as _MainTex; null keeps the material's own) into dest through pass of the material's
    // shader, or every pass in order when pass is -1. Sets RenderTexture::active to dest.
    static void Blit(Texture* source, RenderTexture* dest, Material* material, int pass = -1);
    static void Blit(Texture* source, Material* material, int pass = -1) { Blit(source, nullptr, material, pass); }
    // Draws source into dest through every pass of material, with up to four tap offsets given in texels
    // of the source. The program reads them in texture units as _TapOffsets01 (taps 0 and 1 in xy, zw)
    // and _TapOffsets23 (taps 2 and 3); "Hidden/FourTapBlur" averages the four.
    static void BlitMultiTap(Texture* source, RenderTexture* dest, Material* material,
                             std::initializer_list<Vector2> offsets);
    // Makes dest the target of the next drawing (null: the screen).
    static void SetRenderTarget(RenderTexture* dest);
    // Draws a texture over a rectangle of the active target, in its pixels (lower-left origin).
    static void DrawTexture(const Rect& screenRect, Texture* texture, Material* material = nullptr);
    // Draws a mesh into the active target through the pass chosen by Material::SetPass, placed by
    // matrix under the GL matrices. An invalid mesh (an index past its vertices) draws nothing.
    static void DrawMeshNow(const Mesh& mesh, const Matrix4x4& matrix);
    // Clears the active target.
    static void ClearRenderTarget(bool clearDepth, bool clearColor, float r, float g, float b, float a);

    // Compute-class drawing (nothing happens on a device without compute): a buffer that the next draws
    // may append to, and a draw of as many points (topology 5) as the first value of args says, through
    // the pass chosen by Material::SetPass, into the active target.
    static constexpr int PointTopology = 5;
    static void SetRandomWriteTarget(int index, ComputeBuffer* buffer);
    static void ClearRandomWriteTargets();
    static void DrawProceduralIndirect(int topology, const ComputeBuffer& args, int argsOffsetBytes);
};

}  // namespace engine
