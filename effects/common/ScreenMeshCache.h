#pragma once
// Meshes holding one small primitive per cell of a W x H grid (for example one per texel of a render
// texture), split so that no mesh exceeds its limit, cached in static fields shared by every user until
// the cell count changes, a mesh is lost, or Cleanup runs. Main thread only.
//
// Every vertex of a cell sits at the cell's position (2x - 1, 2y - 1, 1) in the -1..1 square; the first
// texture coordinates tell the corners apart and the second ones hold the cell's (x, y) in 0..1.
#include <memory>
#include <vector>

namespace engine {
class Mesh;
}

class ScreenQuadMeshCache {
public:
    static constexpr int MaxQuadsPerMesh = 10833;

    static std::vector<std::shared_ptr<engine::Mesh>> Meshes;
    static int CurrentQuads;
    // True once built (an empty grid counts) while none of its meshes was lost; false after Cleanup.
    static bool HasMeshes();
    static void Cleanup();
    static std::vector<std::shared_ptr<engine::Mesh>>& GetMeshes(int totalWidth, int totalHeight);
    static std::shared_ptr<engine::Mesh> GetMesh(int quadCount, int quadOffset, int totalWidth, int totalHeight);

private:
    static bool built_;
};

// The same cache built from one triangle per cell. Nothing in the client draws with it yet.
class ScreenTriangleMeshCache {
public:
    static constexpr int MaxTrianglesPerMesh = 21666;

    static std::vector<std::shared_ptr<engine::Mesh>> Meshes;
    static int CurrentTriangles;
    static bool HasMeshes();
    static void Cleanup();
    static std::vector<std::shared_ptr<engine::Mesh>>& GetMeshes(int totalWidth, int totalHeight);
    static std::shared_ptr<engine::Mesh> GetMesh(int triangleCount, int triangleOffset, int totalWidth,
                                                 int totalHeight);

private:
    static bool built_;
};
