#pragma once

// Music and sounds, driven by shared volume variables and the pause flag. MusicManager plays its clips as an endless
// playlist in list order, checking about once a second of game time whether the last one ended; SoundPlayer plays one
// effect and pauses with the game; VolumeChanger keeps a source at a volume variable; UISound plays the interface's
// click at every raise of its channel. Every one applies the volume's current value as it starts.

#include "engine/audio/audio.h"
#include "framework/channels/event_channel.h"
#include "shell/startup/initializable.h"

namespace shell {

/// The background music, for the whole launch; reached through Instance().
class MusicManager final : public Component, public IInitializable {
 public:
  static void Describe(Schema<MusicManager>& s) {
    s.Sibling("source", &MusicManager::source);
    s.Required("volume", &MusicManager::volume);
    s.Field("clips", &MusicManager::clips);
    s.Field("checkDelay", &MusicManager::checkDelay);
    s.Method("Play", &MusicManager::Play);
    s.Method("Stop", &MusicManager::Stop);
  }

  /// Empty until Init.
  static MusicManager* Instance();

  void Init() override;
  /// Plays the source again, a stopped clip from its beginning.
  void Play();
  void Stop();

 private:
  void OnUpdate() override;
  void ApplyVolume() { source->volume = volume->Value(); }

  Ref<AudioSource> source;
  Ref<FloatVariable> volume;
  std::vector<Ref<SoundClip>> clips;
  std::deque<Ref<SoundClip>> clipQueue;
  bool isPaused = false;
  float checkDelay = 1;
  float currentTime = 0;
};

/// One effect on a source, held where it is while the game is paused and going on from there when it resumes.
class SoundPlayer final : public Component {
 public:
  static void Describe(Schema<SoundPlayer>& s) {
    s.Required("isGamePaused", &SoundPlayer::isGamePaused);
    s.Field("clip", &SoundPlayer::clip);
    s.Required("volume", &SoundPlayer::volume);
    s.Sibling("audioSource", &SoundPlayer::audioSource);
    s.Field("playWhenCreated", &SoundPlayer::playWhenCreated);
    s.Method("Play", &SoundPlayer::Play);
    s.Method("Stop", &SoundPlayer::Stop);
  }

  void Play() { audioSource->Play(); }
  void Stop() { audioSource->Stop(); }
  [[nodiscard]] const AudioSource* Source() const { return audioSource.Get(); }

 private:
  void OnCreate() override;
  void FollowPause();

  Ref<BoolVariable> isGamePaused;
  Ref<SoundClip> clip;
  Ref<FloatVariable> volume;
  Ref<AudioSource> audioSource;
  bool playWhenCreated = false;
};

/// Keeps a source at a volume while enabled.
class VolumeChanger final : public Component {
 public:
  static void Describe(Schema<VolumeChanger>& s) {
    s.Sibling("source", &VolumeChanger::source);
    s.Required("volume", &VolumeChanger::volume);
  }

  [[nodiscard]] const AudioSource* Source() const { return source.Get(); }

 private:
  void OnEnable() override {
    Follow(*volume, [this] { source->volume = volume->Value(); });
  }

  Ref<AudioSource> source;
  Ref<FloatVariable> volume;
};

/// The interface's click, for the whole launch.
class UISound final : public Component, public IInitializable {
 public:
  static void Describe(Schema<UISound>& s) {
    s.Required("onClickedEvent", &UISound::onClickedEvent);
    s.Required("volume", &UISound::volume);
    s.Sibling("audioSource", &UISound::audioSource);
  }

  /// Empty until Init.
  static UISound* Instance();

  void Init() override;

 private:
  void PlayClick() { audioSource->Play(); }
  void ApplyVolume() { audioSource->volume = volume->Value(); }

  Ref<UIVoidEventChannel> onClickedEvent;
  Ref<FloatVariable> volume;
  Ref<AudioSource> audioSource;
};

/// The rule of content that an audio source which plays by itself, as an effect's does when it appears, is kept at a
/// volume by a VolumeChanger or a SoundPlayer of its object, so that the settings' sliders reach it.
void CheckFollowsAVolume(AudioSource& source, Checks& checks);

}  // namespace shell
