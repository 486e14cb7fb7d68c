#pragma once

// The garden's authored records: items, seeds, fruits, seed-shop stock, tools and the garden tuning. Each record sits
// inside a small container asset; one DescriptionsLibrary lists every container, sorts the records by kind at start-up
// and answers look-ups by id. Records are plain values read from content; a container checks its record when content
// loads, so bad numbers are reported by `author check` and never reach the garden.

#include "engine/audio/audio.h"
#include "framework/identifiers/identifier.h"
#include "garden/layer.h"
#include "shell/startup/initializable.h"

namespace garden {

/// Every record; its id is the id of its identifier asset.
class IDescription {
 public:
  virtual ~IDescription() = default;
  [[nodiscard]] virtual int Id() const = 0;
  /// The template object that shows the item in the world or in the hand; null when none is authored.
  [[nodiscard]] virtual const Template* ItemTemplate() const { return nullptr; }
};

/// The id of an identifier, or 0 when content leaves it out.
inline int IdOf(const Ref<IdentifierContainer>& identifier) { return identifier ? identifier->Id() : 0; }

/// A generic item: anything the bag can hold that is not a seed, fruit or tool.
struct ItemDescription : IDescription {
  static void Describe(Schema<ItemDescription>& s);
  [[nodiscard]] int Id() const override { return IdOf(_identifier); }
  [[nodiscard]] const Template* ItemTemplate() const override { return _itemTemplate; }

  Ref<ItemIdentifier> _identifier;
  Ref<ItemTypeIdentifier> _type;
  std::string Name, Description;
  Sprite Icon;
  Ref<Template> _itemTemplate;
};

/// What an item lets its holder do.
struct ItemAbilityDescription : IDescription {
  static void Describe(Schema<ItemAbilityDescription>& s);
  [[nodiscard]] int Id() const override { return IdOf(_identifier); }
  [[nodiscard]] const std::vector<Ref<AbilitiesIdentifier>>& AbilityIdentifier() const { return _abilitiesIdentifiers; }

  Ref<ItemIdentifier> _identifier;
  std::vector<Ref<AbilitiesIdentifier>> _abilitiesIdentifiers;
};

/// One weighted entry of a seed's fruit list; chances are relative weights.
struct FruitLoot {
  static void Describe(Schema<FruitLoot>& s);
  [[nodiscard]] int Id() const { return IdOf(_identifier); }

  Ref<ItemIdentifier> _identifier;
  float Chance = 1;
};

/// A price range in one currency.
struct PriceDescription {
  static void Describe(Schema<PriceDescription>& s);
  [[nodiscard]] int CurrencyId() const { return IdOf(_currencyIdentifier); }

  Ref<CurrencyIdentifier> _currencyIdentifier;
  int MinPurchasePrice = 0, MaxPurchasePrice = 0;
};

/// A fruit: how long it grows on its plant, what it weighs, and what one kilogram sells for.
struct FruitDescription : IDescription {
  static void Describe(Schema<FruitDescription>& s);
  [[nodiscard]] int Id() const override { return IdOf(_identifier); }
  [[nodiscard]] int Type() const { return IdOf(_itemType); }
  [[nodiscard]] int RarityId() const { return IdOf(rarityId); }
  [[nodiscard]] const Template* ItemTemplate() const override { return _template; }

  Ref<ItemIdentifier> _identifier;
  Ref<ItemTypeIdentifier> _itemType;
  /// Shown in the bag, in the current language.
  Term Name;
  std::string Description;
  Sprite Icon;
  Ref<RarityIdentifier> rarityId;
  Ref<Template> _template;
  float MinGrowTime = 5, MaxGrowTime = 10;
  float MinWeight = 0.1f, MaxWeight = 1;
  int SellPrice = 1;
};

/// A seed: the plant it grows into, how many fruits it carries at once and gives in all, and which fruits.
struct SeedDescription : IDescription {
  static void Describe(Schema<SeedDescription>& s);
  [[nodiscard]] int Id() const override { return IdOf(_identifier); }
  [[nodiscard]] int Type() const { return IdOf(_itemType); }
  [[nodiscard]] int RarityId() const { return IdOf(rarityId); }
  [[nodiscard]] const Template* ItemTemplate() const override { return _plantTemplate; }
  [[nodiscard]] const Template* SeedTemplate() const { return seedTemplate; }

  Ref<ItemIdentifier> _identifier;
  Ref<ItemTypeIdentifier> _itemType;
  Term _name, _description;
  float MinGrowTime = 10, MaxGrowTime = 20;
  float MinPower = 1, MaxPower = 1;
  int MaxFruitsToGrow = 10;
  int FruitsPerGrowthCycle = 1;
  std::vector<FruitLoot> Fruits;
  Ref<RarityIdentifier> rarityId;
  Sprite Icon;
  /// The plant's view; its branches hold the fruits.
  Ref<Template> _plantTemplate;
  /// Held in the hand while the seed is equipped.
  Ref<Template> seedTemplate;
  /// How many branches the plant's view has; at least FruitsPerGrowthCycle.
  int Branches = 1;
};

/// A seed-shop entry: which seed, in packs of what size, for what prices.
struct SeedStockDescription : IDescription {
  static void Describe(Schema<SeedStockDescription>& s);
  [[nodiscard]] int Id() const override { return IdOf(_itemIdentifier); }
  [[nodiscard]] int RarityId() const { return IdOf(_rarityId); }

  Ref<ItemIdentifier> _itemIdentifier;
  Ref<RarityIdentifier> _rarityId;
  bool IsStackable = true;
  bool IsUnique = false;
  std::vector<PriceDescription> PriceDescriptions;
  int MixSizeStock = 1, MaxSizeStock = 1;
};

/// A tool such as the shovel.
struct ToolDescription : IDescription {
  static void Describe(Schema<ToolDescription>& s);
  [[nodiscard]] int Id() const override { return IdOf(_identifier); }
  [[nodiscard]] int Type() const { return IdOf(_itemTypeIdentifier); }
  [[nodiscard]] const Template* ItemTemplate() const override { return _toolTemplate; }

  Ref<ItemIdentifier> _identifier;
  Ref<ItemTypeIdentifier> _itemTypeIdentifier;
  /// Shown in the bag, in the current language.
  Term Name;
  std::string Description;
  Sprite Icon;
  Ref<Template> _toolTemplate;
  std::vector<Ref<AbilitiesIdentifier>> Abilities;
};

/// The garden's tuning: fruit delays, the growth animation's steps, and the scales that follow a fruit's weight.
struct GardenServiceDescription : IDescription {
  static constexpr int kGardenServiceId = 683731972;

  static void Describe(Schema<GardenServiceDescription>& s);
  [[nodiscard]] int Id() const override { return IdOf(_identifier); }

  /// A whole number of seconds from 4 to 9.
  [[nodiscard]] float GetDelayGrowFruits() const;
  /// How many frames a growing view waits between rescales: 1 to StepAnimations.
  [[nodiscard]] float GetStep(float currentTime, float totalTime) const;
  [[nodiscard]] float GetScaleByWeight(float weight) const;
  [[nodiscard]] float GetScaleJumpFactorAnimation(float weight) const;

  Ref<ServiceIdentifier> _identifier;
  Curve _stepAnimationGrowFruits;
  int StepAnimations = 20;
  float ScaleAnimationFactor = 0;
  float a = 1.5f, b = 1.5f, w0 = 1.5f;
  float weightFactor = 0.3f, baseScale = 0.3f;
};

void CheckDescription(const ItemDescription& record, Checks& checks);
void CheckDescription(const ItemAbilityDescription& record, Checks& checks);
void CheckDescription(const FruitDescription& record, Checks& checks);
void CheckDescription(const SeedDescription& record, Checks& checks);
void CheckDescription(const SeedStockDescription& record, Checks& checks);
void CheckDescription(const ToolDescription& record, Checks& checks);
void CheckDescription(const GardenServiceDescription& record, Checks& checks);

/// A data asset that holds one record.
class Description : public Asset {
 public:
  [[nodiscard]] virtual const IDescription& GetDescription() const = 0;
};

template <class T>
class DescriptionContainer : public Description {
 public:
  static void Describe(Schema<DescriptionContainer>& s) {
    s.Required("description", &DescriptionContainer::description);
  }
  [[nodiscard]] const IDescription& GetDescription() const override { return description; }

  T description;

 protected:
  void OnLoaded(Checks& checks) override { CheckDescription(description, checks); }
};

class FruitDescriptionContainer final : public DescriptionContainer<FruitDescription> {};
class GardenServiceDescriptionContainer final : public DescriptionContainer<GardenServiceDescription> {};
class ItemAbilityDescriptionContainer final : public DescriptionContainer<ItemAbilityDescription> {};
class ItemDescriptionContainer final : public DescriptionContainer<ItemDescription> {};
class SeedDescriptionContainer final : public DescriptionContainer<SeedDescription> {};
class SeedStockContainer final : public DescriptionContainer<SeedStockDescription> {};
class SeedStockDescriptionContainer final : public DescriptionContainer<SeedStockDescription> {};
class ToolDescriptionContainer final : public DescriptionContainer<ToolDescription> {};

/// Every record, found by id. `Init` sorts the listed containers by kind, in list order; the Get operations throw
/// "<Kind>Description description with id <id> not found" for an id that no record of that kind has. Two records of
/// one kind with one id are a content error; were one to slip through, the first listed is the one found.
class DescriptionsLibrary {
 public:
  static void Describe(Schema<DescriptionsLibrary>& s) { s.Field("Descriptions", &DescriptionsLibrary::Descriptions); }

  void Init();

  [[nodiscard]] const GardenServiceDescription& GetGardenServiceDescription(int id) const;
  [[nodiscard]] const FruitDescription& GetFruitDescription(int id) const;
  [[nodiscard]] const SeedStockDescription& GetSeedStockDescription(int id) const;
  [[nodiscard]] const ItemAbilityDescription& GetItemAbilityDescription(int id) const;
  [[nodiscard]] const ItemDescription& GetItemDescription(int id) const;
  [[nodiscard]] const SeedDescription& GetSeedDescription(int id) const;
  [[nodiscard]] const ToolDescription& GetToolDescription(int id) const;

  /// The first listed record of any kind with that id; walks the list, so it finds kinds Init does not sort.
  [[nodiscard]] const IDescription* TryGetDescription(int id) const;
  [[nodiscard]] const FruitDescription* FindFruitDescription(int id) const;
  [[nodiscard]] const SeedDescription* FindSeedDescription(int id) const;

  /// In list order.
  [[nodiscard]] const std::vector<const FruitDescription*>& GetAllFruitDescriptions() const {
    return fruitDescriptions.order;
  }
  [[nodiscard]] const std::vector<const SeedStockDescription*>& GetAllSeedStockDescriptions() const {
    return seedStockDescriptions.order;
  }
  [[nodiscard]] const std::vector<const ItemAbilityDescription*>& GetAllItemAbilityDescriptions() const {
    return itemAbilityDescriptions.order;
  }
  [[nodiscard]] const std::vector<const ItemDescription*>& GetAllItemDescriptions() const {
    return itemDescriptions.order;
  }
  [[nodiscard]] const std::vector<const SeedDescription*>& GetAllSeedDescriptions() const {
    return seedDescriptions.order;
  }
  [[nodiscard]] const std::vector<const ToolDescription*>& GetAllToolDescriptions() const {
    return toolDescriptions.order;
  }

  std::vector<Ref<Description>> Descriptions;

 private:
  template <class T>
  struct Kind {
    std::unordered_map<int, const T*> byId;
    std::vector<const T*> order;
    void Add(const T& record) {
      if (byId.try_emplace(record.Id(), &record).second) order.push_back(&record);
    }
  };

  Kind<GardenServiceDescription> gardenServiceDescriptions;
  Kind<FruitDescription> fruitDescriptions;
  Kind<SeedStockDescription> seedStockDescriptions;
  Kind<ItemAbilityDescription> itemAbilityDescriptions;
  Kind<ItemDescription> itemDescriptions;
  Kind<SeedDescription> seedDescriptions;
  Kind<ToolDescription> toolDescriptions;
};

/// The asset that holds the library, edited in place.
class DescriptionsLibraryContainer final : public Asset {
 public:
  static void Describe(Schema<DescriptionsLibraryContainer>& s) {
    s.Field("descriptionsLibrary", &DescriptionsLibraryContainer::descriptionsLibrary);
  }
  [[nodiscard]] DescriptionsLibrary& GetDescriptionsLibrary() { return descriptionsLibrary; }

 protected:
  void OnLoaded(Checks& checks) override;

 private:
  DescriptionsLibrary descriptionsLibrary;
};

/// The sort rank of each rarity, commonest first; an unknown rarity sorts last.
struct ItemExtensions {
  static const std::unordered_map<int, int> RarityOrder;
  static int RarityRank(int rarityId);
};

/// The garden's scene tuning: effects, sounds, the crop button and crop reach.
class GardenSettings final : public shell::InitializableSO {
 public:
  static void Describe(Schema<GardenSettings>& s);
  void Init() override {}

  Ref<Template> SeedPitTemplate;
  Ref<SoundClip> CropFruitAudioClip, PlantFruitAudioClip;
  Ref<Template> CropFruitParticleTemplate, PlantSeedParticleTemplate;
  /// The highlight of a grown fruit.
  Ref<Template> SelectGrowthFruitEffect;
  Term noItemsInInventoryMessage;
  /// True while the crop button is held.
  Ref<BoolVariable> CropButtonVariable;
  /// Crop reach in the horizontal plane.
  float DistanceToAutoCrop = 1;
  Ref<BoolVariable> IsPlayerInGardenBoolVariable;
  float ScaleJumpFactorAnimation = 1.1f;

  /// The translated no-room text; the key itself when no term is set.
  [[nodiscard]] std::string NoItemsInInventoryMessage() const;
};

/// Game-wide numbers: the fruit sale's advertisement multiplier and the garden's save period.
class GameSettings final : public shell::InitializableSO {
 public:
  static void Describe(Schema<GameSettings>& s);
  void Init() override {}

  int MultiplyAdsIncome = 2;
  float SaveIntervalTime = 10;

 protected:
  void OnLoaded(Checks& checks) override;
};

}  // namespace garden
