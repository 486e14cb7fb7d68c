/*
 * Draws one moment of the countdown, as text and as the timer's fill, each time Show is called.
 */
#include "platform/ads_placeholder.h"

namespace platform {

void AdPlaceholder::Describe(Schema<AdPlaceholder>& s) {
  s.Required("countdown", &AdPlaceholder::countdown);
  s.Required("countdownTerm", &AdPlaceholder::countdownTerm);
  s.Field("timer", &AdPlaceholder::timer);
  s.Required("close", &AdPlaceholder::close);
}

void AdPlaceholder::Show(double secondsLeft, double shareLeft) {
  // Rounded up, so 2.1 seconds read as 3 and 0 appears only when no time is left.
  const auto seconds = static_cast<int64_t>(std::ceil(std::max(secondsLeft, 0.0)));
  std::string text = countdownTerm.Text();
  if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(seconds));
  countdown->SetText(text);
  if (timer) timer->SetFillAmount(static_cast<float>(shareLeft));
}

}  // namespace platform
