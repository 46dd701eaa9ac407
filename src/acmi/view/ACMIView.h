#pragma once
// The tape viewer's 3D view: an out-the-window renderer and its viewpoint drawn into the 3D area
// of a menu window, one loaded tape (ACMITapePlayer), and a camera placed by one of seven modes
// relative to a chosen camera object and target object, with target lines, a small head-up
// overlay and frame capture.
//
// Use: Setup (window), InitACMIFile (name); then every frame Update (the tape's step and the
// camera) on the toolkit's control thread and Draw on its output thread; ReleaseTape, Cleanup.
// Every call that needs a tape checks for one first: without a tape they do nothing.
//
// The view draws without a display device as well (no renderer then, the tape's drawables are
// made but never shown): the camera and the tape still move, which is what the tests use.
//
// Cost: Update is the tape's frame plus a few sines; Draw one renderer frame.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/drawables/DrawableTapeObject.h"

class ACMITapePlayer;
class C_Window;
class ImageBuffer;
class RenderOTW;
class RViewPoint;

// One entity's entry in the view's object lists.
struct ACMILabel {
  static constexpr int kNameSize = 40;
  int32_t listId = -1;  // -1: not offered in the object lists
  char name[kNameSize] = {};
};

class ACMIView {
 public:
  // The camera modes, named by the controls that choose them.
  enum CameraMode : int32_t {
    kCockpit = 200123,
    kOrbit = 200124,
    kOverhead = 200132,
    kFree = 200133,
    kChase = 200146,
    kFixedAngle = 200165,
    kTargetView = 200177,
  };
  static constexpr int kNameSize = 40;
  static constexpr float kPi = 3.1415927f, kTwoPiTape = 6.2831845f;
  static constexpr float kStartDistance = -500.0f, kFarDistance = -15000.0f, kNearest = -50.0f;
  static constexpr float kOverheadNearest = -1000.0f;
  static constexpr float kGroundClearance = 10.0f;
  static constexpr uint32_t kNoon = 43200000;
  static constexpr uint32_t kTargetLineColour = 0xFF00FFFF, kHudColour = 0xFF00FF00, kTextColour = 0xFFFF0000;

  ACMIView();
  ~ACMIView();
  ACMIView(const ACMIView&) = delete;
  ACMIView& operator=(const ACMIView&) = delete;

  // Renderer and viewpoint for the window's 3D area (client area 0) of the menus' surface; null:
  // viewpoint only.
  void Setup(C_Window* window);
  // The same for an area (pixels) of a surface the view draws onto (not owned; null: viewpoint
  // only). The view renders into an image of its own on the surface's device and gives the area back.
  void Setup(ImageBuffer* surface, const int area[4]);
  void Cleanup();
  void Reset();
  // Loads "<recording folder>\<name>"; 1 on success (an empty name reloads the current one).
  int InitACMIFile(const char* name, bool keepLabels);
  void ReleaseTape(bool keepLabels);

  // Labels.
  void BuildLabels();
  const char* SetLabelId(int entity, int id);
  int GetLabelId(int entity, int cameraMode) const;
  std::string GetObjectName(int entity) const;
  int LabelCount() const { return static_cast<int>(labels_.size()); }
  const ACMILabel* Label(int entity) const;

  // The camera.
  void SetCameraMode(int id);
  int CameraModeId() const { return cameraMode_; }
  void AddCameraMove(float dx, float dy, float dz);
  void AddCameraTurn(float dyaw, float dpitch);
  void ClearCameraInput();
  void SelectCameraObjectById(int id);
  void SelectTargetById(int id);
  void NextCameraObject(int direction);
  void NextTargetObject(int direction);
  int CameraObject() const { return cameraObject_; }
  int TargetObject() const { return targetObject_; }

  // Per frame.
  void Update();
  void Draw();

  // Frame capture: each drawn frame written as "<data>\UI\<local time>.bmp".
  void ToggleFrameCapture();
  bool FrameCapture() const { return frameCapture_ != 0; }
  bool SaveFrame();

  // Options.
  void SetWireFrame(bool on) { wireFrame_ = on ? 1 : 0; }
  bool WireFrame() const { return wireFrame_ != 0; }
  void SetTargetLines(bool on) { targetLines_ = on ? 1 : 0; }
  bool TargetLines() const { return targetLines_ != 0; }
  static void SetLabels(bool on);
  static void SetDropLines(bool on);
  static void SetDataLine(int kind, bool on);

  // State.
  ACMITapePlayer* Tape() const { return tape_.get(); }
  bool TapeLoaded() const { return tapeLoaded_ != 0 && tape_ != nullptr; }
  const char* TapeName() const { return name_; }
  RenderOTW* Renderer() const { return renderer_.get(); }
  RViewPoint* Viewpoint() const { return viewpoint_.get(); }
  bool Ready() const { return ready_ != 0; }
  const float* CameraPosition() const { return cameraPosition_; }
  const float (*CameraRotation() const)[3] { return rotation_; }
  const float* Offset() const { return offset_; }
  float Yaw() const { return yaw_; }
  float Pitch() const { return pitch_; }
  float Roll() const { return roll_; }
  float Distance() const { return distance_; }
  bool HeadUp() const { return headUp_ != 0; }
  const std::string& LastFrameName() const { return lastFrame_; }
  // Where captured frames go (the program's data folder's UI folder), and the clock they are named by.
  using WallClock = long long (*)();
  void SetFrameClock(WallClock clock) { frameClock_ = clock; }

 private:
  void SetupViewpoint();
  void SetupRenderer();
  void SetupViewport();
  void UpdateCamera();
  void LogCameraObject(const float position[3]);
  void TurnAndZoom();
  void Chase(const float forward[3], float scale, float step);
  void PlaceOffset(const float forward[3], float scale);
  void LookFromCameraAt(const float target[3]);
  void KeepAboveGround();
  // The interpolated state of an entity: position and angles (false when it has none).
  bool EntityState(int entity, float position[3], float angles[3], float* speed) const;
  int NextListed(int from, int direction) const;
  int EntityByListId(int id) const;
  void DrawTargetLines();
  void DrawHeadUp();
  void GivePicture();
  void TakeBackground();
  void ShowCameraObject(bool shown);

  std::vector<ACMILabel> labels_;
  char name_[kNameSize] = {};
  int32_t cameraMode_ = kCockpit;
  ImageBuffer* surface_ = nullptr;  // what the picture goes onto
  std::unique_ptr<ImageBuffer> image_;
  std::unique_ptr<RenderOTW> renderer_;
  std::unique_ptr<RViewPoint> viewpoint_;
  int32_t cameraObject_ = 0, targetObject_ = 0;
  int32_t ready_ = 0, drawing_ = 0, stopped_ = 0, tapeLoaded_ = 0, frameCapture_ = 0;
  std::unique_ptr<ACMITapePlayer> tape_;
  float moveX_ = 0, moveY_ = 0, moveZ_ = 0, turnYaw_ = 0, turnPitch_ = 0;
  float yaw_ = 0, pitch_ = 0, roll_ = 0, distance_ = kStartDistance;
  float offset_[3] = {-100, 0, 0};
  float base_[3] = {0, 0, 0};
  float cameraPosition_[3] = {0, 0, 0};
  float rotation_[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  int32_t headUp_ = 1;
  int32_t wireFrame_ = 0, targetLines_ = 0;
  int client_[4] = {0, 0, 0, 0};  // the 3D area in screen pixels: left, top, right, bottom
  std::string lastFrame_;
  WallClock frameClock_ = nullptr;
  float lastLoggedTime_ = -1.0f;
};

// The view while the tape viewer screen is open (null otherwise).
extern ACMIView* gACMIView;
// The display options every tape model of the view reads: labels' data lines and the drop lines.
extern TapeDisplayOptions gTapeDisplayOptions;
