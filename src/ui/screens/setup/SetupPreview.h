#pragma once
// The graphics page's live 3D preview: the scene of viewer.dat (ViewerFile.h) drawn over the
// theater's terrain with the sim's renderers into client area 2 of the set-up window, following
// every detail slider and toggle of the page at once.
//
// Lifecycle: none → (toggle 70083 on: message 1056 posted) → building (the main thread, under
// "SetupCrit") → ready → (toggle off, a page switch, OK or cancel) → none. Turning the toggle off
// while the preview is still being built leaves it on. The output thread draws the preview inside
// "SetupCrit"; everything that adds or removes drawables runs on the main thread inside it too.
#include <atomic>
#include <cstdint>
#include <memory>

#include "ui/screens/setup/ViewerFile.h"

class C_Base;
class C_Window;
class Drawable2D;
class RViewPoint;
class UI3DView;

inline constexpr int32_t kPreviewToggle = 70083, kPreviewBuildingText = 70094;
inline constexpr int kPreviewClient = 2;
// The features' IDs in the view follow the objects': 100 + their index.
inline constexpr uint32_t kFirstFeatureID = 100;

struct SetupPreview {
  std::unique_ptr<UI3DView> view;  // null when no preview exists
  ViewerScene scene;               // as last read
  std::unique_ptr<RViewPoint> spare;
  std::unique_ptr<Drawable2D> marker;
  std::atomic<bool> ready{false};  // read by the output and control threads
  int sizeFactor = 1;
  int featureValue = -1;
  int32_t distancePosition = -1;
};
SetupPreview& PreviewState();

// The preview toggle, the preview control in the graphics page's cluster (client area 2), the
// window's move hook.
void HookupSetupPreview(C_Window& window);
void PreviewToggleCB(int32_t id, int16_t event, C_Base* control);
// Message 1056: builds the preview for the toggle of the set-up window (nothing when one exists).
void BuildSetupPreview(int32_t toggleId);
void LoadViewerFile(C_Window& window);
void ApplyPreviewDetail(C_Window& window);
void AddPreviewMarker();
// Features of detail level in (from, to] into the view's viewpoint, or out of it.
void InsertPreviewFeatures(int from, int to);
void RemovePreviewFeatures(int from, int to);
void PreviewDrawCB(int32_t id, int16_t event, C_Base* control);
void PreviewTimerCB(int32_t id, int16_t event, C_Base* control);
void PreviewWindowDrawCB(C_Window* window);
