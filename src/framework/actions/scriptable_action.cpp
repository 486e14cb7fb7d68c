/*
 * Carries out the configured actions that need more than their header: each Invoke reads its
 * references and value when called and passes them to a variable, an event channel, analytics or
 * the device. ShortcutAction instead acts on a reported result through OnAddShortcut.
 */
#include "framework/actions/scriptable_action.h"

#include "framework/analytics/analytics_service.h"
#include "framework/channels/event_channel.h"
#include "framework/services/service_locator.h"
#include "platform/services.h"

namespace framework {

void InvokeAll(const std::vector<Ref<ScriptableAction>>& actions) {
  for (const Ref<ScriptableAction>& action : actions) action->Invoke();
}

void AddCurrencyScriptableAction::Invoke() {
  auto& amount = *definition->playerAmount;
  // Added as unsigned because signed overflow is undefined: the sum wraps, and a negative value
  // still subtracts, 10 and -3 giving 7.
  amount.SetValue(static_cast<int>(static_cast<uint32_t>(amount.Value()) + static_cast<uint32_t>(value)));
  // Reports the configured value, not the new balance, and only once the write has returned.
  ServiceLocator::Get<AnalyticsService>().NewResourceEvent(ResourceFlowType::Source, "GEMS", static_cast<float>(value),
                                                           "ACTION", Name());
}

void ShortcutAction::Describe(Schema<ShortcutAction>& s) {
  s.Inherit<VoidScriptableAction>();
  s.Field("onSuccessEvent", &ShortcutAction::onSuccessEvent);
  s.Field("onFailEvent", &ShortcutAction::onFailEvent);
  s.Field("onSuccessActions", &ShortcutAction::onSuccessActions);
}

// On success the channel's listeners run before the event is reported, and the follow-up actions
// come last. On failure the report goes out first.
void ShortcutAction::OnAddShortcut(bool result) {
  if (result) {
    onSuccessEvent->Invoke();
    ServiceLocator::Get<AnalyticsService>().NewDesignEvent("SHORTCUT:SUCCESS");
    InvokeAll(onSuccessActions);
  } else {
    ServiceLocator::Get<AnalyticsService>().NewDesignEvent("SHORTCUT:FAIL");
    onFailEvent->Invoke();
  }
}

void IntEventInvokeAction::Describe(Schema<IntEventInvokeAction>& s) {
  s.Inherit<ScriptableAction>();
  s.Required("eventChannel", &IntEventInvokeAction::eventChannel);
  s.Required("value", &IntEventInvokeAction::value);
}

// Sends the identifier's id, not the identifier, so listeners compare plain numbers.
void IntEventInvokeAction::Invoke() { eventChannel->Invoke(value->Id()); }

void UIGroupAction::Describe(Schema<UIGroupAction>& s) {
  s.Inherit<ScriptableAction>();
  s.Required("groupIdentifier", &UIGroupAction::groupIdentifier);
  s.Field("show", &UIGroupAction::show);
  s.Required("eventChannel", &UIGroupAction::eventChannel);
}

void UIGroupAction::Invoke() { eventChannel->Invoke(UIGroupCommand{.Show = show, .UIGroup = groupIdentifier->Id()}); }

void OpenURLAction::Invoke() { PerLaunch<Device>().OpenUrl(value); }

}  // namespace framework
