/*
 * Shows one image through an O_Output that is made on first use. Both ways of choosing an image
 * end in Show, which hands it to the output and copies the output's size back to the control.
 * Drawing, refreshing, flags and percent are passed on to the output once it exists.
 */
#include "ui/controls/C_Bitmap.h"

#include <array>

#include "ui/resources/Keywords.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/toolkit/O_Output.h"

namespace {
enum BitmapKeyword : int16_t { kNothing, kSetup, kStretchRect, kPercent };
constexpr std::array<const char*, 4> kKeywords = {"[NOTHING]", "[SETUP]", "[STRETCHRECT]", "[PERCENT]"};
}  // namespace

C_Bitmap::C_Bitmap() { SetClassCode(C_CLASS_BITMAP); }

C_Bitmap::~C_Bitmap() { Cleanup(); }

void C_Bitmap::Setup(int32_t id, int16_t type, int32_t imageID) {
  SetID(id);
  SetType(type);
  SetFlags(kDefaultFlags);
  SetImageID(imageID);
}

O_Output* C_Bitmap::Output() {
  if (image_ == nullptr) {
    image_ = std::make_unique<O_Output>();
    image_->SetOwner(this);
    image_->UpdateSize();
  }
  return image_.get();
}

void C_Bitmap::Show(C_ResEntry* image, int32_t imageID) {
  SetReady(0);
  O_Output* output = Output();
  // In a first Setup, SetFlags runs before the output exists and can't pass the flags on, so they
  // are handed over here.
  output->SetFlags(GetFlags());
  if (image != nullptr) {
    output->SetImage(image);
  } else {
    output->SetImage(imageID);
  }
  SetWH(output->GetW(), output->GetH());
  SetReady(1);
}

void C_Bitmap::SetImageID(int32_t imageID) { Show(nullptr, imageID); }

void C_Bitmap::SetImage(C_ResEntry* image) {
  // Without this test a null handle would make Show load image ID 0.
  if (image != nullptr) Show(image, 0);
}

void C_Bitmap::SetFlags(uint32_t flags) {
  C_Base::SetFlags(flags);
  if (image_ == nullptr) return;
  image_->SetFlags(flags);
  image_->UpdateSize();
}

void C_Bitmap::Refresh() {
  if ((GetFlags() & C_BIT_INVISIBLE) != 0 || GetParent() == nullptr || image_ == nullptr) return;
  image_->Refresh();
}

void C_Bitmap::Draw(UISurface* surface, const platform::Rect* clip) {
  if ((GetFlags() & C_BIT_INVISIBLE) != 0 || image_ == nullptr) return;
  image_->Draw(surface, clip);
}

void C_Bitmap::Cleanup() { image_.reset(); }

int16_t C_Bitmap::FindKeyword(const char* text) { return FindKeywordIn(kKeywords, text); }

void C_Bitmap::ApplyKeyword(int16_t index, const int32_t* v, const char*, C_Handler*) {
  if (v == nullptr) return;
  switch (index) {
    case kSetup: Setup(v[0], static_cast<int16_t>(v[1]), v[2]); break;
    case kPercent:
      // Before [SETUP] there is no output to hold the weight, so the value is dropped.
      if (image_ != nullptr) image_->SetPercent(static_cast<int16_t>(v[0]));
      break;
    default: break;
  }
}
