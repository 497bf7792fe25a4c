/*
 * Starts repeating tweens on the components' own objects and builds a small panel with a clickable
 * link. The panel lays out its widgets from measured text sizes, so each label must be made before
 * whatever is placed after it. A press travels by message name from the link back to the panel,
 * which opens the address.
 */
#include "tween/TweenSmallComponents.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"
#include "platform/native/OpenAddress.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "tween/TweenEngine.h"

// Keys in their own letter case: cleaning lower-cases them.
void StartupDrift::Start() {
    TweenEngine::MoveRelative(
        gameObject(), TweenEngine::BuildArgs(
                          {"x", 2, "Easing", "SineInOut", "RepeatMode", "BackAndForth", "startDelay", 0.1}));
}

void StartupTurn::Start() {
    TweenEngine::RotateRelative(
        gameObject(), TweenEngine::BuildArgs({"x", 0.25, "Easing", "BackInOut", "RepeatMode", "BackAndForth",
                                              "startDelay", 0.4}));
}

namespace {

engine::Ref<engine::GameObject> Child(engine::Transform* parent, const char* name, Vector3 position) {
    auto child = engine::GameObject::Create(name);
    child->transform()->SetParent(parent, false);
    child->transform()->SetLocalPosition(position);
    return child;
}

// The position is set again at the end so that the label finishes exactly there, whatever the
// calls in between did to it.
engine::Ref<UILabel> Label(engine::Transform* parent, const char* name, const std::shared_ptr<UIFont>& font,
                           std::string_view text, Vector3 position) {
    auto label = Child(parent, name, position)->AddComponent<UILabel>();
    label->SetFont(font);
    label->SetPivot(UIWidget::Pivot::TopLeft);
    label->SetText(std::string(text));
    label->MakePixelPerfect();
    label->transform()->SetLocalPosition(position);
    return label;
}

}  // namespace

void WebLinkPanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    // The name must stay equal to the functionName string set in Start, or the press will not find
    // its handler.
    table.Add("OnLinkPressed", &WebLinkPanel::OnLinkPressed);
}

void WebLinkPanel::Start() {
    std::shared_ptr<UIFont> font = UIFont::CreateDefault(FontSize);
    // Without a font no widget is built, but Open still works.
    if (!font) {
        engine::Debug::LogWarning("web link panel: no font, nothing shown");
        return;
    }
    engine::Transform* root = transform();
    auto intro = Label(root, "Intro", font, IntroText, {0, 0, 0});
    intro->SetLineWidth(LineWidth);
    // Downwards is negative y: an intro 60 high puts the row at -68, leaving a gap of 8.
    const float rowTop = -(intro->printedSize().y + 8.0f);

    auto row = Child(root, "Row", {0, rowTop, 0});
    auto text = Label(row->transform(), "Text", font, LinkText, {0, 0, 0});
    auto link = Child(row->transform(), "Link", {text->printedSize().x + 8.0f, 0, 0});
    auto caption = Label(link->transform(), "Caption", font, Address, {0, 0, 0});
    caption->SetColor({0.45f, 0.7f, 1.0f, 1.0f});
    const engine::Vector2 size = caption->printedSize();
    auto box = link->AddComponent<engine::BoxCollider>();
    box->SetSize({size.x, size.y, 0});
    // The caption's pivot is its top left corner, so the box centre lies right of and below the
    // origin: a 100 by 20 caption gives (50, -10).
    box->SetCenter({size.x / 2.0f, -size.y / 2.0f, 0});
    auto message = link->AddComponent<UIButtonMessage>();
    // The message goes to the panel's object, not the link's, because the handler belongs to this
    // class.
    message->target = gameObject();
    message->functionName = "OnLinkPressed";
}

// Open's result is dropped, so a failure is not reported from here.
void WebLinkPanel::OnLinkPressed(engine::MessageArg) {
    Open();
}

bool WebLinkPanel::Open() {
    return native::OpenAddress(Address);
}
