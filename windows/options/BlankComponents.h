#pragma once
// Two marker components that the panels' prefabs carry; they hold nothing and do nothing.
#include "platform/engine/MonoBehaviour.h"

class BlankComponentA : public engine::MonoBehaviour {
public:
    static void RegisterLayout();
};

class BlankComponentB : public engine::MonoBehaviour {
public:
    static void RegisterLayout();
};
