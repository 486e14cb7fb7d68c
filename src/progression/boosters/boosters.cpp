/*
 * Switches boosters on and off, and runs the popups, buttons and bars through which a player gets
 * and follows them. A trigger or button stores its booster in a shared variable and raises the
 * popup event; the popup reads that variable, shows a rewarded advertisement, and a successful
 * result applies the booster. The library initialises the boosters and finds the rewarded ones by
 * kind. A booster ignores Apply until its Init has run, and the variable must be set before the
 * event, since the popup reads it on opening.
 */
#include "progression/boosters/boosters.h"

#include "framework/analytics/analytics_service.h"
#include "monetization/ads/rewarded_ads_manager.h"
#include "progression/boosters/gem_boosters.h"

namespace progression {

namespace {

AnalyticsService* Analytics() { return ServiceLocator::Find<AnalyticsService>(); }

}  // namespace

void Booster::Init() {
  active = false;
  // Removing first makes a repeated Init harmless: with two subscriptions, the end actions would
  // run twice for one timer.
  timer->OnTimerEnded.RemoveListener(this, &Booster::OnTimerEnd);
  timer->OnTimerEnded.AddListener(this, &Booster::OnTimerEnd);
  isInitialized = true;
}

void Booster::Apply(EffectType type) {
  if (!isInitialized) return;
  // A second Apply on an active booster skips the start actions unless it is stackable; the timer
  // part below runs either way.
  if (!active || stackable) InvokeAll(onBoosterStartActions);
  active = true;
  effectType = type;
  if (type == EffectType::Temporary) {
    timer->StartTimer();
  } else {
    // The listener goes before the timer is ended. In the other order, an end raised by EndTimer
    // would reach OnTimerEnd and switch off the passive booster that was just applied.
    timer->OnTimerEnded.RemoveListener(this, &Booster::OnTimerEnd);
    timer->EndTimer();
  }
}

void Booster::Cancel() {
  // Calls the end handler directly instead of going through the timer, so it also ends a passive
  // booster, whose timer listener has been removed.
  if (active) OnTimerEnd();
}

void Booster::OnTimerEnd() {
  if (!isInitialized) return;
  // Cleared before the end actions and the event, so that whatever they reach already sees the
  // booster as inactive.
  active = false;
  InvokeAll(onBoosterEndActions);
  if (finishedEvent) finishedEvent->Invoke();
}

void RewardedBooster::OpenPopup() {
  // The popup reads this variable while opening, so it must be set before the event is raised.
  currentPopupBooster->SetValue(Ref<RewardedBooster>(this));
  openPopupEvent->Invoke();
}

void RewardedBooster::ShowRewarded() {
  monetization::RewardedAdsManager* ads = monetization::RewardedAdsManager::Instance();
  // With no advertisements manager the request ends here: the booster is not applied and no result
  // is reported to analytics.
  if (!ads) {
    DebugDispatcher::LogError("No rewarded advertisements to show for a booster", Name());
    return;
  }
  ads->ShowRewarded(Name(), {this, &RewardedBooster::OnRewardedResult});
}

void RewardedBooster::OnRewardedResult(bool success) {
  if (AnalyticsService* analytics = Analytics()) {
    // Both outcomes are reported, for instance "BOOSTER:Speed:FAIL" for a booster named Speed.
    // Analytics is optional, and its absence does not hold back the reward.
    analytics->NewDesignEvent("BOOSTER:" + Name() + ":" + (success ? "SUCCESS" : "FAIL"));
  }
  if (success) Apply(EffectType::Temporary);
}

void BoostersLibrary::OnLoaded(Checks& checks) {
  std::set<BoosterType> seen;
  for (const Ref<Booster>& booster : boostersDb) {
    const auto* rewarded = dynamic_cast<const RewardedBooster*>(booster.Get());
    if (!rewarded) continue;
    // The set's insert returns false for a kind already present. Reporting it here finds at load
    // time the duplicate for which Init would throw.
    checks.Expect(seen.insert(rewarded->Type()).second, "boostersDb",
                  fmt::format("a second rewarded booster of the kind {}", EnumName(rewarded->Type())));
  }
}

void BoostersLibrary::Init() {
  // Without clearing, a second Init would meet its own earlier entries and throw as if they were
  // duplicates.
  rewardedBoosters.clear();
  rewardedBoostersList.clear();
  for (const Ref<Booster>& booster : boostersDb) {
    if (auto* rewarded = dynamic_cast<RewardedBooster*>(booster.Get())) {
      if (!rewardedBoosters.emplace(rewarded->Type(), rewarded).second) {
        throw std::invalid_argument(
            fmt::format("{}: a second rewarded booster of the kind {}", Name(), EnumName(rewarded->Type())));
      }
      rewardedBoostersList.emplace_back(rewarded);
    }
    // Plain boosters are initialised as well, though only rewarded ones enter the lookup. After a
    // throw above, the boosters further down the list stay uninitialised and ignore Apply.
    booster->Init();
  }
}

RewardedBooster* BoostersLibrary::TryGetRewardedBooster(BoosterType type) const {
  const auto found = rewardedBoosters.find(type);
  return found == rewardedBoosters.end() ? nullptr : found->second.Get();
}

void ApplyBoosterAction::Invoke() {
  // A kind that the library does not hold is passed over without a message.
  if (RewardedBooster* booster = boostersLibrary->TryGetRewardedBooster(boosterType)) booster->Apply(effectType);
}

void BoosterTrigger::OnTriggerEnter(Collider&) {
  if (currentBooster) currentBooster->SetValue(booster);
  booster->OpenPopup();
}

void BoosterVisual::OnStart() {
  if (!booster || !boosterSprite || !text || !isRewardedAvailable || !isBoosterAvailable) {
    DebugDispatcher::LogError("Missing references in BoosterVisual", Self().Name());
    Self().SetActive(false);
    return;
  }
  // Must come before Translate, which returns at once until the references have been checked.
  ready = true;
  boosterSprite->sprite = booster->Icon();
  Translate();
  Localisation::Current().OnLanguageChanged.AddListener(this, &BoosterVisual::Translate);
  isRewardedAvailable->OnValueChanged.AddListener(this, &BoosterVisual::SetVisibility);
  isBoosterAvailable->OnValueChanged.AddListener(this, &BoosterVisual::SetVisibility);
  // The listeners hear only later changes, so the present values are applied once by hand.
  SetVisibility();
}

void BoosterVisual::Translate() {
  if (!ready) return;
  text->term = {};
  text->text = booster->LocalizedTitle();
}

void BoosterVisual::SetVisibility() { Self().SetActive(isBoosterAvailable->Value() && isRewardedAvailable->Value()); }

void UIBoosterButton::OnStart() {
  if (!booster || !isBoosterAvailable || !openPopupEventChannel || !iconSprite || !label) {
    DebugDispatcher::LogError("Missing references in UIBoosterButton", Self().Name());
    Self().Destroy();
    return;
  }
  iconSprite->sprite = booster->Icon();
  label->term = {};
  Translate();
  Localisation::Current().OnLanguageChanged.AddListener(this, &UIBoosterButton::Translate);
  if (button) button->onClick.AddListener(this, &UIBoosterButton::Click);
  isBoosterAvailable->OnValueChanged.AddListener(this, &UIBoosterButton::SetVisibility);
  // This variable is optional here, unlike in BoosterVisual: a button without it counts the
  // advertisement as available, and its visibility depends on isBoosterAvailable alone.
  if (isRewardedAvailable) isRewardedAvailable->OnValueChanged.AddListener(this, &UIBoosterButton::SetVisibility);
  SetVisibility();
}

void UIBoosterButton::SetVisibility() {
  Self().SetActive(isBoosterAvailable->Value() && (!isRewardedAvailable || isRewardedAvailable->Value()));
}

void UIBoosterButton::Click() {
  // Same order as in RewardedBooster::OpenPopup: first the variable, then the event that makes the
  // popup read it.
  if (currentBooster) currentBooster->SetValue(booster);
  openPopupEventChannel->Invoke();
}

void UIRewardedBoosterPopup::OnCreate() {
  if (rewardedButton) rewardedButton->onClick.AddListener(this, &UIRewardedBoosterPopup::OnRewardedButtonClicked);
}

void UIRewardedBoosterPopup::OnEnable() {
  if (rewardedButton && isRewardedAvailable) {
    Follow(isRewardedAvailable->OnValueChanged,
           [this] { rewardedButton->Self().SetActive(isRewardedAvailable->Value()); });
  }
}

void UIRewardedBoosterPopup::Open() {
  UIPopup::Open();
  RewardedBooster* booster = currentPopupBooster->Value().Get();
  // The base class has already opened the popup at this point, so it is closed again rather than
  // left on screen with no booster to show.
  if (!booster) {
    DebugDispatcher::LogError("The booster popup opened with no current booster", Self().Name());
    Close();
    return;
  }
  DebugDispatcher::Log("Current  booster " + booster->Name());
  if (title) title->SetText(booster->LocalizedTitle());
  if (descriptionMesh) descriptionMesh->SetText(booster->LocalizedDescription());
  if (icon) icon->sprite = booster->Icon();
}

void UIRewardedBoosterPopup::OnRewardedButtonClicked() {
  DebugDispatcher::Log("OnRewardedButtonClicked!");
  // The reference is copied before Close, so the choice holds even if closing leads to a change of
  // the shared variable.
  Ref<RewardedBooster> booster = currentPopupBooster->Value();
  Close();
  if (booster) booster->ShowRewarded();
}

void UIPurchaseBoosterButton::OnCreate() {
  if (Button* button = Self().Get<Button>()) button->onClick.AddListener(this, &UIPurchaseBoosterButton::Purchase);
}

void UIPurchaseBoosterButton::OnEnable() {
  // An offer left from another booster's popup is never granted for this one.
  product = nullptr;
  booster = currentPopupBooster->Value();
  if (!booster) {
    DebugDispatcher::LogError("Rewarded popup showed with current popup booster == null");
    return;
  }
  // The products are pairs of kind and product, and the search compares their first members. A
  // pair with an empty product is treated like a missing one, which leaves the product null.
  const auto found = std::ranges::find(products, booster->Type(), &decltype(products)::value_type::first);
  if (found == products.end() || !found->second) {
    DebugDispatcher::LogError("Rewarded popup showed _booster.Type not contains in products[]");
    return;
  }
  product = found->second;
}

void UIPurchaseBoosterButton::Purchase() {
  // With no product found for this booster, a click just closes the popup.
  if (product) product->MakePurchase();
  uIRewardedBoosterPopup->Close();
}

void BoosterProgressBar::Init(RewardedBooster* shown) {
  if (!shown) return;
  booster = shown;
  if (boosterImage) boosterImage->sprite = booster->Icon();
  if (text) text->term = {};
  Translate();
  // Init may be called again to show another booster; removing first keeps the bar at one
  // subscription.
  Localisation::Current().OnLanguageChanged.RemoveListener(this, &BoosterProgressBar::Translate);
  Localisation::Current().OnLanguageChanged.AddListener(this, &BoosterProgressBar::Translate);
  type = booster->Type();
}

void BoosterProgressBar::Translate() {
  if (text && booster) text->SetText(booster->LocalizedShortDescription());
}

void BoosterProgressBarsHolder::OnStart() {
  rewardedBoosters = boostersLibrary->RewardedBoosters();
  for (const Ref<RewardedBooster>& booster : rewardedBoosters) {
    SceneObject& made = boosterProgressBarsTemplate->Instantiate(&Self());
    auto* bar = made.Get<BoosterProgressBar>();
    if (!bar) {
      DebugDispatcher::LogError("The booster bar template has no BoosterProgressBar", Self().Name());
      made.Destroy();
      // The remaining boosters would be made from the same template and fail in the same way, so
      // the loop stops at the first failure.
      return;
    }
    // Named after its kind, so that each bar can be told apart: "SpeedBar".
    made.SetName(fmt::format("{}Bar", EnumName(booster->Type())));
    bar->Init(booster.Get());
    bar->Show(booster->Active());
    progressBars[booster->Type()] = bar;
  }
}

void BoosterProgressBarsHolder::OnUpdate() {
  for (const Ref<RewardedBooster>& booster : rewardedBoosters) {
    const auto found = progressBars.find(booster->Type());
    if (found == progressBars.end() || !found->second) continue;
    BoosterProgressBar& bar = *found->second;
    // The state is read every frame instead of through events, so a bar follows its booster
    // however it was started or ended.
    bar.Show(booster->Active());
    if (booster->Active()) {
      // A passive booster has no running timer to measure, so its bar stays full at 1; a temporary
      // one shows its timer's progress.
      bar.SetProgress(booster->LastEffectType() == EffectType::Passive ? 1 : booster->TimerProgress());
    }
  }
}

void AddBoosterTypes(TypeList& types) {
  types.Add<RewardedBooster, BoosterVariable, RewardedBoosterVariable, RewardBoosterEventChannel, BoostersLibrary,
            ApplyBoosterAction, BoosterTrigger, BoosterVisual, UIBoosterButton, UIRewardedBoosterPopup,
            UIPurchaseBoosterButton, BoosterProgressBar, BoosterProgressBarsHolder>();
  types.Add<Booster>();
  AddGemBoosterTypes(types);
}

}  // namespace progression
