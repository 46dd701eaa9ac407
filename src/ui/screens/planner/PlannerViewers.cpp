/*
 * Keeps the planner's two cameras and the munitions view, and turns drags and timer ticks into
 * camera positions. The cameras last as long as the program, while the view is made and deleted
 * with its window, so an angle survives a reopening. Drags change only a camera; the view reads it
 * when Render is next called.
 */
#include "ui/screens/planner/PlannerViewers.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr float kTurnStep = 2.5f, kRangeStep = 10.0f, kLowestPitch = 10.0f, kHighestPitch = 90.0f;

// The view while the menus' object viewer is not there: nothing to draw, no liveries.
class EmptyViewer final : public PlannerViewer {
 public:
  void Render(const ViewerCamera&) override {}
  float ModelRadius() const override { return 0.0f; }
  int TextureSetCount() const override { return 0; }
  void SetTextureSet(int) override {}
};

float Wrap(float degrees) {
  if (degrees < 0.0f) degrees += 360.0f;
  if (degrees > 360.0f) degrees -= 360.0f;
  return degrees;
}

// Only the sign of the drag counts, so a delta of 3 and one of 40 both turn by 2.5 degrees.
float Step(int delta) { return delta > 0 ? -kTurnStep : delta < 0 ? kTurnStep : 0.0f; }

std::unique_ptr<PlannerViewer>& MunitionsViewerSlot() {
  static std::unique_ptr<PlannerViewer> viewer;
  return viewer;
}

}  // namespace

void RotateViewerCamera(ViewerCamera& camera, int dx, int dy) {
  camera.heading = Wrap(camera.heading + Step(dx));
  camera.pitch = std::clamp(camera.pitch + Step(dy), kLowestPitch, kHighestPitch);
}

void RangeViewerCamera(ViewerCamera& camera, int dy) {
  // std::clamp needs an upper limit no lower than the lower one, which the std::max guarantees.
  camera.distance = std::clamp(camera.distance + static_cast<float>(dy) * kRangeStep, camera.minDistance,
                               std::max(camera.minDistance, camera.maxDistance));
}

void RotateMunitionsCamera(ViewerCamera& camera, int dx, int dy) {
  camera.heading = Wrap(camera.heading + static_cast<float>(dx));
  camera.pitch = Wrap(camera.pitch + static_cast<float>(dy));
}

void RangeMunitionsCamera(ViewerCamera& camera, int dy) {
  camera.distance = std::clamp(camera.distance + static_cast<float>(dy), camera.minDistance,
                               std::max(camera.minDistance, camera.maxDistance));
}

std::unique_ptr<PlannerViewer> MakePlannerViewer(C_Window*, int, int) { return std::make_unique<EmptyViewer>(); }

ViewerCamera& PlannerViewerCamera() {
  static ViewerCamera camera;
  return camera;
}

ViewerCamera& MunitionsCamera() {
  static ViewerCamera camera{180.0f, 20.0f, 60.0f, 0.0f, 20.0f, 600.0f};
  return camera;
}

PlannerViewer* MunitionsViewer() { return MunitionsViewerSlot().get(); }

void MakeMunitionsViewer(C_Window* window) {
  constexpr int kMunitionsMode = 2, kMunitionsDetail = 30;
  MunitionsViewerSlot() = MakePlannerViewer(window, kMunitionsMode, kMunitionsDetail);
  const float radius = MunitionsViewerSlot()->ModelRadius();
  // A radius of 30 gives limits of 50 and 300. A radius of 0, as EmptyViewer reports, keeps the
  // limits already set. A radius of 2 gives 22 and 20, which RangeMunitionsCamera then treats as
  // 22 and 22.
  if (radius > 0.0f) {
    MunitionsCamera().minDistance = radius + 20.0f;
    MunitionsCamera().maxDistance = radius * 10.0f;
  }
}

void DeleteMunitionsViewer() { MunitionsViewerSlot().reset(); }

void ViewerDrawCB(int32_t, int16_t, C_Base*) {}
void ViewerTimerCB(int32_t, int16_t, C_Base*) {
  ViewerCamera& camera = PlannerViewerCamera();
  if (camera.spin != 0.0f) camera.heading = Wrap(camera.heading + camera.spin);
}
void MunitionsViewerDrawCB(int32_t, int16_t, C_Base*) {
  // A tick may come after the view was deleted, so a missing view is skipped.
  if (PlannerViewer* viewer = MunitionsViewer()) viewer->Render(MunitionsCamera());
}
