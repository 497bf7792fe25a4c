#pragma once
// Small value types shared by the renderer's devices, batcher and textures.
#include <cstdint>

namespace render {

struct Color {
    float r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Color&, const Color&) = default;
};

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Color32&, const Color32&) = default;
};

Color32 ToColor32(const Color& c);
Color ToColor(const Color32& c);

struct Vec2 {
    float x = 0, y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend bool operator==(const Vec3&, const Vec3&) = default;
};

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    friend bool operator==(const Vec4&, const Vec4&) = default;
};

// x, y is the lower-left corner (y grows upwards, as in the engine's screen and world space).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Pixel rectangle of a target, lower-left origin (the GL viewport and scissor convention).
struct IntRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const IntRect&, const IntRect&) = default;
};

// Column-major 4x4 matrix, m[column * 4 + row].
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    static Mat4 Translation(float x, float y, float z);
    static Mat4 Scale(float x, float y, float z);
    // Maps x in [left, right], y in [bottom, top], z in [near, far] to clip space; the camera looks along +z,
    // so a smaller z is nearer.
    static Mat4 Orthographic(float left, float right, float bottom, float top, float nearZ, float farZ);

    float& at(int row, int column) { return m[column * 4 + row]; }
    float at(int row, int column) const { return m[column * 4 + row]; }

    // Inline: the draw path transforms every corner of every quad.
    Vec3 TransformPoint(const Vec3& p) const {
        const Vec4 v = Transform({p.x, p.y, p.z, 1.0f});
        if (v.w != 0.0f && v.w != 1.0f) return {v.x / v.w, v.y / v.w, v.z / v.w};
        return {v.x, v.y, v.z};
    }
    Vec4 Transform(const Vec4& p) const {
        return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3) * p.w,
                at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3) * p.w,
                at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3) * p.w,
                at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3) * p.w};
    }
    // General inverse; returns identity for a singular matrix.
    Mat4 Inverse() const;

    friend Mat4 operator*(const Mat4& a, const Mat4& b);
    friend bool operator==(const Mat4&, const Mat4&) = default;
};

// Texture format codes used by callers (the engine's numbering).
enum class TextureFormat : int {
    Alpha8 = 1,
    RGB24 = 3,
    RGBA32 = 4,
    ARGB32 = 5,
    // Compressed four-channel format of interface images; stored here as plain RGBA.
    CompressedRGBA = 33,
};

// Render texture format codes (the engine's numbering).
enum class RenderTextureFormat : int {
    ARGB32 = 0,
    Depth = 1,
    ARGBHalf = 2,
    Default = 7,
    RGHalf = 13,
};

enum class FilterMode : int { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class WrapMode : int { Repeat = 0, Clamp = 1 };

// True for the texture format codes this renderer can hold (anything else is refused, not guessed).
bool IsKnownTextureFormat(int code);
bool IsKnownRenderTextureFormat(int code);
// True when the texture format keeps an alpha channel.
bool HasAlpha(TextureFormat format);

}  // namespace render
