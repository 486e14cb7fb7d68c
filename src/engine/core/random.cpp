/*
 * Produces the launch's repeatable random numbers and the guids drawn from them. Every draw comes
 * down to NextBits, which advances one 64-bit state, so the order and number of draws decide all
 * later results. Random, SystemRandom and Guid::New draw from sources held by the current Runtime,
 * which must exist; NamedRandom reads just its seed and returns an independent source by value.
 */
#include "engine/core/random.h"

#include "engine/core/runtime.h"

namespace engine {

// Each draw steps a counter by an odd constant and mixes it, which gives every 64-bit value once per period.
uint64_t RandomSource::NextBits() {
  uint64_t z = state += 0x9e3779b97f4a7c15;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
  z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
  return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, so the largest result is 1 - 2^-53 and
// never rounds up to 1.
double RandomSource::NextDouble() { return static_cast<double>(NextBits() >> 11) * 0x1p-53; }

int RandomSource::Range(int min, int max) {
  if (max <= min) return min;
  // Widened first, because the span from the lowest to the highest int does not fit in an int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // The high half of the product scales the draw into [0, span): with a span of 6, a draw of 2^63
  // gives 3. It takes exactly one draw.
  const auto offset = static_cast<uint64_t>((static_cast<unsigned __int128>(NextBits()) * span) >> 64);
  return static_cast<int>(min + static_cast<int64_t>(offset));
}

float RandomSource::Range(float min, float max) {
  // 24 bits fit a float exactly, and dividing by the largest such value makes 1 reachable.
  constexpr uint64_t kSteps = (uint64_t{1} << 24) - 1;
  const float fraction = static_cast<float>(NextBits() >> 40) / static_cast<float>(kSteps);
  // Rounding may step just past an end; ordering the bounds also lets `min` exceed `max`.
  return std::clamp(min + (max - min) * fraction, std::min(min, max), std::max(min, max));
}

Vec2 RandomSource::InsideUnitCircle() {
  // Points in the square's corners are thrown away to keep the spread even, so the number of draws
  // varies, two for each try.
  while (true) {
    const Vec2 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (Dot(Vec3(point, 0), Vec3(point, 0)) <= 1) return point;
  }
}

RandomSource& Random() { return Runtime::Current().random; }

RandomSource& SystemRandom() { return Runtime::Current().systemRandom; }

RandomSource NamedRandom(std::string_view name) {
  // FNV-1a over the name, mixed with the launch's seed.
  uint64_t hash = 0xcbf29ce484222325;
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3;
  // The extra draw scatters the combined seed, and the launch's own sources are not advanced.
  return RandomSource(RandomSource(Runtime::Current().seed ^ hash).NextBits());
}

Guid Guid::New() {
  RandomSource& source = Runtime::Current().guidRandom;
  Guid guid{source.NextBits(), source.NextBits()};
  // Marked as a random guid of the usual variant.
  guid.high = (guid.high & ~uint64_t{0xf000}) | 0x4000;
  // Sets the top two bits to 10, so the fourth group starts with 8, 9, a or b.
  guid.low = (guid.low & ~(uint64_t{0xc} << 60)) | (uint64_t{0x8} << 60);
  return guid;
}

std::optional<Guid> Guid::Parse(std::string_view text) {
  if (text.size() != 36) return std::nullopt;
  Guid guid;
  int digits = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // The four hyphens leave 32 digits: the first 16 fill `high`, the rest `low`.
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != '-') return std::nullopt;
      continue;
    }
    int value;
    if (c >= '0' && c <= '9') {
      value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      value = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      value = c - 'A' + 10;
    } else {
      return std::nullopt;
    }
    uint64_t& half = digits < 16 ? guid.high : guid.low;
    half = half << 4 | static_cast<uint64_t>(value);
    ++digits;
  }
  return guid;
}

std::string Guid::ToString() const {
  return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xffff, high & 0xffff, low >> 48,
                     low & 0xffffffffffff);
}

}  // namespace engine
