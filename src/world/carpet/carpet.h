#pragma once

// The flying carpet. A shared flag puts it out: the carpet appears under the character, the character sits, and the
// flying controller takes the capsule from the player controller, flying it along the camera's view (climbing and
// diving with its pitch) at the forward input's speed and gliding to a stop without it. Sideways input, jump and
// gravity play no part in flight; the player controller still turns the camera. Putting the flag back hands the body
// back. The toggle on the HUD hides while the character sits or rides.

#include "world/character/player_controller.h"

namespace world {

/// Flies the character's capsule while active; see the file's head.
class FlyingMovementController final : public Component {
 public:
  static void Describe(Schema<FlyingMovementController>& s);

  Ref<InputData> _inputData;
  float speed = 8, maxSpeed = 12;  // metres per second
  float stopDamping = 2, turnSpeed = 60;
  bool IsActive = false;

  [[nodiscard]] Vec3 Velocity() const { return _velocity; }

 private:
  void OnStart() override;
  void OnUpdate() override;

  Vec3 _velocity{0};
  Ref<CharacterMover> _characterController;
  Ref<SceneObject> _camera;
};

/// Switches the character between walking and flying as `activateCarpetBoolVariable` changes; the carpet is made from
/// its template at the first flight and shown again at the next.
class CarpetController final : public Component {
 public:
  static void Describe(Schema<CarpetController>& s);

  Ref<SceneObject> carpetPoint;
  Ref<Template> carpetPrefab;
  Ref<BoolVariable> activateCarpetBoolVariable;

 private:
  void OnCreate() override;
  void OnUpdate() override;
  void Activate();
  void Deactivate();

  Ref<KelvanPlayerController> playerController;
  Ref<FlyingMovementController> flyingController;
  Ref<SceneObject> carpet;
  bool lastValue = false;
};

/// Shows its child toggle exactly while none of the flags hold (the character sits, rides or drives).
class CarpetToggle final : public Component {
 public:
  static void Describe(Schema<CarpetToggle>& s) {
    s.Required("button", &CarpetToggle::button);
    s.Field("hideWhile", &CarpetToggle::hideWhile);
  }

  Ref<SceneObject> button;
  std::vector<Ref<BoolVariable>> hideWhile;

 private:
  void OnCreate() override;
  void Apply();
};

void AddCarpetTypes(TypeList& types);

}  // namespace world
