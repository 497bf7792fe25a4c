#pragma once
// Switches a sprite between two names by a bool state (a press, hover, selection or activation, as the
// prefab wires it).
#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UISprite;

class SpriteSwitch : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void SetState(bool on);

    engine::Ref<UISprite> Sprite;
    std::string OnName;
    std::string OffName;
};
