/*
 * Plays keyframed clips on scene objects through a state machine. Once a frame, in the Animation
 * phase, a per-launch system has each enabled animator advance and then apply. Advancing takes at
 * most one transition, moves the clocks, fires the events passed and moves the fade on; applying
 * samples the current and the outgoing clip, blends them and writes local transforms. Conditions
 * stay as text and are parsed whenever they are tested. Sampling and transitions rely on the
 * checks made at load for key order and names.
 */
#include "engine/animation/animation.h"

#include "engine/content/loader.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {

/// The value of a track at `time`: straight lines between keys, level outside them.
std::optional<Vec3> Sample(const std::vector<Vec4>& keys, float time) {
  // No keys gives no value instead of zero, so Apply leaves that channel at its rest value. In a
  // key, x is the time and the other three are the value.
  if (keys.empty()) return std::nullopt;
  if (time <= keys.front().x) return Vec3(keys.front().y, keys.front().z, keys.front().w);
  for (size_t i = 1; i < keys.size(); ++i) {
    // The first key at or after the time ends the segment. With keys of value 0 at time 0 and 10
    // at time 2, time 0.5 gives t 0.25 and value 2.5. Two keys at the same time make a jump: that
    // moment takes the earlier one, later moments start from the second.
    if (time > keys[i].x) continue;
    const Vec4 a = keys[i - 1], b = keys[i];
    const float t = b.x > a.x ? (time - a.x) / (b.x - a.x) : 1;
    return Lerp(Vec3(a.y, a.z, a.w), Vec3(b.y, b.z, b.w), t);
  }
  return Vec3(keys.back().y, keys.back().z, keys.back().w);
}

std::optional<Quat> SampleRotation(const std::vector<Vec4>& keys, float time) {
  if (keys.empty()) return std::nullopt;
  if (time <= keys.front().x) return Euler({keys.front().y, keys.front().z, keys.front().w});
  for (size_t i = 1; i < keys.size(); ++i) {
    if (time > keys[i].x) continue;
    const Vec4 a = keys[i - 1], b = keys[i];
    const float t = b.x > a.x ? (time - a.x) / (b.x - a.x) : 1;
    // The angles become quaternions at each key before blending, so the part turns along one arc
    // instead of moving each angle separately.
    return Slerp(Euler({a.y, a.z, a.w}), Euler({b.y, b.z, b.w}), t);
  }
  return Euler({keys.back().y, keys.back().z, keys.back().w});
}

struct Condition {
  std::string name;
  enum { Is, IsNot, Above, Below } test = Is;
  float threshold = 0;
};

// Understands a bare name, a name after an exclamation mark, and a comparison such as "Speed >
// 0.5". The operator needs spaces around it, and extra spaces do no harm. Other shapes leave the
// name empty, which the controller's load check reports.
Condition Parse(std::string_view text) {
  Condition condition;
  const std::vector<std::string_view> words = Split(text, ' ');
  std::vector<std::string_view> parts;
  for (std::string_view word : words) {
    if (!word.empty()) parts.push_back(word);
  }
  if (parts.size() == 3 && (parts[1] == ">" || parts[1] == "<")) {
    condition.name = std::string(parts[0]);
    condition.test = parts[1] == ">" ? Condition::Above : Condition::Below;
    condition.threshold = std::strtof(std::string(parts[2]).c_str(), nullptr);
  } else if (parts.size() == 1 && parts[0].starts_with('!')) {
    condition.name = std::string(parts[0].substr(1));
    condition.test = Condition::IsNot;
  } else if (parts.size() == 1) {
    condition.name = std::string(parts[0]);
  }
  return condition;
}

}  // namespace

// Assets

void AnimationClip::OnLoaded(Checks& checks) {
  // The length is the time of the latest key in any track, and events do not extend it. A clip
  // without keys has length 0, so code that divides by the length tests it first.
  length = 0;
  for (const AnimationTrack& track : tracks) {
    for (const auto* keys : {&track.position, &track.rotation, &track.scale}) {
      for (size_t i = 0; i < keys->size(); ++i) {
        length = std::max(length, (*keys)[i].x);
        // Sample walks from the front and stops at the first key that is late enough, so it needs
        // this order. Equal times are allowed.
        checks.Expect(i == 0 || (*keys)[i].x >= (*keys)[i - 1].x, "tracks", "keys must come in rising time order");
      }
    }
  }
  for (const AnimationEvent& event : events) checks.Expect(event.time >= 0, "events", "an event's time is at least 0");
}

void AnimatorController::OnLoaded(Checks& checks) {
  checks.Expect(!states.empty(), "states", "a controller needs a state");
  const auto isState = [&](std::string_view name) {
    return std::ranges::any_of(states, [&](const AnimatorState& state) { return state.name == name; });
  };
  const auto isParameter = [&](const std::string& name) {
    return std::ranges::find(bools, name) != bools.end() || std::ranges::find(floats, name) != floats.end() ||
           std::ranges::find(triggers, name) != triggers.end();
  };
  for (const AnimatorTransition& transition : transitions) {
    checks.Expect(transition.from == "Any" || isState(transition.from), "transitions",
                  "no state is called " + transition.from);
    // CrossFade throws for an unknown state, so a wrong target has to be found here and not in the
    // middle of play.
    checks.Expect(isState(transition.to), "transitions", "no state is called " + transition.to);
    for (const std::string& text : transition.when) {
      const Condition condition = Parse(text);
      checks.Expect(!condition.name.empty() && isParameter(condition.name), "transitions",
                    "'" + text + "' names no parameter");
    }
  }
}

const AnimationClip* AnimatorOverride::Swap(const AnimationClip* clip) const {
  for (const ClipSwap& swap : clips) {
    // Clips are compared by address and the first match wins; a clip without a swap is played as
    // it is.
    if (swap.clip.Get() == clip) return swap.with.Get();
  }
  return clip;
}

// The system

/// Advances every animator once a frame.
class AnimationSystem final : public Object {
 public:
  AnimationSystem() {
    Runtime::Current().On(Phase::Animation).AddListener(this, [this] {
      // Disabling an animator does not take it off the list; an entry goes only once its animator
      // is gone.
      std::erase_if(animators, [](const Ref<Animator>& animator) { return !animator; });
      // Events call methods of the game, which may enable animators and so grow the list; hence
      // the copy. They may also destroy or disable one that is still to come, hence the test for
      // each entry.
      for (const Ref<Animator>& animator : std::vector(animators)) {
        if (!animator || !animator->IsActiveAndEnabled()) continue;
        Guarded([&] {
          animator->Advance(Time::Delta() * animator->speed);
          animator->Apply();
        });
      }
    });
  }
  std::vector<Ref<Animator>> animators;
};

// The animator

void Animator::OnEnable() {
  auto& all = PerLaunch<AnimationSystem>().animators;
  // Enabling again finds the entry already there, so no animator is advanced twice in a frame.
  if (std::ranges::find(all, Ref<Animator>(this)) == all.end()) all.emplace_back(this);
  // Starts in the controller's first state only if none is set, so an animator enabled again goes
  // on from where it was.
  if (current.state < 0 && controller) current = {0, 0};
}

// Bools and floats share one map, with a bool kept as 1 or 0, so a condition can read either kind.
// A parameter that was never set reads as 0.
void Animator::SetBool(std::string_view name, bool value) { values[std::string(name)] = value ? 1 : 0; }
void Animator::SetFloat(std::string_view name, float value) { values[std::string(name)] = value; }
// Pending triggers form a set: setting one twice before it is used counts once. It waits until a
// transition uses it or it is reset.
void Animator::SetTrigger(std::string name) { pendingTriggers.insert(std::move(name)); }
void Animator::ResetTrigger(std::string_view name) {
  if (const auto found = pendingTriggers.find(name); found != pendingTriggers.end()) pendingTriggers.erase(found);
}
bool Animator::GetBool(std::string_view name) const { return GetFloat(name) != 0; }
float Animator::GetFloat(std::string_view name) const {
  const auto found = values.find(name);
  return found == values.end() ? 0 : found->second;
}

int Animator::StateIndex(std::string_view name) const {
  if (!controller) return -1;
  for (size_t i = 0; i < controller->states.size(); ++i) {
    if (controller->states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

void Animator::Play(std::string state) {
  const int index = StateIndex(state);
  // Thrown before anything changes, so a wrong name leaves the running state alone.
  if (index < 0) throw std::invalid_argument(fmt::format("{}: no animator state is called {}", Name(), state));
  current = {index, 0};
  previous = {};
  fade = fadeLength = 0;
}

void Animator::CrossFade(std::string_view state, float seconds) {
  const int index = StateIndex(state);
  if (index < 0) throw std::invalid_argument(fmt::format("{}: no animator state is called {}", Name(), state));
  // Only one outgoing state is kept. A change in the middle of a fade drops the older state, and
  // the new fade starts from the current one at full weight.
  previous = current;
  current = {index, 0};
  fadeLength = std::max(seconds, 0.0f);
  fade = 0;
}

std::string_view Animator::CurrentState() const {
  return controller && current.state >= 0 ? std::string_view(controller->states[current.state].name) : "";
}

// The share of the current state: 0.1 seconds into a fade of 0.4 it is 0.25. Without a fade it is
// 1, which also avoids dividing by zero.
float Animator::BlendWeight() const { return fadeLength > 0 ? Clamp01(fade / fadeLength) : 1; }

const AnimationClip* Animator::ClipOf(int state) const {
  if (!controller || state < 0) return nullptr;
  const AnimationClip* clip = controller->states[state].clip.Get();
  return overrides ? overrides->Swap(clip) : clip;
}

bool Animator::Holds(const std::string& text, std::vector<std::string>& used) const {
  const Condition condition = Parse(text);
  if (controller && std::ranges::find(controller->triggers, condition.name) != controller->triggers.end()) {
    if (!pendingTriggers.contains(condition.name)) return false;
    // The trigger is only noted here, because a later condition of the same transition may still
    // fail. Advance removes the noted ones once all conditions hold.
    used.push_back(condition.name);
    return true;
  }
  const float value = GetFloat(condition.name);
  switch (condition.test) {
    case Condition::Is:
      return value != 0;
    case Condition::IsNot:
      return value == 0;
    case Condition::Above:
      return value > condition.threshold;
    case Condition::Below:
      return value < condition.threshold;
  }
  return false;
}

void Animator::Advance(float seconds) {
  if (!controller || current.state < 0) return;
  // The first transition whose conditions hold is taken, once a frame.
  const std::string& here = controller->states[current.state].name;
  for (const AnimatorTransition& transition : controller->transitions) {
    // A transition from "Any" is passed over when its target is already playing; otherwise it
    // would restart that state in each frame in which its conditions hold.
    if (transition.from != here && !(transition.from == "Any" && transition.to != here)) continue;
    if (transition.exitTime) {
      const AnimationClip* clip = ClipOf(current.state);
      const float length = clip ? clip->Length() : 0;
      // The exit time is a share of the clip: 0.75 of a 2 second clip holds the transition back
      // until 1.5 seconds. A state with no clip, or one of length 0, does not wait.
      if (length > 0 && current.time < *transition.exitTime * length) continue;
    }
    std::vector<std::string> used;
    if (!std::ranges::all_of(transition.when, [&](const std::string& text) { return Holds(text, used); })) continue;
    for (const std::string& trigger : used) ResetTrigger(trigger);
    CrossFade(transition.to, transition.duration);
    break;
  }
  const auto step = [&](Playing& playing, bool events) {
    const AnimationClip* clip = ClipOf(playing.state);
    if (!clip) return;
    const float from = playing.time;
    playing.time += seconds * controller->states[playing.state].speed;
    // Events are checked before the clock wraps, so those near the end of a loop are not lost. A
    // looping clip of 1 second at 0.9, moved by 0.2, is checked from 0.9 to 1.1 and only then set
    // to 0.1.
    if (events) FireEvents(*clip, from, playing.time);
    if (clip->loop && clip->Length() > 0) {
      playing.time = Repeat(playing.time, clip->Length());
    } else {
      // A clip that does not loop stays on its last pose.
      playing.time = std::min(playing.time, clip->Length());
    }
  };
  step(current, true);
  // The outgoing clip keeps moving while it fades, but only the current state fires events.
  if (previous.state >= 0 && fade < fadeLength) step(previous, false);
  fade += seconds;
  // With the fade complete the outgoing state is dropped, so Apply samples a single clip. A fade
  // of length 0 ends here in the frame it began.
  if (fade >= fadeLength) previous = {};
}

void Animator::FireEvents(const AnimationClip& clip, float from, float to) {
  const float length = clip.Length();
  for (const AnimationEvent& event : clip.events) {
    // Every time the clip's clock passed the event, laps of a loop included; time 0 counts at the very start.
    bool passed = false;
    const float laps = clip.loop && length > 0 ? std::floor(to / length) : 0;
    for (float lap = clip.loop && length > 0 ? std::floor(from / length) : 0; lap <= laps && !passed; ++lap) {
      const float at = lap * length + event.time;
      // The start is left out and the end counts, so an event exactly on a frame's boundary is not
      // fired by both frames. For an event at 0.05 in a 1 second loop, a step from 0.9 to 1.1
      // misses it on lap 0 and meets it at 1.05 on lap 1.
      passed = (at > from || (from == 0 && at == 0)) && at <= to;
    }
    if (!passed) continue;
    const BoundMethod method = FindMethod(Self(), event.method);
    if (!method) {
      LogError("{}: animation event {} finds no such method", Self().Path(), event.method);
      continue;
    }
    if (!method.method->parameters.empty()) {
      LogError("{}: animation event {} needs a method without parameters", Self().Path(), event.method);
      continue;
    }
    Guarded([&] { method.Call(); });
  }
}

Animator::Rest& Animator::RestOf(const std::string& path) {
  // The rest pose is read once, before Apply first writes to the part, so later blends do not take
  // an animated pose for it. An empty path means the animator's own object. A part that is not
  // found is remembered too, so the search is not repeated.
  if (const auto found = rests.find(path); found != rests.end()) return found->second;
  SceneObject* part = path.empty() ? &Self() : Self().Find(path);
  Rest rest{part, part ? part->LocalPosition() : Vec3(0), part ? part->LocalScale() : Vec3(1),
            part ? part->LocalRotation() : Quat()};
  return rests.emplace(path, rest).first->second;
}

void Animator::Apply() {
  const AnimationClip* now = ClipOf(current.state);
  const AnimationClip* before = previous.state >= 0 ? ClipOf(previous.state) : nullptr;
  // If the outgoing state has no clip there is nothing to blend from, and the current clip applies
  // in full at once.
  const float weight = before ? BlendWeight() : 1;
  struct Pose {
    Vec3 position, scale;
    Quat rotation;
  };
  std::map<std::string, std::pair<Pose, Pose>> poses;  // path: before, now
  const auto visit = [&](const AnimationClip* clip, float time, bool isNow) {
    if (!clip) return;
    for (const AnimationTrack& track : clip->tracks) {
      Rest& rest = RestOf(track.path);
      if (!rest.part) continue;
      auto [entry, added] = poses.try_emplace(track.path);
      if (added) {
        // Both poses begin at rest, so a part that only one clip moves blends to or from its rest
        // pose. If the outgoing clip holds it at height 2 and it rests at 0, weight 0.25 puts it
        // at 1.5.
        entry->second.first = entry->second.second = {rest.position, rest.scale, rest.rotation};
      }
      Pose& pose = isNow ? entry->second.second : entry->second.first;
      if (auto position = Sample(track.position, time)) pose.position = *position;
      if (auto rotation = SampleRotation(track.rotation, time)) pose.rotation = *rotation;
      if (auto scale = Sample(track.scale, time)) pose.scale = *scale;
    }
  };
  visit(before, previous.time, false);
  visit(now, current.time, true);
  // Written only after both clips are sampled. Parts that neither clip has a track for are not
  // touched.
  for (const auto& [path, pair] : poses) {
    SceneObject* part = RestOf(path).part;
    const auto& [from, to] = pair;
    part->SetLocalPosition(Lerp(from.position, to.position, weight));
    part->SetLocalRotation(Slerp(from.rotation, to.rotation, weight));
    part->SetLocalScale(Lerp(from.scale, to.scale, weight));
  }
}

void AddAnimationTypes(TypeList& types) { types.Add<AnimationClip, AnimatorController, AnimatorOverride, Animator>(); }

}  // namespace engine
