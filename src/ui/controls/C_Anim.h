#pragma once
// [ANIM]: plays an animation's frames, one frame step per control-thread tick: C_TYPE_LOOP
// wraps, C_TYPE_STOPATEND stops at the ends, C_TYPE_PINGPONG turns back at them.
//
// Keywords: [SETUP] ID, sub-type, animation ID; [DIRECTION] frame step.
#include <cstdint>
#include <memory>

#include "ui/toolkit/C_Base.h"

class O_Output;

class C_Anim : public C_Base {
 public:
  static constexpr uint32_t kDefaultFlags = 0x4010800;  // REMOVE | TIMER | ENABLED

  C_Anim();
  ~C_Anim() override;

  void Setup(int32_t id, int16_t type, int32_t animID);
  void SetAnim(int32_t animID);
  O_Output* GetOutput() const { return output_.get(); }

  void SetFlags(uint32_t flags) override;
  void Refresh() override;
  void Draw(UISurface* surface, const platform::Rect* clip) override;
  void Cleanup() override;
  // Steps the frame; 1 when the control should be redrawn.
  int TimerUpdate() override;
  int16_t FindKeyword(const char* text) override;
  void ApplyKeyword(int16_t index, const int32_t* values, const char* text, C_Handler* handler) override;

 private:
  std::unique_ptr<O_Output> output_;
};
