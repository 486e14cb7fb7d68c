#pragma once

// The garden's entity records. A plant and each of its fruits are entities; every state change is a component or a
// tag added or removed by a system of the garden module. A fruit is the child of its plant in the world's parent
// links, and the plant also lists it in SeedComponent::Fruits.

#include "engine/ecs/world.h"
#include "garden/descriptions/descriptions.h"

namespace garden {

using ecs::Entity;
using ecs::EntityRef;

/// The base of the garden's views: the entity a view shows, which the tap listeners read back.
class ActorView : public Component {
 public:
  void SetEntity(ecs::World& world, EntityRef entity) {
    HasEntity = true;
    PackedEntity = entity;
    this->world = &world;
  }

  bool HasEntity = false;
  EntityRef PackedEntity;
  /// The garden world the entity lives in; null until the view is bound to one.
  ecs::World* world = nullptr;
};

/// The scene object of a plant. Its branches, set in the template, hold the fruit views: a linked fruit becomes the
/// child of its branch, so destroying the plant's view destroys the fruits hanging on it.
class PlantView : public ActorView {
 public:
  static void Describe(Schema<PlantView>& s) { s.Field("_branches", &PlantView::_branches); }

  /// Hangs `object` on the branch, keeping its local pose; false for a branch out of range or already taken, or no
  /// object.
  bool Link(int branch, SceneObject* object);
  /// Takes the fruit view off the branch, keeping its world pose; false when nothing hangs there.
  virtual bool Unlink(int branch);
  /// The lowest branch with nothing on it; -1 and false when every branch is taken.
  bool TryGetFreeBranch(int& branch) const;
  [[nodiscard]] SceneObject* GetBranch(int branch) const;
  /// Any branch, by the engine's random source; null when there is none.
  [[nodiscard]] SceneObject* GetRandomBranch() const;
  [[nodiscard]] const std::vector<Ref<SceneObject>>& Branches() const { return _branches; }

 private:
  std::vector<Ref<SceneObject>> _branches;
  std::map<int, Ref<SceneObject>> links;
};

/// The scene object of a fruit.
class FruitView : public ActorView {
 public:
  static void Describe(Schema<FruitView>& s) { s.Field("CenterPoint", &FruitView::CenterPoint); }

  /// Where the highlight of a grown fruit goes; the view itself when not set.
  Ref<SceneObject> CenterPoint;
};

struct SeedComponent {
  int Id = 0;
  const SeedDescription* Description = nullptr;
  int CropFruitCount = 0;
  /// Fruits made on the plant, restored ones included.
  int FruitsGrownCount = 0;
  /// Fruits carried at once.
  int MaxStockFruits = 0;
  std::vector<EntityRef> Fruits;
};
struct PositionComponent {
  Vec3 Position{0};
};
/// Creation time in game-clock ticks; whether the time since then has been credited.
struct PlantedAtComponent {
  int64_t Timestamp = 0;
  bool CheckOffline = false;
};
/// Seconds.
struct GrowComponent {
  float TotalGrowTime = 0;
  float CurrentGrowTime = 0;
};
/// A plant's size value, or a fruit's weight in kilograms, growing toward its target.
struct WeightComponent {
  float Current = 0;
  float Target = 0;
};
struct FruitComponent {
  const FruitDescription* Description = nullptr;
};
/// A new fruit waits `Delay` seconds before it grows.
struct DelayComponent {
  float Delay = 0;
  float TimerDelay = 0;
};
struct SeedViewComponent {
  Ref<PlantView> View;
};
struct FruitViewComponent {
  Ref<FruitView> Fruit;
  /// -1 when on no branch.
  int IndexBranch = -1;
  bool IsAnimationGrowthCompleted = false;
};
/// Step-wise rescaling of a growing view.
struct AnimateStepComponent {
  float StepDuration = 0;
  float Timer = 0;
  bool UpdateAnimation = false;
};
/// The crop jump of a fruit view.
struct JumpToTargetAnimationComponent {
  Vec3 StartPosition{0}, TargetPosition{0};
  float Duration = 0.5f, TimeElapsed = 0, JumpHeight = 1;
};
/// The highlight shown on a grown fruit.
struct DisplayGrowthFruitComponent {
  Ref<SceneObject> EffectInstance;
};
struct PlayerComponent {
  Ref<SceneObject> Player;
};
struct CroppedFruitCountComponent {
  int Count = 0;
};
/// A plant was tapped; removed every frame.
struct ClickPlantInputEvent {
  Ref<PlantView> Target;
};
/// A fruit was tapped; removed every frame.
struct ClickFruitInputEvent {
  Ref<FruitView> Target;
};

struct GrowCompletedTag {};
/// The grown entity's view has taken its grown size: the growth steps pass over it.
struct GrownSizeTag {};
/// Crop this grown fruit.
struct CropSelfRequestComponent {};
/// The fruit went into the inventory.
struct CropTag {};
/// The plant has given all its crops.
struct NoFruitsLeftTag {};
/// A grown fruit within the player's crop reach; removed every frame.
struct InCropRadiusTag {};
/// A fruit of the plant was cropped: the plant's list of fruits is to be brought up to date.
struct FruitsChangedTag {};
/// The ripe fruit is filed by its place for the crop reach (CheckCropRaduisSystem). The garden takes the tag off when
/// it makes or takes away the fruit's view, or resizes its plant, and the fruit is filed again where it is then.
struct InCropGridTag {};
/// The entity's time away has been credited (PlantedAtComponent::CheckOffline): the offline growth passes over it.
struct OfflineCheckedTag {};
/// The plant carries its full stock of fruits: the top-up passes over it until one is taken off its list.
struct FullStockTag {};
struct DestroyViewRequest {};
struct ViewDestroyedTag {};
/// The view is animating; the entity must not be deleted yet.
struct ViewBusyTag {};
struct DeleteEntityTag {};

}  // namespace garden
