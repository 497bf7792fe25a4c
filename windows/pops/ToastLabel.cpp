#include "windows/pops/ToastLabel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/GameGlobals.h"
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
#include "windows/widgets/PopupCommon.h"
#include "windows/widgets/PopSeams.h"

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
            Announcement = !hud->MarqueeText.empty() && text == hud->MarqueeText;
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
    if (overWindow) {
        // A window's controls are judged with the toast at its own size.
        if (BackScale.x > 0)
            if (auto back = Content->Find("Back")) back->SetLocalScale(BackScale);
        if (Content->localScale().x != 1) Content->SetLocalScale({1, 1, 1});
        if (Label) Label->SetLineWidth(0);
    }
    float target = PopSeams::HudBarState() == 1 ? UnfoldedRise : FoldedRise;
    if (overWindow && Announcement) clear = ClearOfWindows(frame.get(), target, fit);
    else if (overWindow) target = ClearOfControls(window.get(), fit);
    const engine::Vector3 p = Content->localPosition();
    float y = target;
    if (Placed && target > Rise && !overWindow)
        y = std::min(target, Rise + (UnfoldedRise - FoldedRise) / RiseSeconds * engine::Time::deltaTime());
    Placed = true;
    // Judged where it draws this frame, on its way up too.
    if (!overWindow) clear = ClearOfHeldControls(y, newest, x, fit, lift);
    const bool shown = (newest || !overWindow) && clear;
    if (Content->gameObject()->activeSelf() != shown) Content->gameObject()->SetActive(shown);
    // The rise it is judged at is kept apart from the lift of rows or a place over the controls, so that
    // it rises with the bars from where it was.
    Rise = y;
    if (y + lift != p.y || x != p.x) Content->SetLocalPosition({x, y + lift, p.z});
    if (Content->localScale().x != fit) Content->SetLocalScale({fit, fit, 1});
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
    struct Box {
        float left, bottom, right, top;
    };
    // The controls' drawn parts in the toast's parent's space.
    std::vector<Box> controls;
    for (engine::GameObject* control : PopSeams::HeldControls()) {
        if (!control || !control->activeInHierarchy()) continue;
        for (auto& w : control->GetComponentsInChildren<UIWidget>(false)) {
            if (!w || w->alpha() <= 0) continue;
            engine::Vector2 min, max;
            w->LocalCorners(min, max);
            const engine::Vector3 a = parent.InverseTransformPoint(w->transform()->TransformPoint({min.x, min.y, 0}));
            const engine::Vector3 b = parent.InverseTransformPoint(w->transform()->TransformPoint({max.x, max.y, 0}));
            if (std::abs(a.x - b.x) < 1 || std::abs(a.y - b.y) < 1) continue;
            controls.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
        }
    }
    const float half = BackScale.x / 2, halfHeight = BackScale.y / 2;
    // An older toast is judged over the way the stack pushes it up too: it may move after this frame's
    // look and before it is drawn.
    const float bottom = rise - halfHeight, top = rise + halfHeight + (newest ? 0 : OlderReach);
    auto meets = [&](float left, float right) {
        return std::any_of(controls.begin(), controls.end(),
                           [&](const Box& c) { return left < c.right && c.left < right && bottom < c.top && c.bottom < top; });
    };
    // An older one pushed up (the bar unfolded raises them all) keeps off the message lines over the
    // map, their words and bands: where it would lie on them it waits hidden.
    std::vector<Box> lines;
    if (!newest) {
        auto* manager = GameGlobals::UiRoot ? GameGlobals::UiRoot->GetComponent<MainUiManager>().get() : nullptr;
        auto hud = manager && manager->HudPopupsObject ? manager->HudPopupsObject->GetComponent<HudPopupController>() : engine::Ref<HudPopupController>();
        if (hud) {
            std::vector<engine::Ref<UIWidget>> drawn;
            for (auto& line : hud->MessageLines)
                if (line && line->activeInHierarchy())
                    for (auto& w : line->GetComponentsInChildren<UIWidget>(false)) drawn.push_back(w);
            drawn.push_back(hud->LineBackdrop);
            for (auto& band : hud->RowBackdrops) drawn.push_back(band);
            for (auto& w : drawn) {
                if (!w || !w->gameObject()->activeInHierarchy() || w->alpha() <= 0) continue;
                if (auto* label = dynamic_cast<UILabel*>(w.get()); label && label->text().empty()) continue;
                engine::Vector2 min, max;
                w->LocalCorners(min, max);
                const engine::Vector3 a = parent.InverseTransformPoint(w->transform()->TransformPoint({min.x, min.y, 0}));
                const engine::Vector3 b = parent.InverseTransformPoint(w->transform()->TransformPoint({max.x, max.y, 0}));
                if (std::abs(a.x - b.x) < 1 || std::abs(a.y - b.y) < 1) continue;
                lines.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
            }
        }
    }
    auto onLines = [&](float left, float right, float foot, float head) {
        return std::any_of(lines.begin(), lines.end(), [&](const Box& c) { return left < c.right && c.left < right && foot < c.top && c.bottom < head; });
    };
    if (!meets(-half, half)) return !onLines(-half, half, bottom, top);
    // The room left between the controls at the toast's height, within the screen.
    float screenLeft = -400, screenRight = 400;
    if (engine::Camera* camera = UICamera::MainCamera()) {
        const engine::Vector3 at = parent.InverseTransformPoint(camera->ScreenToWorldPoint({0, 0, 0}));
        const engine::Vector3 to = parent.InverseTransformPoint(camera->ScreenToWorldPoint({camera->pixelWidth(), 0, 0}));
        screenLeft = std::min(at.x, to.x);
        screenRight = std::max(at.x, to.x);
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
    const engine::Vector2 one = Label ? Label->printedSize() : engine::Vector2{0, 0};
    const float words = one.x;
    const float width = std::min(BackScale.x, words + 2 * WordsMargin);
    back->SetLocalScale({width, BackScale.y, BackScale.z});
    // An older toast with no room for it waits hidden.
    if (!newest && room < width * MinFit) return false;
    if (room >= width * MinFit) {
        fit = std::min(room / width, 1.0f);
        x = (bestLeft + bestRight) / 2;
        return newest || !onLines(x - width * fit / 2, x + width * fit / 2, rise - halfHeight * fit, rise + halfHeight * fit + OlderReach);
    }
    // The newest, too long for the room in one row even smaller: in rows there, its back as tall as
    // they are and its foot where one row's would be, where the rows lie clear of the controls too.
    if (Label && room > 0)
        for (const float f : {1.0f, 0.85f, 0.7f, MinFit}) {
            const float wrap = room / f - 2 * WordsMargin;
            if (wrap <= 0) continue;
            Label->SetLineWidth(static_cast<int>(wrap));
            const engine::Vector2 printed = Label->printedSize();
            if (printed.y > MaxRows * one.y + 1) continue;
            const float w = std::min(printed.x, wrap) + 2 * WordsMargin, h = BackScale.y + std::max(0.0f, printed.y - one.y);
            const float foot = rise - halfHeight * f, head = foot + h * f;
            const float left = (bestLeft + bestRight) / 2 - w * f / 2, right = left + w * f;
            const bool meets = std::any_of(controls.begin(), controls.end(),
                                           [&](const Box& c) { return left < c.right && c.left < right && foot < c.top && c.bottom < head; });
            if (meets) continue;
            back->SetLocalScale({w, h, BackScale.z});
            fit = f;
            x = (bestLeft + bestRight) / 2;
            lift = (h - BackScale.y) / 2 * f;
            return true;
        }
    if (Label) Label->SetLineWidth(0);
    // No room at all by the controls: in one row over them, as low as it lies clear of them.
    for (float up = 0; up <= ClearSearchHeight; up += 2) {
        const float foot = bottom + up, head = rise + halfHeight + up;
        if (std::none_of(controls.begin(), controls.end(),
                         [&](const Box& c) { return -width / 2 < c.right && c.left < width / 2 && foot < c.top && c.bottom < head; })) {
            lift = up;
            return true;
        }
    }
    fit = MinFit;
    x = (bestLeft + bestRight) / 2;
    return true;
}

// The lowest rise from the bottom edge, and the largest fit, at which nothing the toast draws meets what
// the open windows draw (the window, the frame it stands in, a tip or a dialog over it) nor a control
// of the heads-up display left in sight beside them; none when no such place is on the screen.
bool ToastLabel::ClearOfWindows(engine::GameObject* frame, float& rise, float& fit) {
    rise = 0;
    fit = 1;
    if (!Content || !Content->parent()) return false;
    struct Box {
        float left, bottom, right, top;
    };
    auto worldBox = [](const engine::Transform& t, engine::Vector2 min, engine::Vector2 max) {
        const engine::Vector3 a = t.TransformPoint({min.x, min.y, 0}), b = t.TransformPoint({max.x, max.y, 0});
        return Box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    };
    auto under = [](const engine::Transform* t, const engine::Transform* root) {
        for (; t; t = t->parent().get())
            if (t == root) return true;
        return false;
    };
    const engine::Transform& parent = *Content->parent();
    const float unit = parent.TransformPoint({0, 1, 0}).y - parent.TransformPoint({0, 0, 0}).y;
    engine::Transform* root = Content->root();
    const engine::Transform* own = transform();
    const engine::Transform* frameT = frame && frame->activeInHierarchy() ? frame->transform() : nullptr;
    std::vector<Box> taken;
    // Everything drawn at the windows' depths, and the frame a window stands in.
    for (auto& w : root->gameObject()->GetComponentsInChildren<UIWidget>(false)) {
        if (!w || w->alpha() <= 0 || under(w->transform(), own)) continue;
        if (auto* label = dynamic_cast<UILabel*>(w.get()); label && label->text().empty()) continue;
        UIPanel* panel = UIPanel::Find(w->transform());
        if (!(panel && panel->depth() >= WindowDepth) && !(frameT && under(w->transform(), frameT))) continue;
        engine::Vector2 min, max;
        w->LocalCorners(min, max);
        const Box b = worldBox(*w->transform(), min, max);
        if (b.right - b.left >= unit && b.top - b.bottom >= unit) taken.push_back(b);
    }
    // The display's controls in sight under the windows' depths (the function bar's buttons and their
    // captions beside a window).
    for (auto& box : root->gameObject()->GetComponentsInChildren<engine::BoxCollider>(false)) {
        if (!box || !box->enabled() || under(box->transform(), own)) continue;
        UIPanel* panel = UIPanel::Find(box->transform());
        if (panel && panel->depth() >= WindowDepth) continue;
        const engine::Vector3 c = box->center(), size = box->size();
        const Box b = worldBox(*box->transform(), {c.x - size.x / 2, c.y - size.y / 2}, {c.x + size.x / 2, c.y + size.y / 2});
        // A back that takes the presses missing the controls on it is no control.
        if (unit <= 0 || (b.top - b.bottom) / unit > WindowBackHeight) continue;
        taken.push_back(b);
    }
    auto back = Content->Find("Back");
    if (back && BackScale.x <= 0) BackScale = back->localScale();
    // What the toast draws, where it stands now (at its own size).
    std::vector<Box> drawn;
    for (auto& w : Content->gameObject()->GetComponentsInChildren<UIWidget>(false)) {
        if (!w) continue;
        engine::Vector2 min, max;
        w->LocalCorners(min, max);
        drawn.push_back(worldBox(*w->transform(), min, max));
    }
    const engine::Vector3 origin = Content->position();
    const float now = Content->localPosition().y;
    float highest = ClearSearchHeight;
    if (engine::Camera* camera = UICamera::MainCamera()) {
        const engine::Vector3 top = parent.InverseTransformPoint(camera->ScreenToWorldPoint({0, camera->pixelHeight(), 0}));
        const engine::Vector3 foot = parent.InverseTransformPoint(camera->ScreenToWorldPoint({0, 0, 0}));
        highest = std::max(0.0f, top.y - foot.y - BackScale.y);
    }
    for (const float f : {1.0f, 0.85f, 0.7f, MinFit})
        for (float at = 0; at <= highest; at += 2) {
            const float dy = (at - now) * unit;
            const bool clear = std::none_of(drawn.begin(), drawn.end(), [&](const Box& d) {
                const Box s{origin.x + (d.left - origin.x) * f, origin.y + (d.bottom - origin.y) * f + dy, origin.x + (d.right - origin.x) * f,
                            origin.y + (d.top - origin.y) * f + dy};
                return std::any_of(taken.begin(), taken.end(),
                                   [&](const Box& c) { return s.left < c.right && c.left < s.right && s.bottom < c.top && c.bottom < s.top; });
            });
            if (clear) {
                rise = at;
                fit = f;
                return true;
            }
        }
    return false;
}

// The lowest rise from the bottom edge at which what the toast draws lies over none of the window's
// buttons and fields (a field or button at the window's foot, as the chat window's input) nor, where
// it can, its words; the bottom edge when no place is clear.
float ToastLabel::ClearOfControls(engine::GameObject* window, float& fit) {
    fit = 1;
    if (!window || !Content || !Content->parent()) return 0;
    struct Box {
        float left, bottom, right, top;
    };
    auto worldBox = [](const engine::Transform& t, engine::Vector2 min, engine::Vector2 max) {
        const engine::Vector3 a = t.TransformPoint({min.x, min.y, 0}), b = t.TransformPoint({max.x, max.y, 0});
        return Box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    };
    const engine::Transform& parent = *Content->parent();
    const float unit = parent.TransformPoint({0, 1, 0}).y - parent.TransformPoint({0, 0, 0}).y;
    // The window's words and small pictures (emoticons, icons), each with a margin over and under it so
    // that a toast does not squeeze between two rows.
    std::vector<Box> controls, words, bare, frame;
    for (auto& w : window->GetComponentsInChildren<UIWidget>(false)) {
        if (!w || w->alpha() <= 0) continue;
        auto* label = dynamic_cast<UILabel*>(w.get());
        if (label && label->text().empty()) continue;
        engine::Vector2 min, max;
        w->LocalCorners(min, max);
        Box b = worldBox(*w->transform(), min, max);
        if (!label && (unit <= 0 || (b.top - b.bottom) / unit > SmallPicture || (b.right - b.left) / unit > SmallPicture)) continue;
        bare.push_back(b);
        b.bottom -= RowMargin * unit;
        b.top += RowMargin * unit;
        words.push_back(b);
    }
    // The window's frame: a band along the edges of its largest drawn part (its back).
    {
        Box back{0, 0, 0, 0};
        float area = 0;
        for (auto& w : window->GetComponentsInChildren<UIWidget>(false)) {
            if (!w || w->alpha() <= 0) continue;
            engine::Vector2 min, max;
            w->LocalCorners(min, max);
            const Box b = worldBox(*w->transform(), min, max);
            if ((b.right - b.left) * (b.top - b.bottom) > area) area = (b.right - b.left) * (b.top - b.bottom), back = b;
        }
        const float band = FrameBand * unit;
        if (area > 0 && unit > 0 && (back.top - back.bottom) / unit > WindowBackHeight)
            for (const Box& edge : {Box{back.left, back.bottom, back.right, back.bottom + band}, Box{back.left, back.top - band, back.right, back.top},
                                    Box{back.left, back.bottom, back.left + band, back.top}, Box{back.right - band, back.bottom, back.right, back.top}})
                frame.push_back(edge);
    }
    for (auto& box : window->GetComponentsInChildren<engine::BoxCollider>(false))
        if (box && box->enabled()) {
            const engine::Vector3 c = box->center(), size = box->size();
            const Box b = worldBox(*box->transform(), {c.x - size.x / 2, c.y - size.y / 2}, {c.x + size.x / 2, c.y + size.y / 2});
            // The window's own back, which takes the presses that miss its controls, is no control.
            if (unit > 0 && (b.top - b.bottom) / unit > WindowBackHeight) continue;
            controls.push_back(b);
        }
    // What the toast draws, where it stands now (at its own size).
    std::vector<Box> drawn;
    for (auto& w : Content->gameObject()->GetComponentsInChildren<UIWidget>(false)) {
        if (!w) continue;
        engine::Vector2 min, max;
        w->LocalCorners(min, max);
        drawn.push_back(worldBox(*w->transform(), min, max));
    }
    const engine::Vector3 origin = Content->position();
    const float now = Content->localPosition().y;
    // At a rise and a fit (a smaller toast, about its middle).
    auto clearOf = [&](const std::vector<Box>& others, float rise, float f) {
        const float dy = (rise - now) * unit;
        return std::none_of(drawn.begin(), drawn.end(), [&](const Box& d) {
            const Box s{origin.x + (d.left - origin.x) * f, origin.y + (d.bottom - origin.y) * f + dy, origin.x + (d.right - origin.x) * f,
                        origin.y + (d.top - origin.y) * f + dy};
            return std::any_of(others.begin(), others.end(),
                               [&](const Box& c) { return s.left < c.right && c.left < s.right && s.bottom < c.top && c.bottom < s.top; });
        });
    };
    // Clear of the window's words too where there is such a place (over the chat window: above its
    // lines, not over the newest of them); else clear of its controls. At its own size where it can;
    // else smaller (in a strip between the window's controls and frame).
    auto back = Content->Find("Back");
    if (back && BackScale.x <= 0) BackScale = back->localScale();
    // Over a window the back keeps its width (it still covers what it lies on, a caption of the bar
    // under the window too), only the whole toast is smaller.
    const float fitted = back && BackScale.x > 0 ? BackScale.x : 0;
    auto search = [&](const std::vector<const std::vector<Box>*>& others, float highest, float& at) {
        for (const float f : {1.0f, 0.85f, 0.7f, MinFit}) {
            if (f < 1 && fitted <= 0) break;
            if (f < 1) {
                back->SetLocalScale({fitted, BackScale.y, BackScale.z});
                drawn.clear();
                for (auto& w : Content->gameObject()->GetComponentsInChildren<UIWidget>(false)) {
                    if (!w) continue;
                    engine::Vector2 min, max;
                    w->LocalCorners(min, max);
                    drawn.push_back(worldBox(*w->transform(), min, max));
                }
            }
            for (float rise = 0; rise <= highest; rise += 2)
                if (clearOf(controls, rise, f) &&
                    std::all_of(others.begin(), others.end(), [&](const std::vector<Box>* o) { return clearOf(*o, rise, f); })) {
                    at = rise;
                    fit = f;
                    return true;
                }
        }
        if (back && BackScale.x > 0) back->SetLocalScale(BackScale);
        return false;
    };
    float at = 0;
    // Low, by the bottom edge and off the frame, where the toast can stand there (smaller if it must,
    // between two rows of words if it must); else as low as it lies clear of the words, or the controls.
    if (search({&words, &frame}, LowSearchHeight, at) || search({&bare, &frame}, LowSearchHeight, at) ||
        search({&words}, ClearSearchHeight, at) || search({}, ClearSearchHeight, at))
        return at;
    fit = 1;
    return 0;
}

void ToastLabel::PostDone(bool unload) { pops::PostLocalEvent(0x1309, Value::Bool(unload)); }
