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
#include <cstdint>
#include <memory>

class Display2D;
class ImageBuffer;
class Render2D;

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
  // An option-select button of MFD `mfd` (0 or 1); the base ignores it.
  virtual void PushButton(int button, int mfd);

  bool IsSOI() const { return (drawFlags & kSOIFlag) != 0; }
  void SetSOI(bool on) { drawFlags = on ? (drawFlags | kSOIFlag) : (drawFlags & ~kSOIFlag); }

  int mfdIndex = -1;
  uint32_t intensity = 0xFFFFFFFFu;
  Display2D* display = nullptr;
  uint32_t drawFlags = 0;
  // Belongs to the MFD code.
  uint32_t displayState = 0;

 protected:
  // DisplayExit, then a new own renderer set up on the image buffer in the colour.
  void MakeOwnDisplay(ImageBuffer* image, uint32_t colour);

  std::unique_ptr<Render2D> privateDisplay;
};
