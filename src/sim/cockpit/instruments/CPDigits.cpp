/*
 * Shows a whole number as a row of digit pictures. SetValue splits the number into one picture
 * index per position, and the drawing methods use these indices to pick a picture and a
 * destination rectangle for each place. The flat panel path copies straight from the template,
 * while the 3D path uses pictures that CreateLit has cut beforehand. Both leave the object dirty
 * when they return early, for instance without power under realistic avionics.
 */
#include "sim/cockpit/instruments/CPDigits.h"

#include <cstdio>
#include <cstring>

#include "app/PlayerOptions.h"
#include "app/log/LogFile.h"
#include "sim/cockpit/instruments/CPMath.h"
#include "sim/cockpit/instruments/CPTemplateImages.h"

namespace {

// Empty rectangles, with equal edges, count as inverted too.
bool Inverted(const CockpitRect& r) { return r.top >= r.bottom || r.left >= r.right; }

// Scaled (truncated) and placed like the object's rectangle, right and bottom as given.
CPScreenRect PlacedDigit(const CockpitRect& r, float scale, int x, int y) {
  const auto placed = [scale](int v, int offset) { return ClampInt(int64_t{ScalePixel(v, scale)} + offset); };
  return {placed(r.left, x), placed(r.top, y), placed(r.right, x), placed(r.bottom, y)};
}

}  // namespace

CPDigits::CPDigits(const CPObjectInit& init, const Setup& record)
    : CPObject(init),
      numDigits(static_cast<int>(record.dests.size())),
      numSources(static_cast<int>(record.values.size())),
      digitIndex(record.dests.size(), 0),
      sourceRects(record.values) {
  for (int i = 0; i < numDigits; ++i) {
    const CockpitRect& dest = record.dests[static_cast<size_t>(i)];
    const bool badSource = i < numSources && Inverted(sourceRects[static_cast<size_t>(i)]);
    // A bad rectangle is only logged. Its entry is still stored below, so destRects keeps one
    // entry per position and matches digitIndex.
    if (Inverted(dest) || badSource) {
      LogPrint(LogCat::cockpit, LogLevel::warn,
               "CPDigits::CPDigits - Error in top/left/bottom/right positions? idNum=%d, callback=%d, digit=%d", idNum,
               callbackSlot, i + 1);
    }
    destRects.push_back(PlacedDigit(dest, scale, xOffset, yOffset));
  }
}

CPDigits::~CPDigits() { CPDigits::DiscardLit(); }

void CPDigits::SetValue(long value) {
  // Safe to skip at the start as well: shownValue begins at 0 and the digits begin as zeros.
  if (value == shownValue) return;
  shownValue = value;
  // Wide enough for any 64-bit value; the counter keeps the last numDigits characters.
  char text[24];
  std::snprintf(text, sizeof text, "%ld", value);
  std::fill(digitIndex.begin(), digitIndex.end(), 0);
  // Leaves before the split, since a minus sign would otherwise be turned into a negative index.
  if (value < 1) return;
  const int length = static_cast<int>(std::strlen(text));
  // Works from the last character backwards. For 47 on three positions, 7 goes to index 2 and 4 to
  // index 1, and index 0 keeps its zero.
  for (int k = 0; k < length && k < numDigits; ++k) {
    digitIndex[static_cast<size_t>(numDigits - 1 - k)] = text[length - 1 - k] - '0';
  }
}

std::string CPDigits::Shown() const {
  std::string text;
  for (const int d : digitIndex) text += static_cast<char>('0' + d);
  return text;
}

void CPDigits::Exec(SimVehicleClass* vehicle) {
  ownship = vehicle;
  if (execFunction != nullptr) execFunction(this);
  dirty = 1;
}

void CPDigits::DisplayBlit() {
  dirty = 1;
  if (DrawnThrough3D(*this)) return;
  if (IsRealisticAvionics() && powered == 0) return;
  for (int i = 0; i < numDigits; ++i) {
    const int d = digitIndex[static_cast<size_t>(i)];
    // A record with fewer digit images than the value needs draws nothing there.
    if (d < 0 || d >= numSources) continue;
    const CPScreenRect& r = destRects[static_cast<size_t>(i)];
    // The digit is itself the index of its picture, so the record must list the pictures in the
    // order 0 to 9.
    ComposeFromTemplate(*this, sourceRects[static_cast<size_t>(d)], r, false);
  }
  dirty = 0;
}

void CPDigits::DisplayBlit3D() {
  dirty = 1;
  if (!DrawnThrough3D(*this)) return;
  if (IsRealisticAvionics() && powered == 0) return;
  ContextQLR* context = HostContext(*this);
  if (context == nullptr) return;
  for (int i = 0; i < numDigits; ++i) {
    const int d = digitIndex[static_cast<size_t>(i)];
    // Before CreateLit and after DiscardLit the list is empty, so no digit is composed.
    if (d < 0 || static_cast<size_t>(d) >= images.size()) continue;
    ComposeImage3D(*context, images[static_cast<size_t>(d)], *this, destRects[static_cast<size_t>(i)]);
  }
  dirty = 0;
}

void CPDigits::CreateLit() {
  if (!DrawnThrough3D(*this) || panelImage == nullptr) return;
  // Starting from an empty list keeps picture d at index d when this runs again.
  images.clear();
  for (const CockpitRect& r : sourceRects) images.push_back(CutTemplateImage(*this, r));
  std::vector<CPImageRecord*> records;
  // The addresses are taken only after the list is complete, because a growing vector moves its
  // elements.
  for (CPImageRecord& image : images) records.push_back(&image);
  static const LitNames kNames{"CPDigits", "CPDigits - Tile", "CPDigits::CreateLit - Digit %d/%d error in coordinates",
                               "CPDigits::CreateLit - ID = %d, Error 0x%X (%s)\n", true};
  CreateLitImages(panelImage, palette, records, kNames, LitFlags(*this), idNum);
}

void CPDigits::DiscardLit() {
  std::vector<CPImageRecord*> records;
  for (CPImageRecord& image : images) records.push_back(&image);
  // The records point into images, so they are freed before the list is cleared.
  FreeLitImages(palette, records);
  images.clear();
  CPObject::DiscardLit();
}
