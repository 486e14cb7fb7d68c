/*
 * Drives tweens and sequences by hand, a frame of fixed length at a time, and checks what they
 * write against numbers worked out from the elapsed time. Frames advances the Runtime, which runs
 * the setters, so a value changes when a frame passes, or at once when a tween is completed by
 * call. ValueTo works on the fixture's value; tweens made in place write to locals captured by
 * reference, which have to outlive the frames. Every tween is tied to an object's Life. Ease and
 * punch curves are checked as plain functions of t, without the fixture.
 */
#include "engine/tween/tween.h"

#include <gmock/gmock.h>

#include "engine/core/runtime.h"
#include "engine/tween/scene_tweens.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Allows 1e-4 per element, as sums of 0.1 s frames carry rounding error; the number of elements
// still has to match exactly.
auto Near(const std::vector<float>& expected) {
  std::vector<testing::Matcher<float>> matchers;
  for (float v : expected) matchers.push_back(testing::FloatNear(v, 1e-4f));
  // Needs no using declaration: argument-dependent lookup finds it, since the matchers' type
  // belongs to namespace testing.
  return ElementsAreArray(matchers);
}

/// Frames of 0.1 s, and a float that tweens write.
class TweenTest : public ::testing::Test {
 protected:
  void Frames(int count, float seconds = 0.1f) {
    for (int i = 0; i < count; ++i) runtime.Frame(seconds);
  }
  // No start is passed: the getter reads value when the tween begins. Linear makes results plain
  // proportions, so ValueTo(10, 1) from 0 is at 3 after three frames.
  Tween ValueTo(float target, float duration) {
    return TweenTo<float>(
               owner.Life(), [this] { return value; }, [this](float v) { value = v; }, target, duration)
        .SetEase(Ease::Linear);
  }

  // Declared before owner and so destroyed after it: the object that the tweens are tied to goes
  // while the runtime still exists.
  Runtime runtime;
  Object owner;
  float value = 0;
  std::vector<std::string> journal;
};

TEST(EaseTest, EveryEaseRunsFromZeroToOneAndTheDefaultsShapeIsRight) {
  // Casting the index relies on Ease counting up from 0 without gaps.
  for (size_t i = 0; i < EnumNames<Ease>().size(); ++i) {
    const auto ease = static_cast<Ease>(i);
    EXPECT_NEAR(EaseValue(ease, 0), 0, 1e-5f) << EnumName(ease);
    EXPECT_NEAR(EaseValue(ease, 1), 1, 1e-5f) << EnumName(ease);
    EXPECT_EQ(EaseValue(ease, 2), EaseValue(ease, 1)) << EnumName(ease);
  }
  // Points that can be worked out by hand: InQuad gives 0.5 * 0.5 = 0.25, InOutQuad in its first
  // half 2 * 0.25 * 0.25 = 0.125, OutSine the sine of 30 degrees, 0.5.
  const std::tuple<Ease, float, float> cases[] = {
      {Ease::Linear, 0.25f, 0.25f},     {Ease::InQuad, 0.5f, 0.25f},    {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutCubic, 0.5f, 0.5f}, {Ease::OutSine, 1.0f / 3, 0.5f},
      {Ease::OutBounce, 1 / 2.75f, 1},
  };
  for (auto [ease, t, expected] : cases) EXPECT_NEAR(EaseValue(ease, t), expected, 1e-5f) << EnumName(ease);
  EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0);
  EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1);
  EXPECT_GT(EaseValue(Ease::OutElastic, 0.1f), 1);
}

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndEndsExactlyOnTarget) {
  bool completed = false;
  ValueTo(10, 1).SetDelay(0.5f).OnComplete([&] { completed = true; });
  Frames(3);
  value = 4;  // changed during the delay: this is where it starts
  Frames(2);
  EXPECT_FLOAT_EQ(value, 4);
  // Half of the second after the delay: 4 + (10 - 4) * 0.5 = 7. A start read when the tween was
  // made would give 5.
  Frames(5);
  EXPECT_NEAR(value, 7, 1e-4f);
  Frames(5);
  EXPECT_EQ(value, 10);
  EXPECT_TRUE(completed);
}

TEST_F(TweenTest, LoopKindsAndEndless) {
  std::vector<float> restart, yoyo, incremental, endless;
  // The setter goes on using the caller's vector after record returns, so each vector has to live
  // until the last frame.
  const auto record = [&](std::vector<float>& into, int loops, LoopType type) {
    TweenFromTo<float>(owner.Life(), 0, 1, 0.4f, [&into](float v) { into.push_back(v); })
        .SetEase(Ease::Linear)
        .SetLoops(loops, type);
  };
  record(restart, 2, LoopType::Restart);
  record(yoyo, 2, LoopType::Yoyo);
  record(incremental, 2, LoopType::Incremental);
  const Tween forever = TweenFromTo<float>(owner.Life(), 0, 1, 0.4f, [&](float v) { endless.push_back(v); })
                            .SetEase(Ease::Linear)
                            .SetLoops(-1, LoopType::Yoyo);
  // A frame is 0.1 / 0.4 = 0.25 of a loop. Two loops take eight frames, and the last two must add
  // nothing to the finished lists. The endless tween is then 2.5 loops in, halfway up its third
  // pass: 0.5.
  Frames(10);
  EXPECT_THAT(restart, Near({0.25f, 0.5f, 0.75f, 1, 0.25f, 0.5f, 0.75f, 1}));
  EXPECT_THAT(yoyo, Near({0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0}));
  EXPECT_THAT(incremental, Near({0.25f, 0.5f, 0.75f, 1, 1.25f, 1.5f, 1.75f, 2}));
  EXPECT_EQ(endless.size(), 10u);
  EXPECT_NEAR(endless.back(), 0.5f, 1e-4f);
  EXPECT_TRUE(forever.IsPlaying());
}

TEST_F(TweenTest, OwnerDeathKillAndCompleteEachStopItOnce) {
  auto scope = std::make_unique<Object>();
  float orphan = 0;
  TweenFromTo<float>(scope->Life(), 0, 1, 1, [&](float v) { orphan = v; });
  int completions = 0;
  const Tween killed = ValueTo(5, 1).OnComplete([&] { ++completions; });
  float completedValue = 0;
  const Tween completed = TweenFromTo<float>(owner.Life(), 0, 8, 1, [&](float v) {
                            completedValue = v;
                          }).OnComplete([&] { ++completions; });
  Frames(2);
  const float orphanAt = orphan;
  scope.reset();
  // Kill leaves the value where it stands and skips OnComplete. Complete writes the target and
  // calls OnComplete without waiting for a frame, and calling it again does nothing, hence one
  // completion in all.
  killed.Kill();
  completed.Complete();
  completed.Complete();
  EXPECT_EQ(completedValue, 8);
  const float killedAt = value;
  Frames(10);
  EXPECT_EQ(orphan, orphanAt);
  EXPECT_EQ(value, killedAt);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(killed.IsPlaying());
  EXPECT_FALSE(completed.IsPlaying());
}

TEST_F(TweenTest, KillTweensStopsOnlyTheOwnersTweens) {
  Object other;
  float others = 0;
  ValueTo(1, 1);
  TweenFromTo<float>(other.Life(), 0, 1, 1, [&](float v) { others = v; }).SetEase(Ease::Linear);
  Frames(1);
  KillTweens(owner);
  Frames(1);
  EXPECT_NEAR(value, 0.1f, 1e-4f);
  EXPECT_NEAR(others, 0.2f, 1e-4f);
  // With true, the tweens jump to their end value as they stop, before another frame runs.
  KillTweens(other, true);
  EXPECT_EQ(others, 1);
}

TEST_F(TweenTest, UnscaledTweensGoOnAtTimeScaleZero) {
  float unscaled = 0;
  ValueTo(1, 1);
  TweenFromTo<float>(owner.Life(), 0, 1, 1, [&](float v) { unscaled = v; }).SetUnscaled();
  Time::SetScale(0);
  Frames(10);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(unscaled, 1);
}

TEST_F(TweenTest, SequencePlaysStepsInOrderWithJoinsIntervalsAndCallbacks) {
  float other = 0;
  // The timeline: both first steps from 0 to 0.5 s, the interval to 1 s, the last step to 1.5 s.
  // The callback inserted at 0.2 s is added last but runs second, and does not lengthen the
  // sequence.
  Sequence sequence(owner.Life());
  sequence.AppendCallback([&] { journal.push_back(fmt::format("begin {}", value)); })
      .Append(ValueTo(1, 0.5f))
      .Join(TweenFromTo<float>(owner.Life(), 0, 2, 0.5f, [&](float v) { other = v; }).SetEase(Ease::Linear))
      .AppendInterval(0.5f)
      .AppendCallback([&] { journal.push_back(fmt::format("after interval {}", value)); })
      .Append(ValueTo(3, 0.5f))
      .InsertCallback(0.2f, [&] { journal.push_back("at 0.2"); });
  sequence.OnComplete([&] { journal.push_back("complete"); });
  EXPECT_FLOAT_EQ(sequence.Duration(), 1.5f);
  Frames(3);
  EXPECT_NEAR(value, 0.6f, 1e-4f);
  EXPECT_NEAR(other, 1.2f, 1e-4f);
  Frames(5);
  EXPECT_EQ(value, 1);
  Frames(4);
  // The last step starts from where the first left the value.
  EXPECT_NEAR(value, 1.8f, 1e-4f);
  Frames(3);
  EXPECT_EQ(value, 3);
  EXPECT_THAT(journal, ElementsAre("begin 0", "at 0.2", "after interval 1", "complete"));
  EXPECT_FALSE(sequence.IsPlaying());
}

TEST_F(TweenTest, ARestartingSequenceRewindsItsStepsAndAYoyoOnePlaysThemBack) {
  std::vector<float> seen;
  Sequence sequence(owner.Life());
  sequence.Append(ValueTo(1, 0.2f)).Append(ValueTo(3, 0.2f)).AppendCallback([&] { seen.push_back(-1); });
  sequence.SetLoops(2);
  for (int i = 0; i < 8; ++i) {
    Frames(1);
    seen.push_back(value);
  }
  // The callback runs inside the fourth frame, before the loop records value, so -1 comes ahead of
  // 3. The second pass begins at 0.5 again because the first step went back to its start of 0.
  EXPECT_THAT(seen, Near({0.5f, 1, 2, -1, 3, 0.5f, 1, 2, -1, 3}));

  value = 0;
  Sequence back(owner.Life());
  back.Append(ValueTo(1, 0.2f)).Append(ValueTo(3, 0.2f)).SetLoops(2, LoopType::Yoyo);
  seen.clear();
  for (int i = 0; i < 8; ++i) {
    Frames(1);
    seen.push_back(value);
  }
  EXPECT_THAT(seen, Near({0.5f, 1, 2, 3, 2, 1, 0.5f, 0}));
}

TEST_F(TweenTest, ATweenInASequenceNoLongerPlaysByItself) {
  const Tween step = ValueTo(1, 0.2f);
  Sequence sequence(owner.Life());
  // Alone the step would end at 0.2 s; here it runs from 1 s to 1.2 s, so value is still 0 at 0.5
  // s.
  sequence.AppendInterval(1).Append(step);
  Frames(5);
  EXPECT_EQ(value, 0);
  Frames(7);
  EXPECT_EQ(value, 1);
}

TEST_F(TweenTest, CountShowsEachWholeNumberOnceAndEndsExactly) {
  std::vector<int64_t> shown;
  // Neighbouring doubles are 256 apart at this size, so the numbers in between come out right only
  // if the offset is added as an integer. Each frame advances by half a number, yet none may be
  // shown twice.
  const int64_t big = int64_t{1} << 60;
  Count(owner.Life(), big, big + 4, 0.4f, [&](int64_t v) { shown.push_back(v); }).SetEase(Ease::Linear);
  Frames(8, 0.05f);
  EXPECT_THAT(shown, ElementsAre(big, big + 1, big + 2, big + 3, big + 4));
}

TEST(PunchTest, StartsAndEndsAtRestAndSwingsLessBackWithLowElasticity) {
  const PunchSettings stiff{.punch = Vec3(1, 0, 0), .vibrato = 4, .elasticity = 0};
  EXPECT_EQ(PunchOffset(stiff, 0), Vec3(0));
  EXPECT_EQ(PunchOffset(stiff, 1), Vec3(0));
  float lowest = 0, highest = 0;
  for (float t = 0; t < 1; t += 0.01f) {
    lowest = std::min(lowest, PunchOffset(stiff, t).x);
    highest = std::max(highest, PunchOffset(stiff, t).x);
  }
  // lowest starts at 0, so equality means that no sample swung to the other side of rest.
  EXPECT_EQ(lowest, 0);
  EXPECT_GT(highest, 0.8f);
  EXPECT_LT(PunchOffset({.punch = Vec3(1, 0, 0), .vibrato = 4, .elasticity = 1}, 0.375f).x, -0.5f);
}

}  // namespace
}  // namespace engine
