#pragma once

// A door of the base's buildings that opens as the player comes near and shuts a moment after they leave. Its trigger
// sits on the door's own object; the leaf turns about its hinge, which is the leaf's origin.

#include "engine/physics/physics.h"
#include "engine/tween/tween.h"
#include "tycoon/layer.h"

namespace tycoon {

/// Swings `leaf` open by `openAngle` degrees about its up axis while a collider tagged "Player" is inside the trigger,
/// and back to where it started `closeDelay` seconds after the last one left.
class TycoonDoor final : public Component {
 public:
  static void Describe(Schema<TycoonDoor>& s) {
    s.Required("leaf", &TycoonDoor::leaf);
    s.Field("openAngle", &TycoonDoor::openAngle);
    s.Field("closeDelay", &TycoonDoor::closeDelay);
    s.Field("duration", &TycoonDoor::duration);
  }

  [[nodiscard]] bool IsOpen() const { return open; }

  static constexpr std::string_view playerTag = "Player";

 private:
  void OnCreate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnUpdate() override;
  void Swing(bool toOpen);

  Ref<SceneObject> leaf;
  float openAngle = 100;
  float closeDelay = 1;
  float duration = 0.35f;

  Vec3 closedAngles{0};
  float angle = 0;
  int playersInside = 0;
  float closeTimer = -1;
  bool open = false;
  Tween swing;
};

}  // namespace tycoon
