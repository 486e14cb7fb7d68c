#pragma once

#include "engine/content/schema.h"

namespace engine {

class Assets;
class SceneObject;

/// Fills values from content and gathers the faults that it meets, so that one run reports them all.
class Loader {
 public:
  explicit Loader(Assets& assets) : assets(assets) {}

  /// Reads a map into the value at `self` by its field table.
  void ReadFields(const TypeInfo& type, void* self, const Node& node);

  enum class Search { Assets, Objects, Components, Anywhere };
  /// What `node` names, seen from the object being read. `cast` returns null for a candidate of the wrong type.
  void* Resolve(const Node& node, Search search, void* (*cast)(Object*), const std::type_info& type) const;

  /// One line of a reaction list, ready to be called with the payload's addresses.
  struct Reaction {
    Object* target;
    std::function<void(const void* const*)> call;
  };
  [[nodiscard]] Reaction ReadReaction(const Node& node, std::span<const std::type_index> payload);

  /// Runs `step` and records the ContentError that it throws, if any.
  void Try(const std::function<void()>& step, std::string_view context = {});
  void Report(Location where, std::string_view message);
  /// Reports the second use of a key.
  void Claim(const std::string& key, Location where);
  /// Throws a ContentError with every recorded fault, if there is one.
  void ThrowFaults() const;

  Assets& assets;
  /// The object whose components are being read, where paths start; null while assets are read.
  SceneObject* object = nullptr;
  /// The roots of the objects being built, where a path that begins with "/" starts.
  std::span<SceneObject* const> roots;
  std::vector<std::string> faults;

 private:
  friend class Assets;

  [[nodiscard]] SceneObject& ResolveObject(const Node& path) const;
  [[nodiscard]] BoundMethod ResolveMethod(const Node& target, std::string_view method) const;

  std::map<std::string, Location> uniqueKeys;
};

/// Lets a component or asset add checks of its own in OnLoaded.
class Checks {
 public:
  Checks(Loader& loader, std::string_view typeName, Node node)
      : loader(loader), typeName(typeName), node(std::move(node)) {}

  /// Reports `message` at the line of `field` unless `holds`.
  void Expect(bool holds, std::string_view field, std::string_view message) const;
  /// Reports a second use of `key` as that kind of thing: `Unique("save key", Name())`.
  void Unique(std::string_view kind, std::string_view key) const;
  /// Reports `message` at a place of content outside this object, such as a term that it reads.
  void At(Location where, std::string_view message) const;

 private:
  Loader& loader;
  std::string_view typeName;
  Node node;
};

}  // namespace engine
