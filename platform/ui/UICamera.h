#pragma once
// Turns the primary touch (the mouse) into messages on the enabled collider under it that is drawn on
// top: OnHover(bool), OnPress(bool), OnSelect(bool), OnClick(), OnDrag(Vector2 delta), OnDrop(GameObject),
// OnInput(string) to the selected object and OnScroll(float) to the hovered one. Of colliders in two
// panels the one in the panel the camera draws later wins; inside one panel the shortest distance along
// the camera's ray, then the higher widget depth; colliders clipped out of their panel are passed over.
// An object takes touches through its first box collider.
#include <cstdint>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"

namespace engine {
class Collider;
class Camera;
class Engine;
class GameObject;
}  // namespace engine

class UICamera : public engine::MonoBehaviour {
public:
    struct MouseOrTouch {
        engine::Vector2 pos;
        engine::Vector2 lastPos;
        engine::Vector2 delta;       // this frame's movement
        engine::Vector2 totalDelta;  // since the press
        engine::Ref<engine::GameObject> current;  // under the touch
        engine::Ref<engine::GameObject> pressed;  // took the press
        bool down = false;              // held (or pressed this frame)
        bool releasedThisFrame = false;  // lifted this frame: still counts until the next frame
        bool dragStarted = false;
        bool clickNotAllowed = false;
    };
    struct Hit {
        engine::Ref<engine::GameObject> object;
        engine::Collider* collider = nullptr;
        engine::Camera* camera = nullptr;
        float z = 0;  // distance along the camera's ray
    };

    // Movement beyond this (pixels) starts a drag; beyond the click threshold a release is no click.
    float dragThreshold = 4.0f;
    float clickThreshold = 10.0f;
    int eventReceiverMask = -1;
    bool useKeyboard = true;

    engine::Camera* cachedCamera() const;

    // The camera of the first enabled interface camera on an active object, or null.
    static engine::Camera* MainCamera();
    static UICamera* MainEventCamera();
    // The first interface camera whose culling mask has the layer.
    static engine::Camera* FindCameraForLayer(int layer);
    // The camera of the event being delivered (or of the last one).
    static engine::Camera* CurrentCamera() { return currentCamera_.get(); }
    static engine::Vector2 LastTouchPosition() { return lastTouchPosition_; }
    // Touch 0 is the mouse; it stays valid through the frame it is released in.
    static MouseOrTouch& GetTouch(int id);
    static MouseOrTouch* currentTouch() { return currentTouch_; }
    static engine::Ref<engine::GameObject> hoveredObject() { return hovered_; }
    static engine::Ref<engine::GameObject> selectedObject() { return selected_; }
    static void SetSelectedObject(engine::GameObject* object);
    static bool inputHasFocus();

    // The nearest collider under a screen point over every interface camera, top camera first.
    static bool Raycast(engine::Vector2 screenPoint, Hit& hit);
    // Whether a press at the screen point lands on the interface: on a collider, or on anything an
    // interface camera draws there (a frame, a picture, a text), which a person sees in front of the map
    // whether or not it takes touches. Decided from that point, not from the hover, which follows the
    // pointer only between presses.
    static bool IsOverInterface(engine::Vector2 screenPoint) {
        Hit hit;
        return Raycast(screenPoint, hit) || DrawsAt(screenPoint);
    }
    // Whether an interface camera draws a widget (a visible picture or text) at the screen point.
    static bool DrawsAt(engine::Vector2 screenPoint);
    // The same against one camera.
    bool RaycastThis(engine::Vector2 screenPoint, Hit& hit) const;

    // Asked on a press with the object under it (null: nothing of the interface); true spends the press,
    // which then reaches nothing: a tip that a press beside it puts away.
    static bool (*pressGuard)(const engine::GameObject* under);
    // Whether the press at the screen point is spent; one answer all through the frame of the press.
    static bool PressSpentAt(engine::Vector2 screenPoint);

    static void Notify(engine::GameObject* target, const char* message, const engine::MessageArg& arg = {});
    static const std::vector<UICamera*>& All();

    UICamera();
    ~UICamera() override;
    static void DescribeMessages(engine::MessageTable&) {}

protected:
    void Update() override;

private:
    void ProcessTouch();
    void ProcessKeyboard();
    static bool PressSpent(const engine::GameObject* under);

    // A handle, so a destroyed camera reads as none whatever order its object is torn down in.
    static engine::Ref<engine::Camera> currentCamera_;
    static engine::Vector2 lastTouchPosition_;
    static MouseOrTouch* currentTouch_;
    static engine::Ref<engine::GameObject> hovered_;
    static engine::Ref<engine::GameObject> selected_;
    // When the resting pointer was last tested: in which engine, at which structure version, and the
    // frames since (see ProcessTouch).
    static const engine::Engine* restingTestedIn_;
    static std::uint64_t restingTestedAt_;
    static int framesSinceRestingTest_;
    // The frame whose press was last judged, and the judgement.
    static int spentFrame_;
    static bool spent_;
};
