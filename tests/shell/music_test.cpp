/*
 * Checks that sound sources follow a shared volume variable, that an effect is held in place while
 * the game is paused, and that content is refused when a source plays by itself without a volume.
 * The first two tests load one small scene and change its variables, expecting the sources to
 * react at once, without a frame in between. The last one loads a short text per case and compares
 * the faults found in it.
 */
#include "shell/audio/music.h"

#include "support/test_game.h"

namespace shell {
namespace {

using tests::TestGame;

constexpr std::string_view kYaml = R"(
assets:
  - { type: BoolVariable, name: IsGamePaused }
  - { type: FloatVariable, name: SoundVolume, _defaultValue: 0.5 }
  - { type: SoundClip, name: Hum, layers: [{ wave: Sine, frequency: 440, length: 0.5 }] }
objects:
  - name: Effect
    components:
      - AudioSource: {}
      - SoundPlayer: { isGamePaused: IsGamePaused, clip: Hum, volume: SoundVolume, playWhenCreated: true }
  - name: Engine
    components:
      - AudioSource: { clip: Hum, loop: true, playOnAwake: true, volume: 0.3 }
      - VolumeChanger: { volume: SoundVolume }
)";

// The clip plays 0.2 s, is held for a second, plays on to about 0.3 s and ends in the last wait,
// which would take it to 0.6 s, past its length of 0.5.
TEST(SoundPlayer, FollowsTheVolumeAndIsHeldWhereItStoppedWhileTheGameIsPaused) {
  TestGame game(kYaml);
  auto& source = game.Get<AudioSource>("Effect");
  auto& volume = game.GetAsset<FloatVariable>("SoundVolume");
  auto& paused = game.GetAsset<BoolVariable>("IsGamePaused");
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_FLOAT_EQ(source.volume, 0.5f);
  // Silence does not stop the clip: it keeps playing at volume 0 through the steps below.
  volume.SetValue(0);
  EXPECT_FLOAT_EQ(source.volume, 0);
  game.Wait(0.2f);
  paused.SetValue(true);
  EXPECT_TRUE(source.IsPaused());
  const float heldAt = source.PlaybackTime();
  // Twice the clip's length, so a clip that ran on unheard would have ended by now.
  game.Wait(1);
  EXPECT_EQ(source.PlaybackTime(), heldAt);
  // A held source reports both playing and paused, so IsPlaying alone does not tell that it can be
  // heard.
  EXPECT_TRUE(source.IsPlaying()) << "a paused clip does not end underneath";
  paused.SetValue(false);
  EXPECT_FALSE(source.IsPaused());
  game.Wait(0.1f);
  EXPECT_NEAR(source.PlaybackTime(), heldAt + 0.1f, 0.02f);
  game.Wait(0.3f);
  EXPECT_FALSE(source.IsPlaying());
}

TEST(VolumeChanger, KeepsItsSourceAtTheVolume) {
  TestGame game(kYaml);
  auto& source = game.Get<AudioSource>("Engine");
  // The 0.3 written in the content has already been replaced at load.
  EXPECT_FLOAT_EQ(source.volume, 0.5f);
  game.GetAsset<FloatVariable>("SoundVolume").SetValue(0);
  EXPECT_FLOAT_EQ(source.volume, 0);
  game.GetAsset<FloatVariable>("SoundVolume").SetValue(1);
  EXPECT_FLOAT_EQ(source.volume, 1);
}

// A source that plays by itself, as an effect's does when it appears, must follow a volume: content that leaves it
// to nothing is at fault at the source's line, in a template as in a scene.
TEST(VolumeChanger, ASourceThatPlaysByItselfWithoutOneIsAContentFault) {
  struct Case {
    std::string objects;
    // The start of the expected message, with file and line.
    std::string fault;  // empty: none
  };
  const std::string sound = "{ clip: Hum, playOnAwake: true }";
  const std::vector<Case> cases{
      {"objects: [{ name: Puff, components: [AudioSource: " + sound + "] }]", "test.yaml:6: AudioSource.playOnAwake"},
      {"templates: [{ name: Puff, components: [AudioSource: " + sound + "] }]", "test.yaml:6: AudioSource.playOnAwake"},
      {"objects: [{ name: Puff, components: [AudioSource: " + sound + ", VolumeChanger: { volume: SoundVolume }] }]",
       ""},
      {"objects: [{ name: Puff, components: [AudioSource: " + sound +
           ", SoundPlayer: { isGamePaused: IsGamePaused, volume: SoundVolume }] }]",
       ""},
      {"objects: [{ name: Tick, components: [AudioSource: { clip: Hum }] }]", ""},
      // A changer of another source keeps this one at nothing.
      {"objects:\n  - { name: Other, components: [AudioSource: {}] }\n  - { name: Puff, components: [AudioSource: " +
           sound + ", VolumeChanger: { source: Other, volume: SoundVolume }] }",
       "test.yaml:8: AudioSource.playOnAwake"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.objects);
    // Built anew for each case, so assets loaded for one case are not there in the next.
    Runtime runtime;
    Content content;
    content.AddText(
        "assets:\n  - { type: BoolVariable, name: IsGamePaused }\n  - { type: FloatVariable, name: SoundVolume }\n"
        "  - { type: SoundClip, name: Hum, layers: [{ wave: Sine, length: 0.1 }] }\nscene: Test\n" +
            test.objects,
        "test.yaml");
    std::vector<std::string> faults;
    // Faults can be thrown by the load or returned by the check. Both ways fill the same list, so
    // a case need not say which step finds its fault.
    try {
      Assets::Current().Load(content, app::ContentTypes());
      faults = Assets::Current().CheckScenesAndTemplates();
    } catch (const ContentError& error) {
      faults = error.faults;
    }
    if (test.fault.empty()) {
      EXPECT_THAT(faults, ::testing::IsEmpty());
    } else {
      // One matcher in ElementsAre also demands that there is exactly one fault.
      EXPECT_THAT(faults, ::testing::ElementsAre(::testing::StartsWith(test.fault)));
    }
  }
}

}  // namespace
}  // namespace shell
