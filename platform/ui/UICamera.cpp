#include "platform/ui/UICamera.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/engine/Matrix4x4.h"


#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/engine/Physics.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIKeyBinding.h"
#include "platform/ui/UIPanel.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;

engine::Ref<engine::Camera> UICamera::currentCamera_;
Vector2 UICamera::lastTouchPosition_;
UICamera::MouseOrTouch* UICamera::currentTouch_ = nullptr;
Ref<GameObject> UICamera::hovered_;
Ref<GameObject> UICamera::selected_;
const engine::Engine* UICamera::restingTestedIn_ = nullptr;
std::uint64_t UICamera::restingTestedAt_ = 0;
int UICamera::framesSinceRestingTest_ = 0;
bool (*UICamera::pressGuard)(const GameObject* under) = nullptr;
int UICamera::spentFrame_ = -1;
bool UICamera::spent_ = false;
namespace {
const engine::Engine* spentIn = nullptr;
}

bool UICamera::PressSpent(const GameObject* under) {
    const engine::Engine* now = engine::Engine::TryCurrent();
    const int frame = engine::Time::frameCount();
    if (spentIn != now || spentFrame_ != frame) {
        spentIn = now;
        spentFrame_ = frame;
        spent_ = pressGuard && pressGuard(under);
    }
    return spent_;
}

bool UICamera::PressSpentAt(Vector2 screenPoint) {
    if (!pressGuard) return false;
    Hit hit;
    const bool hasHit = Raycast(screenPoint, hit);
    return PressSpent(hasHit ? hit.object.get() : nullptr);
}

namespace {
// A pointer at rest is tested again after this many frames though nothing moved or came.
constexpr int kRestingTestFrames = 8;

std::vector<UICamera*>& Registry() {
    static std::vector<UICamera*> all;
    return all;
}
UICamera::MouseOrTouch& Mouse() {
    static UICamera::MouseOrTouch touch;
    return touch;
}
}  // namespace

UICamera::UICamera() { Registry().push_back(this); }

UICamera::~UICamera() {
    auto& all = Registry();
    // No component look-ups here: the object's other components may already be gone.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<UICamera*>& UICamera::All() { return Registry(); }

engine::Camera* UICamera::cachedCamera() const { return GetComponent<engine::Camera>().get(); }

UICamera* UICamera::MainEventCamera() {
    for (UICamera* c : Registry())
        if (c->isActiveAndEnabled() && c->cachedCamera()) return c;
    return nullptr;
}

engine::Camera* UICamera::MainCamera() {
    UICamera* c = MainEventCamera();
    return c ? c->cachedCamera() : nullptr;
}

engine::Camera* UICamera::FindCameraForLayer(int layer) {
    if (layer < 0 || layer > 31) return nullptr;
    for (UICamera* c : Registry()) {
        engine::Camera* cam = c->cachedCamera();
        if (cam && ((static_cast<unsigned>(cam->cullingMask()) >> layer) & 1u)) return cam;
    }
    return nullptr;
}

UICamera::MouseOrTouch& UICamera::GetTouch(int) { return Mouse(); }

void UICamera::SetSelectedObject(GameObject* object) {
    if (selected_.get() == object) return;
    Ref<GameObject> old = selected_;
    selected_ = Ref<GameObject>(object);
    if (old) Notify(old.get(), "OnSelect", false);
    if (selected_) Notify(selected_.get(), "OnSelect", true);
}

bool UICamera::inputHasFocus() {
    return selected_ && selected_->GetComponent<UIInput>() && selected_->activeInHierarchy();
}

void UICamera::Notify(GameObject* target, const char* message, const engine::MessageArg& arg) {
    if (!target || !target->activeInHierarchy()) return;
    try {
        target->SendMessage(message, arg);
    } catch (...) {
        // One receiver's failure must not stop the event loop of the interface.
        engine::Debug::LogException(message, std::current_exception());
    }
}

namespace {

// The boxes on the active objects, one per object as interface objects carry, in the objects' order.
// The walk over every object is made again only when the hierarchy changed (a touch test runs each
// frame); enabled flags and layers are read at each test.
const std::vector<engine::BoxCollider*>& ActiveBoxes() {
    static const engine::Engine* engineOf = nullptr;
    static std::uint64_t foundAt = 0;
    static std::vector<engine::BoxCollider*> boxes;
    const engine::Engine* current = engine::Engine::TryCurrent();
    if (current != engineOf || foundAt != engine::Engine::StructureVersion()) {
        boxes.clear();
        GameObject::ForEach([](GameObject& g) {
            if (!g.activeInHierarchy()) return true;
            if (auto box = g.GetComponent<engine::BoxCollider>()) boxes.push_back(box.get());
            return true;
        });
        engineOf = current;
        foundAt = engine::Engine::StructureVersion();
    }
    return boxes;
}

// Every enabled box on an active object of the mask's layers that the ray meets, nearest first. Boxes
// mostly share parents (the rows of a grid), so the ray is taken into each parent's space once, and
// unturned boxes under a parent that keeps depth out of x and y are tested there directly.
std::vector<engine::RaycastHit> CollectHits(const engine::Ray& ray, unsigned mask) {
    std::vector<engine::RaycastHit> hits;
    const bool straight = std::fabs(ray.direction.x) < 1e-6f && std::fabs(ray.direction.y) < 1e-6f;
    struct ParentSpace {
        engine::Matrix4x4 toWorld;
        Vector3 origin;
        bool planar;
    };
    std::unordered_map<const engine::Transform*, ParentSpace> spaces;
    auto spaceOf = [&](const engine::Transform* parent) -> const ParentSpace& {
        auto it = spaces.find(parent);
        if (it != spaces.end()) return it->second;
        ParentSpace ps;
        ps.toWorld = parent ? parent->localToWorldMatrix() : engine::Matrix4x4::identity();
        const auto& m = ps.toWorld.m;
        ps.planar = m[0][2] == 0 && m[1][2] == 0 && m[2][0] == 0 && m[2][1] == 0;
        ps.origin = parent ? ps.toWorld.inverse().MultiplyPoint3x4(ray.origin) : ray.origin;
        return spaces.emplace(parent, ps).first->second;
    };
    for (engine::BoxCollider* c : ActiveBoxes()) {
        if (!c->enabled()) continue;
        const int layer = c->gameObject()->layer();
        if (layer < 0 || layer > 31 || ((mask >> layer) & 1u) == 0) continue;
        engine::Transform* t = c->transform();
        const engine::Quaternion q = t->localRotation();
        const ParentSpace& ps = spaceOf(t->parentPointer());
        if (!straight || !ps.planar || q.x != 0 || q.y != 0 || q.z != 0) {
            if (auto h = c->Raycast(ray, engine::Physics::Infinity)) hits.push_back(*h);
            continue;
        }
        const Vector3 s = t->localScale(), lp = t->localPosition(), cc = c->center(), sz = c->size();
        const Vector3 centre{lp.x + s.x * cc.x, lp.y + s.y * cc.y, lp.z + s.z * cc.z};
        if (std::fabs(ps.origin.x - centre.x) > std::fabs(s.x * sz.x) / 2 ||
            std::fabs(ps.origin.y - centre.y) > std::fabs(s.y * sz.y) / 2)
            continue;
        const Vector3 world = ps.toWorld.MultiplyPoint3x4(centre);
        engine::RaycastHit h;
        h.distance = std::max(0.0f, Vector3::Dot(world - ray.origin, ray.direction));
        h.point = ray.GetPoint(h.distance);
        h.normal = -ray.direction;
        h.collider = Ref<engine::Collider>(c);
        hits.push_back(h);
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const engine::RaycastHit& a, const engine::RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

}  // namespace

bool UICamera::RaycastThis(Vector2 screenPoint, Hit& hit) const {
    engine::Camera* cam = cachedCamera();
    if (!cam || !cam->isActiveAndEnabled()) return false;
    const engine::Rect pr = cam->pixelRect();
    if (!pr.Contains(screenPoint)) return false;
    const unsigned mask = static_cast<unsigned>(cam->cullingMask()) & static_cast<unsigned>(eventReceiverMask);
    bool found = false;
    UIPanel::DrawPlace best;
    const engine::Ray ray = cam->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
    for (const engine::RaycastHit& h : CollectHits(ray, mask)) {
        engine::Collider* c = h.collider.get();
        if (!c) continue;
        // A collider scrolled out of its panel's clip range cannot be touched.
        if (UIPanel* panel = UIPanel::Find(c->transform()); panel && panel->clips()) {
            const Vector3 p = panel->transform()->InverseTransformPoint(h.point);
            const auto r = panel->clipRange();
            if (std::fabs(p.x - r.x) > r.z / 2 || std::fabs(p.y - r.y) > r.w / 2) continue;
        }
        GameObject* object = c->gameObject();
        // What a person sees on top takes the press: of two panels the one the camera draws later, however
        // near along the ray the other's box lies; inside one panel (or with none) the nearest, then of
        // equally near ones the one drawn on top. Hits come nearest first.
        const UIPanel::DrawPlace place = UIPanel::PlaceOf(*object, cam);
        const bool otherPanel = found && place.panel && best.panel && place.panel != best.panel;
        if (found && !otherPanel && h.distance > hit.z + 1e-5f) continue;
        if (!found || UIPanel::DrawnOver(place, best)) {
            found = true;
            hit.object = Ref<GameObject>(object);
            hit.collider = c;
            hit.camera = cam;
            hit.z = h.distance;
            best = place;
        }
    }
    return found;
}

bool UICamera::DrawsAt(Vector2 screenPoint) {
    for (UICamera* c : Registry()) {
        engine::Camera* cam = c->cachedCamera();
        if (!c->isActiveAndEnabled() || !cam || !cam->isActiveAndEnabled() || !cam->pixelRect().Contains(screenPoint)) continue;
        const unsigned mask = static_cast<unsigned>(cam->cullingMask());
        // The interface's own tree: labels of the map (name plates) hang under the world.
        const engine::Transform* root = cam->transform()->root();
        for (const auto& widget : GameObject::FindObjectsOfType<UIWidget>()) {
            if (!widget || !widget->isActiveAndEnabled() || widget->transform()->root() != root) continue;
            const int layer = widget->gameObject()->layer();
            if (layer < 0 || layer > 31 || ((mask >> layer) & 1u) == 0) continue;
            if (auto* label = dynamic_cast<UILabel*>(widget.get())) {
                if (!label->font() || label->text().find_first_not_of(" \n\t") == std::string::npos) continue;
            } else if (!widget->mainTexture()) {
                continue;
            }
            UIPanel* panel = UIPanel::Find(widget->transform());
            if (!panel || !panel->enabled() || panel->alpha() * widget->alpha() < 0.02f || !panel->IsVisible(*widget)) continue;
            // Drawn at the point: inside the widget's rectangle (and its panel's clip).
            engine::Vector2 min, max;
            widget->LocalCorners(min, max);
            const Vector3 a = cam->WorldToScreenPoint(widget->transform()->TransformPoint({min.x, min.y, 0}));
            const Vector3 b = cam->WorldToScreenPoint(widget->transform()->TransformPoint({max.x, max.y, 0}));
            if (screenPoint.x < std::min(a.x, b.x) || screenPoint.x > std::max(a.x, b.x) || screenPoint.y < std::min(a.y, b.y) ||
                screenPoint.y > std::max(a.y, b.y))
                continue;
            if (panel->clips()) {
                const engine::Ray ray = cam->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
                const Vector3 p = panel->transform()->InverseTransformPoint(ray.GetPoint(
                    std::max(0.0f, Vector3::Dot(widget->transform()->position() - ray.origin, ray.direction))));
                const auto r = panel->clipRange();
                if (std::fabs(p.x - r.x) > r.z / 2 || std::fabs(p.y - r.y) > r.w / 2) continue;
            }
            return true;
        }
    }
    return false;
}

bool UICamera::Raycast(Vector2 screenPoint, Hit& hit) {
    std::vector<UICamera*> cameras;
    for (UICamera* c : Registry())
        if (c->isActiveAndEnabled() && c->cachedCamera()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(), [](UICamera* a, UICamera* b) {
        return a->cachedCamera()->depth() > b->cachedCamera()->depth();
    });
    for (UICamera* c : cameras)
        if (c->RaycastThis(screenPoint, hit)) return true;
    return false;
}

void UICamera::Update() {
    // One camera handles the touch for all of them.
    if (MainEventCamera() != this) return;
    ProcessTouch();
    if (useKeyboard) ProcessKeyboard();
}

void UICamera::ProcessTouch() {
    MouseOrTouch& touch = Mouse();
    currentTouch_ = &touch;
    if (touch.releasedThisFrame) {
        touch.releasedThisFrame = false;
        touch.pressed.reset();
    }
    const engine::InputState& input = engine::Input::state();
    const Vector3 mp = input.mousePosition();
    touch.lastPos = touch.pos;
    touch.pos = {mp.x, mp.y};
    touch.delta = touch.pos - touch.lastPos;
    lastTouchPosition_ = touch.pos;

    const bool pressedNow = input.GetMouseButtonDown(0);
    const bool releasedNow = input.GetMouseButtonUp(0);
    const float scroll = input.mouseScrollDelta();

    // The hit test walks every box; a resting pointer over a hierarchy that stands still meets what it
    // met last frame. Things that slide under it without a change of the hierarchy (a window easing in)
    // are met at the next periodic test.
    const engine::Engine* engineNow = engine::Engine::TryCurrent();
    if (touch.delta.sqrMagnitude() > 0 || pressedNow || releasedNow || touch.down || scroll != 0 ||
        restingTestedIn_ != engineNow || restingTestedAt_ != engine::Engine::StructureVersion() ||
        ++framesSinceRestingTest_ >= kRestingTestFrames) {
        restingTestedIn_ = engineNow;
        restingTestedAt_ = engine::Engine::StructureVersion();
        framesSinceRestingTest_ = 0;
        Hit hit;
        const bool hasHit = Raycast(touch.pos, hit);
        touch.current = hasHit ? hit.object : Ref<GameObject>();
        if (hasHit) currentCamera_ = hit.camera;
    }
    if (!currentCamera_) currentCamera_ = cachedCamera();

    if (!touch.down && !pressedNow && touch.current != hovered_) {
        Ref<GameObject> old = hovered_;
        hovered_ = touch.current;
        if (old) Notify(old.get(), "OnHover", false);
        if (hovered_) Notify(hovered_.get(), "OnHover", true);
    }

    if (pressedNow) {
        touch.down = true;
        touch.pressed = PressSpent(touch.current.get()) ? Ref<GameObject>() : touch.current;
        touch.totalDelta = {};
        touch.delta = {};
        touch.dragStarted = false;
        touch.clickNotAllowed = false;
        if (touch.pressed) Notify(touch.pressed.get(), "OnPress", true);
        SetSelectedObject(touch.pressed.get());
    } else if (touch.down && touch.delta.sqrMagnitude() > 0) {
        touch.totalDelta = touch.totalDelta + touch.delta;
        if (!touch.dragStarted && touch.totalDelta.magnitude() >= dragThreshold) {
            touch.dragStarted = true;
            // The movement that started the drag counts as the first drag step.
            touch.delta = touch.totalDelta;
        }
        if (touch.totalDelta.magnitude() > clickThreshold) touch.clickNotAllowed = true;
        if (touch.dragStarted && touch.pressed) Notify(touch.pressed.get(), "OnDrag", touch.delta);
    }

    if (releasedNow && touch.down) {
        touch.down = false;
        touch.releasedThisFrame = true;
        if (touch.pressed) {
            Notify(touch.pressed.get(), "OnPress", false);
            if (touch.current == touch.pressed && !touch.clickNotAllowed) {
                Notify(touch.pressed.get(), "OnClick");
            } else if (touch.dragStarted && touch.current && touch.current != touch.pressed) {
                Notify(touch.current.get(), "OnDrop", touch.pressed);
            }
        }
        // Hover follows what is under the finger once it is lifted.
        if (touch.current != hovered_) {
            Ref<GameObject> old = hovered_;
            hovered_ = touch.current;
            if (old) Notify(old.get(), "OnHover", false);
            if (hovered_) Notify(hovered_.get(), "OnHover", true);
        }
    }

    if (scroll != 0 && hovered_) Notify(hovered_.get(), "OnScroll", scroll);
}

void UICamera::ProcessKeyboard() {
    const engine::InputState& input = engine::Input::state();
    using Key = engine::KeyCode;
    const auto down = [&input](Key key) { return input.GetKeyDown(static_cast<int>(key)); };
    const bool enter = down(Key::Return) || down(Key::KeypadEnter);
    UIInput* field = selected_ && selected_->activeInHierarchy() ? selected_->GetComponent<UIInput>().get() : nullptr;
    if (field && down(Key::Tab) && field->selectOnTab && field->selectOnTab->activeInHierarchy()) {
        SetSelectedObject(field->selectOnTab.get());
    } else if (selected_) {
        std::string typed;
        if (down(Key::Backspace)) typed += '\b';
        typed += input.inputString();
        if (enter) typed += '\n';
        if (!typed.empty()) Notify(selected_.get(), "OnInput", typed);
    }
    // Keys bound to buttons; Return stays with a field that has the focus (it submits there).
    const bool fieldTakesEnter = field && field->isActiveAndEnabled();
    for (const Key key : {Key::Escape, Key::Return}) {
        if (key == Key::Return ? !enter || fieldTakesEnter : !down(key)) continue;
        if (UIKeyBinding* binding = UIKeyBinding::Topmost(static_cast<int>(key), cachedCamera()))
            Notify(binding->gameObject(), "OnClick");
    }
}
