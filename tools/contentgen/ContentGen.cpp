#include "tools/contentgen/ContentGen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

#include "core/AppSettings.h"
#include "data/ContentLayout.h"
#include "platform/base/Files.h"
#include "platform/base/Zlib.h"
#include "platform/media/bundle/BundleWriter.h"
#include "platform/render/backend/Image.h"

namespace contentgen {

namespace {

void Put16(std::vector<uint8_t>& out, size_t at, uint16_t v) {
    out[at] = static_cast<uint8_t>(v);
    out[at + 1] = static_cast<uint8_t>(v >> 8);
}
void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

void Write(const std::filesystem::path& root, const std::string& relative, const std::vector<uint8_t>& bytes) {
    const auto path = base::JoinUnder(root, relative);
    if (!path || !base::files::WriteAtomic(*path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
        throw std::runtime_error("contentgen: cannot write " + relative);
    }
}

void WriteText(const std::filesystem::path& root, const std::string& relative, const std::string& text) {
    Write(root, relative, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace

std::vector<uint8_t> GridFile(int32_t width, int32_t height, const std::vector<GridCell>& cells) {
    std::vector<uint8_t> raw(static_cast<size_t>(width) * static_cast<size_t>(height) * 16, 0);
    for (size_t i = 0; i < cells.size() && i * 16 < raw.size(); ++i) {
        const GridCell& c = cells[i];
        Put16(raw, i * 16 + 0, static_cast<uint16_t>(c.value1));
        Put16(raw, i * 16 + 2, c.value2);
        Put16(raw, i * 16 + 6, static_cast<uint16_t>(c.value4));
        Put16(raw, i * 16 + 8, c.value5);
        raw[i * 16 + 15] = c.mark;
    }
    const std::vector<uint8_t> packed = base::Deflate(raw.data(), raw.size());
    std::vector<uint8_t> file(56 + packed.size(), 0);
    Put16(file, 20, static_cast<uint16_t>(width));
    Put16(file, 22, static_cast<uint16_t>(height));
    Put32(file, 32, static_cast<uint32_t>(packed.size()));
    std::copy(packed.begin(), packed.end(), file.begin() + 56);
    return file;
}

std::vector<uint8_t> SheetFile(int32_t headerA, int32_t headerB, const std::vector<SheetFrame>& frames) {
    std::vector<uint8_t> file(12 + 12 * frames.size(), 0);
    Put32(file, 0, static_cast<uint32_t>(frames.size()));
    Put32(file, 4, static_cast<uint32_t>(headerA));
    Put32(file, 8, static_cast<uint32_t>(headerB));
    for (size_t i = 0; i < frames.size(); ++i) {
        Put16(file, 12 + 12 * i, static_cast<uint16_t>(frames[i].x));
        Put16(file, 14 + 12 * i, static_cast<uint16_t>(frames[i].y));
        Put32(file, 16 + 12 * i, static_cast<uint32_t>(frames[i].a));
        Put32(file, 20 + 12 * i, static_cast<uint32_t>(frames[i].b));
    }
    return file;
}

std::vector<uint8_t> Png(int width, int height, uint32_t rgba) {
    const render::Color32 colour{static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16),
                                 static_cast<uint8_t>(rgba >> 8), static_cast<uint8_t>(rgba)};
    std::vector<render::Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), colour);
    return render::EncodePng(width, height, pixels);
}

namespace {

// A picture painted pixel by pixel (x from the left, y from the bottom).
std::vector<uint8_t> Picture(int width, int height, const std::function<uint32_t(int x, int y)>& paint) {
    std::vector<render::Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t rgba = paint(x, y);
            pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = {
                static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16), static_cast<uint8_t>(rgba >> 8), static_cast<uint8_t>(rgba)};
        }
    return render::EncodePng(width, height, pixels);
}

}  // namespace

std::vector<uint8_t> ImageBundle(const std::string& name, int width, int height, uint32_t rgba) {
    media::BundleWriteResult result =
        media::WriteBundle({media::BundleEntry{media::BundleEntryKind::Image, name, Png(width, height, rgba)}});
    if (!result.ok()) throw std::runtime_error("contentgen: " + result.error);
    return std::move(result.bytes);
}

namespace {

// Three islands of meadow, with a sandy shore, in a blue sea.
std::vector<uint8_t> WorldPictureBundle(int width, int height) {
    struct Island {
        float x, y, rx, ry;  // centre and radii, as parts of the picture
    };
    constexpr Island islands[] = {{0.28f, 0.45f, 0.2f, 0.3f}, {0.66f, 0.38f, 0.16f, 0.24f}, {0.7f, 0.78f, 0.12f, 0.13f}};
    std::vector<render::Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), render::Color32{47, 95, 138, 255});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (const Island& i : islands) {
                const float dx = (static_cast<float>(x) / static_cast<float>(width) - i.x) / i.rx;
                const float dy = (static_cast<float>(y) / static_cast<float>(height) - i.y) / i.ry;
                const float d = dx * dx + dy * dy;
                if (d > 1) continue;
                pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                    d > 0.8f ? render::Color32{196, 178, 120, 255} : render::Color32{78, 122, 70, 255};
            }
    media::BundleWriteResult result =
        media::WriteBundle({media::BundleEntry{media::BundleEntryKind::Image, "picture", render::EncodePng(width, height, pixels)}});
    if (!result.ok()) throw std::runtime_error("contentgen: " + result.error);
    return std::move(result.bytes);
}


// The map window's picture of the demo map: meadow inside its blocked border, the sandy roads from the
// village (bottom middle) to the forest exit (right) and up to the Elder's house (top left), the
// village's roofs, the forest's trees along the right edge and a pond. Places are parts of the picture,
// from the top left, where the map window puts the map's marks.
std::vector<uint8_t> MapPictureBundle(int width, int height, uint32_t meadow) {
    struct Point {
        float x, y;
    };
    const Point village{0.51f, 0.96f}, crossing{0.45f, 0.52f}, forest{0.81f, 0.51f}, elder{0.21f, 0.14f};
    const std::pair<Point, Point> roads[] = {{village, crossing}, {crossing, forest}, {forest, {1.0f, 0.51f}}, {crossing, elder}};
    const Point houses[] = {{0.42f, 0.86f}, {0.6f, 0.84f}, {0.44f, 0.74f}, {0.59f, 0.72f}, {0.26f, 0.08f}};
    const Point trees[] = {{0.86f, 0.2f}, {0.93f, 0.3f}, {0.84f, 0.36f}, {0.95f, 0.42f}, {0.9f, 0.62f}, {0.83f, 0.7f},
                           {0.95f, 0.74f}, {0.88f, 0.84f}, {0.76f, 0.88f}, {0.95f, 0.12f}, {0.78f, 0.26f}, {0.72f, 0.78f}};
    const render::Color32 grass{static_cast<uint8_t>(meadow >> 24), static_cast<uint8_t>(meadow >> 16), static_cast<uint8_t>(meadow >> 8), 255};
    const render::Color32 border{40, 70, 40, 255}, road{196, 178, 120, 255}, roof{150, 60, 45, 255}, tree{38, 84, 42, 255},
        water{60, 110, 170, 255};
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    std::vector<render::Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), grass);
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x) {
            // Rows run bottom first; the places are from the top.
            const float px = static_cast<float>(x), py = static_cast<float>(height - 1 - row);
            render::Color32 c = grass;
            const float pdx = (px / w - 0.2f) / 0.09f, pdy = (py / h - 0.66f) / 0.12f;
            if (pdx * pdx + pdy * pdy <= 1) c = water;
            for (const auto& [a, b] : roads) {
                const float ax = a.x * w, ay = a.y * h, bx = b.x * w, by = b.y * h;
                const float lx = bx - ax, ly = by - ay, len = lx * lx + ly * ly;
                const float t = len > 0 ? std::clamp(((px - ax) * lx + (py - ay) * ly) / len, 0.f, 1.f) : 0.f;
                const float dx = px - (ax + t * lx), dy = py - (ay + t * ly);
                if (dx * dx + dy * dy <= 3.5f * 3.5f) c = road;
            }
            for (const Point& t : trees) {
                const float dx = px - t.x * w, dy = py - t.y * h;
                if (dx * dx + dy * dy <= 11 * 11) c = tree;
            }
            for (const Point& house : houses)
                if (std::fabs(px - house.x * w) <= 9 && std::fabs(py - house.y * h) <= 7) c = roof;
            if (x < 5 || row < 5 || x >= width - 5 || row >= height - 5) c = border;
            pixels[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(x)] = c;
        }
    media::BundleWriteResult result =
        media::WriteBundle({media::BundleEntry{media::BundleEntryKind::Image, "picture", render::EncodePng(width, height, pixels)}});
    if (!result.ok()) throw std::runtime_error("contentgen: " + result.error);
    return std::move(result.bytes);
}

}  // namespace

// The return banner's background: a meadow under hills and a sky, a sun low over them, and the
// village's roofs on the near hill; by day (a) or at dusk (b). Rows run bottom first.
std::vector<uint8_t> BannerBackground(int width, int height, bool dusk) {
    auto mix = [](render::Color32 a, render::Color32 b, float t) {
        t = std::clamp(t, 0.f, 1.f);
        auto ch = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t); };
        return render::Color32{ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), 255};
    };
    const render::Color32 skyTop = dusk ? render::Color32{40, 36, 90, 255} : render::Color32{70, 130, 200, 255};
    const render::Color32 skyLow = dusk ? render::Color32{230, 130, 80, 255} : render::Color32{180, 215, 240, 255};
    const render::Color32 farHill = dusk ? render::Color32{90, 70, 100, 255} : render::Color32{110, 150, 130, 255};
    const render::Color32 nearHill = dusk ? render::Color32{60, 80, 50, 255} : render::Color32{80, 140, 70, 255};
    const render::Color32 meadow = dusk ? render::Color32{50, 70, 40, 255} : render::Color32{100, 160, 70, 255};
    const render::Color32 roof{150, 60, 45, 255}, wall{200, 180, 140, 255};
    const float sunX = dusk ? 0.7f : 0.25f, sunY = dusk ? 0.45f : 0.8f;
    std::vector<render::Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(width), v = static_cast<float>(row) / static_cast<float>(height);
            const float far = 0.42f + 0.08f * std::sin(u * 7.f + 1.f) + 0.04f * std::sin(u * 17.f);
            const float nearTop = 0.3f + 0.1f * std::sin(u * 4.f + 2.f);
            render::Color32 c = mix(skyLow, skyTop, (v - 0.35f) / 0.65f);
            const float dx = (u - sunX) * static_cast<float>(width) / static_cast<float>(height), dy = v - sunY;
            if (dx * dx + dy * dy < 0.006f) c = dusk ? render::Color32{250, 190, 110, 255} : render::Color32{255, 240, 180, 255};
            if (v < far) c = mix(farHill, skyLow, (v - far + 0.1f) * 2.f);
            if (v < nearTop) c = mix(meadow, nearHill, v / nearTop);
            // Five houses on the near hill: walls and a pointed roof each.
            for (int h = 0; h < 5; ++h) {
                const float hx = 0.52f + 0.07f * static_cast<float>(h), base = 0.3f + 0.1f * std::sin(hx * 4.f + 2.f) - 0.02f;
                const float du = std::abs(u - hx) * static_cast<float>(width) / static_cast<float>(height);
                if (du < 0.03f && v >= base && v < base + 0.05f) c = wall;
                if (v >= base + 0.05f && v < base + 0.09f - du) c = roof;
            }
            pixels[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(x)] = c;
        }
    return render::EncodePng(width, height, pixels);
}

std::vector<uint8_t> SheetImageBundle(const std::string& name, int frames, int cellWidth, int cellHeight,
                                      const std::function<uint32_t(int frame, int x, int y)>& paint) {
    const int count = std::max(frames, 1);
    const int columns = std::min(count, 10);
    const int rows = (count + 9) / 10;
    const int width = columns * cellWidth, height = rows * cellHeight;
    std::string sprites;
    for (int i = 0; i < count; ++i) {
        if (i > 0) sprites += ",";
        sprites += "{\"name\": \"" + std::to_string(i) + "\", \"x\": " + std::to_string(i % 10 * cellWidth) +
                   ", \"y\": " + std::to_string(i / 10 * cellHeight) + ", \"w\": " + std::to_string(cellWidth) +
                   ", \"h\": " + std::to_string(cellHeight) + "}";
    }
    // The collection names rectangles from the top-left; the pixels run bottom row first.
    std::vector<render::Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int row = 0; row < height; ++row) {
        const int fromTop = height - 1 - row;
        for (int x = 0; x < width; ++x) {
            const int frame = fromTop / cellHeight * 10 + x / cellWidth;
            const uint32_t rgba = frame < count ? paint(frame, x % cellWidth, cellHeight - 1 - fromTop % cellHeight) : 0;
            pixels[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(x)] = {
                static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16), static_cast<uint8_t>(rgba >> 8),
                static_cast<uint8_t>(rgba)};
        }
    }
    const std::string texture = name + ".png";
    const std::string json = "{\"texture\": \"" + texture + "\", \"sprites\": [" + sprites + "]}";
    media::BundleWriteResult result = media::WriteBundle(
        {media::BundleEntry{media::BundleEntryKind::SpriteCollection, name, std::vector<uint8_t>(json.begin(), json.end())},
         media::BundleEntry{media::BundleEntryKind::Image, texture, render::EncodePng(width, height, pixels)}});
    if (!result.ok()) throw std::runtime_error("contentgen: " + result.error);
    return std::move(result.bytes);
}

std::vector<uint8_t> SheetImageBundle(const std::string& name, int frames, uint32_t rgba) {
    return SheetImageBundle(name, frames, 16, 16, [rgba](int, int, int) { return rgba; });
}

namespace {

uint32_t FigurePixel(uint32_t rgba, int frame, int x, int y, int width, int height) {
    // A standing figure, x from the left and y from the bottom, drawn on a 24 x 48 grid scaled to the
    // frame: head, body, arms and legs that swing with the frame column; the row (direction 0-4) moves
    // the eyes from the back of the head round to the front.
    const int column = frame % 10, direction = frame / 10;
    const int swing = column % 2 == 0 ? 0 : (column % 4 == 1 ? 1 : -1);
    const auto inside = [&](int fx, int fy) {
        const int px = fx * 24 / width, py = fy * 48 / height;
        if (fx < 0 || fy < 0 || fx >= width || fy >= height) return false;
        const int hx = px - 12, hy = py - 39;
        if (hx * hx + hy * hy <= 30) return true;                                         // head
        if (px >= 7 && px <= 16 && py >= 15 && py <= 33) return true;                     // body
        if (py >= 19 && py <= 32 && (px == 4 + swing || px == 5 + swing)) return true;    // arms
        if (py >= 19 && py <= 32 && (px == 18 - swing || px == 19 - swing)) return true;
        if (py >= 2 && py <= 14 && px >= 8 + swing && px <= 10 + swing) return true;      // legs
        if (py >= 2 && py <= 14 && px >= 13 - swing && px <= 15 - swing) return true;
        return false;
    };
    if (!inside(x, y)) {
        const bool edge = inside(x - 1, y) || inside(x + 1, y) || inside(x, y - 1) || inside(x, y + 1);
        return edge ? 0x181818FFu : 0u;
    }
    const int px = x * 24 / width, py = y * 48 / height;
    const bool eyeRow = py == 40;
    const bool leftEye = eyeRow && px == 10 && (direction == 4 || direction == 3);
    const bool rightEye = eyeRow && px == 14 && direction >= 1;
    if (leftEye || rightEye) return 0x101010FFu;
    return rgba;
}

uint32_t EffectPixel(uint32_t rgba, int part, int frame, int x, int y) {
    // A glow 24 x 24: the cast swells, the flight is a small bright orb, the impact bursts outwards.
    const int dx = x - 12, dy = y - 12;
    const int d2 = dx * dx + dy * dy;
    int outer = 0, inner = 0;
    if (part == 1) outer = 16 + frame * 18, inner = outer / 3;
    if (part == 2) outer = 64, inner = 20;
    if (part == 3) outer = 40 + frame * 25, inner = frame * 14;
    if (part == 3 ? (d2 > outer || d2 < inner) : d2 > outer) return 0;
    if (part != 3 && d2 <= inner) return 0xFFF8D0FFu;
    return rgba;
}

// A mount seen from the side, 64 x 48, x from the left and y from the bottom: body, neck and head to the
// right, a tail, and four legs that stride with the frame (0-3).
uint32_t MountPixel(uint32_t rgba, int frame, int x, int y) {
    const int stride = frame % 2 == 0 ? 0 : (frame == 1 ? 2 : -2);
    const auto inside = [&](int fx, int fy) {
        if (fx < 0 || fy < 0 || fx >= 64 || fy >= 48) return false;
        const int bx = fx - 30, by = fy - 24;
        if (bx * bx * 9 + by * by * 36 <= 2916) return true;                         // body
        const int hx = fx - 52, hy = fy - 36;
        if (hx * hx * 25 + hy * hy * 49 <= 1225) return true;                        // head
        if (fy >= 24 && fy <= 36 && fx - fy / 2 >= 30 && fx - fy / 2 <= 35) return true;  // neck
        if (fy >= 20 && fy <= 30 && fx >= 8 + (30 - fy) / 3 && fx <= 10 + (30 - fy) / 3) return true;  // tail
        for (const int leg : {16 + stride, 22 - stride, 36 - stride, 42 + stride})
            if (fy >= 2 && fy <= 18 && fx >= leg && fx <= leg + 2) return true;
        return false;
    };
    if (!inside(x, y)) {
        const bool edge = inside(x - 1, y) || inside(x + 1, y) || inside(x, y - 1) || inside(x, y + 1);
        return edge ? 0x181818FFu : 0u;
    }
    const int ex = x - 55, ey = y - 38;
    if (ex * ex + ey * ey <= 1) return 0x101010FFu;  // eye
    if (y >= 30 && y <= 40 && x - y / 2 >= 29 && x - y / 2 <= 30) return 0x302010FFu;  // mane
    return rgba;
}

// A cloud of dust 64 x 64 over a monster that went down: it puffs up over the first frames, then thins
// out from its middle.
uint32_t DustPixel(int frame, int x, int y) {
    const int dx = x - 32, dy = y - 24;
    const int d2 = dx * dx + dy * dy * 2;
    const int outer = 250 + frame * 100, hole = frame < 5 ? 0 : (frame - 4) * 150;
    if (d2 > outer || d2 < hole) return 0;
    return (x + y + frame) % 3 == 0 ? 0xD8D0C0E0u : 0xA89C88D0u;
}

// A small ring that turns: six lit frames that loop, a bright spot going round.
uint32_t SparklePixel(int frame, int x, int y) {
    const int dx = x - 12, dy = y - 12, d2 = dx * dx + dy * dy;
    if (d2 > 100 || d2 < 49) return 0;
    static constexpr int spotX[7] = {0, 10, 5, -5, -10, -5, 5}, spotY[7] = {0, 0, 9, 9, 0, -9, -9};
    const int sx = x - 12 - spotX[frame % 7], sy = y - 12 - spotY[frame % 7];
    return sx * sx + sy * sy <= 12 ? 0xFFF8D0FFu : 0xE0C040C0u;
}

}  // namespace

std::vector<uint8_t> ToneWav(double hertz, double seconds, uint32_t seed) {
    constexpr int rate = 11025;
    const auto count = static_cast<uint32_t>(std::max(0.0, seconds) * rate);
    std::vector<uint8_t> wav(44 + static_cast<size_t>(count) * 2, 0);
    const char* tags[] = {"RIFF", "WAVE", "fmt ", "data"};
    const size_t at[] = {0, 8, 12, 36};
    for (int i = 0; i < 4; ++i) std::copy(tags[i], tags[i] + 4, wav.begin() + static_cast<std::ptrdiff_t>(at[i]));
    Put32(wav, 4, static_cast<uint32_t>(wav.size() - 8));
    Put32(wav, 16, 16);
    Put16(wav, 20, 1);  // PCM
    Put16(wav, 22, 1);  // mono
    Put32(wav, 24, rate);
    Put32(wav, 28, rate * 2);
    Put16(wav, 32, 2);
    Put16(wav, 34, 16);
    Put32(wav, 40, count * 2);
    uint32_t noise = seed | 1;
    for (uint32_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        // A short attack, then a fade to silence, so clips start and end without a click.
        const double envelope = std::min(1.0, t / 0.01) * (1.0 - static_cast<double>(i) / count);
        double sample;
        if (hertz > 0) {
            sample = std::sin(2 * 3.14159265358979 * hertz * t) + 0.3 * std::sin(2 * 3.14159265358979 * 2 * hertz * t);
            sample /= 1.3;
        } else {
            noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
            sample = static_cast<double>(noise) / 2147483648.0 - 1.0;
        }
        Put16(wav, 44 + static_cast<size_t>(i) * 2, static_cast<uint16_t>(static_cast<int16_t>(sample * envelope * 9000)));
    }
    return wav;
}

const std::vector<std::string>& SoundClipPaths() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> out = {
            "Sounds/login_theme",
            "Sounds/area/harbour_gulls", "Sounds/area/forest_wind", "Sounds/area/arena_crowd",
            "Sounds/area/forge_anvils", "Sounds/area/bell_tower",
            "Sounds/stage/cheer", "Sounds/stage/fanfare",
            "Sounds/cues/village_elder_greeting", "Sounds/cues/smith_hammer", "Sounds/cues/merchant_hello",
            "Sounds/cues/guard", "Sounds/cues/healer_chime", "Sounds/cues/priest_blessing",
            "Sounds/cues/mystic_whisper", "Sounds/cues/portal_hum", "Sounds/cues/banker", "Sounds/cues/scout_horn",
            "Sounds/notice/1", "Sounds/ui/click", "Sounds/ui/menu", "Sounds/scene/10215", "Sounds/scene/10216", "Sounds/actor/1201"};
        for (int id : {56, 1132, 2000, 2003, 3001, 10105, 10106, 10108, 10110, 10111, 10112, 10114, 10206, 10208,
                       10212, 10214})
            out.push_back("Sounds/action/" + std::to_string(id));
        for (int id : {150, 151, 152, 153, 1111, 1112, 4003, 4801}) out.push_back("Sounds/effect/" + std::to_string(id));
        for (int step = 1; step <= 6; ++step) out.push_back("Sounds/stage/step" + std::to_string(step));
        return out;
    }();
    return paths;
}

void WriteSoundClips(const std::filesystem::path& resources) {
    uint32_t index = 0;
    for (const std::string& path : SoundClipPaths()) {
        ++index;
        // Area ambience and the hits are noise; the rest are tones a step apart, so each clip is told
        // apart by ear.
        const bool noise = path.starts_with("Sounds/area/") || path.starts_with("Sounds/action/");
        const double hertz = noise ? 0.0 : 220.0 * std::pow(2.0, static_cast<double>(index % 24) / 12.0);
        const double seconds = path.starts_with("Sounds/area/") || path == "Sounds/login_theme" ? 0.6 : 0.25;
        Write(resources, path + ".wav", ToneWav(hertz, seconds, index));
    }
}

Generated Generate(const std::filesystem::path& root, const Options& o) {
    Generated g;
    g.package = root / "package";
    g.server = root / "server";
    g.resources = root / "resources";
    base::files::CreateDirectories(g.package);
    base::files::CreateDirectories(g.server);
    const std::string version = o.versionFolder + "/";

    // A map: its grid (a blocked border, a marked cell at (2, 3), values that tell cells apart), its
    // overview, the map window's picture of it by its name, and its ground tiles below the client's remote
    // version path (half-resolution textures of 1024-pixel tiles).
    struct MapLook {
        std::string name;
        int32_t width, height;
        uint32_t overview, picture, ground;  // RGBA
        bool drawn = false;                  // its picture shows its roads and places
    };
    auto writeMap = [&](const MapLook& m) {
        std::vector<GridCell> cells;
        for (int32_t x = 0; x < m.width; ++x) {
            for (int32_t y = 0; y < m.height; ++y) {
                GridCell c;
                const bool border = x == 0 || y == 0 || x == m.width - 1 || y == m.height - 1;
                c.value1 = static_cast<int16_t>(x);
                c.value2 = static_cast<uint16_t>((border ? 0x8000 : 0) | static_cast<uint16_t>(y + 1));
                c.value4 = static_cast<int16_t>(-y);
                c.value5 = static_cast<uint16_t>(x + 1);
                c.mark = (x == 2 && y == 3) ? 0x40 : 0;
                cells.push_back(c);
            }
        }
        Write(g.package, std::string(content::GridFolder) + m.name + std::string(content::GridExtension),
              GridFile(m.width, m.height, cells));
        Write(g.package, std::string(content::MapFolder) + m.name + std::string(content::OverviewFile),
              ImageBundle("overview", 64, 32, m.overview));
        Write(g.server, "maps/picture/" + m.name + ".bundle",
              m.drawn ? MapPictureBundle(391, 266, m.picture) : ImageBundle("picture", 391, 266, m.picture));
        const int32_t tile = 1024;
        const int32_t tilesX = (m.width * 48 + tile - 4) / tile;
        const int32_t tilesY = (m.height * 32 + tile - 4) / tile;
        for (int32_t r = 0; r < tilesY; ++r) {
            for (int32_t c = 0; c < tilesX; ++c) {
                const std::string name = std::to_string(r) + std::to_string(c);
                Write(g.server,
                      std::string(AppSettings::RemoteDataPrefix) + version + std::string(content::MapFolder) + m.name + "/" + name +
                          std::string(content::TileExtension),
                      ImageBundle("tile" + name, o.tilePixels, o.tilePixels, m.ground + static_cast<uint32_t>(r * 16 + c) * 0x100));
            }
        }
    };
    writeMap({o.mapName, o.widthCells, o.heightCells, 0x3C6E3CFF, 0x4E7A46FF, 0x408040FFu, true});
    // The second map, that the first one's forest exit leads to: smaller, and darker green.
    if (!o.secondMapName.empty()) writeMap({o.secondMapName, o.secondWidthCells, o.secondHeightCells, 0x2A5030FF, 0x35603AFF, 0x2F6A38FFu, false});
    // The world tab's picture: land in a sea, twice as wide as it is tall.
    Write(g.server, "maps/picture/world.bundle", WorldPictureBundle(520, 266));

    // Sheets: a body sheet of 5 directions x 10 columns, an effect sheet, and the packaged base sheet.
    std::vector<SheetFrame> body;
    for (int i = 0; i < 50; ++i) body.push_back({static_cast<int16_t>(i), static_cast<int16_t>(-i), i * 100, i * 1000});
    const std::vector<std::pair<std::string, std::vector<SheetFrame>>> sheets = {
        {"1/7/1", body},
        {"2/1000/0", {{-12, 40, 1, 2}, {-13, 41, 3, 4}}},
    };
    for (const auto& [name, frames] : sheets) {
        Write(g.server, std::string(content::SheetFolder) + version + name + std::string(content::SheetExtension),
              SheetFile(3, 4, frames));
        Write(g.server, std::string(content::SheetFolder) + version + name + std::string(content::SheetImageExtension),
              SheetImageBundle("frames", static_cast<int>(frames.size()), 0xC08040FF));
        g.sheets.push_back(name);
    }
    // The demo world's figures: a strip of 50 frames (rows of 10 for directions 0-4) per model and action,
    // each model in a colour of its own, with eight-direction definitions so that 5-7 mirror 3-1. Model
    // 4000 is the placeholder body shown while a figure's own sheet is missing.
    const std::vector<std::pair<int32_t, uint32_t>> figures = {
        {1001, 0x3060D0FF}, {1002, 0x30A040FF}, {3001, 0xC03030FF}, {5001, 0xD0B020FF}, {4000, 0x909090FF}};
    // Bodies are 48 x 96 and stand on their cell, reaching up to the name plate; the placeholder is drawn
    // larger, so its frames are smaller.
    std::vector<SheetFrame> figure(50, SheetFrame{24, 26, 0, 0});
    std::string figureDefinitions;
    for (const auto& [model, colour] : figures) {
        for (const auto& [action, holds] : std::vector<std::pair<int32_t, std::string>>{
                 {0, "2,6,6"}, {1, "4,3,3,3,3"}, {4, "3,4,4,4"}, {5, "3,4,4,4"}, {7, "3,4,4,4"}, {10, "4,3,3,3,3"}}) {
            if (model == 4000 && action != 0) continue;
            const int w = model == 4000 ? 30 : 48, h = model == 4000 ? 60 : 96;
            const std::string name = "1/" + std::to_string(model) + "/" + std::to_string(action);
            Write(g.server, std::string(content::SheetFolder) + version + name + std::string(content::SheetExtension),
                  SheetFile(3, 4, figure));
            Write(g.server, std::string(content::SheetFolder) + version + name + std::string(content::SheetImageExtension),
                  SheetImageBundle("frames", 50, w, h, [colour = colour, w, h](int frame, int x, int y) {
                      return FigurePixel(colour, frame, x, y, w, h);
                  }));
            figureDefinitions += "|" + std::to_string(model) + "," + std::to_string(action) + ",8," + holds;
        }
    }
    // Effect 401 (a thrown fire bolt): the cast on the thrower (part 1), the flight (2), the impact (3);
    // four frames of one direction each, held at the height of a body.
    std::string effectDefinitions;
    for (int part = 1; part <= 3; ++part) {
        const std::string name = std::string(content::EffectSheetSet) + "/401/" + std::to_string(part);
        Write(g.server, std::string(content::SheetFolder) + version + name + std::string(content::SheetExtension),
              SheetFile(3, 4, std::vector<SheetFrame>(4, SheetFrame{24, -17, 0, 0})));
        Write(g.server, std::string(content::SheetFolder) + version + name + std::string(content::SheetImageExtension),
              SheetImageBundle("frames", 4, 24, 24, [part](int frame, int x, int y) {
                  return EffectPixel(0xFF8020E0u, part, frame, x, y);
              }));
        effectDefinitions += (part > 1 ? "|" : "") + std::string("401,") + std::to_string(part) + ",1,4,1,1,1,1";
    }
    // The dust over a monster that went down (frames 1-9; the body is hidden from frame 3) and the
    // looping sparkle (frames 1-6), as the scene names them.
    const std::vector<std::tuple<std::string, int, int, std::function<uint32_t(int, int, int)>>> sceneEffects = {
        {"fxdead", 10, 64, DustPixel}, {"fxloop", 7, 24, SparklePixel}};
    for (const auto& [name, frames, size, paint] : sceneEffects) {
        Write(g.server, std::string(content::SheetFolder) + version + name + std::string(content::SheetExtension),
              SheetFile(3, 4, std::vector<SheetFrame>(static_cast<size_t>(frames), SheetFrame{static_cast<int16_t>(size / 2), 0, 0, 0})));
        Write(g.server, std::string(content::SheetFolder) + version + name + std::string(content::SheetImageExtension),
              SheetImageBundle("frames", frames, size, size, paint));
        g.sheets.push_back(name);
    }
    // The command item window's turning models, one per goods icon of the demo world (101-108):
    // frames 1-14 of a figure in the icon's colour.
    for (int32_t model = 101; model <= 108; ++model) {
        const std::string name = "models/" + std::to_string(model);
        const uint32_t colour = 0x40404FFFu + static_cast<uint32_t>(model - 100) * 0x1C0C0000u;
        Write(g.server, std::string(content::SheetFolder) + version + name + std::string(content::SheetExtension),
              SheetFile(3, 4, std::vector<SheetFrame>(15, SheetFrame{24, 26, 0, 0})));
        Write(g.server, std::string(content::SheetFolder) + version + name + std::string(content::SheetImageExtension),
              SheetImageBundle("frames", 15, 48, 96, [colour](int frame, int x, int y) {
                  return FigurePixel(colour, (frame % 5) * 10 + frame % 4, x, y, 48, 96);
              }));
        g.sheets.push_back(name);
    }
    // The mount window's turning mounts, one per mount of the demo world (1-3): frames 0-3 of a mount in
    // a colour of its own, each frame standing at the picture's middle. The inspect window shows the same
    // mounts from sheets of its own, "mnt_" and the mount's number + 3.
    for (int32_t mount = 1; mount <= 3; ++mount) {
        static constexpr uint32_t colours[3] = {0xA0704AFFu, 0xC8A060FFu, 0x5A9A6AFFu};
        const uint32_t colour = colours[mount - 1];
        for (const std::string& name : {"mount_" + std::to_string(mount), "mnt_" + std::to_string(mount + 3)}) {
            Write(g.server, std::string(content::SheetFolder) + version + name + std::string(content::SheetExtension),
                  SheetFile(3, 4, std::vector<SheetFrame>(4, SheetFrame{24, 16, 0, 0})));
            Write(g.server, std::string(content::SheetFolder) + version + name + std::string(content::SheetImageExtension),
                  SheetImageBundle("frames", 4, 64, 48, [colour](int frame, int x, int y) { return MountPixel(colour, frame, x, y); }));
            g.sheets.push_back(name);
        }
    }
    // Effect 602 (the level-up cast, packaged): a golden glow on the hero, four frames of one direction.
    {
        const std::string name = std::string(content::EffectSheetSet) + "/602/1";
        Write(g.package, std::string(content::SheetFolder) + name + std::string(content::SheetExtension),
              SheetFile(3, 4, std::vector<SheetFrame>(4, SheetFrame{24, -17, 0, 0})));
        Write(g.package, std::string(content::SheetFolder) + name + std::string(content::SheetImageExtension),
              SheetImageBundle("frames", 4, 24, 24, [](int frame, int x, int y) { return EffectPixel(0xFFD040E0u, 1, frame, x, y); }));
        effectDefinitions += "|602,1,1,4,1,1,1,1";
    }
    Write(g.package, std::string(content::SheetFolder) + "ui/base" + std::string(content::SheetExtension),
          SheetFile(1, 2, {{0, 6, 0, 0}}));
    // The map labels' marker: a gold diamond that pulses over its four blink frames "0" to "3".
    Write(g.package, std::string(content::SheetFolder) + "ui/base" + std::string(content::SheetImageExtension),
          SheetImageBundle("base", 4, 16, 16, [](int frame, int x, int y) {
              const int d = std::abs(2 * x - 15) + std::abs(2 * y - 15);
              if (d > 15) return 0u;
              if (d > 11) return 0x4A2A08FFu;
              static constexpr uint32_t shades[4] = {0xFFD040FFu, 0xE0B030FFu, 0xC09020FFu, 0xE0B030FFu};
              return shades[frame % 4];
          }));
    // The area banner over a character: a crimson pennant with a gold edge, drawn stretched wide.
    Write(g.package, std::string(content::SheetFolder) + "ui/banner" + std::string(content::SheetExtension),
          SheetFile(1, 2, {{0, 0, 0, 0}}));
    Write(g.package, std::string(content::SheetFolder) + "ui/banner" + std::string(content::SheetImageExtension),
          SheetImageBundle("banner", 1, 100, 100, [](int, int x, int y) {
              if (x < 8 || x > 91 || y < 10 || y > 89) return 0xE0B030FFu;
              return (y / 10) % 2 ? 0xB02030FFu : 0x901828FFu;
          }));

    // Definitions: set/model/action -> directions, frames and hold counts.
    WriteText(g.package, std::string(content::DefinitionFolder) + "1" + std::string(content::DefinitionExtension),
              "# bodies\r\n|7,1,5,3,2,1,4|7,2,8,2,1,1\r\n|1000,1,5,1,6" + figureDefinitions);
    WriteText(g.package, std::string(content::DefinitionFolder) + "2" + std::string(content::DefinitionExtension),
              "1000,0,1,2,3,3");
    WriteText(g.package, std::string(content::DefinitionFolder) + "3" + std::string(content::DefinitionExtension),
              "5,0,5,1,1");
    WriteText(g.package, std::string(content::DefinitionFolder) + "4" + std::string(content::DefinitionExtension),
              "6,0,5,1,1");
    WriteText(g.package, std::string(content::DefinitionFolder) + std::string(content::EffectSheetSet) +
                             std::string(content::DefinitionExtension),
              effectDefinitions);

    // Icons and the display offsets.
    for (const std::string name : {"icons/sword.png", "icons/shield.png", "icons/potion.png"}) {
        Write(g.server, name, Png(8, 8, 0x8080FFFF));
        g.icons.push_back(name);
    }
    // The demo world's goods icons 101 to 108, under the names goods definitions give them.
    const uint32_t goodsColours[] = {0xE05A50FF, 0x50AAF0FF, 0x6ED264FF, 0xF0C846FF, 0xBE6EE6FF, 0xF08C3CFF, 0x5ADCD2FF, 0xDCDCDCFF};
    // Each is a sign in its colour on a dark ground of the same tint, so that a pale one (the pearl's)
    // reads as a picture rather than as an empty cell.
    for (int i = 0; i < 8; ++i) {
        const std::string name = "icons/00" + std::to_string(101 + i) + ".png";
        const uint32_t colour = goodsColours[i];
        const uint32_t ground = (((colour >> 24) & 0xFF) * 3 / 10) << 24 | (((colour >> 16) & 0xFF) * 3 / 10) << 16 |
                                (((colour >> 8) & 0xFF) * 3 / 10) << 8 | 0xFFu;
        const int sign = i == 7 ? 0 : i % 4;
        // Rows run from the picture's foot up, as the screen shows it.
        Write(g.server, name, Picture(32, 32, [colour, ground, sign](int x, int row) {
                  const int y = 31 - row;
                  const int dx = std::abs(2 * x - 31), dy = std::abs(2 * y - 31);
                  const bool inside = sign == 0   ? dx * dx + dy * dy < 22 * 22                  // a disc
                                      : sign == 1 ? dx + dy < 26                                 // a diamond
                                      : sign == 2 ? dx < 19 && dy < 19                           // a square
                                                  : 2 * y - 31 > -22 && dx * 2 < (2 * y - 31 + 22);  // a triangle
                  if (!inside) return ground;
                  // A light spot up and to the left of the middle, as of a shine.
                  const int sx = 2 * x - 22, sy = 2 * y - 22;
                  return sx * sx + sy * sy < 36 ? 0xFFFFFFFFu : colour;
              }));
        g.icons.push_back(name);
    }
    // A skill icon for each skill of the client's skill table (the three professions' and the shared ones).
    std::vector<int> skills = {100, 800};
    for (int id = 101; id <= 106; ++id) skills.push_back(id);
    for (int id = 401; id <= 411; ++id) skills.push_back(id);
    for (int id = 501; id <= 510; ++id) skills.push_back(id);
    // Each skill's icon has a colour and a sign of its own (neighbouring ids differ in both), so that a
    // person tells the skills apart at a glance.
    const uint32_t skillColours[] = {0x6080C0FFu, 0xC05050FFu, 0x50A060FFu, 0xC08830FFu, 0x8058C0FFu, 0x3898A8FFu};
    for (int id : skills) {
        const uint32_t colour = skillColours[id % 6];
        const int sign = id % 4;
        const std::string name = "skill_icons/" + std::to_string(id) + ".png";
        // A pale rim and sign on the skill's colour: the panel dims a locked skill's icon to a fifth,
        // and a flat fill of the darker colours then reads as an empty box.
        Write(g.server, name, Picture(32, 32, [colour, sign](int x, int y) {
                  if (std::min({x, y, 31 - x, 31 - y}) < 3) return 0xF4ECD8FFu;
                  const int dx = std::abs(2 * x - 31), dy = std::abs(2 * y - 31);
                  const bool pale = sign == 0   ? dx + dy < 18 || (dx < 4 && dy < 24) || (dy < 4 && dx < 24)  // a star
                                    : sign == 1 ? dx * dx + dy * dy < 18 * 18                               // a disc
                                    : sign == 2 ? dx + dy < 22 && dx + dy > 10                              // a diamond ring
                                                : dx < 22 && dy < 22 && (dy + 1) % 12 < 6;                   // three bars
                  return pale ? 0xFFF8E0FFu : colour;
              }));
        g.icons.push_back(name);
        // The picture that comes up when the hero learns the skill: a burst of its colour in a dark frame.
        const std::string picture = "Skills/pict" + std::to_string(id) + ".png";
        Write(g.server, picture, Picture(180, 160, [colour](int x, int y) {
                  if (std::min({x, y, 179 - x, 159 - y}) < 4) return 0xE8D8A0FFu;
                  const float dx = static_cast<float>(x - 90), dy = static_cast<float>(y - 80);
                  const float r = std::sqrt(dx * dx + dy * dy);
                  const int rays = static_cast<int>((std::atan2(dy, dx) + 3.1416f) * 8 / 3.1416f);
                  if (r < 30) return 0xFFF4D0FFu;
                  return r < 70 && rays % 2 == 0 ? colour : 0x202838FFu;
              }));
        g.icons.push_back(picture);
    }
    // The four rank marks (icons 80001 to 80004), from bronze to gold: a medal in the rank's metal on a
    // dark ground, one white chevron per rank, so that the pale silver one reads as a picture.
    const uint32_t rankColours[] = {0xB07040FFu, 0xB8B8C8FFu, 0xE0C040FFu, 0x60E0F0FFu};
    for (int i = 0; i < 4; ++i) {
        const uint32_t colour = rankColours[i];
        const auto medal = [colour, i](int size) {
            return [colour, i, size](int x, int row) {
                const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 32 - 16;
                const float v = (static_cast<float>(size - 1 - row) + 0.5f) / static_cast<float>(size) * 32 - 16;  // down the screen
                const float r = std::sqrt(u * u + v * v);
                if (r > 14) return 0x1C2030FFu;
                if (r > 12.5f) return 0x2A2A34FFu;
                // Chevrons from the top down, one per rank.
                for (int c = 0; c <= i; ++c) {
                    const float top = -7.0f + 4.0f * static_cast<float>(c) + (3 - i) * 2.0f;
                    const float d = v - (top + std::fabs(u) * 0.6f);
                    if (std::fabs(u) < 7 && d >= 0 && d < 2) return 0xFFFFFFFFu;
                }
                return colour;
            };
        };
        const std::string name = "icons/" + std::to_string(80001 + i) + ".png";
        Write(g.server, name, Picture(16, 16, medal(16)));
        g.icons.push_back(name);
        // The character window's larger picture of the same rank.
        const std::string picture = "icons/" + std::to_string(80001 + i) + "r.png";
        Write(g.server, picture, Picture(48, 48, medal(48)));
        g.icons.push_back(picture);
    }
    // The large pictures of the goods that the dolls show beside a worn item. The garment worn over the
    // body (the demo world's cloak, icon 104) takes the body's place on the doll: the figure dressed in it.
    for (int i = 0; i < 8; ++i) {
        const std::string name = "icons/p00" + std::to_string(101 + i) + ".png";
        const uint32_t colour = goodsColours[i];
        if (101 + i == 104)
            Write(g.server, name, Picture(101, 198, [colour](int x, int y) {
                const uint32_t pixel = FigurePixel(colour, 40, x, y, 101, 198);
                return pixel == colour && y * 48 / 198 >= 35 ? 0xE8C8A8FFu : pixel;  // the face bare
            }));
        else if (101 + i == 103)
            Write(g.server, name, Picture(64, 64, [colour](int x, int y) {
                // The bow: an arc of wood from top to bottom, its string straight beside it.
                const float dx = static_cast<float>(x - 14), dy = static_cast<float>(y - 32);
                const float r = std::sqrt(dx * dx + dy * dy);
                if (r > 26 && r < 31 && x > 14) return colour;
                if (x >= 15 && x <= 16 && y >= 3 && y <= 61) return 0xF0F0E0FFu;
                return 0x00000000u;
            }));
        else
            Write(g.server, name, Png(64, 64, colour));
        g.icons.push_back(name);
    }
    WriteText(g.server, std::string(content::OffsetsVersionFile), std::to_string(o.offsetsVersion));
    WriteText(g.server, std::string(content::OffsetsListFile), "5#10#-3;;6#0#4;");
    WriteSoundClips(g.resources);
    // The information lists of the feature window, one a tab.
    WriteText(g.server, "features/list/version_of_data.txt", "1");
    const std::pair<const char*, const char*> lists[] = {
        {"tabs.txt", "<lst><item><icon>icon_4</icon><title>First steps</title><subtitle>Level 1 to 10</subtitle>"
                     "<detail>Follow the main task: it leads you through the village and its people.</detail>"
                     "<link>meadow_10_20</link></item>"
                     "<item><icon>icon_5</icon><title>Mounts</title><subtitle>Level 20</subtitle><detail>Ride faster.</detail></item></lst>"},
        {"rows.txt", "<lst><item><icon>icon_6</icon><title>Meadow fair</title><subtitle>Every evening</subtitle>"
                     "<detail>Games and prizes by the well.</detail></item></lst>"},
        {"links.txt", "<lst><item><icon>icon_7</icon><title>Wolf king</title><subtitle>Level 30</subtitle>"
                      "<detail>He roams the ridge at night.</detail></item></lst>"},
        {"icons.txt", "<lst><item><icon>icon_8</icon><title>Old halls</title><subtitle>North of the village</subtitle>"
                      "<detail>The Elder knows the way.</detail></item></lst>"},
    };
    for (const auto& [name, text] : lists) WriteText(g.server, std::string("features/list/") + name, text);
    // The pictures its three picture tabs show for those rows, in the package's data.
    const std::pair<const char*, uint32_t> pictures[] = {
        {"events/icon_6", 0x806040FF}, {"bosses/icon_7", 0x604050FF}, {"places/icon_8", 0x507060FF}};
    for (const auto& [name, colour] : pictures) Write(g.package, std::string("pictures/") + name + ".png", Png(128, 96, colour));
    // The two backgrounds of the return banner (and of the login screen's cover): day and dusk.
    Write(g.resources, "Textures/banner_back_a.png", BannerBackground(400, 240, false));
    Write(g.resources, "Textures/banner_back_b.png", BannerBackground(400, 240, true));
    // The doll's default bodies of the character and inspect windows: a figure facing the viewer, one
    // tint for each body kind.
    for (const auto& body : {std::pair{"Textures/CharacterBodyA.png", 0x7C8CB0FFu}, std::pair{"Textures/CharacterBodyB.png", 0xB08C7CFFu}}) {
        const uint32_t colour = body.second;
        Write(g.resources, body.first, Picture(101, 198, [colour](int x, int y) { return FigurePixel(colour, 40, x, y, 101, 198); }));
    }
    // The command scene's pictures that the demo world names as shipped with the package ("pkg:hallA.png"):
    // framed panels of one hue a set, the lit halls brighter, at the size each place shows them.
    struct ScenePicture {
        const char* name;
        int width, height;
        uint32_t fill;
    };
    constexpr ScenePicture scenePictures[] = {
        {"hallA", 190, 70, 0x5A6E8CFFu}, {"hallAon", 190, 70, 0x8CA8D2FFu}, {"hallB", 190, 70, 0x6E8C5AFFu},
        {"hallBon", 190, 70, 0xA8D28CFFu}, {"hallC", 190, 70, 0x8C6E5AFFu}, {"hallCon", 190, 70, 0xD2A88CFFu},
        {"hallD", 190, 70, 0x7A5A8CFFu}, {"hallDon", 190, 70, 0xB88CD2FFu}, {"hallE", 190, 70, 0x5A8C88FFu},
        {"hallEon", 190, 70, 0x8CD2CCFFu},
        {"room1", 330, 130, 0x64788CFFu}, {"room2", 330, 130, 0x78648CFFu}, {"room3", 330, 130, 0x8C7864FFu},
        {"room4", 330, 130, 0x648C78FFu}, {"room5", 330, 130, 0x8C6478FFu},
        {"view1", 680, 510, 0x4A5A6EFFu}, {"view1detail", 400, 300, 0x6E5A4AFFu}, {"door", 120, 120, 0xA07840FFu}};
    for (const ScenePicture& p : scenePictures)
        Write(g.package, std::string("scenes/") + p.name + ".png", Picture(p.width, p.height, [p](int x, int y) {
                  const int edge = std::min({x, y, p.width - 1 - x, p.height - 1 - y});
                  if (edge < 3) return 0xE8D8A0FFu;
                  // A lighter band across the lower third, so that a picture is not one flat colour.
                  return y < p.height / 3 && y > p.height / 6 ? p.fill + 0x18181800u : p.fill;
              }));
    return g;
}

}  // namespace contentgen
