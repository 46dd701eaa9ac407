/*
 * Runs one cockpit panel: its surfaces, instruments and button views, and the neighbours the pilot
 * can switch to. Mouse input goes to the buttons first and then to the border zones, which change
 * the active panel through the manager. A change of light relights the shared template's palette
 * and hands it to everything the panel draws. Surfaces are drawn first, then objects, with the
 * button views on top. List entries may be null, so every loop over them skips those.
 */
#include "sim/cockpit/panels/CPPanel.h"

#include <cmath>

#include "graphics/device/ImageBuffer.h"
#include "graphics/device/PaletteHandle.h"
#include "graphics/device/TimeOfDayLight.h"
#include "sim/cockpit/instruments/CPObject.h"
#include "sim/cockpit/panels/CPButtonObject.h"
#include "sim/cockpit/panels/CPButtonView.h"
#include "sim/cockpit/panels/CPSurface.h"
#include "sim/cockpit/panels/CockpitManager.h"

// Scales and shifts the rectangle into screen pixels, then maps them to -1..1 with y upward. On a
// 1024 by 768 screen at scale 1 without offsets, a left of 256 gives -0.5 and a top of 192 gives
// 0.5.
CockpitViewport ConvertViewport(const CockpitRect& r, int w, int h, float s, int ox, int oy) {
  const float halfW = static_cast<float>(w) / 2.0f, halfH = static_cast<float>(h) / 2.0f;
  CockpitViewport v;
  v.top = 1.0f - (static_cast<float>(r.top) * s + static_cast<float>(oy)) / halfH;
  v.bottom = 1.0f - (static_cast<float>(r.bottom) * s + static_cast<float>(oy)) / halfH;
  v.left = (static_cast<float>(r.left) * s + static_cast<float>(ox)) / halfW - 1.0f;
  v.right = (static_cast<float>(r.right) * s + static_cast<float>(ox)) / halfW - 1.0f;
  return v;
}

// Splits an edge into a quarter, a half and a quarter: of 1024 pixels, 0 to 256 are the first
// corner, 257 to 767 the middle and the rest the second corner. A corner of -1 gives its part to
// the middle.
int EdgeZone(int p, int n, int firstCorner, int middle, int secondCorner) {
  if (p <= n / 4) return firstCorner != -1 ? firstCorner : middle;
  if (p < 3 * n / 4) return middle;
  return secondCorner != -1 ? secondCorner : middle;
}

void RelightPalette(const uint32_t* palette, float level, bool nightVision, uint32_t* out) {
  if (nightVision) level = 0.703125f;
  const int64_t m = std::lround(static_cast<double>(level) * 65536.0);
  // Entry 0 is copied untouched, under night vision too.
  out[0] = palette[0];
  for (int i = 1; i < 256; ++i) {
    const uint32_t c = palette[i];
    uint32_t r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    // Entries from 208 up keep their full brightness whatever the light; night vision still turns
    // them green. At level 0.5 a channel of 200 in a lower entry becomes 100.
    if (i <= 207) {
      r = static_cast<uint32_t>(r * m >> 16), g = static_cast<uint32_t>(g * m >> 16), b = static_cast<uint32_t>(b * m >> 16);
    }
    if (nightVision) {
      // Green takes the weighted brightness of all three channels, so it must be worked out before
      // red and blue are cleared.
      g = static_cast<uint32_t>(0.299 * r + 0.587 * g + 0.114 * b);
      r = b = 0;
    }
    // A level above 1 can push a channel past a byte, hence the caps, without which it would spill
    // into its neighbour.
    out[i] = (c & 0xFF000000u) | std::min<uint32_t>(b, 255) << 16 | std::min<uint32_t>(g, 255) << 8 | std::min<uint32_t>(r, 255);
  }
}

CPPanel::CPPanel(const CPPanelRecord& r, CockpitManager* manager) : manager_(manager) {
  const float s = manager->Scale();
  idNum = r.idNum;
  // The unscaled offsets are kept as well, because the surfaces' blits take those.
  artXOffset = r.xOffset, artYOffset = r.yOffset;
  xOffset = ScalePixel(r.xOffset, s);
  yOffset = ScalePixel(r.yOffset, s);
  pan = r.pan * 0.01745329f;
  tilt = r.tilt * 0.01745329f;
  const int h = manager->ScreenHeight(), w = manager->ScreenWidth();
  const float row = static_cast<float>(int64_t{ScalePixel(r.maskTop, s)} + manager->YOffset());
  // The mask's row as a height from 1 at the top of the screen to -1 at the bottom: row 192 of 768
  // gives 0.5.
  maskTop = (static_cast<float>(h) / 2.0f - row) / (static_cast<float>(h) / 2.0f);
  // The record lists the viewports in another order than the panel: its first goes to index 2, its
  // third to index 0.
  constexpr int kViewportOfFileOrder[4] = {2, 3, 0, 1};
  for (int f = 0; f < 4; ++f) {
    // An all-zero rectangle means no viewport, and its pointer stays null.
    if (r.viewports[f].IsZero()) continue;
    viewports[kViewportOfFileOrder[f]] = std::make_unique<CockpitViewport>(
        ConvertViewport(r.viewports[f], w, h, s, manager->XOffset() + xOffset, manager->YOffset() + yOffset));
  }
  std::copy(&r.mfdPairs[0][0], &r.mfdPairs[0][0] + 2 * kMfdPairs * 2, &mfdPairs[0][0]);
  mask = r.mask;
  std::copy(std::begin(r.adjacent), std::end(r.adjacent), adjacent);
  std::copy(std::begin(r.further), std::end(r.further), further);
  airframe = r.airframe;
  // Only the entry is known here; the surface pointer stays null until it is filled in, and the
  // drawing loops skip it until then.
  for (const CPPanelSurfaceEntry& entry : r.surfaces) surfaces.push_back({entry, nullptr});
  objectIds.assign(r.objects.begin(), r.objects.end());
  buttonViewIds.assign(r.buttonViews.begin(), r.buttonViews.end());
  hudFont = r.hudFont, mfdFont = r.mfdFont, dedFont = r.dedFont;
  cursorId = r.cursor;
}

CPPanel::~CPPanel() = default;

bool CPPanel::SwitchByDirection(int direction) {
  for (int i = 0; i < 8; ++i) {
    // kDirections and adjacent share their index, so the match gives the neighbour directly.
    if (kDirections[i] != direction) continue;
    if (adjacent[i] == -1) return false;
    manager_->SetActivePanel(adjacent[i]);
    return true;
  }
  return false;
}

// Direction indices: 0 up, 1 up-right, 2 right, 3 down-right, 4 down, 5 down-left, 6 left, 7 up-left.
// The index of the border zone at (x, y) whose neighbour exists, or -1.
int CPPanel::BorderNeighbour(int x, int y, bool* inside) const {
  const int border = manager_->EdgeWidth(), w = manager_->ScreenWidth(), h = manager_->ScreenHeight();
  auto zone = [this](int p, int n, int a, int b, int c) {
    // A corner without a neighbour is passed as -1, so its quarter falls to the side's middle; the
    // middle may lack a neighbour too, which the next line checks.
    const int index = EdgeZone(p, n, adjacent[a] != -1 ? a : -1, b, adjacent[c] != -1 ? c : -1);
    return adjacent[index] != -1 ? index : -1;
  };
  *inside = true;
  // Top and bottom are tested before the sides, so the screen's corners belong to them. On a 1024
  // wide screen, x = 100 in the top strip means up-left, or up when there is no panel up-left.
  if (y < border) return zone(x, w, 7, 0, 1);
  if (y > h - border) return zone(x, w, 5, 4, 3);
  if (x < border) return zone(y, h, 7, 6, 5);
  if (x > w - border) return zone(y, h, 1, 2, 3);
  *inside = false;
  return -1;
}

namespace {

// The view pressed last, so that its release reaches it wherever the mouse went.
struct ButtonCapture {
  const CPPanel* panel = nullptr;
  CPButtonView* view = nullptr;
  int x = 0, y = 0;
};
// One capture serves all panels, which is why it records the panel it belongs to.
ButtonCapture gCapture;

}  // namespace

bool CPPanel::HandleButtons(int* cursor, int flags, int x, int y) {
  // A new press, or an event on another panel, drops a capture whose release never came.
  if (gCapture.panel != this || (flags & CockpitMouse::press) != 0) gCapture = {};
  if ((flags & CockpitMouse::release) != 0 && gCapture.view != nullptr) {
    CPButtonView* view = gCapture.view;
    const int pressX = gCapture.x, pressY = gCapture.y;
    gCapture = {};
    // The release is sent with the coordinates of the press, since the view's hit test would
    // refuse it once the mouse had moved off.
    view->HandleEvent(cursor, flags, pressX, pressY);
    // The cursor, however, follows the button now under the mouse; if there is none, the released
    // button's cursor stays.
    for (CPButtonView* v : buttonViews) {
      if (v != nullptr && v->HitRect().left <= x && x <= v->HitRect().right && v->HitRect().top <= y &&
          y <= v->HitRect().bottom && v->Button() != nullptr) {
        *cursor = v->Button()->GetCursor();
        break;
      }
    }
    return true;
  }
  for (CPButtonView* view : buttonViews) {
    // The first view that accepts the event ends the search, so of two overlapping views the
    // earlier one gets it.
    if (view == nullptr || !view->HandleEvent(cursor, flags, x, y)) continue;
    if ((flags & CockpitMouse::press) != 0) gCapture = {this, view, x, y};
    return true;
  }
  return false;
}

// Returns true only when the active panel was changed, not when a button took the event.
bool CPPanel::HandleMouse(int* cursor, int flags, int x, int y) {
  *cursor = cursorId;
  if (HandleButtons(cursor, flags, x, y)) return false;
  // A panel with a negative cursor has no border zones.
  if (cursorId < 0) return false;
  bool inside = false;
  const int direction = BorderNeighbour(x, y, &inside);
  if ((flags & CockpitMouse::press) != 0 && (flags & (CockpitMouse::first | CockpitMouse::second)) != 0) {
    if (direction < 0) return false;
    manager_->SetActivePanel(adjacent[direction]);
    return true;
  }
  // Cursors 1 to 8 are the direction arrows in index order, so right, index 2, shows cursor 3. Any
  // flag besides hover leaves the panel's own cursor.
  if (flags == CockpitMouse::hover && direction >= 0) *cursor = direction + 1;
  return false;
}

void CPPanel::Exec(int bits, SimVehicleClass* ownship) {
  for (CPObject* object : objects) {
    if (object != nullptr && object->RunsIn(bits)) object->Exec(ownship);
  }
  // Polling runs the state functions with flags 0 and bypasses HandleEvent, so it neither plays a
  // sound nor restarts a delay.
  if ((bits & kButtonPollBit) == 0) return;
  for (CPButtonView* view : buttonViews) {
    if (view != nullptr && view->Button() != nullptr) view->Button()->RunStateFunction(0);
  }
}

void CPPanel::CreateLit(float level) {
  const bool through3D = manager_->DrawnThrough3D();
  for (SurfaceEntry& s : surfaces) {
    if (s.surface != nullptr) s.surface->CreateLit(through3D);
  }
  for (CPObject* object : objects) {
    if (object != nullptr) object->CreateLit(), object->SetLightLevel(level);
  }
  for (CPButtonView* view : buttonViews) {
    if (view != nullptr) view->CreateLit();
  }
  // Comes last because it loads colours into the palettes of the lit images made above, and views
  // without a palette are skipped.
  SetLightLevel(level);
}

void CPPanel::DiscardLit() {
  for (SurfaceEntry& s : surfaces) {
    if (s.surface != nullptr) s.surface->DiscardLit();
  }
  for (CPObject* object : objects) {
    if (object != nullptr) object->DiscardLit();
  }
  for (CPButtonView* view : buttonViews) {
    if (view != nullptr) view->DiscardLit();
  }
}

void CPPanel::SetDirty() {
  for (CPObject* object : objects) {
    if (object != nullptr) object->dirty = 1;
  }
  for (CPButtonView* view : buttonViews) {
    if (view != nullptr) view->dirty = 1;
  }
}

namespace {

// The relit palette as pixels of an image's format.
void ToPixels(const ImageBuffer& image, const uint32_t* lit, uint32_t* pixels) {
  // The top byte is forced to opaque whatever the palette holds there.
  for (int i = 0; i < 256; ++i) pixels[i] = image.Pixel32toPixel(0xFF000000u | (lit[i] & 0x00FFFFFFu));
}

}  // namespace

void CPPanel::SetLightLevel(float level) {
  CockpitTemplate* shared = CockpitManager::sharedTemplate.get();
  if (shared == nullptr || shared->palette.size() < 256) return;
  const bool nvg = CurrentTimeOfDayLight().nightVision;
  uint32_t lit[256];
  RelightPalette(shared->palette.data(), level, nvg, lit);
  // The pixel format comes from the template image, or from the display when there is none;
  // without either the pixels stay 0.
  ImageBuffer* target = shared->image != nullptr ? shared->image.get() : manager_->Display();
  uint32_t pixels[256] = {};
  if (target != nullptr) ToPixels(*target, lit, pixels);
  // The template is shared by all panels, so it is refilled only when the level or night vision
  // differs from its last fill. The size test keeps the fill from reading past the indexed pixels.
  if (shared->image != nullptr && (shared->litLevel != level || shared->litNvg != nvg) &&
      shared->pixels.size() >= static_cast<size_t>(shared->width) * shared->height) {
    FillFromIndexed(*shared->image, shared->pixels.data(), shared->width, shared->height, pixels);
    shared->litLevel = level, shared->litNvg = nvg;
  }
  const bool sixteen = target != nullptr && target->BitsPerPixel() >= 16 && target->BitsPerPixel() < 24;
  uint16_t narrow[256];
  for (int i = 0; i < 256; ++i) narrow[i] = static_cast<uint16_t>(pixels[i]);
  // The palettes are handed out on every call, even when the template was already lit for this
  // level, since these surfaces and objects belong to this panel alone.
  for (SurfaceEntry& s : surfaces) {
    if (s.surface == nullptr) continue;
    if (sixteen) {
      s.surface->SetPalette16(narrow);
    } else {
      s.surface->SetPalette32(pixels);
    }
  }
  for (CPObject* object : objects) {
    if (object == nullptr) continue;
    if (sixteen) {
      object->OfferPalette16(narrow);
    } else {
      object->OfferPalette32(pixels);
    }
  }
  if (!manager_->DrawnThrough3D()) return;
  uint32_t opaque[256];
  // The 3D palettes take plain 32-bit colours, not the pixels converted to the target's format
  // above.
  for (int i = 0; i < 256; ++i) opaque[i] = 0xFF000000u | (lit[i] & 0x00FFFFFFu);
  for (SurfaceEntry& s : surfaces) {
    if (s.surface != nullptr) s.surface->LoadPalette3D(opaque);
  }
  for (CPObject* object : objects) {
    if (object != nullptr && object->palette != nullptr) object->palette->Load(0, 256, opaque);
  }
  for (CPButtonView* view : buttonViews) {
    if (view != nullptr && view->palette != nullptr) view->palette->Load(0, 256, opaque);
  }
}

void CPPanel::DisplayBlit(bool through3D) {
  if (!through3D) {
    for (SurfaceEntry& s : surfaces) {
      if (s.surface == nullptr) continue;
      // The id is published for the duration of the blit and set back to 0 after the loop.
      CockpitManager::drawingSurface = s.surface->IdNum();
      s.surface->Blit(s.entry.transparency, s.entry.skip, s.entry.dest, artXOffset, artYOffset);
    }
    CockpitManager::drawingSurface = 0;
  }
  for (CPObject* object : objects) {
    if (object == nullptr) continue;
    CockpitManager::drawingObject = object->idNum;
    object->DisplayBlit();
  }
  CockpitManager::drawingObject = 0;
  // With 3D drawing, the surfaces are left to DisplayBlit3D and the button views to
  // DisplayButtons3D; the objects' flat pass still runs.
  if (through3D) return;
  for (CPButtonView* view : buttonViews) {
    if (view != nullptr) view->DisplayBlit();
  }
}

void CPPanel::DisplayButtons3D() {
  for (CPButtonView* view : buttonViews) {
    if (view != nullptr) view->DisplayBlit3D();
  }
}

void CPPanel::DisplayDraw() {
  for (CPObject* object : objects) {
    if (object == nullptr) continue;
    CockpitManager::drawingObject = object->idNum;
    object->DisplayDraw();
  }
  CockpitManager::drawingObject = 0;
}

// Surfaces go before the objects that lie on them. The button views are not drawn here, so
// DisplayButtons3D has to follow for them to appear on top.
void CPPanel::DisplayBlit3D(ContextQLR& context) {
  for (SurfaceEntry& s : surfaces) {
    if (s.surface == nullptr) continue;
    CockpitManager::drawingSurface = s.surface->IdNum();
    s.surface->Blit3D(context, s.entry.transparency, s.entry.skip, s.entry.dest, artXOffset, artYOffset);
  }
  CockpitManager::drawingSurface = 0;
  for (CPObject* object : objects) {
    if (object == nullptr) continue;
    CockpitManager::drawingObject = object->idNum;
    object->DisplayBlit3D();
  }
  CockpitManager::drawingObject = 0;
}
