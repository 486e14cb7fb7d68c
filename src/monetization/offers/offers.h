#pragma once

// Where the player meets offers: HUD buttons and world signs that open the offer popup for their offer, the offer
// popup that grants the offer on confirmation (no money price is shown), a buy button that grants directly, and the
// starter pack's HUD element, popup and invoker. An opener puts its offer into the shared current-offer variable and
// raises the open-popup channel; the interface controller opens the popup. A button or sign missing one of its
// references logs one error and removes or hides itself without touching what is missing. The starter pack is offered
// at most once per load of its scene, after a cooldown with no screen or popup open, and never once it is owned; while
// it is shown interstitials are held back, and its popup can be closed only after a countdown in real seconds.

#include "engine/render/render.h"
#include "engine/ui/widgets.h"
#include "framework/helpers/collision_provider.h"
#include "monetization/purchases/purchases.h"
#include "shell/ui/screens.h"

namespace monetization {

/// The HUD button of one offer: there while `isAvailable` holds, and opens the offer popup on a click.
class UIPurchaseButton final : public Component {
 public:
  static void Describe(Schema<UIPurchaseButton>& s) {
    s.Field("purchase", &UIPurchaseButton::purchase);
    s.Field("currentPurchase", &UIPurchaseButton::currentPurchase);
    s.Field("isAvailable", &UIPurchaseButton::isAvailable);
    s.Field("button", &UIPurchaseButton::button);
    s.Field("openPopupEventChannel", &UIPurchaseButton::openPopupEventChannel);
    s.Field("iconSprite", &UIPurchaseButton::iconSprite);
    s.Field("label", &UIPurchaseButton::label);
  }

 private:
  void OnStart() override;
  void OnAvailableChanged() { Self().SetActive(isAvailable->Value()); }
  void Translate() { label->SetText(purchase->LocalizedTitle()); }
  void Click();

  Ref<Purchase> purchase;
  Ref<PurchaseVariable> currentPurchase;
  Ref<BoolVariable> isAvailable;
  Ref<Button> button;
  Ref<UIVoidEventChannel> openPopupEventChannel;
  Ref<ui::Image> iconSprite;
  Ref<Label> label;
};

/// The world sign of one offer: there while `isAvailable` holds, and opens the offer popup each time the player walks
/// into its trigger.
class PurchaseVisualButton final : public Component {
 public:
  static void Describe(Schema<PurchaseVisualButton>& s) {
    s.Field("purchase", &PurchaseVisualButton::purchase);
    s.Field("isAvailable", &PurchaseVisualButton::isAvailable);
    s.Field("currentPurchase", &PurchaseVisualButton::currentPurchase);
    s.Field("openPopupEventChannel", &PurchaseVisualButton::openPopupEventChannel);
    s.Field("iconSprite", &PurchaseVisualButton::iconSprite);
    s.Field("label", &PurchaseVisualButton::label);
    s.Field("collisionProvider", &PurchaseVisualButton::collisionProvider);
    s.Method("Translate", &PurchaseVisualButton::Translate);
  }

  void Translate();

 private:
  void OnStart() override;
  void OnAvailableChanged() { Self().SetActive(isAvailable->Value()); }
  void OnEntered(Collider& other);

  Ref<Purchase> purchase;
  Ref<BoolVariable> isAvailable;
  Ref<PurchaseVariable> currentPurchase;
  Ref<UIVoidEventChannel> openPopupEventChannel;
  Ref<WorldSprite> iconSprite;
  Ref<WorldText> label;
  Ref<CollisionProvider> collisionProvider;
};

/// The offer popup: shows the current offer's picture and description; confirming grants it, cancelling forgets it.
class UIPurchasePopup final : public shell::UIPopup {
 public:
  static void Describe(Schema<UIPurchasePopup>& s) {
    s.Inherit<shell::UIPopup>();
    s.Required("currentPurchase", &UIPurchasePopup::currentPurchase);
    s.Field("title", &UIPurchasePopup::title);
    s.Field("icon", &UIPurchasePopup::icon);
    s.Field("description", &UIPurchasePopup::description);
    s.Required("confirmButton", &UIPurchasePopup::confirmButton);
    s.Required("cancelButton", &UIPurchasePopup::cancelButton);
  }

  void Open() override;

 private:
  void OnCreate() override;
  void Confirm();
  void Cancel();

  Ref<PurchaseVariable> currentPurchase;
  Ref<Label> title;
  Ref<ui::Image> icon;
  Ref<Label> description;
  Ref<Button> confirmButton;
  Ref<Button> cancelButton;
  Ref<Purchase> purchase;
};

namespace KelvanFramework {

/// A buy button: a click on the button of its object grants `product` at once.
class UIPurchaseButton final : public Component {
 public:
  static void Describe(Schema<UIPurchaseButton>& s) { s.Required("product", &UIPurchaseButton::product); }

 private:
  void OnCreate() override;

  Ref<Purchase> product;
};

}  // namespace KelvanFramework

/// The starter pack's HUD element: hidden whenever the pack is owned.
class UIStarterPack final : public Component {
 public:
  static void Describe(Schema<UIStarterPack>& s) { s.Required("starterPack", &UIStarterPack::starterPack); }

 private:
  void OnCreate() override { HideIfOwned(); }
  void OnEnable() override { HideIfOwned(); }
  void OnUpdate() override { HideIfOwned(); }
  void HideIfOwned() {
    if (starterPack->Count() > 0) Self().SetActive(false);
  }

  Ref<StarterPackPurchase> starterPack;
};

/// Opens the starter-pack popup once, after `cooldown` seconds of game time with no screen or popup open and no lock,
/// unless the pack is owned; then it removes itself.
class StarterPackPopupInvoker final : public Component {
 public:
  static void Describe(Schema<StarterPackPopupInvoker>& s) {
    s.Field("lockShowPack", &StarterPackPopupInvoker::lockShowPack);
    s.Required("isPopupShowed", &StarterPackPopupInvoker::isPopupShowed);
    s.Required("isScreenShowed", &StarterPackPopupInvoker::isScreenShowed);
    s.Required("starterPack", &StarterPackPopupInvoker::starterPack);
    s.Required("showEvent", &StarterPackPopupInvoker::showEvent);
    s.Field("cooldown", &StarterPackPopupInvoker::cooldown);
    s.Field("tutorialCompleted", &StarterPackPopupInvoker::tutorialCompleted);
    s.Required("isStarterPackShowed", &StarterPackPopupInvoker::isStarterPackShowed);
  }

 private:
  void OnCreate() override;
  void OnUpdate() override;

  Ref<BoolVariable> lockShowPack;
  Ref<BoolVariable> isPopupShowed;
  Ref<BoolVariable> isScreenShowed;
  Ref<StarterPackPurchase> starterPack;
  Ref<UIVoidEventChannel> showEvent;
  float cooldown = 60;  // seconds of game time
  /// Not used.
  Ref<BoolVariable> tutorialCompleted;
  Ref<BoolVariable> isStarterPackShowed;
  float _timer = 0;
};

/// The starter-pack popup. Its close button comes only after `closeCooldown` seconds, counted in real time while the
/// popup pauses the game and in game time otherwise; the countdown text shows the whole seconds left.
class UIStarterPackPopup final : public shell::UIPopup {
 public:
  static void Describe(Schema<UIStarterPackPopup>& s) {
    s.Inherit<shell::UIPopup>();
    s.Required("closeButton", &UIStarterPackPopup::closeButton);
    s.Required("closeTimer", &UIStarterPackPopup::closeTimer);
    s.Field("closeCooldown", &UIStarterPackPopup::closeCooldown);
  }

  UIStarterPackPopup() {
    LockMove = true;
    LockCamera = true;
    HideHUD = true;
    ShowCursor = true;
  }

 private:
  void OnEnable() override;
  void OnUpdate() override;

  Ref<SceneObject> closeButton;
  Ref<Label> closeTimer;
  float closeCooldown = 5;  // seconds
  float _closeTimer = 0;
  float _secTimer = 0;
  bool closeTimerActive = false;
  double startTime = 0;  // unscaled seconds
};

void AddOfferTypes(TypeList& types);

}  // namespace monetization
