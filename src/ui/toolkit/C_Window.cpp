// A window's set-up, script keywords and geometry.
#include "ui/toolkit/C_Window.h"

#include <algorithm>
#include <array>

#include "app/NamedCriticalSection.h"
#include "graphics/device/ImageBuffer.h"
#include "ui/resources/ColorTables.h"
#include "ui/resources/Keywords.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/toolkit/C_Base.h"
#include "ui/toolkit/C_DragInfo.h"
#include "ui/toolkit/C_Handler.h"

namespace {

constexpr uint32_t kIdBuckets = 50;
// Windows move within 800 x 600 unless their script gives other ranges, also on a 1024 x 768 screen.
constexpr int16_t kDefaultMaxX = 800;
constexpr int16_t kDefaultMaxY = 600;
// The largest menu screen, for windows set up before the handler has a back surface.
constexpr int kLargestMenuWidth = 1024;
constexpr int kLargestMenuHeight = 768;
// Exclusive bound: [CURSOR] takes 0 to 29, and any other value leaves the cursor as it was.
constexpr int32_t kCursorLimit = 30;

// Each value is the position of its keyword in kKeywords (kRanges is 7, as is "[Ranges]"), so both
// lists must grow in the same order.
enum WindowKeyword : int16_t {
  kNothing, kSetup, kX, kY, kXY, kW, kH, kRanges, kClientArea, kFont, kGroup, kFlagBitOn, kFlagBitOff, kDepth,
  kOpenMenu, kOpenClientMenu, kCursor, kDragH, kClientFlag,
};

constexpr std::array<const char*, 19> kKeywords = {
    "[NOTHING]", "[Setup]", "[X]",     "[Y]",     "[XY]",       "[W]",         "[H]",
    "[Ranges]",  "[ClientArea]", "[Font]", "[Group]", "[FLAGBITON]", "[FLAGBITOFF]", "[DEPTH]",
    "[OPENMENU]", "[OPENCLIENTMENU]", "[CURSOR]", "[DRAGH]", "[CLIENTFLAG]",
};

// The upper bound is applied last and wins when a range is inverted: 5 within 10 to 3 becomes 10,
// then 3. std::clamp would be undefined for such a range, which scripts can give.
int16_t Clamp16(int32_t value, int32_t low, int32_t high) {
  value = std::max(value, low);
  value = std::min(value, high);
  return static_cast<int16_t>(value);
}

}  // namespace

// The default flags reach flags_ only through Setup; until then the window's flags are 0. The
// areas are enabled here because Setup leaves their flags alone.
C_Window::C_Window() : defaultFlags_(C_BIT_REMOVE) {
  for (ClientArea& area : clients_) area.flags = C_BIT_ENABLED;
}

C_Window::~C_Window() {
  // Never leave the handler (and its output thread) with a window that no longer exists.
  if (handler_ != nullptr) handler_->RemoveWindow(this);
  Cleanup();
}

// The fallback also serves a back surface whose width is not positive, so the result is at least 1
// and is a valid upper bound for the clamp in Setup.
int C_Window::MaxSurfaceWidth() const {
  const ImageBuffer* back = gMainHandler != nullptr ? gMainHandler->GetBackSurface() : nullptr;
  return back != nullptr && back->Width() > 0 ? back->Width() : kLargestMenuWidth;
}

int C_Window::MaxSurfaceHeight() const {
  const ImageBuffer* back = gMainHandler != nullptr ? gMainHandler->GetBackSurface() : nullptr;
  return back != nullptr && back->Height() > 0 ? back->Height() : kLargestMenuHeight;
}

// Resets flags, position, ranges, font, areas and pending rectangles, so it has to come before the
// other keywords of a script. Minimum and maximum size both become the given size: after a 300 x
// 200 set-up SetW(100) still gives 300, until SetRanges lowers the minimum. Group, depth, menu and
// cursor keep their values.
void C_Window::Setup(int32_t id, int16_t type, int32_t w, int32_t h) {
  C_WindowLock lock(this);
  w = std::clamp(w, 1, MaxSurfaceWidth());
  h = std::clamp(h, 1, MaxSurfaceHeight());
  id_ = id;
  flags_ = defaultFlags_;
  w_ = minW_ = maxW_ = static_cast<int16_t>(w);
  h_ = minH_ = maxH_ = static_cast<int16_t>(h);
  setupW_ = w;
  setupH_ = h;
  type_ = type;
  windowRect_ = {0, 0, w, h};
  x_ = y_ = 0;
  minX_ = minY_ = 0;
  maxX_ = kDefaultMaxX;
  maxY_ = kDefaultMaxY;
  moveCallback_ = nullptr;
  idHash_.Setup(kIdBuckets);
  for (int n = 0; n < WIN_MAX_CLIENTS; ++n) {
    clients_[static_cast<size_t>(n)].rect = windowRect_;
    clients_[static_cast<size_t>(n)].vertical = nullptr;
    clients_[static_cast<size_t>(n)].horizontal = nullptr;
    SetVirtualArea(0, 0, w, h, n);
  }
  focus_ = nullptr;
  fontID_ = 1;
  InitColorInfo();
  rectUsed_.fill(false);
  rectsHanded_ = 0;
}

// Each maximum is the channel's mask moved down to bit 0, the largest value the channel can hold:
// a mask of 0xF800 with shift 11 gives 31.
void C_Window::InitColorInfo() {
  GetScreenColorInfo(&redMask_, &redShift_, &greenMask_, &greenShift_, &blueMask_, &blueShift_);
  redMax_ = static_cast<uint16_t>(redMask_ >> redShift_);
  greenMax_ = static_cast<uint16_t>(greenMask_ >> greenShift_);
  blueMax_ = static_cast<uint16_t>(blueMask_ >> blueShift_);
}

int16_t C_Window::FindKeyword(const char* text) { return FindKeywordIn(kKeywords, text); }

// Unknown indexes and null values change nothing. Position and size go through the setters, which
// clamp to the ranges in force at that moment: [XY] with x 900 ahead of a wider [Ranges] is stored
// as 800, and the later ranges do not bring 900 back.
void C_Window::ApplyKeyword(int16_t index, const int32_t* v, const char*, C_Handler*) {
  if (v == nullptr) return;
  switch (index) {
    case kSetup: Setup(v[0], static_cast<int16_t>(v[1]), v[2], v[3]); break;
    case kX: SetX(v[0]); break;
    case kY: SetY(v[0]); break;
    case kXY: SetXY(v[0], v[1]); break;
    case kW: SetW(v[0]); break;
    case kH: SetH(v[0]); break;
    case kRanges: SetRanges(v[0], v[1], v[2], v[3], v[4], v[5]); break;
    case kClientArea: SetClientArea(v[0], v[1], v[2], v[3], v[4]); break;
    case kFont: fontID_ = v[0]; break;
    case kGroup: group_ = v[0]; break;
    case kFlagBitOn: flags_ |= static_cast<uint32_t>(v[0]); break;
    case kFlagBitOff: flags_ &= ~static_cast<uint32_t>(v[0]); break;
    case kDepth: depth_ = static_cast<int16_t>(v[0]); break;
    case kOpenMenu: menuID_ = v[0]; break;
    case kOpenClientMenu:
      if (ValidClient(v[0])) clients_[static_cast<size_t>(v[0])].menuID = v[1];
      break;
    case kCursor:
      if (v[0] >= 0 && v[0] < kCursorLimit) cursorID_ = v[0];
      break;
    case kDragH: dragHeight_ = static_cast<int16_t>(v[0]); break;
    case kClientFlag:
      // Replaces the area's whole flag word, C_BIT_ENABLED included, unlike the window's own
      // flags, which change bit by bit.
      if (ValidClient(v[0])) clients_[static_cast<size_t>(v[0])].flags = static_cast<uint32_t>(v[1]);
      break;
    default: break;
  }
}

// The range limits the left edge alone; Drag is what also keeps the right edge within maxX_.
void C_Window::SetX(int32_t x) {
  C_WindowLock lock(this);
  x_ = Clamp16(x, minX_, maxX_);
}

void C_Window::SetY(int32_t y) {
  C_WindowLock lock(this);
  y_ = Clamp16(y, minY_, maxY_);
}

// The window rectangle follows the size, so absolute drawing never leaves the window.
void C_Window::SetW(int32_t w) {
  C_WindowLock lock(this);
  // The floor of 1 keeps the window from becoming empty when the ranges allow 0 or less.
  w_ = std::max<int16_t>(1, Clamp16(w, minW_, maxW_));
  windowRect_.right = w_;
}

void C_Window::SetH(int32_t h) {
  C_WindowLock lock(this);
  h_ = std::max<int16_t>(1, Clamp16(h, minH_, maxH_));
  windowRect_.bottom = h_;
}

void C_Window::SetXY(int32_t x, int32_t y) {
  SetX(x);
  SetY(y);
}

// Stores limits only: the present position and size are not clamped again, and the maximum size
// stays the one from Setup.
void C_Window::SetRanges(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY, int32_t minW, int32_t minH) {
  C_WindowLock lock(this);
  minX_ = static_cast<int16_t>(minX);
  minY_ = static_cast<int16_t>(minY);
  maxX_ = static_cast<int16_t>(maxX);
  maxY_ = static_cast<int16_t>(maxY);
  minW_ = static_cast<int16_t>(minW);
  minH_ = static_cast<int16_t>(minH);
}

void C_Window::SetClientArea(int32_t x, int32_t y, int32_t w, int32_t h, int32_t n) {
  if (!ValidClient(n)) return;
  C_WindowLock lock(this);
  ClientArea& area = clients_[static_cast<size_t>(n)];
  // Right and bottom lie just outside the area: x 10 and w 100 give a right edge of 110. The
  // origin starts at the area's corner, so a control at x 5 appears at window x 15.
  area.rect = {x, y, x + w, y + h};
  area.originX = x;
  area.originY = y;
}

// The origin is the negated scroll position, counted from the window's corner: y 30 gives origin
// -30, which puts content row 30 on window row 0.
void C_Window::SetVirtualArea(int32_t x, int32_t y, int32_t w, int32_t h, int32_t n) {
  if (!ValidClient(n)) return;
  ClientArea& area = clients_[static_cast<size_t>(n)];
  area.originX = -x;
  area.originY = -y;
  area.virtualW = w;
  area.virtualH = h;
}

// Counts from the window's top, whereas SetVerticalScroll counts from the area's top. It neither
// moves the scroll bars nor marks anything for drawing.
void C_Window::SetClientScrollY(int32_t position, int32_t n) {
  if (!ValidClient(n)) return;
  C_WindowLock lock(this);
  clients_[static_cast<size_t>(n)].originY = -position;
}

void C_Window::SetClientOriginX(int32_t n, int32_t x) {
  if (ValidClient(n)) clients_[static_cast<size_t>(n)].originX = x;
}

void C_Window::SetClientOriginY(int32_t n, int32_t y) {
  if (ValidClient(n)) clients_[static_cast<size_t>(n)].originY = y;
}

void C_Window::Minimize() {
  // SetW and SetH take the lock again inside this scope, so it must be one that a thread can enter
  // repeatedly.
  C_WindowLock lock(this);
  // Called while the window still has its old size, because the part it uncovers cannot be worked
  // out from it afterwards.
  if (handler_ != nullptr) handler_->RefreshUnder(this);
  SetW(minW_);
  SetH(minH_);
  RefreshWindow();
}

void C_Window::Maximize() {
  C_WindowLock lock(this);
  SetW(maxW_);
  SetH(maxH_);
  // Needs the new size, so it follows SetW and SetH. On an 800 wide surface a window at x 600 with
  // width 300 moves to 500.
  if (x_ + w_ > MaxSurfaceWidth()) x_ = static_cast<int16_t>(std::max(0, MaxSurfaceWidth() - w_));
  if (y_ + h_ > MaxSurfaceHeight()) y_ = static_cast<int16_t>(std::max(0, MaxSurfaceHeight() - h_));
  RefreshWindow();
}

// While minimum and maximum size are equal, as after Setup, this takes the Minimize branch and the
// size stays.
void C_Window::Reduce() {
  if (w_ == maxW_ && h_ == maxH_) {
    Minimize();
  } else {
    Maximize();
  }
}

int C_Window::Drag(C_DragInfo* drag, int32_t x, int32_t y, C_Window*) {
  if (drag == nullptr) return 0;
  // The mouse's travel is added to the item's position: itemX 100, mouseX 120 and x 150 give 130.
  // With width 300 and maxX_ 400 the right edge would be 430, so newX becomes 100. For a window
  // wider than its range newX drops below minX_, and SetXY raises it again.
  int32_t newX = std::max<int32_t>(drag->itemX + x - drag->mouseX, minX_);
  if (newX + w_ > maxX_) newX = maxX_ - w_;
  int32_t newY = std::max<int32_t>(drag->itemY + y - drag->mouseY, minY_);
  if (newY + h_ > maxY_) newY = maxY_ - h_;
  C_WindowLock lock(this);
  if (handler_ != nullptr) handler_->RefreshUnder(this);
  SetXY(newX, newY);
  // The callback already sees the new position and runs inside the lock scope.
  if (moveCallback_ != nullptr) moveCallback_(this);
  RefreshWindow();
  return 1;
}

const platform::Rect* C_Window::ClientRect(int32_t n) const {
  return ValidClient(n) ? &clients_[static_cast<size_t>(n)].rect : nullptr;
}

// An invalid index gives 0, which is also a possible origin, so callers cannot tell the two apart.
int32_t C_Window::ClientOriginX(int32_t n) const { return ValidClient(n) ? clients_[static_cast<size_t>(n)].originX : 0; }

int32_t C_Window::ClientOriginY(int32_t n) const { return ValidClient(n) ? clients_[static_cast<size_t>(n)].originY : 0; }

int32_t C_Window::GetClientMenu(int32_t n) const { return ValidClient(n) ? clients_[static_cast<size_t>(n)].menuID : 0; }

uint32_t C_Window::GetClientFlags(int32_t n) const {
  return ValidClient(n) ? clients_[static_cast<size_t>(n)].flags : 0;
}

void C_Window::SetClientFlags(int32_t n, uint32_t flags) {
  if (ValidClient(n)) clients_[static_cast<size_t>(n)].flags = flags;
}

// critical_ is read once and the result handed to the caller, so LeaveCritical releases the very
// lock taken here even if SetCritical changes the pointer meanwhile.
NamedCriticalSection* C_Window::EnterCritical() {
  NamedCriticalSection* lock = critical_.load();
  EnterNamedCriticalSection(lock);
  return lock;
}

void C_Window::LeaveCritical(NamedCriticalSection* lock) { LeaveNamedCriticalSection(lock); }

// Reaches the lock through the control's parent window; without an owner or a parent it holds
// null.
OwnerLock::OwnerLock(const C_Base* owner)
    : lock_(owner != nullptr && owner->GetParent() != nullptr ? owner->GetParent()->EnterCritical() : nullptr) {}
