#pragma once
// [BITMAP]: one image, shown by an image output the control owns. Display only: no input, no
// callback. The control takes the image's size.
//
// Keywords:
//   [SETUP]        ID, sub-type, image ID
//   [STRETCHRECT]  accepted, no effect
//   [PERCENT]      p       a translucent image's weights p and 100 - p
#include <cstdint>
#include <memory>

#include "ui/toolkit/C_Base.h"

class C_ResEntry;
class O_Output;

class C_Bitmap : public C_Base {
 public:
  using TimerFunction = int (*)(C_Bitmap* bitmap);
  static constexpr uint32_t kDefaultFlags = 0x4000800;  // C_BIT_ENABLED | C_BIT_REMOVE

  C_Bitmap();
  ~C_Bitmap() override;

  void Setup(int32_t id, int16_t type, int32_t imageID);
  // The image to show; the control takes its size. An ID the image list lacks leaves a ready
  // control that draws nothing; a null handle changes nothing.
  void SetImageID(int32_t imageID);
  void SetImage(C_ResEntry* image);
  O_Output* GetImage() const { return image_.get(); }
  void SetTimerFunction(TimerFunction function) { timer_ = function; }

  void SetFlags(uint32_t flags) override;
  void Refresh() override;
  void Draw(UISurface* surface, const platform::Rect* clip) override;
  void Cleanup() override;
  int TimerUpdate() override { return timer_ != nullptr ? timer_(this) : 0; }
  int16_t FindKeyword(const char* text) override;
  void ApplyKeyword(int16_t index, const int32_t* values, const char* text, C_Handler* handler) override;

 private:
  O_Output* Output();
  void Show(C_ResEntry* image, int32_t imageID);

  std::unique_ptr<O_Output> image_;
  TimerFunction timer_ = nullptr;
};
