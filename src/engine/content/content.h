#pragma once

// Content is YAML; docs/content-format.md describes it. Content holds the parsed files, and can serve many launches.
// Assets is what one launch makes of them.

#include "engine/content/asset.h"
#include "engine/core/math.h"

namespace engine {

class Content {
 public:
  /// Adds every .yaml file under `folder`. Assets, templates, colours and terms of a later folder or text replace
  /// earlier ones of the same name. Both throw ContentError.
  void AddFolder(const std::string& folder);
  void AddText(std::string_view yaml, std::string_view fileName = "text.yaml");

  /// The folder of the shipped content, found from the running program's own place.
  static std::string ShippedFolder();

  struct File {
    Node root;
    int overlay;  ///< Which call added it.
  };
  [[nodiscard]] const std::vector<File>& Files() const { return files; }

 private:
  std::vector<File> files;
  int overlays = 0;
};

class Expander;

/// The launch's assets, palette, layers and scene descriptions.
class Assets : public Object {
 public:
  Assets();
  ~Assets() override;

  static Assets& Current();

  /// Makes and wires every asset. Throws ContentError with every fault found. `types` must outlive the launch.
  void Load(const Content& content, const TypeList& types);
  /// Gives every asset its OnEnable.
  void Enable();
  /// Builds every scene and template without running them, and returns what is wrong.
  std::vector<std::string> CheckScenesAndTemplates();

  template <class T>
  [[nodiscard]] T* Find(std::string_view name) const {
    for (Asset* asset : Named(name)) {
      if (auto* typed = dynamic_cast<T*>(asset)) return typed;
    }
    return nullptr;
  }
  /// Every asset of a kind, in load order.
  template <class T>
  [[nodiscard]] std::vector<T*> All() const {
    std::vector<T*> result;
    for (const auto& asset : assets) {
      if (auto* typed = dynamic_cast<T*>(asset.get())) result.push_back(typed);
    }
    return result;
  }
  /// Assets of different kinds may share a name.
  [[nodiscard]] std::span<Asset* const> Named(std::string_view name) const;

  [[nodiscard]] const TypeList& Types() const { return *types; }
  /// A palette name or "#rrggbb", either with an optional opacity: "ink/0.5".
  [[nodiscard]] std::optional<Color> FindColor(std::string_view text) const;
  [[nodiscard]] const std::vector<std::string>& Layers() const { return layers; }

  /// A scene's root objects with all templates and extensions applied. Throws ContentError.
  [[nodiscard]] std::vector<Node> ExpandScene(std::string_view name) const;
  /// Root objects for a list of objects as content would give them. Throws ContentError.
  [[nodiscard]] std::vector<Node> ExpandObjects(const Node& objects) const;

 private:
  friend class Loader;

  void ReadSections(const Content& content, Loader& loader);
  void MakeAssets(const Content& content, Loader& loader);
  Asset& Keep(std::unique_ptr<Asset> asset, const std::string& name);

  const TypeList* types = nullptr;
  std::unique_ptr<Expander> expander;
  std::vector<std::unique_ptr<Asset>> assets;
  std::map<std::string, std::vector<Asset*>, std::less<>> byName;
  std::map<std::string, Color, std::less<>> palette;
  std::vector<std::string> layers{"Default"};
  std::map<std::string, std::vector<Node>, std::less<>> scenes;
  std::map<std::string, Location> uniqueKeys;  // claimed by assets
};

}  // namespace engine
