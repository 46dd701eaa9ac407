#pragma once
// What the toolkit's tests share: a 16-bit surface in memory, plain controls that fill or frame
// their rectangle, and a window listed (shown) with a handler that runs no threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Rect.h"
#include "ui/resources/ColorTables.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/resources/UISurface.h"
#include "ui/toolkit/C_Control.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

// The screen layouts the tests draw in.
inline void Use565() {
  UI_SetScreenMasks(0xf800, 0x07e0, 0x001f);
  UI_BuildColorTables();
}

// A script keyword's 12 parameter values, 0 where none is given.
struct KeywordValues {
  KeywordValues(std::initializer_list<int32_t> given) { std::copy(given.begin(), given.end(), values); }
  int32_t values[12] = {};
};

// A 5-6-5 pixel of a 0x00BBGGRR colour, worked out apart from the colour tables.
constexpr uint16_t Pixel565(uint32_t colour) {
  return static_cast<uint16_t>((((colour >> 3) & 31) << 11) | (((colour >> 11) & 31) << 6) | ((colour >> 19) & 31));
}

// A surface in memory whose rows are wider than the picture (the pitch exceeds the width).
class MemorySurface {
 public:
  MemorySurface(int width, int height, uint16_t fill = 0, int extraPitch = 3)
      : pixels_(static_cast<size_t>((width + extraPitch) * height), fill) {
    surface_.mem = pixels_.data();
    surface_.pitch = width + extraPitch;
    surface_.width = width;
    surface_.height = height;
  }
  MemorySurface(const MemorySurface& other) : pixels_(other.pixels_), surface_(other.surface_) {
    surface_.mem = pixels_.data();
  }
  MemorySurface& operator=(MemorySurface other) {
    pixels_.swap(other.pixels_);
    surface_ = other.surface_;
    surface_.mem = pixels_.data();
    return *this;
  }
  UISurface* get() { return &surface_; }
  uint16_t At(int x, int y) const { return pixels_[static_cast<size_t>(y * surface_.pitch + x)]; }
  void Set(int x, int y, uint16_t value) { pixels_[static_cast<size_t>(y * surface_.pitch + x)] = value; }
  // How many pixels (padding included) hold the value.
  int Count(uint16_t value) const {
    int count = 0;
    for (const uint16_t pixel : pixels_) count += pixel == value ? 1 : 0;
    return count;
  }
  // The padding past each row's width never changes.
  bool PaddingIs(uint16_t value) const {
    for (int y = 0; y < surface_.height; ++y) {
      for (int x = surface_.width; x < surface_.pitch; ++x) {
        if (At(x, y) != value) return false;
      }
    }
    return true;
  }

 private:
  std::vector<uint16_t> pixels_;
  UISurface surface_;
};

// A plain control that fills its rectangle with a colour, asks its window for a redraw of its
// area, and counts what it was asked to draw.
class BoxControl : public C_Control {
 public:
  BoxControl(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour, uint32_t flags = C_BIT_ENABLED)
      : colour_(colour) {
    SetID(id);
    SetXYWH(x, y, w, h);
    SetFlags(flags);
    SetReady(1);
  }
  void Refresh() override {
    if (GetParent() == nullptr || (GetFlags() & C_BIT_INVISIBLE) != 0 || GetReady() == 0) return;
    GetParent()->SetUpdateRect(GetX(), GetY(), GetX() + GetW(), GetY() + GetH(), GetFlags(), GetClient());
  }
  void Draw(UISurface* surface, const platform::Rect* clip) override {
    if ((GetFlags() & C_BIT_INVISIBLE) != 0 || GetReady() == 0 || GetParent() == nullptr) return;
    ++draws;
    paintedArea += PaintedArea(clip);
    GetParent()->FillRect(surface, colour_, GetX(), GetY(), GetW(), GetH(), GetFlags(), GetClient(), clip);
  }
  // How much of the control a draw with this clip covers.
  int64_t PaintedArea(const platform::Rect* clip) const {
    const C_Window* window = GetParent();
    const bool absolute = (GetFlags() & C_BIT_ABSOLUTE) != 0;
    platform::Rect r{GetX(), GetY(), GetX() + GetW(), GetY() + GetH()};
    if (!absolute) {
      r = {r.left + window->ClientOriginX(GetClient()), r.top + window->ClientOriginY(GetClient()),
           r.right + window->ClientOriginX(GetClient()), r.bottom + window->ClientOriginY(GetClient())};
    }
    for (const platform::Rect* cut : {absolute ? &window->WindowRect() : window->ClientRect(GetClient()), clip}) {
      if (cut == nullptr) continue;
      r = {std::max(r.left, cut->left), std::max(r.top, cut->top), std::min(r.right, cut->right),
           std::min(r.bottom, cut->bottom)};
    }
    return r.Empty() ? 0 : static_cast<int64_t>(r.Width()) * r.Height();
  }
  int32_t FindHotSpot(int32_t x, int32_t y) override {
    if ((GetFlags() & C_BIT_INVISIBLE) != 0) return 0;
    return x >= GetX() && x <= GetX() + GetW() && y >= GetY() && y <= GetY() + GetH() ? GetID() : 0;
  }
  int Process(int32_t id, int16_t event) override {
    events.push_back(event);
    if (GetCallback() != nullptr) GetCallback()(id, event, this);
    return 1;
  }
  void SetState(int16_t state) override { state_ = state; }
  int16_t GetState() const override { return state_; }
  void Activate() override { ++activations; }
  void Deactivate() override { ++deactivations; }
  int TimerUpdate() override {
    ++timerCalls;
    return timerAnswer;
  }

  int draws = 0;
  int64_t paintedArea = 0;
  std::vector<int16_t> events;
  int activations = 0, deactivations = 0;
  int timerCalls = 0;
  int timerAnswer = 0;

 private:
  uint32_t colour_;
  int16_t state_ = 0;
};

// A window listed shown with a handler that was never set up: no lock, no threads, no surface.
// The handler's whole-window refresh at listing is dropped.
class ListedWindow {
 public:
  explicit ListedWindow(int32_t w = 200, int32_t h = 100, int32_t id = 1) : window(new C_Window()) {
    window->Setup(id, 0, w, h);
    window->SetFlagBitOff(C_BIT_REMOVE);
    handler.AddWindow(window.get(), C_BIT_ENABLED);
    window->ClearUpdates();
  }
  ~ListedWindow() { handler.RemoveWindow(window.get()); }

  std::vector<platform::Rect> Pending() const {
    std::vector<platform::Rect> rects;
    window->ForEachPendingRect([&](const platform::Rect& r) { rects.push_back(r); });
    return rects;
  }

  C_Handler handler;
  std::unique_ptr<C_Window> window;
};

namespace platform {
inline std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}
}  // namespace platform
