/*
 * Keeps track of which object hangs on which branch of a plant, by branch index. A branch is free
 * when it has no link or when its linked object is gone, and both Link and TryGetFreeBranch go by
 * that rule.
 */
#include "engine/core/random.h"
#include "garden/ecs/components.h"

namespace garden {

bool PlantView::Link(int branch, SceneObject* object) {
  if (branch < 0 || branch >= static_cast<int>(_branches.size()) || !object || !_branches[branch]) return false;
  // An entry whose object no longer exists does not block the branch; the assignment below
  // overwrites it.
  if (const auto found = links.find(branch); found != links.end() && found->second) return false;
  object->SetParent(_branches[branch], SceneObject::Keep::LocalPose);
  links[branch] = object;
  return true;
}

bool PlantView::Unlink(int branch) {
  const auto found = links.find(branch);
  if (found == links.end()) return false;
  // The world pose is kept, so the object stays where it hung.
  if (SceneObject* object = found->second) object->SetParent(nullptr, SceneObject::Keep::WorldPose);
  links.erase(found);
  return true;
}

bool PlantView::TryGetFreeBranch(int& branch) const {
  for (int i = 0; i < static_cast<int>(_branches.size()); ++i) {
    const auto found = links.find(i);
    if (found == links.end() || !found->second) {
      branch = i;
      return true;
    }
  }
  branch = -1;
  return false;
}

SceneObject* PlantView::GetBranch(int branch) const {
  return branch >= 0 && branch < static_cast<int>(_branches.size()) ? _branches[branch].Get() : nullptr;
}

SceneObject* PlantView::GetRandomBranch() const {
  if (_branches.empty()) return nullptr;
  // The upper bound is excluded: 4 branches give 0 to 3.
  return GetBranch(Random().Range(0, static_cast<int>(_branches.size())));
}

}  // namespace garden
