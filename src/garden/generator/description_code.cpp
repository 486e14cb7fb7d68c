/*
 * Writes C# source text from two lists of names, the record types and their interfaces. Each
 * output file is a SyntaxNode tree whose pieces are added in reading order and turned into one
 * string by Render. Add returns the node it was called on, so a chain of calls makes siblings; the
 * indentation comes from the tab counts passed in, not from nesting. Scopes must therefore be
 * opened and closed by hand with matching counts.
 */
#include "garden/generator/description_code.h"

#include "garden/descriptions/descriptions.h"

namespace garden {

std::string SyntaxNode::Render() const {
  std::string out = text;
  for (const SyntaxNode& child : children) out += child.Render();
  return out;
}

SyntaxNode& SyntaxNode::Add(SyntaxNode child) {
  children.push_back(std::move(child));
  return *this;
}

SyntaxNode& SyntaxNode::AddUnique(SyntaxNode child) {
  // Rendered before the child is moved into the list. The comparison covers the direct children
  // only, each as its whole rendered text.
  const std::string rendered = child.Render();
  if (std::ranges::none_of(children, [&](const SyntaxNode& other) { return other.Render() == rendered; })) {
    children.push_back(std::move(child));
  }
  return *this;
}

SyntaxNode SyntaxNode::Using(std::string_view name, int paragraphCount) {
  // A count of 1 ends the line; 2 also leaves a blank line after it, which sets off the last using
  // from the namespace.
  return SyntaxNode(fmt::format("using {};{}", name, std::string(static_cast<size_t>(paragraphCount), '\r')));
}

SyntaxNode SyntaxNode::Namespace(std::string_view name) { return SyntaxNode(fmt::format("namespace {}\r", name)); }

SyntaxNode SyntaxNode::LeftScope(int tabs) { return Line(tabs, "{"); }

SyntaxNode SyntaxNode::RightScope(int tabs) { return Line(tabs, "}"); }

SyntaxNode SyntaxNode::Line(int tabs, std::string_view text) {
  // The text goes in as an argument and not as part of the format string, so braces in it, as from
  // LeftScope, need no escaping.
  return SyntaxNode(fmt::format("{}{}\r", std::string(static_cast<size_t>(tabs), '\t'), text));
}

namespace {

using Line = SyntaxNode;

constexpr std::string_view kEngineNamespace = "Engine";

}  // namespace

DescriptionCodeGenerator DescriptionCodeGenerator::Registered() {
  // Abstract and generic record bases have no container of their own; only these concrete records are gathered.
  std::vector<std::string> types{TypeOf<ItemDescription>().name,         TypeOf<ItemAbilityDescription>().name,
                                 TypeOf<FruitDescription>().name,        TypeOf<SeedDescription>().name,
                                 TypeOf<SeedStockDescription>().name,    TypeOf<ToolDescription>().name,
                                 TypeOf<GardenServiceDescription>().name};
  // The library's own order of kinds.
  std::vector<std::string> interfaces;
  // This order differs from the one above and decides the order of the fields, switch cases and
  // getters in the generated library.
  for (const TypeInfo* type : {&TypeOf<GardenServiceDescription>(), &TypeOf<FruitDescription>(),
                               &TypeOf<SeedStockDescription>(), &TypeOf<ItemAbilityDescription>(),
                               &TypeOf<ItemDescription>(), &TypeOf<SeedDescription>(), &TypeOf<ToolDescription>()}) {
    interfaces.push_back("I" + type->name);
  }
  // Both lists have the same type, so swapping them would still compile; the types come first.
  return {std::move(types), std::move(interfaces)};
}

std::vector<DescriptionCodeGenerator::File> DescriptionCodeGenerator::GenerateDescriptionContainers() const {
  std::vector<File> files;
  // One file per type: "FruitDescription" gives FruitDescriptionContainer.cs with an empty class
  // FruitDescriptionContainer derived from DescriptionContainer<FruitDescription>.
  for (const std::string& type : descriptionTypes) {
    SyntaxNode tree;
    tree.Add(Line::Using(kDescriptions))
        .Add(Line::Using(kEngineNamespace))
        .Add(Line::Using("System.Collections.Generic", 2))
        .Add(Line::Namespace("DescriptionContainers"))
        .Add(Line::LeftScope(0))
        .Add(Line::Line(1, fmt::format("[AssetMenu(FileName = \"{0}\", MenuPath = \"Descriptions/{0}\")]", type)))
        .Add(Line::Line(1, fmt::format("public class {0}{1} : DescriptionContainer<{0}>", type, kContainer)))
        .Add(Line::LeftScope(1))
        .Add(Line::RightScope(1))
        .Add(Line::RightScope(0));
    files.emplace_back(fmt::format("{}{}{}", type, kContainer, kExtension), tree.Render());
  }
  return files;
}

DescriptionCodeGenerator::File DescriptionCodeGenerator::GenerateLibrary() const {
  struct Names {
    std::string interface, name, field;
  };
  std::vector<Names> kinds;
  for (const std::string& interface : descriptionInterfaces) {
    // Drops the leading "I", so an interface name must not be empty, or substr throws.
    // "IFruitDescription" gives the name "FruitDescription" and the field stem "fruitDescription",
    // to which the templates below add an "s".
    std::string name = interface.substr(1);
    std::string field = name;
    // The cast to unsigned char matters because tolower is undefined for negative char values. A
    // bare "I" leaves an empty name, which the check lets through.
    if (!field.empty()) field[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(field[0])));
    kinds.push_back({interface, std::move(name), std::move(field)});
  }
  const std::string description = "description";

  SyntaxNode tree;
  tree.Add(Line::Using("System"))
      .Add(Line::Using("System.Collections.Generic"))
      .Add(Line::Using("System.Linq"))
      .Add(Line::Using(kDescriptions))
      .Add(Line::Using("Interfaces"))
      .Add(Line::Using(kEngineNamespace, 2))
      .Add(Line::Namespace("Libraries"))
      .Add(Line::LeftScope(0))
      .Add(Line::Line(1, fmt::format("public partial class {}", kLibrary)))
      .Add(Line::LeftScope(1))
      .Add(Line::Paragraph());
  for (const Names& kind : kinds) {
    // A repeated interface yields one dictionary declaration, since the second line would render
    // the same text.
    tree.AddUnique(Line::Line(2, fmt::format("private Dictionary<int, {}> {}s = new();", kind.interface, kind.field)));
  }
  tree.Add(Line::Paragraph()).Add(Line::Paragraph());
  tree.Add(Line::Line(2, "public void Init()"))
      .Add(Line::LeftScope(2))
      .Add(Line::Line(3, fmt::format("foreach (var {} in {})", description, kDescriptions)))
      .Add(Line::LeftScope(3))
      .Add(Line::Line(4, fmt::format("switch ({}.GetDescription)", description)))
      .Add(Line::LeftScope(4));
  // A C# switch takes the first case that matches, so a record that implements two of these
  // interfaces is filed only under the one listed earlier.
  for (const Names& kind : kinds) {
    tree.Add(Line::Line(5, fmt::format("case {} data:", kind.interface)))
        .Add(Line::Line(6, fmt::format("{}s.Add({}.GetDescription.Id, data);", kind.field, description)))
        .Add(Line::Line(6, "break;"));
  }
  // Closes the switch, the foreach and Init, innermost first, with the tab counts they were opened
  // with.
  tree.Add(Line::RightScope(4)).Add(Line::RightScope(3)).Add(Line::RightScope(2)).Add(Line::Paragraph());
  // Each getter returns the record or throws on an unknown id. Only the kind's name is filled in
  // here; the id is joined to the message when the generated code runs.
  for (const Names& kind : kinds) {
    tree.Add(Line::Line(2, fmt::format("public {} Get{}(int id)", kind.interface, kind.name)))
        .Add(Line::LeftScope(2))
        .Add(Line::Line(3, fmt::format("if ({}s.TryGetValue(id, out var needed))", kind.field)))
        .Add(Line::LeftScope(3))
        .Add(Line::Line(4, "return needed;"))
        .Add(Line::RightScope(3))
        .Add(Line::Line(
            3, fmt::format("throw new Exception(\"{} description with id \" + id + \" not found\");", kind.name)))
        .Add(Line::RightScope(2));
  }
  // Closes the class, then the namespace.
  tree.Add(Line::RightScope(1)).Add(Line::RightScope(0));
  return {fmt::format("{}{}", kLibrary, kExtension), tree.Render()};
}

std::vector<DescriptionCodeGenerator::File> DescriptionCodeGenerator::GenerateAll() const {
  std::vector<File> files = GenerateDescriptionContainers();
  files.push_back(GenerateLibrary());
  return files;
}

}  // namespace garden
