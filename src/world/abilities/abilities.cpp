#include "world/abilities/abilities.h"

#include "engine/physics/physics.h"
#include "framework/helpers/debug.h"
#include "shell/ui/animations.h"

namespace world {

namespace {

/// Logs a missing owner or target as the ability's error; true when both are there.
bool HasBoth(const IAbility& ability, const IOwner* owner, const ITarget* target) {
  const std::string sender = TypeName(typeid(ability));
  if (!owner) {
    DebugDispatcher::LogError("Owner is null", sender);
    return false;
  }
  if (!target) {
    DebugDispatcher::LogError("Target is null", sender);
    return false;
  }
  return true;
}

void SetCapsule(const ITarget& target, bool enable) {
  if (auto* capsule = target.Transform().Get<CharacterMover>()) capsule->SetEnabled(enable);
}

void Seat(const ISitable& seat, ITarget& target, Vec3 offset, std::string_view animatorBool) {
  SceneObject& body = target.Transform();
  SceneObject& point = seat.SitPoint();
  body.SetPosition(point.Position() + offset);
  body.SetRotation(point.Rotation());
  body.SetParent(&point, SceneObject::Keep::WorldPose);
  if (auto* animatable = dynamic_cast<IAnimatable*>(&target)) {
    if (engine::Animator* animator = animatable->GetAnimator()) animator->SetBool(animatorBool, true);
  }
}

/// Looks for room to stand for one body, with its capsule's size and the layers that it meets.
class RoomFinder {
 public:
  RoomFinder(SceneObject& body, Vec3 from, const SceneObject* own) : from(from), own(own) {
    if (const auto* capsule = body.Get<CharacterMover>()) {
      radius = capsule->radius;
      height = capsule->height;
    }
    Physics& physics = Physics::Current();
    mask.bits = 0;
    for (int layer = 0; layer < 32; ++layer) {
      if (physics.LayersCollide(body.layer, layer)) mask.bits |= 1u << layer;
    }
  }

  /// The feet's place near `place` where the body fits, if it does.
  [[nodiscard]] std::optional<Vec3> Beside(Vec3 place) const {
    // Lowered onto the ground there, within a step of the place's height: not onto a neighbour's roof.
    const auto under = Physics::Current().Raycast(place + Vec3(0, kStep, 0), kDown, 2 * kStep + 1, mask);
    // With no ground within reach the place itself is taken, and the body falls from there.
    Vec3 feet = under ? under->point : place;
    if (!Fits(feet) || !InReach(feet)) return std::nullopt;
    return feet;
  }

  /// The feet's place on the top of the ride, if the body fits there.
  [[nodiscard]] std::optional<Vec3> OnTop(Vec3 middle) const {
    const Vec3 above{middle.x, from.y + 3, middle.z};
    const auto under = Physics::Current().Raycast(above, kDown, 4, mask);
    if (!under || !Own(*under->collider)) return std::nullopt;
    if (!Fits(under->point)) return std::nullopt;
    return under->point;
  }

 private:
  static constexpr Vec3 kDown{0, -1, 0};
  static constexpr float kClear = 0.05f;  // metres above the feet where the body must be free
  static constexpr float kStep = 0.6f;    // metres up or down from a place to the ground found there

  [[nodiscard]] bool Own(const Collider& collider) const { return own && collider.Self().IsWithin(*own); }

  /// Nothing solid where the capsule would stand.
  [[nodiscard]] bool Fits(Vec3 feet) const {
    Physics& physics = Physics::Current();
    const float low = feet.y + radius + kClear, high = feet.y + std::max(height - radius, radius + kClear);
    for (const float y : {low, (low + high) / 2, high}) {
      if (physics.CheckSphere({feet.x, y, feet.z}, radius, mask)) return false;
    }
    return true;
  }

  /// Nothing but the ride between the body's middle there and the place left: no wall is stepped through. Looked at
  /// from the free side, where a ray starts outside every collider.
  [[nodiscard]] bool InReach(Vec3 feet) const {
    const Vec3 at = feet + Vec3(0, height / 2, 0);
    const float length = Distance(at, from);
    if (length < 1e-3f) return true;
    const auto hit = Physics::Current().Raycast(at, (from - at) / length, length, mask);
    return !hit || Own(*hit->collider);
  }

  Vec3 from;
  const SceneObject* own;
  float radius = 0.3f, height = 1.6f;
  LayerMask mask;
};

void RaiseGroups(IntEventChannel* channel) {
  if (!channel) return;
  for (const int group : AllHudGroups()) channel->Invoke(group);
}

constexpr std::array kAllHudGroups{
    IndexGenerator::GetIndexForType("HUDCounters"),        IndexGenerator::GetIndexForType("HUDLeftButtons"),
    IndexGenerator::GetIndexForType("HUDMenuButton"),      IndexGenerator::GetIndexForType("HUDMobileMoveInput"),
    IndexGenerator::GetIndexForType("HUDRightButtons"),    IndexGenerator::GetIndexForType("HUDTopPanel"),
    IndexGenerator::GetIndexForType("HUDNavigationButton")};

}  // namespace

std::span<const int> AllHudGroups() { return kAllHudGroups; }

std::optional<Vec3> FindRoom(SceneObject& body, Vec3 from, const SceneObject* own, std::span<const Vec3> places,
                             bool top) {
  // The body's own capsule is no obstacle to itself.
  auto* capsule = body.Get<CharacterMover>();
  const bool wasEnabled = capsule && capsule->IsEnabled();
  if (wasEnabled) capsule->SetEnabled(false);
  const RoomFinder finder(body, from, own);
  std::optional<Vec3> found;
  for (const Vec3& place : places) {
    found = finder.Beside(place);
    if (found) break;
  }
  if (!found && top && own) found = finder.OnTop(own->Position());
  if (wasEnabled) capsule->SetEnabled(true);
  return found;
}

std::optional<Vec3> FindStandPlace(const ISitable& seat, const ITarget& target) {
  const SceneObject& ride = seat.Ride();
  const Vec3 middle = ride.Position(), stand = seat.StandPoint().Position();
  Vec3 out = Flat(stand - middle);
  if (Length(out) < 0.1f) out = Flat(ride.Right()) * 1.5f;
  // Across the way out, behind the ride first.
  Vec3 across{-out.z, 0, out.x};
  if (Dot(across, ride.Forward()) > 0) across = -across;
  const std::array places{stand, middle - out + Vec3(0, stand.y - middle.y, 0),
                          middle + across + Vec3(0, stand.y - middle.y, 0),
                          middle - across + Vec3(0, stand.y - middle.y, 0)};
  return FindRoom(target.Transform(), seat.SitPoint().Position(), &ride, places, true);
}

bool RoomToStand(const ISitable& seat, const ITarget& target, const Term& noRoom) {
  if (FindStandPlace(seat, target)) return true;
  if (noRoom) Signal<shell::ShowMessageSignal>().Invoke(noRoom.Text());
  return false;
}

void ChangeCameraAbility::Execute(IOwner* owner, ITarget* target) {
  if (!HasBoth(*this, owner, target)) return;
  if (auto* holder = dynamic_cast<IHaveCamera*>(owner)) holder->Camera().SetEnabled(cameraEnable);
}

void CompositeAbility::Execute(IOwner* owner, ITarget* target) {
  for (const Ref<AbilityDescription>& description : abilities) description->GetAbility().Execute(owner, target);
}

void HideAllHudAbility::Execute(IOwner*, ITarget*) { RaiseGroups(hideHudEvent); }
void ShowAllHudAbility::Execute(IOwner*, ITarget*) { RaiseGroups(showHudEvent); }

void SitOnAbility::Execute(IOwner* owner, ITarget* target) {
  if (!HasBoth(*this, owner, target)) return;
  const auto* seat = dynamic_cast<ISitable*>(owner);
  if (!seat) return;
  Seat(*seat, *target, sitOffset, "IsSitting");
  if (playerMoveLocked) playerMoveLocked->SetValue(true);
  SetCapsule(*target, false);
}

void SitOnMountAbility::Execute(IOwner* owner, ITarget* target) {
  if (!HasBoth(*this, owner, target)) return;
  const auto* seat = dynamic_cast<ISitable*>(owner);
  if (!seat) return;
  Seat(*seat, *target, sitOffset, "IsRiding");
  SetCapsule(*target, false);
}

void StandUpAbility::Execute(IOwner* owner, ITarget* target) {
  if (!HasBoth(*this, owner, target)) return;
  const auto* seat = dynamic_cast<ISitable*>(owner);
  if (!seat) return;
  // Never into a wall, a building or another car: with no room anywhere the target stays where it sits.
  const std::optional<Vec3> place = FindStandPlace(*seat, *target);
  if (!place) return;
  SceneObject& body = target->Transform();
  body.PlaceAt(seat->StandPoint());
  body.SetPosition(*place);
  if (const auto* child = dynamic_cast<IHaveParent*>(target)) body.SetParent(child->Parent());
  if (auto* animatable = dynamic_cast<IAnimatable*>(target)) {
    if (engine::Animator* animator = animatable->GetAnimator()) {
      animator->SetBool("IsSitting", false);
      animator->SetBool("IsRiding", false);
    }
  }
  if (playerMoveLocked) playerMoveLocked->SetValue(false);
  SetCapsule(*target, true);
}

void SwitchControlAbility::Execute(IOwner*, ITarget*) {
  if (!showHudEventChannel) return;
  showHudEventChannel->Invoke(turnOn && identifier ? identifier->Id()
                                                   : IndexGenerator::GetIndexForType("HUDMobileMoveInput"));
}

void AddAbilityTypes(TypeList& types) {
  types.Add<ChangeCameraAbilityDescriptionContainer, CompositeAbilityDescriptionContainer,
            HideAllHudAbilityDescriptionContainer, PlayerLookAbilityDescriptionContainer,
            ShowAllHudAbilityDescriptionContainer, SitOnAbilityDescriptionContainer,
            SitOnMountAbilityDescriptionContainer, StandUpAbilityDescriptionContainer,
            SwitchControlAbilityDescriptionContainer, SwitchToCarControlAbilityDescriptionContainer>();
  types.Add<InteractableObject>();
}

}  // namespace world
