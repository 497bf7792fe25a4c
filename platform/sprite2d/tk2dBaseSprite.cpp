/*
 * Turns a sprite id and a collection into one textured quad per Collect call. The setters keep the
 * id in step with the collection, CurrentSprite resolves the pair to a definition, and size and
 * Collect both scale from that definition.
 */
#include "platform/sprite2d/tk2dBaseSprite.h"

#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/render/Texture2D.h"
#include "platform/render/backend/SpriteBatcher.h"
#include "platform/render/backend/Texture.h"
#include "platform/sprite2d/tk2dSpriteCollection.h"
#include "platform/ui/UIPanel.h"

// Without a collection, or with one that has no material, the renderer keeps the material it had.
void tk2dBaseSprite::AdoptMaterial() {
    if (collection_ && collection_->material()) SetSharedMaterial(collection_->material());
}

void tk2dBaseSprite::SetCollection(tk2dSpriteCollection* collection) {
    // Setting the same collection again returns here, so a material put on the renderer since then
    // survives.
    if (collection_.get() == collection) return;
    collection_ = engine::Ref<tk2dSpriteCollection>(collection);
    AdoptMaterial();
    if (collection_ && !collection_->IsValidSpriteId(spriteId_)) spriteId_ = 0;
}

void tk2dBaseSprite::SetSprite(tk2dSpriteCollection* collection, int id) {
    SetCollection(collection);
    SetSpriteById(id);
}

bool tk2dBaseSprite::SetSpriteById(int id) {
    // A definition with no area is refused like an unknown id.
    if (!collection_ || !collection_->IsValidSpriteId(id)) return false;
    spriteId_ = id;
    return true;
}

bool tk2dBaseSprite::SetSpriteByName(std::string_view name) {
    if (!collection_) return false;
    // An unknown name arrives as -1, which SetSpriteById refuses.
    return SetSpriteById(collection_->GetSpriteIdByName(name));
}

const tk2dSpriteDefinition* tk2dBaseSprite::CurrentSprite() const {
    return collection_ ? collection_->GetDefinition(spriteId_) : nullptr;
}

engine::Vector2 tk2dBaseSprite::size() const {
    const tk2dSpriteDefinition* d = CurrentSprite();
    if (!d) return {};
    const float k = 1.0f / collection_->pixelsPerUnit();
    return {d->width * k * scale_.x, d->height * k * scale_.y};
}

void tk2dBaseSprite::Collect(engine::RenderList& list) {
    const tk2dSpriteDefinition* d = CurrentSprite();
    // CurrentSprite checks the id's range alone, so an empty definition can still come back and is
    // dropped here.
    if (!d || !d->valid()) return;
    // Rectangle in the object's space: the anchor at the origin, y up.
    const float k = 1.0f / collection_->pixelsPerUnit();
    const float sx = scale_.x * k, sy = scale_.y * k;
    // At scale 1 and 100 pixels per unit, a sprite 200 wide with anchor x 50 runs from -0.5 to
    // 1.5.
    const float x0 = -d->anchor.x * sx, x1 = x0 + d->width * sx;
    const float y1 = d->anchor.y * sy, y0 = y1 - d->height * sy;
    const engine::Matrix4x4 world = transform()->localToWorldMatrix();
    const engine::Vector3 local[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    render::SpriteQuad quad;
    for (int i = 0; i < 4; ++i) {
        const engine::Vector3 p = world.MultiplyPoint3x4(local[i]);
        quad.corners[i] = {p.x, p.y, p.z};
    }
    const engine::Rect uv = collection_->UvRect(*d);
    quad.uv = {uv.x, uv.y, uv.width, uv.height};
    quad.color = render::ToColor32({color_.r, color_.g, color_.b, color_.a});
    std::shared_ptr<engine::Material> material = sharedMaterial();
    std::shared_ptr<engine::Texture> texture;
    if (material) {
        quad.material = material->Snapshot();
        texture = material->mainTexture();
    }
    // The material's main texture wins; the collection's fills in when there is none.
    if (!texture) texture = collection_->texture();
    quad.texture = texture ? texture->native().get() : nullptr;
    // An interface camera sorts its panels by depth alone, far beyond any z: a sprite inside a window
    // comes with its panel, over that panel's widgets and under the panels above it (by its z it drew
    // under every window).
    if (UIPanel::DrawsWhole(list.camera()))
        if (const UIPanel* panel = UIPanel::Find(transform())) quad.sortDepth = -(static_cast<float>(panel->depth()) + 0.5f) * 1.0e6f;
    list.Add(quad);
}
