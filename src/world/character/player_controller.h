#pragma once

// The player's character: one object with a capsule mover, an animator below it, a trigger with a collision provider,
// and the controller, which moves the capsule from InputData and aims the camera's follow root. On phones the
// on-screen controls fill InputData; the keyboard-and-mouse path runs only while the mobile flag is false. The lock
// flags hold back movement (the capsule then hangs where it is, even in the air), turning, looking and interaction.
// While riding, the controller moves the mount's capsule with the mount's speed instead of its own. The camera follows
// the follow root at a distance that a shared variable holds: the player's chosen one in third person, a near one in
// first person, where the body is hidden.

#include "engine/animation/animation.h"
#include "engine/audio/audio.h"
#include "engine/camera/camera_rig.h"
#include "engine/physics/physics.h"
#include "framework/helpers/collision_provider.h"
#include "framework/modifiers/modifiable_counter.h"
#include "world/abilities/abilities.h"
#include "world/controls/input_data.h"

namespace world {

/// What a character moves with: the capsule, its speed, and how high it jumps. Shared by pointer, never copied.
class CharacterControllerSettings {
 public:
  CharacterControllerSettings(Ref<CharacterMover> controller, Ref<FloatModifiableCounter> moveSpeed, float jumpHeight,
                              float groundCheckRadius)
      : controller(std::move(controller)),
        moveSpeed(std::move(moveSpeed)),
        jumpHeight(jumpHeight),
        groundCheckRadius(groundCheckRadius) {}

  [[nodiscard]] CharacterMover& Controller() const { return *controller; }
  [[nodiscard]] FloatModifiableCounter& MoveSpeed() const { return *moveSpeed; }
  [[nodiscard]] float JumpHeight() const { return jumpHeight; }
  [[nodiscard]] float GroundCheckRadius() const { return groundCheckRadius; }

 private:
  Ref<CharacterMover> controller;
  Ref<FloatModifiableCounter> moveSpeed;
  float jumpHeight, groundCheckRadius;
};

/// Carries a mount's settings, or null to give the character its own back.
class CharacterControllerChangedEventChannel final : public EventChannel<CharacterControllerSettings*> {};

/// Moves the character and aims the camera; see the file's head.
class KelvanPlayerController final : public Component, public ITarget, public IAnimatable, public IHaveParent {
 public:
  static void Describe(Schema<KelvanPlayerController>& s);

  [[nodiscard]] SceneObject& Transform() const override { return Self(); }
  [[nodiscard]] engine::Animator* GetAnimator() const override { return animator.Get(); }
  [[nodiscard]] SceneObject* Parent() const override { return parent.Get(); }
  void SetParent(SceneObject* newParent) { parent = newParent; }
  [[nodiscard]] SceneObject& CamFollowRoot() const { return *CameraFollowRoot; }

  /// While false, the controller turns the camera but neither moves the body nor lets it fall.
  bool IsActive = true;

  void OnInteractClick();
  void OnCharacterControllerChanged(CharacterControllerSettings* settings);
  void TriggerEnterReact(Collider& other);
  void TriggerExitReact(Collider& other);
  void RefreshDimension();
  /// Called by the walk clip's events.
  void OnFootstep();
  void OnLand();

  [[nodiscard]] bool Grounded() const { return grounded; }
  [[nodiscard]] float VerticalVelocity() const { return verticalVelocity; }
  [[nodiscard]] float CameraPitch() const { return cameraTargetPitch; }
  [[nodiscard]] float CameraYaw() const { return cameraTargetYaw; }
  [[nodiscard]] IInteractable* CurrentInteractable() const { return currentInteractable; }

  // Desktop look rule, and the key that allows look while held without it.
  bool inputIfCursorLocked = false;
  std::string moveCameraKey = "Mouse1";
  Ref<SceneObject> characterVisual;
  Ref<FloatVariable> cameraDistance;
  Ref<BoolVariable> isThirdPersonViewActive;
  float firstPersonCameraDistance = 0, firstPersonBottomClamp = 0, thirdPersonBottomClamp = -15;
  Ref<SceneObject> CameraFollowRoot;
  float TopClamp = 70;
  float GroundedOffset = -0.14f, GroundedRadius = 0.28f;
  LayerMask GroundLayers;
  float JumpHeight = 1.2f;
  float FallTimeout = 0.15f, JumpTimeout = 0.5f;  // seconds
  float Gravity = -15;                            // metres per second squared
  Ref<SoundClip> LandingAudioClip;
  std::vector<Ref<SoundClip>> FootstepAudioClips;
  Ref<FloatVariable> FootstepAudioVolume;
  /// Plays the footsteps and the landing; none are heard without it.
  Ref<AudioSource> footstepSource;
  float MotionSpeedMultiplier = 1;
  float RotationSmoothTime = 0.12f;
  float SpeedChangeRate = 10;
  Ref<SceneObject> mainCamera;
  Ref<engine::Animator> animator;
  Ref<CharacterMover> controller;
  Ref<CollisionProvider> detector;
  Ref<FloatVariable> settingsCameraDistance;
  Ref<BoolVariable> isCursorHided, isGamePaused;
  Ref<InputData> inputData;
  Ref<BoolVariable> isMobile;
  Ref<FloatVariable> sensitivity, pcSensitivityMultiplier;
  Ref<FloatModifiableCounter> playerSpeedCounter;
  Ref<BoolVariable> playerMoveLocked, playerRotateLocked, playerLookLocked, playerInteractionLocked;
  Ref<VoidEventChannel> interactEvent;
  Ref<BoolEventChannel> showInteractButtonEvent, showExitButtonEvent;
  Ref<CharacterControllerChangedEventChannel> characterControllerChangeEvent;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnUpdate() override;

  void HandleMoveInput();
  void HandleLookInput();
  void CameraRotation();
  void JumpAndGravity(float seconds);
  void GroundedCheck();
  void Move(float seconds);
  void PlayAtCapsule(const SoundClip* clip);
  [[nodiscard]] static bool Holds(const Ref<BoolVariable>& flag) { return flag && flag->Value(); }

  float cameraTargetYaw = 0, cameraTargetPitch = 0, bottomClamp = -15;
  bool grounded = true;
  float jumpTimeoutDelta = 0, fallTimeoutDelta = 0;
  float animationBlend = 0;
  float speed = 0, targetRotation = 0, rotationVelocity = 0, verticalVelocity = 0;
  float terminalVelocity = 53;
  Vec3 cameraRootRotation{0};
  IInteractable* currentInteractable = nullptr;
  Ref<Object> currentInteractableLife;  // the component behind currentInteractable
  Ref<SceneObject> parent;
  std::unique_ptr<CharacterControllerSettings> playerCharacterControllerSettings;
  CharacterControllerSettings* activeCharacterControllerSettings = nullptr;
};

/// Sits on the animated figure and passes the clips' footstep and landing events up to the controller.
class CharacterAnimationEvents final : public Component {
 public:
  static void Describe(Schema<CharacterAnimationEvents>& s) {
    s.Required("controller", &CharacterAnimationEvents::controller);
    s.Method("OnFootstep", &CharacterAnimationEvents::OnFootstep);
    s.Method("OnLand", &CharacterAnimationEvents::OnLand);
  }
  void OnFootstep() { controller->OnFootstep(); }
  void OnLand() { controller->OnLand(); }

  Ref<KelvanPlayerController> controller;
};

/// Publishes the character's transform; the typed handle by which zones and shops know the player.
class Player final : public Component {
 public:
  static void Describe(Schema<Player>& s) {
    s.Field("CameraFollowRoot", &Player::CameraFollowRoot);
    s.Required("playerTransform", &Player::playerTransform);
  }

  Ref<SceneObject> CameraFollowRoot;
  Ref<TransformVariable> playerTransform;

 private:
  void OnCreate() override { playerTransform->SetValue(&Self()); }
};

/// Marks the character's trigger collider, so that a zone finds the player on what enters it.
class PlayerInteracterProvider final : public Component {
 public:
  static void Describe(Schema<PlayerInteracterProvider>& s) {
    s.Required("_player", &PlayerInteracterProvider::_player);
  }
  [[nodiscard]] Player& GetPlayer() const { return *_player; }

  Ref<Player> _player;
};

/// Keeps a follow camera's third-person distance equal to a shared variable.
class VirtualCameraDistanceChanger final : public Component {
 public:
  static void Describe(Schema<VirtualCameraDistanceChanger>& s) {
    s.Required("_camera", &VirtualCameraDistanceChanger::_camera);
    s.Required("cameraDistance", &VirtualCameraDistanceChanger::cameraDistance);
    s.Method("Refresh", &VirtualCameraDistanceChanger::Refresh);
  }
  void Refresh();

  Ref<VirtualCamera> _camera;
  Ref<FloatVariable> cameraDistance;

 private:
  void OnEnable() override { Follow(cameraDistance->OnValueChanged, &VirtualCameraDistanceChanger::Refresh); }
};

/// A camera that looks along its target's rotation from `distance` behind it, pitch included, kept clear of obstacles
/// and of what is drawn on their layers (CameraClearance); at distance 0 it sees through the target's eyes.
class OrbitCamera final : public VirtualCamera {
 public:
  static void Describe(Schema<OrbitCamera>& s) {
    s.Inherit<VirtualCamera>();
    s.Required("target", &OrbitCamera::target);
    s.Field("distance", &OrbitCamera::distance);
    s.Field("obstacles", &OrbitCamera::obstacles);
    s.Field("fades", &OrbitCamera::fades);
    s.Field("radius", &OrbitCamera::radius);
    s.Field("damping", &OrbitCamera::damping);
  }

  Ref<SceneObject> target;
  float distance = 5;
  LayerMask obstacles;
  LayerMask fades{0};  ///< what it fades out of its way without keeping clear of it
  float radius = 0.45f;
  float damping = 0.08f;  ///< seconds for the distance to catch up after a pull-in

 private:
  void UpdatePose(float seconds) override;
  void Reveal() override;
  [[nodiscard]] CameraClearance::Settings Clearance() const;
  CameraClearance clearance;
};

void AddCharacterTypes(TypeList& types);

}  // namespace world
