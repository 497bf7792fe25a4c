#pragma once

#include "platform/engine/MonoBehaviour.h"

// Starts a repeating relative move of its own object by two units along its x axis.
class StartupDrift : public engine::MonoBehaviour {
protected:
    void Start() override;
};

// Starts a repeating quarter turn of its own object about x.
class StartupTurn : public engine::MonoBehaviour {
protected:
    void Start() override;
};
