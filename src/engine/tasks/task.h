#pragma once

// Coroutines on the frame loop. A function that returns Task does nothing until it is run or awaited; it then runs at
// once up to its first wait, and goes on in the Tasks phase of later frames. It ends with its owner. An exception
// passes to the awaiting task, and from the outermost one to the log.
//
//   Task Door::CloseSoon() {
//     co_await Seconds(closeDelay);
//     co_await Until([this] { return !blocked; });
//     Close();
//   }
//   closing = Run(CloseSoon());
//
// Pass arguments by value, and do not make a capturing lambda a coroutine: neither would outlive the first wait.

#include "engine/core/object.h"

namespace engine {

namespace detail {
struct TaskState;
}

class [[nodiscard]] Task {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    struct ResumeCaller : std::suspend_always {
      std::coroutine_handle<> await_suspend(Handle done) const noexcept { return done.promise().caller; }
    };

    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const { return {}; }
    ResumeCaller final_suspend() const noexcept { return {}; }
    void return_void() const {}
    void unhandled_exception() { error = std::current_exception(); }

    detail::TaskState* state = nullptr;
    std::coroutine_handle<> caller = std::noop_coroutine();
    std::exception_ptr error;
  };

  Task(Task&& other) noexcept : handle(std::exchange(other.handle, {})) {}
  ~Task() {
    if (handle) handle.destroy();
  }

  bool await_ready() const { return false; }
  Handle await_suspend(Handle caller) const;
  void await_resume() const;

 private:
  friend struct detail::TaskState;
  explicit Task(Handle handle) : handle(handle) {}

  Handle handle;
};

/// A running task, for whoever may want to stop it. Dropping the handle leaves the task running.
class TaskHandle {
 public:
  TaskHandle() = default;
  explicit TaskHandle(Lifetime life) : life(std::move(life)) {}

  /// The task never resumes from its present wait. Safe from inside the task, and on an empty or finished handle.
  void Cancel() const { life.End(); }
  [[nodiscard]] bool IsRunning() const { return life.IsAlive(); }

 private:
  Lifetime life;
};

/// Runs `task` until it is done or `scope` ends. Components and assets call their own Run.
TaskHandle RunTask(const Lifetime& scope, Task task);

/// A wait that lasts at least until the next frame, and then until its condition holds.
class [[nodiscard]] Until : public std::suspend_always {
 public:
  explicit Until(std::function<bool()> condition) : condition(std::move(condition)) {}
  void await_suspend(Task::Handle task);

 private:
  std::function<bool()> condition;
};

Until NextFrame();
/// Waits for game time, which a pause stops.
Until Seconds(float seconds);
Until RealSeconds(float seconds);

}  // namespace engine
