#include "world/abilities/abilities.h"

#include "engine/physics/physics.h"
#include "framework/helpers/debug.h"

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
  Seat(*seat, *target, sitOffset, "sitting");
  if (playerMoveLocked) playerMoveLocked->SetValue(true);
  SetCapsule(*target, false);
}

void SitOnMountAbility::Execute(IOwner* owner, ITarget* target) {
  if (!HasBoth(*this, owner, target)) return;
  const auto* seat = dynamic_cast<ISitable*>(owner);
  if (!seat) return;
  Seat(*seat, *target, sitOffset, "riding");
  SetCapsule(*target, false);
}

void StandUpAbility::Execute(IOwner* owner, ITarget* target) {
  if (!HasBoth(*this, owner, target)) return;
  const auto* seat = dynamic_cast<ISitable*>(owner);
  if (!seat) return;
  SceneObject& body = target->Transform();
  body.PlaceAt(seat->StandPoint());
  if (const auto* child = dynamic_cast<IHaveParent*>(target)) body.SetParent(child->Parent());
  if (auto* animatable = dynamic_cast<IAnimatable*>(target)) {
    if (engine::Animator* animator = animatable->GetAnimator()) {
      animator->SetBool("sitting", false);
      animator->SetBool("riding", false);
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
