/*
 * Plain data that describes animations. The code that runs one creates the tween from Duration and
 * the kind's own values, then hands it to Apply for the delay and the ease. Each derived kind
 * inherits the base in its Describe as well as in C++, which is what puts the three shared
 * settings into its schema.
 */
#pragma once

// The tween settings that content gives the interface's animations. Every kind carries a duration, a delay and an
// ease; a loop setting stands apart.

#include "engine/tween/scene_tweens.h"
#include "shell/layer.h"

namespace shell {

struct TweenParams {
  static void Describe(Schema<TweenParams>& s) {
    s.Field("Duration", &TweenParams::Duration);
    s.Field("Delay", &TweenParams::Delay);
    s.Field("Ease", &TweenParams::Ease);
  }

  /// Applies the delay and the ease to a tween made with `Duration`.
  Tween& Apply(Tween& tween) const { return tween.SetDelay(Delay).SetEase(Ease); }

  // Apply does not set this; it has to be given when the tween is created.
  float Duration = 0.3f;  // seconds
  float Delay = 0;        // seconds
  engine::Ease Ease = engine::Ease::OutQuad;
};

// Both ends default to zero, so content has to set at least one for any movement.
struct AnchorMoveParams : TweenParams {
  static void Describe(Schema<AnchorMoveParams>& s) {
    s.Inherit<TweenParams>();
    s.Field("StartPosition", &AnchorMoveParams::StartPosition);
    s.Field("TargetPosition", &AnchorMoveParams::TargetPosition);
  }

  Vec2 StartPosition{0}, TargetPosition{0};
};

// Holds no start or end value; those have to come from the code that counts.
struct CountParams : TweenParams {
  static void Describe(Schema<CountParams>& s) {
    s.Inherit<TweenParams>();
    s.Field("AddThousandsSeparator", &CountParams::AddThousandsSeparator);
  }

  bool AddThousandsSeparator = false;
};

// The defaults run from 0 to 1; swapping the two values reverses the fade.
struct FadeParams : TweenParams {
  static void Describe(Schema<FadeParams>& s) {
    s.Inherit<TweenParams>();
    s.Field("StartFade", &FadeParams::StartFade);
    s.Field("TargetFade", &FadeParams::TargetFade);
  }

  float StartFade = 0, TargetFade = 1;
};

// Both values default to 0, so the range is empty until content sets it.
struct MaxVisibleCharactersParams : TweenParams {
  static void Describe(Schema<MaxVisibleCharactersParams>& s) {
    s.Inherit<TweenParams>();
    s.Field("StartValue", &MaxVisibleCharactersParams::StartValue);
    s.Field("TargetValue", &MaxVisibleCharactersParams::TargetValue);
  }

  int StartValue = 0, TargetValue = 0;
};

struct PunchParams : TweenParams {
  static void Describe(Schema<PunchParams>& s) {
    s.Inherit<TweenParams>();
    s.Field("Punch", &PunchParams::Punch);
    s.Field("Vibrato", &PunchParams::Vibrato);
    s.Field("Elasticity", &PunchParams::Elasticity);
  }

  // Duration travels inside the settings, while Delay and Ease are left out and reach a tween only
  // through Apply.
  [[nodiscard]] PunchSettings Settings() const { return {Punch, Duration, Vibrato, Elasticity}; }

  Vec3 Punch{0};
  int Vibrato = 10;
  float Elasticity = 1;
};

// By default grows from nothing to full size.
struct ScaleParams : TweenParams {
  static void Describe(Schema<ScaleParams>& s) {
    s.Inherit<TweenParams>();
    s.Field("StartScale", &ScaleParams::StartScale);
    s.Field("Target", &ScaleParams::Target);
  }

  float StartScale = 0, Target = 1;
};

// Does not derive from TweenParams, so it has no duration, delay or ease and can accompany any of
// the kinds above.
struct TweenLoopParams {
  static void Describe(Schema<TweenLoopParams>& s) {
    s.Field("Loops", &TweenLoopParams::Loops);
    s.Field("Type", &TweenLoopParams::Type);
  }

  int Loops = -1;
  LoopType Type = LoopType::Restart;
};

}  // namespace shell
