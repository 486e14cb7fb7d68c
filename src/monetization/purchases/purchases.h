#pragma once

// Offers: each is an asset that stands for one thing the player can take from the offer interface (gems, a booster,
// the daily rewards, no advertisements, the starter pack, a skin pack). Its grant is ApplyPurchase, which each kind
// gives; most kinds run a list of actions that content composes. Granting goes through Consume: the grant first, then
// the count of grants under the offer's ID in the save document goes up by one, the document is saved and
// "PURCHASE:<ID>:CONSUME" is reported. An action that throws stops the rest of the list and all the bookkeeping after
// it. The count is never lowered; one-time offers hide themselves once it is above 0.

#include "framework/actions/scriptable_action.h"
#include "monetization/layer.h"

namespace monetization {

/// One offer; owned when its count is above 0.
class Purchase : public Asset {
 public:
  static void Describe(Schema<Purchase>& s) {
    s.Field("ID", &Purchase::ID);
    s.Field("icon", &Purchase::icon);
    s.Field("title", &Purchase::title);
    s.Field("description", &Purchase::description);
    s.Method("MakePurchase", &Purchase::MakePurchase);
  }

  /// The stored count of grants, or 0.
  [[nodiscard]] int Count() const;
  [[nodiscard]] const Sprite& Icon() const { return icon; }
  [[nodiscard]] const std::string& LocalizedTitle() const { return title.Text(); }
  [[nodiscard]] const std::string& LocalizedDescription() const { return description.Text(); }

  /// What the offer interface calls when the player confirms the offer.
  void MakePurchase() { OnPurchaseSuccess(ID); }
  /// Consume, then OnSuccess; the id is not used.
  void OnPurchaseSuccess(const std::string& id);
  /// The grant with its bookkeeping.
  void Consume();
  /// The grant alone.
  virtual void ApplyPurchase() = 0;

  std::string ID;
  Event<> OnSuccess;

 protected:
  void OnLoaded(Checks& checks) override;

  Sprite icon;
  Term title;
  Term description;
};

/// An offer whose grant runs its actions in list order.
class ActionsPurchase : public Purchase {
 public:
  static void Describe(Schema<ActionsPurchase>& s) {
    s.Inherit<Purchase>();
    s.Field("actions", &ActionsPurchase::actions);
  }

  void ApplyPurchase() override { InvokeAll(actions); }

  std::vector<Ref<ScriptableAction>> actions;
};

class BoosterPurchase final : public ActionsPurchase {};
class DailyRewardsPurchase final : public ActionsPurchase {};
/// Its actions switch advertisements off.
class NoAdsPurchase final : public ActionsPurchase {};
/// Offered once, by the starter-pack invoker.
class StarterPackPurchase final : public ActionsPurchase {};

/// Adds gems to the definition's balance and reports them as "GEMS", whichever definition it holds.
class CurrencyPurchase final : public Purchase {
 public:
  static void Describe(Schema<CurrencyPurchase>& s) {
    s.Inherit<Purchase>();
    s.Required("definition", &CurrencyPurchase::definition);
    s.Field("purchaseAmount", &CurrencyPurchase::purchaseAmount);
  }

  void ApplyPurchase() override;

  Ref<CurrencyDefinition> definition;
  int purchaseAmount = 0;
};

/// The offer that the offer popup shows; never saved.
class PurchaseVariable final : public ReferenceVariable<Purchase> {};

void AddPurchaseTypes(TypeList& types);

}  // namespace monetization
