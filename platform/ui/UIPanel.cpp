#include "platform/ui/UIPanel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/render/backend/SpriteBatcher.h"
#include "platform/render/backend/Texture.h"
#include "platform/ui/UICamera.h"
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

namespace {

// The enabled widgets of the active objects from g down whose nearest panel is `self`: a subtree under
// another panel is that panel's and is not entered. One walk, depth first, as the widgets were found.
void CollectOwnedWidgets(const engine::GameObject& g, const UIPanel* self, std::vector<UIWidget*>& out) {
    if (!g.activeInHierarchy()) return;
    if (auto panel = g.GetComponent<UIPanel>(); panel && panel.get() != self) return;
    for (auto& w : g.GetComponents<UIWidget>())
        if (w->enabled()) out.push_back(w.get());
    for (engine::Transform* child : g.transform()->children()) CollectOwnedWidgets(*child->gameObject(), self, out);
}

}  // namespace

const std::vector<UIWidget*>& UIPanel::Owned() {
    // Which widgets the panel owns follows from the hierarchy alone; the walk (and its component
    // lookups) is made again only when that changed.
    if (ownedAt_ != engine::Engine::StructureVersion()) {
        owned_.clear();
        CollectOwnedWidgets(*gameObject(), this, owned_);
        ownedAt_ = engine::Engine::StructureVersion();
    }
    return owned_;
}

std::vector<UIWidget*> UIPanel::Widgets() {
    // Depths change freely, so the order is sorted anew.
    std::vector<UIWidget*> widgets = Owned();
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

namespace {

bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }

}  // namespace

bool UIPanel::DrawsWhole(const engine::Camera* camera) {
    if (!camera) return false;
    // Asked for every panel of every camera each frame, and the search through the camera's components
    // costs more than the rest of a panel handed its draw again. The answer holds while the engine's
    // structure (every object's set of components) is as it was; a few cameras are remembered at once.
    struct Known {
        const engine::Camera* camera = nullptr;
        std::uint64_t structure = 0;
        bool whole = false;
    };
    thread_local std::array<Known, 4> known{};
    thread_local std::size_t next = 0;
    const std::uint64_t structure = engine::Engine::StructureVersion();
    for (const Known& k : known)
        if (k.camera == camera && k.structure == structure) return k.whole;
    const bool whole = static_cast<bool>(camera->GetComponent<UICamera>());
    known[next] = {camera, structure, whole};
    next = (next + 1) % known.size();
    return whole;
}

UIPanel::DrawPlace UIPanel::Place(const UIWidget* widget, float z, std::size_t order, bool whole) const {
    DrawPlace place;
    place.panel = this;
    place.depth = widget ? widget->depth() : 0;
    place.inPanel = static_cast<double>(z) * 1000.0 - place.depth;
    place.order = order;
    const float panelKey = -static_cast<float>(depth_) * 1.0e6f;
    place.key = whole ? panelKey : panelKey + z * 1000.0f - static_cast<float>(place.depth);
    return place;
}

long UIPanel::GatherRank() const {
    auto renderer = GetComponent<UIPanelRenderer>();
    if (!renderer) return -1;
    const auto& all = engine::Renderer::All();
    const auto it = std::find(all.begin(), all.end(), static_cast<const engine::Renderer*>(renderer.get()));
    return it == all.end() ? -1 : static_cast<long>(it - all.begin());
}

bool UIPanel::DrawnOver(const DrawPlace& a, const DrawPlace& b) {
    if (a.key != b.key) return a.key < b.key;
    // Of equal keys the camera keeps the order it was handed them in: panel after panel, as made.
    if (a.panel != b.panel) {
        const long ra = a.panel ? a.panel->GatherRank() : -1, rb = b.panel ? b.panel->GatherRank() : -1;
        return ra > rb;
    }
    if (a.inPanel != b.inPanel) return a.inPanel < b.inPanel;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.order > b.order;
}

UIPanel::DrawPlace UIPanel::PlaceOf(engine::GameObject& object, const engine::Camera* camera) {
    UIPanel* panel = Find(object.transform());
    if (!panel) return {};
    auto widget = object.GetComponent<UIWidget>();
    // The z it was drawn at; one not drawn stands where its transform is.
    float z = panel->transform()->InverseTransformPoint(object.transform()->position()).z;
    if (widget && widget->drawCache_ && !widget->drawCache_->empty) z = widget->drawCache_->z;
    std::size_t order = 0;
    if (widget) {
        const auto& owned = panel->Owned();
        const auto it = std::find(owned.begin(), owned.end(), widget.get());
        if (it != owned.end()) order = static_cast<std::size_t>(it - owned.begin()) + 1;
    }
    return panel->Place(widget.get(), z, order, DrawsWhole(camera));
}

std::uint64_t UIPanel::CurrentState(const Matrix4x4& toWorld) {
    static std::uint64_t next = 0;
    if (state_ == 0 || !SameMatrix(toWorld, drawnWith_.toWorld) || alpha_ != drawnWith_.alpha ||
        clipping_ != drawnWith_.clipping || !(clipRange_ == drawnWith_.clipRange)) {
        drawnWith_ = {toWorld, alpha_, clipping_, clipRange_};
        state_ = ++next;
    }
    return state_;
}

bool UIPanel::HandAgain(engine::RenderList& list, std::uint64_t state, bool unmoved) {
    if (!unmoved || state != handed_.state || depth_ != handed_.depth || list.camera() != handed_.camera ||
        !(list.viewProj() == handed_.viewProj))
        return false;
    const auto asHanded = [state](UIWidget* widget) {
        if (widget->goingAway() || !widget->drawCache_) return false;
        widget->PrepareForDraw();
        const UIPanelDrawCache& cache = *widget->drawCache_;
        const std::uint64_t stamp = widget->fillStamp();
        if (stamp == 0 || stamp != cache.stamp || cache.panelState != state || widget->depth() != cache.depth) return false;
        if (cache.empty || cache.vertexCount == 0) return true;
        std::shared_ptr<engine::Texture> texture = widget->mainTexture();
        std::shared_ptr<engine::Material> material = widget->material();
        if (!texture && material) texture = material->mainTexture();
        return (texture ? texture->native().get() : nullptr) == cache.texture &&
               (material ? material->Snapshot().get() : nullptr) == cache.material;
    };
    // The widget that changed last is looked at first: a counter or a moving hand changes every frame,
    // and then the rest need not be looked at twice.
    const std::vector<UIWidget*>& owned = Owned();
    if (suspect_ < owned.size() && !asHanded(owned[suspect_])) return false;
    for (std::size_t i = 0; i < owned.size(); ++i)
        if (i != suspect_ && !asHanded(owned[i])) {
            suspect_ = i;
            return false;
        }
    for (const render::SpriteRun& run : handed_.runs) list.AddCulled(run);
    list.CountCulled(handed_.culled);
    ++handedAgain_;
    return true;
}

void UIPanel::Collect(engine::RenderList& list) {
    const Matrix4x4 toWorld = transform()->localToWorldMatrix();
    const bool whole = DrawsWhole(list.camera());
    const std::uint64_t state = CurrentState(toWorld);
    // No transform from the root down through the panel's, nor any below it, changed since the last
    // Collect, nor the hierarchy: every widget's world matrix is the one it was drawn with then.
    std::uint64_t placed = 0;
    for (const engine::Transform* t = transform()->parentPointer(); t; t = t->parentPointer()) placed += t->placedAt();
    const std::uint64_t structure = engine::Engine::StructureVersion();
    const std::uint64_t moved = transform()->movedAt();
    const bool unmoved =
        handed_.valid && structure == handed_.structure && moved == handed_.moved && placed == handed_.placed;
    if (HandAgain(list, state, unmoved)) return;
    handed_.valid = false;
    const int culledBefore = list.culled();
    std::vector<render::SpriteRun> handedRuns = std::move(handed_.runs);
    handedRuns.clear();
    // Taken for the while, so that a panel drawn again meanwhile starts a list of its own.
    std::vector<Pending> runs = std::move(pending_);
    runs.clear();
    // In hierarchy order; a copy, as drawing may change the hierarchy.
    const std::vector<UIWidget*> widgets = Owned();
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        UIWidget* widget = widgets[i];
        // The list follows the hierarchy; a widget destroyed this frame is still in it until the end.
        if (widget->goingAway()) continue;
        widget->PrepareForDraw();
        // A widget that has not changed since the last frame, nor moved, nor its panel, draws the quads
        // it drew then.
        if (!widget->drawCache_) widget->drawCache_ = std::make_shared<UIPanelDrawCache>();
        UIPanelDrawCache& cache = *widget->drawCache_;
        const std::uint64_t stamp = widget->fillStamp();
        const Matrix4x4 widgetToWorld =
            unmoved && cache.panelState == state ? cache.widgetToWorld : widget->transform()->localToWorldMatrix();
        if (stamp == 0 || stamp != cache.stamp || state != cache.panelState ||
            !SameMatrix(widgetToWorld, cache.widgetToWorld)) {
            suspect_ = i;
            cache.stamp = stamp;
            cache.panelState = state;
            cache.widgetToWorld = widgetToWorld;
            const UIGeometry geometry = BuildGeometry(*widget);
            cache.empty = geometry.empty();
            // The middle of its first quad: a widget turned about an upright keeps the place of its middle
            // (a corner swings a half width nearer or farther and took it under the widgets beside it).
            cache.z = 0;
            if (!cache.empty) {
                for (const auto& corner : geometry.front().corners) cache.z += corner.z;
                cache.z /= 4;
            }
            auto vertices = std::make_shared<std::vector<render::Vertex>>();
            vertices->reserve(geometry.size() * 4);
            render::Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
            for (const UIQuad& q : geometry) {
                if (q.color.a <= 0.0f) continue;
                const render::Color32 color = render::ToColor32({q.color.r, q.color.g, q.color.b, q.color.a});
                const float u0 = q.uv.x, v0 = q.uv.y, u1 = q.uv.x + q.uv.width, v1 = q.uv.y + q.uv.height;
                const float us[4] = {u0, u1, u1, u0};
                const float vs[4] = {v0, v0, v1, v1};
                for (int i = 0; i < 4; ++i) {
                    const Vector3 p = toWorld.MultiplyPoint3x4(q.corners[i]);
                    vertices->push_back({p.x, p.y, p.z, us[i], vs[i], color});
                    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
                    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
                }
            }
            cache.vertexCount = vertices->size();
            cache.vertices = std::move(vertices);
            cache.min = lo;
            cache.max = hi;
        }
        cache.depth = widget->depth();
        if (cache.empty || cache.vertexCount == 0) continue;
        std::shared_ptr<engine::Texture> texture = widget->mainTexture();
        std::shared_ptr<engine::Material> material = widget->material();
        render::SpriteRun run;
        run.material = material ? material->Snapshot() : nullptr;
        if (!texture && material) texture = material->mainTexture();
        run.texture = texture ? texture->native().get() : nullptr;
        cache.texture = run.texture;
        cache.material = run.material.get();
        const DrawPlace place = Place(widget, cache.z, i + 1, whole);
        run.sortDepth = place.key;
        // What this camera shows of the widget (the same vertices while it lies inside the view).
        run.vertices = list.Cull(cache.vertices, cache.min, cache.max, &cache.culling);
        if (run.vertices) {
            const std::size_t count = run.vertices->size();
            runs.push_back({std::move(run), count, place});
        }
    }
    // Handed over in draw order: of equal keys the camera keeps it. Widgets mostly come in that order
    // already (hierarchy order), and then are not moved.
    const auto under = [](const Pending& a, const Pending& b) { return DrawnOver(b.place, a.place); };
    if (!std::is_sorted(runs.begin(), runs.end(), under)) std::sort(runs.begin(), runs.end(), under);
    // Runs in a row that the batcher would draw in one call and keep in this order (equal state and
    // equal draw order) are handed over as one.
    size_t blocks = 0;
    for (size_t first = 0; first < runs.size();) {
        const render::SpriteRun& head = runs[first].run;
        size_t end = first + 1;
        while (end < runs.size() && runs[end].run.texture == head.texture && runs[end].run.material == head.material &&
               runs[end].run.sortDepth == head.sortDepth)
            ++end;
        if (end - first == 1) {
            handedRuns.push_back(runs[first].run);
            list.AddCulled(std::move(runs[first].run));
            first = end;
            continue;
        }
        if (blocks_.size() <= blocks) blocks_.resize(blocks + 1);
        Block& block = blocks_[blocks++];
        Joined* joined = &block.joined[block.current];
        const size_t count = end - first;
        auto sameParts = [&](const Joined& j) {
            bool same = j.vertices && j.parts.size() == count;
            for (size_t i = first; same && i < end; ++i) same = j.parts[i - first].vertices == runs[i].run.vertices;
            return same;
        };
        const bool same = sameParts(*joined);
        // A changed block held by a device is written into the other joining once that one is let go.
        if (!same && joined->vertices && joined->vertices.use_count() > 1) {
            Joined& other = block.joined[1 - block.current];
            if (!other.vertices || other.vertices.use_count() == 1) {
                block.current = 1 - block.current;
                joined = &other;
            }
        }
        // Parts that changed without changing their length (a colour, a counter of as many digits) are
        // written over their place in the block, while nobody else holds it; the rest stays as joined.
        bool patched = false;
        if (!same && !sameParts(*joined) && joined->vertices && joined->vertices.use_count() == 1 && joined->parts.size() == count) {
            patched = true;
            for (size_t i = first; patched && i < end; ++i)
                patched = joined->parts[i - first].count == runs[i].count;
            if (patched) {
                size_t at = 0;
                for (size_t i = first; i < end; ++i) {
                    Part& part = joined->parts[i - first];
                    const auto& now = runs[i].run.vertices;
                    if (part.vertices != now) {
                        std::copy(now->begin(), now->end(), joined->vertices->begin() + static_cast<std::ptrdiff_t>(at));
                        part.vertices = now;
                    }
                    at += runs[i].count;
                }
            }
        }
        if (!same && !patched && !sameParts(*joined)) {
            joined->parts.clear();
            size_t total = 0;
            for (size_t i = first; i < end; ++i) total += runs[i].count;
            // The joining's own storage is refilled once nobody else holds it (no page faults).
            if (!joined->vertices || joined->vertices.use_count() > 1)
                joined->vertices = std::make_shared<std::vector<render::Vertex>>();
            joined->vertices->clear();
            joined->vertices->reserve(total);
            for (size_t i = first; i < end; ++i) {
                joined->parts.push_back({runs[i].run.vertices, runs[i].count});
                joined->vertices->insert(joined->vertices->end(), runs[i].run.vertices->begin(), runs[i].run.vertices->end());
            }
        }
        render::SpriteRun run = std::move(runs[first].run);
        run.vertices = joined->vertices;
        handedRuns.push_back(run);
        list.AddCulled(std::move(run));
        first = end;
    }
    blocks_.resize(blocks);
    runs.clear();
    pending_ = std::move(runs);
    handed_.runs = std::move(handedRuns);
    handed_.valid = true;
    handed_.structure = structure;
    handed_.moved = moved;
    handed_.placed = placed;
    handed_.state = state;
    handed_.depth = depth_;
    handed_.camera = list.camera();
    handed_.viewProj = list.viewProj();
    handed_.culled = list.culled() - culledBefore;
}

void UIPanelRenderer::Collect(engine::RenderList& list) {
    if (panelAt_ != engine::Engine::StructureVersion()) {
        panel_ = GetComponent<UIPanel>();
        panelAt_ = engine::Engine::StructureVersion();
    }
    if (panel_ && panel_->isShown()) panel_->Collect(list);
}
