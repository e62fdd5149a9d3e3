#pragma once

#include <cmath>
#include <numbers>
#include <string_view>

namespace engine {

constexpr float toRadians(float degrees) {
    return degrees * (std::numbers::pi_v<float> / 180);
}

constexpr float toDegrees(float radians) {
    return radians * (180 / std::numbers::pi_v<float>);
}

/// A place or an offset; y is up.
struct Point {
    float x = 0;
    float y = 0;

    constexpr Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    constexpr Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    constexpr Point operator-() const { return {-x, -y}; }
    constexpr Point operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Point operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Point& operator+=(Point other) { return *this = *this + other; }
    constexpr Point& operator-=(Point other) { return *this = *this - other; }
    constexpr Point& operator*=(float factor) { return *this = *this * factor; }
    constexpr bool operator==(const Point&) const = default;

    constexpr float lengthSquared() const { return x * x + y * y; }
    float length() const { return std::sqrt(lengthSquared()); }

    /// The same direction with length 1; zero stays zero.
    Point normalized() const {
        const float size = length();
        return size > 0 ? *this / size : Point{};
    }
};

constexpr float dot(Point a, Point b) {
    return a.x * b.x + a.y * b.y;
}

constexpr Point lerp(Point from, Point to, float t) {
    return from + (to - from) * t;
}

constexpr Point midpoint(Point a, Point b) {
    return (a + b) * 0.5f;
}

inline float distance(Point a, Point b) {
    return (a - b).length();
}

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
    constexpr Size operator/(float divisor) const { return {width / divisor, height / divisor}; }
    constexpr bool operator==(const Size&) const = default;

    constexpr Point center() const { return {width / 2, height / 2}; }
};

/// A rectangle that includes its edges.
struct Rect {
    Point origin;
    Size size;

    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr Point center() const { return origin + size.center(); }
    constexpr bool operator==(const Rect&) const = default;

    constexpr bool contains(Point point) const {
        return point.x >= minX() && point.x <= maxX() && point.y >= minY() && point.y <= maxY();
    }

    constexpr bool intersects(const Rect& other) const {
        return minX() <= other.maxX() && other.minX() <= maxX() && minY() <= other.maxY() && other.minY() <= maxY();
    }

    /// What both cover; its size is zero along an axis where they do not meet.
    Rect intersection(const Rect& other) const;
};

/// An affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Transform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Transform translation(Point offset) { return {1, 0, 0, 1, offset.x, offset.y}; }
    static constexpr Transform scaling(float x, float y) { return {x, 0, 0, y, 0, 0}; }

    constexpr Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    /// The upright box around the mapped rectangle.
    Rect apply(const Rect& rect) const;

    /// This map first, and `next` after it.
    constexpr Transform then(const Transform& next) const {
        return {a * next.a + b * next.c,
                a * next.b + b * next.d,
                c * next.a + d * next.c,
                c * next.b + d * next.d,
                tx * next.a + ty * next.c + next.tx,
                tx * next.b + ty * next.d + next.ty};
    }

    /// The way back. A map that flattens the plane has none: it sends every point far outside any rectangle.
    Transform inverted() const;

    constexpr bool operator==(const Transform&) const = default;
};

/// These read "{x, y}", "{w, h}" and "{{x, y}, {w, h}}". Text of another shape gives zero, as does a bad number.
Point parsePoint(std::string_view text);
Size parseSize(std::string_view text);
Rect parseRect(std::string_view text);

}  // namespace engine
