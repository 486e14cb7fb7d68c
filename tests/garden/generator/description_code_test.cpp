/*
 * Pins the C# source text that DescriptionCodeGenerator emits, character for character for a
 * two-kind input and by structure for the registered set. The expected texts are constants with
 * their carriage returns and tabs written out, so a change of spacing or order in the generator
 * fails the first test. The second test takes the file list from GenerateAll, whose last entry is
 * the library, and checks the order of the switch cases inside it.
 */
#include "garden/generator/description_code.h"

#include <gmock/gmock.h>

namespace garden {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Lines end in a lone carriage return; tabs indent.
constexpr std::string_view kFruitContainer =
    "using Descriptions;\r"
    "using Engine;\r"
    "using System.Collections.Generic;\r\r"
    "namespace DescriptionContainers\r"
    "{\r"
    "\t[AssetMenu(FileName = \"FruitDescription\", MenuPath = \"Descriptions/FruitDescription\")]\r"
    "\tpublic class FruitDescriptionContainer : DescriptionContainer<FruitDescription>\r"
    "\t{\r"
    "\t}\r"
    "}\r";

// A kind adds three pieces: a dictionary field, a case in Init and a getter that throws for an
// unknown id. Blank lines are part of the expected text: one after the class brace, two before
// Init, one after it and none between the two getters.
constexpr std::string_view kTwoKindLibrary =
    "using System;\r"
    "using System.Collections.Generic;\r"
    "using System.Linq;\r"
    "using Descriptions;\r"
    "using Interfaces;\r"
    "using Engine;\r\r"
    "namespace Libraries\r"
    "{\r"
    "\tpublic partial class DescriptionsLibrary\r"
    "\t{\r"
    "\r"
    "\t\tprivate Dictionary<int, IFruitDescription> fruitDescriptions = new();\r"
    "\t\tprivate Dictionary<int, IToolDescription> toolDescriptions = new();\r"
    "\r\r"
    "\t\tpublic void Init()\r"
    "\t\t{\r"
    "\t\t\tforeach (var description in Descriptions)\r"
    "\t\t\t{\r"
    "\t\t\t\tswitch (description.GetDescription)\r"
    "\t\t\t\t{\r"
    "\t\t\t\t\tcase IFruitDescription data:\r"
    "\t\t\t\t\t\tfruitDescriptions.Add(description.GetDescription.Id, data);\r"
    "\t\t\t\t\t\tbreak;\r"
    "\t\t\t\t\tcase IToolDescription data:\r"
    "\t\t\t\t\t\ttoolDescriptions.Add(description.GetDescription.Id, data);\r"
    "\t\t\t\t\t\tbreak;\r"
    "\t\t\t\t}\r"
    "\t\t\t}\r"
    "\t\t}\r"
    "\r"
    "\t\tpublic IFruitDescription GetFruitDescription(int id)\r"
    "\t\t{\r"
    "\t\t\tif (fruitDescriptions.TryGetValue(id, out var needed))\r"
    "\t\t\t{\r"
    "\t\t\t\treturn needed;\r"
    "\t\t\t}\r"
    "\t\t\tthrow new Exception(\"FruitDescription description with id \" + id + \" not found\");\r"
    "\t\t}\r"
    "\t\tpublic IToolDescription GetToolDescription(int id)\r"
    "\t\t{\r"
    "\t\t\tif (toolDescriptions.TryGetValue(id, out var needed))\r"
    "\t\t\t{\r"
    "\t\t\t\treturn needed;\r"
    "\t\t\t}\r"
    "\t\t\tthrow new Exception(\"ToolDescription description with id \" + id + \" not found\");\r"
    "\t\t}\r"
    "\t}\r"
    "}\r";

TEST(DescriptionCodeGeneratorTest, WritesTheFixture) {
  // The two lists run in parallel. The class name at an index gives the container, field and
  // getter names and the exception text; the interface name at the same index types the
  // dictionary, the case and the return value.
  const DescriptionCodeGenerator generator({"FruitDescription", "ToolDescription"},
                                           {"IFruitDescription", "IToolDescription"});
  const auto containers = generator.GenerateDescriptionContainers();
  // An ASSERT, because the indexing below would read past the end of a shorter vector.
  ASSERT_EQ(containers.size(), 2u);
  EXPECT_EQ(containers[0].first, "FruitDescriptionContainer.cs");
  EXPECT_EQ(containers[0].second, kFruitContainer);
  EXPECT_EQ(containers[1].first, "ToolDescriptionContainer.cs");
  const auto [name, text] = generator.GenerateLibrary();
  EXPECT_EQ(name, "DescriptionsLibrary.cs");
  EXPECT_EQ(text, kTwoKindLibrary);
}

TEST(DescriptionCodeGeneratorTest, RegisteredRecordsInTheLibrarysOrder) {
  const auto files = DescriptionCodeGenerator::Registered().GenerateAll();
  ASSERT_EQ(files.size(), 8u);
  EXPECT_EQ(files.back().first, "DescriptionsLibrary.cs");
  const std::string& library = files.back().second;
  EXPECT_THAT(library, Not(HasSubstr("\n")));
  const std::vector<std::string_view> kinds{"GardenService", "Fruit", "SeedStock", "ItemAbility",
                                            "Item",          "Seed",  "Tool"};
  // Zero works as a start because the using lines come before the first case, so a match is at a
  // position above 0.
  size_t last = 0;
  for (const std::string_view kind : kinds) {
    // The text around the kind makes the match exact: "Item" can't hit the ItemAbility case, nor
    // "Seed" the SeedStock one. Each search starts at the top of the file, so the order shows only
    // in the comparison with the previous position.
    const size_t at = library.find(fmt::format("case I{}Description data:", kind));
    ASSERT_NE(at, std::string::npos) << kind;
    EXPECT_GT(at, last) << kind;
    last = at;
  }
  // Seven containers, none for the abstract bases.
  for (size_t i = 0; i + 1 < files.size(); ++i) {
    // The loop bound stops one short of the end, since the last file is the library and has no
    // DescriptionContainer base.
    EXPECT_THAT(files[i].first, Not(HasSubstr("IDescription")));
    EXPECT_THAT(files[i].second, HasSubstr(": DescriptionContainer<"));
  }
}

}  // namespace
}  // namespace garden
