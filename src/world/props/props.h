#pragma once

// Small components that make the world move and react: the portals between the meadow and the spooky event land, which
// switch the land, the fog and the sky as they carry the player; the fog switch; a sky that blends slowly between its
// two looks and back; doors that open while the player is near; animals that wander inside a box; an arc layout for
// stands; objects that turn toward a target; and a switch that turns other objects on.

#include "engine/render/render.h"
#include "engine/tween/tween.h"
#include "world/character/player_controller.h"

namespace world {

/// The scene's fog: off while `isFogHide` holds, and its colour and distances settable from an HTML colour text. The
/// fog fades into the horizon, so its colour is the horizon's, in both of the sky's looks.
class FogController final : public Component {
 public:
  static void Describe(Schema<FogController>& s);

  /// Logs "Invalid HEX color: " and changes nothing when the text is not a colour.
  void SetFogSettings(std::string_view hexColor, float startDistance, float endDistance);
  void ToggleFog();

  Ref<BoolVariable> isFogHide;
  Ref<Sky> sky;

 private:
  void OnStart() override { isFogHide->OnValueChanged.AddListener(this, &FogController::ToggleFog); }

  Vec2 shown{60, 220};  // the distances while the fog is on
};

/// Two sky looks that go together, as one sky box: the scene's sky blends from `look` toward `other`.
class SkyBox final : public Asset {
 public:
  static void Describe(Schema<SkyBox>& s) {
    s.Field("look", &SkyBox::look);
    s.Field("other", &SkyBox::other);
  }

  SkyLook look, other;
};

/// A portal: the player entering it is carried to `teleportTarget`, the event land shown or hidden, and the fog and
/// sky switched to those of the place it arrives at. It re-arms a second later.
class Teleportation final : public Component {
 public:
  static void Describe(Schema<Teleportation>& s);

  [[nodiscard]] bool CanTeleport() const { return canTeleport; }

  Ref<SceneObject> teleportTarget, player;
  Ref<CharacterMover> controller;
  Ref<SceneObject> eventLand;
  Ref<BoolVariable> navigationActive;
  Ref<SkyBox> originalSkybox, eventSkybox;
  Ref<Sky> sky;
  Ref<FogController> fogController;
  bool isTeleportToEventLand = false;

 private:
  void OnTriggerEnter(Collider& other) override;
  void OnUpdate() override;

  bool canTeleport = true;
  double rearmAt = 0;
};

/// Blends the scene's sky from one look to the other over `duration` seconds, then back, for good.
class SkyBoxChanger final : public Component {
 public:
  static void Describe(Schema<SkyBoxChanger>& s);

  Ref<Sky> material;
  float duration = 120;  // seconds
  float currentTime = 0;
  bool forward = true;

 private:
  void OnStart() override;
  void OnUpdate() override;
};

/// Swings a door open while the player is near, and shut a moment after they leave.
class DoorController final : public Component {
 public:
  static void Describe(Schema<DoorController>& s);

  [[nodiscard]] bool IsClosing() const { return isClosing; }

  Ref<SceneObject> doorTransform;
  Vec3 openRotation{0, 90, 0}, closeRotation{0};
  float openDuration = 1, closeDuration = 1, closeDelay = 1.5f;  // seconds

 private:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnUpdate() override;
  void Turn(Vec3 angles, float duration);

  bool isClosing = false;
  double closeAt = 0;
  Tween turn;
};

/// An animal that wanders inside the box of its four points: it turns, walks to a random point, pecks, and rests.
class AnimalMoving final : public Component {
 public:
  static void Describe(Schema<AnimalMoving>& s);

  Ref<SceneObject> Point1, Point2, Point3, Point4;
  float moveSpeed = 2;      // metres per second
  float pauseDuration = 1;  // seconds of real time
  float rotationSpeed = 5;  // turns take 1 / rotationSpeed seconds
  Ref<engine::Animator> animator;

 private:
  enum class Phase { Turning, Walking, Resting };

  void OnStart() override { BeginWalk(); }
  void OnUpdate() override;
  void BeginWalk();

  Phase phase = Phase::Resting;
  Vec3 from{0}, to{0};
  Quat fromRotation{1, 0, 0, 0}, toRotation{1, 0, 0, 0};
  double phaseStart = 0;
  float phaseLength = 0;
};

/// Lays its children out on an arc in its local x-y plane, centred on the local up axis, in child order.
class CircleLayout final : public Component {
 public:
  static void Describe(Schema<CircleLayout>& s);

  void Add(SceneObject& child);
  void Remove(SceneObject& child);
  void Arrange();

  float radius = 5;
  float spacingAngle = 15;  // degrees
  bool isHalfCircle = true;

 private:
  void OnStart() override { Arrange(); }
};

/// Turns its object, about the vertical only, toward the target.
class RotateTowardsTarget final : public Component {
 public:
  static void Describe(Schema<RotateTowardsTarget>& s) {
    s.Field("target", &RotateTowardsTarget::target);
    s.Field("speed", &RotateTowardsTarget::speed);
  }

  Ref<SceneObject> target;
  float speed = 5;

 private:
  void OnUpdate() override;
};

/// Switches every listed object on each time it is enabled.
class ActivateOtherObjects final : public Component {
 public:
  static void Describe(Schema<ActivateOtherObjects>& s) {
    s.Field("objectsToActivate", &ActivateOtherObjects::objectsToActivate);
  }

  std::vector<Ref<SceneObject>> objectsToActivate;

 private:
  void OnEnable() override {
    for (const Ref<SceneObject>& object : objectsToActivate) object->SetActive(true);
  }
};

void AddPropTypes(TypeList& types);

}  // namespace world
