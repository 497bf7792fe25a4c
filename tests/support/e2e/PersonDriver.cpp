/*
 * Plays the client as a person would: input goes in as SDL events, and the screen is read back
 * from the live widgets. Events wait in a queue that the engine's input source drains as frames
 * run, so an action has no effect until a frame is advanced. The reading side scans the active
 * labels, box colliders and widgets anew on each call and gives positions in screen points with y
 * counted from the top. Panel draw order then decides what covers what. The finders supply the
 * points to click, and the dumps describe the screen in words.
 */
#include "tests/support/e2e/PersonDriver.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/SdlInput.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "tests/screencheck/ScreenCheck.h"
#include "platform/ui/UIRoot.h"

namespace e2e {

struct PersonDriver::Events {
    engine::SdlInputContext context;
    std::deque<SDL_Event> queue;

    void Push(const SDL_Event& event) { queue.push_back(event); }
    void Button(Uint32 type, ScreenPoint at) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = static_cast<int>(std::lround(at.x));
        event.button.y = static_cast<int>(std::lround(at.y));
        Push(event);
    }
    void Key(Uint32 type, int sdlKey) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = sdlKey;
        Push(event);
    }
    // The camera counts y up from the bottom, while SDL events and the tests count it down from
    // the top: with a logical height of 480, a camera y of 100 becomes 380.
    ScreenPoint ToScreen(engine::Camera& camera, engine::Vector3 world) const {
        const engine::Vector3 p = camera.WorldToScreenPoint(world);
        return {p.x, static_cast<float>(context.logicalHeight) - p.y};
    }
    // The right and bottom edges are outside: on a width of 800, x = 799.5 is on the screen and x
    // = 800 is not.
    bool OnScreen(ScreenPoint p) const {
        return p.x >= 0 && p.y >= 0 && p.x < context.logicalWidth && p.y < context.logicalHeight;
    }
};

namespace {

// Drawn as the renderer draws it: its own colour through the panel that draws it (its nearest), whatever
// the panels above that one are faded to.
bool Drawn(UIWidget& widget) {
    UIPanel* panel = UIPanel::Find(widget.transform());
    // The two alphas multiply: 0.1 on a panel at 0.05 gives 0.005, which counts as not drawn. A
    // widget without a panel is not drawn either.
    return panel && panel->enabled() && widget.alpha() * panel->alpha() > 0.01f;
}

// The point is tested in the panel's own space, where the clip range holds the centre in x and y
// and the full width and height in z and w. A width of 200 around centre 0 lets x = 100 through
// and stops 101. Without a clipping panel every point passes.
bool InsideClip(engine::Component& part, engine::Vector3 world) {
    UIPanel* panel = UIPanel::Find(part.transform());
    if (!panel || !panel->clips()) return true;
    const engine::Vector3 p = panel->transform()->InverseTransformPoint(world);
    const auto r = panel->clipRange();
    return std::fabs(p.x - r.x) <= r.z / 2 && std::fabs(p.y - r.y) <= r.w / 2;
}

// Compares whole names from the last one upwards: "Window/Close" matches "/Root/Window/Close" but
// not "/Root/BigWindow/Close". A leading slash adds no name, so a full path from PathOf matches
// too, and an empty path matches anything.
bool PathEndsWith(engine::Transform& t, std::string_view path) {
    engine::Transform* at = &t;
    while (!path.empty()) {
        const size_t slash = path.rfind('/');
        const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!at || at->gameObject()->name() != name) return false;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
        at = at->parent().get();
    }
    return true;
}

// The result starts with a slash and the topmost object. Siblings with the same name share a path,
// so it does not always single out one object.
std::string PathOf(engine::Transform& t) {
    std::string path;
    for (engine::Transform* at = &t; at; at = at->parent().get()) path = "/" + at->gameObject()->name() + path;
    return path;
}

// The camera that draws the part: the interface's for what lies under the interface's root, the map's
// for the rest (name plates, map labels). Objects carry no layers: the two see by depth.
engine::Camera* CameraOf(engine::Component& part, engine::Camera* ui) {
    for (engine::Transform* t = part.transform(); t; t = t->parent().get())
        if (t->gameObject()->GetComponent<UIRoot>()) return ui;
    engine::Camera* map = engine::Camera::main();
    // Without a main camera, the interface's camera serves for every part.
    return map ? map : ui;
}

std::string Where(ScreenPoint p) {
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
}

}  // namespace

PersonDriver::PersonDriver(engine::Engine& engine, std::function<void()> frame, int width, int height)
    : frame_(std::move(frame)), events_(std::make_unique<Events>()) {
    // Window, drawable and logical sizes are all equal, so a screen point has the same coordinates
    // in each of them.
    events_->context.windowWidth = events_->context.drawableWidth = events_->context.logicalWidth = width;
    events_->context.windowHeight = events_->context.drawableHeight = events_->context.logicalHeight = height;
    // The input source keeps this raw pointer, so the engine must not poll for input after the
    // driver is destroyed.
    Events* events = events_.get();
    engine.SetInputSource([events](engine::InputState& input) {
        // One button change a frame, as a person's hand gives them.
        while (!events->queue.empty()) {
            const SDL_Event event = events->queue.front();
            events->queue.pop_front();
            engine::ApplySdlEvent(event, input, events->context);
            // Whatever follows the button change stays queued. Motion, press, release therefore
            // arrive as motion and press on one frame and the release on the next.
            if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) break;
        }
    });
}

PersonDriver::~PersonDriver() = default;

// Only queues the motion. Like PressAt and ReleaseAt it runs no frame, so the caller has to
// advance one before the engine sees it.
void PersonDriver::MoveTo(ScreenPoint at) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = static_cast<int>(std::lround(at.x));
    event.motion.y = static_cast<int>(std::lround(at.y));
    events_->Push(event);
}

void PersonDriver::PressAt(ScreenPoint at) { events_->Button(SDL_MOUSEBUTTONDOWN, at); }
void PersonDriver::ReleaseAt(ScreenPoint at) { events_->Button(SDL_MOUSEBUTTONUP, at); }

void PersonDriver::Click(ScreenPoint at) {
    PressAt(at);
    // The interface gets a frame with the button held before the release is queued. Of the two
    // frames after the release, the first delivers it and the second lets its results run before
    // the caller reads the screen.
    Frames(1);
    ReleaseAt(at);
    Frames(2);
}

// Clicks the centre of the text whatever lies over it; CoveredBy tells whether something does.
// When the text is not found, no input is queued.
bool PersonDriver::ClickText(std::string_view text) {
    auto shown = FindText(text);
    if (!shown) return false;
    Click(shown->centre);
    return true;
}

bool PersonDriver::ClickWidget(std::string_view path) {
    auto at = WidgetCentre(path);
    if (!at) return false;
    Click(*at);
    return true;
}

void PersonDriver::Type(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The first byte gives the length of the UTF-8 character: 0x41 means one byte, 0xC3 two,
        // 0xE4 three and 0xF0 four. The minimum keeps a character cut off at the end from reading
        // past the text.
        const size_t len = std::min(text.size() - i, static_cast<size_t>(c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2));
        // SDL names letter keys by their lower-case character, so 'A' presses the key 'a' while
        // the text event still carries "A". A character of several bytes sends only the text
        // event.
        const int key = len == 1 ? std::tolower(c) : 0;
        if (key) events_->Key(SDL_KEYDOWN, key);
        SDL_Event typed{};
        typed.type = SDL_TEXTINPUT;
        // The view is not null-terminated, so the precision limits the copy to this one character.
        std::snprintf(typed.text.text, sizeof typed.text.text, "%.*s", static_cast<int>(len), text.data() + i);
        events_->Push(typed);
        if (key) events_->Key(SDL_KEYUP, key);
        Frames(1);
        i += len;
    }
}

void PersonDriver::PressKey(int sdlKey) {
    events_->Key(SDL_KEYDOWN, sdlKey);
    // Key events do not end a frame's share of the queue, so without this frame the press and the
    // release would be applied together.
    Frames(1);
    events_->Key(SDL_KEYUP, sdlKey);
    Frames(1);
}

void PersonDriver::Frames(int count) {
    for (int i = 0; i < count; ++i) frame_();
}

std::vector<ScreenText> PersonDriver::VisibleTexts() const {
    std::vector<ScreenText> out;
    engine::Camera* camera = UICamera::MainCamera();
    if (!camera) return out;
    for (const auto& label : engine::GameObject::FindObjectsOfType<UILabel>()) {
        if (!label || !label->isActiveAndEnabled() || !Drawn(*label)) continue;
        std::string words = label->shownText();
        // Colour codes and the like are removed only where the label interprets them. A password
        // or a plain label keeps its characters as shown.
        if (label->supportEncoding() && !label->password()) words = UIFont::StripSymbols(words);
        if (words.find_first_not_of(" \n") == std::string::npos) continue;
        engine::Vector2 min, max;
        label->LocalCorners(min, max);
        engine::Camera* drawing = CameraOf(*label, camera);
        const ScreenPoint a = events_->ToScreen(*drawing, label->transform()->TransformPoint({min.x, min.y, 0}));
        const ScreenPoint b = events_->ToScreen(*drawing, label->transform()->TransformPoint({max.x, max.y, 0}));
        // The sizes are taken as absolute values because the flip of y puts the label's lower
        // corner at the larger screen y.
        ScreenText shown{words, {(a.x + b.x) / 2, (a.y + b.y) / 2}, std::fabs(b.x - a.x), std::fabs(b.y - a.y),
                         PathOf(*label->transform())};
        const engine::Vector3 middle = label->transform()->TransformPoint({(min.x + max.x) / 2, (min.y + max.y) / 2, 0});
        // A text counts as visible by its middle alone, so one that is partly cut off is still
        // listed while its centre is on the screen and inside the clip.
        if (!events_->OnScreen(shown.centre) || !InsideClip(*label, middle)) continue;
        out.push_back(std::move(shown));
    }
    // Reading order: top to bottom, then left to right. Only exactly equal heights count as one
    // line, so of two texts half a pixel apart the upper one comes first.
    std::stable_sort(out.begin(), out.end(), [](const ScreenText& l, const ScreenText& r) {
        return l.centre.y != r.centre.y ? l.centre.y < r.centre.y : l.centre.x < r.centre.x;
    });
    return out;
}

std::optional<ScreenText> PersonDriver::FindText(std::string_view text) const {
    const auto all = VisibleTexts();
    // A whole match anywhere wins over a partial one: "Shop" finds the label "Shop" even when
    // "Shop closed" stands higher. Among equals, the first in reading order is taken.
    for (const auto& t : all)
        if (t.text == text) return t;
    for (const auto& t : all)
        if (t.text.find(text) != std::string::npos) return t;
    return std::nullopt;
}

// Needs the exact name and skips paths that start with "/UI Root", so the same name shown in a
// window is not taken for the plate.
std::optional<ScreenText> PersonDriver::FindPlate(std::string_view name) const {
    for (const auto& t : VisibleTexts())
        if (t.text == name && t.path.rfind("/UI Root", 0) != 0) return t;
    return std::nullopt;
}

namespace {

// The middle of what is drawn under a touch area's object (a person aims at the button's picture
// when the area itself reaches past the screen's edge), if it lies inside the area.
std::optional<engine::Vector3> DrawnMiddle(engine::BoxCollider& box) {
    bool any = false;
    engine::Vector3 lo{}, hi{};
    for (const auto& widget : box.gameObject()->GetComponentsInChildren<UIWidget>()) {
        if (!widget || !widget->isActiveAndEnabled() || !Drawn(*widget)) continue;
        engine::Vector2 min, max;
        widget->LocalCorners(min, max);
        for (const engine::Vector3 corner : {engine::Vector3{min.x, min.y, 0}, engine::Vector3{max.x, max.y, 0}}) {
            const engine::Vector3 w = widget->transform()->TransformPoint(corner);
            // The first corner starts the box; starting from zero would stretch it to the world's
            // origin.
            if (!any) lo = hi = w;
            lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), 0};
            hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), 0};
            any = true;
        }
    }
    if (!any) return std::nullopt;
    const engine::Vector3 middle{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, box.transform()->position().z};
    // The comparison is made in the collider's own space, where its centre and size are given, so
    // the scale of its parents does not matter.
    const engine::Vector3 local = box.transform()->InverseTransformPoint(middle);
    const engine::Vector3 c = box.center(), size = box.size();
    if (std::fabs(local.x - c.x) > size.x / 2 || std::fabs(local.y - c.y) > size.y / 2) return std::nullopt;
    return middle;
}

// Each visible touch area with its centre, until the visitor says it is done.
template <typename Visit>
void EachTouchArea(const PersonDriver::Events& events, Visit visit) {
    engine::Camera* camera = UICamera::MainCamera();
    if (!camera) return;
    for (const auto& box : engine::GameObject::FindObjectsOfType<engine::BoxCollider>()) {
        if (!box || !box->gameObject()->activeInHierarchy() || !box->enabled()) continue;
        engine::Vector3 world = box->transform()->TransformPoint(box->center());
        ScreenPoint at = events.ToScreen(*camera, world);
        if (!events.OnScreen(at)) {
            const auto drawn = DrawnMiddle(*box);
            if (!drawn) continue;
            world = *drawn;
            at = events.ToScreen(*camera, world);
        }
        // Checked again because the drawn middle may be off the screen as well, and an area
        // scrolled out of its panel's clip cannot be touched.
        if (!events.OnScreen(at) || !InsideClip(*box, world)) continue;
        if (visit(*box->transform(), at)) return;
    }
}

}  // namespace

// Takes the first visible area whose path ends with `path`; when several share a name, a longer
// tail with parent names picks the right one.
std::optional<ScreenPoint> PersonDriver::WidgetCentre(std::string_view path) const {
    std::optional<ScreenPoint> found;
    EachTouchArea(*events_, [&](engine::Transform& t, ScreenPoint at) {
        if (!PathEndsWith(t, path)) return false;
        found = at;
        return true;
    });
    return found;
}

namespace {

// The widget drawn in front of the middle of the first drawn label `which` picks: by another panel,
// and with `inWindow` also a picture of the label's own panel drawn after it (a dialog laid over the
// window's list). Another text is never a cover: two texts over each other are both read.
std::string CoverOf(const PersonDriver::Events& events, const std::function<bool(UILabel&, const std::string&)>& which,
                    bool inWindow, std::optional<ScreenPoint> at = std::nullopt) {
    engine::Camera* camera = UICamera::MainCamera();
    if (!camera) return {};
    std::optional<ScreenText> shown;
    UIPanel* ownPanel = nullptr;
    UILabel* ownLabel = nullptr;
    UIPanel::DrawPlace own;
    // A text the map's camera draws (a name plate) lies under everything the interface draws.
    bool underInterface = false;
    for (const auto& label : engine::GameObject::FindObjectsOfType<UILabel>()) {
        if (!label || !label->isActiveAndEnabled() || !Drawn(*label)) continue;
        std::string words = label->shownText();
        if (label->supportEncoding() && !label->password()) words = UIFont::StripSymbols(words);
        if (!which(*label, words)) continue;
        engine::Vector2 min, max;
        label->LocalCorners(min, max);
        engine::Camera* drawing = CameraOf(*label, camera);
        const ScreenPoint a = events.ToScreen(*drawing, label->transform()->TransformPoint({min.x, min.y, 0}));
        const ScreenPoint b = events.ToScreen(*drawing, label->transform()->TransformPoint({max.x, max.y, 0}));
        shown = ScreenText{words, {(a.x + b.x) / 2, (a.y + b.y) / 2}, std::fabs(b.x - a.x), std::fabs(b.y - a.y), {}};
        ownPanel = UIPanel::Find(label->transform());
        ownLabel = label.get();
        own = UIPanel::PlaceOf(*label->gameObject(), camera);
        underInterface = drawing != camera;
        break;
    }
    // An empty result means either that nothing covers the text or that no such text is drawn, so
    // callers that need to tell them apart must look for the text first.
    if (!shown) return {};
    for (const auto& widget : engine::GameObject::FindObjectsOfType<UIWidget>()) {
        if (!widget || !widget->isActiveAndEnabled() || !Drawn(*widget)) continue;
        // Only widgets drawn by the interface's camera can cover a text from the map. They all do,
        // so the draw order is not compared for them.
        if (underInterface && CameraOf(*widget, camera) != camera) continue;
        // A rim drawn without its middle hides nothing inside it.
        if (auto* sprite = dynamic_cast<UISprite*>(widget.get()); sprite && sprite->type() == UISprite::Type::Sliced && !sprite->fillCenter()) continue;
        // Drawn after the text by another panel, as the camera draws them.
        UIPanel* panel = UIPanel::Find(widget->transform());
        if (!underInterface) {
            if (!panel || !UIPanel::DrawnOver(UIPanel::PlaceOf(*widget->gameObject(), camera), own)) continue;
            // Within the label's own panel, covers count only with `inWindow`, and then neither
            // the label itself nor another label does.
            if (panel == ownPanel && (!inWindow || widget.get() == ownLabel || dynamic_cast<UILabel*>(widget.get()))) continue;
        }
        engine::Vector2 min, max;
        widget->LocalCorners(min, max);
        const ScreenPoint a = events.ToScreen(*camera, widget->transform()->TransformPoint({min.x, min.y, 0}));
        const ScreenPoint b = events.ToScreen(*camera, widget->transform()->TransformPoint({max.x, max.y, 0}));
        // The caller may ask about another point of the text than its centre, for a cover that
        // hides only one end.
        const ScreenPoint c = at ? *at : shown->centre;
        // This plain corner test sorts out widgets elsewhere before the drawn box is worked out.
        if (c.x < std::min(a.x, b.x) || c.x > std::max(a.x, b.x) || c.y < std::min(a.y, b.y) || c.y > std::max(a.y, b.y)) continue;
        // A widget its panel clips away there (a list's row past the foot of its view) covers nothing.
        screencheck::Options options;
        options.screenWidth = static_cast<float>(events.context.logicalWidth);
        options.screenHeight = static_cast<float>(events.context.logicalHeight);
        const auto drawn = screencheck::DrawnBox(*camera, *widget, options);
        if (drawn && c.x >= drawn->left && c.x <= drawn->right && c.y >= drawn->top && c.y <= drawn->bottom) return PathOf(*widget->transform());
    }
    return {};
}

}  // namespace

// Takes the first drawn label with exactly these words and counts only covers from other panels.
std::string PersonDriver::CoveredBy(std::string_view text) const {
    return CoverOf(*events_, [&](UILabel&, const std::string& words) { return words == text; }, false);
}

// The path is compared too, so the same words in two places are told apart, and pictures of the
// label's own panel count as covers.
std::string PersonDriver::CoveredBy(const ScreenText& text) const {
    return CoverOf(*events_, [&](UILabel& label, const std::string& words) { return words == text.text && PathOf(*label.transform()) == text.path; },
                   true);
}

std::string PersonDriver::CoveredAt(const ScreenText& text, ScreenPoint at) const {
    return CoverOf(*events_, [&](UILabel& label, const std::string& words) { return words == text.text && PathOf(*label.transform()) == text.path; },
                   true, at);
}

bool PersonDriver::OverInterface(ScreenPoint at) const {
    // UICamera takes y from the bottom, so the screen point is flipped back.
    return UICamera::IsOverInterface({at.x, static_cast<float>(events_->context.logicalHeight) - at.y});
}

std::vector<TouchArea> PersonDriver::TouchAreas() const {
    std::vector<TouchArea> out;
    EachTouchArea(*events_, [&](engine::Transform& t, ScreenPoint at) {
        out.push_back({PathOf(t), at});
        return false;
    });
    return out;
}

namespace {

// Each widget the interface draws now with its box on the screen, as the screen check measures it.
template <typename Visit>
void EachDrawnWidget(const PersonDriver::Events& events, Visit visit) {
    engine::Camera* camera = UICamera::MainCamera();
    if (!camera) return;
    screencheck::Options options;
    options.screenWidth = static_cast<float>(events.context.logicalWidth);
    options.screenHeight = static_cast<float>(events.context.logicalHeight);
    for (const auto& widget : engine::GameObject::FindObjectsOfType<UIWidget>()) {
        if (!widget || !widget->isActiveAndEnabled() || !Drawn(*widget)) continue;
        const auto box = screencheck::DrawnBox(*camera, *widget, options);
        // A widget with no visible part left, such as a row clipped away whole, is not passed on.
        if (!box || box->empty()) continue;
        visit(*widget, ScreenBox{box->left, box->top, box->right, box->bottom}, *camera);
    }
}

// Compares whole names: "/Root/Shop" holds itself and "/Root/Shop/Title" but not "/Root/ShopBar".
bool Below(const std::string& path, std::string_view root) {
    return path.size() >= root.size() && path.compare(0, root.size(), root) == 0 &&
           (path.size() == root.size() || path[root.size()] == '/');
}

}  // namespace

std::string PersonDriver::DrawnAt(ScreenPoint at) const {
    std::string top;
    std::optional<UIPanel::DrawPlace> best;
    EachDrawnWidget(*events_, [&](UIWidget& widget, ScreenBox box, engine::Camera& camera) {
        if (!box.Holds(at)) return;
        const UIPanel::DrawPlace place = UIPanel::PlaceOf(*widget.gameObject(), &camera);
        // The widgets come in no draw order, so each one under the point is compared with the
        // topmost found so far.
        if (best && !UIPanel::DrawnOver(place, *best)) return;
        best = place;
        top = PathOf(*widget.transform());
    });
    return top;
}

std::optional<ScreenBox> PersonDriver::DrawnUnder(std::string_view tail) const {
    const std::string part = "/" + std::string(tail);
    auto through = [&](const std::string& path) -> std::optional<std::string> {
        // The search goes on after a hit that is only the start of a longer name: for the tail
        // "Shop", "/Root/ShopBar/Shop/Title" skips "/ShopBar" and gives "/Root/ShopBar/Shop".
        for (size_t at = path.find(part); at != std::string::npos; at = path.find(part, at + 1)) {
            const size_t end = at + part.size();
            if (end == path.size() || path[end] == '/') return path.substr(0, end);
        }
        return std::nullopt;
    };
    // The object is located through a touch area or a visible text at or under it, so one that
    // holds pictures alone is not found. The first match decides which object is measured.
    for (const auto& area : TouchAreas())
        if (auto root = through(area.path)) return DrawnBox(*root);
    for (const auto& t : VisibleTexts())
        if (auto root = through(t.path)) return DrawnBox(*root);
    return std::nullopt;
}

// Joins the boxes of the drawn widgets at or under the path, which must be a full one as PathOf
// writes it. Boxes from 10 to 50 and from 40 to 90 across give 10 to 90; nothing drawn gives no
// box.
std::optional<ScreenBox> PersonDriver::DrawnBox(std::string_view path) const {
    std::optional<ScreenBox> all;
    EachDrawnWidget(*events_, [&](UIWidget& widget, ScreenBox box, engine::Camera&) {
        if (!Below(PathOf(*widget.transform()), path)) return;
        if (!all) all = box;
        all = ScreenBox{std::min(all->left, box.left), std::min(all->top, box.top), std::max(all->right, box.right),
                        std::max(all->bottom, box.bottom)};
    });
    return all;
}

std::string PersonDriver::AreaCoveredBy(const TouchArea& area) const {
    // A TouchArea holds only a path and a point, so the live object is looked up again. If it is
    // no longer touchable, the result is empty, the same as for an uncovered area.
    engine::Transform* control = nullptr;
    EachTouchArea(*events_, [&](engine::Transform& t, ScreenPoint) {
        if (PathOf(t) != area.path) return false;
        control = &t;
        return true;
    });
    engine::Camera* camera = UICamera::MainCamera();
    if (!control || !camera) return {};
    UIPanel* ownPanel = UIPanel::Find(control);
    const UIPanel::DrawPlace own = UIPanel::PlaceOf(*control->gameObject(), camera);
    std::string cover;
    EachDrawnWidget(*events_, [&](UIWidget& widget, ScreenBox box, engine::Camera& cam) {
        // The walk cannot be stopped early, so the first cover found is kept and the later widgets
        // are passed over. It need not be the topmost one.
        if (!cover.empty() || !box.Holds(area.centre)) return;
        const std::string path = PathOf(*widget.transform());
        // The control's own face and caption, whatever panel draws them.
        if (Below(path, area.path)) return;
        UIPanel* panel = UIPanel::Find(widget.transform());
        // Pictures of the control's own panel never count as covers here, even when drawn after
        // it.
        if (!panel || panel == ownPanel || !UIPanel::DrawnOver(UIPanel::PlaceOf(*widget.gameObject(), &cam), own)) return;
        cover = path;
    });
    return cover;
}

std::vector<std::string> PersonDriver::ScreenFaults() const {
    std::vector<std::string> out;
    engine::Camera* camera = UICamera::MainCamera();
    if (!camera) return out;
    // Climbs from the interface's camera to the top of its hierarchy, so the check takes in
    // everything under that root.
    engine::Transform* root = camera->transform();
    while (root->parent()) root = root->parent().get();
    screencheck::Options options;
    options.screenWidth = static_cast<float>(events_->context.logicalWidth);
    options.screenHeight = static_cast<float>(events_->context.logicalHeight);
    for (const auto& finding : screencheck::CheckPiece(*camera, "screen", *root->gameObject(), false, {}, options))
        out.push_back(finding.Key());
    return out;
}

std::string PersonDriver::ScreenDump() const {
    std::string out;
    // A text under a window or a board is drawn but not read: the dump says what covers it.
    for (const auto& t : VisibleTexts()) {
        // The lookup by words and path also reports a dialog in the text's own panel, which the
        // lookup by words alone would leave out.
        const std::string under = CoveredBy(t);
        out += "  \"" + t.text + "\" at " + Where(t.centre) + " size " + Where({t.width, t.height}) + "  " + t.path +
               (under.empty() ? "" : "  (hidden under " + under + ")") + "\n";
    }
    return out;
}

std::string PersonDriver::WidgetDump() const {
    std::string out;
    // The paths printed can be given to ClickWidget as they stand or shortened to their last
    // names.
    for (const auto& area : TouchAreas()) out += "  " + area.path + " at " + Where(area.centre) + "\n";
    return out;
}

}  // namespace e2e
