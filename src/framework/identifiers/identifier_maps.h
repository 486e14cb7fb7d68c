/*
 * Lets code refer to identifier assets by numbers fixed at compile time instead of comparing
 * texts. Each constant is the IndexGenerator hash of a name, and an IdentifierContainer matches it
 * when its Id(), to which it converts as an int, is the same number. The structs only group the
 * names: the group takes no part in the hash, so equal text in two groups gives equal numbers.
 * IdentifierToStringMap goes the other way, hashing its own list of names until one fits. That
 * list is separate, so a new constant needs an entry there before its name can be found.
 */
#pragma once

// The identifiers that code names, each the hash of its asset's name, worked out when the game is compiled.

#include "framework/identifiers/identifier.h"

namespace framework {

// The members are plain int constants, so they can serve as case labels or template arguments and
// need no object of the struct. The price is that the compiler does not tell the groups apart:
// comparing an ability's id with a constant from another struct compiles without complaint.
struct AbilitiesIdentifierMap {
  // The quoted text decides the value, not the name of the constant. It has to equal the asset's
  // name letter for letter, with case and underscores. An asset whose content already holds a
  // nonzero id keeps that id, so it matches only when the stored number is this same hash; after a
  // rename, GenerateID brings the two together again.
  static constexpr int CropFruitIdentifier = IndexGenerator::GetIndexForType("CropFruitIdentifier");
  static constexpr int DeleteSeedIdentifier = IndexGenerator::GetIndexForType("DeleteSeedIdentifier");
  static constexpr int PlantSeedIdentifier = IndexGenerator::GetIndexForType("PlantSeedIdentifier");
  static constexpr int CompleteFishing = IndexGenerator::GetIndexForType("CompleteFishing");
  // GetInCar and GetOutOfCar are a pair by name only. Their ids are two unrelated hashes, so one
  // cannot be worked out from the other, and code that handles both has to name both.
  static constexpr int GetInCar = IndexGenerator::GetIndexForType("GetInCar");
  static constexpr int GetOutOfCar = IndexGenerator::GetIndexForType("GetOutOfCar");
  static constexpr int HideHudAbilityID = IndexGenerator::GetIndexForType("HideHudAbilityID");
  static constexpr int LeaveAMount = IndexGenerator::GetIndexForType("LeaveAMount");
  static constexpr int LockPlayerLookID = IndexGenerator::GetIndexForType("LockPlayerLookID");
  // Hashed as one whole text. The id is not a combination of flags, so it cannot be tested for the
  // parts that also occur in ShowHudAbilityID or LockPlayerLookID; code has to handle it as a case
  // of its own.
  static constexpr int ShowAllHud_LockPlayerLook_ID = IndexGenerator::GetIndexForType("ShowAllHud_LockPlayerLook_ID");
  static constexpr int ShowHudAbilityID = IndexGenerator::GetIndexForType("ShowHudAbilityID");
  // The shared beginning with SitOnMount leaves no trace in the ids, because the length of the
  // name goes into the hash before the first round. A check for SitOn therefore does not cover
  // SitOnMount.
  static constexpr int SitOn = IndexGenerator::GetIndexForType("SitOn");
  static constexpr int SitOnMount = IndexGenerator::GetIndexForType("SitOnMount");
  static constexpr int StandUp = IndexGenerator::GetIndexForType("StandUp");
  static constexpr int StartFishing = IndexGenerator::GetIndexForType("StartFishing");
  static constexpr int UnlockPlayerLookID = IndexGenerator::GetIndexForType("UnlockPlayerLookID");
};

struct CurrencyIdentifierMap {
  // Not the same id as the item Gem: the extra letter changes both the starting length and the
  // number of rounds, which gives 173111789 for "Gems" against 73172885 for "Gem".
  static constexpr int Gems = IndexGenerator::GetIndexForType("Gems");
  // Equal to ItemIdentifierMap::Gold, since both hash the text "Gold" to 145585481. The number
  // alone does not say whether a currency or an item is meant, so the caller has to know the kind
  // from elsewhere, and the two constants cannot both be case labels of one switch.
  static constexpr int Gold = IndexGenerator::GetIndexForType("Gold");
};

struct ServiceIdentifierMap {
  // This is the hash of the text given here. IndexGenerator can also hash a C++ class name without
  // its namespace, and gives this same number for a class called GardenService.
  static constexpr int GardenService = IndexGenerator::GetIndexForType("GardenService");
};

struct ItemIdentifierMap {
  static constexpr int AppleFruit = IndexGenerator::GetIndexForType("AppleFruit");
  static constexpr int BambooFruit = IndexGenerator::GetIndexForType("BambooFruit");
  static constexpr int BlueberryFruit = IndexGenerator::GetIndexForType("BlueberryFruit");
  static constexpr int CactusFruit = IndexGenerator::GetIndexForType("CactusFruit");
  static constexpr int CarrotFruit = IndexGenerator::GetIndexForType("CarrotFruit");
  static constexpr int CoconutFruit = IndexGenerator::GetIndexForType("CoconutFruit");
  static constexpr int CornFruit = IndexGenerator::GetIndexForType("CornFruit");
  static constexpr int DaffodilFruit = IndexGenerator::GetIndexForType("DaffodilFruit");
  static constexpr int DragonFruit = IndexGenerator::GetIndexForType("DragonFruit");
  static constexpr int GrapeFruit = IndexGenerator::GetIndexForType("GrapeFruit");
  static constexpr int MangoFruit = IndexGenerator::GetIndexForType("MangoFruit");
  // The one fruit in this group without a seed of the same stem below. Code that pairs fruits with
  // seeds by name has to allow for a fruit that has no partner.
  static constexpr int MysticalAppleFruit = IndexGenerator::GetIndexForType("MysticalAppleFruit");
  static constexpr int PepperFruit = IndexGenerator::GetIndexForType("PepperFruit");
  static constexpr int PumpkinFruit = IndexGenerator::GetIndexForType("PumpkinFruit");
  static constexpr int StrawberryFruit = IndexGenerator::GetIndexForType("StrawberryFruit");
  static constexpr int TomatoFruit = IndexGenerator::GetIndexForType("TomatoFruit");
  static constexpr int WatermelonFruit = IndexGenerator::GetIndexForType("WatermelonFruit");
  // A seed and its fruit have unrelated ids, so AppleSeed cannot be reached from AppleFruit by
  // arithmetic. The link between them has to come from a table or from content.
  static constexpr int AppleSeed = IndexGenerator::GetIndexForType("AppleSeed");
  static constexpr int BambooSeed = IndexGenerator::GetIndexForType("BambooSeed");
  static constexpr int BlueberrySeed = IndexGenerator::GetIndexForType("BlueberrySeed");
  static constexpr int CactusSeed = IndexGenerator::GetIndexForType("CactusSeed");
  static constexpr int CarrotSeed = IndexGenerator::GetIndexForType("CarrotSeed");
  static constexpr int CoconutSeed = IndexGenerator::GetIndexForType("CoconutSeed");
  static constexpr int CornSeed = IndexGenerator::GetIndexForType("CornSeed");
  static constexpr int DaffodilSeed = IndexGenerator::GetIndexForType("DaffodilSeed");
  static constexpr int DragonSeed = IndexGenerator::GetIndexForType("DragonSeed");
  static constexpr int GrapeSeed = IndexGenerator::GetIndexForType("GrapeSeed");
  static constexpr int MangoSeed = IndexGenerator::GetIndexForType("MangoSeed");
  static constexpr int PepperSeed = IndexGenerator::GetIndexForType("PepperSeed");
  static constexpr int PumpkinSeed = IndexGenerator::GetIndexForType("PumpkinSeed");
  static constexpr int StrawberrySeed = IndexGenerator::GetIndexForType("StrawberrySeed");
  static constexpr int TomatoSeed = IndexGenerator::GetIndexForType("TomatoSeed");
  static constexpr int WatermelonSeed = IndexGenerator::GetIndexForType("WatermelonSeed");
  static constexpr int ShovelItem = IndexGenerator::GetIndexForType("ShovelItem");
  // Traced through the hash: G is 71 and the length is 3, so it starts at 71 * 65537 + 3 =
  // 4653130. The three rounds add 10374014, 23582575 and 34563166, which makes 73172885. Nothing
  // wraps in so short a name, but the sum for a long one passes 32 bits, so a constant may come
  // out negative and its sign means nothing.
  static constexpr int Gem = IndexGenerator::GetIndexForType("Gem");
  // Shares its number with CurrencyIdentifierMap::Gold. A single table keyed by id alone would
  // hold one entry for both, so items and currencies need separate tables wherever they must stay
  // apart.
  static constexpr int Gold = IndexGenerator::GetIndexForType("Gold");
  static constexpr int LuckyCase = IndexGenerator::GetIndexForType("LuckyCase");
  static constexpr int PetCase = IndexGenerator::GetIndexForType("PetCase");
  static constexpr int VIPCase = IndexGenerator::GetIndexForType("VIPCase");
  static constexpr int Car_Pickup_01_Id = IndexGenerator::GetIndexForType("Car_Pickup_01_Id");
  static constexpr int Car_RedSportCar_01_Id = IndexGenerator::GetIndexForType("Car_RedSportCar_01_Id");
};

struct ItemTypeIdentifierMap {
  static constexpr int FruitType = IndexGenerator::GetIndexForType("FruitType");
  // The text is "Seed", without the ending that its two neighbours carry. Changing it to match
  // them would change the id, and assets named Seed would no longer be found by it.
  static constexpr int Seed = IndexGenerator::GetIndexForType("Seed");
  static constexpr int ToolType = IndexGenerator::GetIndexForType("ToolType");
};

// The constants stand in alphabetical order and their values are hashes, so neither the order nor
// the size of the numbers ranks the rarities. Comparing two of them with less-than gives no useful
// answer; only equality does.
struct RarityIdentifierMap {
  static constexpr int Common = IndexGenerator::GetIndexForType("Common");
  static constexpr int Divine = IndexGenerator::GetIndexForType("Divine");
  static constexpr int Legendary = IndexGenerator::GetIndexForType("Legendary");
  static constexpr int Mythical = IndexGenerator::GetIndexForType("Mythical");
  static constexpr int Prismatic = IndexGenerator::GetIndexForType("Prismatic");
  static constexpr int Rare = IndexGenerator::GetIndexForType("Rare");
  static constexpr int Uncommon = IndexGenerator::GetIndexForType("Uncommon");
};

struct UiGroupIdentifierMap {
  // The names in this group do not share one ending, so a group's id cannot be built by adding a
  // fixed suffix to a stem. The full text is needed each time.
  static constexpr int BottomGroupHudIdentifier = IndexGenerator::GetIndexForType("BottomGroupHudIdentifier");
  static constexpr int InputUiGroup = IndexGenerator::GetIndexForType("InputUiGroup");
  static constexpr int LeftButtonsUiGroup = IndexGenerator::GetIndexForType("LeftButtonsUiGroup");
  static constexpr int RightButtonsUiGroup = IndexGenerator::GetIndexForType("RightButtonsUiGroup");
  static constexpr int StatsUiGroup = IndexGenerator::GetIndexForType("StatsUiGroup");
  static constexpr int TopButtonsUiGroup = IndexGenerator::GetIndexForType("TopButtonsUiGroup");
};

struct UiIdentifierMap {
  // The only name in this group that does not begin with HUD. Case counts as well: "Hud" and "HUD"
  // are different code units and lead to different hashes.
  static constexpr int PlayerInventoryHudIdentifier = IndexGenerator::GetIndexForType("PlayerInventoryHudIdentifier");
  static constexpr int HUDAchievements = IndexGenerator::GetIndexForType("HUDAchievements");
  static constexpr int HUDCounters = IndexGenerator::GetIndexForType("HUDCounters");
  static constexpr int HUDFishing = IndexGenerator::GetIndexForType("HUDFishing");
  static constexpr int HUDLeftButtons = IndexGenerator::GetIndexForType("HUDLeftButtons");
  static constexpr int HUDMenuButton = IndexGenerator::GetIndexForType("HUDMenuButton");
  static constexpr int HUDMobileCarInput = IndexGenerator::GetIndexForType("HUDMobileCarInput");
  static constexpr int HUDMobileMountInput = IndexGenerator::GetIndexForType("HUDMobileMountInput");
  static constexpr int HUDMobileMoveInput = IndexGenerator::GetIndexForType("HUDMobileMoveInput");
  static constexpr int HUDMobileSwingsInput = IndexGenerator::GetIndexForType("HUDMobileSwingsInput");
  static constexpr int HUDNavigationButton = IndexGenerator::GetIndexForType("HUDNavigationButton");
  static constexpr int HUDRightButtons = IndexGenerator::GetIndexForType("HUDRightButtons");
  static constexpr int HUDTopPanel = IndexGenerator::GetIndexForType("HUDTopPanel");
};

struct AchievementIdentifierMap {
  // The digits are hashed as characters and not read as numbers, so the 15 sets no goal here.
  // Editing it to follow a changed goal would give a new id, and whatever is keyed by the old one
  // would no longer be found.
  static constexpr int Achievement1Open15TycoonObjectsId =
      IndexGenerator::GetIndexForType("Achievement1Open15TycoonObjectsId");
  static constexpr int Achievement2RideACarId = IndexGenerator::GetIndexForType("Achievement2RideACarId");
  static constexpr int Achievement3CatchAFishId = IndexGenerator::GetIndexForType("Achievement3CatchAFishId");
  static constexpr int Achievement4OpenChoppingId = IndexGenerator::GetIndexForType("Achievement4OpenChoppingId");
  static constexpr int Achievement5Cut75PlanksId = IndexGenerator::GetIndexForType("Achievement5Cut75PlanksId");
  static constexpr int Achievement6OpenHarvestId = IndexGenerator::GetIndexForType("Achievement6OpenHarvestId");
  static constexpr int Achievement7PlantAVegetableId = IndexGenerator::GetIndexForType("Achievement7PlantAVegetableId");
  static constexpr int Achievement8RideAnAnimalId = IndexGenerator::GetIndexForType("Achievement8RideAnAnimalId");
};

struct TutorialIdentifierMap {
  // TouchMove and TouchRotate are separate steps to the code that compares ids. Nothing in the
  // numbers says which tutorial comes first, so an order has to be kept elsewhere.
  static constexpr int TouchMove = IndexGenerator::GetIndexForType("TouchMove");
  static constexpr int TouchRotate = IndexGenerator::GetIndexForType("TouchRotate");
  static constexpr int UnlockFirstHouse = IndexGenerator::GetIndexForType("UnlockFirstHouse");
};

struct VisualTypeIdentifierMap {
  // The same number as RarityIdentifierMap::Common, as both hash "Common". EqualsIdentifiers looks
  // at ids alone, so a rarity and a visual type that both bear this name and its hash count as
  // equal.
  static constexpr int Common = IndexGenerator::GetIndexForType("Common");
  static constexpr int Critical = IndexGenerator::GetIndexForType("Critical");
  static constexpr int Warning = IndexGenerator::GetIndexForType("Warning");
};

// Named after the base class rather than one of the derived kinds. The derived classes add nothing
// to the id, so these constants are compared in just the same way as those in the groups above.
struct IdentifierContainerMap {
  static constexpr int Cabbage_Id = IndexGenerator::GetIndexForType("Cabbage_Id");
  static constexpr int Carrot_Id = IndexGenerator::GetIndexForType("Carrot_Id");
  static constexpr int Pumpkin_Id = IndexGenerator::GetIndexForType("Pumpkin_Id");
  static constexpr int Tomato_Id = IndexGenerator::GetIndexForType("Tomato_Id");
  // This spelling is part of the id. It shares no constant with WatermelonFruit or WatermelonSeed,
  // and a change of even one letter here would stop it from matching an asset that bears this
  // name.
  static constexpr int Waterlemon_Id = IndexGenerator::GetIndexForType("Waterlemon_Id");
  // Fields 12, 13, 14, 17 and 18 each have three names: a collection, the field itself and an item
  // collection. They give three independent ids, so holding the field's id is not enough to reach
  // the other two.
  static constexpr int ID_Collection_HarvestField12 = IndexGenerator::GetIndexForType("ID_Collection_HarvestField12");
  static constexpr int ID_HarvestField12 = IndexGenerator::GetIndexForType("ID_HarvestField12");
  static constexpr int ID_HarvestField12_ItemCollection =
      IndexGenerator::GetIndexForType("ID_HarvestField12_ItemCollection");
  static constexpr int ID_Collection_HarvestField13 = IndexGenerator::GetIndexForType("ID_Collection_HarvestField13");
  static constexpr int ID_HarvestField13 = IndexGenerator::GetIndexForType("ID_HarvestField13");
  static constexpr int ID_HarvestField13_ItemCollection =
      IndexGenerator::GetIndexForType("ID_HarvestField13_ItemCollection");
  static constexpr int ID_Collection_HarvestField14 = IndexGenerator::GetIndexForType("ID_Collection_HarvestField14");
  static constexpr int ID_HarvestField14 = IndexGenerator::GetIndexForType("ID_HarvestField14");
  static constexpr int ID_HarvestField14_ItemCollection =
      IndexGenerator::GetIndexForType("ID_HarvestField14_ItemCollection");
  static constexpr int ID_Collection_HarvestField17 = IndexGenerator::GetIndexForType("ID_Collection_HarvestField17");
  static constexpr int ID_HarvestField17 = IndexGenerator::GetIndexForType("ID_HarvestField17");
  static constexpr int ID_HarvestField17_ItemCollection =
      IndexGenerator::GetIndexForType("ID_HarvestField17_ItemCollection");
  static constexpr int ID_Collection_HarvestField18 = IndexGenerator::GetIndexForType("ID_Collection_HarvestField18");
  static constexpr int ID_HarvestField18 = IndexGenerator::GetIndexForType("ID_HarvestField18");
  static constexpr int ID_HarvestField18_ItemCollection =
      IndexGenerator::GetIndexForType("ID_HarvestField18_ItemCollection");
  // Field 19 breaks the pattern of the fields before it: it has two numbered parts, and the two
  // collection names that follow leave out the 19. Code that builds names from a field number
  // would miss them.
  static constexpr int ID_HarvestField19_1 = IndexGenerator::GetIndexForType("ID_HarvestField19_1");
  static constexpr int ID_HarvestField19_2 = IndexGenerator::GetIndexForType("ID_HarvestField19_2");
  static constexpr int ID_HarvestFieldCollection_1 = IndexGenerator::GetIndexForType("ID_HarvestFieldCollection_1");
  static constexpr int ID_HarvestFieldCollection_2 = IndexGenerator::GetIndexForType("ID_HarvestFieldCollection_2");
  static constexpr int ID_Collection_HarvestField20_1 =
      IndexGenerator::GetIndexForType("ID_Collection_HarvestField20_1");
  static constexpr int ID_HarvestField20_1 = IndexGenerator::GetIndexForType("ID_HarvestField20_1");
  // From field 20 on, the part number stands at the very end, after ItemCollection. Moving it next
  // to the 20 would hash the same characters at other positions, and since each round multiplies
  // by the position, the result would change.
  static constexpr int ID_HarvestField20_ItemCollection_1 =
      IndexGenerator::GetIndexForType("ID_HarvestField20_ItemCollection_1");
  // Field 22 has two full sets, ending in 1 and 2. Parts of different sets are told apart by that
  // last character alone, so it deserves care when a line is copied.
  static constexpr int ID_Collection_HarvestField22_1 =
      IndexGenerator::GetIndexForType("ID_Collection_HarvestField22_1");
  static constexpr int ID_Collection_HarvestField22_2 =
      IndexGenerator::GetIndexForType("ID_Collection_HarvestField22_2");
  static constexpr int ID_HarvestField22_1 = IndexGenerator::GetIndexForType("ID_HarvestField22_1");
  static constexpr int ID_HarvestField22_2 = IndexGenerator::GetIndexForType("ID_HarvestField22_2");
  static constexpr int ID_HarvestField22_ItemCollection_1 =
      IndexGenerator::GetIndexForType("ID_HarvestField22_ItemCollection_1");
  static constexpr int ID_HarvestField22_ItemCollection_2 =
      IndexGenerator::GetIndexForType("ID_HarvestField22_ItemCollection_2");
  static constexpr int ID_Collection_HarvestGreenHouse4 =
      IndexGenerator::GetIndexForType("ID_Collection_HarvestGreenHouse4");
  // The greenhouse's own name contains HarvestField, while its collection and items names have
  // only Harvest before GreenHouse. The three texts cannot be made from one stem.
  static constexpr int ID_HarvestFieldGreenHouse4 = IndexGenerator::GetIndexForType("ID_HarvestFieldGreenHouse4");
  static constexpr int ID_Items_HarvestGreenHouse4 = IndexGenerator::GetIndexForType("ID_Items_HarvestGreenHouse4");
  static constexpr int ID_Collection_HarvestGreenHouse5 =
      IndexGenerator::GetIndexForType("ID_Collection_HarvestGreenHouse5");
  static constexpr int ID_HarvestFieldGreenHouse5 = IndexGenerator::GetIndexForType("ID_HarvestFieldGreenHouse5");
  static constexpr int ID_Items_HarvestGreenHouse5 = IndexGenerator::GetIndexForType("ID_Items_HarvestGreenHouse5");
  static constexpr int ID_Collection_HarvestGreenHouse7 =
      IndexGenerator::GetIndexForType("ID_Collection_HarvestGreenHouse7");
  static constexpr int ID_HarvestFieldGreenHouse7 = IndexGenerator::GetIndexForType("ID_HarvestFieldGreenHouse7");
  static constexpr int ID_Items_HarvestGreenHouse7 = IndexGenerator::GetIndexForType("ID_Items_HarvestGreenHouse7");
  // Greenhouse 8 has two constants, with no collection name beside them as greenhouses 4, 5 and 7
  // have.
  static constexpr int ID_HarvestFieldGreenHouse8 = IndexGenerator::GetIndexForType("ID_HarvestFieldGreenHouse8");
  static constexpr int ID_Items_HarvestGreenHouse8 = IndexGenerator::GetIndexForType("ID_Items_HarvestGreenHouse8");
  // The numbered names do not give consecutive ids. "ID_Lumber_1" and "ID_Lumber_2" differ only in
  // their last character, yet in 32-bit arithmetic the second id is 10616722 below the first.
  // Adding 1 to a constant or looping from the first to the ninth does not work; each has to be
  // named.
  static constexpr int ID_Lumber_1 = IndexGenerator::GetIndexForType("ID_Lumber_1");
  static constexpr int ID_Lumber_2 = IndexGenerator::GetIndexForType("ID_Lumber_2");
  static constexpr int ID_Lumber_3 = IndexGenerator::GetIndexForType("ID_Lumber_3");
  static constexpr int ID_Lumber_4 = IndexGenerator::GetIndexForType("ID_Lumber_4");
  static constexpr int ID_Lumber_5 = IndexGenerator::GetIndexForType("ID_Lumber_5");
  static constexpr int ID_Lumber_6 = IndexGenerator::GetIndexForType("ID_Lumber_6");
  static constexpr int ID_Lumber_7 = IndexGenerator::GetIndexForType("ID_Lumber_7");
  static constexpr int ID_Lumber_8 = IndexGenerator::GetIndexForType("ID_Lumber_8");
  static constexpr int ID_Lumber_9 = IndexGenerator::GetIndexForType("ID_Lumber_9");
};

/// Every name above once, with its id.
struct IdentifierToStringMap {
  // The 156 constants above use 154 different texts, because Gold and Common each occur in two
  // groups and are listed once here. The size has to grow with the list: one name too many does
  // not compile, while a size set too high fills the end with empty names.
  static constexpr std::array<std::string_view, 154> kNames = {
      "CropFruitIdentifier",
      "DeleteSeedIdentifier",
      "PlantSeedIdentifier",
      "CompleteFishing",
      "GetInCar",
      "GetOutOfCar",
      "HideHudAbilityID",
      "LeaveAMount",
      "LockPlayerLookID",
      "ShowAllHud_LockPlayerLook_ID",
      "ShowHudAbilityID",
      "SitOn",
      "SitOnMount",
      "StandUp",
      "StartFishing",
      "UnlockPlayerLookID",
      "Gems",
      "Gold",
      "GardenService",
      "AppleFruit",
      "BambooFruit",
      "BlueberryFruit",
      "CactusFruit",
      "CarrotFruit",
      "CoconutFruit",
      "CornFruit",
      "DaffodilFruit",
      "DragonFruit",
      "GrapeFruit",
      "MangoFruit",
      "MysticalAppleFruit",
      "PepperFruit",
      "PumpkinFruit",
      "StrawberryFruit",
      "TomatoFruit",
      "WatermelonFruit",
      "AppleSeed",
      "BambooSeed",
      "BlueberrySeed",
      "CactusSeed",
      "CarrotSeed",
      "CoconutSeed",
      "CornSeed",
      "DaffodilSeed",
      "DragonSeed",
      "GrapeSeed",
      "MangoSeed",
      "PepperSeed",
      "PumpkinSeed",
      "StrawberrySeed",
      "TomatoSeed",
      "WatermelonSeed",
      "ShovelItem",
      "Gem",
      "LuckyCase",
      "PetCase",
      "VIPCase",
      "Car_Pickup_01_Id",
      "Car_RedSportCar_01_Id",
      "FruitType",
      "Seed",
      "ToolType",
      "Common",
      "Divine",
      "Legendary",
      "Mythical",
      "Prismatic",
      "Rare",
      "Uncommon",
      "BottomGroupHudIdentifier",
      "InputUiGroup",
      "LeftButtonsUiGroup",
      "RightButtonsUiGroup",
      "StatsUiGroup",
      "TopButtonsUiGroup",
      "PlayerInventoryHudIdentifier",
      "HUDAchievements",
      "HUDCounters",
      "HUDFishing",
      "HUDLeftButtons",
      "HUDMenuButton",
      "HUDMobileCarInput",
      "HUDMobileMountInput",
      "HUDMobileMoveInput",
      "HUDMobileSwingsInput",
      "HUDNavigationButton",
      "HUDRightButtons",
      "HUDTopPanel",
      "Achievement1Open15TycoonObjectsId",
      "Achievement2RideACarId",
      "Achievement3CatchAFishId",
      "Achievement4OpenChoppingId",
      "Achievement5Cut75PlanksId",
      "Achievement6OpenHarvestId",
      "Achievement7PlantAVegetableId",
      "Achievement8RideAnAnimalId",
      "TouchMove",
      "TouchRotate",
      "UnlockFirstHouse",
      "Critical",
      "Warning",
      "Cabbage_Id",
      "Carrot_Id",
      "Pumpkin_Id",
      "Tomato_Id",
      "Waterlemon_Id",
      "ID_Collection_HarvestField12",
      "ID_HarvestField12",
      "ID_HarvestField12_ItemCollection",
      "ID_Collection_HarvestField13",
      "ID_HarvestField13",
      "ID_HarvestField13_ItemCollection",
      "ID_Collection_HarvestField14",
      "ID_HarvestField14",
      "ID_HarvestField14_ItemCollection",
      "ID_Collection_HarvestField17",
      "ID_HarvestField17",
      "ID_HarvestField17_ItemCollection",
      "ID_Collection_HarvestField18",
      "ID_HarvestField18",
      "ID_HarvestField18_ItemCollection",
      "ID_HarvestField19_1",
      "ID_HarvestField19_2",
      "ID_HarvestFieldCollection_1",
      "ID_HarvestFieldCollection_2",
      "ID_Collection_HarvestField20_1",
      "ID_HarvestField20_1",
      "ID_HarvestField20_ItemCollection_1",
      "ID_Collection_HarvestField22_1",
      "ID_Collection_HarvestField22_2",
      "ID_HarvestField22_1",
      "ID_HarvestField22_2",
      "ID_HarvestField22_ItemCollection_1",
      "ID_HarvestField22_ItemCollection_2",
      "ID_Collection_HarvestGreenHouse4",
      "ID_HarvestFieldGreenHouse4",
      "ID_Items_HarvestGreenHouse4",
      "ID_Collection_HarvestGreenHouse5",
      "ID_HarvestFieldGreenHouse5",
      "ID_Items_HarvestGreenHouse5",
      "ID_Collection_HarvestGreenHouse7",
      "ID_HarvestFieldGreenHouse7",
      "ID_Items_HarvestGreenHouse7",
      "ID_HarvestFieldGreenHouse8",
      "ID_Items_HarvestGreenHouse8",
      "ID_Lumber_1",
      "ID_Lumber_2",
      "ID_Lumber_3",
      "ID_Lumber_4",
      "ID_Lumber_5",
      "ID_Lumber_6",
      "ID_Lumber_7",
      "ID_Lumber_8",
      "ID_Lumber_9",
  };

  /// The name whose hash is `id`, or an empty text.
  static constexpr std::string_view IntToString(int id) {
    // A hash cannot be turned back, so the names are hashed one after another until one fits. At
    // run time a miss costs 154 hashes, each building a vector of code units, which is worth
    // knowing before calling this in a loop or once per frame.
    for (std::string_view name : kNames) {
      // For 73172885 this returns "Gem". The view points at a string literal and stays valid for
      // the whole run. For a text used in two groups, such as "Gold", the answer does not tell
      // which group the id came from.
      if (IndexGenerator::GetIndexForType(name) == id) return name;
    }
    // Reached for an asset whose name is not in the list, even when its id is perfectly good, so
    // callers should test for an empty result. The data pointer of this view is null and must not
    // be handed to code that expects a C string.
    return {};
  }
};

}  // namespace framework
