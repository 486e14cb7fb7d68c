#pragma once

// The description code generator, an authoring tool that nothing in the game calls. From the record types and the
// record interfaces it writes the text of one container class per record type and the generated half of the
// descriptions library: one dictionary per interface, Init, and one getter per interface. The text is output only, in
// the form the library's other half expects; it is never compiled here. Lines end in a lone carriage return and are
// indented with tabs. The text is built from small syntax nodes, each of which renders itself.

#include "garden/layer.h"

namespace garden {

/// A piece of generated text and the pieces under it.
class SyntaxNode {
 public:
  explicit SyntaxNode(std::string text = {}) : text(std::move(text)) {}

  /// Its own text, then its children's.
  [[nodiscard]] std::string Render() const;
  SyntaxNode& Add(SyntaxNode child);
  /// Adds `child` unless a child already renders the same text.
  SyntaxNode& AddUnique(SyntaxNode child);

  static SyntaxNode Paragraph() { return SyntaxNode("\r"); }
  static SyntaxNode Using(std::string_view name, int paragraphCount = 1);
  static SyntaxNode Namespace(std::string_view name);
  static SyntaxNode LeftScope(int tabs);
  static SyntaxNode RightScope(int tabs);
  /// `tabs` tabs, the text and a line break.
  static SyntaxNode Line(int tabs, std::string_view text);

 private:
  std::string text;
  std::vector<SyntaxNode> children;
};

class DescriptionCodeGenerator {
 public:
  /// A file name and its text.
  using File = std::pair<std::string, std::string>;

  static constexpr std::string_view kContainer = "Container", kLibrary = "DescriptionsLibrary",
                                    kDescription = "Description", kDescriptions = "Descriptions", kExtension = ".cs";

  /// Record types in the order they are gathered; interfaces in the order the library sorts records into them.
  DescriptionCodeGenerator(std::vector<std::string> descriptionTypes, std::vector<std::string> descriptionInterfaces)
      : descriptionTypes(std::move(descriptionTypes)), descriptionInterfaces(std::move(descriptionInterfaces)) {}

  /// The game's own records, by their registered names, each with the interface "I" + its name.
  static DescriptionCodeGenerator Registered();

  /// "<Type>Container.cs" per record type.
  [[nodiscard]] std::vector<File> GenerateDescriptionContainers() const;
  /// "DescriptionsLibrary.cs".
  [[nodiscard]] File GenerateLibrary() const;
  /// The containers, then the library.
  [[nodiscard]] std::vector<File> GenerateAll() const;

 private:
  std::vector<std::string> descriptionTypes;
  std::vector<std::string> descriptionInterfaces;
};

}  // namespace garden
