#pragma once
// The bullseye reference mark of the campaign map: six range rings (30 to 180 nautical miles)
// and six diameters every 30 degrees (190 nautical miles each way), scaled with the map. Its
// position is the centre in screen units; its size is twice the spoke length. Distances are in
// feet; sizes that no longer fit 16 bits at a close zoom are held at the 16-bit limit.
#include <cstdint>

#include "ui/toolkit/C_Base.h"

class C_BullsEye : public C_Base {
 public:
  static constexpr uint16_t kClassCode = 0x4025;
  static constexpr float kSpokeFeet = 1154480.125f;
  static constexpr int kRings = 6;
  static constexpr float kRingFeet[kRings] = {182286.33f, 364572.66f, 546859.0f, 729145.31f, 911431.63f, 1093718.0f};

  C_BullsEye();
  void Setup(int32_t id, int16_t type);
  void SetColor(uint32_t colour) { colour_ = colour; }
  uint32_t GetColor() const { return colour_; }
  void SetWorldPos(float x, float y);
  void SetScale(float scale);
  float GetScale() const { return scale_; }
  float GetWorldX() const { return worldX_; }
  float GetWorldY() const { return worldY_; }

  void Refresh() override;
  void Draw(UISurface* surface, const platform::Rect* clip) override;

 private:
  bool Hidden() const;
  void PlaceCentre();

  uint32_t colour_ = 0;
  float scale_ = 1.0f;
  float worldX_ = 0.0f, worldY_ = 0.0f;
};
