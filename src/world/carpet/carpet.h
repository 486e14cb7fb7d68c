#pragma once

// The flying carpet. A shared flag puts it out: the carpet appears under the character, the character sits, and the
// flying controller takes the capsule from the player controller, flying it along the camera's view (climbing and
// diving with its pitch) at the forward input's speed and gliding to a stop without it. The view is the one that the
// player controller aims, whichever way the body faced at take-off; the body turns toward it while the camera's follow
// root keeps its own aim, so that the body's turn never feeds back into the view. Sideways input, jump and
// gravity play no part in flight; the player controller still turns the camera. Putting the flag back hands the body
// back. While the carpet is out the character's interaction is locked and the interact button hidden, so that nothing
// seats a flying character. The toggle on the HUD hides while the character sits, rides or drives, and stays while it
// flies.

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
  /// Forgets the glide, so that the next flight starts from standing.
  void Halt() { _velocity = Vec3(0); }

 private:
  void OnStart() override;
  void OnUpdate() override;

  /// The way the camera looks: the player controller's aim, else the main camera's forward axis.
  [[nodiscard]] Vec3 ViewForward() const;

  Vec3 _velocity{0};
  Ref<CharacterMover> _characterController;
  Ref<KelvanPlayerController> _playerController;
  Ref<SceneObject> _camera;
};

/// Switches the character between walking and flying as `activateCarpetBoolVariable` changes; the carpet is made from
/// its template at the first flight and shown again at the next.
class CarpetController final : public Component {
 public:
  static void Describe(Schema<CarpetController>& s);

  /// Puts the carpet out or back; the HUD toggle's click.
  void Toggle() { activateCarpetBoolVariable->SetValue(!activateCarpetBoolVariable->Value()); }

  Ref<SceneObject> carpetPoint;
  Ref<Template> carpetPrefab;
  Ref<BoolVariable> activateCarpetBoolVariable;
  Ref<BoolVariable> playerInteractionLocked;
  Ref<BoolEventChannel> showInteractButtonEvent;
  /// The tooltip when the character has no room to land where it flies, nor beside it: it then flies on.
  Term noRoomMessage;

 private:
  void OnCreate() override;
  void OnUpdate() override;
  void Activate();
  /// Hands the body back where it has room; false, with the tooltip, when it has none.
  bool Deactivate();

  Ref<KelvanPlayerController> playerController;
  Ref<FlyingMovementController> flyingController;
  Ref<SceneObject> carpet;
  bool lastValue = false;
};

/// Shows its child toggle while `shownWhile` holds (the carpet is out), and otherwise exactly while none of
/// `hideWhile` hold (the character sits, rides or drives).
class CarpetToggle final : public Component {
 public:
  static void Describe(Schema<CarpetToggle>& s) {
    s.Required("button", &CarpetToggle::button);
    s.Field("hideWhile", &CarpetToggle::hideWhile);
    s.Field("shownWhile", &CarpetToggle::shownWhile);
  }

  Ref<SceneObject> button;
  std::vector<Ref<BoolVariable>> hideWhile;
  Ref<BoolVariable> shownWhile;

 private:
  void OnCreate() override;
  void Apply();
};

void AddCarpetTypes(TypeList& types);

}  // namespace world
