/*
 * Owns one output that draws a scaled image, and builds the data for tinting it pixel by pixel.
 * SetImage comes first, since AllocOverlay takes its size and BuildShades its palette from the
 * output's image. Draw uses the tint only when the overlay exists, is switched on and has shades;
 * otherwise it draws the plain image.
 */
#include "ui/controls/C_StretchImage.h"

#include <algorithm>

#include "ui/resources/C_ResEntry.h"
#include "ui/resources/ColorTables.h"
#include "ui/resources/Keywords.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/toolkit/C_Window.h"
#include "ui/toolkit/O_Output.h"

namespace {
enum StretchKeyword : int16_t { kNothing, kSetup, kStretchRect };
constexpr std::array<const char*, 3> kKeywords = {"[NOTHING]", "[SETUP]", "[STRETCHRECT]"};
constexpr int kTintedTables = 9;  // tables 1 to 9: 10 % to 90 % of the colour
}  // namespace

C_StretchImage::C_StretchImage() {
  SetClassCode(C_CLASS_STRETCHIMAGE);
  SetDefaultFlags(kDefaultFlags);
}

C_StretchImage::~C_StretchImage() { Cleanup(); }

// Takes the image's size as the control's own. The overlay and shade tables are left alone, so
// both must be made again when the image changes.
void C_StretchImage::SetImage(int32_t imageID) {
  SetReady(0);
  if (output_ == nullptr) {
    output_ = std::make_unique<O_Output>();
    output_->SetOwner(this);
  }
  output_->SetFlags(GetFlags());
  output_->SetScaledImage(imageID);
  imageID_ = imageID;
  SetWH(output_->GetW(), output_->GetH());
  SetReady(1);
}

void C_StretchImage::SetImage(C_ResEntry* image) {
  SetReady(0);
  if (output_ == nullptr) {
    output_ = std::make_unique<O_Output>();
    output_->SetOwner(this);
  }
  output_->SetFlags(GetFlags());
  output_->SetScaledImage(image);
  imageID_ = 0;
  SetWH(output_->GetW(), output_->GetH());
  SetReady(1);
}

void C_StretchImage::AllocOverlay() {
  const C_ResEntry* image = output_ != nullptr ? output_->GetImage() : nullptr;
  if (image == nullptr || GetParent() == nullptr) return;
  // A negative size counts as 0 instead of wrapping to a huge size_t. An image of 640 x 480 gets
  // 307200 bytes. The buffer may move, so pointers from GetOverlay must be fetched again.
  overlay_.assign(static_cast<size_t>(std::max(image->GetW(), 0)) * static_cast<size_t>(std::max(image->GetH(), 0)), 0);
}

// Keeps the buffer and its size, so pointers from GetOverlay stay valid.
void C_StretchImage::ClearOverlay() { std::fill(overlay_.begin(), overlay_.end(), 0); }

// Clears the old tables first, so an image without a palette leaves shades_[0] null and Draw falls
// back to the plain image.
void C_StretchImage::BuildShades(uint32_t colour) {
  tables_.clear();
  shades_.fill(nullptr);
  const C_ResEntry* image = output_ != nullptr ? output_->GetImage() : nullptr;
  const uint16_t* palette = image != nullptr ? image->GetPalette() : nullptr;
  if (palette == nullptr) return;
  shades_[0] = palette;
  // A palette may hold fewer than 256 entries; only those are read, and the rest of each table
  // stays 0.
  const size_t readable = std::min<size_t>(image->GetReadablePaletteCount(), kPaletteEntries);
  tables_.assign(static_cast<size_t>(kShadeTables - 1) * kPaletteEntries, 0);
  const int cr = UIColor::RedOfColour(colour), cg = UIColor::GreenOfColour(colour), cb = UIColor::BlueOfColour(colour);
  for (int k = 0; k < kTintedTables; ++k) {
    uint16_t* table = tables_.data() + static_cast<size_t>(k) * kPaletteEntries;
    // Table k + 1 is built here: k = 2 keeps 70 of the image's colour and adds 30 of the tint, for
    // overlay value 3. The min below holds each component to 31.
    const int keep = 90 - 10 * k, tint = 10 + 10 * k;
    for (size_t i = 0; i < readable; ++i) {
      const uint16_t p = palette[i];
      const auto mix = [&](int own, int add) { return std::min(31, UIColor::Scale(keep, own) + UIColor::Scale(tint, add)); };
      table[i] = UIColor::Pixel(mix(UIColor::RedOf(p), cr), mix(UIColor::GreenOf(p), cg), mix(UIColor::BlueOf(p), cb));
    }
  }
  // Overlay values above 9 would select tables nothing fills: they show table 9's tint.
  const uint16_t* ninth = tables_.data() + static_cast<size_t>(kTintedTables - 1) * kPaletteEntries;
  for (int n = kTintedTables + 1; n < kShadeTables; ++n) {
    std::copy(ninth, ninth + kPaletteEntries, tables_.data() + static_cast<size_t>(n - 1) * kPaletteEntries);
  }
  // Table n starts at (n - 1) * 256 because the palette itself is number 0. The pointers aim into
  // tables_, so it must not be resized without setting them again.
  for (int n = 1; n < kShadeTables; ++n) shades_[static_cast<size_t>(n)] = tables_.data() + static_cast<size_t>(n - 1) * kPaletteEntries;
}

void C_StretchImage::SetFlags(uint32_t flags) {
  C_Base::SetFlags(flags);
  if (output_ != nullptr) output_->SetFlags(flags);
}

void C_StretchImage::Refresh() {
  if (output_ != nullptr) output_->Refresh();
}

void C_StretchImage::Draw(UISurface* surface, const platform::Rect* clip) {
  if ((GetFlags() & C_BIT_INVISIBLE) != 0 || output_ == nullptr) return;
  if (!overlay_.empty() && overlayOn_ != 0 && shades_[0] != nullptr) {
    output_->DrawScaledOverlay(surface, overlay_.data(), shades_.data(), clip);
  } else {
    output_->Draw(surface, clip);
  }
}

// The shade pointers are cleared along with the tables they point into, or they would dangle.
void C_StretchImage::Cleanup() {
  output_.reset();
  overlay_.clear();
  tables_.clear();
  shades_.fill(nullptr);
}

int16_t C_StretchImage::FindKeyword(const char* text) { return FindKeywordIn(kKeywords, text); }

void C_StretchImage::ApplyKeyword(int16_t index, const int32_t* v, const char*, C_Handler*) {
  if (v == nullptr || index != kSetup) return;
  // The flags go first because SetImage hands them on to the output.
  SetFlags(kDefaultFlags);
  SetID(v[0]);
  SetType(static_cast<int16_t>(v[1]));
  SetImage(v[2]);
}
