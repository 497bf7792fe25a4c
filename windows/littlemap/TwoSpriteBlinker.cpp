/*
 * Adds up frame time in Update and, once it passes the interval, flips a two-way state that picks
 * the sprite name.
 */
#include "windows/littlemap/TwoSpriteBlinker.h"

#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"

void TwoSpriteBlinker::DescribeMessages(engine::MessageTable& table) { MonoBehaviour::DescribeMessages(table); }

void TwoSpriteBlinker::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<TwoSpriteBlinker>("TwoSpriteBlinker").Field("sprite", &TwoSpriteBlinker::BlinkSprite);
}

void TwoSpriteBlinker::Update() {
    BlinkTimer += engine::Time::deltaTime();
    if (BlinkTimer <= Interval) return;
    // The excess is dropped: a timer reaching 0.35 restarts at 0, not 0.05, so a phase lasts
    // slightly over the interval.
    BlinkTimer = 0;
    BlinkState = BlinkState == 0 ? 1 : 0;
    if (BlinkSprite) BlinkSprite->SetSpriteName(std::string(BlinkState == 1 ? FirstSprite : SecondSprite));
}
