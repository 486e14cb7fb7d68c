#include "engine/audio/audio.h"

#include "support/test_game.h"

namespace tests {
namespace {

constexpr std::string_view kSounds = R"(
assets:
  - { type: SoundClip, name: Hum, layers: [{ wave: Sine, frequency: 440, length: 0.5 }] }
  - { type: SoundClip, name: Blip, layers: [{ wave: Square, frequency: 880, length: 0.2 }] }
  - { type: FloatVariable, name: FullVolume, _defaultValue: 1 }
objects:
  # The game's content keeps a source that plays by itself at a volume.
  - name: Music
    components: [AudioSource: { clip: Hum, loop: true, playOnAwake: true }, VolumeChanger: { volume: FullVolume }]
  - { name: Effect, components: [AudioSource: { clip: Blip }] }
  - { name: Camera, position: [0, 0, -5], components: [AudioListener] }
)";

/// The mixer dithers: silence may differ from zero by this much.
constexpr int kDither = 2;

TestGame::Options Loopback() {
  TestGame::Options options;
  options.beforeLoad = [] { Audio::Current().UseLoopback(); };
  return options;
}

/// The loudest sample of the next tenth of a second of the mix.
int Loudness() {
  const std::vector<int16_t> mix = Audio::Current().RenderMix(2205);
  int loudest = 0;
  for (int16_t sample : mix) loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
  return loudest;
}

/// What the mix holds once a change has had a chunk to settle.
int SettledLoudness() {
  Loudness();
  return Loudness();
}

TEST(AudioTest, APlayingSourceReachesTheMixAndStopAndPauseSilenceIt) {
  TestGame game(kSounds, Loopback());
  if (!Audio::Current().HasDevice()) GTEST_SKIP() << "OpenAL has no loopback device here";
  game.Frames(2);
  auto& music = game.Get<AudioSource>("Music");
  EXPECT_GT(SettledLoudness(), 1000);

  Audio::Current().SetPaused(true);
  game.Frames(2);
  EXPECT_LE(SettledLoudness(), kDither);
  const float heldAt = music.PlaybackTime();
  game.Wait(1);
  EXPECT_EQ(music.PlaybackTime(), heldAt);
  EXPECT_TRUE(music.IsPlaying());
  Audio::Current().SetPaused(false);
  game.Frames(1);
  EXPECT_GT(SettledLoudness(), 1000);

  music.Stop();
  game.Frames(1);
  EXPECT_LE(SettledLoudness(), kDither);
  // Resuming never starts a stopped source.
  Audio::Current().SetPaused(true);
  Audio::Current().SetPaused(false);
  game.Frames(1);
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_LE(SettledLoudness(), kDither);

  music.mute = true;
  music.Play();
  game.Frames(1);
  EXPECT_LE(SettledLoudness(), kDither);
}

TEST(AudioTest, APausedSourceIsSilentAndGoesOnFromWhereItStopped) {
  TestGame game(kSounds, Loopback());
  if (!Audio::Current().HasDevice()) GTEST_SKIP() << "OpenAL has no loopback device here";
  game.Frames(2);
  auto& music = game.Get<AudioSource>("Music");
  music.loop = false;
  game.Wait(0.2f);
  EXPECT_GT(SettledLoudness(), 1000);
  music.Pause();
  EXPECT_TRUE(music.IsPaused());
  game.Frames(1);
  EXPECT_LE(SettledLoudness(), kDither);
  const float heldAt = music.PlaybackTime();
  EXPECT_GT(heldAt, 0.15f);
  // Longer than the clip: a source that played on underneath would have ended by now.
  game.Wait(1);
  EXPECT_EQ(music.PlaybackTime(), heldAt);
  EXPECT_TRUE(music.IsPlaying());
  // The global pause and its end leave a held source held.
  Audio::Current().SetPaused(true);
  Audio::Current().SetPaused(false);
  game.Frames(1);
  EXPECT_LE(SettledLoudness(), kDither);
  music.UnPause();
  EXPECT_FALSE(music.IsPaused());
  game.Frames(1);
  EXPECT_GT(SettledLoudness(), 1000);
  EXPECT_NEAR(music.PlaybackTime(), heldAt, 0.05f);
  // The rest of the clip plays out, and then it ends.
  game.Wait(0.4f);
  EXPECT_FALSE(music.IsPlaying());
  // Pause does nothing to a source that does not play.
  music.Pause();
  EXPECT_FALSE(music.IsPaused());
}

TEST(AudioTest, ASourceKnowsWhenItsClipEndsWithOrWithoutADevice) {
  for (const bool loopback : {true, false}) {
    SCOPED_TRACE(loopback ? "loopback" : "whatever device there is");
    TestGame game(kSounds, loopback ? Loopback() : TestGame::Options());
    auto& effect = game.Get<AudioSource>("Effect");
    effect.Play();
    game.Wait(0.1f);
    EXPECT_TRUE(effect.IsPlaying());
    game.Wait(0.2f);
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_TRUE(game.Get<AudioSource>("Music").IsPlaying()) << "a loop goes on";
    if (loopback) EXPECT_LT(SettledLoudness(), 32767);
  }
}

TEST(SoundClipTest, TracksLastTheirStepsAndBadNotesAreNamed) {
  TestGame game(R"(
assets:
  - { type: SoundClip, name: Tune, tempo: 120, tracks: [{ notes: "C4 - E4 . G4 - - ." }] }
objects: []
)");
  EXPECT_NEAR(game.GetAsset<SoundClip>("Tune").Length(), 4.0f, 1e-3f);  // eight steps of half a second
  EXPECT_THROW(TestGame(R"(
assets: [{ type: SoundClip, name: Bad, tracks: [{ notes: "C4 H9" }] }]
objects: []
)"),
               ContentError);
}

}  // namespace
}  // namespace tests
