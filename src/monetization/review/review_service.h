#pragma once

// The store's in-app review. The review service asks the store for a review ticket and then launches the review
// dialog with it; exactly one of its two callbacks answers when the flow ends (success only means that the launch
// reported no error; a failure carries the name of the store's error). The review action is its one caller, and turns
// the answer into channels, design events and, after a success, further actions.

#include "framework/actions/scriptable_action.h"
#include "framework/channels/event_channel.h"
#include "monetization/layer.h"
#include "platform/services.h"

namespace monetization {

/// Runs the store's review flow; the service registration creates and registers it.
class AndroidReviewService final : public Object {
 public:
  AndroidReviewService();

  /// Returns at once; either callback may be empty. Flows started together run side by side.
  void RequestReview(Callback<> onReviewSuccess, Callback<std::string> onReviewFail);

 private:
  Task ReviewFlow(Callback<> onReviewSuccess, Callback<std::string> onReviewFail);

  StoreReview& reviewManager;
  std::optional<StoreReview::Ticket> playReviewInfo;
};

/// Asks for a review: "REVIEW:SUCCESS" and the success actions, or "REVIEW:FAIL:" with the store's error.
class ReviewAction final : public VoidScriptableAction {
 public:
  static void Describe(Schema<ReviewAction>& s) {
    s.Inherit<ScriptableAction>();
    s.Field("onReviewSuccessEvent", &ReviewAction::onReviewSuccessEvent);
    s.Field("onReviewCloseEvent", &ReviewAction::onReviewCloseEvent);
    s.Field("onReviewSuccessActions", &ReviewAction::onReviewSuccessActions);
  }

  void Invoke() override;
  void OnReviewResult();
  void OnReviewClose(const std::string& error);

 private:
  Ref<VoidEventChannel> onReviewSuccessEvent;
  Ref<VoidEventChannel> onReviewCloseEvent;
  std::vector<Ref<ScriptableAction>> onReviewSuccessActions;
};

}  // namespace monetization
