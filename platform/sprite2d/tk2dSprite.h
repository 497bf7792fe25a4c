#pragma once
// The sprite as scenes place it.
#include "platform/sprite2d/tk2dBaseSprite.h"

class tk2dSprite : public tk2dBaseSprite {};
