#include "windows/pops/ToastLabel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/GameGlobals.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/render/Camera.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIWidget.h"
#include "platform/ui/layout/UILayout.h"
#include "ui/MainUiManager.h"
#include "windows/pops/HudPopupController.h"
#include "windows/widgets/DrawnBoxes.h"
#include "windows/widgets/PopupCommon.h"
#include "windows/widgets/PopSeams.h"

namespace {

using drawn::Box;

void Append(std::vector<Box>& to, const std::vector<Box>& more) { to.insert(to.end(), more.begin(), more.end()); }
bool AnyCrosses(const std::vector<Box>& boxes, const Box& b) {
    return std::any_of(boxes.begin(), boxes.end(), [&](const Box& c) { return b.Crosses(c); });
}

}  // namespace

void ToastLabel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Show", &ToastLabel::Show);
    table.Add("StartFade", &ToastLabel::StartFade);
    table.Add("PostDone", &ToastLabel::PostDone);
}

void ToastLabel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<ToastLabel>("ToastLabel")
        .Field("label", &ToastLabel::Label)
        .Field("panel", &ToastLabel::Panel)
        .Field("content", &ToastLabel::Content);
}

void ToastLabel::Show(std::string text) {
    // The server's announcement (the marquee of the message lines) is no answer to what a person does
    // in a window: it keeps off the windows. A notice of a window's own shows over it.
    if (auto* manager = GameGlobals::UiRoot ? GameGlobals::UiRoot->GetComponent<MainUiManager>().get() : nullptr)
        if (auto hud = manager->HudPopupsObject ? manager->HudPopupsObject->GetComponent<HudPopupController>() : engine::Ref<HudPopupController>())
            Announcement = hud->TakeAnnouncementToast(text);
    if (Label) Label->SetText(HudPopupController::FilterText(text));
    FadeDelay = ShownSeconds;
    // In its place from its first frame.
    Place();
}

// Placed after every Update of the frame: the window's controls have taken their places for it.
void ToastLabel::LateUpdate() { Place(); }

// Shown again by the stack (perhaps in the middle of a frame, before it has started and so before its
// first LateUpdate): in its place as the newest or an older one from then on.
void ToastLabel::OnEnable() {
    if (Placed) Place();
}

void ToastLabel::Update() {
    // Its reading time and its fade run while it is in sight: one waiting hidden (no room for it, or a
    // window over the map) keeps what it has left for when it shows.
    if (!Content || !Content->gameObject()->activeInHierarchy()) return;
    if (FadeDelay > 0) {
        FadeDelay -= engine::Time::deltaTime();
        if (FadeDelay <= 0) StartFade();
    }
    if (!Fading) return;
    if (!Panel || Panel->alpha() <= 0) {
        Fading = false;
        Finish();
        return;
    }
    Panel->SetAlpha(Panel->alpha() - engine::Time::deltaTime());
}

void ToastLabel::Finish() {
    MainUiManager* manager = GameGlobals::UiRoot ? GameGlobals::UiRoot->GetComponent<MainUiManager>().get() : nullptr;
    // The stack's close takes its oldest toast: this one, or one outside the stack. Else an older one
    // still waits to be read (it had no room while this one showed): this one goes by itself.
    if (!manager || !manager->RemoveToast(gameObject(), OlderReach)) PostDone(true);
}

void ToastLabel::Place() {
    if (!Content) return;
    // Changed by another than this toast since it was last placed.
    const bool treeChanged = engine::Engine::StructureVersion() != treeSeen_;
    // While a window of the manager stands over the map only the newest toast shows: an older one, 80
    // and more higher, would lie over the window's middle (it shows again if it lives when the window
    // goes). A window's own notice keeps the bottom edge, clear of the window's controls; an
    // announcement shows only where it meets nothing the windows draw, else waits hidden under them.
    bool overWindow = false, newest = true;
    engine::Ref<engine::GameObject> frame, window;
    if (GameGlobals::UiRoot)
        if (auto manager = GameGlobals::UiRoot->GetComponent<MainUiManager>()) {
            overWindow = manager->CurrentWindowId != 0 && manager->WindowExists(manager->CurrentWindowId);
            if (overWindow) window = manager->WindowObject(manager->CurrentWindowId);
            if (overWindow && manager->Frame) frame = engine::Ref<engine::GameObject>(manager->Frame->gameObject());
            newest = manager->StackEntries.empty() || manager->StackEntries.back().get() == gameObject();
        }
    // A toast that comes takes its place at once. Then it rises with the hero's bars (in 0.8 s) and goes
    // down at once, before them; over a window it takes its place at once.
    float x = 0, fit = 1, lift = 0;
    bool clear = true;
    // Measured where it shows: a hidden toast draws nothing to measure.
    if (Content->gameObject()->activeSelf() != (newest || !overWindow)) Content->gameObject()->SetActive(newest || !overWindow);
    WindowLift = 0;
    if (overWindow) {
        // A window's controls are judged with the toast at its own size.
        auto back = Content->Find("Back");
        if (back && BackScale.x <= 0) BackScale = back->localScale();
        if (back && BackScale.x > 0) back->SetLocalScale(BackScale);
        if (Content->localScale().x != 1) Content->SetLocalScale({1, 1, 1});
        if (Label) Label->SetLineWidth(0);
        // Words longer than the back stand in rows on it, the back as tall as they are and its foot
        // where one row's would be (in one row they ran past the back and off the screen).
        if (back && Label && BackScale.x > 2 * WordsMargin) {
            const engine::Vector2 one = Label->printedSize();
            if (one.x + 2 * WordsMargin > BackScale.x) {
                Label->SetLineWidth(static_cast<int>(BackScale.x - 2 * WordsMargin));
                const float taller = std::max(0.0f, Label->printedSize().y - one.y);
                back->SetLocalScale({BackScale.x, BackScale.y + taller, BackScale.z});
                WindowLift = taller / 2;
            }
        }
    }
    float target = PopSeams::HudBarState() == 1 ? UnfoldedRise : FoldedRise;
    if (overWindow && Announcement) clear = ClearOfWindows(frame.get(), treeChanged, target, fit);
    else if (overWindow) target = ClearOfControls(window.get(), fit);
    const engine::Vector3 p = Content->localPosition();
    float y = target;
    if (Placed && target > Rise && !overWindow)
        y = std::min(target, Rise + (UnfoldedRise - FoldedRise) / RiseSeconds * engine::Time::deltaTime());
    Placed = true;
    // Judged where it draws this frame, on its way up too.
    if (!overWindow) clear = ClearOfHeldControls(y, newest, x, fit, lift);
    else lift = WindowLift;
    const bool shown = (newest || !overWindow) && clear;
    if (Content->gameObject()->activeSelf() != shown) Content->gameObject()->SetActive(shown);
    // The rise it is judged at is kept apart from the lift of rows or a place over the controls, so that
    // it rises with the bars from where it was.
    Rise = y;
    if (y + lift != p.y || x != p.x) Content->SetLocalPosition({x, y + lift, p.z});
    if (Content->localScale().x != fit) Content->SetLocalScale({fit, fit, 1});
    treeSeen_ = engine::Engine::StructureVersion();
}

bool ToastLabel::ClearOfHeldControls(float rise, bool newest, float& x, float& fit, float& lift) {
    x = 0;
    fit = 1;
    lift = 0;
    auto back = Content ? Content->Find("Back") : engine::Ref<engine::Transform>();
    if (!back || !Content->parent()) return true;
    if (BackScale.x <= 0) BackScale = back->localScale();
    back->SetLocalScale(BackScale);
    if (Label) Label->SetLineWidth(0);
    if (!PopSeams::HeldControls) return true;
    const engine::Transform& parent = *Content->parent();
    // The controls' drawn parts in the toast's parent's space.
    std::vector<Box> controls;
    for (engine::GameObject* control : PopSeams::HeldControls())
        if (control && control->activeInHierarchy()) Append(controls, drawn::OfSubtree(*control, drawn::Shown::InSight, &parent, 1));
    // The target panel beside them at the foot, while it shows: a long toast reached over its words.
    auto* manager = GameGlobals::UiRoot ? GameGlobals::UiRoot->GetComponent<MainUiManager>().get() : nullptr;
    if (manager && manager->TargetPanelObject && manager->TargetPanelObject->activeInHierarchy())
        Append(controls, drawn::OfSubtree(*manager->TargetPanelObject, drawn::Shown::InSight, &parent, 1));
    const float half = BackScale.x / 2, halfHeight = BackScale.y / 2;
    // An older toast is judged over the way the stack pushes it up too: it may move after this frame's
    // look and before it is drawn.
    const float bottom = rise - halfHeight, top = rise + halfHeight + (newest ? 0 : OlderReach);
    auto meets = [&](float left, float right) { return AnyCrosses(controls, {left, right, bottom, top}); };
    // An older one pushed up (the bar unfolded raises them all) keeps off the message lines over the
    // map, their words and bands: where it would lie on them it waits hidden.
    std::vector<Box> lines;
    if (!newest) {
        auto hud = manager && manager->HudPopupsObject ? manager->HudPopupsObject->GetComponent<HudPopupController>() : engine::Ref<HudPopupController>();
        if (hud) {
            for (auto& line : hud->MessageLines)
                if (line && line->activeInHierarchy()) Append(lines, drawn::OfSubtree(*line, drawn::Shown::WithWords, &parent, 1));
            std::vector<engine::Ref<UIWidget>> bands;
            bands.push_back(hud->LineBackdrop);
            bands.insert(bands.end(), hud->RowBackdrops.begin(), hud->RowBackdrops.end());
            std::erase_if(bands, [](const engine::Ref<UIWidget>& w) { return !w || !w->gameObject()->activeInHierarchy(); });
            Append(lines, drawn::OfWidgets(bands, drawn::Shown::WithWords, &parent, 1));
        }
    }
    auto onLines = [&](float left, float right, float foot, float head) { return AnyCrosses(lines, {left, right, foot, head}); };
    const engine::Vector2 one = Label ? Label->printedSize() : engine::Vector2{0, 0};
    const float words = one.x;
    // Words longer than the back stand in rows on it (below): in one row they ran past it, off the
    // screen's edges and over the panels beside.
    const bool oneRow = words + 2 * WordsMargin <= BackScale.x;
    if (oneRow && !meets(-half, half)) return !onLines(-half, half, bottom, top);
    // The room left between the controls at the toast's height, within the screen.
    float screenLeft = -400, screenRight = 400, screenTop = ClearSearchHeight, screenFoot = 0;
    if (engine::Camera* camera = UICamera::MainCamera()) {
        const engine::Vector3 at = parent.InverseTransformPoint(camera->ScreenToWorldPoint({0, 0, 0}));
        const engine::Vector3 to = parent.InverseTransformPoint(camera->ScreenToWorldPoint({camera->pixelWidth(), camera->pixelHeight(), 0}));
        screenLeft = std::min(at.x, to.x);
        screenRight = std::max(at.x, to.x);
        screenTop = std::max(at.y, to.y);
        screenFoot = std::min(at.y, to.y);
    }
    std::vector<std::pair<float, float>> taken;
    for (const Box& c : controls)
        if (bottom < c.top && c.bottom < top) taken.emplace_back(c.left, c.right);
    std::sort(taken.begin(), taken.end());
    float bestLeft = 0, bestRight = 0, from = screenLeft;
    auto consider = [&](float to) {
        if (to - from > bestRight - bestLeft) bestLeft = from, bestRight = to;
    };
    for (auto [l, r] : taken) {
        consider(std::min(l, screenRight));
        from = std::max(from, r);
    }
    consider(screenRight);
    const float room = bestRight - bestLeft - 2 * RoomMargin;
    const float width = std::min(BackScale.x, words + 2 * WordsMargin);
    back->SetLocalScale({width, BackScale.y, BackScale.z});
    if (oneRow) {
        // An older toast with no room for it waits hidden.
        if (!newest && room < width * MinFit) return false;
        if (room >= width * MinFit) {
            fit = std::min(room / width, 1.0f);
            x = (bestLeft + bestRight) / 2;
            return newest || !onLines(x - width * fit / 2, x + width * fit / 2, rise - halfHeight * fit, rise + halfHeight * fit + OlderReach);
        }
    }
    // Too long for its back, or the newest too long for the room in one row even smaller: in rows no
    // wider than the back and the room, its back as tall as they are and its foot where one row's
    // would be, where the rows lie clear of the controls too (an older one of the lines as well); the
    // newest, where no rows lie clear there, as low over the controls as they do.
    struct Rows {
        float fit, wrap, w, h, centre;
    };
    std::vector<Rows> rows;
    const float roomCentre = (bestLeft + bestRight) / 2;
    // Rows as wide as the room there, else as wide as the back (on the screen, over the room's middle
    // where it can): a narrow room took words shrunk past reading.
    auto addRows = [&](float f, float width) {
        const float wrap = width / f - 2 * WordsMargin;
        if (wrap <= 0) return;
        Label->SetLineWidth(static_cast<int>(wrap));
        const engine::Vector2 printed = Label->printedSize();
        if (printed.y > MaxRows * one.y + 1) return;
        const float w = std::min(printed.x, wrap) + 2 * WordsMargin;
        const float half = w * f / 2;
        const float centre = std::clamp(roomCentre, screenLeft + half, std::max(screenLeft + half, screenRight - half));
        rows.push_back({f, wrap, w, BackScale.y + std::max(0.0f, printed.y - one.y), centre});
    };
    if (Label)
        for (const float f : ReadableFits) {
            if (room > 0) addRows(f, std::min(room, BackScale.x));
            if (newest && room < BackScale.x) addRows(f, BackScale.x);
        }
    for (float up = 0; !rows.empty() && up <= (newest ? ClearSearchHeight : 0); up += 2)
        for (const Rows& r : rows) {
            const float foot = rise - halfHeight * r.fit + up, head = foot + r.h * r.fit + (newest ? 0 : OlderReach);
            const float left = r.centre - r.w * r.fit / 2, right = left + r.w * r.fit;
            if (up > 0 && head > screenTop) continue;
            if (AnyCrosses(controls, {left, right, foot, head}) || (!newest && onLines(left, right, foot, head))) continue;
            Label->SetLineWidth(static_cast<int>(r.wrap));
            back->SetLocalScale({r.w, r.h, BackScale.z});
            fit = r.fit;
            x = r.centre;
            lift = (r.h - BackScale.y) / 2 * r.fit + up;
            return true;
        }
    if (Label) Label->SetLineWidth(0);
    // An older one with no room waits hidden. The newest with no room at all by the controls stands as
    // wide as its back, in as many rows as its words take (in one row they ran past both ends of the
    // back), as low as it lies clear of them within the screen's lower half (higher it stood over the
    // figures); else at the foot, over them.
    if (!newest) return false;
    float w = width, h = BackScale.y;
    if (Label && !oneRow) {
        const float wrap = BackScale.x - 2 * WordsMargin;
        Label->SetLineWidth(static_cast<int>(wrap));
        const engine::Vector2 printed = Label->printedSize();
        w = std::min(printed.x, wrap) + 2 * WordsMargin;
        h = BackScale.y + std::max(0.0f, printed.y - one.y);
        back->SetLocalScale({w, h, BackScale.z});
    }
    x = std::clamp(0.0f, screenLeft + w / 2, std::max(screenLeft + w / 2, screenRight - w / 2));
    const float highest = (screenFoot + screenTop) / 2;
    for (float up = 0; bottom + up + h <= highest; up += 2)
        if (!AnyCrosses(controls, {x - w / 2, x + w / 2, bottom + up, bottom + up + h})) {
            lift = (h - BackScale.y) / 2 + up;
            return true;
        }
    lift = (h - BackScale.y) / 2;
    return true;
}

// The lowest rise from the bottom edge, and the largest fit, at which nothing the toast draws meets what
// the open windows draw (the window, the frame it stands in, a tip or a dialog over it) nor a control
// of the heads-up display left in sight beside them; none when no such place is on the screen.
bool ToastLabel::ClearOfWindows(engine::GameObject* frame, bool treeChanged, float& rise, float& fit) {
    rise = 0;
    fit = 1;
    if (!Content || !Content->parent()) return false;
    const engine::Transform& parent = *Content->parent();
    const float unit = parent.TransformPoint({0, 1, 0}).y - parent.TransformPoint({0, 0, 0}).y;
    const engine::Transform* frameT = frame && frame->activeInHierarchy() ? frame->transform() : nullptr;
    WindowsLook& look = windowsLook_;
    if (treeChanged || !look.found || look.frame != frameT) FindWindowsParts(frameT);
    // Everything drawn at the windows' depths, and the frame a window stands in.
    std::vector<engine::Ref<UIWidget>> windows;
    for (const auto& part : look.drawn)
        if ((part.panel && part.panel->depth() >= WindowDepth) || part.inFrame) windows.push_back(part.widget);
    std::vector<Box> taken = drawn::OfWidgets(windows, drawn::Shown::WithWords, nullptr, unit);
    // The display's controls in sight under the windows' depths (the function bar's buttons and their
    // captions beside a window).
    for (const auto& control : look.controls) {
        if (!control.box || !control.box->enabled() || (control.panel && control.panel->depth() >= WindowDepth)) continue;
        const Box b = drawn::OfCollider(*control.box);
        // A back that takes the presses missing the controls on it is no control.
        if (unit <= 0 || (b.top - b.bottom) / unit > WindowBackHeight) continue;
        taken.push_back(b);
    }
    auto back = Content->Find("Back");
    if (back && BackScale.x <= 0) BackScale = back->localScale();
    float highest = ClearSearchHeight;
    if (engine::Camera* camera = UICamera::MainCamera()) {
        const engine::Vector3 top = parent.InverseTransformPoint(camera->ScreenToWorldPoint({0, camera->pixelHeight(), 0}));
        const engine::Vector3 foot = parent.InverseTransformPoint(camera->ScreenToWorldPoint({0, 0, 0}));
        highest = std::max(0.0f, top.y - foot.y - BackScale.y);
    }
    ToastDrawn toast = ToastAsDrawn();
    // A toast waiting under a window looks every frame: the search runs again only when something moved.
    if (!look.searched || taken != look.taken || !toast.Same(look.toast) || highest != look.highest) {
        look.place = LowestClear(toast, highest, {ReadableFits.begin(), ReadableFits.end()}, taken);
        look.searched = true;
        look.taken = std::move(taken);
        look.toast = std::move(toast);
        look.highest = highest;
    }
    if (!look.place) return false;
    rise = look.place->rise;
    fit = look.place->fit;
    return true;
}

void ToastLabel::FindWindowsParts(const engine::Transform* frame) {
    auto under = [](const engine::Transform* t, const engine::Transform* root) {
        for (; t; t = t->parent().get())
            if (t == root) return true;
        return false;
    };
    WindowsLook& look = windowsLook_;
    look.found = true;
    look.frame = frame;
    look.drawn.clear();
    look.controls.clear();
    engine::Transform* root = Content->root();
    const engine::Transform* own = transform();
    for (auto& w : root->gameObject()->GetComponentsInChildren<UIWidget>(false))
        if (w && !under(w->transform(), own)) look.drawn.push_back({w, UIPanel::Find(w->transform()), frame && under(w->transform(), frame)});
    for (auto& box : root->gameObject()->GetComponentsInChildren<engine::BoxCollider>(false))
        if (box && !under(box->transform(), own)) look.controls.push_back({box, UIPanel::Find(box->transform())});
}

// The lowest rise from the bottom edge at which what the toast draws lies over none of the window's
// buttons and fields (a field or button at the window's foot, as the chat window's input) nor, where
// it can, its words; the bottom edge when no place is clear.
float ToastLabel::ClearOfControls(engine::GameObject* window, float& fit) {
    fit = 1;
    if (!window || !Content || !Content->parent()) return 0;
    const engine::Transform& parent = *Content->parent();
    const float unit = parent.TransformPoint({0, 1, 0}).y - parent.TransformPoint({0, 0, 0}).y;
    // The window's words and small pictures (emoticons, icons), each with a margin over and under it so
    // that a toast does not squeeze between two rows.
    const auto widgets = window->GetComponentsInChildren<UIWidget>(false);
    std::vector<Box> controls, words, bare, frame;
    for (auto& w : widgets) {
        if (!w || !drawn::Counts(*w, drawn::Shown::WithWords)) continue;
        Box b = drawn::OfWidget(*w);
        if (!dynamic_cast<UILabel*>(w.get()) &&
            (unit <= 0 || (b.top - b.bottom) / unit > SmallPicture || (b.right - b.left) / unit > SmallPicture))
            continue;
        bare.push_back(b);
        b.bottom -= RowMargin * unit;
        b.top += RowMargin * unit;
        words.push_back(b);
    }
    // The window's frame: a band along the edges of its largest drawn part (its back).
    {
        Box back;
        float area = 0;
        for (const Box& b : drawn::OfWidgets(widgets, drawn::Shown::InSight))
            if ((b.right - b.left) * (b.top - b.bottom) > area) area = (b.right - b.left) * (b.top - b.bottom), back = b;
        const float band = FrameBand * unit;
        if (area > 0 && unit > 0 && (back.top - back.bottom) / unit > WindowBackHeight)
            for (const Box& edge : {Box{back.left, back.right, back.bottom, back.bottom + band}, Box{back.left, back.right, back.top - band, back.top},
                                    Box{back.left, back.left + band, back.bottom, back.top}, Box{back.right - band, back.right, back.bottom, back.top}})
                frame.push_back(edge);
    }
    for (auto& box : window->GetComponentsInChildren<engine::BoxCollider>(false))
        if (box && box->enabled()) {
            const Box b = drawn::OfCollider(*box);
            // The window's own back, which takes the presses that miss its controls, is no control.
            if (unit > 0 && (b.top - b.bottom) / unit > WindowBackHeight) continue;
            controls.push_back(b);
        }
    const ToastDrawn toast = ToastAsDrawn();
    // Clear of the window's words too where there is such a place (over the chat window: above its
    // lines, not over the newest of them); else clear of its controls. At its own size where it can;
    // else smaller (in a strip between the window's controls and frame).
    auto back = Content->Find("Back");
    if (back && BackScale.x <= 0) BackScale = back->localScale();
    // Over a window the back keeps its width (it still covers what it lies on, a caption of the bar
    // under the window too), only the whole toast is smaller.
    std::vector<float> fits{1.0f};
    if (back && BackScale.x > 0) fits.insert(fits.end(), ReadableFits.begin() + 1, ReadableFits.end());
    auto search = [&](std::initializer_list<const std::vector<Box>*> others, float highest) {
        std::vector<Box> taken = controls;
        for (const std::vector<Box>* o : others) Append(taken, *o);
        return LowestClear(toast, highest, fits, taken);
    };
    // Low, by the bottom edge and off the frame, where the toast can stand there (smaller if it must,
    // between two rows of words if it must); else as low as it lies clear of the words, or the controls.
    std::optional<ClearPlace> place = search({&words, &frame}, LowSearchHeight);
    if (!place) place = search({&bare, &frame}, LowSearchHeight);
    if (!place) place = search({&words}, ClearSearchHeight);
    if (!place) place = search({}, ClearSearchHeight);
    if (!place) return 0;
    fit = place->fit;
    return place->rise;
}

ToastLabel::ToastDrawn ToastLabel::ToastAsDrawn() const {
    const engine::Transform& parent = *Content->parent();
    // Searched by the rise its foot keeps: the lift of its rows comes on top.
    return {drawn::OfSubtree(*Content->gameObject(), drawn::Shown::All), Content->position(), Content->localPosition().y - WindowLift,
            parent.TransformPoint({0, 1, 0}).y - parent.TransformPoint({0, 0, 0}).y};
}

std::optional<ToastLabel::ClearPlace> ToastLabel::LowestClear(const ToastDrawn& toast, float highest, const std::vector<float>& fits,
                                                            const std::vector<Box>& taken) {
    const engine::Vector3 o = toast.origin;
    for (const float f : fits)
        for (float at = 0; at <= highest; at += 2) {
            const float dy = (at - toast.now) * toast.unit;
            const bool clear = std::none_of(toast.boxes.begin(), toast.boxes.end(), [&](const Box& d) {
                return AnyCrosses(taken, {o.x + (d.left - o.x) * f, o.x + (d.right - o.x) * f, o.y + (d.bottom - o.y) * f + dy,
                                          o.y + (d.top - o.y) * f + dy});
            });
            if (clear) return ClearPlace{at, f};
        }
    return std::nullopt;
}

void ToastLabel::PostDone(bool unload) { pops::PostLocalEvent(0x1309, Value::Bool(unload)); }
