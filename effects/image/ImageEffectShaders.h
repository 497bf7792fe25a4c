#pragma once
// The programs of the camera image effects and the property names they read. Scenes hand the shaders
// to the effects' shader fields (engine::Shader::Find with these names) once they are registered.
#include <string_view>

namespace image_effects {

// Registers every program below; safe to call more than once.
void RegisterImageEffectShaders();

namespace shaders {
inline constexpr std::string_view Grayscale = "Hidden/ImageEffects/Grayscale";          // 1 pass
inline constexpr std::string_view TextureMultiply = "Hidden/ImageEffects/TextureMultiply";  // frame x _BlendTex
inline constexpr std::string_view TextureMix = "Hidden/ImageEffects/TextureMix";  // mix to frame x _BlendTex by _Amount
inline constexpr std::string_view Swirl = "Hidden/ImageEffects/Swirl";
inline constexpr std::string_view ConeTap = "Hidden/ImageEffects/ConeTap";          // four taps, mean
inline constexpr std::string_view GlowDownsample = "Hidden/ImageEffects/GlowDownsample";
inline constexpr std::string_view GlowConeTap = "Hidden/ImageEffects/GlowConeTap";
inline constexpr std::string_view GlowCompose = "Hidden/ImageEffects/GlowCompose";  // additive
inline constexpr std::string_view Luminance = "Hidden/ImageEffects/Luminance";
inline constexpr std::string_view ReduceHalf = "Hidden/ImageEffects/ReduceHalf";
inline constexpr std::string_view Adapt = "Hidden/ImageEffects/Adapt";
inline constexpr std::string_view AdaptApply = "Hidden/ImageEffects/AdaptApply";
inline constexpr std::string_view Accumulate = "Hidden/ImageEffects/Accumulate";    // blended over the history
inline constexpr std::string_view GrainMono = "Hidden/ImageEffects/GrainMono";
inline constexpr std::string_view GrainColor = "Hidden/ImageEffects/GrainColor";
inline constexpr std::string_view Occlusion = "Hidden/ImageEffects/Occlusion";      // 5 passes
}  // namespace shaders

namespace props {
inline constexpr std::string_view BlendTexture = "_BlendTex";
inline constexpr std::string_view Amount = "_Amount";
inline constexpr std::string_view RotationMatrix = "_RotationMatrix";
inline constexpr std::string_view CenterRadius = "_CenterRadius";
inline constexpr std::string_view Angle = "_Angle";
inline constexpr std::string_view AdaptedTexture = "_AdaptTex";
inline constexpr std::string_view BrightnessTexture = "_BrightnessTex";
inline constexpr std::string_view AdaptParams = "_AdaptParams";
inline constexpr std::string_view HistoryTexture = "_HistoryTex";
inline constexpr std::string_view NewFrameWeight = "_NewFrameWeight";
inline constexpr std::string_view GrainTexture = "_GrainTex";
inline constexpr std::string_view ScratchTexture = "_ScratchTex";
inline constexpr std::string_view GrainOffsetScale = "_GrainOffsetScale";
inline constexpr std::string_view ScratchOffsetScale = "_ScratchOffsetScale";
inline constexpr std::string_view Strength = "_Strength";
inline constexpr std::string_view NoiseTexture = "_NoiseTex";
inline constexpr std::string_view FarCorner = "_FarCorner";
inline constexpr std::string_view NoiseScale = "_NoiseScale";
inline constexpr std::string_view OcclusionParams = "_OcclusionParams";
inline constexpr std::string_view BlurOffset = "_BlurOffset";
inline constexpr std::string_view OcclusionTexture = "_OcclusionTex";
}  // namespace props

}  // namespace image_effects
