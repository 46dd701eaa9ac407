#pragma once
// MFDClass: the four multi-function displays. Each shows one page at a time: one of the nine
// pages the MFDs own (blank, menu, TFR, FLIR, test, DTE, FLCS, weapon video, targeting pod) or a
// display of the aircraft (the fire control computer's situation display, the radar, the stores
// page, the warning receiver, the HUD). Each keeps three page slots per master-mode group; page
// requests from keys, buttons and pages are pending changes applied at the start of the MFD's
// next frame (Exec), never inside a page's PushButton or Display. MFDs 0 (left) and 1 (right)
// are the front pair: a page object is on at most one of them, and the two swap.
//
// The files: MFDClass.cpp (life, requests, brightness, targets, the cockpit defaults),
// MFDModes.cpp (page selection, the slot walk, the common buttons, the swap), MFDFrame.cpp (one
// frame), MFDLayout.cpp (the default page sets, names, rectangles and panel corners).
//
// Ownership: the out-the-window driver makes the four when the sim is entered and deletes them
// when it is left. The MFD-owned pages are shared by all four and deleted with the last MFD.
// Cost: a frame is the page's own drawing plus two filled triangles. Threads: the SimLoop thread.
#include <cstdint>
#include <memory>

class Display2D;
class Render3D;
class DrawableClass;
class ImageBuffer;
class PanelDisplay3D;
class RViewPoint;
class SimVehicleClass;
namespace platform {
class ProfileText;
}

class MFDClass {
 public:
  enum MfdMode : int {
    BLANK = 0, MENU = 1, TFR = 2, FLIR = 3, TEST = 4, DTE = 5, FLCS = 6, WPN = 7, TGP = 8, HSD = 9, FCR = 10,
    SMS = 11, RWR = 12, HUD = 13,
  };
  enum Pending : uint8_t { kNone = 0, kStep = 1, kNewMode = 2, kNewGroup = 3 };
  static constexpr int kMfds = 4;
  static constexpr int kModes = 14;
  static constexpr int kOwnPages = 9;
  static constexpr int kGroups = 5;
  static constexpr int kSlots = 3;
  static constexpr int kDimmest = 4;
  static constexpr int kNavGroup = 2;
  // The aircraft's power bit of the MFDs.
  static constexpr uint32_t kMfdPowerBit = 0x4;

  MFDClass(int id, ImageBuffer* image);
  ~MFDClass();
  MFDClass(const MFDClass&) = delete;
  MFDClass& operator=(const MFDClass&) = delete;

  // Requests, applied by the next Exec; each returns what it asked for.
  int SetNewMode(int page);
  int SetNewMasterMode(int group);
  void StepPage() { pending = kStep; }

  // Page selection (MFDModes.cpp). SetMode does nothing without a platform; an unknown page
  // reports "Bad MFD mode" and leaves no page.
  void SetMode(int page);
  void RemoveMode(int page);
  void FreeDrawable();
  void NextMode();

  void SetOwnship(SimVehicleClass* vehicle);
  // OSB 0..19 of MFD `mfd`, given to the shown page while the player flies his own vehicle.
  void ButtonPushed(int button, int mfd);
  // Null image: the own surface. left == right: the MFD's default screen rectangle.
  void SetImageBuffer(ImageBuffer* image, float left, float top, float right, float bottom);
  void UpdatePanel(const float position[3], const float rotation[3][3]);
  void SetPanelRenderer(Render3D* renderer);
  void IncreaseBrightness();
  void DecreaseBrightness();

  // One frame: the pending change, then the page on the screen (onPanel 0) or on the 3D panel.
  void Exec(int clearFrame, int onPanel);
  // The pending change alone (Exec's first step): the step, the new page or the new group.
  void ApplyPending();

  // The level colour of the brightness (the page's intensity mask); the page colour is it masked
  // to alpha and green.
  uint32_t LevelColour() const;
  // The background of an MFD with colours: translucency and the red, green and blue settings.
  static uint32_t BackgroundColour();

  // The pilot's cockpit settings file, section "MFD": "Display%d" (the mode, not read back), then
  // per group "Display%d-%d-0".."-2" and "Display%d-%d-csel". A missing key, a page outside 0..13
  // or a slot outside 0..2 keeps the MFD's value.
  void SaveDefaults(platform::ProfileText& file) const;
  void LoadDefaults(const platform::ProfileText& file);

  int id;
  uint8_t pending = kNone;
  int mode = BLANK;
  int newMode = BLANK;
  int restoreMode = BLANK;
  int slots[kGroups][kSlots] = {};
  int selected[kGroups] = {};
  int group = kNavGroup;
  int newGroup = kNavGroup;
  ImageBuffer* image = nullptr;
  std::unique_ptr<ImageBuffer> ownImage;
  DrawableClass* drawable = nullptr;
  std::unique_ptr<PanelDisplay3D> panel;
  int savedMode = HSD;
  SimVehicleClass* platform = nullptr;
  RViewPoint* viewpoint = nullptr;
  float viewport[4] = {};
  int brightness = 0;

 private:
  DrawableClass* PageObject(int page) const;
  // The page walk of a step: the realistic slot walk, or the fixed cycle.
  int NextSlotPage();
  static int NextCyclePage(int from);
  bool Blanked() const;
  void DrawOnPanel();
  void DrawOnScreen(int clearFrame);
  void FillBackground(Display2D& renderer, uint32_t colour);
  void DrawPage(Display2D& renderer);
};

// The four MFDs (null outside a flight) and the MFD-owned pages by page number 0..8.
extern MFDClass* MfdDisplay[MFDClass::kMfds];
extern DrawableClass* MfdOwnPage[MFDClass::kOwnPages];

// The stores page of the vehicle's fire control computer's SMS, which makes it when it has none
// yet (null without an SMS).
DrawableClass* StoresPageOf(SimVehicleClass* platform);
// The label of a page number ("" outside 0..13).
const char* MfdModeName(int page);
// Exchanges pages, slots and groups between MFD 0 and MFD 1.
void MFDSwapDisplays();
// The step key of MFD 0..3.
void MFDStepPage(int index);
// The other front MFD of MFD 0 or 1; null for the others.
MFDClass* OtherFrontMfd(int id);

// The screen the MFDs' default rectangles belong to: its size, the MFD side U (also the side of
// each MFD's own surface) and the four rectangles (left, top, right, bottom pixels, inclusive).
// The built-in layout is a 640 x 480 screen with U = 154.
struct MfdScreenLayout {
  int width = 640, height = 480;
  int side = 154;
  int rects[MFDClass::kMfds][4] = {{0, 326, 153, 479}, {486, 326, 639, 479}, {486, 0, 639, 153}, {0, 0, 153, 153}};
};
void SetMfdScreenLayout(const MfdScreenLayout& layout);
const MfdScreenLayout& CurrentMfdScreenLayout();
// A rectangle in normalised render units (left, top, right, bottom; y up).
void MfdViewportOf(int id, float out[4]);
