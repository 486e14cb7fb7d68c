/*
 * Turns cosmetic skins into colour and float properties on meshes, and records which skin each
 * slot shows, which it has equipped and which skins are owned. Content fills the catalogue, whose
 * per-slot lookup is baked once on loading. From then on an ID goes in and a skin comes out, with
 * the slot's default as fallback. An applicator passes that skin to its listeners and lets it
 * write into the shared material, which `PutMaterial` later copies to the meshes. Equipped IDs and
 * owned flags go through `SaveSystem`, so the applicator's save keys must be complete before
 * `Load` runs.
 */
#include "progression/skins/skins.h"

#include "engine/content/loader.h"

namespace progression {

namespace {

// Slots count from 1 and arrays from 0, so FACE (1) maps to 0 and PET (13) to 12. A value of 0
// would wrap round to a huge index, which is why callers test `IsSlot` first.
size_t SlotIndex(SkinType type) { return static_cast<size_t>(type) - 1; }

bool IsSlot(SkinType type) { return static_cast<int>(type) >= 1 && static_cast<int>(type) <= kSkinTypeCount; }

// Turns channels of 0 to 255 into an opaque colour of 0 to 1: 0xC0 is 192, which becomes about
// 0.753.
Color Byte(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

}  // namespace

const std::array<SkinType, kSkinTypeCount>& AllSkinTypes() {
  // Built on the first call and shared afterwards. The cast from `i + 1` relies on the enum
  // running from 1 to `kSkinTypeCount` without gaps; a new slot must extend both.
  static const auto all = [] {
    std::array<SkinType, kSkinTypeCount> types{};
    for (int i = 0; i < kSkinTypeCount; ++i) types[static_cast<size_t>(i)] = static_cast<SkinType>(i + 1);
    return types;
  }();
  return all;
}

Color RarityColor::Background(Rarity rarity) {
  switch (rarity) {
    case Rarity::RARE:
      return Byte(0x00, 0xC0, 0xFF);
    case Rarity::EPIC:
      return Byte(0xBF, 0x00, 0xFF);
    case Rarity::LEGENDARY:
      return Byte(0xFF, 0x9A, 0x00);
    // COMMON lands here, and so does a value outside the enum, so a wrong rarity in content still
    // gets a colour.
    default:
      return Byte(0x33, 0xBE, 0x48);
  }
}

Color RarityColor::Border(Rarity rarity) {
  switch (rarity) {
    case Rarity::RARE:
      return Byte(0x1D, 0x3F, 0xB1);
    case Rarity::EPIC:
      return Byte(0x5B, 0x19, 0x71);
    case Rarity::LEGENDARY:
      return Byte(0x7E, 0x50, 0x0A);
    default:
      return Byte(0x25, 0x56, 0x2C);
  }
}

// Skin

void Skin::Describe(Schema<Skin>& s) {
  // `type` and `isNew` are not listed: the constructors of the concrete classes set the first, and
  // `SetIsNew` changes the second, which starts false.
  s.Field("ID", &Skin::ID);
  s.Field("title", &Skin::title);
  s.Field("icon", &Skin::icon);
  s.Field("rarity", &Skin::rarity);
  s.Field("newCount", &Skin::newCount);
  s.Field("notBuyable", &Skin::notBuyable);
  s.Field("ownedFromStart", &Skin::ownedFromStart);
  s.Field("unlockDescription", &Skin::unlockDescription);
  s.Field("UnlockPrice", &Skin::UnlockPrice);
  s.Method("Unlock", &Skin::Unlock);
}

void Skin::OnLoaded(Checks& checks) {
  checks.Expect(title || Localisation::Current().LanguageCount() < 2, "title",
                "a skin is named by a term, as a case names the prize");
}

bool Skin::Unlocked() const {
  if (ownedFromStart) return true;
  bool unlocked = false;
  // Both halves matter: the flag has to be present and also true, so a stored false counts as not
  // owned.
  return SaveSystem::Instance().TryGetBool(ID, unlocked) && unlocked;
}

void Skin::Unlock() {
  SaveSystem::Instance().SetBool(ID, true);
  if (auto* analytics = ServiceLocator::Find<AnalyticsService>()) {
    // Spaces become underscores so that the name is a single token in the event: a skin called
    // "Red Hat" is reported as RED_HAT.
    std::string name = UpperCase(Name());
    std::ranges::replace(name, ' ', '_');
    analytics->NewDesignEvent(fmt::format("SKIN_UNLOCK:{}:{}", EnumName(type), name));
  }
  // If the skin is still marked new from an earlier call, this changes nothing and `newCount`
  // doesn't rise twice.
  SetIsNew(true);
}

void Skin::SetIsNew(bool value) {
  // Keeps `newCount` in step with the marks. From a count of 2, setting true gives 3, setting true
  // again leaves 3, and setting false returns it to 2.
  if (value == isNew) return;
  isNew = value;
  if (newCount) newCount->SetValue(newCount->Value() + (value ? 1 : -1));
}

std::string Skin::localizedUnlockDescription() const {
  return unlockDescription.empty() ? std::string() : Localisation::Current().Translate(unlockDescription);
}

void MeshSkin::Describe(Schema<MeshSkin>& s) {
  s.Inherit<Skin>();
  s.Field("skinTemplate", &MeshSkin::skinTemplate);
  s.Field("scale", &MeshSkin::scale);
  s.Field("offset", &MeshSkin::offset);
  s.Field("rotation", &MeshSkin::rotation);
}

void TextureSkin::Describe(Schema<TextureSkin>& s) {
  s.Inherit<Skin>();
  s.Field("colorReplaceRange", &TextureSkin::colorReplaceRange);
  s.Field("colorReplaceFuzziness", &TextureSkin::colorReplaceFuzziness);
  s.Field("texture", &TextureSkin::texture);
}

namespace {

// Replaces the value under a name, or appends it. `emplace_back` is reached only after the whole
// map has been searched, so repeated changes of skin leave one entry per name. `Value` is deduced
// from both the map and the argument, so the two types must match exactly.
template <class Value>
void SetProperty(OrderedMap<std::string, Value>& map, std::string_view name, Value value) {
  for (auto& [key, held] : map) {
    if (key == name) {
      held = value;
      return;
    }
  }
  map.emplace_back(std::string(name), value);
}

}  // namespace

void TextureSkin::ApplySkin(SkinApplicator& applicator) { ApplySkin(applicator.material); }

// The virtual `Names` decides which three keys are written, so body, face and legs skins can share
// one material without overwriting each other. This overload needs no applicator, which lets a
// bare material be dressed too.
void TextureSkin::ApplySkin(MaterialProperties& material) const {
  const PropertyNames names = Names();
  SetProperty(material.colors, names.texture, texture);
  SetProperty(material.floats, names.range, colorReplaceRange);
  SetProperty(material.floats, names.fuzziness, colorReplaceFuzziness);
}

void ColorSkin::Describe(Schema<ColorSkin>& s) {
  s.Inherit<Skin>();
  s.Field("color", &ColorSkin::color);
}

void ColorSkin::ApplySkin(SkinApplicator& applicator) { ApplySkin(applicator.material); }

void ColorSkin::ApplySkin(MaterialProperties& material) const {
  SetProperty(material.colors, MATERIAL_COLOR_ID, color);
}

// A one-time push: a later change to `material` needs another call to be seen. Properties missing
// from `material` are left as they are on the mesh, not reset.
void PutMaterial(const MaterialProperties& material, SceneObject& root) {
  for (Mesh* mesh : root.GetAllInChildren<Mesh>(true)) {
    for (const auto& [name, color] : material.colors) mesh->SetColor(name, color);
    for (const auto& [name, value] : material.floats) mesh->SetFloat(name, value);
  }
}

// SkinsData

void SkinsData::Describe(Schema<SkinsData>& s) {
  s.Field("skinsListMap", &SkinsData::skinsListMap);
  s.Field("defaultSkinsMap", &SkinsData::defaultSkinsMap);
}

void SkinsData::OnLoaded(Checks& checks) {
  for (const auto& [type, skins] : skinsListMap) {
    for (const Ref<Skin>& skin : skins) {
      // An empty entry in a list passes the check, since `BakeSkins` skips it. Only a real skin
      // without an ID is reported, because it couldn't be looked up or saved by one.
      checks.Expect(!skin || !skin->ID.empty(), "skinsListMap", fmt::format("a skin of {} has no ID", EnumName(type)));
    }
  }
  BakeSkins();
}

void SkinsData::BakeSkins() {
  // Clearing first lets the lookup be rebuilt after the lists change, without keeping skins that
  // have left them.
  for (auto& slot : skinsDictMap) slot.clear();
  for (const auto& [type, skins] : skinsListMap) {
    if (!IsSlot(type)) continue;
    for (const Ref<Skin>& skin : skins) {
      // `try_emplace` leaves an existing entry alone, which is what makes the first of two equal
      // IDs win.
      if (skin) skinsDictMap[SlotIndex(type)].try_emplace(skin->ID, skin);
    }
  }
}

Skin* SkinsData::DefaultSkin(SkinType type) const {
  for (const auto& [slot, skin] : defaultSkinsMap) {
    if (slot == type) return skin.Get();
  }
  return nullptr;
}

Skin* SkinsData::GetSkinByGUID(SkinType type, std::string_view id) const {
  // The slot test has to come before the array access below. For a type outside the enum the
  // result is whatever `DefaultSkin` holds for it, normally null.
  if (id.empty() || !IsSlot(type)) return DefaultSkin(type);
  const auto& slot = skinsDictMap[SlotIndex(type)];
  const auto found = slot.find(id);
  // A default skin that isn't in the slot's list is still reached by its own ID: the search fails
  // and the fallback returns it. The result is null when the slot has no default either.
  return found == slot.end() ? DefaultSkin(type) : found->second.Get();
}

const std::vector<Ref<Skin>>& SkinsData::Skins(SkinType type) const {
  // A static empty list gives callers a reference that stays valid when the slot has no entry.
  static const std::vector<Ref<Skin>> none;
  for (const auto& [slot, skins] : skinsListMap) {
    if (slot == type) return skins;
  }
  return none;
}

Skin* SkinsData::GetRandomSkin(SkinType type) const {
  const std::vector<Ref<Skin>>& skins = Skins(type);
  if (skins.empty()) return nullptr;
  // Relies on `Range` leaving out its upper bound: with three skins the valid indices are 0 to 2.
  // The pick can still be null if the chosen list entry is empty.
  return skins[static_cast<size_t>(Random().Range(0, static_cast<int>(skins.size())))].Get();
}

// SkinApplicator

void SkinApplicator::Describe(Schema<SkinApplicator>& s) {
  s.Field("saving", &SkinApplicator::saving);
  s.Field("saveIDMap", &SkinApplicator::saveIDMap);
  s.Field("material", &SkinApplicator::material);
  s.Required("skinsData", &SkinApplicator::skinsData);
  s.Method("Load", &SkinApplicator::Load);
}

void SkinApplicator::OnLoaded(Checks&) {
  if (!saving) {
    // With no keys left, `Load` has nothing to go through, so an applicator that doesn't save is
    // dressed only by direct calls.
    saveIDMap.clear();
    return;
  }
  // Rebuilds the map in enum order with one key per slot. A key given by content is kept;
  // otherwise an applicator named "Hero" gets HERO_HEAD for its head slot. Because the name is
  // part of the key, renaming the asset makes it look under different keys and miss what was saved
  // before.
  OrderedMap<SkinType, std::string> completed;
  for (const SkinType type : AllSkinTypes()) {
    const auto given = std::ranges::find(saveIDMap, type, &std::pair<SkinType, std::string>::first);
    completed.emplace_back(
        type, given != saveIDMap.end() ? given->second : fmt::format("{}_{}", UpperCase(Name()), EnumName(type)));
  }
  saveIDMap = std::move(completed);
}

void SkinApplicator::SetSkin(SkinType type, Skin* skin) {
  if (!IsSlot(type)) return;
  // The slot is updated before the event, so a listener calling `GetSkin` gets the new skin. The
  // material is written after the event, so a listener reading it there still finds the previous
  // values. A null skin leaves the material as it was.
  skinsMap[SlotIndex(type)] = skin;
  OnSkinChanged.Invoke(type, skin);
  if (skin) skin->ApplySkin(*this);
}

void SkinApplicator::SetSkinGUID(SkinType type, const std::string& id) {
  if (!IsSlot(type)) return;
  // The ID in memory changes even when nothing is saved, so `EquippedID` and `SetSkinToSaved` work
  // for every applicator.
  GUIDMap[SlotIndex(type)] = id;
  if (!saving) return;
  for (const auto& [slot, key] : saveIDMap) {
    if (slot == type) SaveSystem::Instance().SetString(key, id);
  }
}

Skin* SkinApplicator::GetSkin(SkinType type) const { return IsSlot(type) ? skinsMap[SlotIndex(type)].Get() : nullptr; }

// Returns a reference to the live entry, so its text changes with the next `SetSkinGUID` for that
// slot. Copy it to keep the old value.
const std::string& SkinApplicator::EquippedID(SkinType type) const {
  static const std::string none;
  return IsSlot(type) ? GUIDMap[SlotIndex(type)] : none;
}

void SkinApplicator::Load() {
  for (const auto& [type, key] : saveIDMap) {
    if (!IsSlot(type)) continue;
    std::string id;
    // A missing key leaves `id` empty, which the catalogue answers with the slot's default.
    SaveSystem::Instance().TryGetString(key, id);
    GUIDMap[SlotIndex(type)] = id;
    Skin* skin = skinsData->GetSkinByGUID(type, id);
    SetSkin(type, skin);
    if (skin) {
      // Writes back the ID of the skin really found. If the save holds "old", which the catalogue
      // lacks, and the default is "base", then "base" replaces it in memory and in the save, and
      // is flagged as owned just below.
      SetSkinGUID(type, skin->ID);
      if (saving) SaveSystem::Instance().SetBool(skin->ID, true);
    } else {
      SetSkinGUID(type, {});
    }
  }
}

void SkinApplicator::SetSkinToSaved(SkinType type) {
  const std::string& id = EquippedID(type);
  // An empty ID bares the slot here, whereas `Load` would put on the default. An ID the catalogue
  // lacks shows the default but leaves the equipped ID unchanged.
  SetSkin(type, id.empty() ? nullptr : skinsData->GetSkinByGUID(type, id));
}

// Actions

void ApplySkinScriptableAction::Describe(Schema<ApplySkinScriptableAction>& s) {
  s.Inherit<ScriptableAction>();
  s.Required("applicator", &ApplySkinScriptableAction::applicator);
  s.Required("skin", &ApplySkinScriptableAction::skin);
}

void ApplySkinScriptableAction::Invoke() {
  applicator->SetSkin(skin->type, skin.Get());
  applicator->SetSkinGUID(skin->type, skin->ID);
  skin->SetIsNew(false);
}

void UnlockSkinScriptableAction::Describe(Schema<UnlockSkinScriptableAction>& s) {
  s.Inherit<ScriptableAction>();
  s.Required("skin", &UnlockSkinScriptableAction::skin);
}

// Grants the skin without showing or equipping it; that takes an `ApplySkinScriptableAction`.
void UnlockSkinScriptableAction::Invoke() { skin->Unlock(); }

void TakeOffSkinScriptableAction::Describe(Schema<TakeOffSkinScriptableAction>& s) {
  s.Inherit<ScriptableAction>();
  s.Required("applicator", &TakeOffSkinScriptableAction::applicator);
  s.Field("skinType", &TakeOffSkinScriptableAction::skinType);
}

// Both calls are needed: with only the first, the equipped ID would remain and `SetSkinToSaved` or
// the next `Load` would bring the skin back.
void TakeOffSkinScriptableAction::Invoke() {
  applicator->SetSkin(skinType, nullptr);
  applicator->SetSkinGUID(skinType, {});
}

void AddSkinTypes(TypeList& types) {
  types.Add<BackSkin, FrontSkin, GlassesSkin, HairSkin, HeadSkin, NeckSkin, PetSkin, RightHandSkin, BodySkin, FaceSkin,
            LegsSkin, ColorSkin, SkinsData, SkinApplicator, ApplySkinScriptableAction, UnlockSkinScriptableAction,
            TakeOffSkinScriptableAction>();
}

}  // namespace progression
