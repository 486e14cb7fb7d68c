#pragma once

// Makes scene objects from expanded content in three passes: every object and component first, then their fields,
// then the classes' own checks. Nothing built here is active, created or enabled until it is activated, so that all
// objects of a scene or template exist and are wired before any callback.

#include "engine/content/content.h"
#include "engine/scene/scene.h"

namespace engine {

class SceneBuilder {
 public:
  explicit SceneBuilder(Assets& assets) : assets(assets) {}

  /// Builds `roots` under `parent`, or as scene roots. Throws ContentError with every fault, leaving nothing behind.
  std::vector<SceneObject*> Build(std::span<const Node> roots, SceneObject* parent);
  /// Gives the built objects their created and enabled callbacks, where they are active.
  static void Activate(std::span<SceneObject* const> roots);
  /// What is wrong with `roots`, found by building them and throwing the result away.
  static std::vector<std::string> Check(Assets& assets, std::span<const Node> roots);

 private:
  struct Pending {
    Component* component;
    const TypeList::Entry* type;
    Node fields;
  };

  SceneObject& BuildObject(const Node& node, SceneObject* parent, Loader& loader);
  void AddComponent(SceneObject& object, const Node& entry, Loader& loader);
  static void Discard(std::span<SceneObject* const> roots);

  Assets& assets;
  std::vector<Pending> pending;
};

}  // namespace engine
