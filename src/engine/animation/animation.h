#pragma once

// Animation. A clip moves the rigid parts below an object: tracks of local position, rotation (as angles) and scale,
// one per child path, with straight lines between keys. A controller holds states, each with a clip, and transitions
// between them on bool, float and trigger parameters; a transition crossfades over its duration. A clip's events call a
// described method on the animated object, by name, as the clip passes their time. An override swaps clips of a
// controller for one character without copying it. Animators run in the Animation phase, on game time.

#include "engine/content/asset.h"
#include "engine/content/codec.h"
#include "engine/scene/component.h"

namespace engine {

/// The keys of one part. Each key is [time, x, y, z]; rotation keys hold angles.
struct AnimationTrack {
  static void Describe(Schema<AnimationTrack>& s) {
    s.Field("path", &AnimationTrack::path);
    s.Field("position", &AnimationTrack::position);
    s.Field("rotation", &AnimationTrack::rotation);
    s.Field("scale", &AnimationTrack::scale);
  }
  std::string path;  ///< below the animated object; empty for the object itself
  std::vector<Vec4> position, rotation, scale;
};

struct AnimationEvent {
  static void Describe(Schema<AnimationEvent>& s) {
    s.Required("time", &AnimationEvent::time);
    s.Required("method", &AnimationEvent::method);
  }
  float time = 0;
  std::string method;  ///< "Method" or "Class.Method" on the animated object, without parameters
};

class AnimationClip final : public Asset {
 public:
  static void Describe(Schema<AnimationClip>& s) {
    s.Field("loop", &AnimationClip::loop);
    s.Field("tracks", &AnimationClip::tracks);
    s.Field("events", &AnimationClip::events);
  }
  /// Seconds: the time of the last key.
  [[nodiscard]] float Length() const { return length; }

  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;

 private:
  void OnLoaded(Checks& checks) override;

  float length = 0;
};

struct AnimatorState {
  static void Describe(Schema<AnimatorState>& s) {
    s.Required("name", &AnimatorState::name);
    s.Required("clip", &AnimatorState::clip);
    s.Field("speed", &AnimatorState::speed);
  }
  std::string name;
  Ref<AnimationClip> clip;
  float speed = 1;
};

/// `when` is a list of conditions that must all hold: "walking", "!grounded", "speed > 0.1", "speed < 0.1", or a
/// trigger's name, which the transition then uses up. `from: Any` leaves any other state.
struct AnimatorTransition {
  static void Describe(Schema<AnimatorTransition>& s) {
    s.Required("from", &AnimatorTransition::from);
    s.Required("to", &AnimatorTransition::to);
    s.Field("when", &AnimatorTransition::when);
    s.Field("duration", &AnimatorTransition::duration);
    s.Field("exitTime", &AnimatorTransition::exitTime);
  }
  std::string from, to;
  std::vector<std::string> when;
  float duration = 0.2f;          ///< seconds of crossfade
  std::optional<float> exitTime;  ///< share of the clip that must have played first
};

class AnimatorController final : public Asset {
 public:
  static void Describe(Schema<AnimatorController>& s) {
    s.Field("bools", &AnimatorController::bools);
    s.Field("floats", &AnimatorController::floats);
    s.Field("triggers", &AnimatorController::triggers);
    s.Required("states", &AnimatorController::states);
    s.Field("transitions", &AnimatorController::transitions);
  }

  std::vector<std::string> bools, floats, triggers;
  std::vector<AnimatorState> states;  ///< the first is where an animator begins
  std::vector<AnimatorTransition> transitions;

 private:
  void OnLoaded(Checks& checks) override;
};

struct ClipSwap {
  static void Describe(Schema<ClipSwap>& s) {
    s.Required("clip", &ClipSwap::clip);
    s.Required("with", &ClipSwap::with);
  }
  Ref<AnimationClip> clip, with;
};

/// A controller with some of its clips swapped.
class AnimatorOverride final : public Asset {
 public:
  static void Describe(Schema<AnimatorOverride>& s) {
    s.Required("controller", &AnimatorOverride::controller);
    s.Field("clips", &AnimatorOverride::clips);
  }
  Ref<AnimatorController> controller;
  std::vector<ClipSwap> clips;

  [[nodiscard]] const AnimationClip* Swap(const AnimationClip* clip) const;
};

/// Plays a controller on its object's parts.
class Animator final : public Component {
 public:
  static void Describe(Schema<Animator>& s) {
    s.Field("controller", &Animator::controller);
    s.Field("overrides", &Animator::overrides);
    s.Field("speed", &Animator::speed);
    s.Method("SetTrigger", &Animator::SetTrigger);
    s.Method("Play", &Animator::Play);
  }

  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  void SetTrigger(std::string name);
  void ResetTrigger(std::string_view name);
  [[nodiscard]] bool GetBool(std::string_view name) const;
  [[nodiscard]] float GetFloat(std::string_view name) const;
  /// Jumps to a state at once.
  void Play(std::string state);
  void CrossFade(std::string_view state, float seconds);
  /// Swaps clips from now on; null plays the controller's own.
  void SetOverrides(Ref<AnimatorOverride> swaps) { overrides = std::move(swaps); }

  [[nodiscard]] std::string_view CurrentState() const;
  /// Between 0 and 1 while a crossfade runs; 1 otherwise.
  [[nodiscard]] float BlendWeight() const;

  Ref<AnimatorController> controller;
  Ref<AnimatorOverride> overrides;
  float speed = 1;

 protected:
  void OnEnable() override;

 private:
  friend class AnimationSystem;

  struct Playing {
    int state = -1;
    float time = 0;
  };
  struct Rest {
    SceneObject* part;
    Vec3 position, scale;
    Quat rotation;
  };

  void Advance(float seconds);
  void Apply();
  void FireEvents(const AnimationClip& clip, float from, float to);
  [[nodiscard]] const AnimationClip* ClipOf(int state) const;
  [[nodiscard]] int StateIndex(std::string_view name) const;
  [[nodiscard]] bool Holds(const std::string& condition, std::vector<std::string>& used) const;
  Rest& RestOf(const std::string& path);

  std::map<std::string, float, std::less<>> values;  // bools as 0 and 1
  std::set<std::string, std::less<>> pendingTriggers;
  Playing current, previous;
  float fade = 0, fadeLength = 0;
  std::map<std::string, Rest, std::less<>> rests;
};

void AddAnimationTypes(TypeList& types);

}  // namespace engine
