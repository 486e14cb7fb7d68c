/*
 * Implements the colour, scalar, vector, rotation and curve helpers on plain values, with no
 * shared state. Angle work rests on Repeat, which DeltaAngle and EulerAngles use to wrap, and
 * rotations are built and taken apart with the same axis order. Degenerate input is caught before
 * a division or an inverse cosine, and gets a fixed answer such as zero or the identity rotation.
 */
#include "engine/core/math.h"

#include "engine/core/text.h"

namespace engine {

namespace {

constexpr float kTiny = 1e-6f;

float Channel(std::string_view hex) {
  int value = 0;
  const auto [end, error] = std::from_chars(hex.data(), hex.data() + 2, value, 16);
  // Both digits must be consumed: for "1g" parsing succeeds but stops at the g, so the end check
  // turns it down. -1 marks failure, since valid channels lie in 0 to 1.
  return error == std::errc() && end == hex.data() + 2 ? static_cast<float>(value) / 255 : -1;
}

int Byte(float channel) { return std::clamp(RoundToInt(Clamp01(channel) * 255.0), 0, 255); }

}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
  if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
  float channels[4] = {1, 1, 1, 1};
  // Seven characters give three rounds and nine give four, so without an alpha pair the fourth
  // channel keeps its 1.
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    channels[i] = Channel(text.substr(1 + i * 2, 2));
    if (channels[i] < 0) return std::nullopt;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToHex() const {
  std::string hex = fmt::format("#{:02x}{:02x}{:02x}", Byte(r), Byte(g), Byte(b));
  // Opaque colours use the short form, which FromHex reads back with alpha 1.
  if (Byte(a) != 255) hex += fmt::format("{:02x}", Byte(a));
  return hex;
}

Color Lerp(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

float InverseLerp(float a, float b, float value) { return a == b ? 0 : Clamp01((value - a) / (b - a)); }

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
  const Vec3 difference = to - from;
  const float distance = Length(difference);
  // Landing exactly on the target stops a large step from passing it; the second test keeps a
  // near-zero distance out of the division below.
  if (distance <= maxStep || distance < kTiny) return to;
  return from + difference / distance * maxStep;
}

float Repeat(float value, float length) {
  if (!(length > 0)) return 0;
  const float wrapped = value - std::floor(value / length) * length;
  // Rounding can reach the excluded end: for -1e-9 and 360 the sum is 360 as a float, which must
  // come back as 0.
  return wrapped >= length || wrapped < 0 ? 0 : wrapped;
}

float DeltaAngle(float from, float to) {
  // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it wraps to 340, which becomes
  // -20.
  const float turn = Repeat(to - from, 360);
  return turn > 180 ? turn - 360 : turn;
}

float SmoothDamp(float from, float to, float& velocity, float smoothTime, float seconds) {
  if (!(seconds > 0)) return from;
  // The floor keeps omega finite when the smoothing time is zero or negative.
  smoothTime = std::max(smoothTime, 1e-4f);
  const float omega = 2 / smoothTime;
  const float x = omega * seconds;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = from - to;
  const float push = (velocity + omega * change) * seconds;
  velocity = (velocity - omega * push) * decay;
  float result = to + (change + push) * decay;
  // A step never carries past the target.
  if ((to > from) == (result > to)) {
    result = to;
    velocity = 0;
  }
  return result;
}

float SmoothDampAngle(float from, float to, float& velocity, float smoothTime, float seconds) {
  // The target is restated relative to `from`, so 350 to 10 heads for 370. The result may
  // therefore lie outside [0, 360).
  return SmoothDamp(from, from + DeltaAngle(from, to), velocity, smoothTime, seconds);
}

Vec2 Normalized(Vec2 v) {
  const float length = Length(v);
  return length < kTiny ? Vec2(0) : v / length;
}

Vec3 Normalized(Vec3 v) {
  const float length = Length(v);
  return length < kTiny ? Vec3(0) : v / length;
}

float Angle(Vec3 a, Vec3 b) {
  const float lengths = std::sqrt(Dot(a, a) * Dot(b, b));
  if (lengths < 1e-12f) return 0;
  // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN.
  return Degrees(std::acos(std::clamp(Dot(a, b) / lengths, -1.0f, 1.0f)));
}

Quat Euler(Vec3 angles) {
  const Quat pitch = glm::angleAxis(Radians(angles.x), kRight);
  const Quat yaw = glm::angleAxis(Radians(angles.y), kUp);
  const Quat roll = glm::angleAxis(Radians(angles.z), kForward);
  // A product acts from right to left, so roll comes first. EulerAngles relies on this order;
  // change both together.
  return yaw * pitch * roll;
}

Vec3 EulerAngles(Quat rotation) {
  rotation = glm::normalize(rotation);
  const Vec3 forward = rotation * kForward;
  const Vec3 right = rotation * kRight;
  const Vec3 up = rotation * kUp;
  const float pitch = std::asin(std::clamp(-forward.y, -1.0f, 1.0f));
  float yaw, roll;
  if (std::abs(forward.y) < 0.99999f) {
    yaw = std::atan2(forward.x, forward.z);
    // Both terms carry the same factor, the cosine of the pitch, which cancels in atan2. Near
    // vertical it vanishes, hence the other branch.
    roll = std::atan2(right.y, up.y);
  } else {
    // Looking straight up or down, yaw and roll turn about the same axis: all of it is yaw.
    yaw = std::atan2(-right.z, right.x);
    roll = 0;
  }
  return {Repeat(Degrees(pitch), 360), Repeat(Degrees(yaw), 360), Repeat(Degrees(roll), 360)};
}

Quat AngleAxis(float degrees, Vec3 axis) {
  const Vec3 unit = Normalized(axis);
  if (unit == Vec3(0)) return Quat();
  return glm::angleAxis(Radians(degrees), unit);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  const Vec3 z = Normalized(forward);
  if (z == Vec3(0)) return Quat();
  Vec3 x = Normalized(Cross(up, z));
  // `up` was zero or parallel to `forward`, so another axis stands in: world up, unless z itself
  // is nearly vertical.
  if (x == Vec3(0)) x = Normalized(Cross(std::abs(z.y) < 0.9f ? kUp : kForward, z));
  const Vec3 y = Cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quat Slerp(Quat a, Quat b, float t) { return glm::normalize(glm::slerp(a, b, Clamp01(t))); }

float Angle(Quat a, Quat b) {
  // A quaternion and its negative are the same rotation, so the sign is dropped; otherwise equal
  // rotations could read as 360 degrees apart.
  const float dot = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return Degrees(2 * std::acos(dot));
}

float Curve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  // Written as a negation so that a NaN time also gives the first value.
  if (!(time > keys.front().x)) return keys.front().y;
  if (time >= keys.back().x) return keys.back().y;
  // The checks above guarantee a key on either side. With keys (0, 0) and (2, 10), time 0.5 gives
  // 10 * 0.25 = 2.5. Of inner keys that share a time, the last one counts at that time, which
  // makes a step.
  const auto after = std::ranges::upper_bound(keys, time, {}, &Vec2::x);
  const Vec2 a = *std::prev(after), b = *after;
  return b.x > a.x ? a.y + (b.y - a.y) * ((time - a.x) / (b.x - a.x)) : b.y;
}

}  // namespace engine
