#pragma once
// The tactical reference screen's model view: the entry's 3D model in client area 0 of window
// 8000, drawn through the screen's own UI3DView with an orbit camera. Arrows (8013) turn the
// camera, the zoom buttons (8014) move it nearer or farther, two arrows (8017, 8018) step the
// model's texture sets; rotor and propeller parts of some aircraft spin on the spin timer, and a
// second model may hang in the model's attachment slots.
//
// The orbit arrows and the zoom buttons take their steps from their user numbers 0 (horizontal,
// degrees or feet) and 1 (vertical). A window holds one control of an ID, so the arrows besides
// 8013 and 8014 have IDs of their own and name the one they act as in their user number 2.
#include <cstdint>

class C_Base;
class C_Window;
class UI3DView;
struct TacRefEntry;

struct TacRefOrbit {
  float heading = -200.0f, pitch = 10.0f, distance = 0.0f;  // degrees, degrees, feet
  float cameraX = 0, cameraY = 0, cameraZ = 0;              // offset from the model, derived
  float xOffset = 0, yOffset = 0, height = 0;               // where the model is placed
  bool pitchLimits = false;
  float minPitch = 0, maxPitch = 0;
  float minDistance = 0, maxDistance = 0;
  bool spin = false;
  float spinAngle = 0;  // radians
  uint8_t textureSet = 0;
  uint32_t modelId = 0, attachedId = 0;  // the view's object IDs (0 = none)
  int32_t attachMask = 0;                // the slots the attached model hangs in
};

class TacRefModelView {
 public:
  static constexpr int32_t kWindow = 8000;
  static constexpr int32_t kViewControl = 8410, kOrbitArrows = 8013, kZoom = 8014;
  static constexpr int32_t kNextTextureSet = 8017, kPrevTextureSet = 8018;
  static constexpr float kSpinStep = 0.62831855f, kFullTurn = 6.2831855f;
  static constexpr float kFieldOfView = 30.0f;

  // Makes the view (first opening of the screen) on window 8000's client area 0; false without
  // the window, or when it cannot draw (no menus' surface: it holds the models all the same).
  bool Create(C_Window* window);
  void Destroy();
  UI3DView* View() const { return view_; }
  TacRefOrbit& Orbit() { return orbit_; }
  const TacRefOrbit& Orbit() const { return orbit_; }

  // The entry's model with its camera defaults; RemoveModel takes it (and the attached model) out.
  void ShowModel(const TacRefEntry& entry, C_Window* window);
  void RemoveModel();
  // The camera defaults of a category, sub-category and visual for a model of radius r.
  static void ApplyDefaults(TacRefOrbit& orbit, int32_t category, int32_t subCategory, int visual, float r);
  // The model's texture-set count (0 without a model).
  int TextureSetCount() const;
  // The orbit turned by (dh, dp) degrees, zoomed by dz feet, the texture set stepped; each applies
  // the camera.
  void Turn(float dh, float dp, C_Window* window);
  void Zoom(float dz, C_Window* window);
  void NextTextureSet(C_Window* window);
  void PrevTextureSet(C_Window* window);
  // One spin step (the spin timer's tick when its countdown ran out).
  void SpinStep(C_Window* window, bool absolute);
  void ApplyCamera(C_Window* window);
  void Draw();

 private:
  UI3DView* view_ = nullptr;
  TacRefOrbit orbit_;
};

// The screen's one model view.
TacRefModelView& TheTacRefModelView();

// Window 8000's hook-up of the view: control 8410 replaced by the drawing control, the spin timer
// control, the arrows' callbacks and the resize callback.
void HookupTacRefModelView(C_Window* window);
void OrbitCB(int32_t id, int16_t event, C_Base* control);
void ZoomCB(int32_t id, int16_t event, C_Base* control);
void NextTextureSetCB(int32_t id, int16_t event, C_Base* control);
void PrevTextureSetCB(int32_t id, int16_t event, C_Base* control);
void TacRefSpinTimerCB(int32_t id, int16_t event, C_Base* control);
void TacRefDrawModelCB(int32_t id, int16_t event, C_Base* control);
void TacRefRefreshModelCB(int32_t id, int16_t event, C_Base* control);
void TacRefResizeCB(C_Window* window);
