#pragma once
// Small value types for positions, sizes and colours. Positions are in the scene's own units;
// z is carried along (the game sets and keeps it) but plays no part in 2D contacts.
#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0.0F;
    float y = 0.0F;

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr bool operator==(Vector2 a, Vector2 b) = default;
};

struct Vector3 {
    float x = 0.0F;
    float y = 0.0F;
    float z = 0.0F;

    constexpr Vector3() = default;
    constexpr Vector3(float xValue, float yValue, float zValue = 0.0F) : x(xValue), y(yValue), z(zValue) {}
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y) {}

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr bool operator==(Vector3 a, Vector3 b) = default;

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr Vector2 xy() const { return {x, y}; }

    static constexpr Vector3 Zero() { return {0.0F, 0.0F, 0.0F}; }
    static constexpr Vector3 One() { return {1.0F, 1.0F, 1.0F}; }

    // t clamped to [0, 1].
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    // One step from current towards target of at most maxDistance; lands exactly on target.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
};

inline Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    t = t < 0.0F ? 0.0F : (t > 1.0F ? 1.0F : t);
    return a + (b - a) * t;
}

inline Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    const Vector3 d = target - current;
    const float len = d.Length();
    if (len <= maxDistance || len == 0.0F) return target;
    return current + d * (maxDistance / len);
}

struct Color {
    float r = 1.0F;
    float g = 1.0F;
    float b = 1.0F;
    float a = 1.0F;
    friend constexpr bool operator==(Color, Color) = default;
};

}  // namespace engine
