#include "engine/render/render.h"
#include "support/test_game.h"

namespace tests {
namespace {

constexpr std::string_view kScene = R"(
scene: Test
objects:
  - { name: Unread, components: [ParticleEmitter: { rate: 10, lifetime: 1, speed: 1 }] }
  - { name: Read, components: [ParticleEmitter: { rate: 10, lifetime: 1, speed: 1 }] }
  - { name: Burst, components: [ParticleEmitter: { rate: 0, lifetime: 0.5 }] }
)";

// Particles are worked out when read: an emitter left unread for seconds shows what one read every frame shows, its
// stream as full and no particle older than its lifetime, and a burst is over on time.
TEST(ParticleEmitterTest, AnEmitterLeftUnreadShowsWhatItWouldHaveShown) {
  TestGame game(kScene);
  auto& unread = game.Get<ParticleEmitter>("Unread");
  auto& read = game.Get<ParticleEmitter>("Read");
  auto& burst = game.Get<ParticleEmitter>("Burst");
  burst.Emit(6);
  for (int frame = 1; frame <= 180; ++frame) {
    game.Frames(1);
    EXPECT_FALSE(read.Particles().empty() && frame > 10) << frame;
    if (frame == 20) EXPECT_EQ(burst.Particles().size(), 6u) << "a third of a second into half a second";
  }
  EXPECT_TRUE(burst.Particles().empty());
  const auto& particles = unread.Particles();
  EXPECT_NEAR(static_cast<double>(particles.size()), static_cast<double>(read.Particles().size()), 1);
  const auto [youngest, oldest] = std::ranges::minmax_element(particles, {}, &ParticleEmitter::Particle::age);
  EXPECT_LT(youngest->age, 0.1f);
  EXPECT_LT(oldest->age, 1.0f);
  EXPECT_GT(oldest->age, 0.8f);
}

TEST(ParticleEmitterTest, WorkingOutParticlesLeavesTheGamesRandomNumbersAlone) {
  TestGame game(kScene);
  game.Frames(60);
  RandomSource copy = Random();
  EXPECT_FALSE(game.Get<ParticleEmitter>("Unread").Particles().empty());
  EXPECT_EQ(Random().NextBits(), copy.NextBits());
}

}  // namespace
}  // namespace tests
