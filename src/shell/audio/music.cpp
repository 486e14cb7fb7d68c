/*
 * Plays music from a rotating queue of clips and keeps sound sources at the volume held in a
 * shared variable. MusicManager polls its source and moves the queue on when a clip has run out,
 * while SoundPlayer ties a single source to the volume and the pause flag. MusicManager and
 * UISound publish themselves in Init, so Init has to run before Instance is of use.
 */
#include "shell/audio/music.h"

namespace shell {

MusicManager* MusicManager::Instance() { return InstanceOf<MusicManager>().Get(); }

void MusicManager::Init() {
  Self().KeepAcrossScenes();
  InstanceOf<MusicManager>() = Ref<MusicManager>(this);
  // A looping source would never stop playing, and the queue would never move on.
  source->loop = false;
  ApplyVolume();
  volume->OnValueChanged.AddListener(this, &MusicManager::ApplyVolume);
  isInitialized = true;
  clipQueue.assign(clips.begin(), clips.end());
}

void MusicManager::Play() {
  source->Play();
  isPaused = false;
}

void MusicManager::Stop() {
  source->Stop();
  isPaused = true;
}

void MusicManager::OnUpdate() {
  if (!isInitialized) return;
  if (currentTime > 0) {
    currentTime -= Time::Delta();
    return;
  }
  currentTime = checkDelay;
  // A stopped source is not playing either, so without isPaused the next poll after Stop would
  // start another clip.
  if (isPaused || source->IsPlaying() || clipQueue.empty()) return;
  // The finished clip goes to the back: with clips 1, 2, 3 and 1 just over, 2 plays and the queue
  // holds 3, 1.
  if (source->clip) clipQueue.push_back(source->clip);
  source->clip = clipQueue.front();
  clipQueue.pop_front();
  source->Play();
  DebugDispatcher::Log(fmt::format("Playing clip: {}", source->clip->Name()));
}

void SoundPlayer::OnCreate() {
  if (!audioSource->clip) audioSource->clip = clip;
  audioSource->volume = volume->Value();
  // Played only after the volume is set, so the sound does not begin at the source's own level.
  if (playWhenCreated) Play();
  volume->OnValueChanged.AddListener(this, [this] { audioSource->volume = volume->Value(); });
  isGamePaused->OnValueChanged.AddListener(this, &SoundPlayer::FollowPause);
}

void SoundPlayer::FollowPause() {
  // The source is held where it is while the game is paused, and goes on from there when it resumes.
  if (isGamePaused->Value()) {
    audioSource->Pause();
  } else {
    audioSource->UnPause();
  }
}

UISound* UISound::Instance() { return InstanceOf<UISound>().Get(); }

void UISound::Init() {
  InstanceOf<UISound>() = Ref<UISound>(this);
  Self().KeepAcrossScenes();
  onClickedEvent->AddListener(this, &UISound::PlayClick);
  ApplyVolume();
  volume->OnValueChanged.AddListener(this, &UISound::ApplyVolume);
  isInitialized = true;
}

void CheckFollowsAVolume(AudioSource& source, Checks& checks) {
  if (!source.playOnAwake) return;
  const auto keeps = [&source](const std::unique_ptr<Component>& component) {
    if (const auto* changer = dynamic_cast<const VolumeChanger*>(component.get())) return changer->Source() == &source;
    if (const auto* player = dynamic_cast<const SoundPlayer*>(component.get())) return player->Source() == &source;
    return false;
  };
  checks.Expect(std::ranges::any_of(source.Self().Components(), keeps), "playOnAwake",
                "a source that plays by itself follows no volume: give its object a VolumeChanger or a SoundPlayer");
}

}  // namespace shell
