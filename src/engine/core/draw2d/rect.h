// Points and rectangles of the 2D drawing: in pixels on the screen, or in 0..1 on a texture. y grows downward.
#pragma once

#include <optional>

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2 operator+(Vec2 v) const { return {x + v.x, y + v.y}; }
    constexpr Vec2 operator-(Vec2 v) const { return {x - v.x, y - v.y}; }
    constexpr Vec2 operator*(float k) const { return {x * k, y * k}; }
    constexpr Vec2& operator+=(Vec2 v) { return *this = *this + v; }
    bool operator==(const Vec2&) const = default;
};

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    Vec2 Position() const { return {x, y}; }
    Vec2 Size() const { return {width, height}; }
    float Right() const { return x + width; }
    float Bottom() const { return y + height; }
    Vec2 Centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Rect Moved(Vec2 by) const { return {x + by.x, y + by.y, width, height}; }
    /// All four edges count as inside.
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= Right() && p.y >= y && p.y <= Bottom(); }

    bool operator==(const Rect&) const = default;
};

constexpr Rect kWholeTexture{0, 0, 1, 1};

/// Some pixels of a texture of that size, in 0..1.
template <class Number>
constexpr Rect TexturePart(Number x, Number y, Number width, Number height, Number textureWidth, Number textureHeight)
{
    const auto share = [](Number part, Number whole) { return static_cast<float>(part) / static_cast<float>(whole); };
    return {share(x, textureWidth), share(y, textureHeight), share(width, textureWidth), share(height, textureHeight)};
}

/// Pixel centres lie on whole numbers, so the edge of pixel x is at x - kHalfPixel.
constexpr float kHalfPixel = 0.5f;

/// What two rectangles have in common. Rectangles that only touch still meet, with a size of zero.
std::optional<Rect> VIntersectRect(const Rect& a, const Rect& b);
