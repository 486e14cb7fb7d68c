#pragma once

// Event channels: named assets through which one part of the game tells others that something happened, neither
// holding the other. A channel delivers its payload, or none, to its listeners in subscription order; a listener ends
// with its owner. An analytic channel also sends a design event named after itself at each raise; a one-time one only
// until a flag under its name in the save document says that it was sent (the flag is stored with the next save).

#include "engine/render/sprite.h"
#include "framework/analytics/analytics_service.h"
#include "framework/helpers/debug.h"
#include "framework/identifiers/identifier.h"
#include "framework/save/save_system.h"
#include "framework/services/service_locator.h"

namespace framework {

/// Sends the design event named after the channel, then sets the channel's flag.
void ReportChannel(const Asset& channel);
/// Whether a one-time channel has been reported in a saved launch.
bool WasReported(const Asset& channel);

/// What every channel has: its listeners, and whether and how often it reports itself.
template <class... Payload>
class ChannelAsset : public Asset {
 public:
  static void Describe(Schema<ChannelAsset>& s) {
    s.Field("analytic", &ChannelAsset::analytic);
    s.Field("oneTime", &ChannelAsset::oneTime);
  }

  /// A listener added twice runs twice.
  template <class Handler>
  void AddListener(Object* owner, Handler handler) {
    Action.AddListener(owner, std::move(handler));
  }
  /// Removes the latest addition of that method.
  template <class Method>
  void RemoveListener(const Object* owner, Method method) {
    Action.RemoveListener(owner, method);
  }

  Event<Payload...> Action;
  bool analytic = false;
  bool oneTime = false;
};

template <class... Payload>
class EventChannel : public ChannelAsset<Payload...> {
 public:
  static void Describe(Schema<EventChannel>& s) {
    s.template Inherit<ChannelAsset<Payload...>>();
    s.Method("Invoke", &EventChannel::Invoke);
  }

  void Invoke(const Payload&... payload) { this->Action.Invoke(payload...); }

 protected:
  void OnEnable() override {
    if (this->analytic && !(this->oneTime && WasReported(*this))) {
      this->Action.AddListener(this, &EventChannel::SendAnalyticEvent);
    }
  }

 private:
  void SendAnalyticEvent() {
    if (this->oneTime) this->Action.RemoveListener(this, &EventChannel::SendAnalyticEvent);
    ReportChannel(*this);
  }
};

template <class T>
using GenericEventChannel = EventChannel<T>;

class VoidEventChannel : public EventChannel<> {};
/// Opens screens and popups, and carries the interface's button events.
class UIVoidEventChannel : public VoidEventChannel {};
/// Shows the carpet's call to action.
class CarpetShowCallToActionVoidEventChannel : public VoidEventChannel {};

/// A parameterless channel that logs a raise that nobody hears, and reports after its listeners, testing the one-time
/// flag at every raise.
class VoidEventChannelSO : public ChannelAsset<> {
 public:
  static void Describe(Schema<VoidEventChannelSO>& s) {
    s.Inherit<ChannelAsset<>>();
    s.Method("Invoke", &VoidEventChannelSO::Invoke);
  }

  void Invoke() {
    if (Action.HasListeners()) {
      Action.Invoke();
    } else {
      DebugDispatcher::Log("Event is null", Name());
    }
    if (analytic && !(oneTime && WasReported(*this))) ReportChannel(*this);
  }
};

struct AnimatorCommand {
  static void Describe(Schema<AnimatorCommand>& s) {
    s.Field("AnimationId", &AnimatorCommand::AnimationId);
    s.Field("IsPlaying", &AnimatorCommand::IsPlaying);
  }

  /// The identifier of a cursor animation.
  int AnimationId = 0;
  bool IsPlaying = false;
};

struct InteractiveButtonUIData {
  static void Describe(Schema<InteractiveButtonUIData>& s) { s.Field("Icon", &InteractiveButtonUIData::Icon); }

  Sprite Icon;
};

struct InfoPopupCommand {
  /// The identifier of the popup's look.
  int Type = 0;
  std::string Message;
  Callback<> OnConfirm;
};

struct ReceiveItemAnimationCommand {
  static void Describe(Schema<ReceiveItemAnimationCommand>& s) {
    s.Field("ItemId", &ReceiveItemAnimationCommand::ItemId);
    s.Field("Count", &ReceiveItemAnimationCommand::Count);
  }

  /// The identifier of the item.
  int ItemId = 0;
  int Count = 0;
};

struct UIGroupCommand {
  bool Show = false;
  /// The identifier of the HUD group.
  int UIGroup = 0;
  Callback<> OnLoadUI;
};

struct ShowHideInteractButtonCommand {
  static void Describe(Schema<ShowHideInteractButtonCommand>& s) {
    s.Field("IsShow", &ShowHideInteractButtonCommand::IsShow);
    s.Field("Icon", &ShowHideInteractButtonCommand::Icon);
  }

  bool IsShow = false;
  Sprite Icon;
};

/// Progress towards achievements: every achievement named gains the amount.
struct AchievementEventData {
  static void Describe(Schema<AchievementEventData>& s) {
    s.Field("Identifiers", &AchievementEventData::Identifiers);
    s.Field("IncreaseAmount", &AchievementEventData::IncreaseAmount);
  }

  std::vector<Ref<AchievementIdentifier>> Identifiers;
  int IncreaseAmount = 0;
};

class AchievementsEventChannel : public EventChannel<AchievementEventData> {};
class AnimatorEventChannel : public EventChannel<AnimatorCommand> {};
class BoolEventChannel : public EventChannel<bool> {};
class DrawInteractiveButtonUIEventChannel : public EventChannel<InteractiveButtonUIData> {};
/// Carries an identifier.
class IntEventChannel : public EventChannel<int> {};
/// Carries the identifier of an owned world item.
class AddItemToInventoryEvent : public IntEventChannel {};
class ShowInfoPopupEventChannel : public EventChannel<InfoPopupCommand> {};
class ShowReceiveItemAnimationEventChannel : public EventChannel<ReceiveItemAnimationCommand> {};
class UIGroupEventChannel : public EventChannel<UIGroupCommand> {};
class UIShowHideInteractButtonEvent : public EventChannel<ShowHideInteractButtonCommand> {};

}  // namespace framework
