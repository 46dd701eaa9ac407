#pragma once
// The records of the cockpit data files (bcockpit.dat, bpadlock.dat and the fall-backs
// 8_ckpit.dat, 8_plock.dat), each described once as a field list that the reader, the encoder and
// the size count all walk (`Fields(io, record)`), so a file the generator writes and the file the
// cockpit reads cannot drift apart.
//
// File layout (little-endian):
//   offset size field
//        0    4 magic 0x4217ABBA
//        4    4 version (only 2 is read)
//        8  ... records until the end of the file
// Record framing: 1 byte kind, 2 bytes body length n (unsigned), n bytes of body.
//
// Field types inside a body:
//   int    4 bytes signed            float  4 bytes IEEE single
//   byte   1 byte unsigned, widened  rect   4 ints: top, bottom, left, right (inclusive pixels)
//   string 16-bit length, then that many characters without a terminator
//   int/float/rect list: 1 byte count c, then c values
//
// Kinds: 1 manager, 2 surface, 3 sound, 4 light, 5 button, 6 dial, 7 digits, 8 HSI,
// 9 logarithmic dial, 10 panel, 11 indicator, 12 kneeboard view, 13 data entry text, 14 button
// view, 15 ADI, 16 view chevron, 17 surface bitmap, 18 view cue, 19 SA box text, 20 font.
// The manager record comes first: the others need the template image and the sound map it makes.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "sim/cockpit/instruments/CockpitRect.h"

inline constexpr uint32_t kCockpitFileMagic = 0x4217ABBAu;
inline constexpr int32_t kCockpitFileVersion = 2;
inline constexpr size_t kSurfaceNameLimit = 31;  // characters kept of a surface's file name
inline constexpr size_t kFontNameLimit = 63;     // characters kept of a font's base name
inline constexpr size_t kNoLimit = 0xFFFF;
inline constexpr int kCockpitFontSlots = 12;     // font numbers 0..11
inline constexpr int kMfdPairs = 20;             // float pairs that follow an MFD viewport rect

namespace CockpitRecordKind {
enum : int {
  manager = 1, surface = 2, sound = 3, light = 4, button = 5, dial = 6, digits = 7, hsi = 8, logDial = 9,
  panel = 10, indicator = 11, kneeView = 12, ded = 13, buttonView = 14, adi = 15, chevron = 16, bitmap = 17,
  cue = 18, saBox = 19, font = 20,
};
}

// Kind 1. Font indices in file order: HUD, DED, MFD, pop-up, SA box, kneeboard, general, label,
// warning, MFD-off, further, bullseye range. Viewports in file order: 2 (left MFD), 3 (right MFD),
// 0 (HUD), 1 (RWR).
struct CPManagerRecord {
  int32_t unused = 0;
  std::string name;
  int32_t surfaces = 0, panels = 0, fourth = 0, objects = 0, buttons = 0, buttonViews = 0;
  int32_t sounds = 0;
  int32_t edgeWidth = 0;
  int32_t fonts[12] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  CockpitRect viewports[4];
  int32_t templateWidth = 0, templateHeight = 0;
  std::string templateFile;
  int32_t airframeId = 0, airframeTeamId = 0;
};
namespace ManagerFont {
enum : int { hud, ded, mfd, popUp, saBox, knee, general, label, warn, mfdOff, further, beRange };
}

struct CPSurfaceRecord {  // kind 2
  int32_t idNum = 0;
  std::string name;
  CockpitRect source;
};

struct CPSoundRecord {  // kind 3
  int32_t number = 0, soundId = 0;
};

struct CPLightRecord {  // kind 4
  int32_t idNum = 0, cycleBits = 0, unused = 0, initialState = 0, callbackSlot = 0, persistence = 0;
  std::vector<CockpitRect> states;
  CockpitRect dest;
  int32_t transparency = 0;
};

struct CPButtonRecord {  // kind 5
  int32_t idNum = 0, states = 0, delay = 0, cursor = 0, normalState = 0, pressSound = 0, releaseSound = 0,
          callbackSlot = 0, unused = 0;
};

struct CPDialRecord {  // kind 6
  int32_t idNum = 0, cycleBits = 0;
  std::vector<float> listA, listB;
  int32_t values[3] = {}, colours[3] = {};
  CockpitRect dial, dest, backgroundSource, backgroundDest;
  int32_t backgroundId = 0, callbackSlot = 0, persistence = 0;
  CockpitRect second, third;
  int32_t tail[3] = {};
};

struct CPDigitsRecord {  // kind 7
  int32_t idNum = 0, cycleBits = 0, positions = 0, callbackSlot = 0, persistence = 0;
  std::vector<CockpitRect> values, dests;
};

struct CPHsiRecord {  // kind 8
  int32_t idNum = 0, cycleBits = 0, callbackSlot = 0, backgroundId = 0, persistence = 0;
  CockpitRect a, backgroundSource, backgroundDest, dest;
  int32_t transparency = 0;
  CockpitRect b;
  int32_t c = 0;
  CockpitRect d, e, f;
  int32_t ints[10] = {}, more[2] = {};
};

struct CPLogDialRecord {  // kind 9
  int32_t idNum = 0, cycleBits = 0;
  CockpitRect dest;
  int32_t transparency = 0, a = 0, b = 0;
  float c = 0.0f, d = 0.0f;
  int32_t callbackSlot = 0;
  float eToH[4] = {};
  int32_t i = 0, persistence = 0, backgroundId = 0;
  CockpitRect backgroundSource, backgroundDest;
};

// One surface of a panel: the surface's idNum, skip flag, transparency and where it goes.
struct CPPanelSurfaceEntry {
  int32_t surfaceId = 0, skip = 0, transparency = 0;
  CockpitRect dest;
  bool operator==(const CPPanelSurfaceEntry&) const = default;
};

struct CPPanelRecord {  // kind 10; viewports in file order 2, 3, 0, 1
  int32_t idNum = 0, surfaceCount = 0, objectCount = 0, buttonViewCount = 0, airframe = 0;
  CockpitRect viewports[4];
  float mfdPairs[2][kMfdPairs * 2] = {};
  CockpitRect mask;  // left, top, right, bottom of the panel's art
  int32_t adjacent[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
  int32_t further[8] = {-1, -1, -1, -1, -1, -1, -1, -1};  // version 2 and later
  std::vector<CPPanelSurfaceEntry> surfaces;
  std::vector<int32_t> objects;
  int32_t xOffset = 0, yOffset = 0;
  std::vector<int32_t> buttonViews;
  float pan = 0.0f, tilt = 0.0f;
  int32_t hudFont = -1, mfdFont = -1, dedFont = -1;
  int32_t maskTop = 0;
  int32_t cursor = 0;
};

struct CPIndicatorRecord {  // kind 11
  int32_t idNum = 0, cycleBits = 0;
  float minimum = 0.0f, maximum = 0.0f;
  int32_t callbackSlot = 0, persistence = 0, a = 0;
  std::vector<CockpitRect> sources, dests;
  std::vector<int32_t> minPositions, maxPositions;
  int32_t orientation = 0;
};

struct CPKneeViewRecord {  // kind 12
  int32_t idNum = 0, cycleBits = 0;
  CockpitRect dest;
};

struct CPDedRecord {  // kind 13
  int32_t idNum = 0, cycleBits = 0, callbackSlot = 0, colour = 0, b = 0;
  CockpitRect dest;
};

struct CPButtonViewRecord {  // kind 14
  int32_t idNum = 0;
  std::vector<CockpitRect> states;
  int32_t buttonId = 0;
  CockpitRect dest;
  int32_t transparency = 0, persistence = 0;
};

struct CPAdiRecord {  // kind 15
  int32_t idNum = 0, cycleBits = 0, callbackSlot = 0, persistence = 0;
  CockpitRect a, b, dest;
  int32_t transparency = 0, backgroundId = 0;
  CockpitRect backgroundSource, backgroundDest;
  int32_t flagC = 0;
  CockpitRect d, e;
  int32_t colours[5] = {}, ints[2] = {};
  std::string bitmapName;  // with flag C: the surface bitmap's name and size
  int32_t bitmapWidth = 0, bitmapHeight = 0;
};

struct CPViewMarkRecord {  // kinds 16 (view chevron) and 18 (view cue)
  int32_t idNum = 0;
  float directionX = 0.0f, directionY = 0.0f;
  int32_t pan = 0, tilt = 0;
};

struct CPBitmapRecord {  // kind 17
  int32_t unused = 0;
  std::string name;
  int32_t width = 0, height = 0;
};

struct CPSABoxRecord {  // kind 19
  int32_t idNum = 0, cycleBits = 0, callbackSlot = 0, lines = 0;
  CockpitRect dest;
};

struct CPFontRecord {  // kind 20
  int32_t number = 0;
  std::string names[4];  // resolutions 0..3
};

// --- The field lists -----------------------------------------------------------------------
// `Io` offers Int, Float, Byte (int32_t&), Rect, String (text, characters kept), IntList,
// FloatList, RectList, and Count (a stored count that sizes a vector; false stops the walk).

template <class Io>
void Fields(Io& io, CPManagerRecord& r) {
  io.Int(r.unused);
  io.String(r.name, kNoLimit);
  io.Int(r.surfaces), io.Int(r.panels), io.Int(r.fourth), io.Int(r.objects), io.Int(r.buttons), io.Int(r.buttonViews);
  io.Int(r.sounds);
  io.Int(r.edgeWidth);
  for (int32_t& font : r.fonts) io.Int(font);
  for (CockpitRect& rect : r.viewports) io.Rect(rect);
  io.Int(r.templateWidth), io.Int(r.templateHeight);
  io.String(r.templateFile, kNoLimit);
  io.Int(r.airframeId), io.Int(r.airframeTeamId);
}

template <class Io>
void Fields(Io& io, CPSurfaceRecord& r) {
  io.Int(r.idNum), io.String(r.name, kSurfaceNameLimit), io.Rect(r.source);
}

template <class Io>
void Fields(Io& io, CPSoundRecord& r) {
  io.Int(r.number), io.Int(r.soundId);
}

template <class Io>
void Fields(Io& io, CPLightRecord& r) {
  io.Int(r.idNum), io.Int(r.cycleBits), io.Int(r.unused), io.Int(r.initialState), io.Int(r.callbackSlot);
  io.Byte(r.persistence), io.RectList(r.states), io.Rect(r.dest), io.Byte(r.transparency);
}

template <class Io>
void Fields(Io& io, CPButtonRecord& r) {
  io.Int(r.idNum), io.Int(r.states), io.Int(r.delay), io.Int(r.cursor), io.Int(r.normalState);
  io.Int(r.pressSound), io.Int(r.releaseSound), io.Int(r.callbackSlot), io.Int(r.unused);
}

template <class Io>
void Fields(Io& io, CPDialRecord& r) {
  io.Int(r.idNum), io.Int(r.cycleBits), io.FloatList(r.listA), io.FloatList(r.listB);
  for (int32_t& v : r.values) io.Int(v);
  for (int32_t& v : r.colours) io.Int(v);
  io.Rect(r.dial), io.Rect(r.dest), io.Rect(r.backgroundSource), io.Rect(r.backgroundDest);
  io.Int(r.backgroundId), io.Int(r.callbackSlot), io.Byte(r.persistence), io.Rect(r.second), io.Rect(r.third);
  for (int32_t& v : r.tail) io.Int(v);
}

template <class Io>
void Fields(Io& io, CPDigitsRecord& r) {
  io.Int(r.idNum), io.Int(r.cycleBits), io.Int(r.positions), io.Int(r.callbackSlot), io.Byte(r.persistence);
  io.RectList(r.values), io.RectList(r.dests);
}

template <class Io>
void Fields(Io& io, CPHsiRecord& r) {
  io.Int(r.idNum), io.Int(r.cycleBits), io.Int(r.callbackSlot), io.Int(r.backgroundId), io.Byte(r.persistence);
  io.Rect(r.a), io.Rect(r.backgroundSource), io.Rect(r.backgroundDest), io.Rect(r.dest), io.Byte(r.transparency);
  io.Rect(r.b), io.Byte(r.c), io.Rect(r.d), io.Rect(r.e), io.Rect(r.f);
  for (int32_t& v : r.ints) io.Int(v);
  for (int32_t& v : r.more) io.Int(v);
}

template <class Io>
void Fields(Io& io, CPLogDialRecord& r) {
  io.Int(r.idNum), io.Int(r.cycleBits), io.Rect(r.dest), io.Byte(r.transparency), io.Int(r.a), io.Int(r.b);
  io.Float(r.c), io.Float(r.d), io.Int(r.callbackSlot);
  for (float& v : r.eToH) io.Float(v);
  io.Int(r.i), io.Byte(r.persistence), io.Int(r.backgroundId), io.Rect(r.backgroundSource), io.Rect(r.backgroundDest);
}

template <class Io>
void Fields(Io& io, CPPanelRecord& r, int version) {
  io.Int(r.idNum), io.Int(r.surfaceCount), io.Int(r.objectCount), io.Int(r.buttonViewCount), io.Int(r.airframe);
  for (int v = 0; v < 4; ++v) {
    io.Rect(r.viewports[v]);
    if (v < 2 && !r.viewports[v].IsZero()) {
      for (float& value : r.mfdPairs[v]) io.Float(value);
    }
  }
  io.Rect(r.mask);
  for (int32_t& id : r.adjacent) io.Int(id);
  if (version >= 2) {
    for (int32_t& id : r.further) io.Int(id);
  }
  int32_t count = static_cast<int32_t>(r.surfaces.size());
  io.Int(count);
  // An entry takes 22 bytes: a count the body cannot hold stops the record.
  if (!io.Count(r.surfaces, count, 22)) return;
  for (CPPanelSurfaceEntry& entry : r.surfaces) {
    io.Int(entry.surfaceId), io.Byte(entry.skip), io.Byte(entry.transparency), io.Rect(entry.dest);
  }
  io.IntList(r.objects);
  io.Int(r.xOffset), io.Int(r.yOffset);
  io.IntList(r.buttonViews);
  io.Float(r.pan), io.Float(r.tilt);
  io.Int(r.hudFont), io.Int(r.mfdFont), io.Int(r.dedFont);
  io.Int(r.maskTop), io.Int(r.cursor);
}

template <class Io>
void Fields(Io& io, CPIndicatorRecord& r) {
  io.Int(r.idNum), io.Int(r.cycleBits), io.Float(r.minimum), io.Float(r.maximum), io.Int(r.callbackSlot);
  io.Byte(r.persistence), io.Int(r.a), io.RectList(r.sources), io.RectList(r.dests);
  io.IntList(r.minPositions), io.IntList(r.maxPositions), io.Int(r.orientation);
}

template <class Io>
void Fields(Io& io, CPKneeViewRecord& r) {
  io.Int(r.idNum), io.Int(r.cycleBits), io.Rect(r.dest);
}

template <class Io>
void Fields(Io& io, CPDedRecord& r) {
  io.Int(r.idNum), io.Int(r.cycleBits), io.Int(r.callbackSlot), io.Int(r.colour), io.Int(r.b), io.Rect(r.dest);
}

template <class Io>
void Fields(Io& io, CPButtonViewRecord& r) {
  io.Int(r.idNum), io.RectList(r.states), io.Int(r.buttonId), io.Rect(r.dest), io.Byte(r.transparency);
  io.Byte(r.persistence);
}

template <class Io>
void Fields(Io& io, CPAdiRecord& r) {
  io.Int(r.idNum), io.Int(r.cycleBits), io.Int(r.callbackSlot), io.Byte(r.persistence);
  io.Rect(r.a), io.Rect(r.b), io.Rect(r.dest), io.Byte(r.transparency), io.Int(r.backgroundId);
  io.Rect(r.backgroundSource), io.Rect(r.backgroundDest), io.Int(r.flagC), io.Rect(r.d), io.Rect(r.e);
  for (int32_t& v : r.colours) io.Int(v);
  for (int32_t& v : r.ints) io.Int(v);
  if (r.flagC != 0) io.String(r.bitmapName, kNoLimit), io.Int(r.bitmapWidth), io.Int(r.bitmapHeight);
}

template <class Io>
void Fields(Io& io, CPViewMarkRecord& r) {
  io.Int(r.idNum), io.Float(r.directionX), io.Float(r.directionY), io.Int(r.pan), io.Int(r.tilt);
}

template <class Io>
void Fields(Io& io, CPBitmapRecord& r) {
  io.Int(r.unused), io.String(r.name, kNoLimit), io.Int(r.width), io.Int(r.height);
}

template <class Io>
void Fields(Io& io, CPSABoxRecord& r) {
  io.Int(r.idNum), io.Int(r.cycleBits), io.Int(r.callbackSlot), io.Int(r.lines), io.Rect(r.dest);
}

template <class Io>
void Fields(Io& io, CPFontRecord& r) {
  io.Int(r.number);
  for (std::string& name : r.names) io.String(name, kFontNameLimit);
}

// --- Writing a file -------------------------------------------------------------------------

// One record to write: its kind and its values.
using CockpitRecordValue =
    std::variant<CPManagerRecord, CPSurfaceRecord, CPSoundRecord, CPLightRecord, CPButtonRecord, CPDialRecord,
                 CPDigitsRecord, CPHsiRecord, CPLogDialRecord, CPPanelRecord, CPIndicatorRecord, CPKneeViewRecord,
                 CPDedRecord, CPButtonViewRecord, CPAdiRecord, CPViewMarkRecord, CPBitmapRecord, CPSABoxRecord,
                 CPFontRecord>;
struct CockpitRecord {
  int kind = 0;
  CockpitRecordValue value;
};

// The body of one record (the version matters to panels only).
std::vector<uint8_t> EncodeCockpitRecordBody(CockpitRecord record, int version = kCockpitFileVersion);
// A whole file: magic, version, then each record framed; throws std::length_error for a body
// over 65,535 bytes.
std::vector<uint8_t> EncodeCockpitFile(const std::vector<CockpitRecord>& records, int version = kCockpitFileVersion);
