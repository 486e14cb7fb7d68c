#pragma once

// Templates, parameters, `each:` lists and extensions, applied to content before anything is made of it. The result
// is plain content: objects with their names, fields, components (each a map of one type to its fields) and children;
// assets with their type, name and fields.

#include "engine/content/node.h"

namespace engine {

class Expander {
 public:
  /// Objects as a scene or a list gives them, with `extend:` entries applied to the others last.
  [[nodiscard]] std::vector<Node> ExpandRoots(std::span<const Node> objects) const;
  /// The assets that one entry of an `assets` list makes.
  [[nodiscard]] std::vector<Node> ExpandAsset(const Node& entry) const;
  /// Expands a template on its own, taking a parameter that must be given as empty.
  void Check(std::string_view name) const;

  /// `extra`'s entries over `base`'s, but for those in `skip`. With `grow`, lists grow and maps merge.
  static Node Merge(const Node& base, const Node& extra, std::initializer_list<std::string_view> skip, bool grow);

  std::map<std::string, Node, std::less<>> templates;
  /// The `assets` sections, each with the overlay of its file.
  std::vector<std::pair<Node, int>> assetLists;

 private:
  struct Context;
  using Bindings = std::map<std::string, std::optional<Node>, std::less<>>;

  [[nodiscard]] const Node& FindTemplate(const Node& name) const;
  [[nodiscard]] std::vector<Node::Entry> ParamsOf(const Node& description, int depth = 0) const;
  [[nodiscard]] Bindings Bind(const Node& instance, const Node& description, const Context& context) const;
  [[nodiscard]] std::vector<Node> ExpandObject(const Node& description, Context& context) const;
  [[nodiscard]] Node ExpandInstance(const Node& instance, Context& context) const;
  [[nodiscard]] Node ExpandPlain(const Node& description, Context& context) const;
  [[nodiscard]] std::vector<Node> ExpandAsset(const Node& entry, Context& context) const;
  [[nodiscard]] Node Apply(const Node& object, const Node& changes, bool grow, Context& context) const;
  [[nodiscard]] Node ApplyAt(const Node& object, std::span<const std::string_view> path, const Node& changes, bool grow,
                             const Node& where, Context& context) const;
};

}  // namespace engine
