#pragma once

// Sound. Clips are made from short descriptions in content: layers of tones and noise, each with an envelope and a
// pitch sweep, and tracks of notes for music. Sources play them at their object's place, heard from the listener's.
// A source keeps its own clock, so it knows when its clip has ended even with no device. The global pause holds every
// source where it is; resuming plays on only those that were playing, and never starts a stopped one. A source can
// also be held on its own (Pause) and goes on from there (UnPause), whatever the global pause does meanwhile. With no
// sound device the game plays on silently. Sound runs in the Audio phase, which goes on while frames are held.

#include "engine/content/asset.h"
#include "engine/content/codec.h"
#include "engine/scene/component.h"

namespace engine {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

/// One voice of a clip: a wave from `frequency` sweeping to `endFrequency`, rising over `attack` and fading over
/// `release` seconds at the end of its `length`.
struct ToneLayer {
  static void Describe(Schema<ToneLayer>& s) {
    s.Field("wave", &ToneLayer::wave);
    s.Field("frequency", &ToneLayer::frequency);
    s.Field("endFrequency", &ToneLayer::endFrequency);
    s.Field("volume", &ToneLayer::volume);
    s.Field("start", &ToneLayer::start);
    s.Field("length", &ToneLayer::length);
    s.Field("attack", &ToneLayer::attack);
    s.Field("release", &ToneLayer::release);
  }
  Wave wave = Wave::Sine;
  float frequency = 440;
  std::optional<float> endFrequency;  ///< hertz; the same as `frequency` when left out
  float volume = 0.5f;
  float start = 0, length = 0.2f;
  float attack = 0.005f, release = 0.05f;
};

/// A line of notes, one a step: "C4 E4 G4 - . A3", where "-" holds the note before and "." rests.
struct NoteTrack {
  static void Describe(Schema<NoteTrack>& s) {
    s.Required("notes", &NoteTrack::notes);
    s.Field("wave", &NoteTrack::wave);
    s.Field("volume", &NoteTrack::volume);
    s.Field("attack", &NoteTrack::attack);
    s.Field("release", &NoteTrack::release);
  }
  std::string notes;
  Wave wave = Wave::Triangle;
  float volume = 0.2f;
  float attack = 0.01f, release = 0.1f;
};

/// Sound made at load from layers and note tracks; mono.
class SoundClip final : public Asset {
 public:
  static void Describe(Schema<SoundClip>& s) {
    s.Field("layers", &SoundClip::layers);
    s.Field("tracks", &SoundClip::tracks);
    s.Field("tempo", &SoundClip::tempo);
    s.Field("volume", &SoundClip::volume);
  }
  static constexpr int kSampleRate = 22050;

  /// Seconds.
  [[nodiscard]] float Length() const;
  [[nodiscard]] const std::vector<int16_t>& Samples() const;

  std::vector<ToneLayer> layers;
  std::vector<NoteTrack> tracks;
  float tempo = 120;  ///< steps per minute for the tracks
  float volume = 1;

 private:
  void OnLoaded(Checks& checks) override;

  mutable std::vector<int16_t> samples;
};

/// Plays a clip at its object. `spatial` sounds fade with distance from the listener.
class AudioSource final : public Component {
 public:
  static void Describe(Schema<AudioSource>& s) {
    s.Field("clip", &AudioSource::clip);
    s.Field("volume", &AudioSource::volume);
    s.Field("pitch", &AudioSource::pitch);
    s.Field("mute", &AudioSource::mute);
    s.Field("loop", &AudioSource::loop);
    s.Field("playOnAwake", &AudioSource::playOnAwake);
    s.Field("spatial", &AudioSource::spatial);
    s.Field("maxDistance", &AudioSource::maxDistance);
    s.Method("Play", &AudioSource::Play);
    s.Method("Stop", &AudioSource::Stop);
    s.Method("Pause", &AudioSource::Pause);
    s.Method("UnPause", &AudioSource::UnPause);
    s.Method("PlayOneShot", &AudioSource::PlayOneShot);
  }
  ~AudioSource() override;

  /// Starts the clip from its beginning.
  void Play();
  void Stop();
  /// Holds a playing clip where it is, until UnPause; nothing for a source that does not play.
  void Pause();
  /// Goes on from where Pause held the clip; nothing for a source that is not held.
  void UnPause();
  /// Plays `once` over whatever plays, at this source's volume; it cannot be stopped.
  void PlayOneShot(const Ref<SoundClip>& once);
  /// Started and neither stopped nor at its end. Stays true through the global pause and while held by Pause.
  [[nodiscard]] bool IsPlaying() const { return playing; }
  /// Held by Pause.
  [[nodiscard]] bool IsPaused() const { return held; }
  /// Seconds into the clip.
  [[nodiscard]] float PlaybackTime() const { return time; }

  Ref<SoundClip> clip;
  float volume = 1, pitch = 1;
  bool mute = false, loop = false, playOnAwake = false, spatial = false;
  float maxDistance = 30;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Audio;

  float time = 0;
  bool playing = false;
  bool held = false;   // by Pause
  uint32_t voice = 0;  // the device's source; 0 for none
};

/// Where sound is heard from; it belongs on the camera. One at a time.
class AudioListener final : public Component {
 protected:
  void OnEnable() override;
};

/// The launch's sound device and mix.
class Audio final : public Object {
 public:
  Audio();
  ~Audio() override;

  static Audio& Current();

  /// Holds every source where it is, or lets those that were playing go on.
  void SetPaused(bool pause);
  [[nodiscard]] bool IsPaused() const { return paused; }
  [[nodiscard]] bool HasDevice() const;

  /// Replaces the device with one that plays into memory, for RenderMix. False when OpenAL cannot make one.
  bool UseLoopback(int sampleRate = 22050);
  /// The next `frames` of the mix, left and right in turn. Only with the loopback device.
  std::vector<int16_t> RenderMix(int frames);

  float masterVolume = 1;

 private:
  friend class AudioSource;
  friend class AudioListener;

  struct Device;
  struct OneShot {
    uint32_t voice;
    Ref<AudioSource> source;
    float left;  // seconds
  };

  void Update();
  void Start(AudioSource& source);
  void Halt(AudioSource& source);
  void Place(uint32_t voice, const AudioSource& source) const;
  uint32_t Buffer(const SoundClip& clip);
  uint32_t NewVoice();
  void OpenDevice(bool loopback, int sampleRate);
  void CloseDevice();

  std::unique_ptr<Device> device;
  std::vector<Ref<AudioSource>> sources;
  std::vector<OneShot> oneShots;
  std::vector<uint32_t> voices;  // every source that the device holds
  std::map<const SoundClip*, uint32_t> buffers;
  Ref<AudioListener> listener;
  bool paused = false;
};

void AddAudioTypes(TypeList& types);

}  // namespace engine
