#pragma once
// [PANNER]: a joystick-like pad. While the left button is held on it (and on each mouse repeat)
// it reports a direction: for C_TYPE_DRAGX 1 centre, 2 left, 3 right; C_TYPE_DRAGY 1, 2 up,
// 3 down; C_TYPE_DRAGXY 1 centre, 2 up-left, 3 up, 4 up-right, 5 left, 6 right, 7 down-left,
// 8 down, 9 down-right; 0 once released. The pan values are the mouse's offset from the pad's
// centre less half the dead zone (0 inside it), divided by 4. Each direction may have its own
// image (0 to 9; image 0 sizes the pad).
//
// Keywords: [SETUP] ID, sub-type; [BGIMAGE] image; [PANIMAGE] index, image; [DEADZONE] a, b,
// width, height (a and b stored only).
#include <array>
#include <cstdint>
#include <memory>

#include "ui/toolkit/C_Control.h"

class O_Output;

class C_Panner : public C_Control {
 public:
  static constexpr uint32_t kDefaultFlags = 0x14001800;  // MOUSEOVER | REMOVE | DRAGABLE | ENABLED
  static constexpr int kImages = 10;

  C_Panner();
  ~C_Panner() override;

  void Setup(int32_t id, int16_t type);
  void SetBgImage(int32_t imageID);
  void SetPanImage(int32_t index, int32_t imageID);
  void SetDeadZone(int16_t width, int16_t height) {
    deadW_ = width;
    deadH_ = height;
  }
  int32_t GetPanX() const { return panX_; }
  int32_t GetPanY() const { return panY_; }

  int16_t GetState() const override { return static_cast<int16_t>(direction_); }
  void Refresh() override;
  void Draw(UISurface* surface, const platform::Rect* clip) override;
  void SetParent(C_Window* window) override;
  void Cleanup() override;
  int32_t FindHotSpot(int32_t x, int32_t y) override;
  int Process(int32_t id, int16_t event) override;
  void GetItemXY(int32_t, int32_t* x, int32_t* y) override;
  int Drop(C_DragInfo* drag, int32_t x, int32_t y, C_Window* window) override;
  int16_t FindKeyword(const char* text) override;
  void ApplyKeyword(int16_t index, const int32_t* values, const char* text, C_Handler* handler) override;

 private:
  O_Output* Shown() const;

  int16_t deadW_ = 0, deadH_ = 0;
  int16_t stored_[2] = {0, 0};
  int32_t direction_ = 0;
  int32_t panX_ = 0, panY_ = 0;
  std::unique_ptr<O_Output> background_;
  std::array<std::unique_ptr<O_Output>, kImages> images_;
};
