#pragma once

// Space is left-handed: y up, z forward, x right. Angles are degrees, applied roll, then pitch, then yaw; positive yaw
// turns z toward x and positive pitch looks down. Fractions are clamped, and degenerate input never gives NaN.

#include "engine/core/standard.h"

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kForward{0, 0, 1};
constexpr float kPi = 3.14159265358979f;

/// An sRGB colour with straight alpha.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  [[nodiscard]] Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  [[nodiscard]] Vec4 ToVec4() const { return {r, g, b, a}; }
  bool operator==(const Color&) const = default;

  /// Reads "#rrggbb" or "#rrggbbaa".
  static std::optional<Color> FromHex(std::string_view text);
  [[nodiscard]] std::string ToHex() const;
};

constexpr float Radians(float degrees) { return degrees * (kPi / 180); }
constexpr float Degrees(float radians) { return radians * (180 / kPi); }
constexpr float Clamp01(float value) { return value > 0 ? std::min(value, 1.0f) : 0; }

inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * Clamp01(t); }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }
Color Lerp(Color a, Color b, float t);
float InverseLerp(float a, float b, float value);
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep);

/// Wraps `value` into [0, length).
float Repeat(float value, float length);
/// The shortest turn from one angle to another, in (-180, 180].
float DeltaAngle(float from, float to);
/// One step of a critically damped spring that reaches `to` in about `smoothTime` seconds.
float SmoothDamp(float from, float to, float& velocity, float smoothTime, float seconds);
float SmoothDampAngle(float from, float to, float& velocity, float smoothTime, float seconds);

inline float Length(Vec2 v) { return glm::length(v); }
inline float Length(Vec3 v) { return glm::length(v); }
inline float Distance(Vec3 a, Vec3 b) { return glm::distance(a, b); }
inline float Dot(Vec3 a, Vec3 b) { return glm::dot(a, b); }
inline Vec3 Cross(Vec3 a, Vec3 b) { return glm::cross(a, b); }
inline Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }
/// The unit vector, or zero for a vector too short to have a direction.
Vec2 Normalized(Vec2 v);
Vec3 Normalized(Vec3 v);
float Angle(Vec3 a, Vec3 b);

/// The rotation for (pitch, yaw, roll).
Quat Euler(Vec3 angles);
inline Quat Euler(float pitch, float yaw, float roll) { return Euler({pitch, yaw, roll}); }
/// (pitch, yaw, roll), each in [0, 360).
Vec3 EulerAngles(Quat rotation);
Quat AngleAxis(float degrees, Vec3 axis);
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
Quat Slerp(Quat a, Quat b, float t);
float Angle(Quat a, Quat b);

/// Cuts toward zero; what does not fit saturates, and NaN gives 0.
template <std::integral Integer = int>
Integer Truncate(double value) {
  using Limits = std::numeric_limits<Integer>;
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(Limits::max())) return Limits::max();
  if (value <= static_cast<double>(Limits::min())) return Limits::min();
  return static_cast<Integer>(value);
}
/// Rounds halves to the even neighbour.
inline int RoundToInt(double value) { return Truncate(std::nearbyint(value)); }

/// Arithmetic that holds at the bounds of the first operand's type where the exact result lies beyond them.
template <std::integral T, std::integral U>
constexpr T SaturatingAdd(T a, U b) {
  T result{};
  if (!__builtin_add_overflow(a, b, &result)) return result;
  return b < 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}
template <std::integral T, std::integral U>
constexpr T SaturatingSubtract(T a, U b) {
  T result{};
  if (!__builtin_sub_overflow(a, b, &result)) return result;
  return b > 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}
template <std::integral T, std::integral U>
constexpr T SaturatingMultiply(T a, U b) {
  T result{};
  if (!__builtin_mul_overflow(a, b, &result)) return result;
  return (a < 0) != (b < 0) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

template <std::signed_integral T>
constexpr T WrappingAdd(T a, T b) {
  return static_cast<T>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
template <std::signed_integral T>
constexpr T WrappingSubtract(T a, T b) {
  return static_cast<T>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
template <std::signed_integral T>
constexpr T WrappingMultiply(T a, T b) {
  return static_cast<T>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

/// Straight lines through (time, value) keys in rising time order; level before the first key and after the last.
struct Curve {
  std::vector<Vec2> keys;

  [[nodiscard]] float Evaluate(float time) const;
};

}  // namespace engine
