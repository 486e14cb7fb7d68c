/*
 * Runs the player's character frame by frame and places the camera that looks at it. Input goes
 * into the shared `inputData`, which the camera, jump and move steps then read; flight reads it
 * too. Movement goes through `activeCharacterControllerSettings`, either the character's own
 * capsule or one handed over by an event, so the same steps drive both. The view settings flow out
 * through `cameraDistance` to the camera, which places itself behind the follow root.
 */
#include "world/character/player_controller.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"

namespace world {

namespace {

/// Degrees in [0, 360).
float Positive(float degrees) { return Repeat(degrees, 360); }

// Takes off one turn at most, then clamps: 370 becomes 10 before the limits apply, while 360
// itself stays. Steps of less than a turn per call keep the result within 360 either way.
float ClampAngle(float angle, float low, float high) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return std::clamp(angle, low, high);
}

}  // namespace

// References marked Required are read below without a null test, the animator apart. One that is
// moved to Field needs a test wherever it is used.
void KelvanPlayerController::Describe(Schema<KelvanPlayerController>& s) {
  s.Field("inputIfCursorLocked", &KelvanPlayerController::inputIfCursorLocked);
  s.Field("moveCameraKey", &KelvanPlayerController::moveCameraKey);
  s.Required("characterVisual", &KelvanPlayerController::characterVisual);
  s.Required("cameraDistance", &KelvanPlayerController::cameraDistance);
  s.Required("isThirdPersonViewActive", &KelvanPlayerController::isThirdPersonViewActive);
  s.Field("firstPersonCameraDistance", &KelvanPlayerController::firstPersonCameraDistance);
  s.Field("firstPersonBottomClamp", &KelvanPlayerController::firstPersonBottomClamp);
  s.Field("thirdPersonBottomClamp", &KelvanPlayerController::thirdPersonBottomClamp);
  s.Required("CameraFollowRoot", &KelvanPlayerController::CameraFollowRoot);
  s.Field("TopClamp", &KelvanPlayerController::TopClamp);
  s.Field("GroundedOffset", &KelvanPlayerController::GroundedOffset);
  s.Field("GroundedRadius", &KelvanPlayerController::GroundedRadius);
  s.Field("GroundLayers", &KelvanPlayerController::GroundLayers);
  s.Field("JumpHeight", &KelvanPlayerController::JumpHeight);
  s.Field("FallTimeout", &KelvanPlayerController::FallTimeout);
  s.Field("JumpTimeout", &KelvanPlayerController::JumpTimeout);
  s.Field("Gravity", &KelvanPlayerController::Gravity);
  s.Field("LandingAudioClip", &KelvanPlayerController::LandingAudioClip);
  s.Field("FootstepAudioClips", &KelvanPlayerController::FootstepAudioClips);
  s.Field("FootstepAudioVolume", &KelvanPlayerController::FootstepAudioVolume);
  s.Field("footstepSource", &KelvanPlayerController::footstepSource);
  s.Field("MotionSpeedMultiplier", &KelvanPlayerController::MotionSpeedMultiplier);
  s.Field("RotationSmoothTime", &KelvanPlayerController::RotationSmoothTime);
  s.Field("SpeedChangeRate", &KelvanPlayerController::SpeedChangeRate);
  s.Field("mainCamera", &KelvanPlayerController::mainCamera);
  s.Required("animator", &KelvanPlayerController::animator);
  s.Sibling("controller", &KelvanPlayerController::controller);
  s.Field("detector", &KelvanPlayerController::detector);
  s.Required("settingsCameraDistance", &KelvanPlayerController::settingsCameraDistance);
  s.Field("isCursorHided", &KelvanPlayerController::isCursorHided);
  s.Required("isGamePaused", &KelvanPlayerController::isGamePaused);
  s.Required("inputData", &KelvanPlayerController::inputData);
  s.Required("isMobile", &KelvanPlayerController::isMobile);
  s.Field("sensitivity", &KelvanPlayerController::sensitivity);
  s.Field("pcSensitivityMultiplier", &KelvanPlayerController::pcSensitivityMultiplier);
  s.Required("playerSpeedCounter", &KelvanPlayerController::playerSpeedCounter);
  s.Required("playerMoveLocked", &KelvanPlayerController::playerMoveLocked);
  s.Required("playerRotateLocked", &KelvanPlayerController::playerRotateLocked);
  s.Required("playerLookLocked", &KelvanPlayerController::playerLookLocked);
  s.Required("playerInteractionLocked", &KelvanPlayerController::playerInteractionLocked);
  s.Field("interactEvent", &KelvanPlayerController::interactEvent);
  s.Field("showInteractButtonEvent", &KelvanPlayerController::showInteractButtonEvent);
  s.Field("showExitButtonEvent", &KelvanPlayerController::showExitButtonEvent);
  s.Field("characterControllerChangeEvent", &KelvanPlayerController::characterControllerChangeEvent);
  s.Method("OnInteractClick", &KelvanPlayerController::OnInteractClick);
  s.Method("RefreshDimension", &KelvanPlayerController::RefreshDimension);
  s.Method("OnFootstep", &KelvanPlayerController::OnFootstep);
  s.Method("OnLand", &KelvanPlayerController::OnLand);
}

void KelvanPlayerController::OnCreate() {
  parent = Self().Parent();
  playerCharacterControllerSettings =
      std::make_unique<CharacterControllerSettings>(controller, playerSpeedCounter, JumpHeight, GroundedRadius);
  // A borrowed pointer, never null from here on: the methods below follow it without a test, and
  // OnCharacterControllerChanged keeps it so.
  activeCharacterControllerSettings = playerCharacterControllerSettings.get();
}

// Each channel may be missing. Without `characterControllerChangeEvent` the character stays with
// its own capsule; without the detector nothing ever becomes the current interactable.
void KelvanPlayerController::OnEnable() {
  if (interactEvent) ListenWhileEnabled(interactEvent->Action, &KelvanPlayerController::OnInteractClick);
  if (characterControllerChangeEvent) {
    ListenWhileEnabled(characterControllerChangeEvent->Action, &KelvanPlayerController::OnCharacterControllerChanged);
  }
  if (detector) {
    ListenWhileEnabled(detector->TriggerEnter, &KelvanPlayerController::TriggerEnterReact);
    ListenWhileEnabled(detector->TriggerExit, &KelvanPlayerController::TriggerExitReact);
  }
}

void KelvanPlayerController::OnStart() {
  if (!mainCamera) mainCamera = Scene::Current().FindWithTag("MainCamera");
  // The yaw and pitch start from the follow root's own pose, because CameraRotation writes the
  // root from them and would otherwise swing the view on the first frame. A yaw of -90 is held as
  // 270.
  const Vec3 angles = CameraFollowRoot->Angles();
  cameraTargetYaw = Positive(angles.y);
  cameraTargetPitch = Positive(angles.x);
  cameraRootRotation = angles;
  isThirdPersonViewActive->OnValueChanged.AddListener(this, &KelvanPlayerController::RefreshDimension);
  settingsCameraDistance->OnValueChanged.AddListener(this, &KelvanPlayerController::RefreshDimension);
  // The listeners fire only on a change, and `bottomClamp` gets its value from the view only in
  // this call.
  RefreshDimension();
  if (showInteractButtonEvent) showInteractButtonEvent->Invoke(false);
  if (showExitButtonEvent) showExitButtonEvent->Invoke(false);
}

// In first person a change of `settingsCameraDistance` has no visible effect: the same fixed
// distance is written again, and the setting counts once third person returns.
void KelvanPlayerController::RefreshDimension() {
  const bool thirdPerson = isThirdPersonViewActive->Value();
  cameraDistance->SetValue(thirdPerson ? settingsCameraDistance->Value() : firstPersonCameraDistance);
  characterVisual->SetActive(thirdPerson);
  bottomClamp = thirdPerson ? thirdPersonBottomClamp : firstPersonBottomClamp;
}

// Input and camera come before the `IsActive` test, so they go on while another controller has the
// body. JumpAndGravity works with the ground state found in the previous frame, since
// GroundedCheck follows it.
void KelvanPlayerController::OnUpdate() {
  const float seconds = Time::Delta();
  HandleMoveInput();
  HandleLookInput();
  CameraRotation();
  if (!IsActive) return;
  JumpAndGravity(seconds);
  GroundedCheck();
  // Move turns the capsule, and a follow root beneath it would turn along. The angles are kept
  // here and written back afterwards, so that walking sideways does not swing the view.
  cameraRootRotation = CameraFollowRoot->Angles();
  Move(seconds);
  CameraFollowRoot->SetAngles(cameraRootRotation);
}

// On mobile the input data is left alone, so that what other controls write there is not
// overwritten with keyboard axes.
void KelvanPlayerController::HandleMoveInput() {
  if (isMobile->Value()) return;
  if (playerMoveLocked->Value()) {
    // Returning without this would leave the last axes in place, and flight, which does not test
    // the lock, would go on with them.
    inputData->OnMove(Vec2(0));
    return;
  }
  const Input& input = Input::Current();
  // The press is held, not used up at once: it outlasts the remaining jump delay on the ground,
  // and the first airborne update of JumpAndGravity clears it.
  if (input.GetKeyDown("Space")) inputData->OnJump(true);
  inputData->OnMove({input.GetAxis("Horizontal"), input.GetAxis("Vertical")});
}

void KelvanPlayerController::HandleLookInput() {
  if (isMobile->Value()) return;
  if (playerLookLocked->Value()) {
    inputData->OnLook(Vec2(0));
    return;
  }
  const Input& input = Input::Current();
  const bool looking = inputIfCursorLocked ? Holds(isCursorHided) : input.GetKey(moveCameraKey);
  if (!looking) {
    // CameraRotation adds `look` every frame, so a value left over from the last drag would keep
    // the view turning.
    inputData->OnLook(Vec2(0));
    return;
  }
  const float m =
      (pcSensitivityMultiplier ? pcSensitivityMultiplier->Value() : 1) * (sensitivity ? sensitivity->Value() : 1);
  inputData->OnLook({input.GetAxis("Mouse X") * m, input.GetAxis("Mouse Y") * m});
}

// The root is rewritten from yaw and pitch even without input, so a rotation given to it elsewhere
// lasts only while the game is paused or rotation locked.
void KelvanPlayerController::CameraRotation() {
  if (isGamePaused->Value() || playerRotateLocked->Value()) return;
  const Vec2 look = inputData->look;
  // The test is on the squared length, so looks shorter than 0.1 are dropped: (0.05, 0.05) gives
  // 0.005 and does nothing.
  if (glm::dot(look, look) >= 0.01f) {
    // A step per frame, not scaled by time.
    cameraTargetYaw += look.x;
    cameraTargetPitch += look.y;
  }
  // The limits are out of reach, so only the wrap counts: 359 plus 5 becomes 4, the same
  // direction.
  cameraTargetYaw = ClampAngle(cameraTargetYaw, -std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
  cameraTargetPitch = ClampAngle(cameraTargetPitch, bottomClamp, TopClamp);
  CameraFollowRoot->SetRotation(Euler(cameraTargetPitch, cameraTargetYaw, 0));
}

void KelvanPlayerController::JumpAndGravity(float seconds) {
  const float gravity = Gravity;
  if (grounded) {
    // Refilled on each grounded update, so the countdown to the fall animation starts afresh with
    // every drop.
    fallTimeoutDelta = FallTimeout;
    if (animator) animator->SetBool("FreeFall", false);
    // A small downward speed keeps the capsule pressed to the ground, and the speed of a fall does
    // not pile up while standing. A rising speed is left alone, or a jump would be cancelled while
    // the check still finds ground.
    if (verticalVelocity < 0) verticalVelocity = -2;
    if (inputData->jump && jumpTimeoutDelta <= 0) {
      // The take-off speed that just reaches the height: 1.2 with gravity -15 gives the root of
      // 36, so 6. Gravity must be negative, or the root is taken of a negative number.
      verticalVelocity = std::sqrt(activeCharacterControllerSettings->JumpHeight() * -2 * gravity);
      if (animator) animator->SetTrigger("Jump");
    }
    if (jumpTimeoutDelta >= 0) jumpTimeoutDelta -= seconds;
  } else {
    // Refilled throughout the air time and counted down only on the ground, so `JumpTimeout` runs
    // from the landing.
    jumpTimeoutDelta = JumpTimeout;
    // Short drops, such as a step down, end before the timeout does and never show the fall
    // animation.
    if (fallTimeoutDelta >= 0) {
      fallTimeoutDelta -= seconds;
    } else if (animator) {
      animator->SetBool("FreeFall", true);
    }
    // Drops both the press that began this jump and any made in the air, so that landing does not
    // set off another.
    inputData->jump = false;
  }
  if (verticalVelocity < terminalVelocity) verticalVelocity += gravity * seconds;
}

void KelvanPlayerController::GroundedCheck() {
  const CharacterControllerSettings& settings = *activeCharacterControllerSettings;
  // A negative offset raises the sphere: with -0.14 and a radius of 0.28 it reaches from 0.42
  // above the capsule's position to 0.14 below it.
  const Vec3 centre = settings.Controller().Self().Position() - Vec3(0, GroundedOffset, 0);
  const bool wasGrounded = grounded;
  // A mount's capsule lies in a layer that counts as ground for others: its rider's check passes over it.
  grounded = Physics::Current().CheckSphere(centre, settings.GroundCheckRadius(), GroundLayers, Triggers::Ignore,
                                            &settings.Controller());
  if (animator) animator->SetBool("Grounded", grounded);
  // Only the change from air to ground sounds the landing; standing does not repeat it.
  if (grounded && !wasGrounded) OnLand();
}

// The early return skips the vertical step as well, so a paused or locked character is not moved
// here even in mid-air.
void KelvanPlayerController::Move(float seconds) {
  if (isGamePaused->Value() || playerMoveLocked->Value()) return;
  const CharacterControllerSettings& settings = *activeCharacterControllerSettings;
  CharacterMover& capsule = settings.Controller();
  const Vec2 move = inputData->move;
  const bool still = move == Vec2(0);
  const float targetSpeed = still ? 0 : settings.MoveSpeed().GetCalculatedValue();
  // On mobile the stick's tilt scales the speed: (0, 0.5) at 6 gives 3. Elsewhere any input means
  // full speed, and a diagonal (1, 1) is no faster than (0, 1).
  const float magnitude = isMobile->Value() ? Length(move) : 1;
  speed = targetSpeed * magnitude;
  // The blend only smooths the animation; the capsule takes on `speed` at once. The cut below 0.01
  // lets it come to a true zero, which the smoothing alone would only approach.
  animationBlend = Lerp(animationBlend, speed, Clamp01(seconds * SpeedChangeRate));
  if (animationBlend < 0.01f) animationBlend = 0;
  if (!still) {
    const float cameraYaw = mainCamera ? mainCamera->Angles().y : 0;
    // With x given first, forward is 0 and right is 90 degrees, as yaw counts. Input (1, 0) under
    // a camera yaw of 30 heads for 120.
    targetRotation = Degrees(std::atan2(move.x, move.y)) + cameraYaw;
    // `rotationVelocity` carries the turning speed from frame to frame and must not be reset in
    // between. The body eases round while the movement below already follows the full target
    // direction.
    const float yaw =
        SmoothDampAngle(capsule.Self().Angles().y, targetRotation, rotationVelocity, RotationSmoothTime, seconds);
    capsule.Self().SetRotation(Euler(0, yaw, 0));
  }
  const Vec3 direction = Normalized(Euler(0, targetRotation, 0) * kForward);
  // Walking and falling go into a single move. Without input the speed is 0 and the old direction
  // has no effect, but the vertical part still applies.
  capsule.Move(direction * (speed * seconds) + Vec3(0, verticalVelocity * seconds, 0));
  if (animator) {
    animator->SetFloat("Speed", animationBlend);
    // Standing gives 1, the normal rate; a speed of 5 with a multiplier of 0.1 gives 1.5.
    animator->SetFloat("MotionSpeed", MotionSpeedMultiplier * speed + 1);
  }
}

void KelvanPlayerController::OnInteractClick() {
  // `currentInteractableLife` is the same thing seen as an Object. Both are tested, so that a
  // click does not rest on the interface pointer alone.
  if (currentInteractable && currentInteractableLife) currentInteractable->Interact(nullptr, this);
}

// Null means back to the character's own capsule. The settings are borrowed, so whoever hands them
// over must send null or others before destroying them.
void KelvanPlayerController::OnCharacterControllerChanged(CharacterControllerSettings* settings) {
  activeCharacterControllerSettings = settings ? settings : playerCharacterControllerSettings.get();
}

// The latest one entered wins: going into B while inside A makes B current, and leaving A then
// changes nothing. While interaction is locked, entering and leaving both pass unheeded and the
// current one stays as it was.
void KelvanPlayerController::TriggerEnterReact(Collider& other) {
  if (playerInteractionLocked->Value()) return;
  auto* interactable = other.Self().Get<IInteractable>();
  if (!interactable) return;
  currentInteractable = interactable;
  // The cast goes across from the interface to the engine's base class. It gives null for
  // something that is not an Object, and OnInteractClick then does nothing.
  currentInteractableLife = dynamic_cast<Object*>(interactable);
  interactable->DrawButton();
  if (showInteractButtonEvent) showInteractButtonEvent->Invoke(true);
}

void KelvanPlayerController::TriggerExitReact(Collider& other) {
  if (playerInteractionLocked->Value()) return;
  if (!currentInteractable || other.Self().Get<IInteractable>() != currentInteractable) return;
  currentInteractable = nullptr;
  currentInteractableLife = nullptr;
  if (showInteractButtonEvent) showInteractButtonEvent->Invoke(false);
}

void KelvanPlayerController::OnFootstep() {
  // A blend weight of one half or less is silent, so of two clips whose weights add up to 1 at
  // most one is heard. The test for an empty list also keeps the random range below from being
  // empty.
  if (FootstepAudioClips.empty() || (animator && animator->BlendWeight() <= 0.5f)) return;
  const auto pick = SystemRandom().Range(0, static_cast<int>(FootstepAudioClips.size()));
  PlayAtCapsule(FootstepAudioClips[static_cast<size_t>(pick)].Get());
}

void KelvanPlayerController::OnLand() { PlayAtCapsule(LandingAudioClip.Get()); }

void KelvanPlayerController::PlayAtCapsule(const SoundClip* clip) {
  if (!clip || !footstepSource) return;
  // Read at each play, so a changed volume counts from the next sound on.
  footstepSource->volume = FootstepAudioVolume ? FootstepAudioVolume->Value() : 1;
  footstepSource->PlayOneShot(const_cast<SoundClip*>(clip));
}

// Each cast fits only its own kind of camera; for another kind, or none, nothing is written.
void VirtualCameraDistanceChanger::Refresh() {
  if (auto* orbit = dynamic_cast<OrbitCamera*>(_camera.Get())) orbit->distance = cameraDistance->Value();
  if (auto* follow = dynamic_cast<FollowCamera*>(_camera.Get())) follow->distance = cameraDistance->Value();
}

// Climbs from the target to the object tagged Player, or to the topmost ancestor when none bears
// the tag.
CameraClearance::Settings OrbitCamera::Clearance() const {
  CameraClearance::Settings settings{
      .obstacles = obstacles, .ignore = {}, .radius = radius, .damping = damping, .fades = fades};
  // The player's figure, and while it sits or rides, the seat or the mount whose point it sits at.
  const SceneObject* figure = target.Get();
  while (figure && figure->Parent() && !figure->HasTag("Player")) figure = figure->Parent();
  if (!figure) return settings;
  // The figure must go in first: Reveal reads the height of the feet from the front of this list.
  settings.ignore.push_back(figure);
  // Sitting at a point under a car, the figure has that point as parent and the car as
  // grandparent, so the whole car is ignored. A point without a parent is ignored itself.
  if (const SceneObject* point = figure->Parent()) settings.ignore.push_back(point->Parent() ? point->Parent() : point);
  return settings;
}

void OrbitCamera::UpdatePose(float seconds) {
  if (!target) return;
  const SceneObject& root = *target;
  Vec3 forward;
  // Place also fills in `forward`, which the rotation below needs, so the position comes first.
  Self().SetPosition(clearance.Place(root.Position(), -root.Forward(), distance, seconds, Clearance(), forward));
  Self().SetRotation(LookRotation(forward));
}

void OrbitCamera::Reveal() {
  if (!target || distance <= 1e-4f) return;
  // The point looked at, the top of the head above it, and the figure's middle and knees below it.
  const CameraClearance::Settings settings = Clearance();
  const Vec3 look = target->Position();
  const float feet = settings.ignore.empty() ? look.y : settings.ignore.front()->Position().y;
  // With the feet at 0 and the look point at 1.6, the heights are 1.6, 2.1, 0.8 and 0.3, all on
  // the vertical line through the look point.
  const Vec3 points[] = {
      look, look + Vec3(0, 0.5f, 0), {look.x, Lerp(feet, look.y, 0.5f), look.z}, {look.x, feet + 0.3f, look.z}};
  clearance.Reveal(Self().Position(), points, settings);
}

void AddCharacterTypes(TypeList& types) {
  types.Add<InputData, UICanvasControllerInput, UIVirtualButton, UIVirtualJoystick, UIVirtualTouchZone, UICarInput,
            UISwingsInput>();
  types.Add<CharacterControllerChangedEventChannel, KelvanPlayerController, Player, PlayerInteracterProvider,
            VirtualCameraDistanceChanger, OrbitCamera, CharacterAnimationEvents>();
}

}  // namespace world
