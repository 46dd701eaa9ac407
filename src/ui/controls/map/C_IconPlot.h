#pragma once
// A fixed number of small images, each centred on a point and showing one of eight images (a
// frame of the campaign's history view). The program writes the eight image IDs, places the
// points with SetItem and marks the plot ready itself. The images are the image list's.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/toolkit/C_Base.h"

class O_Output;

class C_IconPlot : public C_Base {
 public:
  static constexpr int kImages = 8;

  C_IconPlot();
  ~C_IconPlot() override;
  void Setup(int32_t id, int16_t type, int16_t count);
  // Nothing unless index lies in 0..count - 1 and image in 0..7.
  void SetItem(int16_t index, int16_t image, int16_t x, int16_t y);
  int16_t GetCount() const { return static_cast<int16_t>(outputs_.size()); }
  O_Output* GetItem(int index) const;
  std::array<int32_t, kImages> imageIDs{};

  void Refresh() override;
  void Draw(UISurface* surface, const platform::Rect* clip) override;
  void Cleanup() override;

 private:
  std::vector<std::unique_ptr<O_Output>> outputs_;
};
