#pragma once
// The low-level drawing interface. Two implementations: GlDevice (OpenGL ES 3 through SDL2, in a window
// or offscreen) and RecordingDevice (keeps each frame's draw list for tests). Everything runs on the
// main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/render/backend/RenderTypes.h"
#include "platform/render/backend/ShaderLibrary.h"

namespace render {

class MaterialState;

struct Vertex {
    float x = 0, y = 0, z = 0;
    float u = 0, v = 0;
    Color32 color;
    float u2 = 0, v2 = 0;  // second texture coordinates (a_uv2), for meshes that carry them
};

// A run of quads (four vertices each: lower-left, lower-right, upper-right, upper-left), or of indexed
// triangles when indices are given, drawn with one shader pass, one main texture, one material
// snapshot and one clip.
struct DrawCall {
    const ShaderDesc* shader = nullptr;
    int pass = 0;
    std::shared_ptr<const MaterialState> material;
    std::uint32_t mainTexture = 0;  // 0: a white texture
    Mat4 viewProj;
    std::optional<IntRect> clip;  // scissor in target pixels
    std::span<const Vertex> vertices;
    std::span<const std::uint32_t> indices;  // empty: quads
};

struct DeviceCaps {
    std::string renderer;
    std::string version;
    int maxTextureSize = 0;
    int maxTextureUnits = 0;
    bool imageEffects = false;    // render targets and full-screen programs
    bool depthTextures = false;
    bool halfFloatTargets = false;
    bool renderTargets = false;
    bool textures3D = false;      // volume textures as program inputs
    bool computeShaders = false;  // compute programs, random-write buffers and indirect draws
    int shaderLevel = 30;         // 30: programs of OpenGL ES 3.0 class; 50 and up: compute class
};

// Limits what a device reports, to run as a weaker device would (a low-end profile in tests, or a
// setting on a machine whose driver claims more than it handles). A profile only takes away.
struct CapabilityProfile {
    std::string name = "full";
    bool imageEffects = true;
    bool renderTargets = true;
    bool depthTextures = true;
    bool halfFloatTargets = true;
    bool twoChannelHalfTargets = true;
    bool textures3D = true;
    bool computeShaders = true;
    int maxShaderLevel = 1000;

    static CapabilityProfile Full() { return {}; }
    // A device of the oldest class the client runs on: render targets, but no depth or float targets,
    // no volume textures and no compute.
    static CapabilityProfile LowEnd();
    // No render targets at all, so no image effects.
    static CapabilityProfile NoRenderTargets();
};

struct FrameStats {
    int drawCalls = 0;
    int quads = 0;
    int targetChanges = 0;
};

class Device {
public:
    Device();
    virtual ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Distinguishes this device from any earlier one (textures remake their objects for a new device).
    std::uint64_t Serial() const { return serial_; }

    // What the hardware and driver offer.
    virtual const DeviceCaps& Caps() const = 0;
    virtual bool SupportsRenderTextureFormat(RenderTextureFormat format) const;
    // What the device reports under its profile: capability queries of the engine read these.
    DeviceCaps EffectiveCaps() const;
    bool AllowsRenderTextureFormat(RenderTextureFormat format) const;
    void SetProfile(const CapabilityProfile& profile) { profile_ = profile; }
    const CapabilityProfile& Profile() const { return profile_; }
    // True when every pass of the shader builds on this device.
    virtual bool IsShaderSupported(const ShaderDesc& shader) { return !shader.passes.empty(); }

    // Textures hold 8-bit RGBA. Ids are never 0; 0 means failure.
    virtual std::uint32_t CreateTexture(int width, int height) = 0;
    virtual void UploadTexture(std::uint32_t texture, int width, int height, const Color32* pixels) = 0;
    virtual void SetSampler(std::uint32_t texture, FilterMode filter, WrapMode wrap) = 0;
    virtual void DestroyTexture(std::uint32_t texture) = 0;
    // Volume textures (8-bit RGBA, width * height * depth texels, x fastest, then y, then z); 0 where the
    // device has none.
    virtual std::uint32_t CreateTexture3D(int width, int height, int depth) { return 0; }
    virtual void UploadTexture3D(std::uint32_t texture, int width, int height, int depth, const Color32* texels) {}

    struct TargetHandles {
        std::uint32_t target = 0;
        std::uint32_t color = 0;  // the texture id of the colour (or depth) buffer
    };
    virtual TargetHandles CreateTarget(int width, int height, RenderTextureFormat format, int depthBits) = 0;
    virtual void DestroyTarget(std::uint32_t target) = 0;

    // Target 0 is the screen (the window's drawable). The viewport is in target pixels.
    virtual void SetTarget(std::uint32_t target, const IntRect& viewport) = 0;
    virtual std::uint32_t CurrentTarget() const = 0;
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    // Clears the viewport of the current target.
    virtual void Clear(bool color, const Color& value, bool depth) = 0;
    // The target's contents are no longer needed (a tiled GPU need not store them).
    virtual void DiscardContents(std::uint32_t target) {}
    virtual void Draw(const DrawCall& call) = 0;
    // Pixels of a rectangle of a target, bottom row first. False when the target cannot be read.
    virtual bool ReadPixels(std::uint32_t target, const IntRect& rect, std::vector<Color32>& out) = 0;

    virtual void BeginFrame();
    virtual void EndFrame() {}
    // Shows the screen target (swaps the window's buffers).
    virtual void Present() {}

    const FrameStats& Stats() const { return stats_; }

protected:
    FrameStats stats_;

private:
    std::uint64_t serial_;
    CapabilityProfile profile_;
};

// The device that textures and engine objects draw with; null when none is open. A device makes itself
// current only when asked; its destructor clears the slot if it is current.
Device* CurrentDevice();
void SetCurrentDevice(Device* device);
// True on the thread that made the current device current (the only thread that may draw). Work
// prepared elsewhere, such as a texture decoded on a worker, reaches the device on its next use there.
bool OnDeviceThread();

}  // namespace render
