/*
 * Gives the engine's float colours a door onto a backend texture that keeps 8-bit pixels in
 * memory. Reads and edits work on that memory copy, and Apply is the step that sends edits to the
 * device. ReadPixels goes the other way, fetching a rectangle from a render target into the memory
 * copy, so it too needs an Apply before the result can be drawn.
 */
#include "platform/render/Texture2D.h"

#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/backend/Device.h"
#include "platform/render/backend/Texture.h"

namespace engine {

namespace {
render::Color ToRender(Color c) { return {c.r, c.g, c.b, c.a}; }
Color FromRender(render::Color c) { return {c.r, c.g, c.b, c.a}; }
}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool)
    : Texture(std::make_shared<render::Texture>(width, height, format)) {}

std::shared_ptr<Texture2D> Texture2D::FromImage(std::span<const std::uint8_t> bytes) {
    // The 2 x 2 size is a placeholder that LoadImage replaces with the picture's own.
    auto texture = Create(2, 2);
    if (!texture->LoadImage(bytes)) return nullptr;
    return texture;
}

const std::shared_ptr<Texture2D>& Texture2D::whiteTexture() {
    // A function-local static: built once, on the first call, and kept until the program ends, so
    // the returned reference stays valid. The 16 colours fill 4 x 4.
    static const std::shared_ptr<Texture2D> white = [] {
        auto t = Create(4, 4);
        t->SetPixels32(std::vector<render::Color32>(16, render::Color32{255, 255, 255, 255}));
        t->Apply();
        t->SetName("white");
        return t;
    }();
    return white;
}

TextureFormat Texture2D::format() const { return native_->Format(); }

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes) { return native_->LoadImage(bytes); }

Color Texture2D::GetPixel(int x, int y) const { return FromRender(render::ToColor(native_->GetPixel(x, y))); }

void Texture2D::SetPixel(int x, int y, Color color) { native_->SetPixel(x, y, render::ToColor32(ToRender(color))); }

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> colors;
    // Going through GetPixels32 lets textures that keep alpha alone come out as white with that
    // alpha.
    for (const auto& p : GetPixels32()) colors.push_back(FromRender(render::ToColor(p)));
    return colors;
}

void Texture2D::SetPixels(const std::vector<Color>& colors) { SetPixels(0, 0, width(), height(), colors); }

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors) {
    // The cast comes before the product, so a large block cannot overflow int. A 4 x 4 block needs
    // 16 colours; with 15 nothing is written.
    if (blockWidth <= 0 || blockHeight <= 0 || colors.size() < static_cast<std::size_t>(blockWidth) * blockHeight)
        return;
    std::vector<render::Color32> bytes;
    bytes.reserve(colors.size());
    for (const auto& c : colors) bytes.push_back(render::ToColor32(ToRender(c)));
    native_->SetPixels(x, y, blockWidth, blockHeight, bytes);
}

std::vector<render::Color32> Texture2D::GetPixels32() const {
    // A texture that keeps coverage alone has its bytes here and is widened to white texels; for
    // others this is empty and the colour pixels are returned.
    const auto& alpha = native_->AlphaPixels();
    if (alpha.empty()) return native_->Pixels();
    std::vector<render::Color32> pixels;
    pixels.reserve(alpha.size());
    for (std::uint8_t a : alpha) pixels.push_back({255, 255, 255, a});
    return pixels;
}

void Texture2D::SetPixels32(const std::vector<render::Color32>& colors) { native_->SetPixels(colors); }

bool Texture2D::Resize(int width, int height) { return native_->Resize(width, height); }

void Texture2D::Apply(bool, bool makeNoLongerReadable) {
    // The upload must come first, since the next step frees the pixels it reads from.
    native_->Apply();
    if (makeNoLongerReadable) native_->MakeNoLongerReadable();
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY, bool) {
    render::Device* device = render::CurrentDevice();
    if (!device) return;
    render::Texture* target = RenderTexture::active() ? RenderTexture::active()->native().get()
                                                      : RenderSystem::ScreenTarget();
    const std::uint32_t id = target ? target->TargetHandle(*device) : 0;
    // A target without a handle must stop here: id 0 would read the screen instead.
    if (target && !id) return;
    // The casts cut fractions off, so x = 10.9 reads from column 10.
    const render::IntRect rect{static_cast<int>(source.x), static_cast<int>(source.y), static_cast<int>(source.width),
                               static_cast<int>(source.height)};
    std::vector<render::Color32> pixels;
    // Pixels arrive in a local vector, so a failed read leaves this texture as it was.
    if (!device->ReadPixels(id, rect, pixels)) return;
    native_->SetPixels(destX, destY, rect.width, rect.height, pixels);
}

}  // namespace engine
