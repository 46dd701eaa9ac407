/*
 * Turns the mouse's place on a pad into pan values and a direction, and shows the image belonging
 * to that direction. FindHotSpot stores the relative mouse position that Process reads, so the hit
 * test has to come before the event. Process then updates the pan and direction, and Shown picks
 * the image for drawing, refreshing and the next hit test. Image 0 is both the resting picture and
 * the fallback for directions without one.
 */
#include "ui/controls/C_Panner.h"

#include <array>

#include "ui/resources/C_ImageList.h"
#include "ui/resources/Keywords.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/toolkit/C_Window.h"
#include "ui/toolkit/O_Output.h"

namespace {

// Matches kKeywords entry for entry, since ApplyKeyword switches on the table index.
enum PannerKeyword : int16_t { kNothing, kSetup, kBgImage, kPanImage, kDeadZone };
constexpr std::array<const char*, 5> kKeywords = {"[NOTHING]", "[SETUP]", "[BGIMAGE]", "[PANIMAGE]", "[DEADZONE]"};
constexpr int16_t kMouseRepeat = 99;

// A value within half the dead zone of the centre is 0; beyond, it moves toward 0 by half.
int32_t OutsideDeadZone(int32_t pan, int32_t zone) {
  // With a zone of 20, half is 10: -30 becomes -20 and 30 becomes 20. For -6 the first step gives
  // 4, which the second step then turns into 0, so the order of the two tests matters.
  const int32_t half = zone / 2;
  if (pan < 0) pan += half;
  if (pan > 0) pan = pan > half ? pan - half : 0;
  return pan;
}

// 1 for 0, 2 for negative, 3 for positive.
int32_t Way(int32_t pan) { return pan == 0 ? 1 : (pan < 0 ? 2 : 3); }

}  // namespace

C_Panner::C_Panner() { SetClassCode(C_CLASS_PANNER); }

C_Panner::~C_Panner() = default;

void C_Panner::Setup(int32_t id, int16_t type) {
  SetID(id);
  SetType(type);
  SetFlags(kDefaultFlags);
}

void C_Panner::SetBgImage(int32_t imageID) {
  if (background_ == nullptr) {
    background_ = std::make_unique<O_Output>();
    background_->SetOwner(this);
  }
  background_->SetFlags(GetFlags());
  background_->SetImage(imageID);
}

void C_Panner::SetPanImage(int32_t index, int32_t imageID) {
  if (index < 0 || index >= kImages) return;
  std::unique_ptr<O_Output>& output = images_[static_cast<size_t>(index)];
  // An output takes the control's flags when it is created; SetParent hands them on again later.
  if (output == nullptr) {
    output = std::make_unique<O_Output>();
    output->SetOwner(this);
    output->SetFlags(GetFlags());
  }
  // An ID that the image list does not know leaves the output with whatever image it had.
  if (gImageList != nullptr && gImageList->GetImage(imageID) != nullptr) output->SetImage(imageID);
  if (index == 0) SetWH(output->GetW(), output->GetH());
  // Readiness depends on image 0 alone, so other directions' images may be set first, but the pad
  // takes no hits until image 0 is ready.
  SetReady(images_[0] != nullptr && images_[0]->Ready() ? 1 : 0);
}

O_Output* C_Panner::Shown() const {
  // An out-of-range direction is treated as 0, and a direction whose image is absent or not ready
  // falls back to image 0. That one may not exist either, so callers check for null.
  const auto index = static_cast<size_t>(direction_ >= 0 && direction_ < kImages ? direction_ : 0);
  if (images_[index] != nullptr && images_[index]->Ready()) return images_[index].get();
  return images_[0].get();
}

int C_Panner::Process(int32_t id, int16_t event) {
  {
    // The lock covers the state change and the refresh; its scope ends before the sound and the
    // callback, so this lock is not held while they run.
    OwnerLock lock(this);
    if (event == C_TYPE_LMOUSEDOWN || event == kMouseRepeat) {
      const int32_t w = images_[0] != nullptr ? images_[0]->GetW() : GetW();
      const int32_t h = images_[0] != nullptr ? images_[0]->GetH() : GetH();
      // The division drops fractions, which widens the centre a little: on a pad 64 wide with a
      // zone of 20, x = 60 gives 28, then 18, then pan 4, while x = 45 gives 13, then 3, then 0.
      panX_ = OutsideDeadZone(GetRelX() - w / 2, deadW_) / 4;
      panY_ = OutsideDeadZone(GetRelY() - h / 2, deadH_) / 4;
      switch (GetType()) {
        case C_TYPE_DRAGX: direction_ = Way(panX_); break;
        case C_TYPE_DRAGY: direction_ = Way(panY_); break;
        case C_TYPE_DRAGXY: {
          // Rows up, centre, down; columns left, centre, right.
          static constexpr int32_t kDirections[3][3] = {{2, 3, 4}, {5, 1, 6}, {7, 8, 9}};
          // Only the signs matter here: pan (4, -2) selects row 0 and column 2, which is direction
          // 4, up-right.
          const int row = panY_ == 0 ? 1 : (panY_ < 0 ? 0 : 2), column = panX_ == 0 ? 1 : (panX_ < 0 ? 0 : 2);
          direction_ = kDirections[row][column];
          break;
        }
        default: break;
      }
      Refresh();
    } else if ((event >= C_TYPE_LMOUSEUP && event <= C_TYPE_RMOUSEDBLCLK) || event == C_TYPE_DROP) {
      // Direction 0 brings image 0 back, and the cleared pan values let the callback below see the
      // pad at rest.
      direction_ = 0;
      panX_ = panY_ = 0;
      Refresh();
    }
  }
  PlayEventSound(event);
  if (GetCallback() != nullptr) GetCallback()(id, event, this);
  return 1;
}

int32_t C_Panner::FindHotSpot(int32_t x, int32_t y) {
  const uint32_t flags = GetFlags();
  if ((flags & C_BIT_INVISIBLE) != 0 || (flags & C_BIT_ENABLED) == 0 || GetReady() == 0 || GetParent() == nullptr) {
    return 0;
  }
  const O_Output* shown = Shown();
  if (shown == nullptr) return 0;
  // The tested area is shifted by the shown image's offset, while the stored relative position is
  // measured from the control's own corner.
  const int32_t left = GetX() + shown->GetRealX(), top = GetY() + shown->GetRealY();
  if (x < left || x > left + GetW() || y < top || y > top + GetH()) return 0;
  SetRelXY(x - GetX(), y - GetY());
  return GetID();
}

void C_Panner::GetItemXY(int32_t, int32_t* x, int32_t* y) {
  if (x != nullptr) *x = 0;
  if (y != nullptr) *y = 0;
}

int C_Panner::Drop(C_DragInfo*, int32_t, int32_t, C_Window*) {
  direction_ = 0;
  Refresh();
  return 1;
}

void C_Panner::Refresh() {
  if (background_ != nullptr) background_->Refresh();
  if (O_Output* shown = Shown()) shown->Refresh();
}

void C_Panner::Draw(UISurface* surface, const platform::Rect* clip) {
  if ((GetFlags() & C_BIT_INVISIBLE) != 0) return;
  if (background_ != nullptr) background_->Draw(surface, clip);
  if (O_Output* shown = Shown()) shown->Draw(surface, clip);
  if (GetMouseOver() != 0 || (GetFlags() & C_BIT_FORCEMOUSEOVER) != 0) DrawMouseOver(surface, clip);
}

void C_Panner::SetParent(C_Window*) {
  // Flags changed since the outputs were created reach them at this point.
  if (background_ != nullptr) background_->SetFlags(GetFlags());
  for (auto& output : images_) {
    if (output != nullptr) output->SetFlags(GetFlags());
  }
}

void C_Panner::Cleanup() {
  background_.reset();
  for (auto& output : images_) output.reset();
}

int16_t C_Panner::FindKeyword(const char* text) { return FindKeywordIn(kKeywords, text); }

void C_Panner::ApplyKeyword(int16_t index, const int32_t* v, const char*, C_Handler*) {
  if (v == nullptr) return;
  switch (index) {
    case kSetup: Setup(v[0], static_cast<int16_t>(v[1])); break;
    case kBgImage: SetBgImage(v[0]); break;
    case kPanImage: SetPanImage(v[0], v[1]); break;
    case kDeadZone:
      stored_[0] = static_cast<int16_t>(v[0]);
      stored_[1] = static_cast<int16_t>(v[1]);
      SetDeadZone(static_cast<int16_t>(v[2]), static_cast<int16_t>(v[3]));
      break;
    default: break;
  }
}
