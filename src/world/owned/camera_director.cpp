/*
 * Flies a second camera to a point chosen by id and hands the view back on request. GoTo swaps the
 * cameras and eases closer each frame; it leaves the second one on at arrival, so the main view
 * returns only through Back.
 */
#include "world/owned/camera_director.h"

#include "framework/helpers/debug.h"

namespace world {

namespace {

Ref<CameraDirector>& Live() {
  static Ref<CameraDirector> live;
  return live;
}

}  // namespace

CameraDirector* CameraDirector::Instance() { return Live().Get(); }

void CameraDirector::OnCreate() {
  virtualCamera->SetEnabled(false);
  if (!Live()) Live() = this;
}

Task CameraDirector::GoTo(int idPoint, bool* arrived) {
  // Entries lacking an identifier or a point are skipped, and the first match wins. An unknown id
  // ends the task before either camera is switched.
  const auto found = std::ranges::find_if(points, [&](const CameraPoint& point) {
    return point.Identifier && point.Point && point.Identifier->Id() == idPoint;
  });
  if (found == points.end()) {
    DebugDispatcher::LogWarning(fmt::format("{} : No Point By id {}", Name(), idPoint));
    if (arrived) *arrived = false;
    co_return;
  }
  mainVirtualCamera->SetEnabled(false);
  virtualCamera->SetEnabled(true);
  const Vec3 target = found->Point->Position();
  // The point's x scale is its arrival radius. The floor matters because each step covers only a
  // fraction of the remaining distance, so a radius of zero might never be reached.
  const float near = std::max(found->Point->LocalScale().x, 0.01f);
  SceneObject& camera = virtualCamera->Self();
  while (glm::distance(camera.Position(), target) >= near) {
    camera.SetPosition(Lerp(camera.Position(), target, Time::Delta()));
    camera.LookAt(target);
    co_await NextFrame();
  }
  if (arrived) *arrived = true;
}

Task CameraDirector::Back() {
  virtualCamera->SetEnabled(false);
  mainVirtualCamera->SetEnabled(true);
  co_await NextFrame();
}

void AddCameraDirectorTypes(TypeList& types) { types.Add<CameraDirector>(); }

}  // namespace world
