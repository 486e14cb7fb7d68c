/*
 * Checks that identifier names hash to fixed ids and that identifier assets compare by those ids.
 * The compiled maps, the run-time IndexGenerator and the loaded assets must all give the same
 * number for one name. Assets of different kinds therefore count as equal when their ids match,
 * and the hash used for containers follows the same rule.
 */
#include "framework/identifiers/identifier.h"

#include "framework/identifiers/identifier_maps.h"
#include "support/test_game.h"

namespace framework {
namespace {

using tests::TestGame;

// Worked out when the game is compiled.
static_assert(CurrencyIdentifierMap::Gold == 145585481);
// The id depends on the name alone, so the same name in two maps gives the same number.
static_assert(ItemIdentifierMap::Gold == CurrencyIdentifierMap::Gold);
// Adding or removing a name in the map changes this count, so it has to be updated with it.
static_assert(IdentifierToStringMap::kNames.size() == 154);

TEST(IndexGenerator, HashesNamesAsTheContentDoes) {
  struct Case {
    std::string_view name;
    int id;
  };
  const Case cases[] = {
      {"Gold", 145585481},
      {"Gems", 173111789},
      {"", -1},
  };
  for (const Case& test : cases) EXPECT_EQ(IndexGenerator::GetIndexForType(test.name), test.id) << test.name;
  EXPECT_EQ(CurrencyIdentifierMap::Gems, 173111789);
  // Two names with the same letters in a different order must not share an id.
  EXPECT_NE(IndexGenerator::GetIndexForType("Watermelon_Id"), IndexGenerator::GetIndexForType("Waterlemon_Id"));
  // A character beyond ASCII counts as its UTF-16 code units: "é" is one unit, "😀" two.
  EXPECT_EQ(IndexGenerator::GetIndexForType("é"),
            static_cast<int>((0xE9u | 0xE9u << 16) + 1 + (0u ^ 10070531u) + 101161u + 202322u));
  // The byte F0 is the first of the emoji's UTF-8 encoding, so the two must differ if the whole
  // character counts.
  EXPECT_NE(IndexGenerator::GetIndexForType("😀"), IndexGenerator::GetIndexForType("\xF0"));
  EXPECT_EQ(IdentifierToStringMap::IntToString(145585481), "Gold");
}

TEST(IdentifierContainer, EqualByIdAcrossKindsAndHashedAlike) {
  TestGame game(R"(
assets:
  - { type: ItemIdentifier, name: Gold }
  - { type: CurrencyIdentifier, name: Gold }
  - { type: CurrencyIdentifier, name: Gems, id: 12 }
objects: [{ name: Anchor }]
)");
  // Two assets are named Gold, and the requested type picks between them.
  const IdentifierContainer& item = game.GetAsset<ItemIdentifier>("Gold");
  const IdentifierContainer& currency = game.GetAsset<CurrencyIdentifier>("Gold");
  EXPECT_EQ(item.Id(), CurrencyIdentifierMap::Gold);
  EXPECT_TRUE(EqualsIdentifiers(&item, &currency));
  EXPECT_TRUE(item.Equals(&currency));
  EXPECT_EQ(IdentifierHash()(&item), IdentifierHash()(&currency));
  // Two nulls are equal, while a null never equals an asset.
  EXPECT_TRUE(EqualsIdentifiers(nullptr, nullptr));
  EXPECT_FALSE(EqualsIdentifiers(&item, nullptr));
  EXPECT_FALSE(item.Equals(nullptr));
  // The hash of the name, 173111789, is used only when the content gives no id.
  EXPECT_EQ(game.GetAsset<CurrencyIdentifier>("Gems").Id(), 12) << "a stored id is kept";
  // The elements are two different addresses, so a set of plain pointers would hold both. Equal
  // elements must hash alike for the set to merge them, which is why the hash and the comparison
  // are used together.
  std::unordered_set<const IdentifierContainer*, IdentifierHash,
                     decltype([](auto* a, auto* b) { return EqualsIdentifiers(a, b); })>
      set{&item, &currency};
  EXPECT_EQ(set.size(), 1u);
}

}  // namespace
}  // namespace framework
