/*
 * Builds and caches grid meshes for two primitives with one set of functions, which a Layout tells
 * how a cell looks. GetMeshes passes the static fields of its class to Rebuild, which returns the
 * cached list while the cell count is unchanged and no mesh is missing, and otherwise fills it
 * through BuildMesh. GetMesh goes straight to BuildMesh and leaves the cache alone. The list is
 * returned by reference, so a later GetMeshes or Cleanup changes what an earlier caller holds.
 */
#include "effects/common/ScreenMeshCache.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Mesh.h"

namespace {
constexpr int kNotSavedWithScene = 4;

// One cache per primitive: corners per cell, their first texture coordinates and the cell's indices.
struct Layout {
    int limit;
    int corners;
    const float (*uv)[2];
    const int* indices;
    int indexCount;
};

constexpr float kQuadUv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
// The two triangles share the edge from corner 1 to corner 2 and wind in opposite directions, so
// both show only when neither side is culled.
constexpr int kQuadIndices[6] = {0, 1, 2, 1, 2, 3};
constexpr float kTriangleUv[3][2] = {{0, 0}, {1, 0}, {0, 1}};
constexpr int kTriangleIndices[3] = {0, 1, 2};
constexpr Layout kQuads{ScreenQuadMeshCache::MaxQuadsPerMesh, 4, kQuadUv, kQuadIndices, 6};
// Both limits come to 64998 indices per mesh, 10833 * 6 and 21666 * 3, which also keeps the vertex
// numbers within 16 bits.
constexpr Layout kTriangles{ScreenTriangleMeshCache::MaxTrianglesPerMesh, 3, kTriangleUv, kTriangleIndices, 3};

std::shared_ptr<engine::Mesh> BuildMesh(const Layout& layout, int count, int offset, int width, int height) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->hideFlags = kNotSavedWithScene;
    // Clamped before the conversions to size_t, where a negative count would turn into a huge
    // reservation.
    count = std::max(count, 0);
    const std::size_t vertices = static_cast<std::size_t>(count) * static_cast<std::size_t>(layout.corners);
    std::vector<engine::Vector3> positions;
    std::vector<engine::Vector2> uv, uv2;
    std::vector<int> triangles;
    positions.reserve(vertices);
    uv.reserve(vertices);
    uv2.reserve(vertices);
    triangles.reserve(static_cast<std::size_t>(count) * static_cast<std::size_t>(layout.indexCount));
    // At least 1 each, because both are divisors below.
    const int w = std::max(width, 1), h = std::max(height, 1);
    for (int i = 0; i < count; ++i) {
        const long long n = static_cast<long long>(offset) + i;
        // The running cell number is split into column and row: in a 4 by 2 grid cell 6 is column
        // 2, row 1, so x = 0.5, y = 0.5 and the position is (0, 0, 1).
        const float x = static_cast<float>(n % w) / static_cast<float>(w);
        const float y = static_cast<float>(n / w) / static_cast<float>(h);
        for (int c = 0; c < layout.corners; ++c) {
            positions.push_back({2.0f * x - 1.0f, 2.0f * y - 1.0f, 1.0f});
            uv.push_back({layout.uv[c][0], layout.uv[c][1]});
            uv2.push_back({x, y});
        }
        // Indices are shifted past the corners of the earlier cells: quad 2 uses 8, 9, 10 and 9,
        // 10, 11.
        for (int k = 0; k < layout.indexCount; ++k) triangles.push_back(layout.corners * i + layout.indices[k]);
    }
    // Vertices first, then the triangles, then both sets of texture coordinates.
    mesh->vertices = std::move(positions);
    mesh->triangles = std::move(triangles);
    mesh->uv = std::move(uv);
    mesh->uv2 = std::move(uv2);
    return mesh;
}

// The flag is needed because all_of is true for an empty list, which would make a cache that was
// never built look complete.
bool AllPresent(const std::vector<std::shared_ptr<engine::Mesh>>& meshes, bool built) {
    if (!built) return false;
    return std::all_of(meshes.begin(), meshes.end(), [](const auto& m) { return m != nullptr; });
}

std::vector<std::shared_ptr<engine::Mesh>>& Rebuild(const Layout& layout, std::vector<std::shared_ptr<engine::Mesh>>& meshes,
                                                    int& current, bool& built, int width, int height) {
    // A negative side counts as an empty grid.
    const long long total = static_cast<long long>(std::max(width, 0)) * std::max(height, 0);
    if (AllPresent(meshes, built) && current == total) return meshes;
    current = static_cast<int>(std::min<long long>(total, 0x7fffffff));
    // Rounded up so the remainder gets a mesh of its own: 640 by 360 is 230400 quads, which makes
    // 22 meshes, the last with 2907.
    const auto k = static_cast<std::size_t>(std::ceil(static_cast<double>(total) / layout.limit));
    // The previous meshes are left to whoever still holds them.
    meshes.assign(k, nullptr);
    std::size_t j = 0;
    for (long long i = 0; i < total; i += layout.limit, ++j) {
        const int cells = static_cast<int>(std::clamp<long long>(total - i, 0, layout.limit));
        meshes[j] = BuildMesh(layout, cells, static_cast<int>(i), width, height);
    }
    // Set after the loop even if it made no mesh, so an empty grid is not built again on each
    // call.
    built = true;
    return meshes;
}

// The cell count is left as it is; the cleared flag alone forces the next Rebuild. Meshes still
// held elsewhere live on, as only this cache's references are dropped.
void Clean(std::vector<std::shared_ptr<engine::Mesh>>& meshes, bool& built) {
    if (!built) return;
    for (auto& m : meshes) m.reset();
    meshes.clear();
    built = false;
}
}  // namespace

std::vector<std::shared_ptr<engine::Mesh>> ScreenQuadMeshCache::Meshes;
int ScreenQuadMeshCache::CurrentQuads = 0;
bool ScreenQuadMeshCache::built_ = false;

bool ScreenQuadMeshCache::HasMeshes() { return AllPresent(Meshes, built_); }
void ScreenQuadMeshCache::Cleanup() { Clean(Meshes, built_); }
std::vector<std::shared_ptr<engine::Mesh>>& ScreenQuadMeshCache::GetMeshes(int totalWidth, int totalHeight) {
    return Rebuild(kQuads, Meshes, CurrentQuads, built_, totalWidth, totalHeight);
}
// Makes a new mesh on each call, owned by the caller. The count is not cut to MaxQuadsPerMesh, so
// the caller has to stay within it; quadOffset is the grid number of the first cell.
std::shared_ptr<engine::Mesh> ScreenQuadMeshCache::GetMesh(int quadCount, int quadOffset, int totalWidth,
                                                           int totalHeight) {
    return BuildMesh(kQuads, quadCount, quadOffset, totalWidth, totalHeight);
}

// Separate state from the quad cache: building or cleaning one leaves the other as it was.
std::vector<std::shared_ptr<engine::Mesh>> ScreenTriangleMeshCache::Meshes;
int ScreenTriangleMeshCache::CurrentTriangles = 0;
bool ScreenTriangleMeshCache::built_ = false;

bool ScreenTriangleMeshCache::HasMeshes() { return AllPresent(Meshes, built_); }
void ScreenTriangleMeshCache::Cleanup() { Clean(Meshes, built_); }
std::vector<std::shared_ptr<engine::Mesh>>& ScreenTriangleMeshCache::GetMeshes(int totalWidth, int totalHeight) {
    return Rebuild(kTriangles, Meshes, CurrentTriangles, built_, totalWidth, totalHeight);
}
std::shared_ptr<engine::Mesh> ScreenTriangleMeshCache::GetMesh(int triangleCount, int triangleOffset, int totalWidth,
                                                               int totalHeight) {
    return BuildMesh(kTriangles, triangleCount, triangleOffset, totalWidth, totalHeight);
}
