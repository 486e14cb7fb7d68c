#pragma once

// Particles of the interface: round dots that leave the middle of their rectangle, fall, shrink and change colour,
// drawn with the rest of the canvas in its own order, above what comes before them and below what comes after. A burst
// plays on a screen as the world's emitters play in the world, with sizes and speeds in canvas units.

#include "engine/core/random.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

class Particles final : public Graphic {
 public:
  static void Describe(Schema<Particles>& s);
  Particles() { raycastTarget = false; }

  /// Dots a second while playing, besides the `burst` that each Play sends at once.
  float rate = 0;
  int burst = 24;
  float lifetime = 1;
  /// Canvas units a second, each dot drawing between 60 and 100 per cent of it.
  float speed = 400;
  /// Degrees clockwise from straight up that the dots leave toward, and the half angle around it; 180 is every way.
  float direction = 0, spread = 180;
  /// Diameters in canvas units, at birth and at the end of the lifetime.
  float size = 18, endSize = 0;
  /// `color` is the colour at birth; the dots turn to `endColor` over their lifetime.
  Color endColor{1, 1, 1, 0};
  /// Canvas units a second per second, downward.
  float gravity = 0;
  int maxParticles = 200;

  /// Sends a burst and goes on at `rate`.
  void Play();
  void Stop();
  void Emit(int count);
  [[nodiscard]] bool IsPlaying() const { return playing; }
  /// The dots alive now.
  [[nodiscard]] size_t Count();

  struct Dot {
    Vec2 position, velocity;
    float age = 0;
  };

  void Draw(const DrawContext& context, const Rect& pixels) override;
  [[nodiscard]] bool Changed(const DrawContext& context, const Rect& pixels) const override;

 protected:
  void OnDisable() override;

 private:
  void CatchUp();
  void Spawn(int count);

  bool playing = false;
  std::vector<Dot> dots;
  float owed = 0;
  double now = 0;
  /// What the last draw showed: dots, and the time and colours that placed them.
  size_t drawnDots = 0;
  double drawnAt = -1;
  RandomSource random{0x5eed'd075};
};

}  // namespace engine::ui
