#include "progression/skins/skin_handlers.h"

#include "engine/tween/scene_tweens.h"
#include "world/bots/bots.h"

namespace progression {

namespace {

template <class Value>
const Value* FindSlot(const OrderedMap<SkinType, Value>& map, SkinType type) {
  for (const auto& [slot, value] : map) {
    if (slot == type) return &value;
  }
  return nullptr;
}

void PutOnRenderers(const MaterialProperties& material, const std::vector<Ref<SceneObject>>& renderers,
                    SceneObject& fallback) {
  if (renderers.empty()) return PutMaterial(material, fallback);
  for (const Ref<SceneObject>& renderer : renderers) {
    if (renderer) PutMaterial(material, *renderer);
  }
}

}  // namespace

// PlacedSkins

SceneObject* PlacedSkins::Place(const SkinAttachPoints& attachPoints, SkinType type, const MeshSkin& skin,
                                bool removeOld) {
  if (removeOld) Remove(type);
  const Ref<SceneObject>* point = FindSlot(attachPoints, type);
  if (!point || !*point || !skin.skinTemplate) return nullptr;
  SceneObject& attach = **point;
  SceneObject& instance = skin.skinTemplate->Instantiate(attach.Position(), Quat(1, 0, 0, 0));
  instance.SetParent(&attach, SceneObject::Keep::WorldPose);
  instance.SetLocalAngles(skin.rotation);
  instance.SetLocalScale(skin.scale);
  instance.SetLocalPosition(instance.LocalPosition() + skin.offset);
  instance.layer = attach.layer;
  const auto held = std::ranges::find(placed, type, &std::pair<SkinType, Ref<SceneObject>>::first);
  if (held != placed.end()) {
    held->second = &instance;
  } else {
    placed.emplace_back(type, &instance);
  }
  if (auto* pet = instance.Get<Pet>()) pet->StartFly();
  return &instance;
}

void PlacedSkins::Remove(SkinType type) {
  for (auto& [slot, held] : placed) {
    if (slot == type && held) {
      held->Destroy();
      held = nullptr;
    }
  }
}

SceneObject* PlacedSkins::Placed(SkinType type) const {
  const Ref<SceneObject>* held = FindSlot(placed, type);
  return held ? held->Get() : nullptr;
}

// PlayerSkinHandler

void PlayerSkinHandler::Describe(Schema<PlayerSkinHandler>& s) {
  s.Required("skinApplicator", &PlayerSkinHandler::skinApplicator);
  s.Field("meshRenderer", &PlayerSkinHandler::meshRenderer);
  s.Field("targetTransformMap", &PlayerSkinHandler::targetTransformMap);
  s.Field("loadApplicator", &PlayerSkinHandler::loadApplicator);
}

void PlayerSkinHandler::OnCreate() {
  skinApplicator->OnSkinChanged.AddListener(this, &PlayerSkinHandler::OnSkinChanged);
  if (loadApplicator) {
    skinApplicator->Load();
  } else {
    // A figure that comes after the load shows what the applicator already shows.
    for (const SkinType type : AllSkinTypes()) {
      if (auto* mesh = dynamic_cast<MeshSkin*>(skinApplicator->GetSkin(type))) {
        instancedSkinsMap.Place(targetTransformMap, type, *mesh);
      }
    }
  }
  PutMaterialOnRenderers();
}

void PlayerSkinHandler::OnDestroy() { skinApplicator->OnSkinChanged.RemoveListeners(this); }

void PlayerSkinHandler::OnSkinChanged(SkinType type, Skin* skin) {
  if (auto* mesh = dynamic_cast<MeshSkin*>(skin)) {
    instancedSkinsMap.Place(targetTransformMap, type, *mesh);
  } else if (!skin) {
    instancedSkinsMap.Remove(type);
  } else {
    // The applicator writes the shared material after this call; the skin's own write is the same one.
    skin->ApplySkin(*skinApplicator);
    PutMaterialOnRenderers();
  }
}

void PlayerSkinHandler::PutMaterialOnRenderers() { PutOnRenderers(skinApplicator->material, meshRenderer, Self()); }

// BotSkinHandler

void BotSkinHandler::Describe(Schema<BotSkinHandler>& s) {
  s.Field("meshRenderer", &BotSkinHandler::meshRenderer);
  s.Required("skinsData", &BotSkinHandler::skinsData);
  s.Field("emptySkinChanceMap", &BotSkinHandler::emptySkinChanceMap);
  s.Field("targetTransformMap", &BotSkinHandler::targetTransformMap);
  s.Field("createRandomSkinOnAwake", &BotSkinHandler::createRandomSkinOnAwake);
  s.Method("DressAtRandom", &BotSkinHandler::DressAtRandom);
}

void BotSkinHandler::OnCreate() {
  if (createRandomSkinOnAwake && skinsData) DressAtRandom();
}

void BotSkinHandler::DressAtRandom() {
  if (!skinsData) return;
  for (const SkinType type : {SkinType::BODY, SkinType::LEGS, SkinType::FACE, SkinType::COLOR}) {
    SetSkin(type, skinsData->GetRandomSkin(type));
  }
  for (const auto& [type, point] : targetTransformMap) {
    const int* chance = FindSlot(emptySkinChanceMap, type);
    if (chance && *chance > 0) {
      RandomSource draw(SystemRandom().NextBits());
      if (*chance >= draw.Range(0, 101)) continue;
    }
    SetSkin(type, skinsData->GetRandomSkin(type));
  }
}

void BotSkinHandler::SetSkin(SkinType type, Skin* skin) {
  if (auto* mesh = dynamic_cast<MeshSkin*>(skin)) {
    instancedSkinsMap.Place(targetTransformMap, type, *mesh);
    return;
  }
  if (!skin) return instancedSkinsMap.Remove(type);
  if (auto* texture = dynamic_cast<TextureSkin*>(skin)) texture->ApplySkin(material);
  if (auto* color = dynamic_cast<ColorSkin*>(skin)) color->ApplySkin(material);
  PutMaterial(material, meshRenderer ? *meshRenderer : Self());
}

// BotSkinDresser

void BotSkinDresser::Describe(Schema<BotSkinDresser>& s) {
  s.Required("bots", &BotSkinDresser::bots);
  s.Required("skinsData", &BotSkinDresser::skinsData);
  s.Field("emptySkinChanceMap", &BotSkinDresser::emptySkinChanceMap);
  s.Field("attachPaths", &BotSkinDresser::attachPaths);
  s.Field("figurePath", &BotSkinDresser::figurePath);
}

void BotSkinDresser::OnUpdate() {
  for (const Ref<world::HomerBrain>& brain : bots->Workers()) {
    if (!brain) continue;
    SceneObject& bot = brain->Self();
    if (bot.Get<BotSkinHandler>()) continue;
    auto& handler = bot.Add<BotSkinHandler>();
    handler.skinsData = skinsData;
    handler.emptySkinChanceMap = emptySkinChanceMap;
    handler.meshRenderer = bot.Find(figurePath);
    for (const auto& [type, path] : attachPaths) {
      if (SceneObject* point = bot.Find(path)) handler.targetTransformMap.emplace_back(type, point);
    }
    handler.DressAtRandom();
  }
}

// SimpleBotSkinHandler

void SimpleBotSkinHandler::Describe(Schema<SimpleBotSkinHandler>& s) {
  s.Field("material", &SimpleBotSkinHandler::material);
  s.Field("meshRenderer", &SimpleBotSkinHandler::meshRenderer);
  s.Field("targetTransformMap", &SimpleBotSkinHandler::targetTransformMap);
}

void SimpleBotSkinHandler::OnCreate() { PutOnRenderers(material, meshRenderer, Self()); }

void SimpleBotSkinHandler::ApplyMeshSkin(SkinType type, MeshSkin& skin) {
  instancedSkinsMap.Place(targetTransformMap, type, skin, false);
}

// Pet

void Pet::Describe(Schema<Pet>& s) {
  s.Field("flightHeight", &Pet::flightHeight);
  s.Field("flightDuration", &Pet::flightDuration);
  s.Field("flightEase", &Pet::flightEase);
}

void Pet::StartFly() {
  tweener.Kill();
  startVector = Self().LocalPosition();
  endVector = startVector + Vec3(0, flightHeight, 0);
  tweener = MoveLocalTo(Self(), endVector, flightDuration);
  tweener.SetEase(flightEase).SetLoops(-1, LoopType::Yoyo);
}

void Pet::OnDestroy() { tweener.Kill(); }

void AddSkinHandlerTypes(TypeList& types) {
  types.Add<PlayerSkinHandler, BotSkinHandler, BotSkinDresser, SimpleBotSkinHandler, Pet, ApplicatorLoader,
            SkinUnlocker>();
}

}  // namespace progression
