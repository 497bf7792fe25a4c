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
    else if (State == GivingWay) StartCoroutine("Slide", engine::MessageArg(int32_t{Waiting}));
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

engine::Coroutine FunctionMenuBar::Slide(int32_t newState) {
    State = newState;
    if (!Slider || Slider->transform()->localPosition().x > 0) co_return;
    while (Slider) {
        engine::Vector3 p = Slider->transform()->localPosition();
        p.x -= 40;
        if (p.x <= GoneX) {
            Park();
            co_return;
        }
        Slider->transform()->SetLocalPosition(p);
        co_await engine::NextFrame{};
    }
}

void FunctionMenuBar::EndShowing() {
    if (State == Shown) StartCoroutine("Slide", engine::MessageArg(int32_t{Idle}));
    else if (State == Waiting) State = Idle;
}

engine::Coroutine FunctionMenuBar::AutoHide() {
    co_await engine::WaitForSeconds{AutoHideSeconds};
    EndShowing();
}

void FunctionMenuBar::Dismiss() { EndShowing(); }

void FunctionMenuBar::ResetState() {
    if (gameObject()->activeInHierarchy()) StartCoroutine("Slide", engine::MessageArg(int32_t{Idle}));
}
