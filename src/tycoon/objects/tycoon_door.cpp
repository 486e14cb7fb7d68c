/*
 * Counts the player colliders inside the trigger; the count arms or cancels a countdown, whose end
 * starts the closing swing.
 */
#include "tycoon/objects/tycoon_door.h"

namespace tycoon {

void TycoonDoor::OnCreate() { closedAngles = EulerAngles(leaf->LocalRotation()); }

void TycoonDoor::OnTriggerEnter(Collider& other) {
  if (!other.Self().HasTag(playerTag)) return;
  ++playersInside;
  // A negative timer means no countdown, so a return before the delay ends keeps the door open.
  closeTimer = -1;
  Swing(true);
}

void TycoonDoor::OnTriggerExit(Collider& other) {
  if (!other.Self().HasTag(playerTag) || playersInside == 0) return;
  if (--playersInside == 0) closeTimer = closeDelay;
}

void TycoonDoor::OnUpdate() {
  if (closeTimer < 0) return;
  closeTimer -= Time::Delta();
  if (closeTimer < 0) Swing(false);
}

void TycoonDoor::Swing(bool toOpen) {
  if (open == toOpen) return;
  open = toOpen;
  swing.Kill();
  Ref<SceneObject> hinge = leaf;
  // Starts from the current angle: a door reversed at 40 degrees turns back from 40, without a
  // jump.
  swing = TweenTo<float>(
              Life(), [this] { return angle; },
              [this, hinge](float value) {
                angle = value;
                if (hinge) hinge->SetLocalAngles(closedAngles + Vec3{0, value, 0});
              },
              toOpen ? openAngle : 0.0f, duration)
              .SetEase(toOpen ? Ease::OutBack : Ease::OutQuad);
}

}  // namespace tycoon
