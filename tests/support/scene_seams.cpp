// Stand-ins for the scene's side of two seams, so that the tests link before the scene is merged. They are weak: the
// scene's own definitions replace them, and then this file goes.

#include "engine/content/reading.h"
#include "engine/scene/scene.h"

namespace engine {

[[gnu::weak]] BoundMethod FindMethod(SceneObject&, std::string_view) { return {}; }

[[gnu::weak]] std::vector<std::string> BuildForCheck(Assets&, std::span<const Node>) {
  return {"content: the scene builder is not linked"};
}

}  // namespace engine
