/*
 * Checks how a Runtime runs a frame and what belongs to one launch. The fixture turns each frame
 * into a string of letters, one per phase run, and notes the delta seen by each physics step, so
 * tests can compare phases, steps and clocks together. The launch tests build their own Runtimes,
 * some nested or one after another, to show that services, seeds and clocks start afresh with
 * each.
 */
#include "engine/core/runtime.h"

#include <gmock/gmock.h>

#include "engine/core/log.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

/// Records the phases of each frame as letters.
class RuntimeTest : public ::testing::Test {
 protected:
  RuntimeTest() {
    // A phase's number picks its letter, so a phase inserted before Destruction shifts the letters
    // of those after it and the strings expected below.
    for (int i = 0; i <= static_cast<int>(Phase::Destruction); ++i) {
      runtime.On(static_cast<Phase>(i)).AddListener(&owner, [this, i] { phases += static_cast<char>('a' + i); });
    }
    runtime.On(Phase::Physics).AddListener(&owner, [this] { stepDeltas.push_back(Time::Delta()); });
  }
  std::string Frame(float seconds = 1.0f / 60) {
    phases.clear();
    runtime.Frame(seconds);
    return phases;
  }

  // Declared before owner and so destroyed after it: the listeners, which write into this fixture,
  // are dead by the time the runtime shuts down.
  Runtime runtime;
  Object owner;
  std::string phases;
  std::vector<float> stepDeltas;
};

TEST_F(RuntimeTest, RunsPhasesInOrderWithOnePhysicsStepPerDueStep) {
  // a Input, b Overlay, c BeforePhysics, d Physics, e Update ... j Camera, k Layout, l Audio, m Destruction
  EXPECT_EQ(Frame(0.01f), "abefghijklm");
  EXPECT_EQ(Frame(0.01f), "abcdefghijklm");
  // Steps are 0.02 s. The first frame leaves 0.01 over, the second makes it 0.02 and takes one
  // step, and 0.05 then holds two, with c and d run as a pair for each. Inside a step Delta is the
  // step; afterwards it is the frame's 0.05 again.
  EXPECT_EQ(Frame(0.05f), "abcdcdefghijklm");
  EXPECT_THAT(stepDeltas, ElementsAre(Time::kPhysicsStep, Time::kPhysicsStep, Time::kPhysicsStep));
  EXPECT_FLOAT_EQ(Time::Delta(), 0.05f);
}

TEST_F(RuntimeTest, SixtyFramesMakeFiftySteps) {
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(stepDeltas.size(), 50u);
  EXPECT_NEAR(Time::Now(), 1.0, 1e-5);
}

TEST_F(RuntimeTest, TimeScaleZeroStopsStepsAndGameTimeButNotFrames) {
  Time::SetScale(0);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Frame(0.1f), "abefghijklm");
  EXPECT_TRUE(stepDeltas.empty());
  EXPECT_EQ(Time::Now(), 0);
  EXPECT_EQ(Time::Delta(), 0);
  EXPECT_NEAR(Time::UnscaledNow(), 1.0, 1e-5);
  Time::SetScale(2);
  Frame(0.1f);
  // Steps follow game time: 0.1 s at scale 2 is 0.2 s, which makes 10 steps.
  EXPECT_EQ(stepDeltas.size(), 10u);
  EXPECT_FLOAT_EQ(Time::Delta(), 0.2f);
}

TEST_F(RuntimeTest, HeldFramesRunOnlyTheirPhasesAndStopGameTimeButNotRealTime) {
  runtime.HoldFrames(true);
  EXPECT_EQ(Frame(0.5f), "abklm");
  EXPECT_EQ(Time::Now(), 0);
  EXPECT_EQ(Time::UnscaledNow(), 0);
  EXPECT_DOUBLE_EQ(Time::RealNow(), 0.5);
  runtime.HoldFrames(false);
  // One step means that the half second spent held left no backlog for physics. FrameCount does
  // include the held frame.
  Frame(0.02f);
  EXPECT_EQ(stepDeltas.size(), 1u);
  EXPECT_EQ(Time::FrameCount(), 2);
}

TEST_F(RuntimeTest, AStallCountsInRealTimeButAdvancesTheGameByACappedFrame) {
  Frame(10);
  EXPECT_DOUBLE_EQ(Time::RealNow(), 10);
  EXPECT_LT(Time::Now(), 0.5);
  // Ten seconds would be 500 steps; 17 of them cover 0.34 s.
  EXPECT_LE(stepDeltas.size(), 17u);
  Frame(0);
  EXPECT_EQ(Time::Delta(), 0);
}

TEST_F(RuntimeTest, AFailingListenerIsLoggedAndTheFrameGoesOn) {
  std::vector<std::string> lines;
  LogSink sink([&](LogLevel level, std::string_view text) { lines.push_back(LogLine(level, text)); });
  runtime.On(Phase::Update).AddListener(&owner, [] { throw std::runtime_error("update broke"); });
  // The fixture's own Update listener was added first and writes its e before the throw; the
  // phases after it run as usual.
  EXPECT_EQ(Frame(0.01f), "abefghijklm");
  EXPECT_THAT(lines, ElementsAre("error: update broke"));
}

struct Service {
  explicit Service(std::vector<std::string>& journal, std::string name) : journal(journal), name(std::move(name)) {}
  // Journals its own end, which shows the order in which a runtime lets go of its services.
  ~Service() { journal.push_back(name); }
  std::vector<std::string>& journal;
  std::string name;
};
// Services are looked up by type, so two of them at once need two types.
struct First : Service {
  using Service::Service;
};
struct Second : Service {
  using Service::Service;
};
struct Counter {
  int count = 0;
};

TEST(RuntimeLaunchTest, OneInstancePerLaunchShutdownThenNewestFirst) {
  std::vector<std::string> journal;
  {
    Runtime outer;
    PerLaunch<Counter>().count = 5;
    {
      // Outlives inner, since a listener whose owner is dead would not hear the Shutdown raised as
      // inner ends.
      Object owner;
      Runtime inner;
      EXPECT_EQ(&Runtime::Current(), &inner);
      EXPECT_EQ(PerLaunch<Counter>().count, 0);
      inner.On(Phase::Shutdown).AddListener(&owner, [&] { journal.push_back("shutdown"); });
      inner.Provide(std::make_shared<First>(journal, "first"));
      inner.Provide(std::make_shared<Second>(journal, "second"));
      EXPECT_EQ(inner.Get<First>().name, "first");
      EXPECT_EQ(inner.Find<Counter>(), &inner.Get<Counter>());
    }
    EXPECT_EQ(&Runtime::Current(), &outer);
    // The inner launch had a Counter of its own at 0; the outer one still holds 5.
    EXPECT_EQ(PerLaunch<Counter>().count, 5);
    EXPECT_THROW(outer.Get<First>(), std::logic_error);
  }
  EXPECT_THAT(journal, ElementsAre("shutdown", "second", "first"));
}

TEST(RuntimeLaunchTest, TheClockGivenAtLaunchAdvancesWithRealTime) {
  const DateTime start = *DateTime::Parse("2025-03-01T08:00:00");
  Runtime runtime({.seed = 3, .clock = start});
  // The date follows real time, so it moves on even while frames are held.
  runtime.HoldFrames(true);
  runtime.Frame(1.5f);
  EXPECT_EQ(DateTime::Now().ToString(), "2025-03-01T08:00:01.5");
}

TEST(RuntimeLaunchTest, TheSameSeedGivesTheSameDrawsAndGuids) {
  const auto draws = [](uint64_t seed) {
    // A new Runtime for each call starts every source again from the seed; with one shared Runtime
    // the second call would carry on where the first stopped.
    Runtime runtime({.seed = seed});
    std::vector<std::string> values;
    for (int i = 0; i < 3; ++i) {
      values.push_back(
          fmt::format("{} {} {}", Random().Range(0, 1000), SystemRandom().Range(0, 1000), Guid::New().ToString()));
    }
    return values;
  };
  EXPECT_EQ(draws(9), draws(9));
  EXPECT_NE(draws(9), draws(10));
}

TEST(RuntimeLaunchTest, ANamedSourceDependsOnTheSeedAndNameAloneNotOnOtherDraws) {
  const auto draws = [](uint64_t seed, std::string_view name, int drawnBefore) {
    Runtime runtime({.seed = seed});
    // Uses up numbers from both shared sources, so a named source that drew its seed from either
    // would give another result.
    for (int i = 0; i < drawnBefore; ++i) (void)Random().NextBits(), (void)SystemRandom().NextBits();
    RandomSource source = NamedRandom(name);
    return std::vector{source.NextBits(), source.NextBits()};
  };
  EXPECT_EQ(draws(9, "/Wheel", 0), draws(9, "/Wheel", 50));
  EXPECT_NE(draws(9, "/Wheel", 0), draws(9, "/Other", 0));
  EXPECT_NE(draws(9, "/Wheel", 0), draws(10, "/Wheel", 0));
}

}  // namespace
}  // namespace engine
