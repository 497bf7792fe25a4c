#include "tasks/FunctionMenuBar.h"

#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "tasks/HudKeys.h"

void FunctionMenuBar::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("ShowFeature", &FunctionMenuBar::ShowFeatureKey);
    table.Add("Dismiss", &FunctionMenuBar::Dismiss);
    table.Add("ResetState", &FunctionMenuBar::ResetState);
    table.Add("SlideIn", &FunctionMenuBar::SlideIn);
    table.Add("Slide", &FunctionMenuBar::Slide);
    table.Add("AutoHide", &FunctionMenuBar::AutoHide);
}

void FunctionMenuBar::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<FunctionMenuBar>("FunctionMenuBar")
        .Field("icon", &FunctionMenuBar::Icon)
        .Field("title", &FunctionMenuBar::Title)
        .Field("currentKey", &FunctionMenuBar::CurrentKey)
        .Field("template", &FunctionMenuBar::Template)
        .Field("slider", &FunctionMenuBar::Slider);
}

void FunctionMenuBar::Park() {
    if (Slider) Slider->transform()->SetLocalPosition(ParkedPosition);
}

void FunctionMenuBar::ShowFeature(const std::string& key, const std::string&, const std::string&) {
    if (CurrentKey && key == CurrentKey->text() && State != Idle) return;
    StopCoroutine("AutoHide");
    // A new function cuts short the slide-out of the last one: it comes in from the right edge.
    if (SlidingOut) {
        StopCoroutine("Slide");
        SlidingOut = false;
    }
    AutoHidePending = true;
    Park();
    const hud_keys::Feature* feature = hud_keys::FindFeature(key);
    if (!feature) return;
    if (Icon) {
        Icon->SetSpriteName(std::string(feature->icon));
        if (feature->iconScale) Icon->transform()->SetLocalScale(*feature->iconScale);
        Icon->transform()->SetLocalPosition(feature->iconPosition);
    }
    if (CurrentKey) CurrentKey->SetText(key);
    if (Title) Title->SetText(std::string(feature->title));
    gameObject()->SetActive(true);
    StartCoroutine("SlideIn");
}

void FunctionMenuBar::Update() {
    if (State == Waiting) StartCoroutine("SlideIn");
    // Giving way while it slides out: it is on its way out already, and stays put away.
    else if (State == GivingWay && !SlidingOut) StartSlide(Waiting);
    if (AutoHidePending && TargetHidden() == 1) {
        AutoHidePending = false;
        StartCoroutine("AutoHide");
    }
}

engine::Coroutine FunctionMenuBar::SlideIn() {
    const int hidden = TargetHidden();
    if (hidden == 1) {
        Park();
        State = Shown;
    } else if (hidden == 0) {
        State = Waiting;
        co_return;
    }
    while (Slider) {
        co_await engine::NextFrame{};
        if (!Slider) co_return;
        engine::Vector3 p = Slider->transform()->localPosition();
        p.x -= 30;
        if (p.x <= ShownX) {
            Slider->transform()->SetLocalPosition({ShownX, ParkedPosition.y, 0});
            co_return;
        }
        Slider->transform()->SetLocalPosition(p);
    }
}

void FunctionMenuBar::StartSlide(int32_t newState) {
    // One slide at a time: a second one would move the banner twice as fast and set the state twice.
    StopCoroutine("Slide");
    StartCoroutine("Slide", engine::MessageArg(newState));
}

engine::Coroutine FunctionMenuBar::Slide(int32_t newState) {
    if (!Slider || Slider->transform()->localPosition().x > 0) {
        State = newState;
        co_return;
    }
    // Going idle tells the target panel, the automatic-play panel and the corner map that the top of the
    // screen is free: only once the banner is out of view, or they come over it while it slides.
    // Giving way is said at once, as the next slide-in attempt waits on it.
    SlidingOut = newState == Idle;
    if (!SlidingOut) State = newState;
    while (Slider) {
        engine::Vector3 p = Slider->transform()->localPosition();
        p.x -= 40;
        if (p.x <= GoneX) {
            Park();
            if (SlidingOut) State = Idle;
            SlidingOut = false;
            co_return;
        }
        Slider->transform()->SetLocalPosition(p);
        co_await engine::NextFrame{};
    }
    if (SlidingOut) State = Idle;
    SlidingOut = false;
}

void FunctionMenuBar::OnDisable() {
    // Put away in the middle of its slide-out (a teardown): it is out of view all the same.
    if (!SlidingOut) return;
    SlidingOut = false;
    StopCoroutine("Slide");
    Park();
    State = Idle;
}

void FunctionMenuBar::EndShowing() {
    // A second tap while it slides out changes nothing.
    if (State == Shown && !SlidingOut) StartSlide(Idle);
    else if (State == Waiting) State = Idle;
}

engine::Coroutine FunctionMenuBar::AutoHide() {
    co_await engine::WaitForSeconds{AutoHideSeconds};
    EndShowing();
}

void FunctionMenuBar::Dismiss() { EndShowing(); }

void FunctionMenuBar::ResetState() {
    if (gameObject()->activeInHierarchy() && !SlidingOut) StartSlide(Idle);
}
