/*
 * Turns clicks, trigger entries and timers into popups and grants. The HUD button and the sign
 * write their offer into the shared variable before they raise the open channel, since
 * UIPurchasePopup reads that variable as it opens; confirming calls the offer's MakePurchase. The
 * starter pack has its own route: the invoker raises a channel and destroys itself, and the popup
 * counts down before its close button appears.
 */
#include "monetization/offers/offers.h"

#include "engine/core/time.h"
#include "engine/physics/physics.h"

namespace monetization {

namespace {

bool IsPlayer(const Collider& other) { return other.Self().HasTag("Player"); }

}  // namespace

void UIPurchaseButton::OnStart() {
  // button and currentPurchase are left out of this test: each is optional and checked where it is
  // used.
  if (!purchase || !isAvailable || !openPopupEventChannel || !iconSprite || !label) {
    DebugDispatcher::LogError("Missing references in UIPurchaseButton " + Self().Name());
    Self().Destroy();
    return;
  }
  isAvailable->OnValueChanged.AddListener(this, &UIPurchaseButton::OnAvailableChanged);
  // The listener is for later changes, so the present value is applied by hand.
  OnAvailableChanged();
  iconSprite->sprite = purchase->Icon();
  label->term = {};
  Translate();
  Localisation::Current().OnLanguageChanged.AddListener(this, &UIPurchaseButton::Translate);
  if (button) button->onClick.AddListener(this, &UIPurchaseButton::Click);
}

void UIPurchaseButton::Click() {
  if (currentPurchase) currentPurchase->SetValue(purchase);
  openPopupEventChannel->Invoke();
}

void PurchaseVisualButton::OnStart() {
  if (!purchase || !isAvailable || !openPopupEventChannel || !iconSprite || !label || !collisionProvider) {
    DebugDispatcher::LogError("Missing references in PurchaseVisualButton", Self().Name());
    Self().SetActive(false);
    return;
  }
  isAvailable->OnValueChanged.AddListener(this, &PurchaseVisualButton::OnAvailableChanged);
  OnAvailableChanged();
  iconSprite->sprite = purchase->Icon();
  Translate();
  Localisation::Current().OnLanguageChanged.AddListener(this, &PurchaseVisualButton::Translate);
  collisionProvider->TriggerEnter.AddListener(this, &PurchaseVisualButton::OnEntered);
}

void PurchaseVisualButton::Translate() {
  label->term = {};
  label->text = purchase->LocalizedTitle();
}

void PurchaseVisualButton::OnEntered(Collider& other) {
  if (!IsActiveAndEnabled() || !IsPlayer(other)) return;
  if (currentPurchase) currentPurchase->SetValue(purchase);
  openPopupEventChannel->Invoke();
}

void UIPurchasePopup::OnCreate() {
  confirmButton->onClick.AddListener(this, &UIPurchasePopup::Confirm);
  cancelButton->onClick.AddListener(this, &UIPurchasePopup::Cancel);
}

void UIPurchasePopup::Open() {
  UIPopup::Open();
  // The popup keeps its own reference, so a later change of the shared variable can't alter what
  // Confirm grants.
  purchase = currentPurchase->Value();
  if (!purchase) {
    DebugDispatcher::LogError("The offer popup opened with no current offer", Self().Name());
    Close();
    return;
  }
  DebugDispatcher::Log("Current  Purchase " + purchase->Name());
  if (title) title->SetText(purchase->LocalizedTitle());
  if (description) description->SetText(purchase->LocalizedDescription());
  if (icon) icon->sprite = purchase->Icon();
}

void UIPurchasePopup::Confirm() {
  if (purchase) purchase->MakePurchase();
  Close();
}

void UIPurchasePopup::Cancel() {
  purchase = nullptr;
  Close();
}

namespace KelvanFramework {

void UIPurchaseButton::OnCreate() {
  if (Button* button = Self().Get<Button>()) {
    button->onClick.AddListener(this, [this] { product->MakePurchase(); });
  }
}

}  // namespace KelvanFramework

void StarterPackPopupInvoker::OnCreate() {
  // Clears a flag left by an earlier load of the scene, so the pack stops holding back
  // interstitials until it is shown again.
  isStarterPackShowed->SetValue(false);
  if (starterPack->Count() > 0) Self().Destroy();
}

void StarterPackPopupInvoker::OnUpdate() {
  _timer += Time::Delta();
  // The timer is not stopped by these flags: if the 60 seconds run out behind a popup, the offer
  // comes in the first frame that finds everything closed.
  if (_timer < cooldown || isScreenShowed->Value() || isPopupShowed->Value()) return;
  if (lockShowPack && lockShowPack->Value()) return;
  // Counted again because the pack may have been granted during the wait; the invoker then leaves
  // without showing it.
  if (starterPack->Count() == 0) {
    showEvent->Invoke();
    isStarterPackShowed->SetValue(true);
  }
  _timer = 0;
  Self().Destroy();
}

void UIStarterPackPopup::OnEnable() {
  _closeTimer = closeCooldown;
  _secTimer = 0;
  closeButton->SetActive(false);
  closeTimer->Self().SetActive(true);
  closeTimer->SetText(fmt::format("{}", RoundToInt(_closeTimer)));
  closeTimerActive = true;
  startTime = Time::UnscaledNow();
}

void UIStarterPackPopup::OnUpdate() {
  if (!closeTimerActive) return;
  if (PauseGame) {
    // Scaled time stands still in a pause, so the step is measured on the unscaled clock, and
    // startTime moves up so that no step is counted twice.
    const double now = Time::UnscaledNow();
    _secTimer += static_cast<float>(now - startTime);
    startTime = now;
  } else {
    _secTimer += Time::Delta();
  }
  if (_secTimer < 1) return;
  _closeTimer -= std::nearbyint(_secTimer);
  _secTimer = 0;
  closeTimer->SetText(fmt::format("{}", RoundToInt(_closeTimer)));
  // Rounding can step past zero: with 1 second left, a step of 1.6 seconds takes off 2 and leaves
  // -1.
  if (_closeTimer <= 0) {
    closeTimer->Self().SetActive(false);
    closeButton->SetActive(true);
    closeTimerActive = false;
  }
}

void AddOfferTypes(TypeList& types) {
  types.Add<UIPurchaseButton, PurchaseVisualButton, UIPurchasePopup, KelvanFramework::UIPurchaseButton, UIStarterPack,
            StarterPackPopupInvoker, UIStarterPackPopup>();
}

}  // namespace monetization
