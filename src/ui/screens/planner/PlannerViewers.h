#pragma once
// The planner's two 3D views: the viewer windows 18000 and 18351 (objects and targets seen from
// an orbiting camera) and the munitions window's aircraft with its stores. The cameras are the
// planner's; what draws them is the menus' object viewer, which sits behind PlannerViewer so the
// windows and their controls work without it: until the viewer comes, the views stay empty.
// Menu thread.
#include <memory>

class C_Base;
class C_Window;

// An orbiting camera: heading and pitch in degrees, distance in feet, spin in degrees per tick.
struct ViewerCamera {
  float heading = 0.0f;
  float pitch = 30.0f;
  float distance = 1000.0f;
  float spin = 0.0f;
  float minDistance = 100.0f;
  float maxDistance = 100000.0f;
};

// The viewer camera's drags: heading by 2.5 degrees against dx (0..360), pitch by 2.5 degrees
// against dy (10..90); the distance by dy x 10 within its limits.
void RotateViewerCamera(ViewerCamera& camera, int dx, int dy);
void RangeViewerCamera(ViewerCamera& camera, int dy);
// The munitions camera's: heading += dx and pitch += dy, both wrapping within 0..360; distance += dy
// within its limits.
void RotateMunitionsCamera(ViewerCamera& camera, int dx, int dy);
void RangeMunitionsCamera(ViewerCamera& camera, int dy);

// What the planner asks of a 3D view.
class PlannerViewer {
 public:
  virtual ~PlannerViewer() = default;
  virtual void Render(const ViewerCamera& camera) = 0;
  // The shown model's radius (feet) and its texture sets (liveries).
  virtual float ModelRadius() const = 0;
  virtual int TextureSetCount() const = 0;
  virtual void SetTextureSet(int set) = 0;
};
// Makes the view of a window (mode 2, detail 30 for the munitions window). While the menus'
// object viewer is not built this is a view that draws nothing.
std::unique_ptr<PlannerViewer> MakePlannerViewer(C_Window* window, int mode, int detail);

ViewerCamera& PlannerViewerCamera();
ViewerCamera& MunitionsCamera();
// The munitions window's view (null when none), made and deleted with the window.
PlannerViewer* MunitionsViewer();
void MakeMunitionsViewer(C_Window* window);
void DeleteMunitionsViewer();

// The draw and timer callbacks of the viewers' C_Custom controls.
void ViewerDrawCB(int32_t id, int16_t event, C_Base* control);
void ViewerTimerCB(int32_t id, int16_t event, C_Base* control);
void MunitionsViewerDrawCB(int32_t id, int16_t event, C_Base* control);
