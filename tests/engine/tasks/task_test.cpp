/*
 * Runs coroutine tasks on a Runtime that the tests step by hand, and checks in which frame they
 * resume, when they stop and where their exceptions go. Tasks write to the journal as they
 * advance, while errors that no task catches reach the log through the sink. RunTask ties a task
 * to a lifetime, usually that of the fixture's owner.
 */
#include "engine/tasks/task.h"

#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

class TaskTest : public ::testing::Test {
 protected:
  void Frames(int count, float seconds = 0.1f) {
    for (int i = 0; i < count; ++i) runtime.Frame(seconds);
  }

  Task Steps(int count) {
    journal.push_back("start");
    for (int i = 0; i < count; ++i) {
      co_await NextFrame();
      journal.push_back(fmt::format("step {}", i));
    }
  }
  // The message is taken by value so that the coroutine keeps its own copy across the wait.
  Task Fails(std::string message) {
    co_await NextFrame();
    throw std::runtime_error(message);
  }
  Task Catches() {
    try {
      co_await Fails("inner");
    } catch (const std::exception& error) {
      journal.push_back(fmt::format("caught {}", error.what()));
    }
  }
  Task Outer() {
    co_await Steps(1);
    journal.push_back("outer after");
    co_await Fails("uncaught");
    journal.push_back("never");
  }

  // Members are destroyed in reverse order: owner and runtime go before the sink, and the sink
  // before the log that it writes to.
  std::vector<std::string> journal, log;
  LogSink sink{[this](LogLevel level, std::string_view text) { log.push_back(LogLine(level, text)); }};
  Runtime runtime;
  Object owner;
};

TEST_F(TaskTest, RunsAtOnceUpToTheFirstWaitThenOnceAFrame) {
  const TaskHandle handle = RunTask(owner.Life(), Steps(2));
  EXPECT_THAT(journal, ElementsAre("start"));
  EXPECT_TRUE(handle.IsRunning());
  Frames(1);
  EXPECT_THAT(journal, ElementsAre("start", "step 0"));
  Frames(3);
  EXPECT_THAT(journal, ElementsAre("start", "step 0", "step 1"));
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(TaskTest, UntilYieldsAFrameEvenWhenItsConditionAlreadyHolds) {
  int checks = 0;
  runtime.On(Phase::Update).AddListener(&owner, [&] {
    if (Time::FrameCount() != 1) return;
    // The lambda captures nothing and takes references as parameters: captures would live in the
    // lambda object, which is gone after this statement, while parameters are kept in the
    // coroutine's frame.
    RunTask(owner.Life(), [](int& checks, std::vector<std::string>& journal) -> Task {
      co_await Until([&] { return ++checks > 0; });
      journal.push_back("done");
    }(checks, journal));
  });
  Frames(1);
  // The task began during the update of frame 1, yet its condition is first tested in frame 2.
  EXPECT_EQ(checks, 0);
  EXPECT_TRUE(journal.empty());
  Frames(1);
  EXPECT_EQ(checks, 1);
  EXPECT_THAT(journal, ElementsAre("done"));
}

TEST_F(TaskTest, CancellingOrEndingTheScopeStopsItAtItsPresentWait) {
  const TaskHandle cancelled = RunTask(owner.Life(), Steps(5));
  auto scope = std::make_unique<Object>();
  RunTask(scope->Life(), Steps(5));
  Frames(1);
  cancelled.Cancel();
  scope.reset();
  Frames(3);
  EXPECT_THAT(journal, ElementsAre("start", "start", "step 0", "step 0"));
  EXPECT_FALSE(cancelled.IsRunning());
  // A handle without a task accepts Cancel and does nothing.
  TaskHandle().Cancel();
}

TEST_F(TaskTest, ExceptionsPassToTheAwaitingTaskAndFromTheOutermostToTheLog) {
  RunTask(owner.Life(), Catches());
  RunTask(owner.Life(), Outer());
  Frames(4);
  // Both tasks resume in the order they were started, so "caught inner" precedes "step 0". "never"
  // is missing because the exception leaves Outer at its co_await.
  EXPECT_THAT(journal, ElementsAre("start", "caught inner", "step 0", "outer after"));
  EXPECT_THAT(log, ElementsAre("error: uncaught"));
}

TEST_F(TaskTest, SecondsFollowScaledTimeAndRealSecondsDoNot) {
  int scaled = 0, real = 0;
  RunTask(owner.Life(), [](int& done) -> Task {
    co_await Seconds(1);
    ++done;
  }(scaled));
  RunTask(owner.Life(), [](int& done) -> Task {
    co_await RealSeconds(1);
    ++done;
  }(real));
  Time::SetScale(0);
  // Nine frames of 0.1 s make 0.9 s, just short of the wait; the tenth completes it. The scaled
  // wait gains nothing until the scale is 1 again, then needs ten frames of its own.
  Frames(9);
  EXPECT_EQ(real, 0);
  Frames(1);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(scaled, 0);
  Time::SetScale(1);
  Frames(9);
  EXPECT_EQ(scaled, 0);
  Frames(1);
  EXPECT_EQ(scaled, 1);
}

TEST_F(TaskTest, ATaskOfAGoneScopeNeverStarts) {
  Lifetime ended = Lifetime::Begin();
  ended.End();
  // Not even "start" is written: calling Steps runs none of its body, and RunTask doesn't begin it
  // for an ended lifetime.
  EXPECT_FALSE(RunTask(ended, Steps(1)).IsRunning());
  EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace engine
