#pragma once
// OpenGL ES 3.0 through SDL2: a desktop window, or with SDL_VIDEODRIVER=offscreen the same frames with
// no display (Mesa's software rasteriser).
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/backend/Device.h"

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
    void EndFrame() override;
    bool StillDrawing() override;
    void Present() override;

    // Frames left out because they would have drawn what the window already shows: every command as
    // in the frame shown last (nothing moved, no texture changed), each target cleared before it is
    // drawn on. The window keeps its picture and the targets theirs.
    std::uint64_t FramesShownAgain() const { return shownAgain_; }
    // The next frame is drawn whatever it holds (the window was uncovered or resized).
    void RedrawNext() { redraw_ = true; }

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
    };
    struct TargetObject {
        unsigned framebuffer = 0;
        unsigned depthBuffer = 0;
        std::uint32_t color = 0;  // our texture id
        int width = 0;
        int height = 0;
        bool readable = false;  // 8-bit colour
    };

    // A draw with every value its program reads resolved (material, global properties, textures), so
    // that it can be run later as it would have run now, and compared with the one at its place in the
    // frame shown last.
    struct UniformValue {
        std::uint32_t texture = 0;
        Vec4 vector;
        Mat4 matrix;
        friend bool operator==(const UniformValue&, const UniformValue&) = default;
    };
    struct Command {
        enum class Kind { Target, Clear, Draw, Discard, End };
        Kind kind = Kind::Target;
        std::uint32_t target = 0;
        IntRect viewport;
        std::uint32_t bound = 0;  // Discard: the target bound meanwhile
        bool color = false, depth = false;  // Clear
        Color value;
        Program* program = nullptr;  // Draw
        BlendMode blend = BlendMode::Off;
        bool depthTest = false, depthWrite = false;
        bool sprite = false;
        Mat4 viewProj;
        std::optional<IntRect> clip;
        std::vector<UniformValue> uniforms;
        std::span<const Vertex> vertices;
        std::shared_ptr<const void> owner;  // holds `vertices` unchanged; else they are in `copy`
        std::vector<Vertex> copy;
        std::vector<std::uint32_t> indices;
    };
    // What this frame did to a target so far, for whether running the frame again draws the same.
    struct TargetUse {
        std::uint32_t target = 0;
        std::optional<IntRect> cleared;  // colour cleared over this rectangle
        bool depthCleared = false;
        bool depthTested = false;  // tested before a clear of the depth
        bool depthWritten = false;
    };

    GlDevice() = default;
    bool Init(std::string* error);
    // The next command slot of the frame (the frame starts with the target then bound).
    Command& NextCommand(Command::Kind kind);
    // Runs the command now, or holds it while the frame so far is the one shown.
    void Record();
    void Execute(const Command& command);
    // Something a frame's commands do not show changed (a texture's pixels, a target made): what is
    // held is run first, and the frame is drawn.
    void Changed();
    void RunHeld();
    static bool Same(const Command& a, const Command& b);
    // False when running the command again might not draw what it drew the first time.
    bool Repeatable(const Command& command);
    TargetUse& UseOf(std::uint32_t target);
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
    // The fence after the last frame shown (a GLsync): the next one waits for it.
    void* shownFence_ = nullptr;
    void* endedFence_ = nullptr;  // after the last frame ended

    // The commands of the frame on screen, and of this one so far (slots reused from frame to frame).
    std::vector<Command> shown_, frame_;
    std::size_t shownCount_ = 0, frameCount_ = 0;
    bool inFrame_ = false;
    // While true, this frame's commands match the shown ones and are held, not run.
    bool matching_ = false;
    bool changed_ = true;         // since the shown frame was drawn, before this frame began
    bool changedInFrame_ = false;  // while this frame was recorded (its first commands saw it unchanged)
    bool redraw_ = false;
    bool overflowed_ = false;  // this frame's commands were too many to keep
    std::vector<TargetUse> uses_;
    std::vector<std::uint32_t> sampled_;  // textures the held commands sample
    std::uint64_t shownAgain_ = 0;
};

}  // namespace render
