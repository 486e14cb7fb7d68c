#pragma once

// What the mini-games share. Chopping and the harvest field are state machines of small states with one contract:
// a change exits the current state, records the new key, and enters the new state, whose Enter may itself ask for the
// next change. A MiniGameTimer is a countdown that a state ticks by itself. The timer-locked popup answers only the
// last of its openers, and that one once: an AnswerRoute keeps that promise for every popup whose answer goes back
// to one asker.

#include "minigames/layer.h"

namespace minigames {

using namespace engine;

/// One step of a mini-game; its owner calls Tick once per frame while it is current.
class IState {
 public:
  virtual ~IState() = default;
  virtual void Enter() = 0;
  virtual void Tick() = 0;
  virtual void Exit() = 0;
};

/// The current state of a mini-game by key; a key without a state re-enters the current one.
template <class Key>
class StateMachine {
 public:
  void Add(Key key, IState& state) { states.emplace_back(key, &state); }
  void Change(Key key) {
    IState* next = Find(key);
    if (!next) next = current;
    if (current) current->Exit();
    current = next;
    recorded = key;
    if (current) current->Enter();
  }
  void Tick() {
    if (current) current->Tick();
  }
  void Clear() { states.clear(), current = nullptr; }
  [[nodiscard]] Key Recorded() const { return recorded; }

 private:
  IState* Find(Key key) const {
    for (const auto& [k, state] : states)
      if (k == key) return state;
    return nullptr;
  }

  std::vector<std::pair<Key, IState*>> states;
  IState* current = nullptr;
  Key recorded{};
};

/// A countdown in seconds that finishes once when it reaches zero.
class MiniGameTimer {
 public:
  void StartTimer(float value) { timer = value, finished = false; }
  void StopAndReset() { timer = 0, finished = false; }
  void Tick(float deltaTime);
  [[nodiscard]] float Value() const { return timer; }
  [[nodiscard]] bool IsFinish() const { return finished; }

  Event<> OnChanged;
  Event<> OnFinished;

 private:
  float timer = 0;
  bool finished = false;
};

/// "hh:mm:ss" of the whole seconds left, cut toward zero; nothing left reads 00:00:00.
std::string CountdownText(float seconds);

/// Carries one answer back to the last asker. Asking again forgets the earlier asker, and an answer is delivered once.
template <class Answer>
class AnswerRoute {
 public:
  void Ask(Callback<Answer> asker) { pending = std::move(asker); }
  void Forget() { pending = {}; }
  void Deliver(const Answer& answer) { std::exchange(pending, {})(answer); }
  [[nodiscard]] bool Waiting() const { return static_cast<bool>(pending); }

 private:
  Callback<Answer> pending;
};

}  // namespace minigames
