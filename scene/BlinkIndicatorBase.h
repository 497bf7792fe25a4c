#pragma once
// The hero's indicator as the map view drives it: shown while enough characters are in view, released
// when there are fewer. The interface's indicator derives from it; the map view calls it directly, as
// the indicator's object is inactive while it is hidden.
#include "platform/engine/MonoBehaviour.h"

class BlinkIndicatorBase : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table) { MonoBehaviour::DescribeMessages(table); }

    virtual void StartBlink() {}
    virtual void Resume() {}
};
