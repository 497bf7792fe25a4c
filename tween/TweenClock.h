#pragma once

// The engine's clock and random numbers as the tweens read them.
namespace TweenClock {
float DeltaTime();  // scaled frame time (the fixed step inside FixedUpdate)
float GameTime();   // scaled seconds since start
float RealTime();   // real seconds since start-up
float RandomRange(float min, float max);
}  // namespace TweenClock
