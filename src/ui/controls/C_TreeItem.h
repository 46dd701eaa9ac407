#pragma once
// A tree list row made of an icon and a label (a text, word-wrapped at a width when one is
// given), each at its own point inside the row. The row is as wide as the further right edge of
// the two and 2 pixels taller than the lower bottom edge. It is never hit itself: the tree list
// hits and draws it.
#include <cstdint>
#include <memory>

#include "ui/toolkit/C_Control.h"

class O_Output;

class C_TreeItem : public C_Control {
 public:
  static constexpr uint32_t kDefaultFlags = 0x14000800;  // MOUSEOVER | REMOVE | ENABLED

  C_TreeItem();
  ~C_TreeItem() override;

  void Setup(int32_t id, int16_t type);
  void SetIcon(int32_t x, int32_t y, int32_t imageID);
  void SetLabel(int32_t x, int32_t y, int32_t wrapWidth, int32_t textID);
  void SetTextColor(uint32_t colour) { textColour_ = colour; }
  uint32_t GetTextColor() const { return textColour_; }
  O_Output* GetIcon() const { return icon_.get(); }
  O_Output* GetLabelOutput() const { return label_.get(); }

  void SetFont(int32_t font) override { font_ = font; }
  int32_t GetFont() const override { return font_; }
  void Refresh() override;
  void Draw(UISurface* surface, const platform::Rect* clip) override;
  void SetParent(C_Window* window) override;
  void Cleanup() override;
  int32_t FindHotSpot(int32_t, int32_t) override { return 0; }
  int Process(int32_t id, int16_t event) override;

 private:
  uint32_t textColour_ = 0xFFFFFF;
  int32_t font_ = 1;
  std::unique_ptr<O_Output> icon_;
  std::unique_ptr<O_Output> label_;
};
