/*
 * Takes a bubble through its stages by delayed calls made by name: Show fills and sizes the hidden
 * bubble, Reveal turns it on, StartFade turns the content off, and Update lowers the panel's alpha
 * until PostDone reports the end. Fading is the one flag between these stages. Each stage cancels
 * a waiting call of the next one before it schedules it, so a new text restarts the clock.
 */
#include "windows/pops/EffectPrefabPopup.h"

#include "core/GameGlobals.h"
#include "core/loading/DisplayOffsets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/layout/UILayout.h"
#include "windows/pops/HudPopupController.h"
#include "windows/widgets/PopupCommon.h"

void EffectPrefabPopup::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Show", &EffectPrefabPopup::Show);
    table.Add("Reveal", &EffectPrefabPopup::Reveal);
    table.Add("StartFade", &EffectPrefabPopup::StartFade);
    table.Add("PostDone", &EffectPrefabPopup::PostDone);
}

void EffectPrefabPopup::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<EffectPrefabPopup>("EffectPrefabPopup")
        .Field("content", &EffectPrefabPopup::Content)
        .Field("top", &EffectPrefabPopup::TopPart)
        .Field("bottom", &EffectPrefabPopup::BottomPart)
        .Field("middle", &EffectPrefabPopup::MiddlePart)
        .Field("panel", &EffectPrefabPopup::Panel)
        .Field("label", &EffectPrefabPopup::Label);
}

// Uses chosen entries of the shared FilterPairs by position, so reordering that table changes the
// bubble too. Entry 3 is removed outright, and entry 6 gets the bubble's own ending. The
// replacements run one after another, each on the result of the last, with the display
// replacements at the end.
std::string EffectPrefabPopup::FilterBubbleText(const std::string& text) {
    if (text.empty()) return text;
    const auto& f = HudPopupController::FilterPairs;
    std::string out = text;
    pops::ReplaceAll(out, f[1].first, f[1].second);
    pops::ReplaceAll(out, f[3].first, "");
    pops::ReplaceAll(out, f[4].first, f[4].second);
    pops::ReplaceAll(out, f[5].first, f[5].second);
    pops::ReplaceAll(out, OwnLiteral, f[5].second);
    pops::ReplaceAll(out, f[6].first, EndReplacement);
    return DisplayOffsets::TextReplacements.Apply(std::move(out));
}

void EffectPrefabPopup::Show(std::string text) {
    if (Label && Content) {
        Label->transform()->SetParent(Content->transform(), false);
        Label->transform()->SetLocalPosition({0, 0, -1});
    }
    if (Content) {
        Content->transform()->SetLocalScale({1, 1, 1});
        // Hidden until Reveal, so the old frame is not seen around the new text while the parts
        // are resized.
        Content->SetActive(false);
    }
    if (Label) Label->SetText(FilterBubbleText(text));
    // A second text within 0.2 s replaces the first and starts the wait again.
    CancelInvoke("Reveal");
    Invoke("Reveal", 0.2f);
    if (!Font) Font = engine::Resources::Load<UIFont>(FontPath);
    if (!Font) Font = GameGlobals::Font1;
    // Without a font or a usable line width the frame keeps its earlier size, but the text still
    // appears because Reveal is already scheduled. The width test also keeps the division below
    // from dividing by zero.
    if (!Font || !Label || Label->lineWidth() < 1) return;
    const engine::Vector2 printed = Font->CalculatePrintedSize(Label->text(), true);
    // Counts the full line widths in the text, rounded down. A printed width of 30 at scale 20 is
    // 600; with a line width of 250 that gives n = 2, so the top goes to 57, the bottom to -57 and
    // the middle to a height of 110. A text shorter than one line gives 0, hence 27, -27 and 50.
    const int n = static_cast<int>(printed.x * Label->transform()->localScale().x) / Label->lineWidth();
    auto setY = [](const engine::Ref<engine::GameObject>& g, float y) {
        if (!g) return;
        auto p = g->transform()->localPosition();
        g->transform()->SetLocalPosition({p.x, y, p.z});
    };
    setY(TopPart, 15.0f * static_cast<float>(n) + 27);
    setY(BottomPart, -(15.0f * static_cast<float>(n) + 27));
    if (MiddlePart) {
        auto s = MiddlePart->transform()->localScale();
        MiddlePart->transform()->SetLocalScale({s.x, 30.0f * static_cast<float>(n) + 50, s.z});
    }
}

void EffectPrefabPopup::Reveal() {
    if (Content) Content->SetActive(true);
    // Ends a fade left from the previous text and restores full alpha; otherwise the new bubble
    // would go on fading.
    Fading = false;
    if (Panel) Panel->SetAlpha(1);
    CancelInvoke("StartFade");
    Invoke("StartFade", 8.0f);
}

void EffectPrefabPopup::StartFade() {
    Fading = true;
    if (Content) Content->SetActive(false);
}

void EffectPrefabPopup::Update() {
    if (!Fading) return;
    // From alpha 1 the fade takes about one second, as alpha falls by the frame time. A missing
    // panel ends it at once. Fading is lowered before the event goes out, so the end is reported
    // once for each fade.
    if (!Panel || Panel->alpha() <= 0) {
        Fading = false;
        PostDone(true);
        return;
    }
    Panel->SetAlpha(Panel->alpha() - engine::Time::deltaTime());
}

void EffectPrefabPopup::PostDone(bool unload) { pops::PostLocalEvent(0x1303, Value::Bool(unload)); }
