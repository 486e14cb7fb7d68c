/*
 * Checks that the library finds a record by id within the kind asked for, reports a miss by an
 * exception or by null depending on the method, and gathers seed stocks from two container types.
 * The fixture names the identifiers, links them to their descriptions, lists the containers and
 * calls Init last, so the library is ready when a test begins.
 */
#include "garden/descriptions/descriptions.h"

#include "support/test_game.h"

namespace garden {
namespace {

using tests::TestGame;

/// A fruit, a plain item and two seed stocks held by the two stock containers.
class DescriptionsLibraryTest : public ::testing::Test {
 protected:
  DescriptionsLibraryTest() {
    fruitId.SetName("AppleFruit");
    itemId.SetName("ShovelItem");
    firstStockId.SetName("AppleSeed");
    secondStockId.SetName("CornSeed");
    fruit.description._identifier = &fruitId;
    item.description._identifier = &itemId;
    firstStock.description._itemIdentifier = &firstStockId;
    secondStock.description._itemIdentifier = &secondStockId;
    // The two stocks stand at the ends with other kinds between them, so collecting them must skip
    // what does not match and still keep the list's order.
    library.Descriptions = {&firstStock, &fruit, &item, &secondStock};
    library.Init();
  }

  // Declared first and so destroyed last, after the library and the containers whose addresses it
  // was given.
  TestGame game{"objects: [{ name: Anchor }]"};
  ItemIdentifier fruitId, itemId, firstStockId, secondStockId;
  FruitDescriptionContainer fruit;
  ItemDescriptionContainer item;
  SeedStockContainer firstStock;
  SeedStockDescriptionContainer secondStock;
  DescriptionsLibrary library;
};

TEST_F(DescriptionsLibraryTest, FindsARecordOnlyAmongItsKindAndNamesTheKindWhenItIsMissing) {
  EXPECT_EQ(&library.GetFruitDescription(fruitId.Id()), &fruit.description);
  EXPECT_EQ(&library.GetItemDescription(itemId.Id()), &item.description);
  // Turns the outcome into text, so a lookup that wrongly succeeds fails the comparison with
  // "nothing thrown". An exception of another type passes through and fails the test.
  const auto messageOf = [](const std::function<void()>& lookup) {
    try {
      lookup();
    } catch (const std::runtime_error& error) {
      return std::string(error.what());
    }
    return std::string("nothing thrown");
  };
  // The id is in the library, but for a fruit: asked for as an item it must count as missing, and
  // the message names the kind requested.
  EXPECT_EQ(messageOf([&] { (void)library.GetItemDescription(fruitId.Id()); }),
            fmt::format("ItemDescription description with id {} not found", fruitId.Id()));
  EXPECT_EQ(messageOf([&] { (void)library.GetFruitDescription(7); }),
            "FruitDescription description with id 7 not found");

  EXPECT_EQ(library.TryGetDescription(fruitId.Id()), &fruit.description);
  EXPECT_EQ(library.TryGetDescription(7), nullptr);
  EXPECT_EQ(library.GetAllSeedStockDescriptions(),
            (std::vector<const SeedStockDescription*>{&firstStock.description, &secondStock.description}));
}

}  // namespace
}  // namespace garden
