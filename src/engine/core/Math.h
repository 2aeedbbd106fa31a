/*
 * Small value types for positions, colours and rectangles, with the float helpers that go with
 * them. Operations return new values, and the compound operators are built on the plain ones, so
 * each rule of arithmetic is written once.
 */
#pragma once
#include <cmath>
#include <cstdint>

namespace engine {

constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr Vec2& operator*=(float s) { return *this = *this * s; }
    // Compares exactly, so results that differ only by rounding are unequal.
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float LengthSquared() const { return x * x + y * y; }
    // Lengths up to 1e-6 give the zero vector, which avoids dividing by zero; callers can't count
    // on a unit length.
    Vec2 Normalized() const {
        const float len = Length();
        return len > 1e-6f ? *this / len : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    // Positive degrees turn x towards y: (1, 0) by 90 gives about (0, 1), counter-clockwise where
    // y points up.
    static Vec2 Rotate(Vec2 v, float degrees) {
        const float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
        return {v.x * c - v.y * s, v.x * s + v.y * c};
    }
};

constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr bool operator==(const Color&) const = default;
    // Red sits in the high byte: 0xff8000 gives 1, about 0.502 and 0. Bits above the low 24 are
    // ignored; alpha comes separately.
    static constexpr Color Rgb(uint32_t hex, float alpha = 1.0f) {
        return {((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f,
                alpha};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    // All four edges count as inside, so a point on the border shared by two touching rectangles
    // is in both.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
// t is not clamped: from 10 to 20, 1.5 gives 25.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace engine
