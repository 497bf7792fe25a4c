#pragma once
// OpenGL ES 3.0 through SDL2: a desktop window, or with SDL_VIDEODRIVER=offscreen the same frames with
// no display (Mesa's software rasteriser).
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/backend/Device.h"
#include "platform/render/backend/MaterialState.h"

struct SDL_Window;

namespace render {

struct ShaderPass;

struct WindowOptions {
    std::string title = "Cellrealm";
    int width = 800;
    int height = 480;
    bool resizable = true;
    bool hidden = false;  // also implied by the offscreen video driver
    bool vsync = false;
    // Bits of the window's own depth buffer: 0 where frames are drawn into a target of their own and the
    // window only receives the finished picture.
    int depthBits = 24;
};

class GlDevice : public Device {
public:
    // Opens the window and its context; null (with a reason) when SDL or the driver refuses.
    static std::unique_ptr<GlDevice> Open(const WindowOptions& options, std::string* error = nullptr);
    ~GlDevice() override;

    SDL_Window* Window() const { return window_; }
    bool Offscreen() const { return offscreen_; }

    const DeviceCaps& Caps() const override { return caps_; }
    bool SupportsRenderTextureFormat(RenderTextureFormat format) const override;
    bool IsShaderSupported(const ShaderDesc& shader) override;
    // Programs compiled so far (one per distinct pair of shader texts).
    std::size_t ProgramCount() const { return programs_.size(); }

    std::uint32_t CreateTexture(int width, int height) override;
    void UploadTexture(std::uint32_t texture, int width, int height, const Color32* pixels) override;
    void SetSampler(std::uint32_t texture, FilterMode filter, WrapMode wrap) override;
    void DestroyTexture(std::uint32_t texture) override;
    std::uint32_t CreateAlphaTexture(int width, int height) override;
    void UploadAlphaTexture(std::uint32_t texture, int width, int height, const std::uint8_t* alpha) override;
    void UploadAlphaBlock(std::uint32_t texture, int width, int height, const std::uint8_t* alpha, int x, int y,
                          int blockWidth, int blockHeight) override;
    std::uint32_t CreateTexture3D(int width, int height, int depth) override;
    void UploadTexture3D(std::uint32_t texture, int width, int height, int depth, const Color32* texels) override;
    void DiscardContents(std::uint32_t target) override;
    TargetHandles CreateTarget(int width, int height, RenderTextureFormat format, int depthBits) override;
    void DestroyTarget(std::uint32_t target) override;
    void SetTarget(std::uint32_t target, const IntRect& viewport) override;
    std::uint32_t CurrentTarget() const override { return target_; }
    int ScreenWidth() const override;
    int ScreenHeight() const override;
    void Clear(bool color, const Color& value, bool depth) override;
    void Draw(const DrawCall& call) override;
    bool ReadPixels(std::uint32_t target, const IntRect& rect, std::vector<Color32>& out) override;
    void BeginFrame() override;
    void EndFrame() override;
    bool StillDrawing() override;
    void Present() override;
    // A frame that hands the very draws of the frame before (the same targets, clears, programs,
    // materials, pictures and vertices, with nothing uploaded or drawn elsewhere in between) is not
    // drawn again: its targets still hold its picture. A frame that draws to the window is always drawn.
    // On unless set off.
    void SetKeepUnchangedFrames(bool keep);
    bool FrameKept() const { return kept_; }

private:
    struct Uniform {
        std::string name;
        unsigned type = 0;
        int location = -1;
        std::string texelOf;  // "X" for a uniform named X_TexelSize
    };
    struct Program {
        unsigned id = 0;
        bool failed = false;
        int viewProj = -1;
        std::vector<Uniform> uniforms;
    };
    struct TextureObject {
        unsigned id = 0;
        int width = 0;
        int height = 0;
        bool volume = false;
        bool alpha = false;  // one channel (GL_R8), sampled as white with that alpha
        bool mipmapped = false;  // trilinear: its smaller levels are made again after each upload
        // Per block of kOpaqueBlock x kOpaqueBlock texels (row by row, bottom first): every texel of the
        // last upload wholly opaque. Empty for what was never uploaded from pixels (targets, alpha).
        std::vector<bool> opaqueBlocks;
        bool Opaque(float u0, float v0, float u1, float v1) const;
    };
    static constexpr int kOpaqueBlock = 8;
    struct TargetObject {
        unsigned framebuffer = 0;
        unsigned depthBuffer = 0;
        std::uint32_t color = 0;  // our texture id
        int width = 0;
        int height = 0;
        bool readable = false;  // 8-bit colour
    };

    // A frame's work, kept until its end to be drawn or, unchanged, left out.
    struct Command {
        enum class Kind { Target, Clear, Discard, Draw } kind = Kind::Draw;
        std::uint32_t target = 0;
        IntRect viewport;
        bool color = false, depth = false;
        Color value;
        DrawCall call;  // its spans empty: the vertices are held by its owner, or copied
        // Once drawn, the material is only watched: a picture let go is not held up by a frame drawn.
        const MaterialState* materialKey = nullptr;
        std::weak_ptr<const MaterialState> drawnMaterial;
        std::span<const Vertex> heldVertices;
        std::size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    };
    struct FrameStart {
        std::uint32_t target = 0;
        IntRect viewport;
    };
    struct Journal {
        FrameStart start;  // the target bound when the frame began
        std::vector<Command> commands;
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
        std::vector<MaterialProperty> globals;  // their pictures watched the same way once drawn
        std::vector<std::pair<const Texture*, std::weak_ptr<Texture>>> globalPictures;
        bool toScreen = false;
        bool valid = false;  // the targets hold what it drew
        void Clear();
        // Drawn: what it holds of materials and pictures becomes what it watches.
        void LetGo();
        std::span<const Vertex> VerticesOf(const Command& c) const;
    };
    void SetTargetNow(std::uint32_t target, const IntRect& viewport);
    void ClearNow(bool color, const Color& value, bool depth);
    void DiscardNow(std::uint32_t target);
    void DrawNow(const DrawCall& call);
    // Something besides the frame's draws changes what the device holds: the frame so far is drawn and
    // the rest drawn as it comes, and the next frame is drawn whatever it holds.
    void Interrupt();
    // Something besides the frame's draws changed: the next frame is drawn whatever it holds.
    void Touch();
    // A picture changes: the frame so far is drawn first only when one of its draws samples it.
    void InterruptIfSampled(std::uint32_t texture);
    bool JournalSamples(std::uint32_t texture) const;
    void Replay(const Journal& journal);
    // Marks in hidden_ the quads of the journal that opaque quads drawn later in the same target cover
    // whole: what they would draw is painted over before anything reads it.
    void FindHidden(const Journal& journal);
    static bool SameFrame(const Journal& a, const Journal& b);

    bool keepUnchanged_ = true;
    bool journaling_ = false;
    bool touched_ = true;  // changed since the last frame drawn, besides by its draws
    bool kept_ = false;
    Journal journal_, shown_;
    FrameStart frameStart_;

    GlDevice() = default;
    bool Init(std::string* error);
    Program& ProgramFor(const ShaderDesc& shader, int pass);
    void ProbeTargetFormats();
    unsigned GlTexture(std::uint32_t texture) const;
    const TextureObject* FindTexture(std::uint32_t texture) const;
    void WarmSpriteSampling(const Vertex& at);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
    DeviceCaps caps_;
    bool formatOk_[16] = {};
    std::uint32_t nextId_ = 1;
    std::unordered_map<std::uint32_t, TextureObject> textures_;
    std::unordered_map<std::uint32_t, TargetObject> targets_;
    // One program per distinct pair of texts: shaders registered again (each client of a process registers
    // its own) share it, and a pass at the address of a dead one never takes the dead one's program.
    std::map<std::string, Program> programs_;
    struct PassProgram {
        const std::string* source = nullptr;  // its key in programs_
        Program* program = nullptr;
    };
    std::map<const ShaderPass*, PassProgram> passPrograms_;
    std::uint32_t target_ = 0;
    IntRect viewport_;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    unsigned ibo_ = 0;
    unsigned meshIbo_ = 0;
    std::size_t indexQuads_ = 0;
    std::size_t vertexBytes_ = 0;  // the vertex buffer's size; it only grows
    unsigned white_ = 0;
    bool spriteSamplingWarm_ = false;
    // Per draw command of the journal replayed, its hidden quads (empty: none hidden).
    std::vector<std::vector<bool>> hidden_;
    // Per draw command, the clips it is drawn in instead of its own when an opaque box drawn later
    // covers much of it (what lies outside the box; empty: drawn as it is).
    std::vector<std::vector<IntRect>> pieces_;
    std::vector<std::size_t> splitAt_;  // the quads before it are drawn in the pieces, the rest as they are
    // Per draw command of a blending pass, its quads proven opaque over every pixel they touch (empty:
    // none): blending them gives the very pixels they bring, so they are drawn with blending off.
    std::vector<std::vector<std::uint8_t>> opaque_;
    std::vector<std::uint8_t> shownOpaque_;  // of the quads left in, as shownVertices_
    bool blendOff_ = false;  // DrawNow draws with blending off whatever the pass says
    // Draws a command's quads, its runs of opaque ones with blending off.
    void DrawRuns(const DrawCall& call, std::span<const std::uint8_t> opaque);
    std::vector<Vertex> shownVertices_;  // a draw's vertices without its hidden quads
    // The fence after the last frame shown (a GLsync): the next one waits for it.
    void* shownFence_ = nullptr;
    void* endedFence_ = nullptr;  // after the last frame ended
};

}  // namespace render
