/*
 * Turns tone layers and note tracks into 16-bit samples and plays them through OpenAL. Samples are
 * synthesised the first time a clip is measured or played, then copied once into a device buffer
 * that its sources share. Each AudioSource holds its own flags and clock, and Audio mirrors them
 * onto a device voice, where voice 0 means none. Update moves the clocks on, ends finished clips
 * and sends gains and positions to the device, so playing state stays right with no device open.
 * Voices and buffers belong to the open device, so CloseDevice drops them all before another is
 * opened.
 */
#include "engine/audio/audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/content/loader.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/text.h"
#include "engine/core/time.h"

namespace engine {

// Clips

namespace {

// A pitch in hertz with its place in the track: `step` counts from 0, and `steps` is how many it
// lasts.
struct Note {
  float frequency;
  int step, steps;
};

/// "C4", "F#3", "Bb5": the pitch in hertz, or nothing.
std::optional<float> NoteFrequency(std::string_view name) {
  static constexpr std::string_view kLetters = "CDEFGAB";
  static constexpr std::array<int, 7> kSemitones{0, 2, 4, 5, 7, 9, 11};
  if (name.size() < 2) return std::nullopt;
  const size_t letter = kLetters.find(name[0]);
  if (letter == std::string_view::npos) return std::nullopt;
  int semitone = kSemitones[letter];
  size_t at = 1;
  // The accidental shifts by one semitone and moves `at` on to the octave digits. "Bb5" gives 11 -
  // 1 = 10.
  if (name[at] == '#' || name[at] == 'b') semitone += name[at++] == '#' ? 1 : -1;
  int octave = 0;
  const auto [end, error] = std::from_chars(name.data() + at, name.data() + name.size(), octave);
  if (error != std::errc() || end != name.data() + name.size() || octave < 0 || octave > 8) return std::nullopt;
  // MIDI numbering, where A4 is 69 and sounds at 440 Hz. "A4" gives 12 * 5 + 9 = 69, and "C4"
  // gives 60, about 261.6 Hz.
  const int midi = 12 * (octave + 1) + semitone;
  return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12);
}

/// The notes of a track, or the first word that is not one.
std::vector<Note> ReadNotes(std::string_view text, std::string* badWord = nullptr) {
  std::vector<Note> notes;
  int step = 0;
  bool holding = false;
  for (const std::string_view word : Split(text, ' ')) {
    if (word.empty()) continue;
    // A "-" lengthens the last note only while it is held; at the start or after a "." it is a
    // rest. "C4 E4 - . A3" yields C4 at step 0, E4 at step 1 for 2 steps, and A3 at step 4.
    if (word == "-") {
      if (holding) ++notes.back().steps;
    } else if (word == ".") {
      holding = false;
    } else if (const std::optional<float> frequency = NoteFrequency(word)) {
      notes.push_back({*frequency, step, 1});
      holding = true;
    } else if (badWord && badWord->empty()) {
      *badWord = std::string(word);
    }
    // Every non-empty word takes a step, even an unreadable one, which keeps the count equal to
    // StepCount.
    ++step;
  }
  return notes;
}

int StepCount(std::string_view text) {
  int steps = 0;
  for (const std::string_view word : Split(text, ' ')) steps += word.empty() ? 0 : 1;
  return steps;
}

// Expects `phase` from 0 up to 1, one full cycle. Noise ignores the phase and advances the
// caller's `noise` state instead, so each tone needs its own.
float WaveAt(Wave wave, float phase, uint32_t& noise) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(2 * kPi * phase);
    case Wave::Square:
      return phase < 0.5f ? 0.6f : -0.6f;
    case Wave::Triangle:
      return phase < 0.5f ? 4 * phase - 1 : 3 - 4 * phase;
    case Wave::Saw:
      return (2 * phase - 1) * 0.7f;
    case Wave::Noise:
      noise = noise * 1664525u + 1013904223u;
      // The top 24 bits divided by 2^23 run from 0 to just under 2, so the result lies from -1 to
      // just under 1.
      return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1;
  }
  return 0;
}

// Adds to what `mix` already holds, growing it when the tone ends later, so layers and notes can
// overlap in any order.
void AddTone(std::vector<float>& mix, const ToneLayer& layer, uint32_t seed) {
  const int rate = SoundClip::kSampleRate;
  const int first = std::max(0, RoundToInt(layer.start * rate));
  const int count = std::max(0, RoundToInt(layer.length * rate));
  const size_t end = static_cast<size_t>(first) + static_cast<size_t>(count);
  if (mix.size() < end) mix.resize(end, 0);
  const float to = layer.endFrequency.value_or(layer.frequency);
  float phase = 0;
  uint32_t noise = seed;
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / rate;
    // The lowest of full level, attack ramp and release ramp wins. With length 0.2 and release
    // 0.05, the level at 0.175 s is 0.025 / 0.05 = 0.5.
    const float envelope = std::min({1.0f, layer.attack > 0 ? t / layer.attack : 1.0f,
                                     layer.release > 0 ? (layer.length - t) / layer.release : 1.0f});
    mix[static_cast<size_t>(first) + static_cast<size_t>(i)] +=
        WaveAt(layer.wave, phase, noise) * layer.volume * std::max(envelope, 0.0f);
    // The phase is accumulated sample by sample, not computed from the time, so a sweeping
    // frequency bends the wave without jumps.
    phase = Repeat(phase + Lerp(layer.frequency, to, t / std::max(layer.length, 1e-6f)) / rate, 1);
  }
}

}  // namespace

// The first call synthesises the whole clip, since the length comes from the sample count.
float SoundClip::Length() const { return static_cast<float>(Samples().size()) / kSampleRate; }

// Builds the samples once and caches them; later changes to layers, tracks, tempo or volume are
// not heard. The result is never empty, so an empty cache can only mean "not built yet".
const std::vector<int16_t>& SoundClip::Samples() const {
  if (!samples.empty()) return samples;
  std::vector<float> mix;
  // Fixed seeds make the noise the same on every run, while each layer and note gets a different
  // one.
  uint32_t seed = 12345;
  for (const ToneLayer& layer : layers) AddTone(mix, layer, seed++);
  const float stepLength = 60 / std::max(tempo, 1.0f);
  size_t loopLength = 0;
  for (const NoteTrack& track : tracks) {
    // The longest track sets the loop, and shorter ones end in silence. Six steps at tempo 120
    // last 6 * 0.5 = 3 s, or 66150 samples.
    loopLength =
        std::max(loopLength, static_cast<size_t>(RoundToInt(StepCount(track.notes) * stepLength * kSampleRate)));
    for (const Note& note : ReadNotes(track.notes)) {
      AddTone(mix,
              {track.wave, note.frequency, std::nullopt, track.volume, note.step * stepLength, note.steps * stepLength,
               track.attack, track.release},
              seed++);
    }
  }
  // A loop is as long as its steps, so that the last note's tail does not break the beat.
  if (loopLength > 0) mix.resize(std::max(loopLength, layers.empty() ? loopLength : mix.size()), 0);
  if (mix.empty()) mix.resize(1, 0);
  samples.resize(mix.size());
  for (size_t i = 0; i < mix.size(); ++i) {
    // Overlapping tones may add up beyond full level; clamping flattens such peaks, where a bare
    // cast could not hold them.
    samples[i] = static_cast<int16_t>(std::clamp(mix[i] * volume, -1.0f, 1.0f) * 32767);
  }
  return samples;
}

// The notes are parsed here only to find a bad word; Samples parses them again when it builds the
// mix.
void SoundClip::OnLoaded(Checks& checks) {
  checks.Expect(!layers.empty() || !tracks.empty(), "layers", "a clip needs layers or tracks");
  checks.Expect(tempo > 0, "tempo", "must be above 0");
  for (const NoteTrack& track : tracks) {
    std::string bad;
    ReadNotes(track.notes, &bad);
    checks.Expect(bad.empty(), "tracks", "'" + bad + "' is not a note, '-' or '.'");
  }
}

// The device

struct Audio::Device {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  // Set only for a loopback device, which is how RenderMix knows that it can pull samples.
  LPALCRENDERSAMPLESSOFT render = nullptr;
};

Audio::Audio() {
  OpenDevice(false, 0);
  Runtime::Current().On(Phase::Audio).AddListener(this, &Audio::Update);
}

Audio::~Audio() { CloseDevice(); }

Audio& Audio::Current() { return PerLaunch<Audio>(); }

bool Audio::HasDevice() const { return device != nullptr; }

// `device` is assigned only once a context exists and is current, so a non-null `device` means
// that OpenAL calls can be made. On failure it stays as it was.
void Audio::OpenDevice(bool loopback, int sampleRate) {
  auto opened = std::make_unique<Device>();
  if (loopback) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    opened->render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    opened->device = open ? open(nullptr) : nullptr;
    // Stereo 16-bit output must match RenderMix, which reserves two int16 values a frame. The list
    // ends with 0.
    const ALCint attributes[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT, ALC_FREQUENCY, sampleRate, 0};
    if (opened->device) opened->context = alcCreateContext(opened->device, attributes);
  } else {
    opened->device = alcOpenDevice(nullptr);
    if (opened->device) opened->context = alcCreateContext(opened->device, nullptr);
  }
  if (!opened->context) {
    if (opened->device) alcCloseDevice(opened->device);
    if (!loopback) LogInfo("No sound device: the game plays on silently");
    return;
  }
  alcMakeContextCurrent(opened->context);
  // With this model a spatial sound is at full level up to the reference distance and fades in a
  // straight line to silence at the maximum. For 1 and 30, a distance of 15.5 gives half.
  alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
  device = std::move(opened);
}

void Audio::CloseDevice() {
  if (!device) return;
  for (const Ref<AudioSource>& source : sources) {
    if (source) source->voice = 0;
  }
  oneShots.clear();
  // Voices go before buffers, because OpenAL refuses to delete a buffer still attached to a
  // source, and both go before their context.
  for (ALuint voice : voices) alDeleteSources(1, &voice);
  voices.clear();
  for (const auto& [clip, buffer] : buffers) alDeleteBuffers(1, &buffer);
  buffers.clear();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(device->context);
  alcCloseDevice(device->device);
  device.reset();
}

bool Audio::UseLoopback(int sampleRate) {
  CloseDevice();
  OpenDevice(true, sampleRate);
  // Playing sources get new voices and go on from their own clocks. One-shots were dropped with
  // the old device.
  for (const Ref<AudioSource>& source : sources) {
    if (source && source->playing) Start(*source);
  }
  return device && device->render;
}

// Returns silence of the asked length without a loopback device, and nothing for a negative count.
std::vector<int16_t> Audio::RenderMix(int frames) {
  std::vector<int16_t> mix(static_cast<size_t>(std::max(frames, 0)) * 2, 0);
  if (device && device->render && frames > 0) device->render(device->device, mix.data(), frames);
  return mix;
}

uint32_t Audio::Buffer(const SoundClip& clip) {
  if (const auto found = buffers.find(&clip); found != buffers.end()) return found->second;
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  const std::vector<int16_t>& samples = clip.Samples();
  // Mono matters here: OpenAL does not place multi-channel buffers in space.
  alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(int16_t)),
               SoundClip::kSampleRate);
  buffers.emplace(&clip, buffer);
  return buffer;
}

uint32_t Audio::NewVoice() {
  ALuint voice = 0;
  alGenSources(1, &voice);
  // The device may run out of sources. The 0 returned then makes the caller carry on without
  // sound.
  if (alGetError() != AL_NO_ERROR) return 0;
  voices.push_back(voice);
  return voice;
}

void Audio::Place(uint32_t voice, const AudioSource& source) const {
  // OpenAL's space is right-handed: z turns round.
  const Vec3 at = source.Self().Position();
  // A sound that is not spatial sits at the listener's own position, so neither distance nor
  // direction changes it.
  alSourcei(voice, AL_SOURCE_RELATIVE, source.spatial ? AL_FALSE : AL_TRUE);
  if (source.spatial) {
    alSource3f(voice, AL_POSITION, at.x, at.y, -at.z);
  } else {
    alSource3f(voice, AL_POSITION, 0, 0, 0);
  }
  alSourcef(voice, AL_REFERENCE_DISTANCE, 1);
  alSourcef(voice, AL_MAX_DISTANCE, std::max(source.maxDistance, 1.0f));
  alSourcef(voice, AL_PITCH, std::clamp(source.pitch, 0.05f, 4.0f));
}

// Sets the voice up from the source's state and clock, so it serves a fresh start as well as a
// resume. With no device or voice it does nothing, and the clock still runs in Update.
void Audio::Start(AudioSource& source) {
  if (!device || !source.clip) return;
  if (!source.voice) source.voice = NewVoice();
  if (!source.voice) return;
  // OpenAL does not let the buffer of a playing or paused source be changed, so the voice is
  // stopped first.
  alSourceStop(source.voice);
  alSourcei(source.voice, AL_BUFFER, static_cast<ALint>(Buffer(*source.clip)));
  alSourcei(source.voice, AL_LOOPING, source.loop ? AL_TRUE : AL_FALSE);
  alSourcef(source.voice, AL_SEC_OFFSET, source.time);
  alSourcef(source.voice, AL_GAIN, source.mute ? 0 : source.volume * masterVolume);
  Place(source.voice, source);
  // Under the global pause the voice is only prepared; SetPaused plays it later from the offset
  // set above.
  if (!paused && !source.held) alSourcePlay(source.voice);
}

// Stopping loses the device's position, so resuming relies on `source.time`.
void Audio::Halt(AudioSource& source) {
  if (device && source.voice) alSourceStop(source.voice);
}

void Audio::SetPaused(bool pause) {
  // A repeated call must not reach the device: alSourcePlay on a voice already playing would
  // restart it.
  if (paused == pause) return;
  paused = pause;
  if (!device) return;
  for (const Ref<AudioSource>& source : sources) {
    // Held sources are skipped because their voices were stopped, and playing them here would undo
    // their own Pause.
    if (!source || !source->playing || source->held || !source->voice) continue;
    pause ? alSourcePause(source->voice) : alSourcePlay(source->voice);
  }
  for (const OneShot& shot : oneShots) pause ? alSourcePause(shot.voice) : alSourcePlay(shot.voice);
}

void Audio::Update() {
  std::erase_if(sources, [](const Ref<AudioSource>& source) { return !source; });
  // Unscaled time keeps the clocks in step with the device whatever the game's time scale. Under
  // the global pause they stand still, but volume and position are still sent.
  const float seconds = paused ? 0 : Time::UnscaledDelta();
  for (const Ref<AudioSource>& reference : sources) {
    AudioSource& source = *reference;
    if (!source.playing || source.held) continue;
    const float length = source.clip ? source.clip->Length() : 0;
    source.time += seconds * std::max(source.pitch, 0.0f);
    if (source.time >= length) {
      if (source.loop && length > 0) {
        // Keeps the overshoot: at 2.03 s in a 2 s clip the clock goes on from 0.03. The device
        // loops by itself.
        source.time = std::fmod(source.time, length);
      } else {
        source.playing = false;
        source.time = 0;
        Halt(source);
        continue;
      }
    }
    if (device && source.voice) {
      // Sent on every update, so changes to volume, mute, loop, pitch and place are heard while
      // playing. A new `clip` is heard only after the next Start.
      alSourcef(source.voice, AL_GAIN, source.mute ? 0 : source.volume * masterVolume);
      alSourcei(source.voice, AL_LOOPING, source.loop ? AL_TRUE : AL_FALSE);
      Place(source.voice, source);
    }
  }
  // One-shots keep the gain and place they started with; only their remaining time is tracked, and
  // their voice is deleted when it runs out.
  for (auto it = oneShots.begin(); it != oneShots.end();) {
    it->left -= seconds;
    if (it->left > 0) {
      ++it;
      continue;
    }
    if (device && it->voice) {
      alSourceStop(it->voice);
      alDeleteSources(1, &it->voice);
      std::erase(voices, it->voice);
    }
    it = oneShots.erase(it);
  }
  if (!device) return;
  // The master volume is already part of each voice's gain, so the listener's gain stays at 1.
  alListenerf(AL_GAIN, 1);
  if (const AudioListener* ear = listener.Get(); ear && ear->IsActiveAndEnabled()) {
    const SceneObject& at = ear->Self();
    const Vec3 where = at.Position(), forward = at.Forward(), up = at.Up();
    alListener3f(AL_POSITION, where.x, where.y, -where.z);
    // OpenAL takes the forward vector followed by the up vector, with z negated as for positions.
    const ALfloat orientation[] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
    alListenerfv(AL_ORIENTATION, orientation);
  }
}

// Sources and the listener

AudioSource::~AudioSource() {
  if (voice && Runtime::HasCurrent()) {
    if (Audio* audio = Runtime::Current().Find<Audio>(); audio && audio->device) {
      alSourceStop(voice);
      alDeleteSources(1, &voice);
      // Taking the voice off the list keeps CloseDevice from deleting it a second time.
      std::erase(audio->voices, voice);
    }
  }
}

// Runs on every enable, so `playOnAwake` starts the clip again each time the source is enabled.
void AudioSource::OnEnable() {
  Audio::Current().sources.emplace_back(this);
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
  std::erase_if(Audio::Current().sources, [this](const Ref<AudioSource>& source) { return source.Get() == this; });
}

// Restarts a clip that is already playing and clears a hold. Without a clip it changes nothing.
void AudioSource::Play() {
  if (!clip) return;
  time = 0;
  playing = true;
  held = false;
  Audio::Current().Start(*this);
}

void AudioSource::Stop() {
  playing = false;
  held = false;
  time = 0;
  Audio::Current().Halt(*this);
}

void AudioSource::Pause() {
  // A source can be held only while playing; Play and Stop clear the hold, and Update does not end
  // a held clip.
  if (!playing || held) return;
  held = true;
  Audio::Current().Halt(*this);
}

void AudioSource::UnPause() {
  if (!held) return;
  held = false;
  // The source's own clock stood still: the clip starts again from there.
  if (playing) Audio::Current().Start(*this);
}

void AudioSource::PlayOneShot(const Ref<SoundClip>& once) {
  if (!once || !IsActiveAndEnabled()) return;
  Audio& audio = Audio::Current();
  // Real seconds, using the same pitch limits as Place: a 1 s clip at pitch 2 is done after 0.5 s.
  const float length = once->Length() / std::clamp(pitch, 0.05f, 4.0f);
  // Each shot has its own voice, so shots overlap each other and the source's clip. With no voice
  // it is still counted down.
  const uint32_t shot = audio.device ? audio.NewVoice() : 0;
  if (shot) {
    alSourcei(shot, AL_BUFFER, static_cast<ALint>(audio.Buffer(*once)));
    alSourcef(shot, AL_GAIN, mute ? 0 : volume * audio.masterVolume);
    audio.Place(shot, *this);
    if (!audio.paused) alSourcePlay(shot);
  }
  audio.oneShots.push_back({shot, this, length});
}

// The listener enabled last is the one heard from. While it is disabled, Update leaves the ear
// where it was.
void AudioListener::OnEnable() { Audio::Current().listener = this; }

void AddAudioTypes(TypeList& types) { types.Add<SoundClip, AudioSource, AudioListener>(); }

}  // namespace engine
