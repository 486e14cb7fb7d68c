/*
 * Keeps a list of dots in canvas units around the rectangle's centre and advances it on demand.
 * Play, Stop, Emit, Count and Draw call CatchUp before they read or change the dots, so each sees
 * them as of now. CatchUp ages, moves and removes dots and then adds those that `rate` owes. All
 * new dots come through Spawn, which holds the cap. Pixels enter only in Draw.
 */
#include "engine/ui/particles.h"

#include "engine/content/codec.h"
#include "engine/core/time.h"

namespace engine::ui {

void Particles::Describe(Schema<Particles>& s) {
  s.Inherit<Graphic>();
  s.Field("rate", &Particles::rate);
  s.Field("burst", &Particles::burst);
  s.Field("lifetime", &Particles::lifetime);
  s.Field("speed", &Particles::speed);
  s.Field("direction", &Particles::direction);
  s.Field("spread", &Particles::spread);
  s.Field("size", &Particles::size);
  s.Field("endSize", &Particles::endSize);
  s.Field("endColor", &Particles::endColor);
  s.Field("gravity", &Particles::gravity);
  s.Field("maxParticles", &Particles::maxParticles);
  s.Method("Play", &Particles::Play);
  s.Method("Stop", &Particles::Stop);
  s.Method("Emit", &Particles::Emit);
}

void Particles::Play() {
  // Steps the time already gone under the old `playing`, so a pause before Play owes no dots.
  CatchUp();
  playing = true;
  Spawn(burst);
}

void Particles::Stop() {
  CatchUp();
  playing = false;
}

void Particles::Emit(int count) {
  CatchUp();
  Spawn(count);
}

size_t Particles::Count() {
  CatchUp();
  return dots.size();
}

void Particles::CatchUp() {
  StepSince(
      now, lifetime, [this] { dots.clear(); },
      [this](float seconds) {
        for (Dot& dot : dots) {
          dot.age += seconds;
          dot.velocity.y += gravity * seconds;
          dot.position += dot.velocity * seconds;
        }
        // Expired dots go before new ones come, which frees their room under `maxParticles`.
        // Stopping ends only the supply: dots in flight still age and move.
        std::erase_if(dots, [&](const Dot& dot) { return dot.age >= lifetime; });
        if (!playing) return;
        // Carries the fraction over: at a rate of 50, a step of 0.03 s owes 1.5, so one dot leaves
        // and 0.5 waits for the next step.
        owed += rate * seconds;
        const int due = static_cast<int>(owed);
        owed -= static_cast<float>(due);
        Spawn(due);
      });
}

void Particles::Spawn(int count) {
  // Dots beyond the cap are dropped, not owed.
  for (int i = 0; i < count && std::ssize(dots) < maxParticles; ++i) {
    const float angle = Radians(direction + random.Range(-spread, spread));
    // With y down, 0 degrees gives (0, -1), up, and 90 gives (1, 0), right.
    const Vec2 heading{std::sin(angle), -std::cos(angle)};
    dots.push_back({Vec2(0), heading * speed * random.Range(0.6f, 1.0f), 0});
  }
}

// `drawnAt` is negative until the first Draw, which forces that one.
bool Particles::Changed(const DrawContext& /*context*/, const Rect& /*pixels*/) const {
  // Live dots move every frame; the last dots drawn have to be taken away once they are gone.
  return !dots.empty() || drawnDots > 0 || (playing && rate > 0) || drawnAt < 0;
}

void Particles::Draw(const DrawContext& context, const Rect& pixels) {
  CatchUp();
  drawnAt = now;
  drawnDots = dots.size();
  const float ppu = context.pixelsPerUnit;
  const Vec2 center = pixels.Center();
  for (const Dot& dot : dots) {
    // The floor keeps a lifetime of 0 from dividing by zero.
    const float t = Clamp01(dot.age / std::max(lifetime, 1e-3f));
    const float radius = Lerp(size, endSize, t) * ppu / 2;
    if (radius <= 0) continue;
    const Color mixed = Lerp(color, endColor, t);
    const Color shown{mixed.r * tint.r, mixed.g * tint.g, mixed.b * tint.b, mixed.a * tint.a * context.alpha};
    const Vec2 at = center + dot.position * ppu;
    context.RoundedRect({at - Vec2(radius), at + Vec2(radius)}, radius, shown);
  }
}

void Particles::OnDisable() {
  // `drawnDots` stays as it was, so Changed still asks for the draw that takes the old dots away.
  dots.clear();
  playing = false;
}

}  // namespace engine::ui
