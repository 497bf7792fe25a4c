#include "platform/ui/UIPanel.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/render/backend/SpriteBatcher.h"
#include "platform/render/backend/Texture.h"
#include "platform/ui/UIWidget.h"

using engine::Matrix4x4;
using engine::Vector3;

void UIPanel::Awake() {
    if (!GetComponent<UIPanelRenderer>()) gameObject()->AddComponent<UIPanelRenderer>();
}

UIPanel* UIPanel::Find(engine::Transform* t, bool create) {
    if (!t) return nullptr;
    if (auto found = t->gameObject()->GetComponentInParent<UIPanel>()) return found.get();
    if (!create) return nullptr;
    return t->root()->gameObject()->AddComponent<UIPanel>().get();
}

std::vector<UIWidget*> UIPanel::Widgets() {
    std::vector<UIWidget*> widgets;
    for (auto& w : GetComponentsInChildren<UIWidget>()) {
        if (!w->enabled()) continue;
        if (w->GetComponentInParent<UIPanel>().get() != this) continue;
        widgets.push_back(w.get());
    }
    std::stable_sort(widgets.begin(), widgets.end(),
                     [](const UIWidget* a, const UIWidget* b) { return a->depth() < b->depth(); });
    return widgets;
}

namespace {

// Cuts an axis-aligned quad to [lo, hi] in x and y, moving its texture coordinates along.
bool ClipQuad(UIQuad& q, float loX, float hiX, float loY, float hiY) {
    const float x0 = q.corners[0].x, x1 = q.corners[1].x;
    const float y0 = q.corners[0].y, y1 = q.corners[3].y;
    const bool axisAligned = q.corners[0].y == q.corners[1].y && q.corners[0].x == q.corners[3].x;
    const float minX = std::min(x0, x1), maxX = std::max(x0, x1);
    const float minY = std::min(y0, y1), maxY = std::max(y0, y1);
    if (maxX <= loX || minX >= hiX || maxY <= loY || minY >= hiY) return false;
    if (!axisAligned) return true;
    auto cut = [](float a, float b, float lo, float hi, float& uvStart, float& uvSize, float& na, float& nb) {
        na = std::clamp(a, lo, hi);
        nb = std::clamp(b, lo, hi);
        if (b == a) return;
        const float u0 = uvStart + (na - a) / (b - a) * uvSize;
        const float u1 = uvStart + (nb - a) / (b - a) * uvSize;
        uvStart = u0;
        uvSize = u1 - u0;
    };
    float nx0, nx1, ny0, ny1;
    cut(x0, x1, loX, hiX, q.uv.x, q.uv.width, nx0, nx1);
    cut(y0, y1, loY, hiY, q.uv.y, q.uv.height, ny0, ny1);
    if (nx0 == nx1 || ny0 == ny1) return false;
    q.corners[0].x = q.corners[3].x = nx0;
    q.corners[1].x = q.corners[2].x = nx1;
    q.corners[0].y = q.corners[1].y = ny0;
    q.corners[2].y = q.corners[3].y = ny1;
    return true;
}

}  // namespace

UIGeometry UIPanel::BuildGeometry(UIWidget& widget) {
    UIGeometry geometry;
    widget.OnFill(geometry);
    const Matrix4x4 toPanel = transform()->worldToLocalMatrix() * widget.transform()->localToWorldMatrix();
    const bool clip = clips();
    const float loX = clipRange_.x - clipRange_.z / 2, hiX = clipRange_.x + clipRange_.z / 2;
    const float loY = clipRange_.y - clipRange_.w / 2, hiY = clipRange_.y + clipRange_.w / 2;
    size_t kept = 0;
    for (UIQuad& q : geometry) {
        for (auto& c : q.corners) c = toPanel.MultiplyPoint3x4(c);
        if (clip && !ClipQuad(q, loX, hiX, loY, hiY)) continue;
        q.color.a *= alpha_;
        geometry[kept++] = q;
    }
    geometry.resize(kept);
    return geometry;
}

bool UIPanel::IsVisible(UIWidget& widget) { return !BuildGeometry(widget).empty() || !clips(); }

void UIPanel::Collect(engine::RenderList& list) {
    const Matrix4x4 toWorld = transform()->localToWorldMatrix();
    for (UIWidget* widget : Widgets()) {
        widget->PrepareForDraw();
        UIGeometry geometry = BuildGeometry(*widget);
        if (geometry.empty()) continue;
        std::shared_ptr<engine::Texture> texture = widget->mainTexture();
        std::shared_ptr<engine::Material> material = widget->material();
        std::shared_ptr<const render::MaterialState> snapshot = material ? material->Snapshot() : nullptr;
        if (!texture && material) texture = material->mainTexture();
        // Draw order: panel depth, then nearer z (an object lifted towards the camera draws over its
        // neighbours), then widget depth. The batcher draws larger keys first.
        const float z = geometry.front().corners[0].z;
        const float order = -static_cast<float>(depth_) * 1.0e6f + z * 1000.0f - static_cast<float>(widget->depth());
        for (const UIQuad& q : geometry) {
            if (q.color.a <= 0.0f) continue;
            render::SpriteQuad quad;
            for (int i = 0; i < 4; ++i) {
                const Vector3 p = toWorld.MultiplyPoint3x4(q.corners[i]);
                quad.corners[i] = {p.x, p.y, p.z};
            }
            quad.uv = {q.uv.x, q.uv.y, q.uv.width, q.uv.height};
            quad.color = render::ToColor32({q.color.r, q.color.g, q.color.b, q.color.a});
            quad.texture = texture ? texture->native().get() : nullptr;
            quad.material = snapshot;
            quad.sortDepth = order;
            list.Add(quad);
        }
    }
}

void UIPanelRenderer::Collect(engine::RenderList& list) {
    if (auto panel = GetComponent<UIPanel>(); panel && panel->isActiveAndEnabled()) panel->Collect(list);
}
