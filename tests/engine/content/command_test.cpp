/*
 * Checks the tools that turn content into text and act on loaded objects: YamlText, WriteObject,
 * RunCommand and ValidateFields. The text tests go round in a circle, from values to YAML and
 * back, and compare what returns with what went in. The command tests run methods by their
 * Type.Command name on the grid of kGrid, and look at the objects or at the message of the
 * CommandError. Holder gives the field check a small type with a plain field, a single reference
 * and a list of references.
 */
#include "engine/content/command.h"

#include "framework/variables/variable.h"
#include "support/test_game.h"
#include "world/authoring/scenery_tools.h"

namespace tests {
namespace {

using ::testing::HasSubstr;

TEST(YamlTextTest, ScalarsReadBackAsWritten) {
  // Texts that a careless writer would turn into other values, or into broken YAML.
  const std::vector<std::string> texts{"plain",   "",        "two words", "a: b",      "#hash", "- dash", "[x]",
                                       "{y}",     "quote\"", "tab\t",     "line\nend", "null",  "~",      "-3.5",
                                       "/Root/A", "🪁",      "x,y",       "end:",      " lead", "trail ", "'tick"};
  std::vector<Node::Entry> entries;
  for (size_t i = 0; i < texts.size(); ++i) {
    entries.emplace_back(Node::Scalar(fmt::format("k{}", i)), Node::Scalar(texts[i]));
  }
  // Nests a map within a list within a map, next to a list of plain scalars and an empty map, so
  // that indentation and quoting are tried in different surroundings.
  const Node nested = Node::Map({{Node::Scalar("list"), Node::List({Node::Map(entries), Node::Scalar("b")})},
                                 {Node::Scalar("flat"), Node::List({Node::Scalar("a b"), Node::Scalar("#c")})},
                                 {Node::Scalar("empty"), Node::Map({})}});
  const Node back = Node::Parse(YamlText(nested), "back.yaml");
  const Node& map = back["list"].Items().at(0);
  for (size_t i = 0; i < texts.size(); ++i) {
    const Node value = map[fmt::format("k{}", i)];
    // A bare null, ~ or empty value means null in YAML, so these texts survive only if the writer
    // marks them as strings.
    ASSERT_TRUE(value.IsScalar()) << texts[i];
    EXPECT_EQ(value.Text(), texts[i]);
  }
  EXPECT_EQ(back["list"].Items().at(1).Text(), "b");
  EXPECT_EQ(back["flat"].Items().at(1).Text(), "#c");
  EXPECT_TRUE(back["empty"].IsMap());
}

// With two columns, A and B fill the first row and C starts the second. B is inactive and the mesh
// of its Leaf is disabled, which shows that commands and printing reach such objects too.
constexpr std::string_view kGrid = R"(
assets:
  - { type: BoolVariable, name: Flag }
objects:
  - name: Grid
    position: [10, 0, 0]
    components: [GridArranger: { columns: 2, spacingX: 2, spacingZ: 3, targetColor: "#ff0000" }]
    children:
      - { name: A, components: [Mesh: { shape: Box }] }
      - { name: B, scale: [2, 1, 2], active: false, children: [{ name: Leaf, components: [Mesh: { shape: Box, enabled: false }] }] }
      - { name: C, tag: Post }
)";

TEST(RunCommandTest, RunsACommandAndPrintsContentThatLoadsAgain) {
  std::string printed;
  {
    // The block ends this game before the next one loads; only the printed text is carried over.
    TestGame game(kGrid);
    SceneObject& grid = game.Find("Grid");
    RunCommand(grid, "GridArranger.ArrangeGrid", Assets::Current().Types());
    RunCommand(grid, "GridArranger.ApplyMaterial", Assets::Current().Types());
    // B is in column 1: a spacing of 2 times its x scale of 2 gives 4. C is in row 1, column 0,
    // which gives z = 3.
    EXPECT_EQ(game.Find("B").LocalPosition(), Vec3(4, 0, 0));  // scaled by its own x scale
    EXPECT_EQ(game.Find("C").LocalPosition(), Vec3(0, 0, 3));
    EXPECT_EQ(game.Find("Leaf").Get<Mesh>()->color, *Color::FromHex("#ff0000"));
    printed = "objects:\n" + YamlText(Node::List({WriteObject(grid, Assets::Current().Types())}), 2);
  }
  // Loads nothing but the printed text, so whatever is found below must have been written by
  // WriteObject, including the children and their components.
  TestGame again(printed);
  const SceneObject& grid = again.Find("Grid");
  EXPECT_EQ(grid.Position(), Vec3(10, 0, 0));
  EXPECT_EQ(again.Find("B").LocalPosition(), Vec3(4, 0, 0));
  EXPECT_EQ(again.Find("B").LocalScale(), Vec3(2, 1, 2));
  EXPECT_FALSE(again.Find("B").IsActiveSelf());
  EXPECT_TRUE(again.Find("C").HasTag("Post"));
  EXPECT_FALSE(again.Find("Leaf").Get<Mesh>()->IsEnabled());
  EXPECT_EQ(again.Find("A").Get<Mesh>()->color, *Color::FromHex("#ff0000"));
  // Printing the reloaded objects gives the same text: nothing was lost on the way.
  EXPECT_EQ("objects:\n" + YamlText(Node::List({WriteObject(grid, Assets::Current().Types())}), 2), printed);
}

TEST(RunCommandTest, BadRequestsSayWhatIsWrong) {
  TestGame game(kGrid);
  SceneObject& grid = game.Find("Grid");
  // The requests fail one stage later each time: the form, the type, the component on this object,
  // and at last the command, where the message also lists the commands there are.
  const struct {
    std::string_view command, message;
  } cases[] = {
      {"ArrangeGrid", "is not of the form Type.Command"},
      {"Nobody.ArrangeGrid", "no type is called 'Nobody'"},
      {"Mesh.ArrangeGrid", "/Grid has no Mesh"},
      {"GridArranger.Arrange", "GridArranger has no command 'Arrange'; it has ArrangeGrid, ApplyMaterial"},
  };
  for (const auto& [command, message] : cases) {
    try {
      RunCommand(grid, command, Assets::Current().Types());
      // Reached only if no exception came. The plain try block is used because the text of the
      // error is checked as well.
      ADD_FAILURE() << command << " ran";
    } catch (const CommandError& error) {
      EXPECT_THAT(error.what(), HasSubstr(message));
    }
  }
  // A method that is not a command is not run either.
  auto& variable = game.GetAsset<framework::BoolVariable>("Flag");
  EXPECT_THROW(RunCommand(variable, "BoolVariable.SetValue", Assets::Current().Types()), CommandError);
}

/// A holder of references for the field check.
struct Holder {
  static void Describe(Schema<Holder>& s) {
    s.Field("count", &Holder::count);
    s.Field("one", &Holder::one);
    s.Field("many", &Holder::many);
  }
  // Not a reference: it is 0 in all the cases, and the valid one shows that this is not reported.
  int count = 0;
  Ref<SceneObject> one;
  std::vector<Ref<SceneObject>> many;
};

TEST(ValidateFieldsTest, FindsTheFirstEmptyReference) {
  TestGame game(kGrid);
  SceneObject& a = game.Find("A");
  // In the last case the list has a filled element at index 0 and an empty one at index 1, and the
  // message must give that index.
  const struct {
    Holder holder;
    bool valid;
    std::string_view logged;
  } cases[] = {
      {{0, Ref<SceneObject>(a), {Ref<SceneObject>(a)}}, true, ""},
      {{0, {}, {Ref<SceneObject>(a)}}, false, "Box has null field one"},
      {{0, Ref<SceneObject>(a), {Ref<SceneObject>(a), {}}}, false, "Box has null element in field many at index 1"},
  };
  for (const auto& [holder, valid, logged] : cases) {
    EXPECT_EQ(ValidateFields(TypeOf<Holder>(), &holder, "Box"), valid) << logged;
    // Taking the errors also clears them; otherwise the second failing case would find two instead
    // of one.
    const std::vector<std::string> errors = game.TakeErrors();
    if (valid) {
      EXPECT_TRUE(errors.empty());
    } else {
      // Stops the test before errors[0] is read from an empty list, and insists on a single
      // message for a failed check.
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_THAT(errors[0], HasSubstr(logged));
    }
  }
}

}  // namespace
}  // namespace tests
