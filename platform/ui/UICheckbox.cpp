/*
 * Clicks, SetChecked and the starting state all pass through Set, which stores the state, shows or
 * hides the check sprite and announces only real changes. Start applies the starting state without
 * announcing it.
 */
#include "platform/ui/UICheckbox.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIWidget.h"

UICheckbox* UICheckbox::current_ = nullptr;

void UICheckbox::DescribeMessages(engine::MessageTable& table) { table.Add("OnClick", &UICheckbox::OnClick); }

void UICheckbox::Start() {
    if (!started_) {
        started_ = true;
        Set(startsChecked, false);
    }
}

void UICheckbox::SetChecked(bool checked) {
    // A value set before the first frame wins over the starting state.
    started_ = true;
    Set(checked, true);
}

void UICheckbox::OnClick() {
    if (!isActiveAndEnabled()) return;
    // A click on the checked member of a radio group does nothing, so clicking cannot empty the
    // group unless optionCanBeNone is set.
    if (radioGroup != 0 && checked_ && !optionCanBeNone) return;
    SetChecked(!checked_);
}

void UICheckbox::Set(bool checked, bool notify) {
    // Siblings clear first, so their handlers run while checked_ here is still the old value; they
    // announce even when this call is silent.
    if (checked && radioGroup != 0)
        if (engine::Transform* parent = transform()->parentPointer())
            for (engine::Transform* sibling : parent->children())
                if (auto other = sibling->gameObject()->GetComponent<UICheckbox>();
                    other && other.get() != this && other->radioGroup == radioGroup && other->checked_)
                    other->Set(false, true);
    const bool changed = checked != checked_;
    checked_ = checked;
    if (checkSprite) checkSprite->SetAlpha(checked ? 1.0f : 0.0f);
    if (!notify || !changed) return;
    // A handler may set another checkbox, so the outer value is saved and put back afterwards.
    UICheckbox* previous = current_;
    current_ = this;
    try {
        if (onStateChange) onStateChange(checked_);
    } catch (...) {
        engine::Debug::LogException("checkbox change", std::current_exception());
    }
    if (eventReceiver && !functionName.empty()) UICamera::Notify(eventReceiver.get(), functionName.c_str(), checked_);
    current_ = previous;
}
