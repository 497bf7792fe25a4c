#pragma once
// Base of components that draw: materials (shared and per-instance) and the quads of each frame.
// Cameras gather every enabled renderer on an active object whose layer they cull in.
#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/render/backend/SpriteBatcher.h"

namespace engine {

class Camera;
class Material;

// What a camera hands its renderers: they add the quads to draw this frame. The camera is there for
// renderers that place clip rectangles in its target's pixels (Camera::WorldToScreenPoint).
class RenderList {
public:
    RenderList(render::SpriteBatcher& batcher, const render::Mat4& viewProj, const Camera* camera = nullptr)
        : batcher_(batcher), viewProj_(viewProj), camera_(camera) {}
    const Camera* camera() const { return camera_; }
    // Adds a quad, unless it lies wholly outside the camera's view.
    void Add(const render::SpriteQuad& quad);
    // Adds a block of quads within the world-space box [min, max] as Cull leaves it.
    void AddRun(render::SpriteRun run, const render::Vec3& min, const render::Vec3& max,
                render::RunCullMemo* memo = nullptr);
    // What the view shows of a block of quads (four vertices each) within the world-space box [min, max]:
    // the block itself when the box lies inside the view, null when it lies wholly outside, else the
    // quads that Add would take. A memo keeps that last answer for the same vertices and view. The
    // quads left out count as culled.
    std::shared_ptr<const std::vector<render::Vertex>> Cull(const std::shared_ptr<const std::vector<render::Vertex>>& vertices,
                                                            const render::Vec3& min, const render::Vec3& max,
                                                            render::RunCullMemo* memo = nullptr);
    // Adds a block that Cull gave.
    void AddCulled(render::SpriteRun run);
    int added() const { return added_; }
    int culled() const { return culled_; }
    const render::Mat4& viewProj() const { return viewProj_; }
    // Quads a renderer left out as Cull would have, without asking it again.
    void CountCulled(int quads) { culled_ += quads; }

private:
    render::SpriteBatcher& batcher_;
    render::Mat4 viewProj_;
    const Camera* camera_;
    int added_ = 0;
    int culled_ = 0;
};

class Renderer : public Behaviour {
public:
    ~Renderer() override;

    // The first shared material (null when none).
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // This renderer's own material: on first use, a copy of the shared one takes its place (a
    // renderer without a material gets a new sprite material).
    std::shared_ptr<Material> material();
    void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
    // Every material, each made this renderer's own as material() does.
    std::vector<std::shared_ptr<Material>> materials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials) { SetSharedMaterials(std::move(materials)); }

    // Drawn by some camera in the last rendered frame.
    bool isVisible() const { return visible_; }

    // Adds this frame's quads (called only while enabled on an active object).
    virtual void Collect(RenderList& list) = 0;

    // Every renderer alive, in creation order.
    static const std::vector<Renderer*>& All();

protected:
    Renderer();

private:
    friend class Camera;
    friend class RenderSystem;
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;  // materials_[i] is this renderer's own copy
    bool visible_ = false;
};

}  // namespace engine
