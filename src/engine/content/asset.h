#pragma once

#include "engine/content/schema.h"
#include "engine/tasks/task.h"

namespace engine {

class Checks;

/// A named piece of shared data from content. Every asset is made, wired and enabled once per launch.
class Asset : public Object {
 public:
  [[nodiscard]] const std::string& Name() const { return name; }
  void SetName(std::string newName) { name = std::move(newName); }

 protected:
  /// Every asset has its fields. Compute what follows from them, and report what is wrong; the game is not running.
  virtual void OnLoaded(Checks&) {}
  /// The launch begins.
  virtual void OnEnable() {}

  TaskHandle Run(Task task) const { return RunTask(Life(), std::move(task)); }

 private:
  friend class Assets;

  std::string name;
};

}  // namespace engine
