#pragma once
// The orbit camera of the menus' 3D views: the camera circles a target point by heading, pitch
// and distance; the screens' arrow and zoom buttons and a spin timer change it and apply it to a
// view. Each screen that shows a view keeps one record (the reconnaissance window's is
// gReconCamera).
#include <cstdint>

class C_Base;
class C_Window;
class UI3DView;

struct ViewCamera {
  float heading = 0;   // degrees, kept in [0, 360)
  float pitch = 0;     // degrees above the horizontal: the camera looks down by this angle
  float distance = 0;  // feet from the target
  float spin = 0;      // degrees added to the heading per timer step (0 = still)
  float targetX = 0, targetY = 0, targetZ = 0;
  float offsetX = 0, offsetY = 0, offsetZ = 0;  // camera minus target, from ComputeCameraOffset
  float minDistance = 0, maxDistance = 0;
  int32_t pitchLimits = 0;  // 1: the pitch buttons clamp to the limits below
  float minPitch = 0, maxPitch = 0;
};

// The reconnaissance window's camera (ShowHeading, ShowDistance and ShowPosition read it).
extern ViewCamera gReconCamera;

// offset = -(cos(pitch) d cos(heading), cos(pitch) d sin(heading), sin(pitch) d).
void ComputeCameraOffset(ViewCamera* camera);
// The offset, the heading text, the view's camera (yaw heading, pitch -pitch) and a redraw of the
// client area; nothing without a view, camera or window. The first form uses gUIViewer.
void ApplyCamera(ViewCamera* camera, C_Window* window, int client);
void ApplyCamera(UI3DView* view, ViewCamera* camera, C_Window* window, int client);
// Texts of the reconnaissance window: 18347 the heading, 18009 the distance, 18010 the bearing and
// range of the target from the bullseye, 18359 its latitude and longitude.
void ShowHeading(C_Window* window);
void ShowDistance(C_Window* window);
void ShowPosition(C_Window* window);
// The texts ShowPosition writes, for the given bullseye (feet) and the target.
struct CameraPositionTexts {
  char bearing[64] = {};
  char latLong[64] = {};
};
CameraPositionTexts FormatCameraPosition(float bullseyeX, float bullseyeY, float targetX, float targetY,
                                         const char* unit);

// Control callbacks of the windows with the global view: the spin timer (user number 5 counts the
// ticks down, user number 4 holds the period), the scene and selected-object draws, and the
// viewports on client area 0 or 2 of the control's window.
void SpinCameraCB(int32_t id, int16_t event, C_Base* control);
void DrawSceneCB(int32_t id, int16_t event, C_Base* control);
void DrawSelectedObjectCB(int32_t id, int16_t event, C_Base* control);
void ViewportCB0(int32_t id, int16_t event, C_Base* control);
void ViewportCB2(int32_t id, int16_t event, C_Base* control);

// The model type a screen keeps loaded between views (-1 = none): ReleaseHeldModel lets it go.
// The entry DrawSelectedObjectCB draws (its object ID is the index << 24).
extern int gSelectedViewEntry;
extern int gHeldModelType;
void HoldModel(int visualId);
void ReleaseHeldModel();
