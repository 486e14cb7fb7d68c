#pragma once

// Advertisements, as an ad mediation service offers them: it is initialised once, loads and shows interstitial and
// rewarded ads by unit id, puts up banners, and answers every request through the events below, always on a later frame
// and on the frame loop. A show ends with OnHidden or OnDisplayFailed; a reward comes before OnHidden.

#include "platform/layer.h"

namespace platform {

enum class AdFormat { Banner, Interstitial, Rewarded };

/// What the service tells of one impression.
struct AdImpression {
  AdFormat format = AdFormat::Banner;
  std::string networkName;
  std::string unitId;
  double revenue = 0;
  std::string formatText;
  std::string revenuePrecision;
  std::string networkPlacement;
  std::string placement;
  std::string creativeId;
};

/// Why a banner did not load.
struct AdLoadError {
  int code = 0;
  std::string message;
  int networkCode = 0;
  std::string networkMessage;
  std::string loadFailureInfo;
  int64_t latencyMilliseconds = 0;
};

enum class BannerPosition { TopLeft, TopCenter, TopRight, Centered, BottomLeft, BottomCenter, BottomRight };

/// The answers about one kind of full-screen ad. Interstitials never get OnRewardReceived.
struct FullScreenAdEvents {
  Event<> OnLoaded;
  Event<std::string> OnLoadFailed;
  Event<> OnDisplayed;
  Event<std::string> OnDisplayFailed;
  Event<> OnClicked;
  Event<> OnHidden;
  Event<> OnRewardReceived;
  Event<AdImpression> OnRevenuePaid;
};

struct BannerEvents {
  Event<AdImpression> OnLoaded;
  Event<AdLoadError> OnLoadFailed;
  Event<AdImpression> OnClicked;
  Event<AdImpression> OnExpanded;
  Event<AdImpression> OnCollapsed;
  Event<AdImpression> OnRevenuePaid;
};

/// The game's one way to the ad mediation service; the launch provides it (`PerLaunch<AdMediation>()`).
class AdMediation {
 public:
  virtual ~AdMediation() = default;

  /// `ready` is called once the service can load ads.
  virtual void Initialise(Callback<> ready) = 0;
  /// `format` is Interstitial or Rewarded in these three.
  virtual void Load(AdFormat format, const std::string& unitId) = 0;
  [[nodiscard]] virtual bool IsReady(AdFormat format, const std::string& unitId) const = 0;
  virtual void Show(AdFormat format, const std::string& unitId) = 0;

  virtual void CreateBanner(const std::string& unitId, BannerPosition position) = 0;
  virtual void SetBannerParameter(const std::string& unitId, const std::string& key, const std::string& value) = 0;
  virtual void SetBannerBackground(const std::string& unitId, Color color) = 0;
  virtual void ShowBanner(const std::string& unitId) = 0;
  virtual void DestroyBanner(const std::string& unitId) = 0;

  [[nodiscard]] virtual bool IsTablet() const = 0;
  /// The service's own screen for looking into its networks.
  virtual void ShowMediationDebugger() = 0;

  FullScreenAdEvents interstitial, rewarded;
  BannerEvents banner;

  FullScreenAdEvents& EventsOf(AdFormat format) { return format == AdFormat::Rewarded ? rewarded : interstitial; }
};

/// How the stand-in answers a show of one kind of ad.
enum class AdAnswer {
  Complete,  ///< Shown to the end; a rewarded ad gives its reward.
  Skip,      ///< Shown, then closed early: no reward.
  Fail,      ///< Fails to display.
  None,      ///< Never ready; a show fails to display.
};

class AdPlaceholder;
class MediationDebugger;

/// The ad service on a machine with none. Ready at once, it loads every ad on the next frame, and shows a placeholder
/// (ads_placeholder.h) for `placeholderSeconds` of real time, during which it holds the game's frames. Watched to its
/// end, a show answers as told; closed early, by the placeholder's button or by CloseEarly, it is hidden with no
/// reward. Told to skip, the stand-in closes it itself on the frame after it is displayed. Its mediation debugger is a
/// panel made from `debuggerTemplate` that tells, while it is open, whether each kind of ad is ready, how many loads
/// each has asked for, how the stand-in answers, and the last failure to display.
class StandInAds final : public Object, public AdMediation {
 public:
  void Initialise(Callback<> ready) override;
  void Load(AdFormat format, const std::string& unitId) override;
  [[nodiscard]] bool IsReady(AdFormat format, const std::string& unitId) const override;
  void Show(AdFormat format, const std::string& unitId) override;

  void CreateBanner(const std::string& unitId, BannerPosition position) override;
  void SetBannerParameter(const std::string&, const std::string&, const std::string&) override {}
  void SetBannerBackground(const std::string&, Color) override {}
  void ShowBanner(const std::string& unitId) override;
  void DestroyBanner(const std::string& unitId) override;

  [[nodiscard]] bool IsTablet() const override { return false; }
  void ShowMediationDebugger() override;

  /// From the next show of that kind on.
  void SetAnswer(AdFormat format, AdAnswer answer) { answers[Index(format)] = answer; }
  [[nodiscard]] AdAnswer AnswerFor(AdFormat format) const { return answers[Index(format)]; }
  /// The kind of ad whose placeholder is on screen, if any.
  [[nodiscard]] std::optional<AdFormat> Showing() const { return showing; }
  /// Real seconds until the show on screen has been watched to its end; 0 when none is displayed.
  [[nodiscard]] double SecondsLeft() const;
  /// Ends the show on screen before its end, in this frame's Overlay phase: hidden, with no reward.
  void CloseEarly();

  float placeholderSeconds = 3;
  /// The placeholder's template, whose root has an AdPlaceholder. Without it in the content nothing is drawn, and the
  /// show answers all the same.
  std::string placeholderTemplate = "UI.AdPlaceholder";
  /// The mediation debugger's template, whose root has a MediationDebugger.
  std::string debuggerTemplate = "UI.MediationDebugger";
  /// The debugger's text, as it shows it.
  [[nodiscard]] std::string DebuggerState() const;

 private:
  static size_t Index(AdFormat format) { return format == AdFormat::Rewarded ? 1 : 0; }
  [[nodiscard]] AdImpression Impression(AdFormat format, const std::string& unitId) const;
  void Fail(AdFormat format, std::string reason);
  void Display(AdFormat format, const std::string& unitId);
  /// Updates the placeholder; true once the show has ended.
  bool Follow(AdFormat format, AdAnswer answer);

  std::array<AdAnswer, 2> answers{AdAnswer::Complete, AdAnswer::Complete};
  std::set<std::pair<AdFormat, std::string>> loaded;
  std::set<std::string> banners;
  std::optional<AdFormat> showing;
  /// The real time at which the show on screen has been watched to its end, from its display on.
  std::optional<double> showEnd;
  bool closing = false;
  int shownFrames = 0;
  Ref<AdPlaceholder> placeholder;
  std::array<int, 2> loads{};
  std::string lastFailure;
  Ref<MediationDebugger> debugger;
};

}  // namespace platform
