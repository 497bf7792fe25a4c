/*
 * Keeps a field's text and shows it through UpdateLabel after each change. Focus goes through
 * UICamera, and OnSelect records the outcome in selected_, which OnInput requires before it takes
 * typed text. A line break in that text leads to Submit, which tells the callback first and then
 * the receiver object.
 */
#include "platform/ui/UIInput.h"

#include "platform/base/Text.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"

UIInput* UIInput::current_ = nullptr;

void UIInput::DescribeMessages(engine::MessageTable& table) {
    table.Add("OnSelect", &UIInput::OnSelect);
    table.Add("OnInput", &UIInput::OnInput);
}

void UIInput::SetText(std::string text) {
    if (maxChars > 0 && base::Utf8Length(text) > static_cast<size_t>(maxChars))
        text = base::Utf8Substring(text, 0, static_cast<size_t>(maxChars));
    text_ = std::move(text);
    UpdateLabel();
}

// Letting go clears the camera's selection only if this object holds it; otherwise just the
// field's own state is reset, so another field keeps its focus.
void UIInput::SetSelected(bool on) {
    if (on)
        UICamera::SetSelectedObject(gameObject());
    else if (UICamera::selectedObject().get() == gameObject())
        UICamera::SetSelectedObject(nullptr);
    else
        OnSelect(false);
}

void UIInput::OnSelect(bool selected) {
    selected_ = selected;
    UpdateLabel();
}

void UIInput::OnInput(std::string typed) {
    if (!selected_ || !isActiveAndEnabled()) return;
    bool changed = false;
    for (size_t i = 0; i < typed.size();) {
        const auto c = static_cast<unsigned char>(typed[i]);
        if (c == '\b') {
            if (!text_.empty()) {
                // Remove one whole character.
                size_t cut = text_.size() - 1;
                while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
                text_.erase(cut);
                changed = true;
            }
            ++i;
            continue;
        }
        if (c == '\n' || c == '\r') {
            // The label catches up first, so submit handlers find it showing the submitted text.
            if (changed) UpdateLabel();
            changed = false;
            Submit();
            ++i;
            continue;
        }
        size_t len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        if (i + len > typed.size()) len = typed.size() - i;
        if (c < 0x20 || c == 0x7F) {
            ++i;
            continue;
        }
        // A full field drops the character but reads on, so a later backspace or Return still
        // counts.
        if (maxChars <= 0 || base::Utf8Length(text_) < static_cast<size_t>(maxChars)) {
            text_.append(typed, i, len);
            changed = true;
        }
        i += len;
    }
    if (changed) UpdateLabel();
}

void UIInput::Submit() {
    // Put back at the end, so a submit started inside another one leaves the outer field current.
    UIInput* previous = current_;
    current_ = this;
    // A copy, as the callback may change text_ and the receiver should get the same text.
    const std::string text = text_;
    try {
        if (onSubmit) onSubmit(text);
    } catch (...) {
        engine::Debug::LogException("input submit", std::current_exception());
    }
    engine::GameObject* receiver = eventReceiver ? eventReceiver.get() : gameObject();
    if (!functionName.empty()) UICamera::Notify(receiver, functionName.c_str(), text);
    current_ = previous;
}

void UIInput::UpdateLabel() {
    if (!label) return;
    // A masking label would hide the hint and the caret too: the field masks only what was typed.
    if (label->password()) {
        masked_ = true;
        label->SetPassword(false);
    }
    // One star per character, not per byte: a two-byte letter gives one star.
    const std::string typed = masked_ ? std::string(base::Utf8Length(text_), '*') : text_;
    if (selected_)
        label->SetText(typed + caratChar);
    else
        label->SetText(text_.empty() ? defaultText : typed);
}
