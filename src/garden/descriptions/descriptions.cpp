/*
 * Binds the garden's records to their content fields, checks their numbers, and finds them by id.
 * When content loads, each container passes its record to the matching CheckDescription overload,
 * and the library container then checks the list as a whole. Init later sorts the listed records
 * into one map per kind, and the Get and Find operations read just those maps, so they find
 * nothing until Init has run. The maps hold pointers into the containers and no copies. The growth
 * and scale formulas and the rarity ranks are here too.
 */
#include "garden/descriptions/descriptions.h"

#include <set>
#include <typeindex>

#include "framework/identifiers/identifier_maps.h"

namespace garden {

void ItemDescription::Describe(Schema<ItemDescription>& s) {
  // Required because Id() falls back to 0 without an identifier. Two records of one kind that both
  // lack it would share id 0, and Kind::Add would keep just the first.
  s.Required("_identifier", &ItemDescription::_identifier);
  s.Field("_type", &ItemDescription::_type);
  s.Field("Name", &ItemDescription::Name);
  s.Field("Description", &ItemDescription::Description);
  s.Field("Icon", &ItemDescription::Icon);
  s.Field("_itemTemplate", &ItemDescription::_itemTemplate);
}

void ItemAbilityDescription::Describe(Schema<ItemAbilityDescription>& s) {
  s.Required("_identifier", &ItemAbilityDescription::_identifier);
  s.Field("_abilitiesIdentifiers", &ItemAbilityDescription::_abilitiesIdentifiers);
}

void FruitLoot::Describe(Schema<FruitLoot>& s) {
  s.Required("_identifier", &FruitLoot::_identifier);
  // The quoted field name and the member name are separate and may differ, as `_chance` and Chance
  // do here. Content follows the quoted name, so renaming the member must leave the string alone.
  s.Field("_chance", &FruitLoot::Chance);
}

void PriceDescription::Describe(Schema<PriceDescription>& s) {
  s.Required("_currencyIdentifier", &PriceDescription::_currencyIdentifier);
  s.Field("_minPurchasePrice", &PriceDescription::MinPurchasePrice);
  s.Field("_maxPurchasePrice", &PriceDescription::MaxPurchasePrice);
}

void FruitDescription::Describe(Schema<FruitDescription>& s) {
  s.Required("_identifier", &FruitDescription::_identifier);
  s.Required("_itemType", &FruitDescription::_itemType);
  s.Field("_name", &FruitDescription::Name);
  s.Field("_description", &FruitDescription::Description);
  s.Field("_icon", &FruitDescription::Icon);
  s.Required("rarityId", &FruitDescription::rarityId);
  s.Field("_template", &FruitDescription::_template);
  s.Field("_minGrowTime", &FruitDescription::MinGrowTime);
  s.Field("_maxGrowTime", &FruitDescription::MaxGrowTime);
  s.Field("_minWeight", &FruitDescription::MinWeight);
  s.Field("_maxWeight", &FruitDescription::MaxWeight);
  s.Field("_sellPrice", &FruitDescription::SellPrice);
}

void SeedDescription::Describe(Schema<SeedDescription>& s) {
  s.Required("_identifier", &SeedDescription::_identifier);
  s.Required("_itemType", &SeedDescription::_itemType);
  s.Field("_name", &SeedDescription::_name);
  s.Field("_description", &SeedDescription::_description);
  s.Field("_minGrowTime", &SeedDescription::MinGrowTime);
  s.Field("_maxGrowTime", &SeedDescription::MaxGrowTime);
  s.Field("_minPower", &SeedDescription::MinPower);
  s.Field("_maxPower", &SeedDescription::MaxPower);
  s.Field("_maxFruitsToGrow", &SeedDescription::MaxFruitsToGrow);
  s.Field("_fruitsPerGrowthCycle", &SeedDescription::FruitsPerGrowthCycle);
  s.Field("_fruits", &SeedDescription::Fruits);
  s.Required("rarityId", &SeedDescription::rarityId);
  s.Field("_icon", &SeedDescription::Icon);
  s.Field("_plantTemplate", &SeedDescription::_plantTemplate);
  s.Field("seedTemplate", &SeedDescription::seedTemplate);
  s.Field("branches", &SeedDescription::Branches);
}

void SeedStockDescription::Describe(Schema<SeedStockDescription>& s) {
  s.Required("_itemIdentifier", &SeedStockDescription::_itemIdentifier);
  s.Required("_rarityId", &SeedStockDescription::_rarityId);
  s.Field("_isStackable", &SeedStockDescription::IsStackable);
  s.Field("_isUnique", &SeedStockDescription::IsUnique);
  s.Field("_priceDescriptions", &SeedStockDescription::PriceDescriptions);
  // The lower end of the pack size; CheckDescription holds it between 1 and MaxSizeStock.
  s.Field("_mixSizeStock", &SeedStockDescription::MixSizeStock);
  s.Field("_maxSizeStock", &SeedStockDescription::MaxSizeStock);
}

void ToolDescription::Describe(Schema<ToolDescription>& s) {
  s.Required("_identifier", &ToolDescription::_identifier);
  s.Required("_itemTypeIdentifier", &ToolDescription::_itemTypeIdentifier);
  s.Field("_name", &ToolDescription::Name);
  s.Field("_description", &ToolDescription::Description);
  s.Field("_icon", &ToolDescription::Icon);
  s.Field("_toolTemplate", &ToolDescription::_toolTemplate);
  s.Field("_abilities", &ToolDescription::Abilities);
}

void GardenServiceDescription::Describe(Schema<GardenServiceDescription>& s) {
  s.Required("_identifier", &GardenServiceDescription::_identifier);
  s.Field("_stepAnimationGrowFruits", &GardenServiceDescription::_stepAnimationGrowFruits);
  s.Field("StepAnimations", &GardenServiceDescription::StepAnimations);
  s.Field("ScaleAnimationFactor", &GardenServiceDescription::ScaleAnimationFactor);
  s.Field("a", &GardenServiceDescription::a);
  s.Field("b", &GardenServiceDescription::b);
  s.Field("w0", &GardenServiceDescription::w0);
  s.Field("weightFactor", &GardenServiceDescription::weightFactor);
  s.Field("baseScale", &GardenServiceDescription::baseScale);
}

// The upper bound 10 is not drawn itself, which is why the longest delay is 9.
float GardenServiceDescription::GetDelayGrowFruits() const { return static_cast<float>(Random().Range(4, 10)); }

// Turns growth progress into a step count by way of the authored curve. With StepAnimations 20 and
// a factor of 1, time 5 of 10 gives t = 0.5; if the curve answers 0.33 there, v becomes 6.6 and
// the result is 7. A factor of 0, the default, gives 1 at any time.
float GardenServiceDescription::GetStep(float currentTime, float totalTime) const {
  // A total of 0 counts as fully grown: 5 / 0 is infinity and clamps to 1, while 0 / 0 is NaN,
  // which the clamp lets through and the next line replaces with 1.
  const float t = std::clamp(currentTime / totalTime, 0.0f, 1.0f);
  // The product is clamped as well, because a curve value of 0.8 with a factor of 2 would give 1.6
  // and overshoot the longest step.
  float v = std::clamp(_stepAnimationGrowFruits.Evaluate(std::isnan(t) ? 1.0f : t) * ScaleAnimationFactor, 0.0f, 1.0f);
  v *= static_cast<float>(StepAnimations);
  const auto n = static_cast<int>(std::ceil(v));
  // Rounding up yields 0 only when v is 0, and that case is raised to 1.
  return n < 1 ? 1.0f : static_cast<float>(std::min(n, StepAnimations));
}

// Grows with the logarithm of the weight, so heavy fruits do not become huge. Adding 1 makes
// weight 0 give log10(1) = 0 and so exactly b. With the defaults of 1.5, weight 13.5 gives 13.5 /
// 1.5 + 1 = 10, whose logarithm is 1, and the scale is 1.5 + 1.5 = 3.
float GardenServiceDescription::GetScaleByWeight(float weight) const { return a * std::log10(weight / w0 + 1) + b; }

float GardenServiceDescription::GetScaleJumpFactorAnimation(float weight) const {
  // Linear, unlike GetScaleByWeight: with the defaults, weight 1 gives 0.6 and weight 10 gives
  // 3.3.
  return baseScale + weightFactor * weight;
}

namespace {

// Both tests are needed: a maximum of infinity would pass the comparison alone. Equal ends are
// allowed and give a fixed value. Callers pass the minimum's field name, so a bad maximum is
// reported under that name too.
void CheckRange(Checks& checks, float min, float max, std::string_view field) {
  checks.Expect(std::isfinite(min) && std::isfinite(max), field, "the range must be finite");
  checks.Expect(min <= max, field, fmt::format("the minimum {} is above the maximum {}", min, max));
}

void CheckType(Checks& checks, const Ref<ItemTypeIdentifier>& type, int expected, std::string_view field) {
  // An unset type passes here, since the schema already marks these type fields as required. The
  // null test must stay first, or the check would read the id through an empty reference.
  checks.Expect(!type || type->Id() == expected, field, fmt::format("the item type must be {}", expected));
}

}  // namespace

// Empty on purpose: DescriptionContainer calls CheckDescription for whatever record it holds, so
// each kind needs an overload or its container does not compile.
void CheckDescription(const ItemDescription&, Checks&) {}
void CheckDescription(const ItemAbilityDescription&, Checks&) {}
void CheckDescription(const GardenServiceDescription& record, Checks& checks) {
  checks.Expect(record.StepAnimations >= 1, "StepAnimations", "the longest step must be at least 1");
  // GetScaleByWeight divides by w0, and a negative value could also push the logarithm's argument
  // to 0 or below.
  checks.Expect(record.w0 > 0, "w0", "the reference weight must be above 0");
}

void CheckDescription(const FruitDescription& record, Checks& checks) {
  CheckType(checks, record._itemType, ItemTypeIdentifierMap::FruitType, "_itemType");
  CheckRange(checks, record.MinGrowTime, record.MaxGrowTime, "_minGrowTime");
  CheckRange(checks, record.MinWeight, record.MaxWeight, "_minWeight");
  // Testing the minimum is enough here and for the weight, because CheckRange already requires the
  // maximum to be no smaller.
  checks.Expect(record.MinGrowTime >= 0, "_minGrowTime", "a grow time cannot be negative");
  checks.Expect(record.MinWeight > 0, "_minWeight", "a fruit weighs more than 0");
  checks.Expect(record.SellPrice >= 0, "_sellPrice", "a price cannot be negative");
}

void CheckDescription(const SeedDescription& record, Checks& checks) {
  CheckType(checks, record._itemType, ItemTypeIdentifierMap::Seed, "_itemType");
  CheckRange(checks, record.MinGrowTime, record.MaxGrowTime, "_minGrowTime");
  CheckRange(checks, record.MinPower, record.MaxPower, "_minPower");
  checks.Expect(record.MinGrowTime >= 0, "_minGrowTime", "a grow time cannot be negative");
  checks.Expect(record.FruitsPerGrowthCycle >= 0, "_fruitsPerGrowthCycle", "a count cannot be negative");
  checks.Expect(record.MaxFruitsToGrow > 0, "_maxFruitsToGrow", "a plant gives at least one crop");
  // Each fruit carried at once needs a branch of its own: 4 fruits on 4 branches pass, 4 on 3 are
  // reported.
  checks.Expect(record.Branches >= record.FruitsPerGrowthCycle, "branches",
                fmt::format("the plant carries {} fruits at once but has {} branches", record.FruitsPerGrowthCycle,
                            record.Branches));
  for (const FruitLoot& loot : record.Fruits) {
    // Chances are weights and need not add up to 1: entries of 1 and 3 stand for a quarter and
    // three quarters. The finite test matters because infinity is also above 0.
    checks.Expect(std::isfinite(loot.Chance) && loot.Chance > 0, "_fruits",
                  fmt::format("the chance {} of a fruit must be finite and above 0", loot.Chance));
  }
}

void CheckDescription(const SeedStockDescription& record, Checks& checks) {
  checks.Expect(record.MixSizeStock >= 1 && record.MixSizeStock <= record.MaxSizeStock, "_mixSizeStock",
                "pack sizes must run from at least 1 up to the maximum");
  for (const PriceDescription& price : record.PriceDescriptions) {
    // A price of 0 is allowed, and so is an empty price list, which skips this loop.
    checks.Expect(price.MinPurchasePrice >= 0 && price.MinPurchasePrice <= price.MaxPurchasePrice, "_priceDescriptions",
                  "a price range must run from at least 0 up to its maximum");
  }
}

void CheckDescription(const ToolDescription& record, Checks& checks) {
  CheckType(checks, record._itemTypeIdentifier, ItemTypeIdentifierMap::ToolType, "_itemTypeIdentifier");
}

// Must run before any Get, Find or GetAll operation is used. The kinds keep addresses of the
// containers' own records, so the containers have to outlive every look-up. Running it again over
// the same list adds nothing, because Add ignores an id it already holds, but it does not drop
// records that have left the list.
void DescriptionsLibrary::Init() {
  for (const Ref<Description>& container : Descriptions) {
    if (!container) continue;
    const IDescription& record = container->GetDescription();
    // These kinds all derive straight from IDescription, so at most one cast succeeds and the
    // order of the tests does not matter. If one kind ever derived from another, the derived one
    // would have to be tested first.
    if (auto* fruit = dynamic_cast<const FruitDescription*>(&record)) {
      fruitDescriptions.Add(*fruit);
    } else if (auto* seed = dynamic_cast<const SeedDescription*>(&record)) {
      seedDescriptions.Add(*seed);
    } else if (auto* stock = dynamic_cast<const SeedStockDescription*>(&record)) {
      seedStockDescriptions.Add(*stock);
    } else if (auto* tool = dynamic_cast<const ToolDescription*>(&record)) {
      toolDescriptions.Add(*tool);
    } else if (auto* item = dynamic_cast<const ItemDescription*>(&record)) {
      itemDescriptions.Add(*item);
    } else if (auto* ability = dynamic_cast<const ItemAbilityDescription*>(&record)) {
      itemAbilityDescriptions.Add(*ability);
    } else if (auto* service = dynamic_cast<const GardenServiceDescription*>(&record)) {
      gardenServiceDescriptions.Add(*service);
    }
  }
}

namespace {

/// `missing` begins the message for an id that the map does not hold.
template <class Map>
const auto& Lookup(const Map& map, int id, std::string_view missing) {
  const auto found = map.find(id);
  // The id follows `missing` directly, so that text must end with a space, as in "FruitDescription
  // description with id 7 not found".
  if (found == map.end()) throw std::runtime_error(fmt::format("{}{} not found", missing, id));
  // Never null, since Add stores the address of an existing record.
  return *found->second;
}

}  // namespace

const GardenServiceDescription& DescriptionsLibrary::GetGardenServiceDescription(int id) const {
  return Lookup(gardenServiceDescriptions.byId, id, "GardenServiceDescription description with id ");
}
const FruitDescription& DescriptionsLibrary::GetFruitDescription(int id) const {
  return Lookup(fruitDescriptions.byId, id, "FruitDescription description with id ");
}
const SeedStockDescription& DescriptionsLibrary::GetSeedStockDescription(int id) const {
  return Lookup(seedStockDescriptions.byId, id, "SeedStockDescription description with id ");
}
const ItemAbilityDescription& DescriptionsLibrary::GetItemAbilityDescription(int id) const {
  return Lookup(itemAbilityDescriptions.byId, id, "ItemAbilityDescription description with id ");
}
const ItemDescription& DescriptionsLibrary::GetItemDescription(int id) const {
  return Lookup(itemDescriptions.byId, id, "ItemDescription description with id ");
}
const SeedDescription& DescriptionsLibrary::GetSeedDescription(int id) const {
  return Lookup(seedDescriptions.byId, id, "SeedDescription description with id ");
}
const ToolDescription& DescriptionsLibrary::GetToolDescription(int id) const {
  return Lookup(toolDescriptions.byId, id, "ToolDescription description with id ");
}

// Works even before Init. Ids are unique only within a kind, so a seed and its stock entry may
// share one; list order then decides which is returned, and a caller that needs a certain kind
// should use that kind's look-up.
const IDescription* DescriptionsLibrary::TryGetDescription(int id) const {
  for (const Ref<Description>& container : Descriptions) {
    if (container && container->GetDescription().Id() == id) return &container->GetDescription();
  }
  return nullptr;
}

// For callers that expect a miss: null instead of the exception GetFruitDescription throws.
const FruitDescription* DescriptionsLibrary::FindFruitDescription(int id) const {
  const auto found = fruitDescriptions.byId.find(id);
  return found == fruitDescriptions.byId.end() ? nullptr : found->second;
}

const SeedDescription* DescriptionsLibrary::FindSeedDescription(int id) const {
  const auto found = seedDescriptions.byId.find(id);
  return found == seedDescriptions.byId.end() ? nullptr : found->second;
}

// Goes through the list twice, because a seed may be listed before its fruits: the first pass
// gathers every fruit id, the second compares the seeds' fruit lists with them.
void DescriptionsLibraryContainer::OnLoaded(Checks& checks) {
  std::unordered_set<int> fruitIds;
  // Records of one kind are found by id, so a second record of that kind with the same id could never be reached.
  std::set<std::pair<std::type_index, int>> kindsAndIds;
  for (const Ref<Description>& container : descriptionsLibrary.Descriptions) {
    if (!container) continue;
    const IDescription& record = container->GetDescription();
    // The key uses the record's real type, so a seed and a fruit may both have id 7, while a
    // second seed with id 7 makes emplace return false and is reported. Both stock container
    // classes hold the same record type and therefore share one set of ids.
    checks.Expect(kindsAndIds.emplace(typeid(record), record.Id()).second, "descriptionsLibrary",
                  fmt::format("{} has the id of an earlier {}", container->Name(), TypeName(typeid(record))));
    if (auto* fruit = dynamic_cast<const FruitDescription*>(&record)) fruitIds.insert(fruit->Id());
  }
  for (const Ref<Description>& container : descriptionsLibrary.Descriptions) {
    // An empty list entry and a record of another kind both end up as null here and are skipped
    // together.
    auto* seed = container ? dynamic_cast<const SeedDescription*>(&container->GetDescription()) : nullptr;
    if (!seed) continue;
    for (const FruitLoot& loot : seed->Fruits) {
      checks.Expect(fruitIds.contains(loot.Id()), "descriptionsLibrary",
                    fmt::format("{} names a fruit that the library does not list", container->Name()));
    }
  }
}

// Ranks must run from 0 without gaps, because RarityRank uses the map's size as the rank of an
// unknown rarity.
const std::unordered_map<int, int> ItemExtensions::RarityOrder = {
    {RarityIdentifierMap::Common, 0},    {RarityIdentifierMap::Uncommon, 1}, {RarityIdentifierMap::Rare, 2},
    {RarityIdentifierMap::Legendary, 3}, {RarityIdentifierMap::Mythical, 4}, {RarityIdentifierMap::Divine, 5},
    {RarityIdentifierMap::Prismatic, 6}};

int ItemExtensions::RarityRank(int rarityId) {
  const auto found = RarityOrder.find(rarityId);
  // With seven rarities an unknown id gets 7, just after Prismatic at 6. Using find also keeps the
  // look-up from adding entries.
  return found == RarityOrder.end() ? static_cast<int>(RarityOrder.size()) : found->second;
}

void GardenSettings::Describe(Schema<GardenSettings>& s) {
  s.Field("_seedPitTemplate", &GardenSettings::SeedPitTemplate);
  s.Field("_cropFruitAudioClip", &GardenSettings::CropFruitAudioClip);
  s.Field("_plantFruitAudioClip", &GardenSettings::PlantFruitAudioClip);
  s.Field("_cropFruitParticleTemplate", &GardenSettings::CropFruitParticleTemplate);
  s.Field("_plantSeedParticleTemplate", &GardenSettings::PlantSeedParticleTemplate);
  s.Field("selectGrowthFruitEffect", &GardenSettings::SelectGrowthFruitEffect);
  s.Field("noItemsInInventoryMessage", &GardenSettings::noItemsInInventoryMessage);
  s.Field("_cropButtonVariable", &GardenSettings::CropButtonVariable);
  s.Field("DistanceToAutoCrop", &GardenSettings::DistanceToAutoCrop);
  s.Field("_isPlayerInGardenBoolVariable", &GardenSettings::IsPlayerInGardenBoolVariable);
  s.Field("ScaleJumpFactorAnimation", &GardenSettings::ScaleJumpFactorAnimation);
}

std::string GardenSettings::NoItemsInInventoryMessage() const {
  // An unset term yields an empty string, and Text() is called only on a term that is set.
  return noItemsInInventoryMessage ? noItemsInInventoryMessage.Text() : std::string();
}

void GameSettings::Describe(Schema<GameSettings>& s) {
  s.Field("MultiplyAdsIncome", &GameSettings::MultiplyAdsIncome);
  s.Field("SaveIntervalTime", &GameSettings::SaveIntervalTime);
}

void GameSettings::OnLoaded(Checks& checks) {
  checks.Expect(SaveIntervalTime > 0, "SaveIntervalTime", "the save period must be above 0");
  // A multiplier of 1 leaves the income as it is; 0 would wipe it out and a negative one would
  // turn it into a loss.
  checks.Expect(MultiplyAdsIncome >= 1, "MultiplyAdsIncome", "the multiplier must be at least 1");
}

}  // namespace garden
