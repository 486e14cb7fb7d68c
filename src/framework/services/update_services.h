#pragma once

// Ticked registries: objects that want a call every frame, every physics step, or a countdown register with a service
// that ticks them. Registering and unregistering only queue; the list changes at the start of the next tick, additions
// first, then removals, so nothing changes the list while it is walked. An object that is not alive is skipped but
// stays listed. A registered Object that is gone leaves the list at the next tick: registration never outlives it.

#include "framework/layer.h"
#include "framework/services/initializable.h"
#include "framework/variables/variable.h"

namespace framework {

class IAlive {
 public:
  virtual ~IAlive() = default;
  [[nodiscard]] virtual bool IsAlive() const = 0;
};

/// False for a null x.
inline bool IsAlive(const IAlive* x) { return x != nullptr && x->IsAlive(); }

template <class T>
class IRepository {
 public:
  virtual ~IRepository() = default;
  virtual void RegisterObject(T& object) = 0;
  virtual void UnRegisterObject(T& object) = 0;
  /// The listed objects that `predicate` accepts, in list order; queued ones are not among them.
  [[nodiscard]] virtual std::vector<T*> GetObjectsByPredicate(const std::function<bool(const T&)>& predicate) const = 0;
};

class IUpdatable : public IAlive {
 public:
  virtual void UpdateLocal() = 0;
};
class IUpdateService : public IRepository<IUpdatable>, public IUpdatable {};

class IFixUpdatable : public IAlive {
 public:
  virtual void FixedUpdateLocal() = 0;
};
class IFixUpdateService : public IRepository<IFixUpdatable>, public IFixUpdatable {};

/// Marks what a LockService holds.
class ILocker {
 public:
  virtual ~ILocker() = default;
};

class ICoolDownable : public IAlive {
 public:
  [[nodiscard]] virtual bool IsPaused() const = 0;
  [[nodiscard]] virtual float CurrentTime() const = 0;
  virtual void ChangeCooldown(float delta) = 0;
  virtual void SetCooldown(float value) = 0;
  virtual void EndCooldown() = 0;
  virtual void Dispose() = 0;
};

namespace detail {

/// An entry of a registry's list or of one of its two queues. An entry that is an Object carries its lifetime.
template <class T>
struct Listed {
  T* object;
  std::optional<Lifetime> life;

  static Listed Of(T& object) {
    std::optional<Lifetime> life;
    if (const auto* owner = dynamic_cast<const Object*>(&object)) life = owner->Life();
    return {&object, std::move(life)};
  }
  [[nodiscard]] bool IsGone() const { return life && !life->IsAlive(); }
};

template <class T>
using Listing = std::vector<Listed<T>>;

/// Appends the queued additions, then takes out the first listing of each queued removal and of each gone object, and
/// empties both queues. `onRemoved` sees every removed object that still exists.
template <class T, class OnRemoved>
void ApplyQueues(Listing<T>& list, Listing<T>& additions, Listing<T>& removals, OnRemoved onRemoved) {
  for (Listed<T>& entry : additions) list.push_back(std::move(entry));
  additions.clear();
  for (const Listed<T>& removal : removals) {
    if (removal.IsGone()) continue;
    const auto found = std::ranges::find(list, removal.object, &Listed<T>::object);
    if (found == list.end()) continue;
    list.erase(found);
    onRemoved(*removal.object);
  }
  removals.clear();
  std::erase_if(list, [](const Listed<T>& entry) { return entry.IsGone(); });
}
template <class T>
void ApplyQueues(Listing<T>& list, Listing<T>& additions, Listing<T>& removals) {
  ApplyQueues(list, additions, removals, [](T&) {});
}

template <class T>
std::vector<T*> Filter(const Listing<T>& list, const std::function<bool(const T&)>& predicate) {
  std::vector<T*> found;
  for (const Listed<T>& entry : list) {
    if (!entry.IsGone() && predicate(*entry.object)) found.push_back(entry.object);
  }
  return found;
}

/// Walked by index, since a tick may register more; those wait for the next tick. Null for a gone object.
template <class T>
T* At(const Listing<T>& list, size_t index) {
  return list[index].IsGone() ? nullptr : list[index].object;
}

}  // namespace detail

/// Ticks its registered objects once a frame, in registration order; an object registered twice is ticked twice.
class UpdateLocalService : public IUpdateService {
 public:
  void RegisterObject(IUpdatable& object) override { addUpdatables.push_back(detail::Listed<IUpdatable>::Of(object)); }
  void UnRegisterObject(IUpdatable& object) override {
    removeUpdatables.push_back(detail::Listed<IUpdatable>::Of(object));
  }
  [[nodiscard]] std::vector<IUpdatable*> GetObjectsByPredicate(
      const std::function<bool(const IUpdatable&)>& predicate) const override {
    return detail::Filter(updatables, predicate);
  }
  /// The first listed object, or null.
  [[nodiscard]] IUpdatable* TryGetObject() const { return updatables.empty() ? nullptr : detail::At(updatables, 0); }

  [[nodiscard]] bool IsAlive() const override { return isAlive; }
  void UpdateLocal() override;

 private:
  detail::Listing<IUpdatable> updatables;
  detail::Listing<IUpdatable> addUpdatables;
  detail::Listing<IUpdatable> removeUpdatables;
  bool isAlive = true;
};

/// Ticks its registered objects once a physics step.
class FixUpdateLocalService : public IFixUpdateService {
 public:
  void RegisterObject(IFixUpdatable& object) override {
    addFixUpdatables.push_back(detail::Listed<IFixUpdatable>::Of(object));
  }
  void UnRegisterObject(IFixUpdatable& object) override {
    removeFixUpdatables.push_back(detail::Listed<IFixUpdatable>::Of(object));
  }
  [[nodiscard]] std::vector<IFixUpdatable*> GetObjectsByPredicate(
      const std::function<bool(const IFixUpdatable&)>& predicate) const override {
    return detail::Filter(fixUpdatables, predicate);
  }

  [[nodiscard]] bool IsAlive() const override { return isAlive; }
  void FixedUpdateLocal() override;

 private:
  detail::Listing<IFixUpdatable> fixUpdatables;
  detail::Listing<IFixUpdatable> addFixUpdatables;
  detail::Listing<IFixUpdatable> removeFixUpdatables;
  bool isAlive = true;
};

/// A countdown in scaled seconds. It ends in the first tick that finds its time at or below 0, calling `onEnd` once. A
/// timer that is destroyed leaves its service.
class CoolDownTimer final : public Object, public ICoolDownable {
 public:
  CoolDownTimer(float cooldown, Callback<> onEnd, bool isPaused = false)
      : cooldown(cooldown), onEnd(std::move(onEnd)), isPaused(isPaused) {}

  [[nodiscard]] bool IsPaused() const override { return isPaused; }
  [[nodiscard]] float CurrentTime() const override { return cooldown; }
  void ChangeCooldown(float delta) override { cooldown += delta; }
  void SetCooldown(float value) override { cooldown = value; }
  void EndCooldown() override {
    if (onEnd) onEnd();
  }
  void SetPause(bool pause) { isPaused = pause; }
  /// Drops the callback.
  void Dispose() override {
    onEnd = {};
    isAlive = false;
  }
  [[nodiscard]] bool IsAlive() const override { return isAlive; }

 private:
  float cooldown;
  Callback<> onEnd;
  bool isPaused;
  bool isAlive = true;
};

/// Counts its timers down each frame. A timer unregistered before it ends is disposed without its callback.
class CooldownTimerService : public IRepository<ICoolDownable>, public IUpdatable {
 public:
  void RegisterObject(ICoolDownable& timer) override {
    addCooldowns.push_back(detail::Listed<ICoolDownable>::Of(timer));
  }
  void UnRegisterObject(ICoolDownable& timer) override {
    removeCooldowns.push_back(detail::Listed<ICoolDownable>::Of(timer));
  }
  [[nodiscard]] std::vector<ICoolDownable*> GetObjectsByPredicate(
      const std::function<bool(const ICoolDownable&)>& predicate) const override {
    return detail::Filter(cooldowns, predicate);
  }

  [[nodiscard]] bool IsAlive() const override { return isAlive; }
  void UpdateLocal() override;

 private:
  detail::Listing<ICoolDownable> cooldowns;
  detail::Listing<ICoolDownable> addCooldowns;
  detail::Listing<ICoolDownable> removeCooldowns;
  bool isAlive = true;
};

/// Holds lockers; a subclass says through IsLocked what they mean.
template <class T>
class LockService : public IRepository<T>, public IUpdatable {
 public:
  [[nodiscard]] virtual bool IsLocked() const = 0;
  void RegisterObject(T& locker) override { AddLockers.push_back(detail::Listed<T>::Of(locker)); }
  void UnRegisterObject(T& locker) override { RemoveLockers.push_back(detail::Listed<T>::Of(locker)); }
  [[nodiscard]] std::vector<T*> GetObjectsByPredicate(const std::function<bool(const T&)>& predicate) const override {
    return detail::Filter(Lockers, predicate);
  }
  void UpdateLocal() override { detail::ApplyQueues(Lockers, AddLockers, RemoveLockers); }

 protected:
  detail::Listing<T> Lockers;
  detail::Listing<T> AddLockers;
  detail::Listing<T> RemoveLockers;
};

/// Creates the frame update service at start-up and ticks it every frame from then on.
class UpdateLocalServiceMonoComponent final : public Component, public IInitializable {
 public:
  /// Makes the service and registers it as IUpdateService.
  void Init() override;

 private:
  void OnCreate() override { Self().KeepAcrossScenes(); }
  void OnUpdate() override;

  std::shared_ptr<IUpdateService> updateLocalService;
};

/// Counts the seconds played in unscaled time, so it goes on while the game is paused.
class PlayTimeService final : public IUpdatable {
 public:
  explicit PlayTimeService(FloatVariable& playTime) : playTime(playTime) {}

  [[nodiscard]] bool IsAlive() const override { return isAlive; }
  void UpdateLocal() override { playTime->SetValue(playTime->Value() + Time::UnscaledDelta()); }

 private:
  Ref<FloatVariable> playTime;
  bool isAlive = true;
};

}  // namespace framework
