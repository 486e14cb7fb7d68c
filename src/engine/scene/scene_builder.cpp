/*
 * Turns content nodes into wired but inactive scene objects, gathering faults in one Loader
 * instead of stopping at the first. BuildObject recurses through the children and allocates each
 * object in the current scene, while AddComponent queues each component with its unread fields in
 * `pending`. Build then works through that queue twice, for fields and for checks. A caller either
 * activates the result or, as Check does, discards it.
 */
#include "engine/scene/scene_builder.h"

#include "engine/content/loader.h"
#include "engine/content/reading.h"

namespace engine {

namespace {

constexpr std::array kObjectKeys{"name",  "position", "rotation", "scale",      "tag",
                                 "layer", "active",   "order",    "components", "children"};

}  // namespace

std::vector<SceneObject*> SceneBuilder::Build(std::span<const Node> roots, SceneObject* parent) {
  Loader loader(assets);
  std::vector<SceneObject*> built;
  for (const Node& root : roots) {
    loader.Try([&] { built.push_back(&BuildObject(root, parent, loader)); });
  }
  loader.roots = built;
  // The queue holds an object's components before those of its children, with children in authored
  // order; `order` does not affect it.
  for (const Pending& item : pending) {
    loader.object = &item.component->Self();
    // The cast to void* gives the address of the most derived object, which is what the field
    // table of the concrete type needs.
    loader.Try([&] { loader.ReadFields(*item.type->type, dynamic_cast<void*>(item.component), item.fields); });
  }
  // A separate loop, so that OnLoaded finds the fields of every other component read. It also runs
  // after earlier faults, so some fields may still hold their defaults.
  for (const Pending& item : pending) {
    loader.object = &item.component->Self();
    Checks checks(loader, item.type->type->name, item.fields);
    loader.Try([&] {
      item.component->OnLoaded(checks);
      for (const TypeList::Rule& rule : item.type->rules) rule(*item.component, checks);
    });
  }
  pending.clear();
  if (!loader.faults.empty()) {
    Discard(built);
    loader.ThrowFaults();
  }
  return built;
}

SceneObject& SceneBuilder::BuildObject(const Node& node, SceneObject* parent, Loader& loader) {
  for (const auto& [key, value] : node.Entries()) {
    if (std::ranges::find(kObjectKeys, key.Text()) == kObjectKeys.end()) {
      loader.Report(key.Where(), fmt::format("an object has no field '{}'", key.Text()));
    }
  }
  const Node* name = node.Find("name");
  if (!name) node.Fail("an object needs a name");
  SceneObject& object = Scene::Current().Allocate(name->Text(), parent);
  // Inherited first; a `layer` of the object's own replaces it below.
  if (parent) object.layer = parent->layer;

  const auto read = [&](std::string_view key, auto& value) {
    // An absent or null field keeps the default, and a bad value is recorded without stopping the
    // fields after it.
    if (const Node* field = node.Find(key); field && !field->IsNull()) {
      loader.Try([&] { detail::ReadValue(value, *field); });
    }
  };
  Vec3 position{0}, angles{0}, scale{1};
  read("position", position);
  read("rotation", angles);
  read("scale", scale);
  object.localPosition = position;
  object.localRotation = Euler(angles);
  object.localScale = scale;
  read("tag", object.tag);
  read("active", object.activeSelf);
  if (const Node* layer = node.Find("layer")) {
    const auto& layers = assets.Layers();
    const auto found = std::ranges::find(layers, layer->Text());
    if (found == layers.end()) {
      loader.Report(layer->Where(), fmt::format("no layer is called '{}'", layer->Text()));
    } else {
      object.layer = static_cast<int>(found - layers.begin());
    }
  }

  for (const Node& entry : node["components"].Items()) AddComponent(object, entry, loader);

  // Siblings go by `order`, and equals keep their authored order.
  std::vector<std::tuple<int, size_t, SceneObject*>> children;
  for (const Node& child : node["children"].Items()) {
    loader.Try([&] {
      int order = 0;
      if (const Node* field = child.Find("order")) detail::ReadValue(order, *field);
      // The index breaks ties, so the pointers are never compared. Children A, B, C with orders 2,
      // 0, 0 become (0,1,B), (0,2,C), (2,0,A), which gives B, C, A.
      children.emplace_back(order, children.size(), &BuildObject(child, &object, loader));
    });
  }
  std::ranges::sort(children);
  // Allocate has already appended the children in authored order, so the list is emptied and
  // refilled in sorted order.
  object.children.clear();
  for (const auto& [order, index, child] : children) object.children.push_back(child);
  return object;
}

void SceneBuilder::AddComponent(SceneObject& object, const Node& entry, Loader& loader) {
  // A component is `Name` or `Name: { fields }`.
  const Node typeName = entry.IsMap() ? entry.Entries().front().first : entry;
  Node fields = entry.IsMap() ? entry.Entries().front().second : Node::Null(entry.Where());
  if (entry.IsMap() && entry.Entries().size() != 1) {
    loader.Report(entry.Where(), "a component is written as `Type` or `Type: { fields }`");
    return;
  }
  const TypeList::Entry* type = assets.Types().Find(typeName.Text());
  if (!type) {
    loader.Report(typeName.Where(), fmt::format("no component type is called '{}'", typeName.Text()));
    return;
  }
  std::unique_ptr<Object> made = type->create();
  auto* component = dynamic_cast<Component*>(made.get());
  // Assets come from the same type list, so a known name may still not be a component.
  if (!component) {
    loader.Report(typeName.Where(), fmt::format("'{}' is an asset, not a component", typeName.Text()));
    return;
  }
  component->self = &object;
  object.components.emplace_back(dynamic_cast<Component*>(made.release()));

  // `enabled` belongs to every component, outside the class's own table.
  std::vector<Node::Entry> own;
  for (const auto& [key, value] : fields.Entries()) {
    if (key.Text() == "enabled") {
      loader.Try([&] { detail::ReadValue(component->enabled, value); });
    } else {
      own.emplace_back(key, value);
    }
  }
  // Fields are not read yet, because the objects they refer to may not have been made.
  pending.push_back({component, type, Node::Map(std::move(own), fields.Where())});
}

void SceneBuilder::Activate(std::span<SceneObject* const> roots) {
  std::vector<Ref<Component>> affected;
  // One list spans all the roots, so every component is created before any is enabled. Activating
  // root by root would enable the first root's components before the second's were created.
  for (SceneObject* root : roots) root->UpdateActive(affected);
  SceneObject::Notify(affected);
}

void SceneBuilder::Discard(std::span<SceneObject* const> roots) {
  for (SceneObject* root : roots) root->DestroyNow();
}

std::vector<std::string> SceneBuilder::Check(Assets& assets, std::span<const Node> roots) {
  try {
    // The objects really join the current scene for the length of the call, but without activation
    // they get no OnCreate or OnEnable.
    Discard(SceneBuilder(assets).Build(roots, nullptr));
  } catch (const ContentError& error) {
    return error.faults;
  }
  return {};
}

std::vector<std::string> BuildForCheck(Assets& assets, std::span<const Node> roots) {
  return SceneBuilder::Check(assets, roots);
}

}  // namespace engine
