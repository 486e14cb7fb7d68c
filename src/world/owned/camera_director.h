#pragma once

// The director flies a camera of its own to a named point and back, so that a reward can show an item arriving: the
// gameplay camera is switched off while the director's is on. Points are keyed by the items' identifiers; a point's
// local x scale is how near counts as arrived.

#include "engine/camera/camera_rig.h"
#include "framework/identifiers/identifier.h"

namespace world {

using namespace framework;

struct CameraPoint {
  static void Describe(Schema<CameraPoint>& s) {
    s.Required("Identifier", &CameraPoint::Identifier);
    s.Required("Point", &CameraPoint::Point);
  }
  Ref<ItemIdentifier> Identifier;
  Ref<SceneObject> Point;
};

/// See the file's head. The first live director is the `Instance`; a later one does not replace it.
class CameraDirector final : public Component {
 public:
  static void Describe(Schema<CameraDirector>& s) {
    s.Required("mainVirtualCamera", &CameraDirector::mainVirtualCamera);
    s.Required("virtualCamera", &CameraDirector::virtualCamera);
    s.Field("points", &CameraDirector::points);
  }
  /// Null when no director is alive.
  [[nodiscard]] static CameraDirector* Instance();

  /// Flies to the point of `idPoint`; `arrived`, when given, is set at the end. A missing point is a warning and
  /// leaves both cameras as they were.
  Task GoTo(int idPoint, bool* arrived = nullptr);
  /// Gives the view back to the gameplay camera after one frame.
  Task Back();

  Ref<VirtualCamera> mainVirtualCamera;
  Ref<VirtualCamera> virtualCamera;
  std::vector<CameraPoint> points;

 private:
  void OnCreate() override;
};

void AddCameraDirectorTypes(TypeList& types);

}  // namespace world
