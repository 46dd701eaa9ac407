/*
 * Paints the sample instruments' pictures into the shared template and builds the records that cut
 * those pictures out and place them on the art. The source rectangles in the records repeat the
 * coordinates of the drawing calls, so a picture that moves has to move in both places.
 * Destination corners are scaled from the 1024 x 768 drawing, while picture sizes stay fixed. The
 * ids tie the records to the object lists at the end, through which a panel names what it shows.
 */
#include "SampleCockpitInstruments.h"

#include <cmath>

#include "sim/cockpit/panels/CockpitRecords.h"

namespace {

constexpr int kW = kSampleTemplateWidth;

// Edges go in rows first: top, bottom, left, right. Whether bottom and right are inclusive depends
// on the field being filled: the lamp pictures use 64..80 for 16 rows, the ADI strip 0..319 for
// 320.
CockpitRect Rect(int top, int bottom, int left, int right) { return {top, bottom, left, right}; }

// Both end edges are painted, so a single row has top == bottom. Nothing is clipped: a rectangle
// outside the template would write to the wrong row or past the vector.
void Fill(std::vector<uint8_t>& p, int top, int bottom, int left, int right, uint8_t colour) {
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) p[static_cast<size_t>(row) * kW + column] = colour;
  }
}

// Seven segments a..g of each digit on an 8 x 12 cell.
constexpr uint8_t kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// Bits 0 to 6 of the table entry switch segments a to g. Only lit segments are painted, so the
// cell's background must be there already; d indexes the table directly and must be 0..9.
void DrawDigit(std::vector<uint8_t>& p, int d, int x, int y) {
  const uint8_t s = kSegments[d];
  if (s & 0x01) Fill(p, y + 1, y + 1, x + 2, x + 5, kDigit);   // a
  if (s & 0x02) Fill(p, y + 2, y + 5, x + 6, x + 6, kDigit);   // b
  if (s & 0x04) Fill(p, y + 7, y + 10, x + 6, x + 6, kDigit);  // c
  if (s & 0x08) Fill(p, y + 11, y + 11, x + 2, x + 5, kDigit); // d
  if (s & 0x10) Fill(p, y + 7, y + 10, x + 1, x + 1, kDigit);  // e
  if (s & 0x20) Fill(p, y + 2, y + 5, x + 1, x + 1, kDigit);   // f
  if (s & 0x40) Fill(p, y + 6, y + 6, x + 2, x + 5, kDigit);   // g
}

// Positions of the 1024 x 768 drawing on art of w x h.
struct At {
  int w, h;
  // Multiplying before dividing keeps the fraction until the last step, which cuts it off: row 440
  // on 600 rows is 264000 / 768 = 343.
  int Row(int row768) const { return row768 * h / 768; }
  int Column(int column1024) const { return column1024 * w / 1024; }
  // A rectangle of a size kept at every art size, its corner placed.
  CockpitRect Box(int row768, int column1024, int rows, int columns) const {
    // The size is added after scaling. On 800 x 600, Box(440, 420, 16, 32) gives rows 343..358 and
    // columns 328..359, edges inclusive.
    return Rect(Row(row768), Row(row768) + rows - 1, Column(column1024), Column(column1024) + columns - 1);
  }
};

namespace Id {
enum : int32_t {
  gearLight = 2001, cautionLight, engineLight, fuelDigits = 2101, machDigits, rpmDial = 2201, airspeedDial, machDial,
  oilDial = 2301, vviTape = 2401, adi = 2501, saBox = 2601, ded, leftChevron = 2701, rightChevron, lowerCue = 2801,
  hsi = 2901
};
}

// The unlit picture comes first and the lit one 32 columns to its right: lampColumn 64 takes
// columns 64..95 for off and 96..127 for on.
CPLightRecord Light(int32_t id, int32_t slot, int lampColumn, const CockpitRect& dest) {
  CPLightRecord r;
  r.idNum = id, r.cycleBits = 0xFFFF, r.callbackSlot = slot, r.persistence = 0, r.transparency = 0;
  // Source rectangles are taken right and bottom exclusive.
  r.states = {Rect(64, 80, lampColumn, lampColumn + 32), Rect(64, 80, lampColumn + 32, lampColumn + 64)};
  r.dest = dest;
  return r;
}

CPDigitsRecord Digits(int32_t id, int32_t slot, int positions, const At& at, int row, int column) {
  CPDigitsRecord r;
  r.idNum = id, r.cycleBits = 0x0F0F, r.callbackSlot = slot, r.positions = positions;
  // The index in values is the digit itself, so the pictures must be added in the order 0 to 9.
  for (int d = 0; d < 10; ++d) r.values.push_back(Rect(96, 108, 8 * d, 8 * d + 8));
  for (int i = 0; i < positions; ++i) {
    const CockpitRect box = at.Box(row, column, 12, 8);
    // Box gives inclusive edges, so only its corner is used and the far edges are rebuilt as
    // exclusive ones. The step of 8 is not scaled, which keeps the digits touching at both art
    // sizes.
    r.dests.push_back(Rect(box.top, box.top + 12, box.left + 8 * i, box.left + 8 * i + 8));
  }
  return r;
}

// Angles and values are parallel lists: the first angle belongs to the first value, the last to
// the last. Angles are in radians and fall as the needle turns clockwise.
CPDialRecord Dial(int32_t id, int32_t slot, const CockpitRect& dest, std::vector<float> angles, std::vector<float> values,
                  int tip, int hidden) {
  CPDialRecord r;
  r.idNum = id, r.cycleBits = 0xFFFF, r.callbackSlot = slot;
  r.listA = std::move(angles), r.listB = std::move(values);
  // The division truncates toward zero, so a tip of 28 gives -5 and one of 20 gives -4.
  r.values[0] = tip, r.values[1] = -tip / 5, r.values[2] = 3;
  r.colours[0] = static_cast<int32_t>(0xFF000000u);
  r.colours[1] = static_cast<int32_t>(0xFFFFFFFFu), r.colours[2] = static_cast<int32_t>(0xFFC0C0C0u);
  r.dial = dest, r.dest = dest;
  r.tail[0] = hidden;
  return r;
}

// The HSI's compass card at rows 120..183, x 0..63: a dark disc with a tick every 30 degrees
// and a long one at north.
void DrawCompassCard(std::vector<uint8_t>& p) {
  // With 64 pixels a side the centre falls between pixels 31 and 32, which makes the disc
  // symmetric. Pixels outside the radius keep what the template held.
  constexpr float kCentre = 31.5f, kRadius = 31.0f;
  for (int row = 0; row < 64; ++row) {
    for (int column = 0; column < 64; ++column) {
      const float dx = static_cast<float>(column) - kCentre, dy = static_cast<float>(row) - kCentre;
      if (dx * dx + dy * dy <= kRadius * kRadius) p[static_cast<size_t>((120 + row) * kSampleTemplateWidth + column)] = 16;
    }
  }
  for (int tick = 0; tick < 12; ++tick) {
    // The step is 30 degrees in radians. Sine moves the column and minus cosine the row, because
    // rows grow downward, so tick 0 points up and the ticks run clockwise.
    const float a = static_cast<float>(tick) * 0.5235988f;
    const float inner = tick == 0 ? 16.0f : 24.0f;
    // Half-pixel steps leave no gaps in the slanted ticks, and stopping short of 30 keeps them
    // inside the disc.
    for (float r = inner; r < 30.0f; r += 0.5f) {
      const int column = static_cast<int>(kCentre + r * std::sin(a)), row = static_cast<int>(kCentre - r * std::cos(a));
      p[static_cast<size_t>((120 + row) * kSampleTemplateWidth + column)] = 210;
    }
  }
}

}  // namespace

// The vector must already hold the full template. Later calls paint over earlier ones, so each
// background comes before its marks.
void DrawSampleInstrumentArt(std::vector<uint8_t>& p) {
  const uint8_t lit[3] = {kLampGreen, kLampAmber, kLampRed};
  for (int lamp = 0; lamp < 3; ++lamp) {
    const int x = 64 * lamp;
    Fill(p, 64, 79, x, x + 31, kLampOff);
    Fill(p, 64, 79, x + 32, x + 63, lit[lamp]);
    Fill(p, 64, 64, x, x + 63, 40);  // a bezel line along the top
  }
  Fill(p, 96, 107, 0, 79, 16);
  for (int d = 0; d < 10; ++d) DrawDigit(p, d, 8 * d, 96);
  Fill(p, 0, 159, 256, 303, kSky);
  Fill(p, 160, 319, 256, 303, kGround);
  Fill(p, 159, 160, 256, 303, 210);
  for (int k = 1; k <= 8; ++k) {
    // Multiplying by k before dividing stops the rounding from adding up: the first line is 9 rows
    // from the horizon, the second 19, the eighth 76.
    const int rows = k * 96 / 10;  // 10 degrees at 55 rows a radian
    Fill(p, 160 - rows, 160 - rows, 272, 287, 210);
    Fill(p, 160 + rows, 160 + rows, 272, 287, 210);
  }
  Fill(p, 0, 319, 320, 335, kTape);
  Fill(p, 0, 39, 340, 347, 16);
  Fill(p, 1, 38, 343, 344, 210);
  // Every fifth tick is longer, 14 columns against 8.
  for (int row = 0; row < 320; row += 10) Fill(p, row, row, 320, row % 50 == 0 ? 333 : 327, 210);
  DrawCompassCard(p);
}

std::vector<CockpitRecord> SampleInstrumentRecords(int w, int h) {
  namespace K = CockpitRecordKind;
  const At at{w, h};
  std::vector<CockpitRecord> out;
  out.push_back({K::light, Light(Id::gearLight, 129, 0, at.Box(440, 420, 16, 32))});
  out.push_back({K::light, Light(Id::cautionLight, 18, 64, at.Box(440, 496, 16, 32))});
  out.push_back({K::light, Light(Id::engineLight, 73, 128, at.Box(440, 572, 16, 32))});
  out.push_back({K::digits, Digits(Id::fuelDigits, 121, 5, at, 690, 430)});
  out.push_back({K::digits, Digits(Id::machDigits, 35, 3, at, 690, 540)});
  // Needles turn clockwise: RPM from the lower left through the top, airspeed from the top.
  out.push_back({K::dial, Dial(Id::rpmDial, 14, at.Box(570, 40, 61, 61), {3.927f, -0.785f}, {0.0f, 100.0f}, 28, 0)});
  CPDialRecord airspeed = Dial(Id::airspeedDial, 34, at.Box(520, 904, 61, 61), {1.5708f, -4.0841f}, {0.0f, 8.0f}, 28, 0);
  // Through the 3D device its needle picture, the pivot on the dial's centre.
  airspeed.second = Rect(0, 40, 340, 348);
  const CockpitRect& dial = airspeed.dial;
  const int centreX = dial.left + 30, centreY = dial.top + 30;
  // This has the picture's 40 x 8 size and is offset so that template pixel (344, 2), four columns
  // and two rows into the picture, lands on the dial's centre.
  airspeed.third = Rect(centreY - 2, centreY + 38, centreX - 4, centreX + 4);
  airspeed.tail[1] = 344, airspeed.tail[2] = 2;
  out.push_back({K::dial, airspeed});
  out.push_back({K::dial, Dial(Id::machDial, 97, at.Box(520, 904, 61, 61), {1.5708f, -4.0841f}, {0.0f, 2.0f}, 20, 1)});
  CPLogDialRecord oil;
  oil.idNum = Id::oilDial, oil.cycleBits = 0xFFFF, oil.callbackSlot = 12;
  oil.dest = at.Box(600, 904, 61, 61);
  oil.a = static_cast<int32_t>(0xFFFFFFFFu), oil.b = static_cast<int32_t>(0xFFC0C0C0u);
  oil.c = 0.3f, oil.d = 0.3f;
  // The last number equals 3.1415927 / ln(100), so it depends on the 1 and 100 before it.
  oil.eToH[0] = 1.0f, oil.eToH[1] = 100.0f, oil.eToH[2] = 3.1415927f, oil.eToH[3] = 0.68219f;
  oil.i = 26;
  out.push_back({K::logDial, oil});
  CPIndicatorRecord vvi;
  vvi.idNum = Id::vviTape, vvi.cycleBits = 0xFFFF, vvi.callbackSlot = 10;
  vvi.minimum = -6000.0f, vvi.maximum = 6000.0f, vvi.orientation = 0;
  vvi.sources = {Rect(0, 320, 320, 336)};
  vvi.dests = {at.Box(600, 980, 48, 16)};
  // Rows 300 and 20 lie 140 rows either side of row 160, the middle of the tape.
  vvi.minPositions = {300}, vvi.maxPositions = {20};
  out.push_back({K::indicator, vvi});
  CPAdiRecord adi;
  adi.idNum = Id::adi, adi.cycleBits = 0xFFFF, adi.callbackSlot = 54, adi.persistence = 0;
  adi.a = Rect(0, 319, 256, 303);
  adi.dest = at.Box(530, 488, 48, 48);
  const CockpitRect ils = at.Box(536, 494, 36, 36);
  adi.b = ils;
  const uint32_t colours[5] = {0xFF000000u, 0xFF808080u, 0xFF00FFFFu, 0xFF404040u, 0xFF00C0FFu};
  for (int i = 0; i < 5; ++i) adi.colours[i] = static_cast<int32_t>(colours[i]);
  out.push_back({K::adi, adi});
  CPSABoxRecord sa;
  sa.idNum = Id::saBox, sa.cycleBits = 0x00FF, sa.callbackSlot = 19, sa.lines = 2;
  sa.dest = at.Box(500, 20, 30, 110);
  out.push_back({K::saBox, sa});
  CPDedRecord ded;
  ded.idNum = Id::ded, ded.cycleBits = 0, ded.callbackSlot = 54, ded.colour = static_cast<int32_t>(0xFF00FF00u);
  ded.b = 0;
  ded.dest = at.Box(600, 420, 60, 185);
  out.push_back({K::ded, ded});
  CPHsiRecord hsi;
  hsi.idNum = Id::hsi, hsi.cycleBits = 0xFFFF, hsi.callbackSlot = 54;
  hsi.b = at.Box(650, 40, 64, 64);
  hsi.dest = hsi.b;
  hsi.d = hsi.b;
  hsi.a = at.Box(654, 44, 8, 12);
  hsi.e = Rect(120, 183, 0, 63);
  hsi.f = hsi.e;
  // The middle of the compass card in the template: column 32, and row 120 + 32.
  hsi.more[0] = 32, hsi.more[1] = 152;
  const uint32_t hsiColours[10] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF0000FFu, 0xFF00FFFFu, 0xFF00FF00u,
                                   0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFF00FFu, 0xFF0000FFu};
  for (int i = 0; i < 10; ++i) hsi.ints[i] = static_cast<int32_t>(hsiColours[i]);
  out.push_back({K::hsi, hsi});
  // The first two numbers match the left panel's pan and its tilt with the sign turned: that panel
  // is set to -60 and 15.
  out.push_back({K::chevron, CPViewMarkRecord{Id::leftChevron, -60.0f, -15.0f, 60, 15}});
  out.push_back({K::chevron, CPViewMarkRecord{Id::rightChevron, 60.0f, -15.0f, 60, 15}});
  out.push_back({K::cue, CPViewMarkRecord{Id::lowerCue, 0.0f, -30.0f, 0, 30}});
  return out;
}

// Holds each instrument except the view chevrons and the cue. A new instrument needs its id in one
// of these lists as well as a record, or no panel names it.
std::vector<int32_t> SampleForwardObjects() {
  return {Id::gearLight, Id::cautionLight, Id::engineLight, Id::fuelDigits, Id::machDigits, Id::rpmDial,
          Id::airspeedDial, Id::machDial, Id::oilDial, Id::vviTape, Id::adi, Id::saBox, Id::ded, Id::hsi};
}
std::vector<int32_t> SampleLeftObjects() { return {Id::leftChevron}; }
std::vector<int32_t> SampleRightObjects() { return {Id::rightChevron}; }
std::vector<int32_t> SampleLowerObjects() { return {Id::lowerCue}; }
