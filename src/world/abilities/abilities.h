#pragma once

// Abilities of the world and the objects that run them. An interactable object shows its icon on the interact button
// while the player stands in its trigger, and a click runs its ability on itself as owner and the player as target.
// Abilities reach their owner and target through the small capability interfaces below: a seat has points to sit and
// stand at, a target may have an animator and a parent to return to. The HUD groups named here are shown and hidden
// by their identifiers' ids on the HUD's channels.

#include "engine/animation/animation.h"
#include "engine/camera/camera_rig.h"
#include "engine/localisation/localisation.h"
#include "framework/abilities/ability.h"
#include "framework/channels/event_channel.h"
#include "framework/variables/variable.h"

namespace world {

using namespace framework;

class ISitable {
 public:
  virtual ~ISitable() = default;
  [[nodiscard]] virtual SceneObject& SitPoint() const = 0;
  [[nodiscard]] virtual SceneObject& StandPoint() const = 0;
  [[nodiscard]] virtual bool IsSitting() const = 0;
  /// The object that the seat is part of, whose colliders are its own: the bench, the swinging seat, the car's body,
  /// the horse. Its position is the middle that the other places to stand are found round.
  [[nodiscard]] virtual SceneObject& Ride() const {
    SceneObject* parent = SitPoint().Parent();
    return parent ? *parent : SitPoint();
  }
};

/// Where a body can stand clear of every solid collider that its layer meets, with ground under its feet and nothing
/// between there and `from`, the place it leaves, but the colliders within `own` (the ride it leaves). The first of
/// `places` that is free wins; each is lowered onto what is under it first. With `top`, the ride's own top is tried
/// last: the body stands on its roof. Its own capsule is out of the way while it looks.
std::optional<Vec3> FindRoom(SceneObject& body, Vec3 from, const SceneObject* own, std::span<const Vec3> places,
                             bool top);

/// Where a target seated on `seat` gets out: the stand point, the same point on the ride's other side, behind the
/// ride, in front of it, and last on its top; none when all of them are taken or walled off.
std::optional<Vec3> FindStandPlace(const ISitable& seat, const ITarget& target);

/// Whether the target can get out of the seat; otherwise the tooltip says `noRoom` and the target stays seated.
bool RoomToStand(const ISitable& seat, const ITarget& target, const Term& noRoom);

class IHaveCamera {
 public:
  virtual ~IHaveCamera() = default;
  [[nodiscard]] virtual VirtualCamera& Camera() const = 0;
};

class IAnimatable {
 public:
  virtual ~IAnimatable() = default;
  /// Null when the target has none.
  [[nodiscard]] virtual engine::Animator* GetAnimator() const = 0;
};

class IHaveParent {
 public:
  virtual ~IHaveParent() = default;
  /// Where the target hung when it was made; null for a root.
  [[nodiscard]] virtual SceneObject* Parent() const = 0;
};

class IInteractable {
 public:
  virtual ~IInteractable() = default;
  virtual void DrawButton() = 0;
  virtual void Interact(IOwner* owner, ITarget* target) = 0;
};

/// Switches the owner's own camera on or off.
struct ChangeCameraAbility final : IAbility {
  static void Describe(Schema<ChangeCameraAbility>& s) { s.Field("cameraEnable", &ChangeCameraAbility::cameraEnable); }
  void Execute(IOwner* owner, ITarget* target) override;

  bool cameraEnable = false;
};

/// Runs each ability in order with the same owner and target.
struct CompositeAbility final : IAbility {
  static void Describe(Schema<CompositeAbility>& s) { s.Field("abilities", &CompositeAbility::abilities); }
  void Execute(IOwner* owner, ITarget* target) override;

  std::vector<Ref<AbilityDescription>> abilities;
};

/// The seven HUD groups that hiding and showing the whole HUD touches, in order.
std::span<const int> AllHudGroups();

struct HideAllHudAbility final : IAbility {
  static void Describe(Schema<HideAllHudAbility>& s) { s.Field("hideHudEvent", &HideAllHudAbility::hideHudEvent); }
  void Execute(IOwner* owner, ITarget* target) override;

  Ref<IntEventChannel> hideHudEvent;
};

struct ShowAllHudAbility final : IAbility {
  static void Describe(Schema<ShowAllHudAbility>& s) { s.Field("showHudEvent", &ShowAllHudAbility::showHudEvent); }
  void Execute(IOwner* owner, ITarget* target) override;

  Ref<IntEventChannel> showHudEvent;
};

/// Sets the look lock to `Lock`.
struct PlayerLookHandlerAbility final : IAbility {
  static void Describe(Schema<PlayerLookHandlerAbility>& s) {
    s.Field("Lock", &PlayerLookHandlerAbility::Lock);
    s.Field("playerLook", &PlayerLookHandlerAbility::playerLook);
  }
  void Execute(IOwner*, ITarget*) override {
    if (playerLook) playerLook->SetValue(Lock);
  }

  bool Lock = false;
  Ref<BoolVariable> playerLook;
};

/// Seats the target on a sitable owner, `sitOffset` (world space) from its sit point, and locks movement.
struct SitOnAbility final : IAbility {
  static void Describe(Schema<SitOnAbility>& s) {
    s.Field("playerMoveLocked", &SitOnAbility::playerMoveLocked);
    s.Field("sitOffset", &SitOnAbility::sitOffset);
  }
  void Execute(IOwner* owner, ITarget* target) override;

  Ref<BoolVariable> playerMoveLocked;
  Vec3 sitOffset{0, -0.5f, 0};
};

/// Seats the target on a sitable mount; movement stays free, for the mount takes it.
struct SitOnMountAbility final : IAbility {
  static void Describe(Schema<SitOnMountAbility>& s) { s.Field("sitOffset", &SitOnMountAbility::sitOffset); }
  void Execute(IOwner* owner, ITarget* target) override;

  Vec3 sitOffset{0, -0.5f, 0};
};

/// Puts the target where it can get out of a sitable owner (its stand point when that is free), back under its own
/// parent, and frees movement; with no room anywhere it leaves the target seated.
struct StandUpAbility final : IAbility {
  static void Describe(Schema<StandUpAbility>& s) { s.Field("playerMoveLocked", &StandUpAbility::playerMoveLocked); }
  void Execute(IOwner* owner, ITarget* target) override;

  Ref<BoolVariable> playerMoveLocked;
};

/// Shows the controls of `identifier` when `turnOn`, and the walking controls otherwise.
struct SwitchControlAbility : IAbility {
  static void Describe(Schema<SwitchControlAbility>& s) {
    s.Field("turnOn", &SwitchControlAbility::turnOn);
    s.Field("identifier", &SwitchControlAbility::identifier);
    s.Field("showHudEventChannel", &SwitchControlAbility::showHudEventChannel);
  }
  void Execute(IOwner* owner, ITarget* target) override;

  bool turnOn = false;
  Ref<UiIdentifier> identifier;
  Ref<IntEventChannel> showHudEventChannel;
};

struct SwitchToCarControlAbility final : SwitchControlAbility {};

class ChangeCameraAbilityDescriptionContainer final : public AbilityDescriptionContainer<ChangeCameraAbility> {};
class CompositeAbilityDescriptionContainer final : public AbilityDescriptionContainer<CompositeAbility> {};
class HideAllHudAbilityDescriptionContainer final : public AbilityDescriptionContainer<HideAllHudAbility> {};
class PlayerLookAbilityDescriptionContainer final : public AbilityDescriptionContainer<PlayerLookHandlerAbility> {};
class ShowAllHudAbilityDescriptionContainer final : public AbilityDescriptionContainer<ShowAllHudAbility> {};
class SitOnAbilityDescriptionContainer final : public AbilityDescriptionContainer<SitOnAbility> {};
class SitOnMountAbilityDescriptionContainer final : public AbilityDescriptionContainer<SitOnMountAbility> {};
class StandUpAbilityDescriptionContainer final : public AbilityDescriptionContainer<StandUpAbility> {};
class SwitchControlAbilityDescriptionContainer final : public AbilityDescriptionContainer<SwitchControlAbility> {};
class SwitchToCarControlAbilityDescriptionContainer final
    : public AbilityDescriptionContainer<SwitchToCarControlAbility> {};

/// A world object that the player can use: draws its icon on the interact button, and runs its ability on a click.
class InteractableObject : public Component, public IInteractable, public IOwner {
 public:
  static void Describe(Schema<InteractableObject>& s) {
    s.Field("DrawButtonUIEventChannel", &InteractableObject::DrawButtonUIEventChannel);
    s.Field("Icon", &InteractableObject::Icon);
    s.Required("abilityDescription", &InteractableObject::abilityDescription);
  }

  void DrawButton() override {
    if (DrawButtonUIEventChannel) DrawButtonUIEventChannel->Invoke({Icon});
  }
  void Interact(IOwner* owner, ITarget* target) override {
    if (Ability) Ability->Execute(owner, target);
  }

  Ref<DrawInteractiveButtonUIEventChannel> DrawButtonUIEventChannel;
  Sprite Icon;
  Ref<AbilityDescription> abilityDescription;

 protected:
  void OnCreate() override { Ability = &abilityDescription->GetAbility(); }

  IAbility* Ability = nullptr;
};

void AddAbilityTypes(TypeList& types);

}  // namespace world
