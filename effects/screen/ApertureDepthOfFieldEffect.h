#pragma once
// Blurs the frame by depth around a focus distance with a width driven by an aperture: a disc blur drawn
// with the main material, or a point bokeh. On compute-class devices a blit appends the points into a
// buffer and an indirect draw renders them as sprites; elsewhere one sprite a cell of the small colour
// image is drawn and its vertex program keeps only the cells that spawn a point (at most MaxPoints cells).
// The disc blur stands in only where neither way exists. A near-field blur can spread the blurred
// foreground over its surroundings.
#include <memory>

#include "effects/screen/ScreenEffectBase.h"
#include "platform/engine/Ref.h"

namespace engine {
class ComputeBuffer;
class Texture;
class Transform;
}  // namespace engine

enum class ApertureBlurKind : int { DiscBlur = 0, PointBokeh = 1 };
enum class ApertureSampleCount : int { Low = 0, Medium = 1, High = 2 };

class ApertureDepthOfFieldEffect : public ScreenEffectBase {
public:
    static constexpr int MaxPoints = 90000;
    static constexpr int PointRecordBytes = 28;

    ApertureDepthOfFieldEffect();
    ~ApertureDepthOfFieldEffect() override;

    engine::Ref<engine::Transform> FocusTarget;
    std::shared_ptr<engine::Shader> MainShader, PointShader;
    // The sprite-per-cell point program of devices without compute.
    std::shared_ptr<engine::Shader> PointSpriteShader;
    std::shared_ptr<engine::Material> MainMaterial, PointMaterial;
    std::shared_ptr<engine::Texture> PointTexture;
    std::unique_ptr<engine::ComputeBuffer> ArgsBuffer, PointBuffer;
    bool VisualizeFocus = false;
    float FocusDistance = 10.0f;
    float FocusSize = 0.05f;
    float Aperture = 11.5f;
    float MaxBlurSize = 2.0f;
    bool HighResolution = false;
    ApertureBlurKind BlurKind = ApertureBlurKind::DiscBlur;
    ApertureSampleCount SampleCount = ApertureSampleCount::High;
    bool NearBlur = false;
    float ForegroundOverlap = 1.0f;
    float PointThreshold = 0.5f;
    float PointSpawnHeuristic = 0.0875f;
    float PointScale = 1.2f;
    float PointIntensity = 2.5f;
    float FocusDistance01 = 10.0f;
    float BlurWidth = 1.0f;
    // The points are drawn by the sprite-per-cell program (set by the resource check).
    bool PointsByVertex = false;

    bool ValidateResources() override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
    void CreateBuffers();
    void ReleaseBuffers();
    float DistanceToDepth01(float distance) const;
    void PrepareSource(engine::RenderTexture* fromTo, bool dilateForeground);
    void AssignBuiltInShaders();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Offsets(float x, float y, float z, float w);
    void SpawnPoints(engine::RenderTexture* from, engine::RenderTexture* to);
    void PointBokeh(engine::RenderTexture* source, engine::RenderTexture* destination);
    void PointBokehHighResolution(engine::RenderTexture* source, engine::RenderTexture* destination);
    void DrawPoints(engine::RenderTexture* target, int pass, float width, float height, engine::RenderTexture* spawn);
};
