/*
 * Polls a shared flag and switches one character between walking and flying, then moves its
 * capsule while it flies. A change of the flag reaches Activate or Deactivate, which pass
 * `IsActive` between the player controller and the flying controller, so that one of them at a
 * time drives the capsule. Landing can be refused for want of room, and the flag is then put back.
 * The HUD toggle works from flags alone and never touches the controllers.
 */
#include "world/carpet/carpet.h"

#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "shell/ui/animations.h"

namespace world {

void FlyingMovementController::Describe(Schema<FlyingMovementController>& s) {
  s.Required("_inputData", &FlyingMovementController::_inputData);
  s.Field("speed", &FlyingMovementController::speed);
  s.Field("maxSpeed", &FlyingMovementController::maxSpeed);
  s.Field("stopDamping", &FlyingMovementController::stopDamping);
  s.Field("turnSpeed", &FlyingMovementController::turnSpeed);
  s.Sibling("_characterController", &FlyingMovementController::_characterController);
  s.Sibling("_playerController", &FlyingMovementController::_playerController);
}

// The camera is only the fallback of ViewForward, for a body without a player controller.
void FlyingMovementController::OnStart() { _camera = Scene::Current().FindWithTag("MainCamera"); }

Vec3 FlyingMovementController::ViewForward() const {
  // The aim, not the camera's last pose: the camera shows the follow root as it stood when it was last drawn, and a
  // body turned since then would have turned that pose with it.
  if (_playerController) {
    return Euler(_playerController->CameraPitch(), _playerController->CameraYaw(), 0) * kForward;
  }
  return _camera ? _camera->Forward() : Self().Forward();
}

// Forward input sets the velocity outright along the view, pitch included: at speed 8, a push of
// 0.5 gives 4 and a push of -1 flies backwards at 8. Within 0.1 of zero the old velocity fades
// instead, keeping its direction even if the view turns.
void FlyingMovementController::OnUpdate() {
  if (!IsActive) return;
  const float seconds = Time::Delta();
  const Vec3 forward = ViewForward();
  const float push = _inputData->move.y;
  if (std::abs(push) > 0.1f) {
    _velocity = forward * (push * speed);
  } else {
    // With damping 2, a frame of 0.02 s takes off 4 percent. The clamp matters on long frames: 0.6
    // s would give 1.2 and carry the velocity past zero into reverse.
    _velocity = Lerp(_velocity, Vec3(0), Clamp01(stopDamping * seconds));
  }
  if (Length(_velocity) > maxSpeed) _velocity = Normalized(_velocity) * maxSpeed;
  const Vec3 level{forward.x, 0, forward.z};
  // A view straight up or down leaves no level direction to turn to, so the body keeps its
  // heading.
  if (Length(level) > 1e-4f) {
    // The follow root hangs under the body: it keeps its aim through the body's turn.
    SceneObject* root = _playerController ? &_playerController->CamFollowRoot() : nullptr;
    const Quat aim = root ? root->Rotation() : Quat(1, 0, 0, 0);
    // `turnSpeed` is a factor for the fraction turned, not degrees per second: 60 closes the whole
    // gap in a frame of 1/60 s and half of it in 1/120 s.
    Self().SetRotation(Slerp(Self().Rotation(), LookRotation(Normalized(level)), Clamp01(turnSpeed * seconds)));
    if (root) root->SetRotation(aim);
  }
  _characterController->Move(_velocity * seconds);
}

void CarpetController::Describe(Schema<CarpetController>& s) {
  s.Field("carpetPoint", &CarpetController::carpetPoint);
  s.Field("carpetPrefab", &CarpetController::carpetPrefab);
  s.Sibling("playerController", &CarpetController::playerController);
  s.Sibling("flyingController", &CarpetController::flyingController);
  s.Required("activateCarpetBoolVariable", &CarpetController::activateCarpetBoolVariable);
  s.Field("playerInteractionLocked", &CarpetController::playerInteractionLocked);
  s.Field("showInteractButtonEvent", &CarpetController::showInteractButtonEvent);
  s.Field("noRoomMessage", &CarpetController::noRoomMessage);
  s.Method("Toggle", &CarpetController::Toggle);
}

// The flag's value at this moment counts as already handled; only a later change switches
// anything.
void CarpetController::OnCreate() { lastValue = activateCarpetBoolVariable->Value(); }

void CarpetController::OnUpdate() {
  const bool value = activateCarpetBoolVariable->Value();
  if (value == lastValue) return;
  lastValue = value;
  if (value) {
    Activate();
  } else if (!Deactivate()) {
    // Without this the next update would see true against false and run Activate again in the
    // middle of a flight.
    lastValue = true;
    activateCarpetBoolVariable->SetValue(true);
  }
}

// Without a template the character still flies, only with no carpet to see. A carpet already made
// is just shown again.
void CarpetController::Activate() {
  if (!carpet && carpetPrefab) {
    SceneObject& parent = carpetPoint ? *carpetPoint : Self();
    carpet = &carpetPrefab->Instantiate(Self().Position(), Self().Rotation(), &parent);
    carpet->SetLocalPosition(Vec3(0));
  }
  if (carpet) carpet->SetActive(true);
  // This stops walking, gravity and the ground check. The player controller reads input and turns
  // the camera before it tests `IsActive`, so flight still gets its push and its aim.
  playerController->IsActive = false;
  flyingController->IsActive = true;
  if (engine::Animator* animator = playerController->GetAnimator()) animator->SetBool("IsSitting", true);
  if (playerInteractionLocked) playerInteractionLocked->SetValue(true);
  if (showInteractButtonEvent) showInteractButtonEvent->Invoke(false);
}

bool CarpetController::Deactivate() {
  // Where it flies, or else a step to a side, behind or ahead; never inside anything solid.
  SceneObject& body = Self();
  const Vec3 at = body.Position(), right = Flat(body.Right()) * 1.2f, ahead = Flat(body.Forward()) * 1.2f;
  const std::array places{at, at + right, at - right, at - ahead, at + ahead};
  const auto* capsule = body.Get<CharacterMover>();
  // The search precedes every change of state, so a refusal leaves the flight whole. The offset is
  // half the capsule's height: 0.9 for a height of 1.8.
  const std::optional<Vec3> room =
      FindRoom(body, at + Vec3(0, capsule ? capsule->height / 2 : 0.8f, 0), nullptr, places, false);
  if (!room) {
    if (noRoomMessage) Signal<shell::ShowMessageSignal>().Invoke(noRoomMessage.Text());
    return false;
  }
  // Where it is free, it lands from where it flies.
  if (Distance(Flat(*room), Flat(at)) > 0.01f) body.SetPosition(*room);
  flyingController->IsActive = false;
  flyingController->Halt();
  playerController->IsActive = true;
  if (engine::Animator* animator = playerController->GetAnimator()) animator->SetBool("IsSitting", false);
  if (carpet) carpet->SetActive(false);
  if (playerInteractionLocked) playerInteractionLocked->SetValue(false);
  return true;
}

// Listeners hear only later changes, so the first state is applied by hand.
void CarpetToggle::OnCreate() {
  for (const Ref<BoolVariable>& flag : hideWhile) flag->OnValueChanged.AddListener(this, &CarpetToggle::Apply);
  if (shownWhile) shownWhile->OnValueChanged.AddListener(this, &CarpetToggle::Apply);
  Apply();
}

// `shownWhile` outweighs `hideWhile`: with a flag of each set, the button shows. An empty
// `hideWhile` hides nothing.
void CarpetToggle::Apply() {
  const bool hidden = std::ranges::any_of(hideWhile, [](const Ref<BoolVariable>& flag) { return flag->Value(); });
  button->SetActive(!hidden || (shownWhile && shownWhile->Value()));
}

void AddCarpetTypes(TypeList& types) { types.Add<FlyingMovementController, CarpetController, CarpetToggle>(); }

}  // namespace world
