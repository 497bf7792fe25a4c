/*
 * Keeps pixels on the CPU and brings them to a device only when something asks for an id. Pixel
 * writes change one of two stores, four-channel or alpha-only, and leave the device alone; Apply
 * marks the pixels dirty and, if a device is current, runs Bind through Handle. Bind creates what
 * is missing, uploads dirty pixels, then sets a changed sampler. The dirty flags and the serial of
 * the device that owns the ids decide what work is left, so a repeated Handle on the same device
 * costs little.
 */
#include "platform/render/backend/Texture.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "platform/render/backend/Device.h"
#include "platform/render/backend/Image.h"

namespace render {

namespace {
// Keeps sizes sane whatever the caller asks (a texture from bad data must not take the machine's memory).
constexpr int kMaxSide = 8192;
int ClampSide(int v) { return std::clamp(v, 1, kMaxSide); }
std::atomic<std::size_t> livePixelBytes{0};
template <typename T>
std::size_t Bytes(const std::vector<T>& pixels) {
    // Counts elements in use, not the vector's spare capacity.
    return pixels.size() * sizeof(T);
}
constexpr Color32 kWhite{255, 255, 255, 255};
}  // namespace

std::size_t Texture::LivePixelBytes() { return livePixelBytes.load(std::memory_order_relaxed); }

// Every change of the CPU pixel store goes through here, so the live count stays right.
void Texture::SetPixelStore(std::vector<Color32> pixels) {
    // Must run while pixels_ still holds the old contents, since their size is what gets
    // subtracted; after the move it would be lost.
    livePixelBytes.fetch_add(Bytes(pixels), std::memory_order_relaxed);
    livePixelBytes.fetch_sub(Bytes(pixels_), std::memory_order_relaxed);
    pixels_ = std::move(pixels);
}

void Texture::SetAlphaStore(std::vector<std::uint8_t> alpha) {
    livePixelBytes.fetch_add(Bytes(alpha), std::memory_order_relaxed);
    livePixelBytes.fetch_sub(Bytes(alpha_), std::memory_order_relaxed);
    alpha_ = std::move(alpha);
}

// Leaves just one store filled. HasCpuCopy accepts either, and the pixel methods take a non-empty
// alpha_ to mean one channel, so the other store has to be emptied here.
void Texture::ResetPixelStore() {
    const auto count = static_cast<std::size_t>(width_) * height_;
    if (OneChannel()) {
        SetPixelStore({});
        SetAlphaStore(std::vector<std::uint8_t>(count, 0));
    } else {
        SetAlphaStore({});
        // Formats without alpha start as opaque black, matching the alpha of 255 that SetPixel
        // forces on them.
        SetPixelStore(std::vector<Color32>(count, HasAlpha(format_) ? Color32{} : Color32{0, 0, 0, 255}));
    }
}

Texture::Texture(Kind kind, int width, int height)
    : kind_(kind), width_(ClampSide(width)), height_(ClampSide(height)) {}

Texture::Texture(int width, int height, TextureFormat format) : Texture(Kind::Pixels, width, height) {
    // format_ has to be settled before ResetPixelStore, which picks the store and the clear colour
    // from it.
    format_ = IsKnownTextureFormat(static_cast<int>(format)) ? format : TextureFormat::ARGB32;
    ResetPixelStore();
}

Texture Texture::MakeTarget(int width, int height, RenderTextureFormat format, int depthBits) {
    Texture t(Kind::Target, width, height);
    t.targetFormat_ = IsKnownRenderTextureFormat(static_cast<int>(format)) ? format : RenderTextureFormat::ARGB32;
    // Rounds up to a supported depth: 1 to 16 give 16, anything larger gives 24 (so 32 becomes
    // 24), zero or less gives none.
    t.depthBits_ = depthBits <= 0 ? 0 : (depthBits <= 16 ? 16 : 24);
    t.wrap_ = WrapMode::Clamp;
    return t;
}

Texture Texture::MakeVolume(int width, int height, int depth) {
    // Volumes are lookup tables: a side of 256 is far beyond any use and keeps the memory bounded.
    Texture t(Kind::Volume, std::clamp(width, 1, 256), std::clamp(height, 1, 256));
    t.depth_ = std::clamp(depth, 1, 256);
    // Uses the clamped sides, not the arguments, so the store's size agrees with what Bind uploads
    // and SetVolumePixels compares against.
    t.SetPixelStore(std::vector<Color32>(static_cast<std::size_t>(t.width_) * t.height_ * t.depth_, Color32{}));
    t.wrap_ = WrapMode::Clamp;
    return t;
}

bool Texture::SetVolumePixels(std::span<const Color32> texels) {
    // A count other than the volume's means the caller laid the texels out for another size.
    if (kind_ != Kind::Volume || texels.size() != pixels_.size()) return false;
    std::copy(texels.begin(), texels.end(), pixels_.begin());
    pixelsDirty_ = true;
    return true;
}

// The ids are exchanged for 0 so that the source's destructor has no device object to destroy. The
// pixel vectors change owner without passing through the store setters: the live byte count stays
// as it was, and the emptied source later subtracts nothing.
Texture::Texture(Texture&& other) noexcept
    : name(std::move(other.name)),
      kind_(other.kind_),
      width_(other.width_),
      height_(other.height_),
      format_(other.format_),
      targetFormat_(other.targetFormat_),
      depthBits_(other.depthBits_),
      depth_(other.depth_),
      filter_(other.filter_),
      wrap_(other.wrap_),
      pixels_(std::move(other.pixels_)),
      alpha_(std::move(other.alpha_)),
      pixelsDirty_(other.pixelsDirty_),
      readable_(other.readable_),
      samplerDirty_(other.samplerDirty_),
      deviceSerial_(std::exchange(other.deviceSerial_, 0)),
      textureId_(std::exchange(other.textureId_, 0)),
      targetId_(std::exchange(other.targetId_, 0)) {}

Texture::~Texture() {
    ReleaseDeviceObjects();
    // Emptying the stores through the setters takes their bytes off the live count, which plain
    // member destruction would not do.
    SetPixelStore({});
    SetAlphaStore({});
}

void Texture::ReleaseDeviceObjects() {
    Device* device = CurrentDevice();
    // Ids mean something only on the device that issued them; with another serial they are just
    // forgotten.
    if (device && device->Serial() == deviceSerial_) {
        // A target's textureId_ came from the same CreateTarget call, so only the target is
        // destroyed, not both.
        if (targetId_) device->DestroyTarget(targetId_);
        else if (textureId_) device->DestroyTexture(textureId_);
    }
    deviceSerial_ = 0;
    textureId_ = 0;
    targetId_ = 0;
    pixelsDirty_ = true;
    samplerDirty_ = true;
}

void Texture::SetFilter(FilterMode mode) {
    if (filter_ != mode) samplerDirty_ = true;
    filter_ = mode;
}

void Texture::SetWrap(WrapMode mode) {
    if (wrap_ != mode) samplerDirty_ = true;
    wrap_ = mode;
}

bool Texture::LoadImage(std::span<const std::uint8_t> bytes, std::string* error) {
    if (kind_ != Kind::Pixels) {
        if (error) *error = "a render target cannot load an image";
        return false;
    }
    Image image;
    // Decoding goes into a separate image, so a failure up to the side check leaves this texture
    // untouched.
    if (!DecodeImage(bytes, image, error, static_cast<std::size_t>(kMaxSide) * kMaxSide)) return false;
    // The limit given to the decoder is a product and does not bound each side: 16384 x 4096
    // equals 8192 x 8192 but is refused here.
    if (image.width > kMaxSide || image.height > kMaxSide) {
        if (error) *error = "image too large";
        return false;
    }
    // A one-channel device texture cannot take the image's four channels: it is made again.
    if (OneChannel()) ReleaseDeviceObjects();
    width_ = image.width;
    height_ = image.height;
    SetAlphaStore({});
    SetPixelStore(std::move(image.pixels));
    // PNG images load as ARGB32, JPEG ones (no alpha channel in the format) as RGB24.
    const bool png = bytes.size() >= 4 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G';
    format_ = png ? TextureFormat::ARGB32 : TextureFormat::RGB24;
    if (!HasAlpha(format_))
        for (auto& p : pixels_) p.a = 255;
    // The store was just filled, so this also works on a texture that is no longer readable; its
    // copy is dropped again after the upload.
    Apply();
    return true;
}

Color32 Texture::GetPixel(int x, int y) const {
    if (!HasCpuCopy()) return {};
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::size_t at = static_cast<std::size_t>(y) * width_ + x;
    if (!alpha_.empty()) return {kWhite.r, kWhite.g, kWhite.b, alpha_[at]};
    return pixels_[at];
}

void Texture::SetPixel(int x, int y, Color32 color) {
    if (!HasCpuCopy() || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Does not set pixelsDirty_: a write made after an upload waits for Apply.
    const std::size_t at = static_cast<std::size_t>(y) * width_ + x;
    if (!alpha_.empty()) {
        alpha_[at] = color.a;
        return;
    }
    if (!HasAlpha(format_)) color.a = 255;
    pixels_[at] = color;
}

bool Texture::SetAlphaPixels(int x, int y, int blockWidth, int blockHeight, std::span<const std::uint8_t> alpha) {
    if (alpha_.empty() || blockWidth <= 0 || blockHeight <= 0) return false;
    if (alpha.size() < static_cast<std::size_t>(blockWidth) * blockHeight) return false;
    // Clips columns. With x = -2, blockWidth = 5 and width_ = 8, left is 0 and right is 3, so each
    // row skips its first 2 source bytes and copies 3. A block wholly outside still counts as
    // success.
    const int left = std::max(x, 0), right = std::min(x + blockWidth, width_);
    if (left >= right) return true;
    for (int row = std::max(y, 0); row < std::min(y + blockHeight, height_); ++row) {
        const auto from = alpha.begin() + static_cast<std::ptrdiff_t>(row - y) * blockWidth + (left - x);
        std::copy(from, from + (right - left), alpha_.begin() + static_cast<std::ptrdiff_t>(row) * width_ + left);
    }
    return true;
}

void Texture::ClearPixels() {
    if (kind_ != Kind::Pixels || !HasCpuCopy()) return;
    ResetPixelStore();
}

void Texture::SetPixels(std::span<const Color32> pixels) { SetPixels(0, 0, width_, height_, pixels); }

void Texture::SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> pixels) {
    if (!HasCpuCopy() || blockWidth <= 0 || blockHeight <= 0) return;
    if (pixels.size() < static_cast<std::size_t>(blockWidth) * blockHeight) return;
    // A block inside a four-channel texture goes in row by row (a whole map tile a frame).
    if (alpha_.empty() && HasAlpha(format_) && x >= 0 && y >= 0 && x + blockWidth <= width_ && y + blockHeight <= height_) {
        for (int row = 0; row < blockHeight; ++row)
            std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row) * blockWidth, blockWidth,
                        pixels_.begin() + static_cast<std::ptrdiff_t>(y + row) * width_ + x);
        return;
    }
    // The slower path lets SetPixel drop outside pixels, keep only alpha for one-channel textures
    // and force 255 where the format has no alpha.
    for (int row = 0; row < blockHeight; ++row)
        for (int col = 0; col < blockWidth; ++col)
            SetPixel(x + col, y + row, pixels[static_cast<std::size_t>(row) * blockWidth + col]);
}

bool Texture::Resize(int width, int height) {
    if (kind_ != Kind::Pixels || !readable_ || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    width_ = width;
    height_ = height;
    ResetPixelStore();
    pixelsDirty_ = true;
    return true;
}

void Texture::Apply() {
    if (!readable_ && !HasCpuCopy()) return;  // nothing new to send; the device keeps what it has
    pixelsDirty_ = true;
    if (Device* device = CurrentDevice()) Handle(*device);
}

void Texture::ApplyAlphaBlock(int x, int y, int blockWidth, int blockHeight) {
    Device* device = CurrentDevice();
    // A partial upload needs a one-channel texture that already exists on this very device with
    // nothing pending; otherwise the texels outside the block could be missing there.
    if (!OneChannel() || alpha_.empty() || !device || device->Serial() != deviceSerial_ || !textureId_ || pixelsDirty_) {
        Apply();
        return;
    }
    device->UploadAlphaBlock(textureId_, width_, height_, alpha_.data(), x, y, blockWidth, blockHeight);
    Handle(*device);  // a changed sampler
}

void Texture::MakeNoLongerReadable() {
    if (kind_ == Kind::Target) return;
    readable_ = false;
    // If the pixels are not uploaded yet this does nothing, and Bind drops them after its upload.
    DropPixelsIfUploaded();
}

void Texture::DropPixelsIfUploaded() {
    if (readable_ || pixelsDirty_ || !textureId_) return;
    SetPixelStore({});
    SetAlphaStore({});
}

bool Texture::Bind(Device& device) {
    // Comes first because the checks below read a non-zero id as an object of this device.
    if (deviceSerial_ != device.Serial()) {
        // Objects of an older device died with it.
        deviceSerial_ = device.Serial();
        textureId_ = 0;
        targetId_ = 0;
        pixelsDirty_ = true;
        samplerDirty_ = true;
    }
    if (kind_ == Kind::Target) {
        if (!targetId_) {
            auto handles = device.CreateTarget(width_, height_, targetFormat_, depthBits_);
            targetId_ = handles.target;
            textureId_ = handles.color;
            samplerDirty_ = true;
        }
    } else if (kind_ == Kind::Volume) {
        if (!textureId_) {
            textureId_ = device.CreateTexture3D(width_, height_, depth_);
            pixelsDirty_ = true;
            samplerDirty_ = true;
        }
    } else if (!textureId_) {
        textureId_ = OneChannel() ? device.CreateAlphaTexture(width_, height_) : device.CreateTexture(width_, height_);
        pixelsDirty_ = true;
        samplerDirty_ = true;
    }
    // After a failed creation the id stays 0, so the next call tries again.
    if (!textureId_) return false;
    if (kind_ != Kind::Target && pixelsDirty_) {
        // A texture whose copy was dropped reaches a new device cleared rather than with stale memory.
        const auto count = static_cast<std::size_t>(width_) * height_ * depth_;
        if (OneChannel()) {
            std::vector<std::uint8_t> cleared;
            if (alpha_.empty()) cleared.resize(count);
            device.UploadAlphaTexture(textureId_, width_, height_, alpha_.empty() ? cleared.data() : alpha_.data());
        } else {
            std::vector<Color32> cleared;
            if (pixels_.empty()) cleared.resize(count);
            const Color32* data = pixels_.empty() ? cleared.data() : pixels_.data();
            if (kind_ == Kind::Pixels) device.UploadTexture(textureId_, width_, height_, data);
            else device.UploadTexture3D(textureId_, width_, height_, depth_, data);
        }
        // Has to be cleared before the drop, which refuses while pixels are dirty.
        pixelsDirty_ = false;
        DropPixelsIfUploaded();
    }
    if (samplerDirty_) {
        device.SetSampler(textureId_, filter_, wrap_);
        samplerDirty_ = false;
    }
    return true;
}

std::uint32_t Texture::Handle(Device& device) { return Bind(device) ? textureId_ : 0; }

std::uint32_t Texture::DeviceId(const Device& device) const { return deviceSerial_ == device.Serial() ? textureId_ : 0; }

std::uint32_t Texture::TargetHandle(Device& device) {
    // Tested before Bind so that asking a pixel or volume texture for a target creates and uploads
    // nothing.
    if (kind_ != Kind::Target) return 0;
    return Bind(device) ? targetId_ : 0;
}

}  // namespace render
