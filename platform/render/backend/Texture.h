#pragma once
// A texture the devices can sample: either pixels kept on the CPU and uploaded on Apply, or the colour
// buffer of a render target. Device objects are made lazily for whichever device draws with it, so a
// texture can be built and filled before any device exists (and in tests that have none).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/render/backend/RenderTypes.h"

namespace render {

class Device;

class Texture {
public:
    enum class Kind { Pixels, Target, Volume };

    // A pixel texture of the given size and format code, cleared to transparent black. A size below 1 is
    // taken as 1 (a texture always has a pixel). Alpha8 keeps one byte a pixel, here and on the device:
    // its pixels read (and sample) as white with their alpha, and writes keep only the alpha.
    Texture(int width, int height, TextureFormat format = TextureFormat::ARGB32);
    // A render target of the given size, format and depth bits (0, 16 or 24).
    static Texture MakeTarget(int width, int height, RenderTextureFormat format, int depthBits);
    // A volume texture of width * height * depth texels (8-bit RGBA), cleared to transparent black.
    static Texture MakeVolume(int width, int height, int depth);
    ~Texture();
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&&) = delete;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    Kind GetKind() const { return kind_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    TextureFormat Format() const { return format_; }
    RenderTextureFormat TargetFormat() const { return targetFormat_; }
    int DepthBits() const { return depthBits_; }
    // Slices of a volume texture (1 for the other kinds).
    int Depth() const { return depth_; }

    FilterMode Filter() const { return filter_; }
    WrapMode Wrap() const { return wrap_; }
    void SetFilter(FilterMode mode);
    void SetWrap(WrapMode mode);

    std::string name;

    // Decodes PNG/JPEG bytes into this texture, taking the image's size. Keeps the texture unchanged and
    // returns false for bytes that are not an image. The new pixels are applied at once. The format
    // becomes ARGB32 for a PNG image and RGB24 for a JPEG one.
    bool LoadImage(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

    // Pixel access (pixel textures only; no-ops on targets). Coordinates start at the lower-left
    // corner; out-of-range reads clamp, out-of-range writes are dropped.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    void SetPixels(std::span<const Color32> pixels);  // width * height, bottom row first
    void SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> pixels);
    // The CPU copy of a four-channel texture (empty for Alpha8, whose copy is AlphaPixels()).
    const std::vector<Color32>& Pixels() const { return pixels_; }
    const std::vector<std::uint8_t>& AlphaPixels() const { return alpha_; }
    // Writes the alpha of a block of an Alpha8 texture (width * height bytes, bottom row first); clipped
    // to the texture. False for other formats.
    bool SetAlphaPixels(int x, int y, int blockWidth, int blockHeight, std::span<const std::uint8_t> alpha);
    // Every pixel back to what a new texture of its format holds.
    void ClearPixels();
    // All texels of a volume texture, x fastest, then y, then z; a shorter array is refused.
    bool SetVolumePixels(std::span<const Color32> texels);
    // Changes size (and format when given); contents become transparent black.
    bool Resize(int width, int height);
    // Sends pending pixel changes to the current device (or to the next device that draws it).
    void Apply();
    // Sends one changed block of an Alpha8 texture, its caller vouching that nothing outside it changed
    // since the last upload. Anything else (a texture not yet on the current device, changes still
    // pending) goes whole, as Apply sends it.
    void ApplyAlphaBlock(int x, int y, int blockWidth, int blockHeight);
    // Drops the CPU copy of the pixels once they are on a device (at once when they already are): the
    // pixel calls then read transparent black and write nothing, and Resize refuses. A device that
    // meets the texture later gets it transparent black.
    void MakeNoLongerReadable();
    bool Readable() const { return readable_; }
    // Bytes of CPU pixel copies held by all live textures (pixel and volume kinds).
    static std::size_t LivePixelBytes();

    // The device's texture id for sampling, created and uploaded as needed.
    std::uint32_t Handle(Device& device);
    // The id the device already has for it (0: none yet), creating and sending nothing.
    std::uint32_t DeviceId(const Device& device) const;
    // The device's target id (target textures only; 0 for pixel textures or when creation failed).
    std::uint32_t TargetHandle(Device& device);
    // Frees the device objects now (they are also freed by the destructor).
    void ReleaseDeviceObjects();

private:
    Texture(Kind kind, int width, int height);
    bool Bind(Device& device);
    void DropPixelsIfUploaded();
    bool HasCpuCopy() const { return !pixels_.empty() || !alpha_.empty(); }
    bool OneChannel() const { return kind_ == Kind::Pixels && format_ == TextureFormat::Alpha8; }
    // The cleared CPU copy of the current size and format.
    void ResetPixelStore();
    void SetPixelStore(std::vector<Color32> pixels);
    void SetAlphaStore(std::vector<std::uint8_t> alpha);

    Kind kind_;
    int width_;
    int height_;
    TextureFormat format_ = TextureFormat::ARGB32;
    RenderTextureFormat targetFormat_ = RenderTextureFormat::ARGB32;
    int depthBits_ = 0;
    int depth_ = 1;
    FilterMode filter_ = FilterMode::Bilinear;
    WrapMode wrap_ = WrapMode::Repeat;
    std::vector<Color32> pixels_;
    std::vector<std::uint8_t> alpha_;  // Alpha8 only
    bool pixelsDirty_ = true;
    bool readable_ = true;
    bool samplerDirty_ = true;
    std::uint64_t deviceSerial_ = 0;
    std::uint32_t textureId_ = 0;
    std::uint32_t targetId_ = 0;
};

}  // namespace render
