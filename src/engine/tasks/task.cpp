#include "engine/tasks/task.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

namespace detail {

/// One task run by RunTask: its outermost coroutine, and the wait that its innermost one is in.
struct TaskState {
  TaskState(Lifetime scope, Task task) : scope(std::move(scope)), task(std::move(task)) {
    this->task.handle.promise().state = this;
  }

  [[nodiscard]] bool IsRunning() const { return life.IsAlive() && scope.IsAlive() && !task.handle.done(); }

  void Start() { Resume(task.handle); }

  /// Goes on from the present wait, or from the start, up to the next wait or the end.
  void Resume(std::coroutine_handle<> from) {
    waiting = {};
    condition = nullptr;
    from.resume();
    if (!task.handle.done()) return;
    life.End();
    if (const std::exception_ptr error = task.handle.promise().error) LogFailure(error);
  }

  static void LogFailure(const std::exception_ptr& error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& exception) {
      Log(LogLevel::Error, exception.what());
    } catch (...) {
      Log(LogLevel::Error, "a task failed with an exception of unknown type");
    }
  }

  Lifetime life = Lifetime::Begin();
  Lifetime scope;
  Task task;
  std::coroutine_handle<> waiting;
  std::function<bool()> condition;
  int64_t waitFrame = 0;
};

/// The launch's running tasks, which it resumes in the Tasks phase in the order in which they started.
class TaskRunner final : public Object {
 public:
  TaskRunner() { Runtime::Current().On(Phase::Tasks).AddListener(this, &TaskRunner::ResumeDue); }

  TaskState& Start(Lifetime scope, Task task) {
    return *states.emplace_back(std::make_unique<TaskState>(std::move(scope), std::move(task)));
  }

 private:
  void ResumeDue() {
    const int64_t frame = Time::FrameCount();
    // Tasks started during the walk are appended, and wait for a later frame.
    for (size_t i = 0, count = states.size(); i < count; ++i) {
      TaskState& state = *states[i];
      if (!state.IsRunning() || !state.waiting || state.waitFrame >= frame) continue;
      bool due = false;
      try {
        due = state.condition();
      } catch (const std::exception& error) {
        LogError("a task's wait failed, and the task was stopped: {}", error.what());
        state.life.End();
      }
      if (due) state.Resume(state.waiting);
    }
    std::erase_if(states, [](const std::unique_ptr<TaskState>& state) {
      if (state->IsRunning()) return false;
      state->life.End();
      return true;
    });
  }

  std::vector<std::unique_ptr<TaskState>> states;
};

}  // namespace detail

Task::Handle Task::await_suspend(Handle caller) const {
  handle.promise().caller = caller;
  handle.promise().state = caller.promise().state;
  return handle;
}

void Task::await_resume() const {
  if (handle.promise().error) std::rethrow_exception(handle.promise().error);
}

TaskHandle RunTask(const Lifetime& scope, Task task) {
  if (!scope.IsAlive()) return {};
  detail::TaskState& state = PerLaunch<detail::TaskRunner>().Start(scope, std::move(task));
  TaskHandle handle(state.life);
  state.Start();
  return handle;
}

void Until::await_suspend(Task::Handle task) {
  detail::TaskState* state = task.promise().state;
  if (!state) throw std::logic_error("a task can wait only when it was started with Run or RunTask");
  state->waiting = task;
  state->condition = std::move(condition);
  state->waitFrame = Time::FrameCount();
}

Until NextFrame() {
  return Until([] { return true; });
}

// The slack keeps float frame times that add up to the wait from falling a hair short of it.
constexpr double kSlack = 1e-5;

Until Seconds(float seconds) {
  return Until([end = Time::Now() + seconds - kSlack] { return Time::Now() >= end; });
}

Until RealSeconds(float seconds) {
  return Until([end = Time::UnscaledNow() + seconds - kSlack] { return Time::UnscaledNow() >= end; });
}

}  // namespace engine
