#pragma once
// A control made of 1 to 19 outputs side by side, each with a value of its own, built by the
// screens' code. A hit names the control; which output lies under the point (the last whose
// rectangle holds it, overlapping ones reporting the later) is the hit index.
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/toolkit/C_Control.h"

class O_Output;

class C_MultiOutput : public C_Control {
 public:
  static constexpr uint32_t kDefaultFlags = 0x10000800;  // C_BIT_MOUSEOVER | C_BIT_ENABLED
  static constexpr int16_t kMaxOutputs = 19;

  C_MultiOutput();
  ~C_MultiOutput() override;

  // Makes `count` outputs (1 to 19; otherwise the control stays not ready); a control that has
  // its outputs keeps them.
  void Setup(int32_t id, int16_t type, int16_t count);
  // Null outside 0 to count - 1.
  O_Output* GetOutput(int16_t index);
  void SetValue(int16_t index, int32_t value);
  int32_t GetValue(int16_t index) const;
  int16_t GetCount() const { return count_; }
  int16_t GetHitIndex() const { return hit_; }

  int32_t FindHotSpot(int32_t x, int32_t y) override;
  void Refresh() override;
  void Draw(UISurface* surface, const platform::Rect* clip) override;
  void Cleanup() override;

 private:
  std::vector<int32_t> values_;
  std::vector<std::unique_ptr<O_Output>> outputs_;
  int16_t hit_ = 0;
  int16_t count_ = 0;
};
