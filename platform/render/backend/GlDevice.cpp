/*
 * Draws through OpenGL ES 3 into an SDL window and can hold a frame back to save work. With
 * unchanged frames kept, target changes, clears, discards and draws between BeginFrame and
 * EndFrame are written to a journal. EndFrame compares it with the last journal drawn and either
 * keeps the pictures as they are or replays it, leaving out quads that later opaque ones cover.
 * Changes to textures and targets mark the last frame as stale, and play the waiting commands
 * early where these could be affected. Callers hold the device's own ids, which tables map to GL
 * names.
 */
#include "platform/render/backend/GlDevice.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/render/backend/Log.h"
#include "platform/render/backend/MaterialState.h"
#include "platform/render/backend/ShaderLibrary.h"
#include "platform/render/backend/Texture.h"

namespace render {

namespace {

// Attribute slots shared by Init, which lays out the vertex array, and ProgramFor, which binds the
// shader inputs to them before linking. One vertex array therefore fits the programs made here.
constexpr GLuint kPosition = 0, kUv = 1, kColor = 2, kUv2 = 3;
// The levels a trilinear texture keeps under its own.
constexpr int kSmallerLevels = 1;

std::string ShaderLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing NUL, which stays in the returned string. The minimum of 1
    // keeps the buffer from being empty when there is no log.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    if (program)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    return log;
}

// Gives a shader object that the caller must delete, or 0 with the driver's log in error.
GLuint Compile(GLenum kind, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = ShaderLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

void ApplyBlend(BlendMode mode) {
    if (mode == BlendMode::Off) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    // With GL_MAX the blend factors have no effect; the larger of source and target is taken per
    // channel.
    glBlendEquation(mode == BlendMode::Maximum ? GL_MAX : GL_FUNC_ADD);
    switch (mode) {
        case BlendMode::Maximum: glBlendFunc(GL_ONE, GL_ONE); break;
        case BlendMode::Alpha:
            // Alpha has its own factors so that the target's coverage adds up: 0.5 over an opaque
            // target gives 0.5 + 0.5 x 1 = 1. Using the source alpha for both would give 0.25 +
            // 0.5 = 0.75 and leave a hole.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive: glBlendFunc(GL_ONE, GL_ONE); break;
        case BlendMode::AlphaAdditive: glBlendFunc(GL_SRC_ALPHA, GL_ONE); break;
        // The colour already carries its alpha, so it is added whole and the target alone is
        // weighed down.
        case BlendMode::Premultiplied: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
        // Source times target: 0.5 over 0.8 leaves 0.4.
        case BlendMode::Multiply: glBlendFunc(GL_DST_COLOR, GL_ZERO); break;
        case BlendMode::Off: break;
    }
}

// Per block of `block` x `block` texels, whether every texel is wholly opaque.
std::vector<bool> OpaqueBlocks(int width, int height, const Color32* pixels, int block) {
    // Rounds up so that a partial block at the edge gets an entry: 100 texels in blocks of 32 make
    // (100 + 31) / 32 = 4.
    const int bx = (width + block - 1) / block, by = (height + block - 1) / block;
    std::vector<bool> blocks(static_cast<std::size_t>(bx) * by, true);
    std::vector<char> row(static_cast<std::size_t>(bx));
    for (int y0 = 0; y0 < height; y0 += block) {
        // One flag per block across, gathered over the block's lines before being stored; a single
        // texel with alpha below 255 clears it.
        std::fill(row.begin(), row.end(), 1);
        for (int y = y0; y < std::min(y0 + block, height); ++y) {
            const Color32* line = pixels + static_cast<std::size_t>(y) * width;
            for (int x = 0; x < width; ++x)
                if (line[x].a != 255) row[static_cast<std::size_t>(x / block)] = 0;
        }
        // Blocks are stored row by row, bx to a row. TextureObject::Opaque works out the same
        // stride when it looks them up.
        for (int x = 0; x < bx; ++x) blocks[static_cast<std::size_t>(y0 / block) * bx + x] = row[static_cast<std::size_t>(x)] != 0;
    }
    return blocks;
}

}  // namespace

// Tells whether sampling inside the given texture coordinates can meet nothing but opaque texels.
// False also covers the cases where that is not known, so callers may rely on true alone.
bool GlDevice::TextureObject::Opaque(float u0, float v0, float u1, float v1) const {
    // No block map exists after an upload without pixels or for a target's picture, and a smaller
    // mip level mixes in texels from beyond the rectangle.
    if (opaqueBlocks.empty() || alpha || volume || mipmapped) return false;
    constexpr float kSlack = 1e-4f;
    // Coordinates past the picture would depend on the wrap mode, so they are refused; the slack
    // forgives rounding at the edges.
    if (u0 < -kSlack || v0 < -kSlack || u1 > 1 + kSlack || v1 > 1 + kSlack) return false;
    // Filtering reaches a texel past the rectangle's edge, and past the picture's edge the other side's
    // texels when it repeats: then the whole row or column counts.
    int x0 = static_cast<int>(std::floor(u0 * width)) - 1, x1 = static_cast<int>(std::ceil(u1 * width)) + 1;
    int y0 = static_cast<int>(std::floor(v0 * height)) - 1, y1 = static_cast<int>(std::ceil(v1 * height)) + 1;
    // At width 64, u from 0.25 to 0.5 looks at texels 15 to 33. From u = 0 the range would start
    // at -1, so the whole row of 64 is checked.
    if (x0 < 0 || x1 > width - 1) x0 = 0, x1 = width - 1;
    if (y0 < 0 || y1 > height - 1) y0 = 0, y1 = height - 1;
    const int across = (width + kOpaqueBlock - 1) / kOpaqueBlock;
    // One block that is not wholly opaque is enough to answer no, even if its clear texel lies
    // outside the rectangle.
    for (int by = y0 / kOpaqueBlock; by <= y1 / kOpaqueBlock; ++by)
        for (int bx = x0 / kOpaqueBlock; bx <= x1 / kOpaqueBlock; ++bx)
            if (!opaqueBlocks[static_cast<std::size_t>(by) * across + bx]) return false;
    return true;
}

// Brings up video, window and context in that order, since each needs the one before. On failure
// the result is null and error, if given, says which step failed.
std::unique_ptr<GlDevice> GlDevice::Open(const WindowOptions& options, std::string* error) {
    std::unique_ptr<GlDevice> device(new GlDevice());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    device->offscreen_ = driver && std::string_view(driver) == "offscreen";
    // Attributes take effect when the window and context are created, so they must be set before
    // either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, std::clamp(options.depthBits, 0, 32));
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    // With high DPI allowed, the drawable may have more pixels than the window's nominal size,
    // which is why the screen size is read from the drawable.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden || device->offscreen_)
        flags |= SDL_WINDOW_HIDDEN;
    else
        flags |= SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // A width or height below 1 is raised to 1.
    device->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       std::max(options.width, 1), std::max(options.height, 1), flags);
    if (!device->window_) {
        if (error) *error = std::string("SDL window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // SDL also makes the new context current, which the GL calls in Init and the swap interval
    // below depend on.
    device->context_ = SDL_GL_CreateContext(device->window_);
    if (!device->context_) {
        if (error) *error = std::string("OpenGL ES 3 context: ") + SDL_GetError();
        SDL_DestroyWindow(device->window_);
        device->window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    // When Init fails, the unique_ptr destroys the device, and its destructor takes down the
    // context and window.
    if (!device->Init(error)) return nullptr;
    return device;
}

bool GlDevice::Init(std::string* error) {
    auto text = [](GLenum name) {
        const GLubyte* s = glGetString(name);
        // glGetString may return null, which must not reach the std::string constructor.
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
    };
    caps_.renderer = text(GL_RENDERER);
    caps_.version = text(GL_VERSION);
    GLint value = 0;
    // An older context does not know this query and leaves value at its 0, which the test below
    // refuses as well.
    glGetIntegerv(GL_MAJOR_VERSION, &value);
    if (value < 3) {
        if (error) *error = "the context is not OpenGL ES 3: " + caps_.version;
        return false;
    }
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &value);
    caps_.maxTextureSize = value;
    glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &value);
    caps_.maxTextureUnits = value;

    // Rows of pixels are packed without padding. At GL's default alignment of 4, a one-byte
    // texture 5 texels wide would be read as if its rows were 8 bytes long.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glDisable(GL_CULL_FACE);  // a sprite turned about y shows its back face
    // Equal depth passes, so something drawn later at the same depth lands on top of what was
    // there.
    glDepthFunc(GL_LEQUAL);

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // Bound before the rest because the vertex array records the attribute layout, the buffer
    // behind each attribute and the index buffer binding.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kUv);
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    // Normalised, so a colour byte of 255 reaches the program as 1.0.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(kUv2);
    glVertexAttribPointer(kUv2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, u2)));
    // Mesh indices get a buffer of their own, so that they do not overwrite the quad pattern kept
    // in ibo_.
    glGenBuffers(1, &meshIbo_);

    const Color32 white{255, 255, 255, 255};
    // A single white texel stands in where a program samples a 2D texture that is not set, leaving
    // tints unchanged.
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    // GL's default minifying filter expects mip levels; without this the one-level texture would
    // be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // Comes after the size limit is read, because the probe goes through CreateTarget, which
    // checks sizes against it.
    ProbeTargetFormats();
    caps_.renderTargets = formatOk_[static_cast<int>(RenderTextureFormat::ARGB32)];
    // Full-screen effects need no more here than an 8-bit colour target.
    caps_.imageEffects = caps_.renderTargets;
    caps_.depthTextures = formatOk_[static_cast<int>(RenderTextureFormat::Depth)];
    caps_.halfFloatTargets = formatOk_[static_cast<int>(RenderTextureFormat::ARGBHalf)];
    // Volume textures are core in OpenGL ES 3.0; compute needs 3.1, which this context does not ask for.
    caps_.textures3D = true;
    caps_.computeShaders = false;
    caps_.shaderLevel = 30;
    viewport_ = {0, 0, ScreenWidth(), ScreenHeight()};
    // Starts with the whole drawable as the viewport, matching viewport_ and the window as target.
    glViewport(0, 0, viewport_.width, viewport_.height);
    return true;
}

// Answers format questions by building a small target of each kind, so they hold for this driver.
void GlDevice::ProbeTargetFormats() {
    for (RenderTextureFormat f : {RenderTextureFormat::ARGB32, RenderTextureFormat::Depth, RenderTextureFormat::ARGBHalf,
                                  RenderTextureFormat::Default, RenderTextureFormat::RGHalf}) {
        // Claimed as supported for the moment, since CreateTarget refuses formats not marked so;
        // the real answer replaces it two lines down.
        formatOk_[static_cast<int>(f)] = true;
        TargetHandles h = CreateTarget(4, 4, f, 0);
        formatOk_[static_cast<int>(f)] = h.target != 0;
        if (h.target) DestroyTarget(h.target);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GlDevice::SupportsRenderTextureFormat(RenderTextureFormat format) const {
    int index = static_cast<int>(format);
    // The bounds keep a stray enum value from indexing outside the table.
    return index >= 0 && index < 16 && formatOk_[index];
}

bool GlDevice::IsShaderSupported(const ShaderDesc& shader) {
    if (shader.passes.empty()) return false;
    // Asking builds the programs, and results are cached, failures too, so a later draw with the
    // same texts does not compile again.
    for (int pass = 0; pass < static_cast<int>(shader.passes.size()); ++pass)
        if (ProgramFor(shader, pass).failed) return false;
    return true;
}

GlDevice::~GlDevice() {
    {
        // What the kept frames hold (materials and their pictures) lets go while the device still works.
        journaling_ = false;
        // Moved into locals that die at the closing brace below. Whatever they release may call
        // back into the device, so its tables and context must still be there.
        Journal held[2] = {std::move(journal_), std::move(shown_)};
    }
    if (context_) {
        for (auto& [id, t] : targets_) {
            // The colour pictures are not deleted here: they are entries of textures_ and go in
            // the next loop.
            glDeleteFramebuffers(1, &t.framebuffer);
            if (t.depthBuffer) glDeleteRenderbuffers(1, &t.depthBuffer);
        }
        for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
        for (auto& [pass, p] : programs_)
            if (p.id) glDeleteProgram(p.id);
        glDeleteTextures(1, &white_);
        if (shownFence_) glDeleteSync(static_cast<GLsync>(shownFence_));
        if (endedFence_) glDeleteSync(static_cast<GLsync>(endedFence_));
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ibo_);
        glDeleteBuffers(1, &meshIbo_);
        glDeleteVertexArrays(1, &vao_);
        // GL objects go before their context, and the context before the window it draws to.
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int GlDevice::ScreenWidth() const {
    int w = 0, h = 0;
    // Asked afresh at each call, in pixels, so a resized window is seen at once.
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int GlDevice::ScreenHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

std::uint32_t GlDevice::CreateTexture(int width, int height) {
    Touch();  // a new object: no draw of the frame so far uses it
    // Refusals return 0, which callers take as failure.
    if (width <= 0 || height <= 0 || width > caps_.maxTextureSize || height > caps_.maxTextureSize) return 0;
    TextureObject t;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    // Reserves storage without contents; the texels are undefined until an upload.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // No smaller levels exist yet, so the filter must not ask for them or the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    t.width = width;
    t.height = height;
    // Textures and targets draw ids from one counter, so an id freed earlier is not handed to a
    // newer object.
    std::uint32_t id = nextId_++;
    textures_[id] = t;
    return id;
}

void GlDevice::UploadTexture(std::uint32_t texture, int width, int height, const Color32* pixels) {
    // Must come before the pixels change: waiting draws that sample this texture are to show its
    // old picture.
    InterruptIfSampled(texture);
    auto it = textures_.find(texture);
    if (it == textures_.end() || width <= 0 || height <= 0) return;
    glBindTexture(GL_TEXTURE_2D, it->second.id);
    // Same size writes into the existing storage; another size gives the same GL name new storage,
    // so the id stays good.
    if (width == it->second.width && height == it->second.height) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        it->second.width = width;
        it->second.height = height;
    }
    // Smaller levels are made from the full one, so they would go on showing the old picture
    // without this.
    if (it->second.mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
    // The map is made while the pixels are at hand; FindHidden later asks it whether a quad can
    // cover what lies below.
    if (pixels) it->second.opaqueBlocks = OpaqueBlocks(width, height, pixels, kOpaqueBlock);
    else it->second.opaqueBlocks.clear();
}

std::uint32_t GlDevice::CreateAlphaTexture(int width, int height) {
    Touch();  // a new object: no draw of the frame so far uses it
    if (width <= 0 || height <= 0 || width > caps_.maxTextureSize || height > caps_.maxTextureSize) return 0;
    TextureObject t;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    // One byte a texel, a quarter of what RGBA takes.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    // Programs read it as an RGBA texture of white with the coverage as alpha.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    t.width = width;
    t.height = height;
    // Steers later uploads to the one-byte path and rules the texture out as an opaque cover.
    t.alpha = true;
    std::uint32_t id = nextId_++;
    textures_[id] = t;
    return id;
}

void GlDevice::UploadAlphaTexture(std::uint32_t texture, int width, int height, const std::uint8_t* alpha) {
    InterruptIfSampled(texture);
    auto it = textures_.find(texture);
    if (it == textures_.end() || width <= 0 || height <= 0 || !alpha) return;
    if (!it->second.alpha) {
        // A four-channel texture cannot take single bytes, so the base class widens them to white
        // texels and sends those through UploadTexture.
        Device::UploadAlphaTexture(texture, width, height, alpha);
        return;
    }
    glBindTexture(GL_TEXTURE_2D, it->second.id);
    if (width == it->second.width && height == it->second.height) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RED, GL_UNSIGNED_BYTE, alpha);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, alpha);
        it->second.width = width;
        it->second.height = height;
    }    if (it->second.mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
}

// alpha points at the whole picture, width x height, of which the given block changed. Sending the
// block alone spares a large atlas a full upload when a small part changes.
void GlDevice::UploadAlphaBlock(std::uint32_t texture, int width, int height, const std::uint8_t* alpha, int x, int y,
                                int blockWidth, int blockHeight) {
    InterruptIfSampled(texture);
    auto it = textures_.find(texture);
    if (it == textures_.end() || !alpha || !it->second.alpha || width != it->second.width || height != it->second.height) {
        // A different size or kind of texture cannot be patched, so the whole picture goes up;
        // that path also handles a null alpha.
        UploadAlphaTexture(texture, width, height, alpha);
        return;
    }
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    // Cuts the block to the picture: x = -2 with a width of 10 covers columns 0 to 7. A negative
    // width counts as 0 and ends at the test below.
    const int x1 = std::min(x + std::max(blockWidth, 0), width), y1 = std::min(y + std::max(blockHeight, 0), height);
    if (x0 >= x1 || y0 >= y1) return;
    glBindTexture(GL_TEXTURE_2D, it->second.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Tells GL how to find the block inside the full picture: rows are width bytes apart and the
    // first texel lies at (x0, y0). In a picture 256 wide, (8, 2) starts at byte 2 x 256 + 8 =
    // 520.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, width);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, x0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, y0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x0, y0, x1 - x0, y1 - y0, GL_RED, GL_UNSIGNED_BYTE, alpha);
    // Other uploads pass tightly packed rows, including the smaller levels below, so these
    // settings must go back to 0 or the next upload would read the wrong bytes.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    if (!it->second.mipmapped) return;
    // The smaller levels under the block, each texel the mean of the four above it: glGenerateMipmap
    // would remake the whole texture's (milliseconds for a font's atlas, on the frame a window opens).
    const int align = 1 << kSmallerLevels;
    // Widens the block to whole pairs of texels, since one texel below depends on two across and
    // two down. Columns 5 to 8 (x0 = 5, x1 = 9) become 4 to 9 (lx0 = 4, lx1 = 10).
    int lx0 = x0 / align * align, ly0 = y0 / align * align;
    int lx1 = std::min((x1 + align - 1) / align * align, width), ly1 = std::min((y1 + align - 1) / align * align, height);
    int upW = width, upH = height;
    const std::uint8_t* up = alpha;
    std::vector<std::uint8_t> above, level;
    for (int l = 1; l <= kSmallerLevels; ++l) {
        // Halves rounding down, with at least 1, as GL sizes its mip levels.
        const int w = std::max(upW / 2, 1), h = std::max(upH / 2, 1);
        // The block's bounds one level down: columns 4 up to 10 become 2 up to 5. The max keeps at
        // least one texel when the range would shrink to nothing.
        const int bx0 = lx0 / 2, by0 = ly0 / 2, bx1 = std::max((lx1 + 1) / 2, bx0 + 1), by1 = std::max((ly1 + 1) / 2, by0 + 1);
        // With an odd width the last column may have no texel below it. At width 5 the level has 2
        // columns; a change in column 4 maps to column 2, which gives bw = 0, and there is nothing
        // to update.
        const int bw = std::min(bx1, w) - bx0, bh = std::min(by1, h) - by0;
        if (bw <= 0 || bh <= 0) break;
        // `up` is the level above over [lx0, lx1) x [ly0, ly1) (the whole texture for the first).
        const int upStride = l == 1 ? upW : lx1 - lx0, upX = l == 1 ? 0 : lx0, upY = l == 1 ? 0 : ly0;
        level.assign(static_cast<std::size_t>(bw) * bh, 0);
        for (int j = 0; j < bh; ++j)
            for (int i = 0; i < bw; ++i) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        // Clamps to the last source column, so a side of one texel is read twice
                        // instead of past its end. Subtracting upX turns a texture column into one
                        // of the buffer that up points at.
                        const int sx = std::min(2 * (bx0 + i) + dx, std::min(upW, lx1) - 1) - upX;
                        const int sy = std::min(2 * (by0 + j) + dy, std::min(upH, ly1) - 1) - upY;
                        sum += up[static_cast<std::size_t>(sy) * upStride + sx];
                    }
                // Adding 2 rounds to the nearest value: 10, 11, 11, 11 sum to 43, and 45 / 4 gives
                // 11 where 43 / 4 would give 10.
                level[static_cast<std::size_t>(j) * bw + i] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        glTexSubImage2D(GL_TEXTURE_2D, l, bx0, by0, bw, bh, GL_RED, GL_UNSIGNED_BYTE, level.data());
        // The level just made becomes the source of the next, and its bounds replace the old ones
        // below; the swap reuses both buffers.
        above.swap(level);
        up = above.data();
        upW = w;
        upH = h;
        lx0 = bx0;
        ly0 = by0;
        lx1 = bx0 + bw;
        ly1 = by0 + bh;
    }
}

void GlDevice::SetSampler(std::uint32_t texture, FilterMode filter, WrapMode wrap) {
    // Filter and wrap belong to the texture object, so a change here would also alter waiting
    // draws that sample it.
    InterruptIfSampled(texture);
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    const GLenum kind = it->second.volume ? GL_TEXTURE_3D : GL_TEXTURE_2D;
    glBindTexture(kind, it->second.id);
    // Point takes the nearest texel; the other modes filter linearly.
    const GLint f = filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint w = wrap == WrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    // Trilinear keeps smaller levels, so that a texture drawn well under its size (a font's glyphs at a
    // small label's size) averages its texels rather than skipping thin strokes between samples.
    const bool mipmapped = filter == FilterMode::Trilinear && !it->second.volume;
    // Remembered so that later uploads remake the smaller levels and Opaque stops vouching for the
    // texture.
    it->second.mipmapped = mipmapped;
    glTexParameteri(kind, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : f);
    // One smaller level serves down to a quarter of the size (its bilinear taps still touch every texel)
    // and keeps small text as sharp as it can be; a block's is made on the CPU.
    if (!it->second.volume) glTexParameteri(kind, GL_TEXTURE_MAX_LEVEL, mipmapped ? kSmallerLevels : 1000);
    // Enlarging has no use for smaller levels, so GL accepts plain nearest or linear here.
    glTexParameteri(kind, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(kind, GL_TEXTURE_WRAP_S, w);
    glTexParameteri(kind, GL_TEXTURE_WRAP_T, w);
    if (it->second.volume) glTexParameteri(kind, GL_TEXTURE_WRAP_R, w);
    // Builds the levels from what the texture holds now; pictures uploaded later refresh them.
    if (mipmapped) glGenerateMipmap(kind);
}

std::uint32_t GlDevice::CreateTexture3D(int width, int height, int depth) {
    Touch();  // a new object: no draw of the frame so far uses it
    GLint limit = 0;
    // Volumes have their own size limit, apart from the one for flat textures.
    glGetIntegerv(GL_MAX_3D_TEXTURE_SIZE, &limit);
    if (width <= 0 || height <= 0 || depth <= 0 || width > limit || height > limit || depth > limit) return 0;
    TextureObject t;
    // Marks the object so that sampler setup and draws use the 3D binding point for it; a flat
    // sampler gets white instead.
    t.volume = true;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_3D, t.id);
    glTexImage3D(GL_TEXTURE_3D, 0, GL_RGBA8, width, height, depth, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_3D, 0);
    t.width = width;
    t.height = height;
    std::uint32_t id = nextId_++;
    textures_[id] = t;
    return id;
}

void GlDevice::UploadTexture3D(std::uint32_t texture, int width, int height, int depth, const Color32* texels) {
    InterruptIfSampled(texture);
    auto it = textures_.find(texture);
    // A flat texture's id is refused, since a GL name cannot change its kind once bound.
    if (it == textures_.end() || !it->second.volume || width <= 0 || height <= 0 || depth <= 0) return;
    glBindTexture(GL_TEXTURE_3D, it->second.id);
    // Storage is given anew at each upload, so the size may differ from the one at creation.
    glTexImage3D(GL_TEXTURE_3D, 0, GL_RGBA8, width, height, depth, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    glBindTexture(GL_TEXTURE_3D, 0);
    it->second.width = width;
    it->second.height = height;
}

void GlDevice::DiscardNow(std::uint32_t target) {
    auto it = targets_.find(target);
    // The screen has no entry in the table, so discarding target 0 does nothing.
    if (it == targets_.end()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, it->second.framebuffer);
    const GLenum attachment = GL_COLOR_ATTACHMENT0;
    // Tells the driver that the colour contents may be dropped; reading them afterwards gives
    // undefined values until something is drawn.
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &attachment);
    // The current target is bound again, or the next draw would land in the discarded one. Id 0 is
    // not in the table and falls back to the window.
    auto current = targets_.find(target_);
    glBindFramebuffer(GL_FRAMEBUFFER, current != targets_.end() ? current->second.framebuffer : 0);
}

void GlDevice::DestroyTexture(std::uint32_t texture) {
    // Plays the waiting commands without asking whether they sample this texture, as its GL object
    // is about to go.
    Interrupt();
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    glDeleteTextures(1, &it->second.id);
    textures_.erase(it);
}

Device::TargetHandles GlDevice::CreateTarget(int width, int height, RenderTextureFormat format, int depthBits) {
    Touch();  // a new object: no draw of the frame so far uses it
    // An empty result, with both ids 0, means failure.
    if (!SupportsRenderTextureFormat(format) || width <= 0 || height <= 0 || width > caps_.maxTextureSize ||
        height > caps_.maxTextureSize)
        return {};
    // Format and type must suit the internal format even though no pixels are passed, or GL ES
    // rejects the allocation. The defaults serve the 8-bit formats.
    GLenum internal = GL_RGBA8, pixelFormat = GL_RGBA, type = GL_UNSIGNED_BYTE;
    const bool depthOnly = format == RenderTextureFormat::Depth;
    switch (format) {
        case RenderTextureFormat::ARGBHalf: internal = GL_RGBA16F; type = GL_HALF_FLOAT; break;
        case RenderTextureFormat::RGHalf: internal = GL_RG16F; pixelFormat = GL_RG; type = GL_HALF_FLOAT; break;
        case RenderTextureFormat::Depth:
            internal = GL_DEPTH_COMPONENT24; pixelFormat = GL_DEPTH_COMPONENT; type = GL_UNSIGNED_INT;
            break;
        default: break;
    }
    // Whatever target is bound (the frame's, kept while its draws wait) is bound again after.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    TextureObject t;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), width, height, 0, pixelFormat, type, nullptr);
    // Without a comparison mode, GL ES 3 does not filter depth textures linearly; such a texture
    // would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, depthOnly ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, depthOnly ? GL_NEAREST : GL_LINEAR);
    // Clamped, so that filtering at the border does not pull in the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.width = width;
    t.height = height;

    TargetObject target;
    target.width = width;
    target.height = height;
    // ReadPixels fetches RGBA bytes, which suits the 8-bit formats alone.
    target.readable = format == RenderTextureFormat::ARGB32 || format == RenderTextureFormat::Default;
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    if (depthOnly) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, t.id, 0);
        GLenum none = GL_NONE;
        // With no colour buffer attached, drawing and reading colour are turned off. This setting
        // belongs to the framebuffer, so it does not affect other targets.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    } else {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.id, 0);
        if (depthBits > 0) {
            glGenRenderbuffers(1, &target.depthBuffer);
            glBindRenderbuffer(GL_RENDERBUFFER, target.depthBuffer);
            // Up to 16 bits gives a 16-bit buffer and more gives 24: a request for 32 ends up with
            // 24.
            glRenderbufferStorage(GL_RENDERBUFFER, depthBits <= 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24,
                                  width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depthBuffer);
        }
    }
    // Asked while the new framebuffer is still bound; the earlier binding is restored before
    // either outcome.
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    if (!complete) {
        // Nothing has been entered in the tables yet, so the GL objects are freed directly.
        glDeleteFramebuffers(1, &target.framebuffer);
        if (target.depthBuffer) glDeleteRenderbuffers(1, &target.depthBuffer);
        glDeleteTextures(1, &t.id);
        return {};
    }
    std::uint32_t color = nextId_++;
    // The picture is an ordinary entry among the textures, so programs can sample it by id. It has
    // no block map and therefore does not count as opaque.
    textures_[color] = t;
    target.color = color;
    std::uint32_t id = nextId_++;
    targets_[id] = target;
    return {id, color};
}

void GlDevice::DestroyTarget(std::uint32_t target) {
    // Comes before the lookup: waiting commands may still draw into this target or sample it, and
    // they need it alive.
    Interrupt();
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    // Moves to the window before the bound framebuffer is deleted. The journal is off by now, so
    // this takes effect at once.
    if (target_ == target) SetTarget(0, {0, 0, ScreenWidth(), ScreenHeight()});
    glDeleteFramebuffers(1, &it->second.framebuffer);
    if (it->second.depthBuffer) glDeleteRenderbuffers(1, &it->second.depthBuffer);
    // Erases from textures_ alone, so the iterator into targets_ is still good for the last line.
    DestroyTexture(it->second.color);
    targets_.erase(it);
}

void GlDevice::SetTargetNow(std::uint32_t target, const IntRect& viewport) {
    auto it = targets_.find(target);
    // An id that is not known draws to the window. After this line a nonzero target has been
    // found, which is what lets the bind below use the iterator.
    if (it == targets_.end()) target = 0;
    // Setting the same target again, perhaps with another viewport, does not count as a change.
    if (target != target_) ++stats_.targetChanges;
    glBindFramebuffer(GL_FRAMEBUFFER, target ? it->second.framebuffer : 0);
    target_ = target;
    viewport_ = viewport;
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
}

void GlDevice::ClearNow(bool color, const Color& value, bool depth) {
    GLbitfield mask = 0;
    if (color) {
        glClearColor(value.r, value.g, value.b, value.a);
        // The clear obeys the write masks, so they are opened first.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        // DrawNow leaves depth writing off after a pass that does not write depth; the clear would
        // then leave the depth buffer untouched.
        glDepthMask(GL_TRUE);
        glClearDepthf(1.0f);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (!mask) return;
    // glClear ignores the viewport but respects the scissor, so the scissor is set to the viewport
    // to keep the clear inside it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
    glClear(mask);
    glDisable(GL_SCISSOR_TEST);
}

// Finds the program for a pass through two caches: first by the pass's address, then by the shader
// texts. Compiling happens when both miss. The result may be marked failed, which callers must
// check before using it.
GlDevice::Program& GlDevice::ProgramFor(const ShaderDesc& shader, int pass) {
    const ShaderPass* key = &shader.passes[static_cast<std::size_t>(pass)];
    // The texts as the programs are keyed: vertex, a NUL, fragment.
    auto sameTexts = [key](const std::string& source) {
        // Checks that the pass at this address still has the texts its program was made from. A
        // vertex text of 100 characters and a fragment text of 50 are stored as 151, with the NUL
        // between them.
        const std::size_t v = key->vertex.size();
        return source.size() == v + 1 + key->fragment.size() && source.compare(0, v, key->vertex) == 0 &&
               source[v] == '\0' && source.compare(v + 1, std::string::npos, key->fragment) == 0;
    };
    PassProgram& known = passPrograms_[key];
    // The usual way out for a draw: no key is built and no large map is searched.
    if (known.program && sameTexts(*known.source)) return *known.program;
    std::string source = key->vertex;
    source += '\0';
    source += key->fragment;
    auto [found, made] = programs_.try_emplace(std::move(source));
    // Remembers where the entry lives for the next draw. This relies on programs_ keeping its
    // entries in place as it grows.
    known = {&found->first, &found->second};
    // Another pass with the same texts already made the program, or already failed to, and its
    // result is shared.
    if (!made) return found->second;
    Program& p = found->second;
    std::string error;
    GLuint vs = Compile(GL_VERTEX_SHADER, key->vertex, error);
    // Skipped when the vertex shader failed, so error keeps the first message.
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, key->fragment, error) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        LogError("shader \"" + shader.name + "\" pass " + std::to_string(pass) + " does not compile: " + error);
        // The entry stays with this mark, so a broken shader is logged once and not compiled again
        // at each draw.
        p.failed = true;
        return p;
    }
    p.id = glCreateProgram();
    glAttachShader(p.id, vs);
    glAttachShader(p.id, fs);
    // Takes effect at linking, so these calls must come before it.
    glBindAttribLocation(p.id, kPosition, "a_position");
    glBindAttribLocation(p.id, kUv, "a_uv");
    glBindAttribLocation(p.id, kColor, "a_color");
    glBindAttribLocation(p.id, kUv2, "a_uv2");
    glLinkProgram(p.id);
    // GL keeps attached shaders until the program itself is deleted, so letting go of them here
    // loses nothing.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        LogError("shader \"" + shader.name + "\" pass " + std::to_string(pass) + " does not link: " +
                 ShaderLog(p.id, true));
        glDeleteProgram(p.id);
        // Back to 0, so the destructor does not delete it a second time.
        p.id = 0;
        p.failed = true;
        return p;
    }
    // Is -1 when the program does not use the matrix; DrawNow tests for that.
    p.viewProj = glGetUniformLocation(p.id, "u_viewProj");
    GLint count = 0;
    // GL lists active uniforms, so those declared but unused take no time in a draw.
    glGetProgramiv(p.id, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[256];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(p.id, static_cast<GLuint>(i), sizeof name, &length, &size, &type, name);
        Uniform u;
        u.name.assign(name, static_cast<std::size_t>(length));
        // The camera matrix comes from the draw call, not from material properties, so it stays
        // out of the list.
        if (u.name == "u_viewProj") continue;
        // GL reports arrays as "name[0]"; cutting at the bracket gives the name that properties
        // are looked up by.
        if (auto bracket = u.name.find('['); bracket != std::string::npos) u.name.resize(bracket);
        u.type = type;
        u.location = glGetUniformLocation(p.id, u.name.c_str());
        constexpr std::string_view suffix = "_TexelSize";
        // "_MainTex_TexelSize" yields "_MainTex", so DrawNow can fill the value from that
        // texture's size when no property sets it.
        if (u.name.size() > suffix.size() && u.name.ends_with(suffix))
            u.texelOf = u.name.substr(0, u.name.size() - suffix.size());
        p.uniforms.push_back(std::move(u));
    }
    return p;
}

const GlDevice::TextureObject* GlDevice::FindTexture(std::uint32_t texture) const {
    auto it = textures_.find(texture);
    return it == textures_.end() ? nullptr : &it->second;
}

unsigned GlDevice::GlTexture(std::uint32_t texture) const {
    const TextureObject* t = FindTexture(texture);
    // An id that is not known gives the white texture, so a draw can go ahead without it.
    return t ? t->id : white_;
}

// Issues one draw at once: checks the call, sets up program, blending, depth and clip, fills the
// uniforms, sends the vertices and draws. A call that is malformed or whose shader failed is
// dropped without a sound.
void GlDevice::DrawNow(const DrawCall& call) {
    const bool indexed = !call.indices.empty();
    // Vertices past the last full four are ignored: 10 make 2 quads.
    const std::size_t quads = call.vertices.size() / 4;
    if (indexed) {
        // Indices past the vertices would read outside the buffer.
        for (std::uint32_t index : call.indices)
            if (index >= call.vertices.size()) return;
    }
    if (!call.shader || (indexed ? call.indices.size() < 3 : quads == 0) || call.pass < 0 || call.pass >= static_cast<int>(call.shader->passes.size()))
        return;
    // The pass number was checked just above, as ProgramFor indexes the passes with it unchecked.
    Program& program = ProgramFor(*call.shader, call.pass);
    if (program.failed) return;
    const ShaderPass& pass = call.shader->passes[static_cast<std::size_t>(call.pass)];
    glUseProgram(program.id);
    // DrawRuns sets blendOff_ for runs of opaque quads, where blending would give the same colours
    // at more cost.
    ApplyBlend(blendOff_ ? BlendMode::Off : pass.blend);
    if (pass.depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glDepthMask(pass.depthWrite ? GL_TRUE : GL_FALSE);
    if (call.clip) {
        glEnable(GL_SCISSOR_TEST);
        // GL reports an error for a negative size; 0 clips everything away instead.
        glScissor(call.clip->x, call.clip->y, std::max(call.clip->width, 0), std::max(call.clip->height, 0));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    if (program.viewProj >= 0) glUniformMatrix4fv(program.viewProj, 1, GL_FALSE, call.viewProj.m);

    const MaterialState* material = call.material.get();
    const MaterialState& globals = GlobalProperties();
    // Unit 0 is kept for _MainTex wherever it stands in the uniform list; other samplers count up
    // from 1.
    int unit = 1;
    // Looks for a picture in order: the call's own for _MainTex, then the material, then the
    // global properties. Asking for the handle may create or upload the texture on this device.
    auto textureOf = [&](const std::string& name, bool main) -> std::uint32_t {
        if (main && call.mainTexture) return call.mainTexture;
        if (material)
            if (auto t = material->GetTexture(name)) return t->Handle(*this);
        if (auto t = globals.GetTexture(name)) return t->Handle(*this);
        return 0;
    };
    for (const Uniform& u : program.uniforms) {
        const MaterialProperty* prop = material ? material->Find(u.name) : nullptr;
        // A material's value hides the global one of the same name.
        if (!prop) prop = globals.Find(u.name);
        switch (u.type) {
            case GL_SAMPLER_2D: {
                const bool main = u.name == "_MainTex";
                const int use = main ? 0 : unit++;
                // The unit is chosen before the lookup, as an upload there binds its texture to
                // the active unit; the bind below then puts the right one in place.
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(use));
                const TextureObject* t = FindTexture(textureOf(u.name, main));
                // A volume cannot be bound to a flat sampler, so it is replaced by white, like a
                // picture that is not set.
                glBindTexture(GL_TEXTURE_2D, t && !t->volume ? t->id : white_);
                glUniform1i(u.location, use);
                break;
            }
            case GL_SAMPLER_3D: {
                const int use = unit++;
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(use));
                const TextureObject* t = FindTexture(textureOf(u.name, false));
                // An unset volume samples as zero (texture 0 is incomplete).
                glBindTexture(GL_TEXTURE_3D, t && t->volume ? t->id : 0);
                glUniform1i(u.location, use);
                break;
            }
            // A property that nobody set reads as 0.
            case GL_FLOAT: glUniform1f(u.location, prop ? prop->vector.x : 0.0f); break;
            case GL_FLOAT_VEC2: {
                Vec4 v = prop ? prop->vector : Vec4{};
                glUniform2f(u.location, v.x, v.y);
                break;
            }
            case GL_FLOAT_VEC3: {
                Vec4 v = prop ? prop->vector : Vec4{};
                glUniform3f(u.location, v.x, v.y, v.z);
                break;
            }
            case GL_FLOAT_VEC4: {
                Vec4 v;
                // An explicit property comes first, then the size of the named texture, then white
                // for the two tint names. A 256 x 128 texture gives (1/256, 1/128, 256, 128).
                if (prop) {
                    v = prop->vector;
                } else if (!u.texelOf.empty()) {
                    if (const TextureObject* t = FindTexture(textureOf(u.texelOf, u.texelOf == "_MainTex")))
                        v = {1.0f / t->width, 1.0f / t->height, float(t->width), float(t->height)};
                } else if (u.name == "_Color" || u.name == "_TintColor") {
                    v = {1, 1, 1, 1};
                }
                glUniform4f(u.location, v.x, v.y, v.z, v.w);
                break;
            }
            case GL_FLOAT_MAT4: {
                Mat4 m = prop ? prop->matrix : Mat4{};
                glUniformMatrix4fv(u.location, 1, GL_FALSE, m.m);
                break;
            }
            case GL_INT:
            // Integers are kept as the first float of the property and cut to a whole number: 2.7
            // is sent as 2.
            case GL_BOOL: glUniform1i(u.location, prop ? static_cast<int>(prop->vector.x) : 0); break;
            default: break;
        }
    }
    // Back to unit 0, so that texture binds made outside a draw land there.
    glActiveTexture(GL_TEXTURE0);

    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // One buffer, written over at each draw: given new storage for every draw, the software driver
    // allocated it and set up the vertex arrays anew each time.
    if (call.vertices.size_bytes() > vertexBytes_) {
        // Grows to at least double and at least 64 KiB, so reallocations get rare: from 65,536
        // bytes, a draw of 100,000 gets 131,072.
        vertexBytes_ = std::max<std::size_t>(call.vertices.size_bytes(), std::max<std::size_t>(vertexBytes_ * 2, 64 * 1024));
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes_), nullptr, GL_STREAM_DRAW);
    }
    // Replaces the start of the buffer; bytes beyond this draw's vertices are stale and not
    // referenced by it.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(call.vertices.size_bytes()), call.vertices.data());
    if (indexed) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIbo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(call.indices.size_bytes()), call.indices.data(),
                     GL_STREAM_DRAW);
        // Dividing and multiplying by 3 drops a partial triangle: 8 indices draw 6.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(call.indices.size() / 3 * 3), GL_UNSIGNED_INT, nullptr);
        // The quad path binds ibo_ again only when it has to grow, so the vertex array must be
        // left pointing at it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        ++stats_.drawCalls;
        return;
    }
    // Quad indices depend on a quad's position alone, so one buffer serves the quad draws and is
    // rebuilt when a draw has more quads than before.
    if (quads > indexQuads_) {
        std::size_t grow = std::max<std::size_t>(quads, std::max<std::size_t>(indexQuads_ * 2, 1024));
        std::vector<std::uint32_t> indices(grow * 6);
        for (std::uint32_t q = 0; q < grow; ++q) {
            const std::uint32_t b = q * 4;
            // Two triangles sharing the diagonal from lower left to upper right: the third quad
            // has b = 8 and gives 8, 9, 10 and 8, 10, 11.
            const std::uint32_t quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
            std::memcpy(&indices[q * 6], quad, sizeof quad);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        indexQuads_ = grow;
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.quads += static_cast<int>(quads);
    // Runs after the real draw, which has already set the program, uniforms and quad indices that
    // the warm-up borrows.
    if (!spriteSamplingWarm_ && call.shader->name == builtin::Sprite) WarmSpriteSampling(call.vertices.front());
}

// The software rasteriser compiles a program again for each kind of picture it samples (sides a power
// of two or not, clamped or repeated) and for blending on or off, in the draw that first meets it: 30 ms
// and more of the frame that first shows, say, a window's first icon or its first opaque backing drawn
// unblended. The first sprite draw meets every kind at once, with a quad of no area in the same target,
// blended as it is and unblended, so that later pictures find their programs made.
void GlDevice::WarmSpriteSampling(const Vertex& at) {
    // Set first, so the warm-up happens once for a device.
    spriteSamplingWarm_ = true;
    const Vertex point[4] = {at, at, at, at};
    // Overwriting the vertices is harmless to the draw just issued: GL behaves as if commands ran
    // in order.
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof point, point);
    GLint bound = 0;
    // The binding on unit 0 is noted here and put back at the end, since the loop binds its own
    // textures there.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    const bool blended = glIsEnabled(GL_BLEND) == GL_TRUE;
    static constexpr int kSides[4][2] = {{2, 2}, {3, 3}, {2, 3}, {3, 2}};
    // Nine texels are enough for the largest shape, 3 x 3; the smaller ones read fewer.
    const std::vector<Color32> white(9, Color32{255, 255, 255, 255});
    GLuint shapes[4] = {};
    glGenTextures(4, shapes);
    for (int i = 0; i < 4; ++i) {
        glBindTexture(GL_TEXTURE_2D, shapes[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSides[i][0], kSides[i][1], 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        for (GLint wrap : {GL_CLAMP_TO_EDGE, GL_REPEAT}) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
            // Six indices are the first quad of ibo_, whose four corners are the same point, so no
            // pixel changes.
            glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
            // If the pass does not blend, the draw above already met the unblended case.
            if (!blended) continue;
            // Opaque quads of a blending pass are drawn with blending off (DrawRuns).
            glDisable(GL_BLEND);
            glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
            glEnable(GL_BLEND);
        }
    }
    glDeleteTextures(4, shapes);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

bool GlDevice::ReadPixels(std::uint32_t target, const IntRect& rect, std::vector<Color32>& out) {
    // A read changes nothing, but what the frame drew so far must be there to read.
    if (journaling_) Interrupt();
    if (rect.width <= 0 || rect.height <= 0) return false;
    GLuint framebuffer = 0;
    if (target != 0) {
        auto it = targets_.find(target);
        if (it == targets_.end() || !it->second.readable) return false;
        // A rectangle reaching outside the target is refused, not trimmed, so a true result means
        // out is filled completely.
        if (rect.x < 0 || rect.y < 0 || rect.x + rect.width > it->second.width ||
            rect.y + rect.height > it->second.height)
            return false;
        framebuffer = it->second.framebuffer;
    } else if (rect.x < 0 || rect.y < 0 || rect.x + rect.width > ScreenWidth() ||
               rect.y + rect.height > ScreenHeight()) {
        return false;
    }
    out.resize(static_cast<std::size_t>(rect.width) * rect.height);
    // Every frame handed over is drawn before the read: the software rasteriser's read of a target
    // right after frames were shown gave the one before now and then.
    glFinish();
    // Empties the queue of earlier errors, so that the check at the end speaks of this read.
    while (glGetError() != GL_NO_ERROR) {
    }
    // The read binding alone changes; drawing keeps its target. The read side is put back after
    // the pixels are fetched.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glReadPixels(rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    auto current = targets_.find(target_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, current != targets_.end() ? current->second.framebuffer : 0);
    return glGetError() == GL_NO_ERROR;
}

void GlDevice::BeginFrame() {
    // A frame begun inside another draws what the outer one handed so far.
    if (journaling_) Interrupt();
    Device::BeginFrame();
    // Read here once, so switching the setting in the middle of a frame takes effect with the next
    // one.
    journaling_ = keepUnchanged_;
    journal_.Clear();
    // A frame may draw before it sets a target, so the state it begins in is part of what it
    // draws, both for the replay and for the comparison.
    frameStart_ = {target_, viewport_};
    journal_.start = frameStart_;
}

void GlDevice::SetKeepUnchangedFrames(bool keep) { keepUnchanged_ = keep; }

void GlDevice::Journal::Clear() {
    // Clearing keeps the vectors' memory, so a steady stream of similar frames soon stops
    // allocating.
    commands.clear();
    vertices.clear();
    indices.clear();
    globals.clear();
    globalPictures.clear();
    toScreen = false;
    valid = false;
}

// Turns a drawn journal into a record for comparison. Materials and global textures are no longer
// kept alive by it; what remains is their address and a weak reference. Vertices held through an
// owner stay held, as the next comparison reads them.
void GlDevice::Journal::LetGo() {
    for (Command& c : commands) {
        // The bare address identifies the material, and the weak reference tells whether that
        // address still means the same object. Both must be taken before the reset.
        c.materialKey = c.call.material.get();
        c.drawnMaterial = c.call.material;
        c.call.material.reset();
    }
    globalPictures.clear();
    for (MaterialProperty& p : globals) {
        // Entries run parallel to globals, including null ones, because SameFrame pairs the two by
        // index.
        globalPictures.emplace_back(p.texture.get(), p.texture);
        p.texture.reset();
    }
}

void GlDevice::Touch() {
    // Records that something changed since the last frame ended, which rules out keeping the
    // coming frame; the frame shown before also stops being a match.
    touched_ = true;
    shown_.valid = false;
}

// Looks through the waiting draws for the texture: as main texture, in their materials, and in the
// global properties, which may reach a program by name.
bool GlDevice::JournalSamples(std::uint32_t texture) const {
    bool draws = false;
    for (const Command& c : journal_.commands) {
        if (c.kind != Command::Kind::Draw) continue;
        draws = true;
        if (c.call.mainTexture == texture) return true;
        if (c.call.material)
            for (const MaterialProperty& p : c.call.material->Properties())
                if (p.texture && p.texture->DeviceId(*this) == texture) return true;
    }
    // Global textures matter only when there is a draw to use them.
    if (draws)
        for (const MaterialProperty& p : GlobalProperties().Properties())
            if (p.texture && p.texture->DeviceId(*this) == texture) return true;
    return false;
}

void GlDevice::InterruptIfSampled(std::uint32_t texture) {
    // Done even when no waiting draw samples the texture: its new picture still means that the
    // last frame cannot stand for this one.
    Touch();
    // The frame's draws so far wait for its end: a picture none of them samples may change meanwhile.
    if (journaling_ && JournalSamples(texture)) Interrupt();
}

// Ends journaling for the rest of the frame and draws what was held back. Called ahead of changes
// that waiting commands must not see, such as deleting an object.
void GlDevice::Interrupt() {
    touched_ = true;
    shown_.valid = false;
    if (!journaling_) return;
    // The rest of the frame is drawn as it comes; what it drew so far goes first.
    journaling_ = false;
    // Replay rewinds target_ and viewport_ to the frame's start, so the present values are noted
    // and restored afterwards.
    const FrameStart now{target_, viewport_};
    Replay(journal_);
    journal_.Clear();
    target_ = now.target;
    viewport_ = now.viewport;
}

void GlDevice::SetTarget(std::uint32_t target, const IntRect& viewport) {
    if (!journaling_) return SetTargetNow(target, viewport);
    // Resolves an unknown id as SetTargetNow would, so that CurrentTarget gives the right answer
    // while the command waits.
    if (targets_.find(target) == targets_.end()) target = 0;
    target_ = target;
    viewport_ = viewport;
    Command c;
    c.kind = Command::Kind::Target;
    c.target = target;
    c.viewport = viewport;
    journal_.commands.push_back(std::move(c));
}

void GlDevice::Clear(bool color, const Color& value, bool depth) {
    if (!journaling_) {
        // Outside a frame only the window's drawable may change unseen.
        if (target_ != 0 && (color || depth)) touched_ = true;
        return ClearNow(color, value, depth);
    }
    // Frames that touch the window are marked, as EndFrame does not skip those: swapping buffers
    // changes what the window holds.
    if (target_ == 0) journal_.toScreen = true;
    Command c;
    c.kind = Command::Kind::Clear;
    c.color = color;
    c.depth = depth;
    c.value = value;
    journal_.commands.push_back(std::move(c));
}

void GlDevice::DiscardContents(std::uint32_t target) {
    if (!journaling_) {
        // An unknown id changes nothing, so it does not count as a change.
        if (targets_.count(target)) touched_ = true;
        return DiscardNow(target);
    }
    Command c;
    c.kind = Command::Kind::Discard;
    c.target = target;
    journal_.commands.push_back(std::move(c));
}

void GlDevice::Draw(const DrawCall& call) {
    if (!journaling_) {
        // Drawing into a target outside the journal changes a picture that a kept frame might rely
        // on.
        if (target_ != 0) touched_ = true;
        return DrawNow(call);
    }
    if (target_ == 0) journal_.toScreen = true;
    Command c;
    c.kind = Command::Kind::Draw;
    c.call = call;
    // The caller's arrays may be gone by the time the frame is replayed, so the spans are dropped
    // and the data is kept by one of the ways below.
    c.call.vertices = {};
    c.call.indices = {};
    if (call.vertexOwner) {
        // Held unchanged for as long as it is held.
        c.heldVertices = call.vertices;
    } else {
        // An offset, not a pointer: the shared vector may move as later draws add to it.
        c.firstVertex = journal_.vertices.size();
        journal_.vertices.insert(journal_.vertices.end(), call.vertices.begin(), call.vertices.end());
    }
    c.vertexCount = call.vertices.size();
    c.firstIndex = journal_.indices.size();
    c.indexCount = call.indices.size();
    // Indices are copied in either case; the owner speaks for vertices alone.
    journal_.indices.insert(journal_.indices.end(), call.indices.begin(), call.indices.end());
    journal_.commands.push_back(std::move(c));
}

// Finds a draw's vertices in whichever place Draw put them. The span into the shared vector holds
// until the journal is changed.
std::span<const Vertex> GlDevice::Journal::VerticesOf(const Command& c) const {
    if (c.call.vertexOwner) return c.heldVertices;
    return {vertices.data() + c.firstVertex, c.vertexCount};
}

void GlDevice::Replay(const Journal& journal) {
    // Works out, by command index, which quads to leave out, which to draw in pieces and which
    // need no blending. It must see the whole journal before the first command runs.
    FindHidden(journal);
    // Goes back to the frame's first target, so that changes are counted from there and draws
    // before the first target command use the right viewport.
    target_ = frameStart_.target;
    viewport_ = frameStart_.viewport;
    for (std::size_t i = 0; i < journal.commands.size(); ++i) {
        const Command& c = journal.commands[i];
        switch (c.kind) {
            case Command::Kind::Target: SetTargetNow(c.target, c.viewport); break;
            case Command::Kind::Clear: ClearNow(c.color, c.value, c.depth); break;
            case Command::Kind::Discard: DiscardNow(c.target); break;
            case Command::Kind::Draw: {
                // A copy, because the journal is constant and the spans are put back in here.
                DrawCall call = c.call;
                call.vertices = journal.VerticesOf(c);
                call.indices = {journal.indices.data() + c.firstIndex, c.indexCount};
                const std::vector<bool>& hidden = hidden_[i];
                const std::vector<IntRect>& pieces = pieces_[i];
                const std::vector<std::uint8_t>& opaque = opaque_[i];
                if (hidden.empty() && pieces.empty()) {
                    DrawRuns(call, opaque);
                    break;
                }
                // The quads left in; those before splitAt_ drawn only around what covers them, in pieces:
                // each pixel outside the box lies in one piece, so each is drawn once, as before.
                const std::size_t quads = call.vertices.size() / 4, split = pieces.empty() ? 0 : std::min(splitAt_[i], quads);
                // The remaining quads are packed together, as a draw takes one unbroken run of
                // vertices.
                shownVertices_.clear();
                shownOpaque_.clear();
                std::size_t before = 0;
                for (std::size_t q = 0; q < quads; ++q) {
                    if (!hidden.empty() && hidden[q]) continue;
                    shownVertices_.insert(shownVertices_.end(), call.vertices.begin() + q * 4, call.vertices.begin() + q * 4 + 4);
                    // Flags are packed in step with the quads, so that position n in one still
                    // describes quad n in the other.
                    if (!opaque.empty()) shownOpaque_.push_back(opaque[q]);
                    // Counts the quads left in ahead of the split, since positions shift when some
                    // are dropped: with a split at 3 and quad 1 hidden, before ends at 2.
                    if (q < split) ++before;
                }
                stats_.hiddenQuads += static_cast<int>(quads - shownVertices_.size() / 4);
                // The vertices are now the device's own packed copy, so the owner has no part in
                // them.
                call.vertexOwner.reset();
                const std::span<const Vertex> all = shownVertices_;
                if (before > 0) {
                    DrawCall part = call;
                    part.vertices = all.first(before * 4);
                    for (const IntRect& piece : pieces) {
                        // An empty piece stands for quads that are covered completely, and draws
                        // nothing.
                        if (piece.width <= 0 || piece.height <= 0) continue;
                        // Replaces the draw's own clip, which the pieces were already cut to in
                        // FindHidden.
                        part.clip = piece;
                        DrawNow(part);
                    }
                }
                // The quads from the split on are drawn whole, under the original clip, after the
                // ones that belong beneath them.
                call.vertices = all.subspan(before * 4);
                if (call.vertices.empty()) break;
                DrawRuns(call, shownOpaque_.empty() ? std::span<const std::uint8_t>() : std::span<const std::uint8_t>(shownOpaque_).subspan(before));
                break;
            }
        }
    }
}

void GlDevice::DrawRuns(const DrawCall& call, std::span<const std::uint8_t> opaque) {
    const std::size_t quads = call.vertices.size() / 4;
    // No flags means that nothing in the draw can do without blending, so it goes out as one.
    // Flags count quads, which an indexed mesh does not have.
    if (opaque.size() != quads || !call.indices.empty()) {
        DrawNow(call);
        return;
    }
    // Consecutive draws of a draw's quads in order give the pixels of one draw.
    DrawCall part = call;
    // Groups neighbours with equal flags: 0 0 1 1 0 becomes three draws of 2, 2 and 1 quads.
    for (std::size_t first = 0; first < quads;) {
        std::size_t end = first + 1;
        while (end < quads && opaque[end] == opaque[first]) ++end;
        part.vertices = call.vertices.subspan(first * 4, (end - first) * 4);
        blendOff_ = opaque[first] != 0;
        if (blendOff_) stats_.unblendedQuads += static_cast<int>(end - first);
        DrawNow(part);
        // Cleared at once, so that draws made elsewhere keep their pass's blending.
        blendOff_ = false;
        first = end;
    }
}

// The software rasteriser spends its time on pixels, and a full-size window over the map paints over
// most of what was drawn before it: the map, the bars, the corner map. So a frame's quads are looked at
// from the last back: an opaque quad (the sprite programs, blended as alpha or not at all, colour and
// picture opaque over what it samples, square to the target) covers what comes before it in its target,
// and an earlier quad lying wholly under one (that writes no depth) is left out. Anything that samples
// a target reads what it holds so far, so nothing is left out of a target read later in the frame.
// A quad of fewer pixels is drawn with its neighbours, blended: a draw of its own would cost more.
constexpr float kLeastUnblendedArea = 4096;

// Fills the per-command tables used by Replay. A forward walk notes the target, viewport and depth
// state at each draw; a backward walk then collects opaque boxes and tests earlier quads against
// them. Where a case is unclear the quad is drawn as usual, so a missed chance costs time and not
// a wrong picture.
void GlDevice::FindHidden(const Journal& journal) {
    const std::vector<Command>& commands = journal.commands;
    hidden_.resize(commands.size());
    // Inner vectors are emptied rather than dropped to keep their memory. An empty entry means
    // there is nothing special about that command.
    for (auto& h : hidden_) h.clear();
    pieces_.resize(commands.size());
    for (auto& p : pieces_) p.clear();
    splitAt_.assign(commands.size(), 0);
    opaque_.resize(commands.size());
    for (auto& o : opaque_) o.clear();
    // A global texture may be read by whichever draw names it, so with a target among them nothing
    // is left out for the whole frame.
    for (const MaterialProperty& p : GlobalProperties().Properties())
        if (p.texture && p.texture->GetKind() == Texture::Kind::Target) return;
    struct Box {
        float x0, y0, x1, y1;
        float Area() const { return (x1 - x0) * (y1 - y0); }
    };
    std::vector<Box> reachOf, coverOf;
    struct TargetState {
        std::uint32_t target = 0;
        bool depthClean = false;  // its depth cleared this frame and written by nothing since
        std::vector<Box> over;    // opaque boxes drawn later, in target pixels
    };
    std::vector<TargetState> states;
    // Finds a target's state or adds one. Adding may move the vector, so the reference is good
    // only until the next call that adds.
    auto stateOf = [&](std::uint32_t target) -> TargetState& {
        for (TargetState& s : states)
            if (s.target == target) return s;
        TargetState& s = states.emplace_back();
        s.target = target;
        auto t = targets_.find(target);
        // A target without a depth buffer starts as clean, for no depth test can reject a quad
        // there. One with a buffer, or the window, has to be cleared first.
        s.depthClean = t != targets_.end() && t->second.depthBuffer == 0;
        return s;
    };
    // Forward: the target, viewport and depth each draw meets.
    struct DrawAt {
        std::uint32_t target = 0;
        IntRect viewport;
        bool depthClean = false;
    };
    std::vector<DrawAt> at(commands.size());
    std::uint32_t target = targets_.count(journal.start.target) ? journal.start.target : 0;
    IntRect viewport = journal.start.viewport;
    bool anyDraw = false;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const Command& c = commands[i];
        if (c.kind == Command::Kind::Target) {
            // The same fallback to the window as SetTargetNow, so that both passes see the targets
            // the replay will use.
            target = targets_.count(c.target) ? c.target : 0;
            viewport = c.viewport;
        } else if (c.kind == Command::Kind::Clear && c.depth) {
            stateOf(target).depthClean = true;
        } else if (c.kind == Command::Kind::Draw && c.call.shader && c.call.pass >= 0 &&
                   c.call.pass < static_cast<int>(c.call.shader->passes.size())) {
            TargetState& s = stateOf(target);
            // Recorded before the draw's own depth writing is taken into account, since a draw
            // meets the depth left by those before it.
            at[i] = {target, viewport, s.depthClean};
            anyDraw = true;
            if (c.call.shader->passes[static_cast<std::size_t>(c.call.pass)].depthWrite) s.depthClean = false;
        }
    }
    if (!anyDraw) return;
    // Programs name a target's contents by the id of its colour picture; this leads from there
    // back to the target.
    std::unordered_map<std::uint32_t, std::uint32_t> targetOfPicture;
    for (const auto& [id, t] : targets_) targetOfPicture[t.color] = id;
    const MaterialState& globals = GlobalProperties();
    // A draw that reaches `shown`, most of it under one box: its pieces outside the box.
    auto split = [](const Box& shown, std::span<const Box> over, const std::optional<IntRect>& clip, std::vector<IntRect>& pieces,
                    float& gain) {
        const Box* best = nullptr;
        float most = 0;
        // Picks the box with the largest overlap. A draw reaching over 400 x 300 with 400 x 200 of
        // it covered has 80,000 of 120,000 pixels hidden, which passes both limits: half its area,
        // and 16,384.
        for (const Box& o : over) {
            const float w = std::min(shown.x1, o.x1) - std::max(shown.x0, o.x0), h = std::min(shown.y1, o.y1) - std::max(shown.y0, o.y0);
            if (w > 0 && h > 0 && w * h > most) most = w * h, best = &o;
        }
        // Drawn in pieces only where that saves much: each piece takes the draw's quads again.
        if (!best || most < 0.5f * shown.Area() || most < 16384) return false;
        gain = most;
        // Rounds outward so that the pieces take in partly touched pixels.
        const int x0 = static_cast<int>(std::floor(shown.x0)), y0 = static_cast<int>(std::floor(shown.y0));
        const int x1 = static_cast<int>(std::ceil(shown.x1)), y1 = static_cast<int>(std::ceil(shown.y1));
        const int ox0 = std::max(static_cast<int>(best->x0), x0), oy0 = std::max(static_cast<int>(best->y0), y0);
        const int ox1 = std::min(static_cast<int>(best->x1), x1), oy1 = std::min(static_cast<int>(best->y1), y1);
        // Strips below, above, left and right of the box, without overlap. For 0..100 squared and
        // a box from (20, 30) to (80, 100) they are 100 x 30, an empty one, and two of 20 x 70:
        // 5,800 pixels, which is 10,000 less the box's 4,200.
        const IntRect around[4] = {{x0, y0, x1 - x0, oy0 - y0}, {x0, oy1, x1 - x0, y1 - oy1}, {x0, oy0, ox0 - x0, oy1 - oy0},
                                   {ox1, oy0, x1 - ox1, oy1 - oy0}};
        pieces.clear();
        for (IntRect piece : around) {
            // A piece replaces the draw's clip during the replay, so the clip has to be worked in
            // here.
            if (clip) {
                const int px1 = std::min(piece.x + piece.width, clip->x + clip->width);
                const int py1 = std::min(piece.y + piece.height, clip->y + clip->height);
                piece.x = std::max(piece.x, clip->x);
                piece.y = std::max(piece.y, clip->y);
                piece.width = px1 - piece.x;
                piece.height = py1 - piece.y;
            }
            // If no strip is left the list would be empty, which Replay takes as no split; the
            // zero rectangle below keeps the two cases apart.
            if (piece.width > 0 && piece.height > 0) pieces.push_back(piece);
        }
        // Nothing outside the box: nothing of it shows.
        if (pieces.empty()) pieces.push_back({0, 0, 0, 0});
        return true;
    };

    // From the last draw back, so that the boxes held for a target come from draws that paint
    // later than the one looked at.
    for (std::size_t i = commands.size(); i-- > 0;) {
        const Command& c = commands[i];
        if (c.kind != Command::Kind::Draw || !c.call.shader || c.call.pass < 0 ||
            c.call.pass >= static_cast<int>(c.call.shader->passes.size()))
            continue;
        const DrawCall& call = c.call;
        const ShaderPass& pass = call.shader->passes[static_cast<std::size_t>(call.pass)];
        const MaterialState* material = call.material.get();
        // The targets it reads: nothing drawn there so far may be left out.
        std::uint32_t reads[4] = {};
        std::size_t readCount = 0;
        // Set when a draw reads more targets than the list holds; the end of the loop then drops
        // the boxes of every target.
        bool readsUnknown = false;
        auto read = [&](std::uint32_t picture) {
            auto t = targetOfPicture.find(picture);
            if (t == targetOfPicture.end()) return;
            if (readCount < std::size(reads)) reads[readCount++] = t->second;
            else readsUnknown = true;
        };
        read(call.mainTexture);
        if (material)
            for (const MaterialProperty& p : material->Properties())
                if (p.texture && p.texture->GetKind() == Texture::Kind::Target) read(p.texture->Handle(*this));
        TargetState& s = stateOf(at[i].target);
        // Indexed meshes count as no quads, so they neither hide nor cover, yet the targets they
        // read are still noted.
        const std::size_t quads = c.indexCount == 0 ? c.vertexCount / 4 : 0;
        // A quad that writes depth stays, even when covered, because later depth tests may depend
        // on it.
        const bool mayHide = quads > 0 && !pass.depthWrite;
        // A cover must be sure to paint: a sprite pass, a blend that replaces what lies below when
        // alpha is 1, and no depth that could reject it.
        bool mayCover = quads > 0 && IsSpritePass(pass) &&
                        (pass.blend == BlendMode::Alpha || pass.blend == BlendMode::Off || pass.blend == BlendMode::Premultiplied) &&
                        (!pass.depthTest || at[i].depthClean);
        const TextureObject* picture = nullptr;
        bool unblend = false;
        if (mayCover) {
            // The tint is looked up as DrawNow does, material before globals. An alpha under 1
            // lets what lies below show through.
            const MaterialProperty* color = material ? material->Find("_Color") : nullptr;
            if (!color) color = globals.Find("_Color");
            if (color && color->vector.w < 1.0f) mayCover = false;
            // Past 1 the alpha would weigh the colour under it out of a float target.
            unblend = pass.blend != BlendMode::Off && !(color && color->vector.w > 1.0f);
            // Follows the order DrawNow uses for the main texture, so the picture judged is the
            // one that will be sampled.
            std::uint32_t main = call.mainTexture;
            if (!main) {
                std::shared_ptr<Texture> t = material ? material->GetTexture("_MainTex") : nullptr;
                if (!t) t = globals.GetTexture("_MainTex");
                if (t) main = t->Handle(*this);
            }
            picture = FindTexture(main);  // none: the white texture
            // These are the textures without a usable block map, among them a target's picture,
            // whose contents are not known here.
            if (picture && (picture->volume || picture->opaqueBlocks.empty() || picture->alpha || picture->mipmapped)) mayCover = false;
        }
        if ((mayHide && !s.over.empty()) || mayCover) {
            const std::span<const Vertex> vertices = journal.VerticesOf(c);
            const IntRect& vp = at[i].viewport;
            std::vector<bool>& hidden = hidden_[i];
            const float* m = call.viewProj.m;
            // What each quad left in can touch (none: hidden), and the box each covers, for the draw's
            // quads before one to be drawn around what covers most of them.
            constexpr Box kNothing{1e30f, 1e30f, -1e30f, -1e30f}, kEverything{-1e30f, -1e30f, 1e30f, 1e30f};
            // Quads start as touching and covering nothing, so a hidden one that is skipped below
            // drops out of the later sums by itself.
            reachOf.assign(quads, kNothing);
            coverOf.assign(quads, kNothing);
            // Copied before this draw adds boxes of its own: the split of the whole draw, at the
            // end, may count only what later draws cover.
            const std::vector<Box> over = s.over;
            // Backward within the draw too, since its later quads paint over its earlier ones.
            for (std::size_t q = quads; q-- > 0;) {
                float px[4], py[4];
                bool flat = true;
                for (int k = 0; k < 4; ++k) {
                    const Vertex& v = vertices[q * 4 + static_cast<std::size_t>(k)];
                    // The matrix is stored by columns, so elements 3, 7, 11 and 15 make up the row
                    // that gives w.
                    const float w = m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15];
                    const float z = m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14];
                    // With w at 1 there is no perspective, and with z inside -1 to 1 nothing is
                    // cut off by the near and far planes. Otherwise the corners do not tell what
                    // is painted.
                    if (std::abs(w - 1.0f) > 1e-5f || z < -1.0f || z > 1.0f) flat = false;
                    // Maps -1..1 onto the viewport: at x = 100 and width 800, a clip position of
                    // 0.5 lands at 100 + 1.5 x 0.5 x 800 = 700.
                    px[k] = vp.x + (m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] + 1.0f) * 0.5f * vp.width;
                    py[k] = vp.y + (m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] + 1.0f) * 0.5f * vp.height;
                }
                if (!flat) {
                    // The reach of such a quad is taken as unlimited. Its area overflows to
                    // infinity, so split refuses a run that contains it.
                    reachOf[q] = kEverything;
                    continue;
                }
                Box box{*std::min_element(px, px + 4), *std::min_element(py, py + 4), *std::max_element(px, px + 4),
                        *std::max_element(py, py + 4)};
                if (mayHide && !s.over.empty()) {
                    // What the quad can touch: its box a pixel wider, inside its clip.
                    Box reach{box.x0 - 1, box.y0 - 1, box.x1 + 1, box.y1 + 1};
                    if (call.clip) {
                        reach.x0 = std::max(reach.x0, static_cast<float>(call.clip->x));
                        reach.y0 = std::max(reach.y0, static_cast<float>(call.clip->y));
                        reach.x1 = std::min(reach.x1, static_cast<float>(call.clip->x + call.clip->width));
                        reach.y1 = std::min(reach.y1, static_cast<float>(call.clip->y + call.clip->height));
                    }
                    bool under = false;
                    // One box has to contain the whole reach; two that do so together are not
                    // recognised, and the quad is drawn.
                    for (const Box& o : s.over)
                        if (reach.x0 >= o.x0 && reach.y0 >= o.y0 && reach.x1 <= o.x1 && reach.y1 <= o.y1) under = true;
                    if (under) {
                        // Made on the first hidden quad, so an empty list tells Replay that none
                        // are.
                        if (hidden.empty()) hidden.assign(quads, false);
                        hidden[q] = true;
                        // A quad left out paints nothing, so it must not go on to serve as a
                        // cover.
                        continue;
                    }
                    // Kept for the search for a split, which needs to know how far the quads that
                    // remain reach.
                    reachOf[q] = reach;
                } else {
                    reachOf[q] = {box.x0 - 1, box.y0 - 1, box.x1 + 1, box.y1 + 1};
                }
                if (!mayCover) continue;
                // Square to the target: the corners in order round the box, so its two triangles fill it.
                auto corner = [&](int k) {
                    // Each corner must sit on a vertical and a horizontal side of the bounding
                    // box; a turned quad fails this.
                    const bool left = std::abs(px[k] - box.x0) < 1e-3f, right = std::abs(px[k] - box.x1) < 1e-3f;
                    const bool bottom = std::abs(py[k] - box.y0) < 1e-3f, top = std::abs(py[k] - box.y1) < 1e-3f;
                    return (left || right) && (bottom || top);
                };
                if (!corner(0) || !corner(1) || !corner(2) || !corner(3)) continue;
                // Opposite corners must differ both ways. Corners ordered lower left, upper right,
                // lower right, upper left would make a bow-tie that leaves gaps; there 0 and 2
                // share a height and it is refused.
                auto apart = [&](int a, int b) { return std::abs(px[a] - px[b]) > 1e-3f && std::abs(py[a] - py[b]) > 1e-3f; };
                if (!apart(0, 2) || !apart(1, 3)) continue;
                bool opaque = true;
                float u0 = 1e9f, v0 = 1e9f, u1 = -1e9f, v1 = -1e9f;
                for (int k = 0; k < 4; ++k) {
                    const Vertex& v = vertices[q * 4 + static_cast<std::size_t>(k)];
                    // Colours are blended between corners, so all four must be fully opaque for
                    // the inside to be.
                    if (v.color.a != 255) opaque = false;
                    u0 = std::min(u0, v.u), v0 = std::min(v0, v.v), u1 = std::max(u1, v.u), v1 = std::max(v1, v.v);
                }
                if (!opaque || (picture && !picture->Opaque(u0, v0, u1, v1))) continue;
                // Every pixel it touches takes its colour whole. Only a large one is worth a draw of its own.
                if (unblend && box.Area() >= kLeastUnblendedArea) {
                    // Made on the first such quad, as an empty list means the draw is not to be
                    // divided into runs.
                    if (opaque_[i].empty()) opaque_[i].assign(quads, 0);
                    opaque_[i][q] = 1;
                }
                // The pixels it surely paints: a pixel in from each side, inside its clip and viewport.
                Box cover{std::max(box.x0 + 1, static_cast<float>(vp.x)), std::max(box.y0 + 1, static_cast<float>(vp.y)),
                          std::min(box.x1 - 1, static_cast<float>(vp.x + vp.width)),
                          std::min(box.y1 - 1, static_cast<float>(vp.y + vp.height))};
                // The clip limits what the quad paints, so what it hides can reach no further.
                if (call.clip) {
                    cover.x0 = std::max(cover.x0, static_cast<float>(call.clip->x));
                    cover.y0 = std::max(cover.y0, static_cast<float>(call.clip->y));
                    cover.x1 = std::min(cover.x1, static_cast<float>(call.clip->x + call.clip->width));
                    cover.y1 = std::min(cover.y1, static_cast<float>(call.clip->y + call.clip->height));
                }
                // Boxes under 16 pixels either way would hide too little to earn a place in the
                // list.
                if (cover.x1 - cover.x0 < 16 || cover.y1 - cover.y0 < 16) continue;
                // Shrinks to whole pixels: 10.2 to 50.7 becomes 11 to 50, so a partly painted
                // pixel is not taken as covered.
                cover = {std::ceil(cover.x0), std::ceil(cover.y0), std::floor(cover.x1), std::floor(cover.y1)};
                coverOf[q] = cover;
                // A few of the largest boxes are enough: the windows and panels that cover much.
                constexpr std::size_t kBoxes = 8;
                if (s.over.size() < kBoxes) {
                    s.over.push_back(cover);
                } else {
                    // A full list gives up its smallest box if the new one is larger. Losing a box
                    // means fewer quads left out, not a wrong picture.
                    auto smallest = std::min_element(s.over.begin(), s.over.end(),
                                                     [](const Box& a, const Box& b) { return a.Area() < b.Area(); });
                    if (smallest->Area() < cover.Area()) *smallest = cover;
                }
            }
            if (mayHide) {
                // The whole draw under a box drawn after it, or the quads before one of its own under that.
                Box before = kNothing;
                // The box around two boxes. Joined with kNothing, whose bounds are reversed, it
                // gives the other box back.
                auto join = [](const Box& a, const Box& b) {
                    return Box{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
                };
                float bestGain = 0;
                // Each piece takes the quads before again through the driver's setup: a long run of
                // small quads is drawn as it is.
                constexpr std::size_t kMostQuadsInPieces = 32;
                std::size_t shownBefore = 0;
                // Runs one step past the last quad: up to there a quad's own cover is tried
                // against those before it, and at q == quads the boxes of later draws are tried
                // against the whole draw.
                for (std::size_t q = 0; q <= quads && shownBefore <= kMostQuadsInPieces; ++q) {
                    if (q == quads || coverOf[q].x1 > coverOf[q].x0) {
                        const std::span<const Box> by = q < quads ? std::span<const Box>(&coverOf[q], 1) : std::span<const Box>(over);
                        std::vector<IntRect> pieces;
                        float gain = 0;
                        // Of the possible splits the one that hides the most pixels is kept. With
                        // a background and three icons under a large panel at quad 4, the split
                        // comes at 4 and quads 0 to 3 are drawn around the panel.
                        if (before.x1 > before.x0 && split(before, by, call.clip, pieces, gain) && gain > bestGain) {
                            bestGain = gain;
                            pieces_[i] = std::move(pieces);
                            splitAt_[i] = q;
                        }
                    }
                    // Added after the test, so that a quad is not counted among those beneath
                    // itself. Hidden quads reach nothing and are skipped.
                    if (q < quads && reachOf[q].x1 > reachOf[q].x0) before = join(before, reachOf[q]), ++shownBefore;
                }
            }
        }
        // Going back, draws before this one feed what it reads, so boxes painted after the read
        // may not hide them. The lists of the targets it reads start empty again from here.
        for (TargetState& t : states)
            if (readsUnknown || std::find(reads, reads + readCount, t.target) != reads + readCount) t.over.clear();
    }
}

// `a` the frame just handed, `b` the one drawn last.
bool GlDevice::SameFrame(const Journal& a, const Journal& b) {
    // Tells whether replaying a would paint what b painted. Cheap fields and counts come first,
    // and the counts must match before the arrays are compared by index and length.
    if (a.start.target != b.start.target || !(a.start.viewport == b.start.viewport) ||
        a.commands.size() != b.commands.size() || a.globals.size() != b.globals.size())
        return false;
    for (std::size_t i = 0; i < a.globals.size(); ++i) {
        const MaterialProperty &p = a.globals[i], &q = b.globals[i];
        const auto& [picture, watched] = b.globalPictures[i];
        // An equal address is not enough for a texture: the old one may have died and a new one
        // taken its place, which the weak reference shows. Values are compared bit by bit, so 0
        // and -0 differ, and the cost is a redraw.
        if (p.name != q.name || p.kind != q.kind || p.texture.get() != picture || (picture && watched.expired()) ||
            std::memcmp(&p.vector, &q.vector, sizeof p.vector) != 0 || std::memcmp(p.matrix.m, q.matrix.m, sizeof p.matrix.m) != 0)
            return false;
    }
    for (std::size_t i = 0; i < a.commands.size(); ++i) {
        const Command &x = a.commands[i], &y = b.commands[i];
        if (x.kind != y.kind) return false;
        switch (x.kind) {
            case Command::Kind::Target:
                if (x.target != y.target || !(x.viewport == y.viewport)) return false;
                break;
            case Command::Kind::Clear:
                if (x.color != y.color || x.depth != y.depth || std::memcmp(&x.value, &y.value, sizeof x.value) != 0) return false;
                break;
            case Command::Kind::Discard:
                if (x.target != y.target) return false;
                break;
            case Command::Kind::Draw: {
                const DrawCall &p = x.call, &q = y.call;
                // The drawn frame's material is still the same one only while it lives.
                if (p.material.get() != y.materialKey || (y.materialKey && y.drawnMaterial.expired())) return false;
                if (p.shader != q.shader || p.pass != q.pass || p.mainTexture != q.mainTexture ||
                    std::memcmp(p.viewProj.m, q.viewProj.m, sizeof p.viewProj.m) != 0 || p.clip.has_value() != q.clip.has_value() ||
                    (p.clip && !(*p.clip == *q.clip)) || x.vertexCount != y.vertexCount || x.indexCount != y.indexCount)
                    return false;
                const std::span<const Vertex> u = a.VerticesOf(x), v = b.VerticesOf(y);
                // Equal pointers mean both frames hold the same shared vertices, which do not
                // change while held, so no comparison is needed.
                if (u.data() != v.data() && std::memcmp(u.data(), v.data(), u.size_bytes()) != 0) return false;
                if (x.indexCount && std::memcmp(a.indices.data() + x.firstIndex, b.indices.data() + y.firstIndex,
                                                x.indexCount * sizeof(std::uint32_t)) != 0)
                    return false;
                break;
            }
        }
    }
    return true;
}

void GlDevice::EndFrame() {
    // Stays false unless the frame turns out to match the last one drawn.
    kept_ = false;
    if (journaling_) {
        // Turned off before the handles are asked for, so that an upload there sets touched_
        // without playing the journal early.
        journaling_ = false;
        // What the draws' materials and the global properties hold reaches the device now (an upload
        // there is a change), and the global properties are part of what the frame drew with.
        for (const Command& c : journal_.commands)
            if (c.kind == Command::Kind::Draw && c.call.material)
                for (const MaterialProperty& p : c.call.material->Properties())
                    if (p.texture) p.texture->Handle(*this);
        // Copied now, because the global properties may have changed before the next frame is
        // compared.
        journal_.globals = GlobalProperties().Properties();
        for (const MaterialProperty& p : journal_.globals)
            if (p.texture) p.texture->Handle(*this);
        // Keeping the frame needs no change to textures or targets since the last one, a drawn
        // frame to compare with, nothing aimed at the window, and equal commands.
        if (!touched_ && shown_.valid && !journal_.toScreen && SameFrame(journal_, shown_)) {
            // Every target already holds this frame's picture.
            kept_ = true;
            stats_ = {};
            // The journal moved these along without any GL call, so they go back to where GL still
            // is: the target bound when the frame began.
            target_ = frameStart_.target;
            viewport_ = frameStart_.viewport;
            journal_.Clear();
            touched_ = false;
            return;
        }
        Replay(journal_);
        // The journal just drawn becomes the record for the next comparison, and the old one's
        // memory is used for the next frame.
        std::swap(journal_, shown_);
        // Comes after the replay, which still needed the materials that this lets go.
        shown_.LetGo();
        shown_.valid = true;
        journal_.Clear();
    } else {
        // This frame was drawn directly, wholly or from some point on, so there is no complete
        // journal to compare the next one with.
        shown_.valid = false;
    }
    touched_ = false;
    if (endedFence_) glDeleteSync(static_cast<GLsync>(endedFence_));
    // Passed once the driver has finished the commands up to here; StillDrawing asks after it.
    endedFence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // Sends the fence on its way, as StillDrawing asks without flushing and might otherwise wait
    // for a fence that was not yet submitted.
    glFlush();
}

bool GlDevice::StillDrawing() {
    // No frame has ended yet, or the last one was already seen to be done.
    if (!endedFence_) return false;
    // A zero timeout only asks; the flush at the frame's end already sent the fence.
    if (glClientWaitSync(static_cast<GLsync>(endedFence_), 0, 0) == GL_TIMEOUT_EXPIRED) return true;
    // Reached when the frame is done or the question failed; dropping the fence lets later calls
    // answer without asking GL.
    glDeleteSync(static_cast<GLsync>(endedFence_));
    endedFence_ = nullptr;
    return false;
}

void GlDevice::Present() {
    SDL_GL_SwapWindow(window_);
    // At most one frame drawn ahead of the one the driver still renders: on the software rasteriser
    // every frame queued behind another holds its own memory, and more of them queue the busier the
    // machine.
    if (shownFence_) {
        // Waits for the frame shown before this one, at most one second (1,000,000,000 ns), so a
        // stalled driver cannot hold the program here for good.
        glClientWaitSync(static_cast<GLsync>(shownFence_), GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);
        glDeleteSync(static_cast<GLsync>(shownFence_));
    }
    // Placed after the swap, so the next Present waits for this frame.
    shownFence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

}  // namespace render
