#pragma once

// Skins: cosmetic items that dress a character in thirteen slots. Each skin is an asset; `SkinsData` is the catalogue
// of all skins per slot; a `SkinApplicator` is the dress of one character (the player's is `PlayerSkins`), which knows
// the skin each slot shows and the skin each slot has equipped. Shown and equipped are apart: a preview or a tool in
// the hand changes only what is shown. A saving applicator keeps its equipped IDs in the save document under
// "<APPLICATOR>_<SLOT>", and a skin is owned when the flag under its ID is set. Neither writer saves the document: the
// entries reach storage with the next save.
//
// Materials: our meshes carry their own named properties, so an applicator's `material` is a set of properties that
// the character's handler copies onto every mesh of the figure. A colour skin writes "_SkinColor". A texture skin
// stands in for its picture with one colour, written under its texture property ("_BodyTexture", "_FaceTexture",
// "_LegsTexture"), beside its two replace floats; model parts that say `colorFrom:` that name take it.

#include "engine/render/render.h"
#include "framework/actions/scriptable_action.h"
#include "progression/layer.h"

namespace progression {

enum class SkinType : int32_t {
  FACE = 1,
  BODY,
  LEGS,
  HEAD,
  BACK,
  COLOR,
  HAIR,
  GLASSES,
  NECK,
  RIGHT_HAND,
  FRONT,
  TRAIL,
  PET,
};
inline constexpr int kSkinTypeCount = 13;
/// Every slot, in enum order.
[[nodiscard]] const std::array<SkinType, kSkinTypeCount>& AllSkinTypes();

enum class Rarity : int32_t { COMMON = 1, RARE, EPIC, LEGENDARY };

/// The frame colours of each rarity, for skin buttons, case frames, reward frames and wheel pieces.
struct RarityColor {
  [[nodiscard]] static Color Background(Rarity rarity);
  [[nodiscard]] static Color Border(Rarity rarity);
};

class SkinApplicator;

/// A cosmetic item. Owned when the save document holds true under its `ID`, or from the start when `ownedFromStart`.
class Skin : public Asset {
 public:
  static void Describe(Schema<Skin>& s);

  [[nodiscard]] virtual bool Unlocked() const;
  /// Writes what the skin changes in the applicator's material; a mesh skin leaves the placing to the handlers.
  virtual void ApplySkin(SkinApplicator& applicator) = 0;
  /// Sets the owned flag, reports "SKIN_UNLOCK:<SLOT>:<NAME>" and marks the skin new, every time it is called.
  void Unlock();
  /// Changes `newCount` only when the mark changes.
  void SetIsNew(bool value);
  [[nodiscard]] std::string localizedUnlockDescription() const;

  std::string ID;
  /// The skin's name, as a prize is named.
  Term title;
  Sprite icon;
  /// Given by the class: a HeadSkin is worn on the HEAD.
  SkinType type = SkinType::HEAD;
  Rarity rarity = Rarity::COMMON;
  Ref<IntVariable> newCount;
  bool isNew = false;
  bool notBuyable = false;
  /// Every player has it from the first launch, such as the axe that chopping hands out; nothing is saved for it.
  bool ownedFromStart = false;
  std::string unlockDescription;
  int UnlockPrice = 0;

 protected:
  /// Where content has more than one language, a skin has a title: a case names its prize by it.
  void OnLoaded(Checks& checks) override;
};

/// A skin shown as an object placed at the slot's attach point on the figure.
class MeshSkin : public Skin {
 public:
  static void Describe(Schema<MeshSkin>& s);

  void ApplySkin(SkinApplicator&) override {}

  Ref<Template> skinTemplate;
  Vec3 scale{1}, offset{0};
  /// Local Euler angles in degrees.
  Vec3 rotation{0};
};

class BackSkin final : public MeshSkin {
 public:
  BackSkin() { type = SkinType::BACK; }
};
class FrontSkin final : public MeshSkin {
 public:
  FrontSkin() { type = SkinType::FRONT; }
};
class GlassesSkin final : public MeshSkin {
 public:
  GlassesSkin() { type = SkinType::GLASSES; }
};
class HairSkin final : public MeshSkin {
 public:
  HairSkin() { type = SkinType::HAIR; }
};
class HeadSkin final : public MeshSkin {
 public:
  HeadSkin() { type = SkinType::HEAD; }
};
class NeckSkin final : public MeshSkin {
 public:
  NeckSkin() { type = SkinType::NECK; }
};
class PetSkin final : public MeshSkin {
 public:
  PetSkin() { type = SkinType::PET; }
};
class RightHandSkin final : public MeshSkin {
 public:
  RightHandSkin() { type = SkinType::RIGHT_HAND; }
};

/// A skin that writes a picture's stand-in colour and two replace floats into a material.
class TextureSkin : public Skin {
 public:
  static void Describe(Schema<TextureSkin>& s);

  void ApplySkin(SkinApplicator& applicator) override;
  void ApplySkin(MaterialProperties& material) const;

  float colorReplaceRange = 0.1f;
  float colorReplaceFuzziness = 0;
  /// The picture's stand-in.
  Color texture;

 protected:
  struct PropertyNames {
    std::string_view texture, range, fuzziness;
  };
  [[nodiscard]] virtual PropertyNames Names() const = 0;
};

class BodySkin final : public TextureSkin {
 public:
  BodySkin() { type = SkinType::BODY; }

 private:
  [[nodiscard]] PropertyNames Names() const override {
    return {"_BodyTexture", "_BodyReplaceRange", "_BodyReplaceFuzziness"};
  }
};
class FaceSkin final : public TextureSkin {
 public:
  FaceSkin() { type = SkinType::FACE; }

 private:
  [[nodiscard]] PropertyNames Names() const override {
    return {"_FaceTexture", "_FaceReplaceRange", "_FaceReplaceFuzziness"};
  }
};
class LegsSkin final : public TextureSkin {
 public:
  LegsSkin() { type = SkinType::LEGS; }

 private:
  [[nodiscard]] PropertyNames Names() const override {
    return {"_LegsTexture", "_LegsReplaceRange", "_LegsReplaceFuzziness"};
  }
};

/// A body colour, always owned.
class ColorSkin final : public Skin {
 public:
  static constexpr std::string_view MATERIAL_COLOR_ID = "_SkinColor";
  static void Describe(Schema<ColorSkin>& s);
  ColorSkin() { type = SkinType::COLOR; }

  [[nodiscard]] bool Unlocked() const override { return true; }
  void ApplySkin(SkinApplicator& applicator) override;
  void ApplySkin(MaterialProperties& material) const;

  Color color;
};

/// Copies every colour and float of `material` onto each mesh at or below `root`.
void PutMaterial(const MaterialProperties& material, SceneObject& root);

/// The catalogue: per slot the skins in the order the skins screen shows, and the skin worn when none is equipped.
/// `skinsDictMap` is built when the catalogue loads; a skin is filed under the slot of the list it stands in, and the
/// first of two skins with one ID wins.
class SkinsData final : public Asset {
 public:
  static void Describe(Schema<SkinsData>& s);

  /// The slot's default skin for an empty or unknown ID.
  [[nodiscard]] Skin* GetSkinByGUID(SkinType type, std::string_view id) const;
  /// A uniform pick from the slot's list; none when the list is empty.
  [[nodiscard]] Skin* GetRandomSkin(SkinType type) const;
  [[nodiscard]] const std::vector<Ref<Skin>>& Skins(SkinType type) const;
  [[nodiscard]] Skin* DefaultSkin(SkinType type) const;
  void BakeSkins();

  OrderedMap<SkinType, std::vector<Ref<Skin>>> skinsListMap;
  OrderedMap<SkinType, Ref<Skin>> defaultSkinsMap;
  std::array<std::map<std::string, Ref<Skin>, std::less<>>, kSkinTypeCount> skinsDictMap;

 private:
  void OnLoaded(Checks& checks) override;
};

/// The dress of one character. Its maps cover every slot once it has loaded; a saving one has a save key per slot,
/// the applicator's name and the slot's in upper case joined by "_" unless content names one.
class SkinApplicator final : public Asset {
 public:
  static void Describe(Schema<SkinApplicator>& s);

  /// Shows `skin` (none allowed), raises OnSkinChanged, then lets the skin write its material. Saves nothing.
  void SetSkin(SkinType type, Skin* skin);
  /// Equips an ID (empty for none), into the save document when saving.
  void SetSkinGUID(SkinType type, const std::string& id);
  [[nodiscard]] Skin* GetSkin(SkinType type) const;
  [[nodiscard]] const std::string& EquippedID(SkinType type) const;
  /// Shows and equips what is saved, or the slot's default, which then counts as owned.
  void Load();
  /// Shows the equipped skin again after a preview; nothing when the slot has no equipped ID.
  void SetSkinToSaved(SkinType type);
  void Init() {}

  Event<SkinType, Skin*> OnSkinChanged;
  bool saving = false;
  OrderedMap<SkinType, std::string> saveIDMap;
  std::array<std::string, kSkinTypeCount> GUIDMap;
  std::array<Ref<Skin>, kSkinTypeCount> skinsMap;
  MaterialProperties material;
  Ref<SkinsData> skinsData;

 private:
  void OnLoaded(Checks& checks) override;
};

/// Shows and equips a skin, and takes its new mark off.
class ApplySkinScriptableAction final : public ScriptableAction {
 public:
  static void Describe(Schema<ApplySkinScriptableAction>& s);
  void Invoke() override;

  Ref<SkinApplicator> applicator;
  Ref<Skin> skin;
};

class UnlockSkinScriptableAction final : public ScriptableAction {
 public:
  static void Describe(Schema<UnlockSkinScriptableAction>& s);
  void Invoke() override;

  Ref<Skin> skin;
};

/// Empties a slot, shown and equipped.
class TakeOffSkinScriptableAction final : public ScriptableAction {
 public:
  static void Describe(Schema<TakeOffSkinScriptableAction>& s);
  void Invoke() override;

  Ref<SkinApplicator> applicator;
  SkinType skinType = SkinType::HEAD;
};

void AddSkinTypes(TypeList& types);

}  // namespace progression
