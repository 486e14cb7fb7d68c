#pragma once

// Tweens move a value from one end to another over time, through a setter. A tween has an owner and ends with it; it
// plays by itself from the frame it is made on, advancing in the Tweens phase with game time (or real time, when told
// so), after its delay. A tween that reads its start through a getter reads it when its delay is over, so that in a
// sequence each step starts where the one before it left off.
//
//   TweenTo<float>(Life(), [this] { return alpha; }, [this](float a) { alpha = a; }, 0, 0.3f).SetEase(Ease::InQuad);
//
//   Sequence pulse(Life());
//   pulse.Append(ScaleTo(bubble, Vec3(1), 0.5f).SetEase(Ease::OutBack))
//       .Append(ScaleTo(bubble, Vec3(1.4f), 0.7f).SetEase(Ease::InOutQuad).SetLoops(4, LoopType::Yoyo))
//       .AppendCallback([this] { bubble.SetActive(false); });

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

/// The shape of a tween's progress. Content names them as spelled here.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

/// The eased fraction for a fraction of time in [0, 1]. Back and elastic eases leave [0, 1] on the way; all give 0 at 0
/// and 1 at 1.
float EaseValue(Ease ease, float t);

/// How a looping tween goes on after each pass: from its start again, back and forth, or on from where it ended by the
/// same change again.
enum class LoopType { Restart, Yoyo, Incremental };

namespace detail {

struct TweenCore;

/// What a tween does: `start` runs once its delay is over, and `apply` takes the eased fraction and, for incremental
/// loops, the number of passes already made.
struct TweenBody {
  std::function<void()> start;
  std::function<void(float eased, int passes)> apply;
};

template <class T>
T Mix(const T& a, const T& b, float t) {
  if constexpr (std::same_as<T, Quat>) {
    return glm::slerp(a, b, t);
  } else if constexpr (std::same_as<T, Color>) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  } else {
    return a + (b - a) * t;
  }
}

}  // namespace detail

/// A tween, playing or over. Settings are made on it straight after it is made, before its first frame; a copy refers
/// to the same tween, and an empty or finished one ignores every call.
class Tween {
 public:
  Tween() = default;
  /// Made by TweenTo and the helpers.
  Tween(const Lifetime& owner, float duration, detail::TweenBody body);

  /// OutQuad unless set; a sequence's own ease is Linear unless set.
  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  /// `loops` passes in all; -1 loops for good.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// Goes on while the game is paused.
  Tween& SetUnscaled(bool unscaled = true);
  /// Runs when the tween reaches its end, or is completed; never when it is killed or its owner ends.
  Tween& OnComplete(std::function<void()> callback);

  /// Stops it where it is.
  void Kill() const;
  /// Takes it to its end at once, and runs its completion callback.
  void Complete() const;
  [[nodiscard]] bool IsPlaying() const;
  /// One pass without the delay.
  [[nodiscard]] float Duration() const;

 protected:
  friend class Sequence;

  std::shared_ptr<detail::TweenCore> core;
};

/// Plays tweens and callbacks on one time line. The tweens given to it stop playing by themselves and play as part of
/// it, whatever their owners; a tween given to a sequence should not be changed after.
class Sequence : public Tween {
 public:
  explicit Sequence(const Lifetime& owner);

  /// Plays `tween` after everything so far.
  Sequence& Append(const Tween& tween);
  /// Plays `tween` at the same time as the last one appended, joined or inserted.
  Sequence& Join(const Tween& tween);
  /// Plays `tween` at `seconds` from the start of the sequence.
  Sequence& Insert(float seconds, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float seconds, std::function<void()> callback);

 private:
  float lastStart = 0;
};

/// Tweens from the value that `getter` gives when the delay is over to `target`.
template <class T>
Tween TweenTo(const Lifetime& owner, std::function<T()> getter, std::function<void(T)> setter, T target,
              float duration) {
  auto from = std::make_shared<T>();
  return Tween(owner, duration,
               {[from, getter = std::move(getter)] { *from = getter(); },
                [from, target, setter = std::move(setter)](float eased, int passes) {
                  setter(detail::Mix(*from, target, eased + static_cast<float>(passes)));
                }});
}

template <class T>
Tween TweenFromTo(const Lifetime& owner, T from, T to, float duration, std::function<void(T)> setter) {
  return Tween(owner, duration, {nullptr, [from, to, setter = std::move(setter)](float eased, int passes) {
                                   setter(detail::Mix(from, to, eased + static_cast<float>(passes)));
                                 }});
}

/// An alpha or any other float, from one value to another.
inline Tween Fade(const Lifetime& owner, float from, float to, float duration, std::function<void(float)> setter) {
  return TweenFromTo<float>(owner, from, to, duration, std::move(setter));
}

/// Counts through the whole numbers from one to another, calling `setter` only when the shown number changes.
Tween Count(const Lifetime& owner, int64_t from, int64_t to, float duration, std::function<void(int64_t)> setter);

/// Kills every tween that `owner` owns, or completes them.
void KillTweens(const Object& owner, bool complete = false);

}  // namespace engine
