#pragma once

// The scene side of skins. A handler sits on a character's figure and shows skins on it: a mesh skin becomes an
// instance of its template at the slot's attach point (a part of the figure), turned, scaled and moved as the skin
// says, in place of what the slot showed; a colour or texture skin reaches every mesh of the figure through the
// material. The player's handler follows an applicator; a bot's handler dresses its bot at random from the catalogue,
// leaving each slot empty by its own chance. Other features put tools into the right hand through the applicator.

#include "engine/tween/tween.h"
#include "progression/skins/skins.h"

namespace world {
class GlobalAIManager;
}

namespace progression {

using SkinAttachPoints = OrderedMap<SkinType, Ref<SceneObject>>;

/// The objects that one character shows for its mesh skins, one per slot.
class PlacedSkins {
 public:
  /// Replaces the slot's object by an instance of the skin at the slot's attach point; none when the slot has no
  /// attach point or the skin no template. A pet starts its flight.
  SceneObject* Place(const SkinAttachPoints& attachPoints, SkinType type, const MeshSkin& skin, bool removeOld = true);
  /// Destroys the slot's object, if any.
  void Remove(SkinType type);
  [[nodiscard]] SceneObject* Placed(SkinType type) const;

 private:
  OrderedMap<SkinType, Ref<SceneObject>> placed;
};

/// Shows an applicator's skins on the figure it sits on, loading the applicator when asked.
class PlayerSkinHandler final : public Component {
 public:
  static void Describe(Schema<PlayerSkinHandler>& s);

  [[nodiscard]] SceneObject* Placed(SkinType type) const { return instancedSkinsMap.Placed(type); }

  Ref<SkinApplicator> skinApplicator;
  /// The meshes that take the applicator's material; the whole figure when empty.
  std::vector<Ref<SceneObject>> meshRenderer;
  SkinAttachPoints targetTransformMap;
  bool loadApplicator = false;

 private:
  void OnCreate() override;
  void OnDestroy() override;
  void OnSkinChanged(SkinType type, Skin* skin);
  void PutMaterialOnRenderers();

  PlacedSkins instancedSkinsMap;
};

/// Dresses a bot at random from the catalogue, in a material of its own.
class BotSkinHandler final : public Component {
 public:
  static void Describe(Schema<BotSkinHandler>& s);

  /// BODY, LEGS, FACE and COLOR from the catalogue, then each slot with an attach point, which stays empty when its
  /// chance (0 to 100) is at least a draw from 0 to 100.
  void DressAtRandom();
  void SetSkin(SkinType type, Skin* skin);
  [[nodiscard]] SceneObject* Placed(SkinType type) const { return instancedSkinsMap.Placed(type); }

  Ref<SceneObject> meshRenderer;
  Ref<SkinsData> skinsData;
  OrderedMap<SkinType, int> emptySkinChanceMap;
  SkinAttachPoints targetTransformMap;
  bool createRandomSkinOnAwake = true;
  MaterialProperties material;

 private:
  void OnCreate() override;

  PlacedSkins instancedSkinsMap;
};

/// Gives every bot that a bot manager spawns a BotSkinHandler, with attach points found by path from the bot's root.
class BotSkinDresser final : public Component {
 public:
  static void Describe(Schema<BotSkinDresser>& s);

  Ref<world::GlobalAIManager> bots;
  Ref<SkinsData> skinsData;
  OrderedMap<SkinType, int> emptySkinChanceMap;
  /// Paths below the bot's root, such as "Figure/Head".
  OrderedMap<SkinType, std::string> attachPaths;
  /// Below the bot's root: the figure whose meshes take the bot's material.
  std::string figurePath = "Figure";

 private:
  void OnUpdate() override;
};

/// A display character that shows the mesh skins it is handed, in its own material.
class SimpleBotSkinHandler final : public Component {
 public:
  static void Describe(Schema<SimpleBotSkinHandler>& s);

  void ApplyMeshSkin(SkinType type, MeshSkin& skin);

  MaterialProperties material;
  std::vector<Ref<SceneObject>> meshRenderer;
  SkinAttachPoints targetTransformMap;

 private:
  void OnCreate() override;

  PlacedSkins instancedSkinsMap;
};

/// Bobs a pet up and down over its place, for good.
class Pet final : public Component {
 public:
  static void Describe(Schema<Pet>& s);

  void StartFly();

  float flightHeight = 0.25f;
  float flightDuration = 1.2f;
  Ease flightEase = Ease::InOutSine;
  Vec3 startVector{0}, endVector{0};

 private:
  void OnDestroy() override;

  Tween tweener;
};

/// Loads an applicator when the scene starts.
class ApplicatorLoader final : public Component {
 public:
  static void Describe(Schema<ApplicatorLoader>& s) { s.Required("applicator", &ApplicatorLoader::applicator); }

  Ref<SkinApplicator> applicator;

 private:
  void OnCreate() override { applicator->Load(); }
};

/// Unlocks its skin when a scene event calls Unlock.
class SkinUnlocker final : public Component {
 public:
  static void Describe(Schema<SkinUnlocker>& s) {
    s.Required("skin", &SkinUnlocker::skin);
    s.Method("Unlock", &SkinUnlocker::Unlock);
  }
  void Unlock() { skin->Unlock(); }

  Ref<Skin> skin;
};

void AddSkinHandlerTypes(TypeList& types);

}  // namespace progression
