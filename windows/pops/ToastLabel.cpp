#include "windows/pops/ToastLabel.h"

#include <algorithm>
#include <vector>

#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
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
    if (Label) Label->SetText(HudPopupController::FilterText(text));
    FadeDelay = ShownSeconds;
    // In its place from its first frame.
    Place();
}

// Placed after every Update of the frame: the window's controls have taken their places for it.
void ToastLabel::LateUpdate() { Place(); }

void ToastLabel::Update() {
    if (FadeDelay > 0) {
        FadeDelay -= engine::Time::deltaTime();
        if (FadeDelay <= 0) StartFade();
    }
    if (!Fading) return;
    if (!Panel || Panel->alpha() <= 0) {
        Fading = false;
        PostDone(true);
        return;
    }
    Panel->SetAlpha(Panel->alpha() - engine::Time::deltaTime());
}

void ToastLabel::Place() {
    if (!Content) return;
    // While a window of the manager stands over the map, and over the hero's bars, a toast keeps the
    // manager's place at the bottom edge, clear of the window's controls, and only the newest shows: an
    // older one, 80 and more higher, would lie over the window's middle (it shows again if it lives
    // when the window goes).
    bool overWindow = false, newest = true;
    engine::Ref<engine::GameObject> window;
    if (GameGlobals::UiRoot)
        if (auto manager = GameGlobals::UiRoot->GetComponent<MainUiManager>()) {
            overWindow = manager->CurrentWindowId != 0 && manager->WindowExists(manager->CurrentWindowId);
            if (overWindow) window = manager->WindowObject(manager->CurrentWindowId);
            newest = manager->StackEntries.empty() || manager->StackEntries.back().get() == gameObject();
        }
    if (Content->gameObject()->activeSelf() != (newest || !overWindow)) Content->gameObject()->SetActive(newest || !overWindow);
    // A toast that comes takes its place at once. Then it rises with the hero's bars (in 0.8 s) and goes
    // down at once, before them; over a window it takes its place at once.
    const float target = overWindow ? ClearOfControls(window.get()) : PopSeams::HudBarState() == 1 ? UnfoldedRise : FoldedRise;
    const engine::Vector3 p = Content->localPosition();
    float y = target;
    if (Placed && target > p.y && !overWindow)
        y = std::min(target, p.y + (UnfoldedRise - FoldedRise) / RiseSeconds * engine::Time::deltaTime());
    Placed = true;
    if (y != p.y) Content->SetLocalPosition({p.x, y, p.z});
}

// The lowest rise from the bottom edge at which what the toast draws lies over none of the window's
// buttons and fields (a field or button at the window's foot, as the chat window's input) nor, where
// it can, its words; the bottom edge when no place is clear.
float ToastLabel::ClearOfControls(engine::GameObject* window) const {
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
    std::vector<Box> controls, words;
    for (auto& w : window->GetComponentsInChildren<UIWidget>(false)) {
        if (!w || w->alpha() <= 0) continue;
        auto* label = dynamic_cast<UILabel*>(w.get());
        if (label && label->text().empty()) continue;
        engine::Vector2 min, max;
        w->LocalCorners(min, max);
        Box b = worldBox(*w->transform(), min, max);
        if (!label && (unit <= 0 || (b.top - b.bottom) / unit > SmallPicture || (b.right - b.left) / unit > SmallPicture)) continue;
        b.bottom -= RowMargin * unit;
        b.top += RowMargin * unit;
        words.push_back(b);
    }
    for (auto& box : window->GetComponentsInChildren<engine::BoxCollider>(false))
        if (box && box->enabled()) {
            const engine::Vector3 c = box->center(), size = box->size();
            const Box b = worldBox(*box->transform(), {c.x - size.x / 2, c.y - size.y / 2}, {c.x + size.x / 2, c.y + size.y / 2});
            // The window's own back, which takes the presses that miss its controls, is no control.
            if (unit > 0 && (b.top - b.bottom) / unit > WindowBackHeight) continue;
            controls.push_back(b);
        }
    // What the toast draws, where it stands now.
    std::vector<Box> drawn;
    for (auto& w : Content->gameObject()->GetComponentsInChildren<UIWidget>(false)) {
        if (!w) continue;
        engine::Vector2 min, max;
        w->LocalCorners(min, max);
        drawn.push_back(worldBox(*w->transform(), min, max));
    }
    const float now = Content->localPosition().y;
    auto clearOf = [&](const std::vector<Box>& others, float rise) {
        const float dy = (rise - now) * unit;
        return std::none_of(drawn.begin(), drawn.end(), [&](const Box& d) {
            return std::any_of(others.begin(), others.end(), [&](const Box& c) {
                return d.left < c.right && c.left < d.right && d.bottom + dy < c.top && c.bottom < d.top + dy;
            });
        });
    };
    // Clear of the window's words too where there is such a place (over the chat window: above its
    // lines, not over the newest of them); else clear of its controls.
    for (float rise = 0; rise <= ClearSearchHeight; rise += 2)
        if (clearOf(controls, rise) && clearOf(words, rise)) return rise;
    for (float rise = 0; rise <= ClearSearchHeight; rise += 2)
        if (clearOf(controls, rise)) return rise;
    return 0;
}

void ToastLabel::PostDone(bool unload) { pops::PostLocalEvent(0x1309, Value::Bool(unload)); }
