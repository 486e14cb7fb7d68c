/*
 * Checks what content objects turn into once their templates are applied: content is loaded into
 * the current Assets, objects are expanded against it, and each resulting tree is written as one
 * line of text to compare. The first test runs a table of cases over one shared set of templates;
 * the second loads its own, to see how two files share a scene. Both make a Runtime before they
 * ask for Assets::Current().
 */
#include <gmock/gmock.h>

#include "engine/content/content.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {

/// Content in one line, to compare an expansion with what it should be.
std::string Flow(const Node& node) {
  switch (node.GetKind()) {
    case Node::Kind::Null:
      return "~";
    case Node::Kind::Scalar:
      return node.Text();
    case Node::Kind::List: {
      std::vector<std::string> items;
      for (const Node& item : node.Items()) items.push_back(Flow(item));
      return fmt::format("[{}]", fmt::join(items, ", "));
    }
    case Node::Kind::Map: {
      std::vector<std::string> entries;
      for (const auto& [key, value] : node.Entries()) entries.push_back(key.Text() + ": " + Flow(value));
      // Doubled braces are literal ones in a fmt pattern, so the entries "a: 1" and "b: 2" come
      // out as "{a: 1, b: 2}". Entries keep their order, so a case also fails when the right
      // entries come in the wrong order.
      return fmt::format("{{{}}}", fmt::join(entries, ", "));
    }
  }
  return {};
}

// A default of none, as for shadow, drops the entry that uses it. $extras... splices its list into
// the list around it, and an empty one adds nothing. $(text) stands inside longer text: text: shop
// makes sign.shop.
constexpr std::string_view kTemplates = R"(
templates:
  - name: Sign
    params: { text: ~, color: wood, extras: [], shadow: none }
    components: [Mesh: { model: SignModel, color: $color, shadow: $shadow }]
    children:
      - { name: Label, components: [WorldText: { term: sign.$(text), owner: $name }] }
      - $extras...
  - name: BigSign
    template: Sign
    params: { text: big }
    scale: 2
    children: [{ name: Post }]
  - name: Row
    params: { count: 1 }
    children:
      - { template: Sign, text: row$(count) }
)";

TEST(Expander, TemplatesExpandToPlainObjects) {
  const struct {
    // Components merge by type: Mesh: { model: Other } laid over the template's Mesh keeps color:
    // wood, and Collider, which the template lacks, goes at the end. An object without a name
    // takes its template's, which is why $name gives Sign there. An object with each becomes one
    // root per entry, joined here by " | ".
    std::string_view objects, expanded;
  } cases[] = {
      {"[{ template: Sign, name: ShopSign, text: shop, position: [0, 0, 3] }]",
       "{name: ShopSign, components: [{Mesh: {model: SignModel, color: wood}}], children: [{name: Label, "
       "components: [{WorldText: {term: sign.shop, owner: ShopSign}}]}], position: [0, 0, 3]}"},
      {"[{ template: Sign, text: tree, extras: [{ name: Leaf }, { name: Bud }], shadow: false }]",
       "{name: Sign, components: [{Mesh: {model: SignModel, color: wood, shadow: false}}], children: [{name: Label, "
       "components: [{WorldText: {term: sign.tree, owner: Sign}}]}, {name: Leaf}, {name: Bud}]}"},
      {"[{ template: Sign, text: t, each: [{ name: A }, { name: B, color: leaf }] }]",
       "{name: A, components: [{Mesh: {model: SignModel, color: wood}}], children: [{name: Label, components: "
       "[{WorldText: {term: sign.t, owner: A}}]}]} | {name: B, components: [{Mesh: {model: SignModel, color: leaf}}], "
       "children: [{name: Label, components: [{WorldText: {term: sign.t, owner: B}}]}]}"},
      {"[{ template: Sign, text: t, components: [Mesh: { model: Other }, Collider], children: [{ name: Extra }], "
       "overrides: { Label: { scale: 2, children: [{ name: Deep }] } } }]",
       "{name: Sign, components: [{Mesh: {model: Other, color: wood}}, {Collider: ~}], children: [{name: Label, "
       "components: [{WorldText: {term: sign.t, owner: Sign}}], scale: 2, children: [{name: Deep}]}, {name: Extra}]}"},
      {"[{ template: BigSign, name: Big, color: ink }]",
       "{name: Big, components: [{Mesh: {model: SignModel, color: ink}}], children: [{name: Label, components: "
       "[{WorldText: {term: sign.big, owner: Big}}]}, {name: Post}], scale: 2}"},
      {"[{ template: Row, count: 2 }]",
       "{name: Row, children: [{name: Sign, components: [{Mesh: {model: SignModel, color: wood}}], children: "
       "[{name: Label, components: [{WorldText: {term: sign.row2, owner: Sign}}]}]}]}"},
      {"[{ name: Hud, children: [{ name: Panel, components: [List: { items: [a] }] }] }, "
       "{ extend: Hud/Panel, components: [List: { items: [b] }], children: [{ name: Close }] }]",
       "{name: Hud, children: [{name: Panel, components: [{List: {items: [a, b]}}], children: [{name: Close}]}]}"},
  };
  Runtime runtime;
  TypeList types;
  Content content;
  content.AddText(kTemplates);
  Assets& assets = Assets::Current();
  assets.Load(content, types);
  // The cases share one load, so an expansion must leave the templates as it found them for the
  // next case.
  for (const auto& [objects, expanded] : cases) {
    std::vector<std::string> roots;
    for (const Node& root : assets.ExpandObjects(Node::Parse(objects, "objects.yaml"))) roots.push_back(Flow(root));
    EXPECT_EQ(fmt::format("{}", fmt::join(roots, " | ")), expanded) << objects;
  }
}

TEST(Expander, ScenesGatherTheirFilesAndOverlaysReplaceTemplates) {
  Runtime runtime;
  TypeList types;
  Content content;
  // This Tree comes out with tag pine, from the file added next, so templates have to be settled
  // by name over the whole content before objects expand. Roots follow the order in which the
  // files were added.
  content.AddText("templates: [{ name: Tree, tag: oak }]\nscene: Farm\nobjects: [{ template: Tree }]", "a.yaml");
  content.AddText("templates: [{ name: Tree, tag: pine }]\nscene: Farm\nobjects: [{ name: Barn }]", "b.yaml");
  Assets& assets = Assets::Current();
  assets.Load(content, types);
  std::vector<std::string> roots;
  for (const Node& root : assets.ExpandScene("Farm")) roots.push_back(Flow(root));
  EXPECT_THAT(roots, ::testing::ElementsAre("{name: Tree, tag: pine}", "{name: Barn}"));
  EXPECT_THROW((void)assets.ExpandScene("Nowhere"), ContentError);
}

}  // namespace
}  // namespace engine
