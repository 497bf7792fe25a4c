// Route measure and lookup, line and route drawing, and the camera fade overlay.
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture2D.h"
#include "tween/TweenEngine.h"
#include "tween/TweenLog.h"
#include "tween/TweenTargets.h"

namespace {
// Null references are left out, so the result can be shorter than the input: three references with
// one null give two points, and a list of nulls gives an empty route.
std::vector<Vector3> Positions(const std::vector<TweenTransformRef>& transforms) {
    std::vector<Vector3> points;
    points.reserve(transforms.size());
    for (const auto& t : transforms) {
        if (t.get()) points.push_back(t->position());
    }
    return points;
}
// The two method names that DrawSegments and DrawRouteCurve compare against, exactly and by letter
// case; with another name the colour is still set but nothing is drawn or logged.
constexpr std::string_view GizmoMethod = "gizmo";
constexpr std::string_view EditorHandleMethod = "editorHandle";
}  // namespace

// Takes the plain route, not control points, because the length code builds those itself; the
// measure follows the curve rather than the straight lines between points.
float TweenEngine::RouteLength(const std::vector<Vector3>& route) {
    return TweenRoute::Length(route);
}
// With fewer than two live transforms left, the length is 0.
float TweenEngine::RouteLength(const std::vector<TweenTransformRef>& route) {
    return TweenRoute::Length(Positions(route));
}

// Builds the control points anew on each call. For three points and t = 0.5 there are five control
// points and two sections, and the result is the middle point itself.
Vector3 TweenEngine::PointOnRoute(const std::vector<Vector3>& route, float t) {
    return TweenRoute::PointAt(TweenRoute::ControlPoints(route), t);
}
Vector3 TweenEngine::PointOnRoute(const std::vector<TweenTransformRef>& route, float t) {
    return PointOnRoute(Positions(route), t);
}

// An empty route leaves the transform where it is; without the check it would be sent to the
// origin, which is the answer for a route with no points.
void TweenEngine::PlaceOnRoute(engine::Transform* transform, const std::vector<Vector3>& route, float t) {
    if (!transform || route.empty()) return;
    transform->SetPosition(PointOnRoute(route, t));
}
void TweenEngine::PlaceOnRoute(const Target& object, const std::vector<Vector3>& route, float t) {
    if (object.get()) PlaceOnRoute(object->transform(), route, t);
}
// The overload called here tests the converted points, so a list holding only null references does
// not move the transform either.
void TweenEngine::PlaceOnRoute(engine::Transform* transform, const std::vector<TweenTransformRef>& route,
                               float t) {
    PlaceOnRoute(transform, Positions(route), t);
}
void TweenEngine::PlaceOnRoute(const Target& object, const std::vector<TweenTransformRef>& route, float t) {
    if (object.get()) PlaceOnRoute(object->transform(), Positions(route), t);
}

// Paired with RoutePointAt, this lets a caller pay for the control points once and then take many
// samples, as DrawRouteCurve does.
std::vector<Vector3> TweenEngine::RouteControlPoints(const std::vector<Vector3>& route) {
    return TweenRoute::ControlPoints(route);
}
// Expects the padded array from RouteControlPoints. A plain route of four points would be read as
// a single section running only from its second point to its third.
Vector3 TweenEngine::RoutePointAt(const std::vector<Vector3>& controlPoints, float t) {
    return TweenRoute::PointAt(controlPoints, t);
}

void TweenEngine::DrawSegments(const std::vector<Vector3>& points, Color colour, std::string_view method) {
    // The colour is set whatever the method and however many segments follow.
    TweenTargets::SetGizmoColour(colour);
    // Written as i + 1 < size because size() - 1 would wrap round to a huge value for an empty
    // list. Four points give three segments, and a single point gives none.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        if (method == GizmoMethod) {
            TweenTargets::DrawLine(points[i], points[i + 1]);
        } else if (method == EditorHandleMethod) {
            TweenLog::Error("line drawing with editor handles is only available in the editor");
        }
    }
}

void TweenEngine::DrawRouteCurve(const std::vector<Vector3>& points, Color colour, std::string_view method) {
    // Needed although the callers test their lists: a non-empty list of null references arrives
    // here as no points at all.
    if (points.empty()) return;
    const std::vector<Vector3> c = RouteControlPoints(points);
    Vector3 previous = RoutePointAt(c, 0.0f);
    TweenTargets::SetGizmoColour(colour);
    // Twenty steps per given point, so three points give 60 segments. The last step divides
    // samples by itself, giving exactly 1, so the curve ends on the last point.
    const int samples = static_cast<int>(points.size()) * 20;
    for (int i = 1; i <= samples; ++i) {
        const Vector3 current = RoutePointAt(c, static_cast<float>(i) / static_cast<float>(samples));
        if (method == GizmoMethod) {
            TweenTargets::DrawLine(current, previous);
        } else if (method == EditorHandleMethod) {
            TweenLog::Error("route drawing with editor handles is only available in the editor");
        }
        previous = current;
    }
}

// The test keeps an empty list from changing the gizmo colour, since DrawSegments sets it before
// looking at the points.
void TweenEngine::DrawLine(const std::vector<Vector3>& points, Color colour) {
    if (!points.empty()) DrawSegments(points, colour, GizmoMethod);
}
// Only the list of references is tested, so one holding nothing but nulls still sets the colour,
// though it draws no line.
void TweenEngine::DrawLine(const std::vector<TweenTransformRef>& points, Color colour) {
    if (!points.empty()) DrawSegments(Positions(points), colour, GizmoMethod);
}
void TweenEngine::DrawLineGizmo(const std::vector<Vector3>& points, Color colour) {
    DrawLine(points, colour);
}
void TweenEngine::DrawLineEditorHandle(const std::vector<Vector3>& points, Color colour) {
    if (!points.empty()) DrawSegments(points, colour, EditorHandleMethod);
}
void TweenEngine::DrawRoute(const std::vector<Vector3>& points, Color colour) {
    if (!points.empty()) DrawRouteCurve(points, colour, GizmoMethod);
}
void TweenEngine::DrawRoute(const std::vector<TweenTransformRef>& points, Color colour) {
    if (!points.empty()) DrawRouteCurve(Positions(points), colour, GizmoMethod);
}
void TweenEngine::DrawRouteGizmo(const std::vector<Vector3>& points, Color colour) {
    DrawRoute(points, colour);
}
void TweenEngine::DrawRouteGizmo(const std::vector<TweenTransformRef>& points, Color colour) {
    DrawRoute(points, colour);
}
void TweenEngine::DrawRouteEditorHandle(const std::vector<TweenTransformRef>& points, Color colour) {
    if (!points.empty()) DrawRouteCurve(Positions(points), colour, EditorHandleMethod);
}
void TweenEngine::DrawLineGizmo(const std::vector<TweenTransformRef>& points, Color colour) {
    DrawLine(points, colour);
}
void TweenEngine::DrawLineEditorHandle(const std::vector<TweenTransformRef>& points, Color colour) {
    if (!points.empty()) DrawSegments(Positions(points), colour, EditorHandleMethod);
}
void TweenEngine::DrawRouteEditorHandle(const std::vector<Vector3>& points, Color colour) {
    if (!points.empty()) DrawRouteCurve(points, colour, EditorHandleMethod);
}

// Sized to the screen as it is at the time of the call.
std::shared_ptr<engine::Texture2D> TweenEngine::MakeScreenTexture(Color colour) {
    auto texture = engine::Texture2D::Create(engine::RenderSystem::ScreenWidth(), engine::RenderSystem::ScreenHeight(),
                                             engine::TextureFormat::ARGB32, false);
    // The count comes from the texture itself, so the pixel data matches its size, and both
    // factors are widened before multiplying so that the product is not formed in a narrower type.
    texture->SetPixels(std::vector<Color>(static_cast<size_t>(texture->width()) * static_cast<size_t>(texture->height()),
                                          colour));
    texture->Apply();
    return texture;
}

// The one overlay reference that the fade functions share. It is returned by reference because
// CreateFadeOverlay stores the new object through it.
engine::Ref<engine::GameObject>& TweenEngine::CameraFadeOverlay() {
    static engine::Ref<engine::GameObject> overlay;
    return overlay;
}

// Only one overlay exists at a time. If there is one already, it is left untouched and an empty
// reference comes back, so a caller can tell that nothing was created.
engine::Ref<engine::GameObject> TweenEngine::CreateFadeOverlay(const engine::MessageArg& texture,
                                                               int32_t depth) {
    auto& overlay = CameraFadeOverlay();
    if (overlay.get()) return {};
    overlay = engine::GameObject::Create("TweenFadeOverlay");
    overlay->transform()->SetPosition(Vector3(0.5f, 0.5f, static_cast<float>(depth)));
    // Runs before the colour lookup so that FindColour can see whatever the installed builder puts
    // on the object. With no builder and no colour target found, the colour step is skipped.
    TweenTargets::BuildFadeOverlay(*overlay.get(), texture);
    // The texture's own colours, fully transparent: the camera fades raise or lower the alpha.
    if (TweenColourTarget* target = TweenTargets::FindColour(*overlay.get())) {
        target->SetColour(0, TweenDefaults::ColourProperty, Color(0.5f, 0.5f, 0.5f, 0.0f));
    }
    return overlay;
}

engine::Ref<engine::GameObject> TweenEngine::CreateFadeOverlay(const engine::MessageArg& texture) {
    return CreateFadeOverlay(texture, TweenDefaults::FadeDepth);
}

engine::Ref<engine::GameObject> TweenEngine::CreateFadeOverlay() {
    // The overload called below makes the same test, but testing here first avoids filling a
    // screen-sized texture that would then be thrown away.
    if (CameraFadeOverlay().get()) return {};
    return CreateFadeOverlay(engine::MessageArg(MakeScreenTexture(Color(0, 0, 0, 1))), TweenDefaults::FadeDepth);
}

// Depth is the z coordinate of the overlay's position, and x and y are kept. Without an overlay
// the value is not remembered for a later one.
void TweenEngine::SetFadeOverlayDepth(int32_t depth) {
    if (engine::GameObject* overlay = CameraFadeOverlay().get()) {
        const Vector3 p = overlay->transform()->position();
        overlay->transform()->SetPosition(Vector3(p.x, p.y, static_cast<float>(depth)));
    }
}

// Acts only on an existing overlay; the texture is not kept for one created afterwards.
void TweenEngine::SetFadeOverlayTexture(const engine::MessageArg& texture) {
    if (engine::GameObject* overlay = CameraFadeOverlay().get())
        TweenTargets::RetextureFadeOverlay(*overlay, texture);
}

// Does nothing without an overlay. CreateFadeOverlay can build another once get() on the shared
// reference answers null.
void TweenEngine::RemoveFadeOverlay() {
    if (engine::GameObject* overlay = CameraFadeOverlay().get()) engine::Object::Destroy(overlay);
}
