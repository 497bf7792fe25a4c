#include "platform/ui/UIWidget.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIPanel.h"

using engine::Vector2;
using engine::Vector3;

// The panel's record of what it drew is made with the widget, so that it lies beside the widget in
// memory: a panel of thousands reads both every frame, and records made later, between the glyphs'
// vertices, would each stand on a page of their own.
UIWidget::UIWidget() : drawCache_(std::make_shared<UIPanelDrawCache>()) {}

Vector2 UIWidget::pivotOffset() const {
    const int p = static_cast<int>(pivot_);
    const int column = p % 3, row = p / 3;
    return {column * 0.5f, row * 0.5f};
}

void UIWidget::LocalCorners(Vector2& min, Vector2& max) const {
    const Vector2 size = relativeSize();
    const Vector2 po = pivotOffset();
    const float left = -po.x * size.x;
    const float top = po.y * size.y;
    min = {left, top - size.y};
    max = {left + size.x, top};
}

void UIWidget::SetPivot(Pivot pivot) {
    if (pivot == pivot_) return;
    Vector2 oldMin, oldMax;
    LocalCorners(oldMin, oldMax);
    pivot_ = pivot;
    Vector2 newMin, newMax;
    LocalCorners(newMin, newMax);
    // The top-left corner stays put: move the transform by the corner's shift, in the parent's space.
    engine::Transform* t = transform();
    const Vector3 scale = t->localScale();
    const Vector3 shift{(oldMin.x - newMin.x) * scale.x, (oldMax.y - newMax.y) * scale.y, 0};
    t->SetLocalPosition(t->localPosition() + t->localRotation() * shift);
}

void UIWidget::MakePixelPerfect() {
    engine::Transform* t = transform();
    Vector3 p = t->localPosition();
    p.x = std::round(p.x);
    p.y = std::round(p.y);
    t->SetLocalPosition(p);
}

UIPanel* UIWidget::panel() {
    if (auto found = GetComponentInParent<UIPanel>()) return found.get();
    return UIPanel::Find(transform(), true);
}

void UIWidget::Start() { panel(); }
