#pragma once
// The programs of the two bloom effects: reductions, bright passes, separable blurs, streaks, ghosts and
// the composites over the frame.
#include <memory>

namespace engine {
class Shader;
}

namespace bloom_shaders {

// Blend: 0 screen composite, 1 additive composite, 2 four-tap downsample, 3 multiply by the mask in
// _ColorBuffer, 6 smoothing filter, 7 the mask multiplied into the target, 9 additive, 10 maximum.
std::shared_ptr<engine::Shader> Blend();
// Ghosts: four mirrored, scaled copies tinted by _TintA .. _TintD, added into the target.
std::shared_ptr<engine::Shader> Ghosts();
// Blur and streaks: 1 stretch along _Offsets by _StretchWidth, 2 cut (threshold and tint), 3 post
// smoothing, 4 one-axis blur along _Offsets.
std::shared_ptr<engine::Shader> BlurAndStreaks();
// Bright pass: what exceeds _Threshold (0: a scalar in all four components, 1: a colour).
std::shared_ptr<engine::Shader> BrightPass();

// The second bloom's own set.
std::shared_ptr<engine::Shader> LensBlend();       // 0 screen, 1 add, 2 downsample, 3 mask multiply
std::shared_ptr<engine::Shader> LensBlur();        // one pass along _Offsets
std::shared_ptr<engine::Shader> LensStreaks();     // 1 stretch, 2 cut, 3 post
std::shared_ptr<engine::Shader> LensBrightPass();  // (t, 1 / (1 - t)) threshold with an alpha mask
std::shared_ptr<engine::Shader> LensAdd();         // added into the target by _Intensity
std::shared_ptr<engine::Shader> LensVignette();    // darkens towards the edges by _Intensity
std::shared_ptr<engine::Shader> LensGhosts();      // as Ghosts

}  // namespace bloom_shaders
