#include "platform/render/backend/Image.h"

#include "platform/base/Files.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>

// libjpeg's header needs FILE and size_t declared first.
#include <jpeglib.h>

namespace render {

namespace {

// The image library also reads BMP, GIF, PNM, TGA and more; only PNG and JPEG are content here, and
// the other readers are not safe with hostile headers.
bool IsPngOrJpeg(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    static constexpr std::uint8_t jpeg[] = {0xFF, 0xD8, 0xFF};
    auto startsWith = [&](std::span<const std::uint8_t> signature) {
        return bytes.size() >= signature.size() && std::equal(signature.begin(), signature.end(), bytes.begin());
    };
    return startsWith(png) || startsWith(jpeg);
}

bool IsJpeg(std::span<const std::uint8_t> bytes) { return bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8; }

// JPEG goes to libjpeg-turbo: the image library's JPEG reader indexes its Huffman tables out of range on
// corrupt data. Errors come back through a jump out of the library.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

bool DecodeJpeg(std::span<const std::uint8_t> bytes, Image& out, std::string* error, std::size_t maxPixels) {
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    std::vector<std::uint8_t> rgba;  // outside the jump's reach: destroyed normally on every path
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = [](j_common_ptr common) {
        auto* self = reinterpret_cast<JpegErrors*>(common->err);
        self->manager.format_message(common, self->message);
        std::longjmp(self->jump, 1);
    };
    errors.manager.output_message = [](j_common_ptr) {};
    if (setjmp(errors.jump)) {
        if (error) *error = std::string("corrupt JPEG: ") + errors.message;
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    const std::size_t w = info.image_width, h = info.image_height;
    if (w == 0 || h == 0 || w * h > maxPixels) {
        jpeg_destroy_decompress(&info);
        if (error) *error = "image too large";
        return false;
    }
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    rgba.resize(w * h * 4);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = &rgba[static_cast<std::size_t>(info.output_scanline) * w * 4];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    out.hasAlpha = false;
    out.pixels.resize(w * h);
    for (std::size_t y = 0; y < h; ++y) std::memcpy(&out.pixels[(h - 1 - y) * w], &rgba[y * w * 4], w * 4);
    return true;
}

// The library's PNG reader grows its data buffer to a chunk's announced length before reading it, so a
// few bytes announcing a huge chunk cost gigabytes. Every chunk up to the end chunk must fit in the bytes.
bool PngChunksFit(std::span<const std::uint8_t> bytes) {
    std::size_t at = 8;
    while (at + 8 <= bytes.size()) {
        const std::size_t length = (std::size_t{bytes[at]} << 24) | (std::size_t{bytes[at + 1]} << 16) |
                                   (std::size_t{bytes[at + 2]} << 8) | bytes[at + 3];
        if (length > bytes.size() - at - 8) return false;
        if (std::memcmp(&bytes[at + 4], "IEND", 4) == 0) return true;
        at += 8 + length + 4;
    }
    return true;
}

}  // namespace

bool DecodeImage(std::span<const std::uint8_t> bytes, Image& out, std::string* error, std::size_t maxPixels) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    if (bytes.empty()) return fail("no image bytes");
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return fail("image bytes too large");
    if (!IsPngOrJpeg(bytes)) return fail("not a PNG or JPEG image");
    if (IsJpeg(bytes)) return DecodeJpeg(bytes, out, error, maxPixels);
    if (!PngChunksFit(bytes)) return fail("PNG chunk longer than the image bytes");
    int w = 0, h = 0, channels = 0;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    // Check the header first so a hostile size never reaches the allocation.
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) return fail(stbi_failure_reason());
    if (w <= 0 || h <= 0 || static_cast<std::size_t>(w) * static_cast<std::size_t>(h) > maxPixels)
        return fail("image too large");
    stbi_uc* decoded = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!decoded) return fail(stbi_failure_reason());
    out.width = w;
    out.height = h;
    out.hasAlpha = channels == 2 || channels == 4;
    out.pixels.resize(static_cast<std::size_t>(w) * h);
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::memcpy(&out.pixels[static_cast<std::size_t>(h - 1 - y) * w], decoded + y * row, row);
    stbi_image_free(decoded);
    return true;
}

std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const Color32> pixels) {
    std::vector<std::uint8_t> result;
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<std::size_t>(width) * height) return result;
    // Rows are stored bottom-up; PNG wants the top row first.
    std::vector<Color32> flipped(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        std::memcpy(&flipped[static_cast<std::size_t>(y) * width],
                    &pixels[static_cast<std::size_t>(height - 1 - y) * width], static_cast<std::size_t>(width) * 4);
    auto sink = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        auto* p = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), p, p + size);
    };
    if (!stbi_write_png_to_func(sink, &result, width, height, 4, flipped.data(), width * 4)) result.clear();
    return result;
}

bool WritePng(const std::string& path, int width, int height, std::span<const Color32> pixels, std::string* error) {
    std::vector<std::uint8_t> png = EncodePng(width, height, pixels);
    if (png.empty()) {
        if (error) *error = "nothing to encode";
        return false;
    }
    // A temporary file renamed over the target, in a folder made when it is missing (a fresh clone has
    // no out/ for the README's headless command).
    const std::string_view data(reinterpret_cast<const char*>(png.data()), png.size());
    if (!base::files::WriteAtomic(std::filesystem::path(path), data)) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace render
