#include "windows/pops/NoticeToast.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWidget.h"
#include "platform/ui/layout/UILayout.h"
#include "tween/TweenEngine.h"

void NoticeToast::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add(FitMethod, &NoticeToast::FitBackground);
    table.Add(MovedMethod, &NoticeToast::OnSentAway);
    table.Add("Advance", &NoticeToast::Advance);
}

void NoticeToast::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<NoticeToast>("NoticeToast")
        .Field("label", &NoticeToast::Label)
        .Field("background", &NoticeToast::Background)
        .Field("stepInterval", &NoticeToast::StepInterval);
}

void NoticeToast::Start() {
    Advance();
    CancelInvoke(FitMethod);
    Invoke(FitMethod, 0.01f);
}

void NoticeToast::Update() {
    if (State == Shown) {
        Timer += engine::Time::deltaTime();
        if (Timer >= ShowSeconds) Advance();
    } else if (State == Finished) {
        engine::Object::Destroy(gameObject());
    }
}

void NoticeToast::Advance() {
    switch (State) {
        case Created: StartCoroutine(FadeIn()); break;
        case Shown:
            State = FadingOut;
            StartCoroutine(FadeOut());
            break;
        case SentAway:
            TweenEngine::MoveTo(engine::Ref<engine::GameObject>(gameObject()),
                                TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey), engine::Vector3{0, 130, 0},
                                                        std::string(TweenKeys::DurationKey), 0.3f,
                                                        std::string(TweenKeys::InLocalSpaceKey), true,
                                                        std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21),
                                                        std::string(TweenKeys::OnFinishKey), std::string(MovedMethod)}));
            break;
        default: break;
    }
}

void NoticeToast::OnSentAway() { engine::Object::Destroy(gameObject()); }

void NoticeToast::FitBackground() {
    if (!Label || !Background || !GameGlobals::Font1) return;
    const engine::Vector2 size = GameGlobals::Font1->CalculatePrintedSize(Label->text(), false, WrapAt);
    // The label's own font size is its scale (the size it draws at), whatever size the font was made at.
    const float fontSize = Label->transform()->localScale().y;
    Background->transform()->SetLocalScale({size.x * fontSize + BackMargin, size.y * fontSize + BackMargin, 1});
}

void NoticeToast::FitWithin(float width, float height) {
    if (!Label || !GameGlobals::Font1 || !Label->font()) return;
    const float made = static_cast<float>(Label->font()->size());
    const engine::Vector3 scale = Label->transform()->localScale();
    // The label's size before any fit.
    const float base = Fit > 0 ? scale.y / Fit : scale.y;
    if (made <= 0 || base <= 0) return;
    const float room = width - BackMargin;
    // The text's size in the parent's units at a fit, wrapped at a width in the parent's units (0: one row).
    auto sizeAt = [&](float fit, float wrap) {
        return GameGlobals::Font1->CalculatePrintedSize(Label->text(), false, wrap / (base * fit) * made) * (base * fit);
    };
    float fit = 1, wrap = 0;
    const engine::Vector2 one = sizeAt(1, 0);
    engine::Vector2 drawn = one;
    if (one.x > room) {
        fit = room / one.x;
        // Too small in one row: in rows, as large as fit in the height; where none does, in more rows at
        // the smallest size that reads, taller than the height.
        if (fit < MinFit) {
            fit = MinFit;
            wrap = room;
            drawn = sizeAt(MinFit, room);
            for (float f = 1; f >= MinFit - 0.001f; f -= 0.05f) {
                const engine::Vector2 rows = sizeAt(f, room);
                if (rows.x <= room + 0.5f && rows.y + BackMargin <= height) {
                    fit = f;
                    drawn = rows;
                    break;
                }
            }
        } else {
            drawn = one * fit;
        }
    }
    Fit = fit;
    WrapAt = wrap > 0 ? wrap / (base * fit) * made : 0;
    Label->transform()->SetLocalScale({base * fit, base * fit, scale.z});
    Label->SetLineWidth(wrap > 0 ? static_cast<int>(std::ceil(wrap)) : 0);
    FitBackground();
    // A notice taller than the height grows down from where the top of one that fits would be, so that
    // it keeps off what lies over its band.
    const float down = std::max(0.0f, drawn.y + BackMargin - height) / 2;
    for (UIWidget* part : {static_cast<UIWidget*>(Label.get()), Background.get()})
        if (part && part->gameObject() != gameObject()) {
            const engine::Vector3 p = part->transform()->localPosition();
            part->transform()->SetLocalPosition({p.x, -down, p.z});
        }
}

engine::Coroutine NoticeToast::FadeIn() {
    float gathered = 0;
    while (true) {
        gathered += engine::Time::deltaTime();
        if (gathered < StepInterval) {
            co_await engine::NextFrame{};
            continue;
        }
        gathered = 0;
        if (Label) Label->SetAlpha(Label->alpha() + 0.1f);
        if (Background) Background->SetAlpha(Background->alpha() + 0.1f);
        if (!Label || Label->alpha() >= 1.0f) {
            if (Label) Label->SetAlpha(1);
            if (Background) Background->SetAlpha(1);
            // A toast sent away keeps that state; its move ends it.
            if (State == Created) State = Shown;
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

engine::Coroutine NoticeToast::FadeOut() {
    float gathered = 0;
    while (true) {
        gathered += engine::Time::deltaTime();
        if (gathered < FadeOutStep) {
            co_await engine::NextFrame{};
            continue;
        }
        gathered = 0;
        if (Label) Label->SetAlpha(Label->alpha() - 0.1f);
        if (Background) Background->SetAlpha(Background->alpha() - 0.1f);
        if (!Label || Label->alpha() <= 0.0f) {
            if (State == FadingOut) State = Finished;
            co_return;
        }
        co_await engine::NextFrame{};
    }
}
