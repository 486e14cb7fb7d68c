#pragma once

// Things the character sits on. A seat runs its sit ability with itself as owner and the character as target, hides
// the interact button and shows the exit button, whose click runs its stand-up ability. A swing seat also lets the
// swing buttons pump a hinged body; a mount hands the player controller its own capsule, speed and jump on the change
// channel, and can be left only on the ground. Entering and leaving are reported as design events.

#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "world/character/player_controller.h"

namespace world {

/// A bench or a chair: free or taken, and only a free one can be sat on.
class Seat : public InteractableObject, public ISitable {
 public:
  static void Describe(Schema<Seat>& s);

  void Interact(IOwner* owner, ITarget* target) override;
  virtual void ExitClickReact();

  [[nodiscard]] SceneObject& SitPoint() const override { return *sitPoint; }
  [[nodiscard]] SceneObject& StandPoint() const override { return *standPoint; }
  [[nodiscard]] bool IsSitting() const override { return isSitting; }

  Ref<SceneObject> sitPoint, standPoint;
  Sprite standUpIcon;
  Ref<AbilityDescription> standUpAbilityDescription;
  Ref<ParticleEmitter> zoneEffect;
  Ref<BoolEventChannel> showExitButtonEventChannel;
  Ref<DrawInteractiveButtonUIEventChannel> drawExitButtonUIEventChannel;
  Ref<VoidEventChannel> exitButtonClickedEventChannel;
  Ref<BoolEventChannel> showInteractButtonEventChannel;
  /// The tooltip when there is no room to get out: the character then stays seated.
  Term noRoomMessage;

 protected:
  void OnCreate() override;

  bool isSitting = false;
  IAbility* standUpAbility = nullptr;
  ITarget* target = nullptr;
};

/// Pumps a hinged body from the move input while a character sits on it: a push along the swing's motion at most once
/// a cooldown, stronger the faster it swings, and a small nudge for a still swing. The hinge's spring pulls it back
/// toward rest and its damper settles it.
class SwingsController final : public Component {
 public:
  static void Describe(Schema<SwingsController>& s);

  static constexpr float AngularVelocityTreshold = 0.1f;  // radians per second
  static constexpr float InputTreshold = 0.1f;
  static constexpr float AngularVelocityIdleTreshold = 0.0001f;  // radians per second

  void SetListenToInput(bool listen);
  /// Copies the limits, spring and damper onto the hinge.
  void ApplyJointSettings();
  [[nodiscard]] bool IsListening() const { return isListenToInput; }

  Ref<InputData> inputData;
  Ref<Rigidbody> body;
  Ref<HingeJoint> joint;
  float impulseStrength = 0.5f;
  float impulseCooldown = 1;  // seconds
  Vec3 impulseDirection{1, 0, 0};
  float impulseByVelocityMultiplier = 1.6f;
  float idleImpulseStrength = 0.07f;
  float idleImpulseCooldown = 1;  // seconds
  float angleLimits = 90;         // degrees either way
  float jointSpring = 10, jointDamper = 1;

 private:
  void OnEnable() override;
  void OnStart() override { ApplyJointSettings(); }
  void OnPhysicsStep() override;
  /// Radians per second about the hinge, signed like its angle.
  [[nodiscard]] float HingeSpeed() const;
  void Push(Vec3 impulse);

  double lastImpulseTime = 0, lastIdleImpulseTime = 0;
  bool isListenToInput = false;
};

/// A seat on a swing: sitting starts the pumping and the swing's own camera, standing stops them.
class SwingsSeat final : public Seat, public IHaveCamera {
 public:
  static void Describe(Schema<SwingsSeat>& s);

  [[nodiscard]] SceneObject& Ride() const override { return Self(); }
  void Interact(IOwner* owner, ITarget* target) override;
  void ExitClickReact() override;
  [[nodiscard]] VirtualCamera& Camera() const override { return *virtualCamera; }

  Ref<VirtualCamera> virtualCamera;
  Ref<SwingsController> swingsController;

 private:
  void OnCreate() override;
};

/// Drives a mount's animator from its capsule: the speed parameter from how fast it goes, the jump one from whether it
/// is off the ground.
class MountAnimationController final : public Component {
 public:
  static void Describe(Schema<MountAnimationController>& s);

  static constexpr float velocityTreshold = 0.1f;

  void SetOwner(ITarget* rider) { owner = rider; }
  /// The rider, or null when nobody rides; zones find the player on a mount through it.
  [[nodiscard]] ITarget* Owner() const { return owner; }
  void ResetAnimations();

  std::string speedAnimatorKey = "Speed_f", jumpAnimatorKey = "Jump";
  float velocityToRun = 6;
  Ref<engine::Animator> animator;

 private:
  void OnEnable() override;
  void OnUpdate() override;

  Ref<CharacterMover> characterController;
  float previousVelocity = 0;
  bool wasGrounded = false;
  ITarget* owner = nullptr;
};

/// A rideable mount with a capsule of its own, which stands still until ridden.
class MountSeat final : public InteractableObject, public ISitable {
 public:
  static void Describe(Schema<MountSeat>& s);

  static constexpr std::string_view playerTag = "Player";

  void Interact(IOwner* owner, ITarget* target) override;
  /// Ignored while the mount is off the ground.
  void ExitClickReact();
  [[nodiscard]] std::unique_ptr<CharacterControllerSettings> GetCharacterControllerSettings() const;

  [[nodiscard]] SceneObject& SitPoint() const override { return *sitPoint; }
  [[nodiscard]] SceneObject& StandPoint() const override { return *standPoint; }
  [[nodiscard]] bool IsSitting() const override { return isSitting; }
  [[nodiscard]] SceneObject& Ride() const override { return mountCharacterController->Self(); }

  Ref<SceneObject> sitPoint;
  Ref<BoolEventChannel> showInteractButtonEventChannel;
  Ref<AbilityDescription> standUpAbilityDescription;
  Ref<SceneObject> standPoint;
  Sprite standUpIcon;
  Ref<BoolEventChannel> showExitButtonEventChannel;
  Ref<DrawInteractiveButtonUIEventChannel> drawExitButtonUIEventChannel;
  Ref<VoidEventChannel> exitButtonClickedEventChannel;
  Ref<SceneObject> zoneEffect;
  Ref<BoolVariable> playerInteractionLocked;
  Ref<CharacterControllerChangedEventChannel> characterControllerChangeEvent;
  Ref<FloatModifiableCounter> moveSpeed;
  float jumpHeight = 1, groundCheckRadius = 0.5f;
  Ref<CharacterMover> mountCharacterController;
  Ref<MountAnimationController> animationController;
  /// Raised with `achievementIds` at each mounting.
  Ref<AchievementsEventChannel> achievementEventChannel;
  std::vector<Ref<AchievementIdentifier>> achievementIds;
  /// The solid box the character's reach meets while the mount stands; off while ridden, so that the mount's own
  /// capsule does not run into it.
  Ref<Collider> reachCollider;
  /// The tooltip when there is no room to get off: the rider then stays on.
  Term noRoomMessage;

 private:
  void OnCreate() override;

  IAbility* standUpAbility = nullptr;
  ITarget* target = nullptr;
  bool isSitting = false;
  std::string oldTag;
  std::unique_ptr<CharacterControllerSettings> riding;  // what the player controller moves while ridden
};

void AddSeatTypes(TypeList& types);

}  // namespace world
