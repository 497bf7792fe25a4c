#pragma once

// The engine's value types, as the tweens use them.
#include "platform/engine/Color.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace engine {
enum class Space;
}

using Vector2 = engine::Vector2;
using Vector3 = engine::Vector3;
using Color = engine::Color;
using Rect = engine::Rect;
using Quaternion = engine::Quaternion;
using Space = engine::Space;
