/*
 * Turns the store's callback answers into a coroutine that reads from top to bottom. Each store
 * callback only fills a shared slot, and ReviewFlow waits with Until for the slot to hold a value
 * before it goes on. The action's handlers then pass the outcome on, the event channel first, then
 * analytics.
 */
#include "monetization/review/review_service.h"

namespace monetization {

AndroidReviewService::AndroidReviewService() : reviewManager(PerLaunch<StoreReview>()) {}

void AndroidReviewService::RequestReview(Callback<> onReviewSuccess, Callback<std::string> onReviewFail) {
  RunTask(Life(), ReviewFlow(std::move(onReviewSuccess), std::move(onReviewFail)));
}

Task AndroidReviewService::ReviewFlow(Callback<> onReviewSuccess, Callback<std::string> onReviewFail) {
  // The outer optional tells whether the store has answered, the inner one whether it gave a
  // ticket. The lambda and the coroutine share the slot, so it lasts until both are done with it.
  auto requested = std::make_shared<std::optional<std::pair<std::optional<StoreReview::Ticket>, std::string>>>();
  reviewManager.Request({this, [requested](const std::optional<StoreReview::Ticket>& ticket, const std::string& error) {
                           requested->emplace(ticket, error);
                         }});
  co_await Until([requested] { return requested->has_value(); });
  const auto& [ticket, requestError] = **requested;
  if (!ticket) {
    DebugDispatcher::LogError("Error requesting review: " + requestError);
    onReviewFail(requestError);
    co_return;
  }

  playReviewInfo = ticket;
  // An empty string is an answer without an error, so the optional is needed to tell it from no
  // answer yet.
  auto launched = std::make_shared<std::optional<std::string>>();
  reviewManager.Launch(*ticket, {this, [launched](const std::string& error) { *launched = error; }});
  co_await Until([launched] { return launched->has_value(); });
  playReviewInfo.reset();
  if (!launched->value().empty()) {
    DebugDispatcher::LogError("Error launching review flow: " + **launched);
    onReviewFail(**launched);
    co_return;
  }
  DebugDispatcher::Log("Review flow completed");
  onReviewSuccess();
}

void ReviewAction::Invoke() {
  ServiceLocator::Get<AndroidReviewService>().RequestReview({this, &ReviewAction::OnReviewResult},
                                                            {this, &ReviewAction::OnReviewClose});
}

void ReviewAction::OnReviewResult() {
  if (onReviewSuccessEvent) onReviewSuccessEvent->Invoke();
  ServiceLocator::Get<AnalyticsService>().NewDesignEvent("REVIEW:SUCCESS");
  InvokeAll(onReviewSuccessActions);
}

void ReviewAction::OnReviewClose(const std::string& error) {
  if (onReviewCloseEvent) onReviewCloseEvent->Invoke();
  ServiceLocator::Get<AnalyticsService>().NewDesignEvent("REVIEW:FAIL:" + error);
}

}  // namespace monetization
