/*
 * Expands each scene, and each template that can stand alone, builds the result for checking, and
 * gathers what is wrong into one list. A ContentError ends only the entry that raised it, so one
 * run reports on the rest too.
 */
#include "engine/content/expander.h"
#include "engine/content/reading.h"
#include "engine/scene/scene.h"

namespace engine {

std::vector<std::string> Assets::CheckScenesAndTemplates() {
  std::vector<std::string> faults;
  const auto check = [&](const std::function<std::vector<Node>()>& expand) {
    try {
      const std::vector<Node> roots = expand();
      std::ranges::move(BuildForCheck(*this, roots), std::back_inserter(faults));
    } catch (const ContentError& error) {
      faults.insert(faults.end(), error.faults.begin(), error.faults.end());
    }
  };
  for (const auto& [name, objects] : scenes) check([&] { return ExpandScene(name); });
  // A template that needs parameters is checked through its instances.
  for (const auto& [name, description] : expander->templates) {
    // A parameter whose entry in "params" is null has no default, so the template cannot be
    // expanded by its name alone.
    const bool needsParameters = std::ranges::any_of(description["params"].Entries(),
                                                     [](const Node::Entry& param) { return param.second.IsNull(); });
    if (description.Find("assets") || needsParameters) continue;
    check([&] {
      const Location where = description.Where();
      // Expands a list of one object whose only key is "template"; each node made here carries the
      // location of the template's description.
      return ExpandObjects(
          Node::List({Node::Map({{Node::Scalar("template", where), Node::Scalar(name, where)}}, where)}, where));
    });
  }
  return faults;
}

}  // namespace engine
