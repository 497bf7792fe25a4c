#pragma once
// Shows a button's name on a shared tip while the button is held, so that a picture-only button says
// what it is before the press ends (the press itself still does what the button does).
#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UILabel;

class PressNameTip : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<engine::GameObject> Tip;
    engine::Ref<UILabel> TipLabel;
    std::string Name;

    void OnPress(bool pressed);

protected:
    void OnDisable() override;

private:
    void Show(bool shown);
    bool showing_ = false;
};
