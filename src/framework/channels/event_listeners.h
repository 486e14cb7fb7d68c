#pragma once

// Scene components that join parameterless channels to content-authored reactions, so that a scene raises or answers
// a channel without code of its own. Every subscription ends with its component.

#include "framework/channels/event_channel.h"

namespace framework {

/// Runs its reactions at each raise of any of its channels, from creation on, also while disabled; a channel listed
/// twice runs them twice.
class EventListener final : public Component {
 public:
  static void Describe(Schema<EventListener>& s) {
    s.Field("OnEventInvoke", &EventListener::OnEventInvoke);
    s.Field("EventList", &EventListener::EventList);
    s.Method("Invoke", &EventListener::Invoke);
  }

  void Invoke() { OnEventInvoke.Invoke(); }

  Reactions<> OnEventInvoke;
  std::vector<Ref<VoidEventChannel>> EventList;

 private:
  void OnCreate() override {
    for (const Ref<VoidEventChannel>& channel : EventList) Listen(channel->Action, &EventListener::Invoke);
  }
};

/// Raises its channels in order, each one's listeners finishing before the next is raised.
class EventTrigger final : public Component {
 public:
  static void Describe(Schema<EventTrigger>& s) {
    s.Field("EventList", &EventTrigger::EventList);
    s.Method("Trigger", &EventTrigger::Trigger);
  }

  void Trigger() {
    for (const Ref<VoidEventChannel>& channel : EventList) channel->Invoke();
  }

  std::vector<Ref<VoidEventChannel>> EventList;
};

class VoidEventInvoker final : public Component {
 public:
  static void Describe(Schema<VoidEventInvoker>& s) {
    s.Required("channel", &VoidEventInvoker::channel);
    s.Method("Invoke", &VoidEventInvoker::Invoke);
  }

  void Invoke() { channel->Invoke(); }

  Ref<VoidEventChannel> channel;
};

/// Runs its reactions at each raise of its channel while enabled.
class VoidEventListener final : public Component {
 public:
  static void Describe(Schema<VoidEventListener>& s) {
    s.Field("OnEvent", &VoidEventListener::OnEvent);
    s.Required("scriptableEvent", &VoidEventListener::scriptableEvent);
  }

  void OnEventInvoked() { OnEvent.Invoke(); }

  Reactions<> OnEvent;
  Ref<VoidEventChannel> scriptableEvent;

 private:
  void OnEnable() override { ListenWhileEnabled(scriptableEvent->Action, &VoidEventListener::OnEventInvoked); }
};

}  // namespace framework
