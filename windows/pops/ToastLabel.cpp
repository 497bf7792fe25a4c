#include "windows/pops/ToastLabel.h"

#include <algorithm>

#include "core/GameGlobals.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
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
}

void ToastLabel::Update() {
    if (Content) {
        // While a window of the manager stands over the map, and over the hero's bars, a toast keeps the
        // manager's place at the bottom edge, and only the newest shows: an older one, 80 and more
        // higher, would lie over the window's middle (it shows again if it lives when the window goes).
        bool overWindow = false, newest = true;
        if (GameGlobals::UiRoot)
            if (auto manager = GameGlobals::UiRoot->GetComponent<MainUiManager>()) {
                overWindow = manager->CurrentWindowId != 0 && manager->WindowExists(manager->CurrentWindowId);
                newest = manager->StackEntries.empty() || manager->StackEntries.back().get() == gameObject();
            }
        if (Content->gameObject()->activeSelf() != (newest || !overWindow)) Content->gameObject()->SetActive(newest || !overWindow);
        // A toast that comes takes its place at once. Then it rises with the hero's bars (in 0.8 s) and
        // goes down at once, before them.
        const float target = overWindow ? 0 : PopSeams::HudBarState() == 1 ? UnfoldedRise : FoldedRise;
        const engine::Vector3 p = Content->localPosition();
        float y = target;
        if (Placed && target > p.y)
            y = std::min(target, p.y + (UnfoldedRise - FoldedRise) / RiseSeconds * engine::Time::deltaTime());
        Placed = true;
        if (y != p.y) Content->SetLocalPosition({p.x, y, p.z});
    }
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

void ToastLabel::PostDone(bool unload) { pops::PostLocalEvent(0x1309, Value::Bool(unload)); }
