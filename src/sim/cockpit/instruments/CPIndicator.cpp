/*
 * Turns each tape's value into a piece of its strip and a place on the panel, then draws that pair
 * by one of two paths. The constructor reduces the stops to a slope and an intercept per tape;
 * Exec runs the callback and then Update, which rewrites curSource and curDest from values. The
 * drawing methods read those two lists, so a value set later shows only after the next Update.
 * CreateLit must have filled images before the 3D path can draw a tape.
 */
#include "sim/cockpit/instruments/CPIndicator.h"

#include <algorithm>

#include "app/log/LogFile.h"
#include "sim/cockpit/instruments/CPMath.h"
#include "sim/cockpit/instruments/CPTemplateImages.h"

CPIndicator::CPIndicator(const CPObjectInit& init, const Setup& r)
    : CPObject(init), minValue(r.minimum), maxValue(r.maximum), orientation(r.orientation), positionOffset(r.a) {
  // Lists of different lengths: only the tapes that every list describes.
  numTapes = static_cast<int>(
      std::min({r.sources.size(), r.dests.size(), r.minPositions.size(), r.maxPositions.size()}));
  const auto n = static_cast<size_t>(numTapes);
  // numTapes is the shortest length, so none of these four copies runs past its list: 3 sources
  // with 2 of everything else give 2 tapes.
  stripRects.assign(r.sources.begin(), r.sources.begin() + numTapes);
  windowRects.assign(r.dests.begin(), r.dests.begin() + numTapes);
  minPositions.assign(r.minPositions.begin(), r.minPositions.begin() + numTapes);
  maxPositions.assign(r.maxPositions.begin(), r.maxPositions.begin() + numTapes);
  const bool horizontal = orientation == 1;
  const float range = maxValue - minValue;
  for (size_t k = 0; k < n; ++k) {
    const float lo = static_cast<float>(minPositions[k]), hi = static_cast<float>(maxPositions[k]);
    // Equal stops give no slope: the window stays at the minimum position.
    const float s = range != 0.0f ? (hi - lo) / range : 0.0f;
    // Values 0 to 10 on positions 500 to 100 give slope -40 and intercept 100 + 400 = 500, so
    // value 2.5 lands on position 400.
    slope.push_back(s);
    intercept.push_back(range != 0.0f ? hi - s * maxValue : lo);
    const CockpitRect& w = windowRects[k];
    windowSize.push_back(ClampInt(horizontal ? int64_t{w.right} - w.left + 1 : int64_t{w.bottom} - w.top + 1));
    const CockpitRect& strip = stripRects[k];
    const int low = horizontal ? strip.left : strip.top, high = horizontal ? strip.right : strip.bottom;
    const auto outside = [&](int p) { return p < low || p > high; };
    // A stop off its strip is only reported; the tape is kept with the positions it was given.
    if (outside(minPositions[k]) || outside(maxPositions[k])) {
      LogPrint(LogCat::cockpit, LogLevel::warn,
               "CPIndicator::CPIndicator - Error in min/max positions? idNum=%d, callback=%d, tape=%d", idNum,
               callbackSlot, static_cast<int>(k + 1));
    }
  }
  if (maxValue == 9.0f && minValue == 0.0f) {
    LogPrint(LogCat::cockpit, LogLevel::warn,
             "CPIndicator::CPIndicator - Error in min/max values? (shouldn't maxval be 10?) idNum=%d, callback=%d",
             idNum, callbackSlot);
  }
  values.assign(n, 0.0f);
  // These hold the whole strip and window until the first Update, which has to run before a draw
  // can show the piece for a value.
  curSource = stripRects;
  curDest = windowRects;
}

// images is destroyed before ~CPObject runs, so its tiles are freed here, while the palette they
// are freed with still exists.
CPIndicator::~CPIndicator() { CPIndicator::DiscardLit(); }

void CPIndicator::Update() {
  const bool horizontal = orientation == 1;
  for (size_t k = 0; k < static_cast<size_t>(numTapes); ++k) {
    values[k] = std::max(std::min(values[k], maxValue), minValue);
    const int pos = TruncInt(slope[k] * values[k] + intercept[k] + static_cast<float>(positionOffset));
    const int half = windowSize[k] / 2;
    const CockpitRect& strip = stripRects[k];
    const CockpitRect& window = windowRects[k];
    CockpitRect& src = curSource[k];
    CockpitRect& dst = curDest[k];
    src = strip;
    dst = window;
    int& srcLow = horizontal ? src.left : src.top;
    int& srcHigh = horizontal ? src.right : src.bottom;
    int& dstLow = horizontal ? dst.left : dst.top;
    const int stripLow = horizontal ? strip.left : strip.top, stripHigh = horizontal ? strip.right : strip.bottom;
    const int windowLow = horizontal ? window.left : window.top;
    // A window of 101 pixels has half 50, so position 400 takes 350 to 450 of the strip.
    srcLow = ClampInt(int64_t{pos} - half);
    srcHigh = ClampInt(int64_t{pos} + half);
    if (srcLow < stripLow) {
      // At position 30 with half 50 and a strip starting at 0, the piece would start at -20. The
      // source starts at 0 instead and the destination moves by 20, which keeps position 30 at the
      // same place in the window.
      const int64_t clipped = int64_t{stripLow} - (int64_t{pos} - half);
      srcLow = stripLow;
      dstLow = ClampInt(windowLow + clipped);
    } else if (srcHigh > stripHigh) {
      srcHigh = stripHigh;
    }
  }
  dirty = 1;
}

void CPIndicator::Exec(SimVehicleClass* vehicle) {
  ownship = vehicle;
  if (execFunction != nullptr) execFunction(this);
  Update();
}

CPScreenRect CPIndicator::Destination(int k) const {
  const CockpitRect& src = curSource[static_cast<size_t>(k)];
  const CockpitRect& dst = curDest[static_cast<size_t>(k)];
  const float s = scale;
  const auto t = [](float v, int offset) { return ClampInt(int64_t{TruncInt(v)} + offset); };
  const float left = static_cast<float>(dst.left) * s, top = static_cast<float>(dst.top) * s;
  // The extent comes from the clipped source, not from the window. At scale 1.5 and offset 10, a
  // left of 33 becomes 49 + 10 = 59, and a source from 0 to 20 ends at 79 + 10 = 89.
  return {t(left, xOffset), t(top, yOffset),
          t(left + static_cast<float>(int64_t{src.right} - src.left) * s, xOffset),
          t(top + static_cast<float>(int64_t{src.bottom} - src.top) * s, yOffset)};
}

void CPIndicator::DisplayBlit() {
  dirty = 1;
  // dirty stays 1 on this path, and DisplayBlit3D clears it.
  if (DrawnThrough3D(*this)) return;
  for (int k = 0; k < numTapes; ++k) {
    ComposeFromTemplate(*this, curSource[static_cast<size_t>(k)], Destination(k), false);
  }
  dirty = 0;
}

void CPIndicator::DisplayBlit3D() {
  if (!DrawnThrough3D(*this)) return;
  ContextQLR* context = HostContext(*this);
  if (context == nullptr) return;
  for (int k = 0; k < numTapes && static_cast<size_t>(k) < images.size(); ++k) {
    const CockpitRect& src = curSource[static_cast<size_t>(k)];
    const CockpitRect& strip = stripRects[static_cast<size_t>(k)];
    // The lit image holds the strip alone, so its coordinates count from the strip's corner: 250
    // on a strip starting at 200 becomes 50.
    const int source[4] = {ClampInt(int64_t{src.left} - strip.left), ClampInt(int64_t{src.top} - strip.top),
                           ClampInt(int64_t{src.right} - strip.left), ClampInt(int64_t{src.bottom} - strip.top)};
    ComposeImage3D(*context, images[static_cast<size_t>(k)], *this, Destination(k), source);
  }
  dirty = 0;
}

void CPIndicator::CreateLit() {
  if (!DrawnThrough3D(*this) || panelImage == nullptr) return;
  images.clear();
  for (const CockpitRect& r : stripRects) images.push_back(CutTemplateImage(*this, r));
  std::vector<CPImageRecord*> records;
  // The pointers are taken once images is complete, because a push_back that grows the vector
  // moves its records.
  for (CPImageRecord& image : images) records.push_back(&image);
  static const LitNames kNames{"CPIndicator", "CPIndicator - Tile",
                               "CPIndicator::CreateLit - Indicator %d/%d error in coordinates",
                               "CPIndicator::CreateLit - ID = %d, Error 0x%X (%s)\n", true};
  CreateLitImages(panelImage, palette, records, kNames, LitFlags(*this), idNum);
}

void CPIndicator::DiscardLit() {
  std::vector<CPImageRecord*> records;
  for (CPImageRecord& image : images) records.push_back(&image);
  FreeLitImages(palette, records);
  images.clear();
  CPObject::DiscardLit();
}
