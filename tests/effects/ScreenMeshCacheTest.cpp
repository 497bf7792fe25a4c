// The cell mesh caches and the quad drawings of the effect drawing helpers.
#include <gtest/gtest.h>

#include "effects/common/EffectDrawHelpers.h"
#include "effects/common/ScreenMeshCache.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Shader.h"
#include "platform/render/backend/ShaderLibrary.h"
#include "tests/effects/ScreenEffectFixture.h"

namespace {

using screen_effect_testing::ScreenEffectTest;

// Covers the two mesh caches that cut a grid of cells into several meshes, and the helpers that
// draw a plane or a quad into a target. GetMeshes hands out the cached list while the cell count
// matches and its meshes are present, and otherwise builds a new one. The caches are static state,
// so their tests clear them before and after. The drawing tests use the recording device instead,
// open a frame by hand and read the rectangles from the frame still in progress.
class ScreenMeshCacheTest : public ::testing::Test {
protected:
    // The caches and their counts are process-wide (a clean-up keeps the counts): each test starts
    // from none, whichever tests ran before it.
    void SetUp() override {
        ScreenQuadMeshCache::Cleanup();
        ScreenTriangleMeshCache::Cleanup();
        ScreenQuadMeshCache::CurrentQuads = 0;
        ScreenTriangleMeshCache::CurrentTriangles = 0;
    }
    // Also leaves no meshes or counts behind for the tests that follow.
    void TearDown() override { SetUp(); }
};

TEST_F(ScreenMeshCacheTest, CellsAreSplitIntoMeshesOfAtMostTheLimit) {
    struct Case {
        int width, height;
        std::vector<int> quads;
    };
    // A mesh holds at most 10833 quads, which is 10833 * 6 = 64998 indices. 256 * 256 = 65536
    // cells therefore fill six meshes and leave 65536 - 64998 = 538 for a seventh. A grid without
    // cells gives an empty list, not an empty mesh.
    const Case cases[] = {
        {256, 256, {10833, 10833, 10833, 10833, 10833, 10833, 538}},
        {128, 128, {10833, 5551}},
        {4, 2, {8}},
        {0, 5, {}},
    };
    for (const Case& c : cases) {
        auto& meshes = ScreenQuadMeshCache::GetMeshes(c.width, c.height);
        ASSERT_EQ(meshes.size(), c.quads.size()) << c.width << "x" << c.height;
        for (std::size_t i = 0; i < meshes.size(); ++i) {
            EXPECT_EQ(meshes[i]->vertexCount(), c.quads[i] * 4);
            EXPECT_EQ(meshes[i]->triangles.size(), static_cast<std::size_t>(c.quads[i]) * 6);
            EXPECT_TRUE(meshes[i]->IsValid());
        }
        EXPECT_EQ(ScreenQuadMeshCache::CurrentQuads, c.width * c.height);
    }
}

TEST_F(ScreenMeshCacheTest, QuadLayoutPutsEveryCornerOnTheCell) {
    auto& meshes = ScreenQuadMeshCache::GetMeshes(128, 128);
    ASSERT_EQ(meshes.size(), 2u);
    // The first mesh takes cells 0 to 10832. Cells run along the rows, so 10833 = 84 * 128 + 81.
    const engine::Mesh& second = *meshes[1];
    // Quad 0 of the second mesh is cell 10833: column 81, row 84.
    const float x = 81.0f / 128.0f, y = 84.0f / 128.0f;
    // All four vertices share one position, and uv alone tells the corners apart. uv2 has the cell
    // in 0 to 1 and the position has it in -1 to 1: x = 81 / 128 = 0.6328 becomes 0.2656.
    for (int v = 0; v < 4; ++v) {
        EXPECT_FLOAT_EQ(second.vertices[v].x, 2 * x - 1);
        EXPECT_FLOAT_EQ(second.vertices[v].y, 2 * y - 1);
        EXPECT_FLOAT_EQ(second.vertices[v].z, 1.0f);
        EXPECT_FLOAT_EQ(second.uv2[v].x, x);
        EXPECT_FLOAT_EQ(second.uv2[v].y, y);
    }
    EXPECT_EQ(second.uv[0], (engine::Vector2{0, 0}));
    EXPECT_EQ(second.uv[1], (engine::Vector2{1, 0}));
    EXPECT_EQ(second.uv[2], (engine::Vector2{0, 1}));
    EXPECT_EQ(second.uv[3], (engine::Vector2{1, 1}));
    // Indices 6 to 11 belong to the second quad, whose vertices start at 4. Its two triangles
    // share the edge from 5 to 6.
    EXPECT_EQ(std::vector<int>(second.triangles.begin() + 6, second.triangles.begin() + 12),
              (std::vector<int>{4, 5, 6, 5, 6, 7}));
}

TEST_F(ScreenMeshCacheTest, SameCellCountReusesAndLossRebuilds) {
    // auto copies the list, so first keeps its own entry to compare with after the cache's entry
    // is reset below.
    auto first = ScreenQuadMeshCache::GetMeshes(4, 2);
    auto again = ScreenQuadMeshCache::GetMeshes(2, 4);
    EXPECT_EQ(first[0], again[0]) << "8 cells either way";
    ScreenQuadMeshCache::Meshes[0].reset();  // the engine dropped it
    EXPECT_FALSE(ScreenQuadMeshCache::HasMeshes());
    auto rebuilt = ScreenQuadMeshCache::GetMeshes(4, 2);
    ASSERT_NE(rebuilt[0], nullptr);
    EXPECT_NE(rebuilt[0], first[0]);
    ScreenQuadMeshCache::Cleanup();
    EXPECT_FALSE(ScreenQuadMeshCache::HasMeshes());
    EXPECT_EQ(ScreenQuadMeshCache::CurrentQuads, 8) << "the count survives a clean-up";
    // The count still matches after the clean-up, yet the meshes are built again: a matching count
    // is not enough without the meshes.
    EXPECT_EQ(ScreenQuadMeshCache::GetMeshes(4, 2).size(), 1u);
    EXPECT_TRUE(ScreenQuadMeshCache::HasMeshes());
}

TEST_F(ScreenMeshCacheTest, TriangleCacheHoldsTwiceAsManyCells) {
    auto& meshes = ScreenTriangleMeshCache::GetMeshes(256, 256);
    // One cell takes a single triangle here, so a mesh holds 21666 cells, again 64998 indices.
    // Three full meshes leave 65536 - 64998 = 538 for the fourth.
    ASSERT_EQ(meshes.size(), 4u);  // 65536 / 21666, rounded up
    EXPECT_EQ(meshes[0]->vertexCount(), 21666 * 3);
    EXPECT_EQ(meshes[3]->vertexCount(), (65536 - 3 * 21666) * 3);
    EXPECT_EQ(meshes[0]->uv[2], (engine::Vector2{0, 1}));
    EXPECT_EQ(ScreenTriangleMeshCache::CurrentTriangles, 65536);
    EXPECT_EQ(ScreenQuadMeshCache::CurrentQuads, 0) << "the two caches are apart";
}

class EffectDrawHelpersTest : public ScreenEffectTest {};

TEST_F(EffectDrawHelpersTest, PlaneFacingTheCameraFillsItsView) {
    camera->SetFieldOfView(60);
    auto target = engine::RenderTexture::GetTemporary(300, 200);  // aspect 1.5 for the camera below
    camera->SetTargetTexture(target);
    engine::Material material(engine::Shader::Find(render::builtin::BlitCopy));
    device().BeginFrame();
    EffectDrawHelpers::DrawPlaneFacingCamera(2.0f, nullptr, target, &material, camera.get());
    const auto& draws = device().Current().draws;
    ASSERT_EQ(draws.size(), 1u);
    // At distance 2 with a 60 degree view, half the height is 2 * tan(30) = 1.1547, and half the
    // width is that times the aspect 1.5, or 1.7321. The rectangle is centred on the view axis,
    // and the plane lies at z -2.
    EXPECT_NEAR(draws[0].rect.x, -1.7321f, 1e-3f);
    EXPECT_NEAR(draws[0].rect.width, 2 * 1.7321f, 1e-3f);
    EXPECT_NEAR(draws[0].rect.y, -1.1547f, 1e-3f);
    EXPECT_NEAR(draws[0].rect.height, 2 * 1.1547f, 1e-3f);
    EXPECT_FLOAT_EQ(draws[0].depth, -2.0f);
    // The camera lets go of the target before it returns to the pool.
    camera->SetTargetTexture(nullptr);
    engine::RenderTexture::ReleaseTemporary(target);
}

TEST_F(EffectDrawHelpersTest, QuadCoversItsRectangleOfTheTarget) {
    auto target = engine::RenderTexture::GetTemporary(200, 100);
    engine::Material material(engine::Shader::Find(render::builtin::BlitCopy));
    device().BeginFrame();
    // The arguments are left, right, bottom and top as fractions of the target: 0.25 to 0.75 of
    // 200 is x 50 with width 100, and 0.5 to 1 of 100 is y 50 with height 50.
    EffectDrawHelpers::DrawQuad(0.25f, 0.75f, 0.5f, 1.0f, target, target, &material);
    const auto& draws = device().Current().draws;
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_NEAR(draws[0].screenRect.x, 50, 1e-2);
    EXPECT_NEAR(draws[0].screenRect.width, 100, 1e-2);
    EXPECT_NEAR(draws[0].screenRect.y, 50, 1e-2);
    EXPECT_NEAR(draws[0].screenRect.height, 50, 1e-2);
    // The helper leaves its target active after drawing.
    EXPECT_EQ(engine::RenderTexture::active(), target);
    engine::RenderTexture::ReleaseTemporary(target);
}

}  // namespace
