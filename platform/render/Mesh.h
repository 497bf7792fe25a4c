#pragma once
// Triangles built at run time: positions, one or two sets of texture coordinates, colours and indices.
// Drawn with Graphics::DrawMeshNow through the pass chosen by Material::SetPass.
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace engine {

class Mesh : public Asset {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;   // as many as vertices, or none
    std::vector<Vector2> uv2;  // as many as vertices, or none
    std::vector<engine::Color> colors;
    std::vector<int> triangles;  // three indices per triangle
    int hideFlags = 0;

    void Clear() {
        vertices.clear();
        uv.clear();
        uv2.clear();
        colors.clear();
        triangles.clear();
    }
    int vertexCount() const { return static_cast<int>(vertices.size()); }
    // True when every index names a vertex and the index count is a multiple of three.
    bool IsValid() const;
};

}  // namespace engine
