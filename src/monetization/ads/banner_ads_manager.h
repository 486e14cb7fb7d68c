#pragma once

// A banner at the top of the screen, and the room that the interface makes for it. The banner manager shows one once
// the game scene has loaded and the player has spent a set play time in the world, and hides it while advertisements
// are disabled. The advertising service never reports a banner ready, so in this game none appears, bannerShown stays
// false, and the resizer only ever gives screens their full height back. While a banner is shown, the resizer moves
// the top edge of each listed screen's content below the banner's height in pixels plus a margin, never up.

#include "engine/ui/canvas.h"
#include "framework/channels/event_channel.h"
#include "framework/services/initializable.h"
#include "framework/variables/variable.h"
#include "monetization/ads/ads_service.h"

namespace monetization {

/// Shows and hides the banner; reached through Instance().
class BannerAdsManager final : public Component, public IInitializable {
 public:
  static void Describe(Schema<BannerAdsManager>& s) {
    s.Field("NameGameScene", &BannerAdsManager::NameGameScene);
    s.Required("environmentPlaytime", &BannerAdsManager::environmentPlaytime);
    s.Required("sceneLoadFinished", &BannerAdsManager::sceneLoadFinished);
    s.Required("adsDisabled", &BannerAdsManager::adsDisabled);
    s.Required("bannerShown", &BannerAdsManager::bannerShown);
    s.Field("timeToFirstShowingBanner", &BannerAdsManager::timeToFirstShowingBanner);
  }

  /// Empty until Init.
  static BannerAdsManager* Instance();

  /// Needs IAdsService registered; takes effect once.
  void Init() override;

  /// In density-independent points, as of the last show; (0, 0) before.
  [[nodiscard]] Vec2 SizeDpBanner() const { return sizeDpBanner; }

 private:
  void OnUpdate() override;
  void OnSceneLoaded();
  void ShowBanner();
  void HideBanner();

  std::string NameGameScene = "FarmMain";
  Ref<FloatVariable> environmentPlaytime;
  Ref<VoidEventChannel> sceneLoadFinished;
  Ref<BoolVariable> adsDisabled;
  Ref<BoolVariable> bannerShown;
  float timeToFirstShowingBanner = 300;  // seconds of play
  bool isLoaded = false;
  IAdsService* _adsService = nullptr;
  Vec2 sizeDpBanner{0};
};

/// Marks the content rectangle of one screen for the resizer.
class UIScreenContentComponent final : public Component {
 public:
  static void Describe(Schema<UIScreenContentComponent>& s) {
    s.Required("content", &UIScreenContentComponent::content);
  }

  [[nodiscard]] RectTransform& Content() const { return *content; }

 private:
  Ref<RectTransform> content;
};

/// Keeps the listed screens below the banner while one is shown.
class ScreenResizerByAdsBanner final : public Component {
 public:
  static void Describe(Schema<ScreenResizerByAdsBanner>& s) {
    s.Field("safeAreaBanner", &ScreenResizerByAdsBanner::safeAreaBanner);
    s.Required("bannerShown", &ScreenResizerByAdsBanner::bannerShown);
    s.Field("screens", &ScreenResizerByAdsBanner::screens);
  }

  /// Pixels per density-independent point, shared by every resizer of the launch; 1 until read.
  static float& ScaleFactor();

 private:
  void OnCreate() override;
  void OnUpdate() override;
  void SetScaleFactor();
  void ResizeScreensByBannerSize();
  void SetDefaultScreensSize();

  float safeAreaBanner = 40;  // pixels
  Ref<BoolVariable> bannerShown;
  std::vector<Ref<UIScreenContentComponent>> screens;
  bool bannerStateHasChanged = false;
  bool checkBanner = false;
};

}  // namespace monetization
