#include "platform/ads.h"

#include "platform/ads_placeholder.h"
#include "platform/later.h"

namespace platform {

namespace {

/// A new instance of the content's template `name`, as the `T` at its root; none when the content has no such template.
/// Throws for a template without a `T`, which it makes and destroys again.
template <class T>
T* MakeFrom(const std::string& name, std::string_view what) {
  Assets* assets = Runtime::Current().Find<Assets>();
  const Template* source = assets ? assets->Find<Template>(name) : nullptr;
  if (!source) return nullptr;
  SceneObject& made = source->Instantiate();
  T* root = made.Get<T>();
  if (!root) {
    // The caller never receives this instance, so it is destroyed before the throw.
    made.Destroy();
    throw std::runtime_error(fmt::format("the template {} has no {}", name, what));
  }
  return root;
}

}  // namespace

void StandInAds::Initialise(Callback<> ready) {
  PerLaunch<LaterFrames>().Add([ready = std::move(ready)] { ready(); });
}

void StandInAds::Load(AdFormat format, const std::string& unitId) {
  // Index and EventsOf treat Banner as Interstitial, so without this line a banner load would be
  // counted and answered as an interstitial one.
  if (format == AdFormat::Banner) return;
  ++loads[Index(format)];
  PerLaunch<LaterFrames>().Add([this, life = Life(), format, unitId] {
    if (!life.IsAlive()) return;
    loaded.emplace(format, unitId);
    EventsOf(format).OnLoaded.Invoke();
  });
}

bool StandInAds::IsReady(AdFormat format, const std::string& unitId) const {
  return format != AdFormat::Banner && AnswerFor(format) != AdAnswer::None && loaded.contains({format, unitId});
}

void StandInAds::Show(AdFormat format, const std::string& unitId) {
  if (format == AdFormat::Banner) return ShowBanner(unitId);
  if (showing) return Fail(format, "another ad is on screen");
  if (!loaded.contains({format, unitId})) return Fail(format, "no ad is loaded for " + unitId);
  // The ad is spent before the answer is looked at, so a show told to fail still needs a new Load,
  // while one refused above keeps its ad.
  loaded.erase({format, unitId});
  const AdAnswer answer = AnswerFor(format);
  if (answer == AdAnswer::Fail) return Fail(format, "the stand-in was told to fail");
  if (answer == AdAnswer::None) return Fail(format, "no ad is ready");

  // Set at once, though Display runs later, so a second Show in the same frame is refused.
  showing = format;
  LaterFrames& later = PerLaunch<LaterFrames>();
  later.Add([this, life = Life(), format, unitId] {
    if (life.IsAlive()) Display(format, unitId);
  });
  // Has to come after Display: with showEnd still empty SecondsLeft gives 0, and Follow would take
  // the show for watched. The answer is captured, so SetAnswer does not change a show under way.
  later.Repeat([this, life = Life(), format, answer] { return !life.IsAlive() || Follow(format, answer); });
}

void StandInAds::Display(AdFormat format, const std::string& unitId) {
  Runtime::Current().HoldFrames(true);
  showEnd = Time::RealNow() + placeholderSeconds;
  closing = false;
  shownFrames = 0;
  EventsOf(format).OnDisplayed.Invoke();
  EventsOf(format).OnRevenuePaid.Invoke(Impression(format, unitId));

  Guarded([&] {
    placeholder = MakeFrom<AdPlaceholder>(placeholderTemplate, "AdPlaceholder");
    if (!placeholder) return;
    placeholder->close->onClick.AddListener(this, [this] { CloseEarly(); });
    placeholder->Show(placeholderSeconds, 1);
  });
}

bool StandInAds::Follow(AdFormat format, AdAnswer answer) {
  // For Skip, the first call compares 0 > 0 and leaves the show up; the second compares 1 > 0 and
  // closes it.
  if (answer == AdAnswer::Skip && shownFrames++ > 0) closing = true;
  const double left = SecondsLeft();
  const bool watched = left <= 0;
  if (!watched && !closing) {
    // With 3 seconds in all and 1.5 left the share is 0.5. The length can be changed during a
    // show, hence the check for zero.
    if (placeholder) placeholder->Show(left, placeholderSeconds > 0 ? left / placeholderSeconds : 0);
    return false;
  }
  if (placeholder) placeholder->Self().Destroy();
  placeholder = {};
  // The state is cleared and the frames released before the events, so a listener that calls Show
  // from OnHidden is not refused as overlapping this show.
  showing.reset();
  showEnd.reset();
  Runtime::Current().HoldFrames(false);
  // A close press that comes as the time runs out still counts as watched.
  if (format == AdFormat::Rewarded && answer == AdAnswer::Complete && watched) {
    EventsOf(format).OnRewardReceived.Invoke();
  }
  EventsOf(format).OnHidden.Invoke();
  return true;
}

double StandInAds::SecondsLeft() const { return showEnd ? std::max(0.0, *showEnd - Time::RealNow()) : 0; }

void StandInAds::CloseEarly() {
  // Only sets a flag; the next Follow ends the show. Before Display has set showEnd a call does
  // nothing.
  if (showEnd) closing = true;
}

void StandInAds::Fail(AdFormat format, std::string reason) {
  // Recorded at once, while the event waits for a later frame. The showing field is left alone, so
  // a refused show does not disturb the one on screen.
  lastFailure = fmt::format("{}: {}", EnumName(format), reason);
  PerLaunch<LaterFrames>().Add([this, life = Life(), format, reason = std::move(reason)] {
    if (life.IsAlive()) EventsOf(format).OnDisplayFailed.Invoke(reason);
  });
}

AdImpression StandInAds::Impression(AdFormat format, const std::string& unitId) const {
  return {.format = format,
          .networkName = "StandIn",
          .unitId = unitId,
          .formatText = std::string(EnumName(format)),
          .revenuePrecision = "estimated",
          .placement = "default"};
}

void StandInAds::CreateBanner(const std::string& unitId, BannerPosition) { banners.insert(unitId); }

void StandInAds::ShowBanner(const std::string& unitId) {
  if (!banners.contains(unitId)) LogWarning("the ad stand-in has no banner {} to show", unitId);
}

void StandInAds::DestroyBanner(const std::string& unitId) { banners.erase(unitId); }

void StandInAds::ShowMediationDebugger() {
  if (!debugger) {
    Guarded([&] {
      debugger = MakeFrom<MediationDebugger>(debuggerTemplate, "MediationDebugger");
      if (!debugger)
        return LogWarning("the ad stand-in has no template {} for its mediation debugger", debuggerTemplate);
      debugger->Self().SetName("MediationDebugger");
      // Closing only hides the panel, so the next call can reuse it.
      debugger->close->onClick.AddListener(this, [this] { debugger->Self().SetActive(false); });
    });
    if (!debugger) return;
  } else if (debugger->Self().IsActiveSelf()) {
    return;
  }
  debugger->Self().SetActive(true);
  debugger->state->SetText(DebuggerState());
  // Kept up to date while it is open.
  PerLaunch<LaterFrames>().Repeat([this, life = Life()] {
    if (!life.IsAlive() || !debugger || !debugger->Self().IsActiveSelf()) return true;
    debugger->state->SetText(DebuggerState());
    return false;
  });
}

std::string StandInAds::DebuggerState() const {
  std::string text;
  for (const AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
    // A loaded ad reads as not ready while its format's answer is None, since IsReady checks both.
    const bool ready = std::ranges::any_of(loaded, [&](const auto& entry) { return IsReady(format, entry.second); });
    text += fmt::format("{}: {}, loads: {}, answer: {}\n", EnumName(format), ready ? "ready" : "not ready",
                        loads[Index(format)], EnumName(AnswerFor(format)));
  }
  text += fmt::format("Banners: {}\n", banners.size());
  text += "Last failure: " + (lastFailure.empty() ? std::string("none") : lastFailure);
  return text;
}

}  // namespace platform
