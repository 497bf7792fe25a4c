/*
 * Turns a bool message into one of two sprite names; the registered fields supply the sprite and
 * both names.
 */
#include "windows/pops/SpriteSwitch.h"

#include "platform/engine/MessageTable.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"

void SpriteSwitch::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    // The kit's bool messages a prefab may pick.
    table.Add("SetState", &SpriteSwitch::SetState);
    // These four names share SetState's handler, so an object that receives several of them shows
    // the state of whichever came last.
    table.Add("OnPress", &SpriteSwitch::SetState);
    table.Add("OnHover", &SpriteSwitch::SetState);
    table.Add("OnSelect", &SpriteSwitch::SetState);
    table.Add("OnActivate", &SpriteSwitch::SetState);
}

void SpriteSwitch::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<SpriteSwitch>("SpriteSwitch")
        .Field("sprite", &SpriteSwitch::Sprite)
        .Field("onName", &SpriteSwitch::OnName)
        .Field("offName", &SpriteSwitch::OffName);
}

void SpriteSwitch::SetState(bool on) {
    if (Sprite) Sprite->SetSpriteName(on ? OnName : OffName);
}
