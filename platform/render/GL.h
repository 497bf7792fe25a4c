#pragma once
// Immediate-mode drawing into the active render texture (the screen when none), with the material and
// pass chosen by Material::SetPass. Vertices take the texture coordinates and colour set before them.
// The matrices start as identity each frame; LoadOrtho maps x and y 0..1 across the target.
#include "platform/engine/Color.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Vector3.h"

namespace engine {

class Camera;

class GL {
public:
    static constexpr int TRIANGLES = 4;
    static constexpr int QUADS = 7;

    static void PushMatrix();
    static void PopMatrix();
    static void LoadIdentity();
    static void LoadOrtho();
    static void LoadProjectionMatrix(const Matrix4x4& projection);
    static void MultMatrix(const Matrix4x4& matrix);
    static Matrix4x4 modelview();
    static void SetModelview(const Matrix4x4& matrix);

    // Primitives other than TRIANGLES and QUADS draw nothing.
    static void Begin(int mode);
    static void End();
    static void Vertex3(float x, float y, float z);
    static void Vertex(Vector3 v) { Vertex3(v.x, v.y, v.z); }
    static void TexCoord2(float u, float v);
    static void TexCoord(Vector3 v) { TexCoord2(v.x, v.y); }
    // Unit 0 is the first texture coordinate, unit 1 the second; others are ignored.
    static void MultiTexCoord2(int unit, float u, float v);
    static void Color(engine::Color color);
    static void Clear(bool clearDepth, bool clearColor, engine::Color background);
    // Clears the active target with the camera's background colour (there is no sky here).
    static void ClearWithSkybox(bool clearDepth, const Camera& camera);
    // The projection as the device uses it: this renderer keeps one convention for textures and the
    // screen, so the matrix comes back unchanged.
    static Matrix4x4 GetGPUProjectionMatrix(const Matrix4x4& projection, bool renderIntoTexture) { return projection; }

    // Called at the start of each frame: matrices back to identity, no pass selected.
    static void ResetFrame();
};

}  // namespace engine
