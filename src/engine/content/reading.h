#pragma once

// What the content code shares among its own files, and the seam to the scene builder.

#include "engine/content/content.h"

namespace engine {

class SceneObject;

/// The assets whose content is being read: those being loaded, or else the launch's.
const Assets& ReadingAssets();

/// Makes `assets` the ones being read for as long as it exists.
class ReadingScope {
 public:
  explicit ReadingScope(const Assets& assets);
  ReadingScope(const ReadingScope&) = delete;
  ReadingScope& operator=(const ReadingScope&) = delete;
  ~ReadingScope();

 private:
  const Assets* previous;
};

/// Builds `roots`, as ExpandScene or ExpandObjects gives them, into objects that never run: every component is made,
/// read with a Loader of `assets`, wired and given its OnLoaded. Returns every fault, each as "file:line: message".
/// The scene side provides it, since only its builder may make scene objects.
std::vector<std::string> BuildForCheck(Assets& assets, std::span<const Node> roots);

}  // namespace engine
