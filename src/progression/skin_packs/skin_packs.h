#pragma once

// Skin packs: offers sold at stands in the world. A stand shows the pack's mesh skins, worn by a display character or
// placed at attach points of their own, with the icons of related offers not yet bought on an arc. Walking into it
// opens the offer popup for the pack; the stand is removed once the pack has been granted exactly once.

#include "monetization/purchases/purchases.h"
#include "progression/skins/skin_handlers.h"
#include "world/props/props.h"

namespace progression {

/// A pack of skins whose grant runs its actions (which unlock and dress the skins).
class SkinPurchase final : public monetization::Purchase {
 public:
  static void Describe(Schema<SkinPurchase>& s) {
    s.Inherit<monetization::Purchase>();
    s.Field("skins", &SkinPurchase::skins);
    s.Field("showOnBot", &SkinPurchase::showOnBot);
    s.Field("additionalPurchases", &SkinPurchase::additionalPurchases);
    s.Field("actions", &SkinPurchase::actions);
  }

  void ApplyPurchase() override { InvokeAll(actions); }
  [[nodiscard]] bool IsPurchased() const { return Count() == 1; }
  [[nodiscard]] const std::vector<Ref<MeshSkin>>& Skins() const { return skins; }
  [[nodiscard]] bool ShowOnBot() const { return showOnBot; }
  [[nodiscard]] const std::vector<Ref<monetization::Purchase>>& AdditionalPurcahases() const {
    return additionalPurchases;
  }

  std::vector<Ref<MeshSkin>> skins;
  bool showOnBot = false;
  std::vector<Ref<monetization::Purchase>> additionalPurchases;
  std::vector<Ref<ScriptableAction>> actions;
};

/// A skin pack's stand: builds its visuals on its first frame, opens the offer popup for the pack when a character
/// walks in, and removes itself once the pack is bought.
class SkinPurchaseZone final : public Component {
 public:
  static void Describe(Schema<SkinPurchaseZone>& s) {
    s.Required("purchase", &SkinPurchaseZone::purchase);
    s.Field("circleLayout", &SkinPurchaseZone::circleLayout);
    s.Required("currentPurchase", &SkinPurchaseZone::currentPurchase);
    s.Required("openPopupEventChannel", &SkinPurchaseZone::openPopupEventChannel);
    s.Field("targetTransformMap", &SkinPurchaseZone::targetTransformMap);
    s.Field("botContainer", &SkinPurchaseZone::botContainer);
    s.Field("purchaseIconTemplate", &SkinPurchaseZone::purchaseIconTemplate);
    s.Field("simpleBotSkinHandlerTemplate", &SkinPurchaseZone::simpleBotSkinHandlerTemplate);
  }

  [[nodiscard]] SimpleBotSkinHandler* Bot() const { return bot.Get(); }
  [[nodiscard]] const std::vector<Ref<SceneObject>>& InstancedSkins() const { return instancedSkins; }

 private:
  void OnUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void MakeVisuals();

  Ref<SkinPurchase> purchase;
  Ref<world::CircleLayout> circleLayout;
  Ref<monetization::PurchaseVariable> currentPurchase;
  Ref<UIVoidEventChannel> openPopupEventChannel;
  SkinAttachPoints targetTransformMap;
  Ref<SceneObject> botContainer;
  Ref<Template> purchaseIconTemplate;
  Ref<Template> simpleBotSkinHandlerTemplate;
  std::vector<Ref<SceneObject>> instancedSkins;
  Ref<SimpleBotSkinHandler> bot;
  bool isInitialized = false;
};

void AddSkinPackTypes(TypeList& types);

}  // namespace progression
