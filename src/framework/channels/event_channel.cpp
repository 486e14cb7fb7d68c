/*
 * Uses the channel's asset name as both event name and save key, so a renamed one-time channel
 * reports again.
 */
#include "framework/channels/event_channel.h"

namespace framework {

void ReportChannel(const Asset& channel) {
  ServiceLocator::Get<AnalyticsService>().NewDesignEvent(channel.Name());
  SaveSystem::Instance().SetBool(channel.Name(), true, false);
}

bool WasReported(const Asset& channel) {
  bool reported = false;
  return SaveSystem::Instance().TryGetBool(channel.Name(), reported) && reported;
}

}  // namespace framework
