// The part of the picture the map shows: centre and zoom width in picture pixels, kept inside the
// picture, and the screen scale every control draws with.
#include <algorithm>
#include <cmath>

#include "campaign/Campaign.h"
#include "ui/controls/C_StretchImage.h"
#include "ui/controls/map/C_BullsEye.h"
#include "ui/controls/map/C_MapIcon.h"
#include "ui/controls/map/C_Waypoint.h"
#include "ui/resources/C_ResEntry.h"
#include "ui/screens/map/C_Map.h"
#include "ui/toolkit/C_Window.h"
#include "ui/toolkit/O_Output.h"

namespace {

// Without a picture the centre is held inside a 2048-pixel square.
constexpr int32_t kNoPictureSize = 2048;
constexpr float kFeetPerCell = 3279.98f;

}  // namespace

// 0 when there is no picture, no output or no image yet.
int32_t C_Map::PictureWidth() const {
  if (picture_ == nullptr || picture_->GetOutput() == nullptr || picture_->GetOutput()->GetImage() == nullptr) return 0;
  return picture_->GetOutput()->GetImage()->GetW();
}

int32_t C_Map::PictureHeight() const {
  if (picture_ == nullptr || picture_->GetOutput() == nullptr || picture_->GetOutput()->GetImage() == nullptr) return 0;
  return picture_->GetOutput()->GetImage()->GetH();
}

// With no window the rectangle is empty, which UpdateView takes as nothing to scale to.
void C_Map::CopyClientRect() {
  const platform::Rect* rect = window_ != nullptr ? window_->ClientRect(0) : nullptr;
  client_ = rect != nullptr ? *rect : platform::Rect{};
}

void C_Map::SetWindow(C_Window* window) {
  if (window == nullptr) return;
  // The controls are removed while window_ still names the old window. The client rectangle is
  // then copied before UpdateView, which scales to it.
  if (window_ != nullptr) RemoveControls();
  window_ = window;
  CopyClientRect();
  CreateControls();
  UpdateView();
}

// Made on first use and kept for later images, so the window goes on holding the same control.
C_StretchImage& C_Map::MakePicture() {
  if (picture_ == nullptr) {
    picture_ = std::make_unique<C_StretchImage>();
    picture_->SetID(kPictureByImageID);
  }
  return *picture_;
}

void C_Map::SetMapImage(int32_t imageID) {
  imageID_ = imageID;
  MakePicture().SetImage(imageID);
  TakePictureSize();
}

void C_Map::SetMapImage(C_ResEntry* image) {
  imageID_ = 0;
  MakePicture().SetImage(image);
  TakePictureSize();
}

void C_Map::TakePictureSize() {
  const int32_t width = PictureWidth();
  heightFeet_ = static_cast<float>(PictureHeight()) * kFeetPerPixel;
  // A picture 2048 pixels wide gives widths from 64 to 2048 and a step of (2048 - 64) / 64 = 31.
  maxWidth_ = width;
  // A picture narrower than 32 pixels still shows at least one.
  minWidth_ = std::max(1, width / 32);
  step_ = (width - minWidth_) / 64;
  // The present zoom is kept if the new picture is wide enough for it. Otherwise the whole width
  // is shown.
  if (width_ <= 0 || width_ > maxWidth_) width_ = maxWidth_;
  if (window_ != nullptr) {
    // A second image reuses the control, so it is added only if the window does not hold it yet.
    if (window_->FindControlEntry(picture_.get()) == nullptr) window_->AddControl(picture_.get());
    CopyClientRect();
    UpdateView();
  }
}

void C_Map::UpdateView() {
  if (picture_ == nullptr || window_ == nullptr) return;
  const int32_t clientW = client_.right - client_.left, clientH = client_.bottom - client_.top;
  // A window without a client area has nothing to scale to.
  if (clientW <= 0) return;
  const int32_t picW = PictureWidth(), picH = PictureHeight();
  const float aspect = static_cast<float>(clientH) / static_cast<float>(clientW);
  // The centre is moved along with the rectangle at an edge, so later scrolling starts from what
  // is really shown. With a 2048-pixel picture and width 512, centre 100 gives left -156, which
  // becomes 0 with centre 256. Centre 2000 gives right 2256, which becomes 2048 with left 1536 and
  // centre 1792.
  int32_t left = static_cast<int32_t>(std::lround(centerX_)) - width_ / 2;
  if (left < 0) {
    left = 0;
    centerX_ = static_cast<float>(width_ / 2);
  }
  int32_t right = left + width_;
  if (right > picW) {
    right = picW;
    left = picW - width_;
    centerX_ = static_cast<float>(picW - width_ / 2);
  }
  // The height follows the window's shape: 512 picture pixels in an 800 by 600 client area give
  // 384.
  const int32_t height = static_cast<int32_t>(static_cast<float>(width_) * aspect);
  int32_t top = static_cast<int32_t>(std::lround(centerY_)) - height / 2;
  if (top < 0) {
    top = 0;
    centerY_ = static_cast<float>(height / 2);
  }
  int32_t bottom = top + height;
  if (bottom > picH) {
    bottom = picH;
    top = picH - height;
    centerY_ = static_cast<float>(picH - height / 2);
  }
  shown_ = platform::Rect{left, top, right, bottom};
  if (O_Output* output = picture_->GetOutput(); output != nullptr) {
    output->SetViewRect(shown_);
    output->SetDestRect(client_);
    // Picture pixels per screen pixel in thousandths: 512 shown over 800 gives 640. The product is
    // taken in 64 bits so that a wide picture cannot overflow it.
    if (right > left) output->SetScale(static_cast<int32_t>(static_cast<int64_t>(right - left) * 1000 / clientW));
  }
  // Screen pixels per foot. An empty width would divide by zero, so the last scale stays.
  if (right > left) {
    scale_ = static_cast<float>(clientW) / (static_cast<float>(right - left) * kFeetPerPixel);
  }
  // The origin moves back by the hidden part of the picture in screen pixels, so controls placed
  // in feet from the picture's corner line up with it. With left 1536 and 512 pixels shown over
  // 800, that is about 2400.
  window_->SetClientOriginX(0, client_.left - static_cast<int16_t>(static_cast<float>(left) * scale_ * kFeetPerPixel));
  window_->SetClientOriginY(0, client_.top - static_cast<int16_t>(static_cast<float>(top) * scale_ * kFeetPerPixel));
  SetScale(scale_);
  // Set before the call, since Refresh returns early when neither flag is set.
  dirty_ |= kDirtyRefresh | kDirtyPicture;
  Refresh();
}

// Passes the scale on to the controls but does not store it; scale_ is set in UpdateView.
void C_Map::SetScale(float scale) {
  if (frontLine_ != nullptr) frontLine_->SetScaleFactor(scale);
  if (bullseye_ != nullptr) bullseye_->SetScale(scale);
  ForEachIconList([scale](C_MapIcon& list) { list.SetScale(scale); });
  for (Team& team : teams_) {
    if (team.waypoints != nullptr) team.waypoints->SetScaleFactor(scale);
  }
  if (current_ != nullptr) current_->SetScaleFactor(scale);
}

void C_Map::ApplyWidth(int32_t width) {
  // The upper bound is raised to the minimum because a picture without an image has maximum 0 and
  // minimum 1, and std::clamp needs an ordered range.
  width = std::clamp(width, minWidth_, std::max(minWidth_, maxWidth_));
  if (width == width_) return;
  width_ = width;
  UpdateView();
}

// The level divides the picture's width: 1 shows all of it, and 4 shows 512 of 2048 pixels. Levels
// outside 1 to 32 are ignored.
void C_Map::SetZoomLevel(int level) {
  if (level < 1 || level > 32) return;
  // Never below the minimum: a level past a narrow picture's width would show nothing.
  width_ = std::max(minWidth_, PictureWidth() / level);
  UpdateView();
}

// Each step is a 64th of the present width plus the fixed step_, so steps shrink as the view
// closes in. From 2048 with step 31 the next width is 2048 - 32 - 31 = 1985.
void C_Map::ZoomIn() { ApplyWidth(width_ - (width_ >> 6) - step_); }

void C_Map::ZoomOut() { ApplyWidth(width_ + (width_ >> 6) + step_); }

// Holds the centre on a pixel of the picture, 0 to 2047 for a width of 2048. UpdateView then pulls
// it in further, by half the shown size.
void C_Map::ClampCentre() {
  const int32_t picW = picture_ != nullptr ? PictureWidth() : kNoPictureSize;
  const int32_t picH = picture_ != nullptr ? PictureHeight() : kNoPictureSize;
  centerX_ = std::clamp(centerX_, 0.0f, static_cast<float>(std::max(0, picW - 1)));
  centerY_ = std::clamp(centerY_, 0.0f, static_cast<float>(std::max(0, picH - 1)));
}

// Works before there is a window too: UpdateView then returns at once, and the centre is kept
// until SetWindow.
void C_Map::CenterAt(int32_t x, int32_t y) {
  centerX_ = static_cast<float>(x);
  centerY_ = static_cast<float>(y);
  ClampCentre();
  UpdateView();
}

void C_Map::Scroll(float dx, float dy) {
  if (picture_ == nullptr || window_ == nullptr || (dx == 0.0f && dy == 0.0f)) return;
  const int32_t clientW = client_.right - client_.left;
  if (clientW <= 0) return;
  // Turns screen pixels into picture pixels: with 512 shown over 800, a scroll of 10 moves the
  // centre by 6.4. The centre keeps its fraction, so small scrolls add up.
  const float perPixel = static_cast<float>(shown_.right - shown_.left) / static_cast<float>(clientW);
  centerX_ += dx * perPixel;
  centerY_ += dy * perPixel;
  ClampCentre();
  UpdateView();
}

// Takes feet in the map's own axes, with y already counted from the top.
void C_Map::CenterOnPosition(float x, float y) {
  CenterAt(static_cast<int32_t>(x / kFeetPerPixel), static_cast<int32_t>(y / kFeetPerPixel));
  if (window_ != nullptr) window_->RefreshWindow();
}

// Takes campaign feet, where x is the vertical axis, and ignores the call if a bound is negative.
// The width is set directly because CenterAt updates the view, so zoom and centre change in one
// step.
void C_Map::ZoomToArea(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax) {
  if (xMin < 0 || yMin < 0 || xMax < 0 || yMax < 0) return;
  // The larger side decides. A side of 328000 feet gives width 328, while at the 1640 feet per
  // pixel used for the centre it covers only 200 pixels, which leaves a margin around the area.
  width_ = std::clamp(std::max((yMax - yMin) / 1000, (xMax - xMin) / 1000), minWidth_, std::max(minWidth_, maxWidth_));
  const int32_t cx = (yMax / 1640 + yMin / 1640) / 2;
  const int32_t cy = static_cast<int32_t>(
      ((heightFeet_ - static_cast<float>(xMax)) / 1640.0f + (heightFeet_ - static_cast<float>(xMin)) / 1640.0f) / 2.0f);
  CenterAt(cx, cy);
}

// Changes both values in place, so neither pointer may be null. With no window they stay as they
// were.
void C_Map::WindowToMap(int32_t* x, int32_t* y) const {
  if (window_ == nullptr) return;
  *x -= window_->GetX() + window_->ClientOriginX(0);
  *y -= window_->GetY() + window_->ClientOriginY(0);
}

// A group is drawn only if its bit in the team's word is set and its lists exist; inside it, each
// list has its own shown flag. A list marked as shown is used without a null check, so it must
// exist.
void C_Map::RefreshTeam(Team& team) {
  if ((team.word & kHasObjectives) != 0 && team.objectives != nullptr) {
    for (int l = 0; l < kObjectiveLists; ++l) {
      if (team.objectives->shown[l]) team.objectives->lists[l]->Refresh();
    }
  }
  if ((team.word & kHasTaskForces) != 0 && team.taskForces != nullptr) {
    for (int k = 0; k < kTaskForceKinds; ++k) {
      if (team.taskForces->shown[k]) team.taskForces->lists[k]->Refresh();
    }
  }
  if ((team.word & kHasGround) != 0 && team.ground != nullptr) {
    for (int k = 0; k < kGroundKinds; ++k) {
      if (!team.ground->shown[k]) continue;
      for (auto& list : team.ground->lists[k]) list->Refresh();
    }
  }
  if ((team.word & kHasWaypoints) != 0 && team.waypoints != nullptr) team.waypoints->Refresh();
  if ((team.word & kHasFlights) != 0 && team.flights != nullptr) {
    for (int k = 0; k < kFlightKinds; ++k) {
      if (team.flights->shown[k]) team.flights->lists[k]->Refresh();
    }
  }
}

void C_Map::Refresh() {
  // Taken before the dirty test, so a front line request is handled even on a call that draws
  // nothing.
  TakeFrontLineRequest();
  if ((dirty_ & (kDirtyRefresh | kDirtyPicture)) == 0) return;
  // The flip below needs the theater's height. Cells count from the bottom: in a theater 1024
  // cells high, cell 400 lies 624 cells from the top. The bullseye is set again only when its
  // place has changed.
  if (TheCampaign.TheaterSizeY > 0) {
    int16_t cellX = 0, cellY = 0;
    TheCampaign.GetBullseye(&cellX, &cellY);
    const float x = static_cast<float>(cellX) * kFeetPerCell;
    const float y = static_cast<float>(TheCampaign.TheaterSizeY - cellY) * kFeetPerCell;
    if (x != bullseyeX_ || y != bullseyeY_) SetBullseye(x, y);
  }
  // With no picture the flag stays set, so a picture that comes later is still drawn.
  if ((dirty_ & kDirtyPicture) != 0 && picture_ != nullptr) {
    picture_->Refresh();
    dirty_ &= ~kDirtyPicture;
  }
  if (frontLine_ != nullptr) frontLine_->Refresh();
  if (bullseye_ != nullptr) bullseye_->Refresh();
  for (Team& team : teams_) RefreshTeam(team);
  if (drawList_ != nullptr) drawList_->Refresh();
  if (current_ != nullptr) current_->Refresh();
  dirty_ &= ~kDirtyRefresh;
}
