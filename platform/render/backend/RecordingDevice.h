#pragma once
// A device that draws nothing and keeps each frame's draws: one entry per quad with its texture,
// rectangle, colour, depth, clip and material snapshot. Tests assert on these instead of pixels.
#include <map>
#include <string>
#include <vector>

#include "platform/render/backend/Device.h"

namespace render {

struct RecordedDraw {
    std::uint32_t target = 0;
    std::uint32_t texture = 0;
    const ShaderDesc* shader = nullptr;
    std::string shaderName;
    int pass = 0;
    Rect rect;        // bounds of the quad's corners in the space its vertices were given in
    Rect screenRect;  // the same bounds in target pixels (lower-left origin)
    Color color;      // vertex colour of the first corner
    float depth = 0;  // z of the first corner
    bool mirrored = false;  // corners wind clockwise in target space (a sprite turned about y)
    std::optional<IntRect> clip;
    std::shared_ptr<const MaterialState> material;
    int drawCall = 0;  // index of the draw call that carried the quad within its frame
    int triangles = 0;  // an indexed (mesh) draw: one entry for the whole call, with its triangle count
};

struct RecordedClear {
    std::uint32_t target = 0;
    bool color = false;
    Color value;
    bool depth = false;
};

// A discard hint: the target's contents were given up before draws[beforeDraw].
struct RecordedDiscard {
    std::uint32_t target = 0;
    std::size_t beforeDraw = 0;
};

struct RecordedProcedural {
    std::uint32_t target = 0;
    std::string shaderName;
    int pass = 0;
    int topology = 0;
    int vertexCount = 0;
    std::size_t afterDraw = 0;  // draws recorded before it
};

struct RecordedFrame {
    std::vector<RecordedDraw> draws;
    std::vector<RecordedProcedural> procedurals;
    std::vector<RecordedClear> clears;
    std::vector<RecordedDiscard> discards;
    int drawCalls = 0;

    // The device's own: quad draws kept as they came until the frame is read, when they become entries
    // of draws: their vertices held through the call's owner, or else what an entry reads of each quad
    // copied. A frame nobody reads costs that copy.
    struct PendingCall {
        std::uint32_t target = 0;
        IntRect viewport;
        DrawCall call;  // its spans left empty, its owner moved to `held`
        int drawCall = 0;
        std::size_t firstQuad = 0;  // in pendingCorners, when not held
        std::size_t quads = 0;
        std::shared_ptr<const void> held;
        std::span<const Vertex> heldVertices;
    };
    struct PendingQuad {
        Vec3 corners[4];
        Color32 color;  // the first corner's
    };
    std::vector<PendingCall> pending;
    std::vector<PendingQuad> pendingCorners;
    std::size_t pendingQuads = 0;
};

class RecordingDevice : public Device {
public:
    explicit RecordingDevice(int screenWidth = 800, int screenHeight = 480);

    const DeviceCaps& Caps() const override { return caps_; }
    DeviceCaps& MutableCaps() { return caps_; }

    std::uint32_t CreateTexture(int width, int height) override;
    void UploadTexture(std::uint32_t texture, int width, int height, const Color32* pixels) override;
    void SetSampler(std::uint32_t texture, FilterMode filter, WrapMode wrap) override;
    void DestroyTexture(std::uint32_t texture) override;
    std::uint32_t CreateTexture3D(int width, int height, int depth) override;
    void UploadTexture3D(std::uint32_t texture, int width, int height, int depth, const Color32* texels) override;
    void DiscardContents(std::uint32_t target) override;
    TargetHandles CreateTarget(int width, int height, RenderTextureFormat format, int depthBits) override;
    void DestroyTarget(std::uint32_t target) override;
    void SetTarget(std::uint32_t target, const IntRect& viewport) override;
    std::uint32_t CurrentTarget() const override { return target_; }
    int ScreenWidth() const override { return screenWidth_; }
    int ScreenHeight() const override { return screenHeight_; }
    void Clear(bool color, const Color& value, bool depth) override;
    void Draw(const DrawCall& call) override;
    void DrawProcedural(const ProceduralCall& call) override;
    bool ReadPixels(std::uint32_t target, const IntRect& rect, std::vector<Color32>& out) override;
    void BeginFrame() override;
    void EndFrame() override;

    struct TextureInfo {
        int width = 0;
        int height = 0;
        int uploads = 0;
        FilterMode filter = FilterMode::Bilinear;
        WrapMode wrap = WrapMode::Repeat;
        bool isTarget = false;
        int depth = 1;  // slices of a volume texture
    };
    const TextureInfo* FindTexture(std::uint32_t texture) const;
    // The colour texture of a target (its size is the target's), or null.
    const TextureInfo* FindTarget(std::uint32_t target) const;
    // The colour texture id of a target, or 0.
    std::uint32_t TargetTexture(std::uint32_t target) const;
    std::size_t LiveTextures() const { return textures_.size(); }

    // How many closed frames are kept (16 unless set; at least 1). Each holds its quads' vertices, so
    // a caller that draws many and reads only the last keeps one: the kept frames' storage is written
    // again each frame, and sixteen large ones no longer fit any cache.
    std::size_t KeptFrames() const { return keptFrames_; }
    void SetKeptFrames(std::size_t frames);

    // The frame in progress (draws made outside BeginFrame/EndFrame land here too).
    const RecordedFrame& Current() const {
        Expand(current_);
        return current_;
    }
    // Frames closed by EndFrame, oldest first (at most the last KeptFrames() are kept).
    const std::vector<RecordedFrame>& Frames() const {
        for (RecordedFrame& frame : frames_) Expand(frame);
        return frames_;
    }
    const RecordedFrame* LastFrame() const {
        if (frames_.empty()) return nullptr;
        Expand(frames_.back());
        return &frames_.back();
    }

private:
    DeviceCaps caps_;
    int screenWidth_;
    int screenHeight_;
    std::uint32_t nextId_ = 1;
    std::uint32_t target_ = 0;
    IntRect viewport_;
    std::map<std::uint32_t, TextureInfo> textures_;
    std::map<std::uint32_t, std::uint32_t> targets_;  // target -> colour texture
    std::size_t keptFrames_ = 16;
    // Turns a frame's pending quad draws into its draws.
    static void Expand(RecordedFrame& frame);
    // One draw entry: a quad's four corners, or an indexed call's every corner.
    static void Record(RecordedFrame& frame, std::uint32_t target, const IntRect& viewport, const DrawCall& call,
                       int drawCall, const Vec3* corners, std::size_t cornerCount, Color32 color);
    // Draws recorded so far in the frame in progress, pending ones included.
    std::size_t DrawsSoFar() const { return current_.draws.size() + current_.pendingQuads; }

    mutable RecordedFrame current_;
    mutable std::vector<RecordedFrame> frames_;
};

}  // namespace render
