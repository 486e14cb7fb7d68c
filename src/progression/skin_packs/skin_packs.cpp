#include "progression/skin_packs/skin_packs.h"

#include "engine/physics/physics.h"

namespace progression {

void SkinPurchaseZone::OnUpdate() {
  if (purchase->IsPurchased()) {
    DebugDispatcher::Log(fmt::format("{} is bought: its stand goes", purchase->Name()), Self().Name());
    Self().Destroy();
    return;
  }
  if (isInitialized) return;
  isInitialized = true;
  MakeVisuals();
}

void SkinPurchaseZone::MakeVisuals() {
  if (purchase->ShowOnBot() && simpleBotSkinHandlerTemplate) {
    SceneObject& made = simpleBotSkinHandlerTemplate->Instantiate(botContainer ? botContainer.Get() : &Self());
    made.SetLocalPosition(Vec3(0));
    made.SetRotation(Quat(1, 0, 0, 0));
    bot = made.Get<SimpleBotSkinHandler>();
    if (!bot) DebugDispatcher::LogError("The display character template has no SimpleBotSkinHandler", Self().Name());
    for (const Ref<MeshSkin>& skin : purchase->Skins()) {
      if (bot && skin) bot->ApplyMeshSkin(skin->type, *skin);
    }
  } else if (!purchase->ShowOnBot()) {
    for (const Ref<MeshSkin>& skin : purchase->Skins()) {
      if (!skin || !skin->skinTemplate) continue;
      const auto point = std::ranges::find(targetTransformMap, skin->type, &SkinAttachPoints::value_type::first);
      if (point == targetTransformMap.end() || !point->second) continue;
      SceneObject& attach = *point->second;
      SceneObject& placed = skin->skinTemplate->Instantiate(attach.Position(), Quat(1, 0, 0, 0), &attach);
      placed.SetLocalAngles(attach.Angles());
      placed.SetLocalScale(attach.LocalScale());
      placed.SetLocalPosition(Vec3(0));
      if (auto* pet = placed.Get<Pet>()) pet->StartFly();
      instancedSkins.emplace_back(&placed);
    }
  }
  if (!circleLayout || !purchaseIconTemplate) return;
  for (const Ref<monetization::Purchase>& offer : purchase->AdditionalPurcahases()) {
    if (!offer || offer->Count() != 0) continue;
    SceneObject& made = purchaseIconTemplate->Instantiate(&circleLayout->Self());
    if (auto* sprite = made.Get<WorldSprite>()) sprite->sprite = offer->Icon();
    circleLayout->Add(made);
  }
}

void SkinPurchaseZone::OnTriggerEnter(Collider& other) {
  if (!dynamic_cast<CharacterMover*>(&other)) return;
  currentPurchase->SetValue(Ref<monetization::Purchase>(purchase.Get()));
  openPopupEventChannel->Invoke();
}

void AddSkinPackTypes(TypeList& types) { types.Add<SkinPurchase, SkinPurchaseZone>(); }

}  // namespace progression
