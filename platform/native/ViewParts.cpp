/*
 * Builds labels, tinted boxes and buttons as child objects for views that have no atlas. AddButton
 * is put together from the other helpers: Child makes the objects, AddBox the background and
 * AddLabel the text. Because labels and boxes scale their own object, each gets an object to
 * itself, while colliders and click handlers sit on an unscaled parent.
 */
#include "platform/native/ViewParts.h"

#include <memory>

#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"

namespace native::view {

namespace {

// Shared by the views that live at once and let go with the last of them: after sign-in its atlas
// would only take memory (views are built on the main thread).
std::shared_ptr<UIFont> ViewFont() {
    // A weak pointer does not keep the font alive, so the function returns a strong one that holds
    // it until the label has taken it. Once the last owner is gone, lock() gives null and the next
    // label creates the font anew.
    static std::weak_ptr<UIFont> shared;
    std::shared_ptr<UIFont> font = shared.lock();
    if (!font) {
        font = UIFont::CreateDefault(22);
        shared = font;
    }
    return font;
}

}  // namespace

engine::Ref<engine::GameObject> Child(engine::GameObject& parent, const std::string& name, engine::Vector3 position) {
    auto child = engine::GameObject::Create(name);
    child->transform()->SetParent(parent.transform(), false);
    // Set after parenting, since the position is meant relative to the parent.
    child->transform()->SetLocalPosition(position);
    return child;
}

engine::Ref<UILabel> AddLabel(engine::GameObject& object, const std::string& text, int depth) {
    auto label = object.AddComponent<UILabel>();
    label->SetFont(ViewFont());
    label->SetText(text);
    label->SetDepth(depth);
    // The same 22 as the font size in ViewFont; change both together. Anything parented to this
    // object would be scaled 22 times as well.
    label->transform()->SetLocalScale({22, 22, 1});
    return label;
}

void AddBox(engine::GameObject& parent, const std::string& name, engine::Vector3 position, engine::Vector2 size,
            engine::Color color, int depth) {
    auto box = Child(parent, name, position);
    auto texture = box->AddComponent<UITexture>();
    // White multiplied by the tint gives the tint itself, so one texture serves for every colour.
    // The scale then stretches it: a size of 260 by 36 becomes a local scale of (260, 36, 1).
    texture->SetMainTexture(engine::Texture2D::whiteTexture());
    texture->SetColor(color);
    texture->SetDepth(depth);
    box->transform()->SetLocalScale({size.x, size.y, 1});
}

engine::Ref<engine::GameObject> AddButton(engine::GameObject& parent, const std::string& name, engine::Vector3 position,
                                          engine::Vector2 size, const std::string& text, engine::GameObject& target,
                                          const std::string& function) {
    auto button = Child(parent, name, position);
    // Sized on the unscaled button object. On the scaled box a width of 160 would be multiplied by
    // the scale of 160 and come to 25600.
    button->AddComponent<engine::BoxCollider>()->SetSize({size.x, size.y, 0});
    AddBox(*button, "Box", {0, 0, 0.5f}, size, {0.20f, 0.36f, 0.62f, 1}, 1);
    AddLabel(*Child(*button, "Label", {0, 0, 0}), text, 3);
    auto message = button->AddComponent<UIButtonMessage>();
    message->target = engine::Ref<engine::GameObject>(&target);
    // The click finds its handler by this text, so the target needs a component that registers the
    // same name in its message table.
    message->functionName = function;
    return button;
}

}  // namespace native::view
