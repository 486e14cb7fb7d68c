/*
 * Decides on every update whether a banner should be up, and moves screen content to make room for
 * it. The manager and the resizers are joined by bannerShown: the manager sets it, and each
 * resizer notes the change and acts in its own OnUpdate, reading the banner's size through
 * Instance. The manager does nothing until Init has run and the game scene has loaded.
 */
#include "monetization/ads/banner_ads_manager.h"

#include "engine/input/input.h"
#include "platform/services.h"

namespace monetization {

BannerAdsManager* BannerAdsManager::Instance() { return InstanceOf<BannerAdsManager>().Get(); }

void BannerAdsManager::Init() {
  if (isInitialized) return;
  IAdsService& ads = ServiceLocator::Get<IAdsService>();
  Self().KeepAcrossScenes();
  InstanceOf<BannerAdsManager>() = Ref<BannerAdsManager>(this);
  bannerShown->SetValue(false);
  _adsService = &ads;
  sceneLoadFinished->AddListener(this, &BannerAdsManager::OnSceneLoaded);
  _adsService->LoadAd(AdType::Banner);
  isInitialized = true;
}

void BannerAdsManager::OnSceneLoaded() {
  LogInfo("OnSceneLoaded");
  // Never cleared again, so loading another scene later does not stop the manager.
  if (Scene::Current().Name() == NameGameScene) isLoaded = true;
}

void BannerAdsManager::OnUpdate() {
  if (!isInitialized || !isLoaded) return;
  if (adsDisabled->Value()) {
    // HideBanner clears the flag, so the service is asked to hide only once.
    if (bannerShown->Value()) HideBanner();
    return;
  }
  if (environmentPlaytime->Value() >= timeToFirstShowingBanner && !bannerShown->Value() &&
      _adsService->IsAdReady(AdType::Banner)) {
    ShowBanner();
  }
}

void BannerAdsManager::ShowBanner() {
  // The flag may go up before the size is known, because a resizer's listener only marks the
  // change and reads the size in a later OnUpdate.
  bannerShown->SetValue(true);
  sizeDpBanner = _adsService->GetBannerSizeDp();
  LogInfo("BANNER_X:{}", sizeDpBanner.x);
  LogInfo("BANNER_Y:{}", sizeDpBanner.y);
  LogInfo("SHOW BANNER");
  _adsService->ShowAd(AdType::Banner);
}

void BannerAdsManager::HideBanner() {
  LogInfo("HIDE BANNER");
  bannerShown->SetValue(false);
  _adsService->HideAd(AdType::Banner);
}

namespace {

/// The launch's display density as the resizers last read it.
struct BannerScale {
  float factor = 1;
};

}  // namespace

float& ScreenResizerByAdsBanner::ScaleFactor() { return PerLaunch<BannerScale>().factor; }

void ScreenResizerByAdsBanner::OnCreate() {
  bannerShown->OnValueChanged.AddListener(this, [this] { bannerStateHasChanged = true; });
}

void ScreenResizerByAdsBanner::OnUpdate() {
  // Runs on the first update only. A resizer created while a banner is already up would get no
  // change event and would leave its screens underneath.
  if (!checkBanner) {
    if (bannerShown->Value()) {
      SetScaleFactor();
      ResizeScreensByBannerSize();
    }
    checkBanner = true;
  }
  if (!bannerStateHasChanged) return;
  SetScaleFactor();
  if (bannerShown->Value()) {
    ResizeScreensByBannerSize();
  } else {
    SetDefaultScreensSize();
  }
  bannerStateHasChanged = false;
}

void ScreenResizerByAdsBanner::SetScaleFactor() {
  ScaleFactor() = PerLaunch<Device>().density;
  LogInfo("Scale factor: {}", ScaleFactor());
}

// The interface measures from the top down, so a screen's top edge is the vertical part of its minimum anchor, and
// the banner's line lies that fraction of the screen's height below the top.
void ScreenResizerByAdsBanner::ResizeScreensByBannerSize() {
  const BannerAdsManager* banner = BannerAdsManager::Instance();
  if (!banner) throw std::runtime_error("the banner manager is not initialised");
  const float screenHeight = Input::Current().ScreenSize().y;
  // Without a height the division below has no usable result, so the anchors stay as they are.
  if (screenHeight <= 0) return;
  // A 50-point banner at density 2 with the margin of 40 takes 140 pixels; on a screen 1400 pixels
  // high the line is 0.1.
  const float line = (banner->SizeDpBanner().y * ScaleFactor() + safeAreaBanner) / screenHeight;
  for (const Ref<UIScreenContentComponent>& screen : screens) {
    RectTransform& content = screen->Content();
    // Content that already starts lower keeps its place, and repeating the call changes nothing.
    if (line > content.anchorMin.y) content.anchorMin.y = line;
  }
}

void ScreenResizerByAdsBanner::SetDefaultScreensSize() {
  for (const Ref<UIScreenContentComponent>& screen : screens) screen->Content().anchorMin.y = 0;
}

}  // namespace monetization
