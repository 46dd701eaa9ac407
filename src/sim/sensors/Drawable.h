#pragma once
// DrawableClass: the base of everything that draws itself on a cockpit display (the sensors, the
// fire control computer's page, the HUD, the MFD pages, the stores page): the renderer of the
// current frame, the page's own 2D renderer when it draws on an image buffer of its own, the MFD it
// shows on and its intensity mask, the MFD code's display-state word, and the flags word whose
// bit 0 marks the sensor of interest.
//
// The virtual operations in their order: Display (one frame on a renderer), DisplayInit (the own
// renderer on an image buffer), DisplayExit (the own renderer deleted), GetDisplay (the own
// renderer), PushButton (an option-select button of the MFD). A drawable without a display of its
// own logs "No Display!" and draws nothing; DisplayInit always releases an existing renderer
// first, so calling it twice leaks nothing; the destructor releases a renderer an owner left.
//
// The page services every display an MFD shows draws with (DrawablePage.cpp): the label anchors
// of the twenty option-select buttons (OSB 0-4 along the top left to right, 5-9 down the right,
// 10-14 along the bottom right to left, 15-19 up the left), their one- and two-line labels, the
// page palettes and the border. They draw on `display`, the renderer of the current frame.
#include <cstdint>
#include <memory>

class Display2D;
class ImageBuffer;
class Render2D;
class RViewPoint;

class DrawableClass {
 public:
  static constexpr uint32_t kSOIFlag = 0x1;

  DrawableClass();
  virtual ~DrawableClass();
  DrawableClass(const DrawableClass&) = delete;
  DrawableClass& operator=(const DrawableClass&) = delete;

  virtual void Display(Display2D* renderer);
  // The own renderer, made on the image buffer (the page's own set-up follows in the derived page).
  virtual void DisplayInit(ImageBuffer* image);
  // Cleans up and deletes the own renderer.
  virtual void DisplayExit();
  virtual Display2D* GetDisplay();
  // An option-select button of MFD `mfd`: the base gives OSB 11-14 to the MFDs' common buttons
  // (the page slots and the swap) and ignores the others.
  virtual void PushButton(int button, int mfd);

  // The label anchor of OSB 0..19 in the page's normalised frame; (0, 0) for any other number.
  static void GetOsbPosition(int button, float* x, float* y);
  // One or two label lines at the button's anchor, inverse video when asked; nothing outside 0..19.
  void LabelButton(int button, const char* text, const char* secondText = nullptr, bool inverse = false);
  // Palette entry 0..7 (index 0 without colour MFDs or under night vision; the high-contrast
  // palette with g_bMFDHighContrast) masked with the intensity; the dimmed form shifts each
  // colour byte right by `shift` bits with opaque alpha.
  uint32_t GetColor(int index) const;
  uint32_t GetDimmedColor(int index, int shift) const;
  void DrawBorder();
  // The four lines of the sensor-of-interest frame, just inside the border.
  void DrawSoiFrame();

  // Told of each drawable as it is destroyed, so that a display still showing it lets it go (the
  // MFDs set it: a sensor may end before the MFD that shows its page).
  static void (*destroyed)(DrawableClass* gone);

  bool IsSOI() const { return (drawFlags & kSOIFlag) != 0; }
  void SetSOI(bool on) { drawFlags = on ? (drawFlags | kSOIFlag) : (drawFlags & ~kSOIFlag); }

  int mfdIndex = -1;
  uint32_t intensity = 0xFFFFFFFFu;
  Display2D* display = nullptr;
  uint32_t drawFlags = 0;
  // Belongs to the MFD code.
  uint32_t displayState = 0;
  // The out-the-window viewpoint the MFD hands the page it shows.
  RViewPoint* viewPoint = nullptr;

 protected:
  // DisplayExit, then a new own renderer set up on the image buffer in the colour.
  void MakeOwnDisplay(ImageBuffer* image, uint32_t colour);

  std::unique_ptr<Render2D> privateDisplay;
};
