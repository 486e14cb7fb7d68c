/*
 * Plays values over time. A Tween is a handle on a shared TweenCore, which the launch's
 * TweenRunner also holds and advances once per Tweens phase. Advance adds the frame's time, Seek
 * handles the delay, start and completion, and Render turns time into a pass and an eased fraction
 * for the body. A sequence is a core whose Render seeks other cores instead; Insert marks those as
 * nested, and the runner then leaves them to the sequence.
 */
#include "engine/tween/tween.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/tween/scene_tweens.h"

namespace engine {

// The input is clamped to 0..1, but the result may leave that range for the Back and Elastic
// eases: InBack at 0.5 gives about -0.088. Setters must cope with such values.
float EaseValue(Ease ease, float t) {
  t = Clamp01(t);
  constexpr float kBack = 1.70158f, kBackInOut = kBack * 1.525f;
  constexpr float kElastic = 2 * kPi / 3, kElasticInOut = 2 * kPi / 4.5f;
  // Four parabolas that meet at 1. Each later arc has its lowest point `top` at `middle`: the
  // second dips to 0.75 and is back at 0.25 + 0.75 = 1 when x reaches 2 / 2.75.
  const auto bounce = [](float x) {
    constexpr float kScale = 7.5625f, kWidth = 2.75f;
    if (x < 1 / kWidth) return kScale * x * x;
    const auto arc = [&](float middle, float top) { return kScale * (x - middle) * (x - middle) + top; };
    if (x < 2 / kWidth) return arc(1.5f / kWidth, 0.75f);
    if (x < 2.5f / kWidth) return arc(2.25f / kWidth, 0.9375f);
    return arc(2.625f / kWidth, 0.984375f);
  };
  const float u = 1 - t;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - u * u;
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * u * u;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - u * u * u;
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      return 1 - u * u * u * u;
    case Ease::InOutQuart:
      return t < 0.5f ? 8 * t * t * t * t : 1 - 8 * u * u * u * u;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return (1 - std::cos(kPi * t)) / 2;
    case Ease::InExpo:
      // The exponential gives 2^-10 at t = 0, not 0, so the end is set exactly; the other Expo
      // cases do likewise.
      return t == 0 ? 0 : std::exp2(10 * t - 10);
    case Ease::OutExpo:
      return t == 1 ? 1 : 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(10 - 20 * t)) / 2;
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - u * u);
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (1 + std::sqrt(1 - 4 * u * u)) / 2;
    case Ease::InBack:
      return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack:
      return 1 - (kBack + 1) * u * u * u + kBack * u * u;
    case Ease::InOutBack:
      return t < 0.5f ? 2 * t * t * ((kBackInOut + 1) * 2 * t - kBackInOut)
                      : 1 - 2 * u * u * ((kBackInOut + 1) * 2 * u - kBackInOut);
    case Ease::InElastic:
      if (t == 0 || t == 1) return t;
      return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * kElastic);
    case Ease::OutElastic:
      if (t == 0 || t == 1) return t;
      return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * kElastic) + 1;
    case Ease::InOutElastic:
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? -std::exp2(20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOut) / 2
                      : std::exp2(10 - 20 * t) * std::sin((20 * t - 11.125f) * kElasticInOut) / 2 + 1;
    case Ease::InBounce:
      return 1 - bounce(u);
    case Ease::OutBounce:
      return bounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - bounce(1 - 2 * t)) / 2 : (1 + bounce(2 * t - 1)) / 2;
  }
  return t;
}

namespace detail {

/// A tween's settings and progress. A sequence is one whose steps are other tweens, placed on its time line.
struct TweenCore {
  // `at` is where the step's own delay begins, in seconds on the sequence's time line.
  struct Step {
    float at;
    std::shared_ptr<TweenCore> tween;
  };

  [[nodiscard]] bool IsEndless() const { return loops < 0; }
  /// All passes, without the delay.
  [[nodiscard]] float Length() const {
    return IsEndless() ? std::numeric_limits<float>::infinity() : std::max(duration, 0.0f) * static_cast<float>(loops);
  }
  [[nodiscard]] bool HasEnded() const { return !life.IsAlive() || !owner.IsAlive(); }
  // Completion counts apart from `life`, because a finished step of a sequence stays alive to be
  // rewound and played again.
  [[nodiscard]] bool IsOver() const { return HasEnded() || (completed && !IsEndless()); }

  /// Goes to `local` seconds after the tween's place on its time line, delay included.
  void Seek(float local) {
    // Nothing is rendered or called after the tween or its owner has ended.
    if (HasEnded()) return;
    if (!started) {
      // This wait applies only before the start. Once started, an earlier time is clamped to 0
      // below and shows the beginning, as happens when a sequence runs backwards.
      if (local < delay) return;
      started = true;
      if (body.start) body.start();
    }
    const float t = std::clamp(local - delay, 0.0f, Length());
    // `renderedAt` is -1 until the first render, so time 0 is drawn too; after that an unchanged
    // time costs nothing.
    if (t != renderedAt) {
      renderedAt = t;
      Render(t);
    }
    // The callback runs once on reaching the end. Moving back from the end clears the flag, so
    // that arriving again calls it again.
    const bool atEnd = !IsEndless() && t >= Length();
    if (atEnd && !completed) {
      completed = true;
      if (onComplete) onComplete();
    } else if (!atEnd) {
      completed = false;
    }
  }

  /// Shows the tween `t` seconds into its passes.
  void Render(float t) {
    int pass;
    float fraction;
    // Without a length there is nothing to divide by, so the tween shows its end at once. At the
    // full length the last pass is shown finished: with 3 loops that is pass 2, fraction 1.
    if (duration <= 0 || (!IsEndless() && t >= Length())) {
      pass = std::max(loops, 1) - 1;
      fraction = 1;
    } else {
      // The very end of a pass shows that pass's end rather than the next one's start.
      pass = std::max(Truncate(std::ceil(t / duration - 1e-5f)) - 1, 0);
      // With a duration of 1 and t = 2, the line above gives pass 1 and this gives fraction 1; at
      // t = 2.5 they give pass 2 and 0.5.
      fraction = Clamp01((t - static_cast<float>(pass) * duration) / duration);
    }
    // Odd passes run backwards. The fraction is mirrored before easing, so the way back retraces
    // the same curve, and an even number of loops ends at the start.
    if (loopType == LoopType::Yoyo && pass % 2 == 1) fraction = 1 - fraction;
    if (steps.empty() && !isSequence) {
      body.apply(EaseValue(ease, fraction), loopType == LoopType::Incremental ? pass : 0);
    } else {
      // For a sequence the ease bends the time line itself, and the steps then apply their own
      // eases to the result.
      SeekSteps(EaseValue(ease, fraction) * duration, pass);
    }
  }

  /// Brings the steps to `time` on the sequence's time line. Steps are taken in order going forward and in reverse
  /// going back, so that where two touch one value, the one later on the time line wins going forward.
  void SeekSteps(float time, int pass) {
    // A Yoyo sequence needs no rewind, since its time simply runs back through the steps.
    if (pass != lastPass && loopType != LoopType::Yoyo) {
      // The pass before runs to its end, and all goes back to its start for this one.
      for (const Step& step : steps) step.tween->Seek(duration - step.at);
      Rewind();
      lastPass = pass;
    }
    const bool forward = time >= lastTime;
    lastTime = time;
    if (forward) {
      // A step that has not begun gets a time below its delay and stays untouched: at time 0.4, a
      // step placed at 1 is sought at -0.6.
      for (const Step& step : steps) step.tween->Seek(time - step.at);
    } else {
      for (auto step = steps.rbegin(); step != steps.rend(); ++step) step->tween->Seek(time - step->at);
    }
  }

  // Goes in reverse so that, where several steps changed one value, the earliest step restores its
  // start last.
  void Rewind() {
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) step->tween->RewindAsStep();
    lastTime = 0;
  }

  // Steps that never started have changed nothing and are skipped. Clearing `started` makes the
  // next pass run `body.start` again, and with it `onComplete` at the end.
  void RewindAsStep() {
    if (!started) return;
    if (isSequence) {
      Rewind();
      lastPass = 0;
    } else if (!HasEnded()) {
      Render(0);
    }
    started = completed = false;
    renderedAt = -1;
  }

  void Advance(float seconds) {
    elapsed += seconds;
    Seek(elapsed);
    // The life ends here and not in Seek, because Seek also drives steps that a later pass must
    // replay. `onComplete` has already run by now.
    if (completed && !IsEndless()) life.End();
  }

  void Complete() {
    if (HasEnded()) return;
    completed = false;
    if (IsEndless()) {
      // An endless tween stops at the end of its first pass. Seek never sees it as finished, so
      // the callback is called by hand.
      Seek(delay + duration);
      if (onComplete) onComplete();
    } else {
      Seek(delay + Length());
    }
    life.End();
  }

  Lifetime owner;
  // Ended by Kill, by Complete or on finishing; a handle may outlive it.
  Lifetime life = Lifetime::Begin();
  TweenBody body;
  std::function<void()> onComplete;
  std::vector<Step> steps;
  float duration = 0, delay = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool unscaled = false, isSequence = false;
  // Progress
  float elapsed = 0, renderedAt = -1, lastTime = 0;
  // The pass that the steps were last brought to; only sequences use it.
  int lastPass = 0;
  bool started = false, completed = false, nested = false;
};

/// The launch's playing tweens, advanced in the Tweens phase in the order in which they were made.
class TweenRunner final : public Object {
 public:
  TweenRunner() { Runtime::Current().On(Phase::Tweens).AddListener(this, &TweenRunner::Advance); }

  void Add(std::shared_ptr<TweenCore> core) { tweens.push_back(std::move(core)); }

  void KillOwnedBy(const Object& owner, bool complete) {
    // Walks a copy, because a completion callback may make new tweens and so grow the list.
    for (const std::shared_ptr<TweenCore>& core : std::vector(tweens)) {
      // Nested steps are left to their sequence, even when they share its owner.
      if (core->nested || core->owner != owner.Life()) continue;
      if (complete) {
        Guarded([&] { core->Complete(); });
      } else {
        core->life.End();
      }
    }
  }

 private:
  void Advance() {
    // Tweens made during the walk start with the next frame.
    for (size_t i = 0, count = tweens.size(); i < count; ++i) {
      // The copied pointer keeps the core alive, and the index stays valid, if a callback adds
      // tweens and the vector reallocates.
      const std::shared_ptr<TweenCore> core = tweens[i];
      if (core->nested || core->IsOver()) continue;
      Guarded([&] { core->Advance(core->unscaled ? Time::UnscaledDelta() : Time::Delta()); });
    }
    // Erasing waits until the walk is over so that indices do not shift during it.
    std::erase_if(tweens, [](const std::shared_ptr<TweenCore>& core) { return core->nested || core->IsOver(); });
  }

  std::vector<std::shared_ptr<TweenCore>> tweens;
};

}  // namespace detail

// The runner shares the core, so the tween plays on even when the handle is dropped. A negative,
// infinite or NaN duration becomes 0.
Tween::Tween(const Lifetime& owner, float duration, detail::TweenBody body)
    : core(std::make_shared<detail::TweenCore>()) {
  core->owner = owner;
  core->duration = std::isfinite(duration) ? std::max(duration, 0.0f) : 0;
  core->body = std::move(body);
  PerLaunch<detail::TweenRunner>().Add(core);
}

Tween& Tween::SetEase(Ease ease) {
  if (core) core->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (core) core->delay = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (!core) return *this;
  // Any negative count means endless, and 0 becomes one pass.
  core->loops = loops < 0 ? -1 : std::max(loops, 1);
  core->loopType = type;
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  if (core) core->unscaled = unscaled;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (core) core->onComplete = std::move(callback);
  return *this;
}

// Leaves the value where it stands and does not call `onComplete`. A killed step is passed over
// while its sequence goes on.
void Tween::Kill() const {
  if (core) core->life.End();
}

void Tween::Complete() const {
  // A step's time belongs to its sequence, so completing it alone does nothing.
  if (core && !core->nested) core->Complete();
}

bool Tween::IsPlaying() const { return core && !core->IsOver(); }

// The length of one pass, without delay or loops.
float Tween::Duration() const { return core ? core->duration : 0; }

// The empty body is never called, as `isSequence` sends Render to the steps. The ease is Linear so
// that the steps keep their own timing unless another is set.
Sequence::Sequence(const Lifetime& owner) : Tween(owner, 0, {}) {
  core->isSequence = true;
  core->ease = Ease::Linear;
}

Sequence& Sequence::Append(const Tween& tween) { return Insert(core ? core->duration : 0, tween); }

// Starts with the step inserted last. After appending 1 s and then 0.5 s, a joined 2 s tween
// starts at 1 and the sequence lasts 3 s.
Sequence& Sequence::Join(const Tween& tween) { return Insert(lastStart, tween); }

// The step's delay, duration and loops are read here to extend the sequence, so set them before
// inserting. Empty handles and the sequence itself are ignored.
Sequence& Sequence::Insert(float seconds, const Tween& tween) {
  if (!core || !tween.core || tween.core == core) return *this;
  detail::TweenCore& step = *tween.core;
  // An endless step would make the sequence's duration infinite.
  if (step.IsEndless()) {
    LogError("a tween that loops for good cannot be a step of a sequence; it plays once");
    step.loops = 1;
  }
  seconds = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0;
  step.nested = true;
  core->steps.push_back({seconds, tween.core});
  // A step at 1 with a delay of 0.2 and three passes of 0.5 needs 1 + 0.2 + 1.5 = 2.7 seconds.
  core->duration = std::max(core->duration, seconds + step.delay + step.Length());
  lastStart = seconds;
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // Only the end moves, so a following Join still goes with the last step and not with the gap.
  if (core && std::isfinite(seconds) && seconds > 0) core->duration += seconds;
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  return InsertCallback(core ? core->duration : 0, std::move(callback));
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
  if (!core) return *this;
  // A tween of no length completes as soon as the sequence reaches it. Its `apply` does nothing
  // but must exist, since Render calls it unchecked.
  Tween call(core->owner, 0, {nullptr, [](float, int) {}});
  call.OnComplete(std::move(callback));
  // Restored after Insert so that a Join after a callback still goes with the tween before it.
  const float keep = lastStart;
  Insert(seconds, call);
  lastStart = keep;
  return *this;
}

Tween Count(const Lifetime& owner, int64_t from, int64_t to, float duration, std::function<void(int64_t)> setter) {
  // The last value handed to the setter. It is emptied at each start, so the first value is always
  // reported.
  auto shown = std::make_shared<std::optional<int64_t>>();
  return Tween(owner, duration,
               {[shown] { shown->reset(); },
                [from, to, shown, setter = std::move(setter)](float eased, int) {
                  const int64_t change = WrappingSubtract(to, from);
                  // The end is exact because a double cannot hold every 64-bit change. From 10 to
                  // 20 at 0.26, the change 2.6 rounds to 3 and shows 13.
                  const int64_t value =
                      eased == 1
                          ? to
                          : WrappingAdd(from, Truncate<int64_t>(std::nearbyint(static_cast<double>(change) * eased)));
                  if (*shown == value) return;
                  *shown = value;
                  setter(value);
                }});
}

Vec3 PunchOffset(const PunchSettings& settings, float t) {
  // Written as a negation so that NaN gives zero too.
  if (!(t > 0 && t < 1)) return Vec3(0);
  // `vibrato` counts half waves, and those on the far side are scaled by the elasticity. With
  // vibrato 2 and elasticity 0.5, t = 0.25 gives 1 * 0.75 of the punch and t = 0.75 gives -0.5 *
  // 0.25 = -0.125.
  float swing = std::sin(kPi * static_cast<float>(std::max(settings.vibrato, 1)) * t);
  if (swing < 0) swing *= Clamp01(settings.elasticity);
  return settings.punch * swing * (1 - t);
}

void KillTweens(const Object& owner, bool complete) {
  // With no runner found there are no tweens to stop.
  if (auto* runner = Runtime::Current().Find<detail::TweenRunner>()) runner->KillOwnedBy(owner, complete);
}

}  // namespace engine
