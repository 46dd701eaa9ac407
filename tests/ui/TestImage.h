#pragma once
// An image entry for the drawing tests: a holder resource file of its own (5-6-5 screen,
// magenta transparent) with one image of 16-bit pixels or of palette indices and colours.
#include <algorithm>
#include <memory>
#include <vector>

#include "ui/resources/C_ResEntry.h"
#include "ui/resources/C_ResFile.h"

// An image entry of its own holder file: 16-bit pixels, or palette indices with their colours.
class TestImage {
 public:
  static constexpr uint16_t kKey = 0xF81F;  // magenta in 5-6-5

  TestImage(int w, int h, std::vector<uint16_t> pixels, bool transparent) {
    Make(w, h, transparent ? ResFlag::kPixels16 | ResFlag::kTransparent : ResFlag::kPixels16, std::move(pixels), 0);
  }
  TestImage(int w, int h, const std::vector<uint8_t>& indices, const std::vector<uint16_t>& palette, bool transparent) {
    const size_t paletteOffset = (indices.size() + 1) & ~size_t{1};
    std::vector<uint16_t> block(paletteOffset / 2 + palette.size());
    std::copy(indices.begin(), indices.end(), reinterpret_cast<uint8_t*>(block.data()));
    std::copy(palette.begin(), palette.end(), block.begin() + static_cast<ptrdiff_t>(paletteOffset / 2));
    Make(w, h, transparent ? ResFlag::kPalette | ResFlag::kTransparent : ResFlag::kPalette, std::move(block),
         static_cast<uint32_t>(paletteOffset));
    record_->paletteCount = static_cast<uint32_t>(palette.size());
  }
  const C_ResEntry& operator*() const { return *entry_; }
  const C_ResEntry* operator->() const { return entry_; }
  C_ResEntry* get() const { return entry_; }
  ResRecord& Record() { return *record_; }

 private:
  void Make(int w, int h, uint32_t flags, std::vector<uint16_t> block, uint32_t paletteOffset) {
    file_.SetTransparentColor(kKey);
    file_.SetColorShifts(11, 6, 0);
    ResRecord record = ResRecord::Image(flags, w, h);
    record.paletteOffset = paletteOffset;
    entry_ = file_.HoldImage(1, record, std::move(block), true);
    record_ = entry_->GetRecord();
  }

  C_ResFile file_;
  ResRecord* record_ = nullptr;
  C_ResEntry* entry_ = nullptr;
};

