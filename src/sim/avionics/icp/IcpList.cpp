// The LIST family: the menu, DEST (DIR, OA1, OA2), BINGO, VIP-TO-TGT, TGT-TO-VRP, NAV STATUS, MAN,
// INS, MODE and INTG, with what their accepted entries change.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/ConfigVars.h"
#include "campaign/map/WayPoint.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/avionics/icp/ICPClass.h"
#include "sim/avionics/navigation/LatLong.h"
#include "sim/avionics/navigation/NavigationSystem.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/sensors/FireControlRadar.h"
#include "vu/base/VuTime.h"

namespace {

// Draws the LIST pages into the DED rows and applies the values keyed into them. A draw method
// clears the rows, writes labels and stored values, and shows the entry register in the selected
// field while an entry is active, setting fieldDigitLimit for that field. An Enter method decodes
// the same register, returns false without ending the entry when the value is out of range, and
// otherwise stores it and calls EndEntry. Accepted offsets and visual points are then recomputed
// from the current steerpoint and handed to the navigation system. Positions are in feet with x
// north, y east and z down.
constexpr int kInsPage = 23, kVipPage = 22;
constexpr float kRadiansToDegrees = 57.29578f, kDegreesToRadians = 0.01745329f;
constexpr float kEarthRadius = 2.09257e7f;
constexpr float kFeetPerSecondToKnots = 0.592474f;
constexpr float kHighestBearing = 359.9f;
constexpr int kRadarSensor = 1;
constexpr uint32_t kRadarKeepsDesignation = 0x40;
// Bit 9 of the real-time clock changes every 512 counts, which gives the blinking RDY its rhythm.
constexpr uint32_t kInsBlinkBit = 0x200;

// WriteDED takes text, so each single glyph is wrapped in a terminated string.
const char kArrow[2] = {ICPClass::kArrowGlyph, '\0'};
const char kBracket[2] = {ICPClass::kBracketGlyph, '\0'};

// A slot without a digit from 0 to 9 counts as zero, so a partly filled register still decodes.
int D(const int (&d)[ICPClass::kEntrySlots], int i) { return d[i] >= 0 && d[i] <= 9 ? d[i] : 0; }
// The display counterpart of D: the caller picks what an unfilled slot shows, '0' in angles and a
// blank in distances and weights.
char C(const int (&d)[ICPClass::kEntrySlots], int i, char empty) {
  return d[i] >= 0 && d[i] <= 9 ? static_cast<char>('0' + d[i]) : empty;
}

// Degrees and minutes of the register: D0 D1 D2 degrees, D3 D4 minutes, D5 D6 hundredths; -1 when
// the minutes exceed 59.
float RegisterDegrees(const int (&d)[ICPClass::kEntrySlots]) {
  const int minutes = 10 * D(d, 3) + D(d, 4);
  if (minutes > 59) return -1.0f;
  // The digits 0 3 7 3 0 5 0 give 37 degrees and 30.50 minutes, which is 37 + 30.5 / 60, about
  // 37.508.
  return static_cast<float>(100 * D(d, 0) + 10 * D(d, 1) + D(d, 2)) +
         (static_cast<float>(minutes) + static_cast<float>(D(d, 5)) / 10.0f + static_cast<float>(D(d, 6)) / 100.0f) /
             60.0f;
}

// The point `range` feet along `bearing` (degrees from north) from the base.
void Along(float baseX, float baseY, int range, float bearing, float* x, float* y) {
  // x runs north, so it takes the cosine: 1000 feet at bearing 90 adds nothing to x and 1000 to y.
  // The base is passed by value, so a caller may give the same variables as base and result.
  const float b = bearing * kDegreesToRadians;
  *x = baseX + static_cast<float>(range) * std::cos(b);
  *y = baseY + static_cast<float>(range) * std::sin(b);
}

void PresentDegrees(const AircraftClass* a, float* latitude, float* longitude) {
  *latitude = *longitude = 0.0f;
  // Without an aircraft the position reads 0, 0, which the INS texts then show.
  if (a == nullptr) return;
  FeetToLatLong(static_cast<float>(a->XPos()), static_cast<float>(a->YPos()), latitude, longitude);
  *latitude *= kRadiansToDegrees;
  *longitude *= kRadiansToDegrees;
}

float PresentHeading(const AircraftClass* a) {
  if (a == nullptr) return 0.0f;
  float yaw = a->Yaw();
  // Brings a westerly yaw into the compass range: -90 degrees becomes 270.
  if (yaw < 0.0f) yaw += 6.2831855f;
  return yaw * kRadiansToDegrees;
}

int GroundSpeed(const AircraftClass* a) {
  const AirframeClass* af = a != nullptr ? a->theAirframe.get() : nullptr;
  if (af == nullptr) return 0;
  // The cosine of the flight path angle keeps only the horizontal part of the speed. Level flight
  // at 844 feet per second gives 500 knots, the fraction being dropped.
  return static_cast<int>(af->vt * std::cos(af->gmma) * kFeetPerSecondToKnots);
}

}  // namespace

void ICPClass::DrawListMenu() {
  ClearStrings();
  char text[16];
  WriteDED(0, 10, "LIST");
  std::snprintf(text, sizeof text, "%d", steerpointNumber + 1);
  // The stored number counts from 0 and is shown plus one. Two digits start a column earlier, so
  // the units digit stays in column 22.
  WriteDED(0, steerpointNumber + 1 >= 10 ? 21 : 22, text);
  WriteDED(0, 24, kArrow);
  const struct {
    int row, column;
    const char *key, *name;
  } items[] = {{1, 1, "1", "DEST"}, {1, 7, "2", "BNGO"}, {1, 13, "3", "VIP"},  {1, 20, "R", "INTG"},
               {2, 1, "4", "NAV"},  {2, 7, "5", "MAN"},  {2, 13, "6", "INS"},  {2, 20, "E", "DLNK"},
               {3, 1, "7", "EWS"},  {3, 7, "8", "MODE"}, {3, 13, "9", "VRP"},  {3, 20, "0", "MISC"}};
  for (const auto& item : items) {
    WriteDED(item.row, item.column, item.key, kInverse);
    WriteDED(item.row, item.column + 1, item.name);
  }
}

void ICPClass::DrawDest() {
  // The first offset wins if both flags are set; the argument is the index into the oa arrays, 0
  // or 1.
  if (oa1Shown_ || oa2Shown_) return DrawOffset(oa1Shown_ ? 0 : 1);
  DrawDestDir();
}

void ICPClass::DrawDestDir() {
  ClearStrings();
  WriteDED(0, 4, "DEST  DIR");
  WriteStptNumber(0, 22);
  WriteDED(1, 5, "LAT  N");
  WriteDED(2, 5, "LNG  E");
  WriteDED(3, 4, "ELEV");
  WriteDED(4, 5, "TOS");
  WayPointClass* waypoint = ownship_ != nullptr ? ownship_->curWaypoint : nullptr;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  if (waypoint != nullptr) waypoint->GetLocation(&x, &y, &z);
  float latitude = 0.0f, longitude = 0.0f;
  FeetToLatLong(x, y, &latitude, &longitude);
  char texts[2][24];
  DegreesText(latitude * kRadiansToDegrees, texts[0], sizeof texts[0]);
  DegreesText(longitude * kRadiansToDegrees, texts[1], sizeof texts[1]);
  const int selected = (flags & ICP_DEST_LNG) != 0 ? 1 : 0;
  // Latitude takes two degree digits and longitude three, each followed by two for minutes and two
  // for hundredths.
  fieldDigitLimit = selected == 0 ? 6 : 7;
  for (int i = 0; i < 2; ++i) {
    // Only the selected row shows the register, and only during an entry; otherwise the
    // steerpoint's own coordinate stays visible, with brackets marking the selection.
    if (i == selected && entryActive != 0) {
      DrawField(1 + i, 13, 24);
    } else {
      WriteDED(1 + i, 14, texts[i]);
      if (i == selected) {
        WriteDED(1 + i, 13, kBracket, kInverse);
        WriteDED(1 + i, 24, kBracket, kInverse);
      }
    }
  }
  // Without a steerpoint the coordinates of point 0, 0 remain on the page, but elevation and time
  // are left blank.
  if (waypoint == nullptr) return;
  char text[24];
  // z points down, so a steerpoint at z = -500 shows 500FT.
  std::snprintf(text, sizeof text, "%4.0fFT", static_cast<double>(-z));
  WriteDED(3, 13, text);
  const long tos = TimeOverSteerpoint();
  // A negative time means there is none to show, and the row keeps only its label.
  if (tos >= 0) {
    FormatTime(tos, text, sizeof text);
    WriteDED(4, 13, text);
  }
}

void ICPClass::DrawOffset(int which) {
  ClearStrings();
  WriteDED(0, 4, which == 0 ? "DEST  OA1" : "DEST  OA2");
  WriteStptNumber(0, 17);
  WriteDED(2, 5, "RNG");
  WriteDED(3, 5, "BRG");
  WriteDED(4, 4, "ELEV");
  const int(&d)[kEntrySlots] = entryDigits;
  const bool active = entryActive != 0;
  char text[24];
  struct Row {
    int right, last, limit;
  };
  // Each row holds the right edge of the field when selected, the last text column when not, and
  // the digit limit. The rows are range, bearing and elevation, in the order that oaRow counts.
  const Row rows[3] = {{18, 17, 6}, {16, 15, 4}, {18, 17, 6}};
  for (int r = 0; r < 3; ++r) {
    if (r == 1) {
      std::snprintf(text, sizeof text, "%3.1f'", static_cast<double>(oaBearing[which]));
    } else {
      std::snprintf(text, sizeof text, "%dFT", r == 0 ? oaRange[which] : oaElevation[which]);
    }
    if (r != oaRow) {
      WriteRight(2 + r, rows[r].last, text);
      continue;
    }
    fieldDigitLimit = rows[r].limit;
    if (active && r == 1) {
      // The register fills from the right, and a bearing is keyed in tenths: 0 9 0 5 in the last
      // four slots shows 090.5, and unfilled slots show zeros.
      std::snprintf(text, sizeof text, "%c%c%c.%c' ", C(d, 3, '0'), C(d, 4, '0'), C(d, 5, '0'), C(d, 6, '0'));
    } else if (active) {
      std::snprintf(text, sizeof text, "%c%c%c%c%c%cFT", C(d, 1, ' '), C(d, 2, ' '), C(d, 3, ' '), C(d, 4, ' '),
                    C(d, 5, ' '), C(d, 6, ' '));
    }
    DrawFieldText(2 + r, 9, rows[r].right, text);
  }
}

void ICPClass::DrawBingo() {
  ClearStrings();
  WriteDED(0, 10, "BINGO");
  WriteStptNumber(0, 22);
  WriteDED(2, 5, "SET");
  fieldDigitLimit = 5;
  char text[32];
  const int bingo = ownship_ != nullptr ? static_cast<int>(ownship_->bingoFuel) : 0;
  if (entryActive != 0) {
    const int(&d)[kEntrySlots] = entryDigits;
    std::snprintf(text, sizeof text, "%c%c%c%c%cLBS", C(d, 2, ' '), C(d, 3, ' '), C(d, 4, ' '), C(d, 5, ' '),
                  C(d, 6, ' '));
  } else {
    // A four-digit weight gets a leading blank, so it lines up with a five-digit one.
    std::snprintf(text, sizeof text, bingo > 9999 ? "%dLBS" : " %dLBS", bingo);
  }
  DrawFieldText(2, 10, 19, text);
  WriteDED(3, 3, "TOTAL");
  const AirframeClass* af = ownship_ != nullptr ? ownship_->theAirframe.get() : nullptr;
  int total = af != nullptr ? static_cast<int>(af->fuel + af->externalFuel) : 0;
  // Rounds down to a multiple of the configured precision: with 100, a total of 7345 shows as
  // 7300. Zero or less keeps the exact figure.
  if (g_nDEDFuelPrecision > 0) total -= total % g_nDEDFuelPrecision;
  std::snprintf(text, sizeof text, "%dLBS", total);
  WriteDED(3, 11, text);
}

// Serves both pages: 0 is VIP-TO-TGT and 1 is TGT-TO-VRP, the same index used for the visual
// arrays. Rows run bearing, range, elevation, unlike the offset pages, where range comes first.
void ICPClass::DrawVisualPoint(int which) {
  ClearStrings();
  const char mark[] = {which == 0 ? 'V' : 'T', which == 0 ? 'I' : 'G', which == 0 ? 'P' : 'T', '\0'};
  char text[24];
  if (which == 0) {
    WriteDED(0, 10, "VIP-TO-TGT");
    std::snprintf(text, sizeof text, "%s  8 %c", mark, kArrowGlyph);
    WriteDED(1, 9, text);
  } else {
    WriteDED(0, 9, "TGT-TO-VRP");
    std::snprintf(text, sizeof text, "%s   9 %c", mark, kArrowGlyph);
    WriteDED(1, 8, text);
  }
  WriteDED(2, 8, "TBRG");
  WriteDED(3, 9, "RNG");
  WriteDED(4, 8, "ELEV");
  struct Row {
    int left, right, last, limit;
  };
  // The two layouts differ only in the bearing row, which sits one column further left on the VRP
  // page.
  const Row vip[3] = {{14, 21, 20, 4}, {13, 22, 21, 6}, {13, 21, 20, 5}};
  const Row vrp[3] = {{13, 20, 19, 4}, {13, 22, 21, 6}, {13, 21, 20, 5}};
  const Row* rows = which == 0 ? vip : vrp;
  const int(&d)[kEntrySlots] = entryDigits;
  for (int r = 0; r < 3; ++r) {
    if (r == 0) {
      std::snprintf(text, sizeof text, "%3.1f'", static_cast<double>(visualBearing[which]));
    } else {
      std::snprintf(text, sizeof text, "%dFT", r == 1 ? visualRange[which] : visualElevation[which]);
    }
    if (r != visualRow[which]) {
      WriteRight(2 + r, rows[r].last, text);
      continue;
    }
    // Only the selected row sets the limit, because the register belongs to that row alone.
    fieldDigitLimit = rows[r].limit;
    if (entryActive != 0 && r == 0) {
      std::snprintf(text, sizeof text, "%c%c%c.%c' ", C(d, 3, '0'), C(d, 4, '0'), C(d, 5, '0'), C(d, 6, '0'));
    } else if (entryActive != 0) {
      std::snprintf(text, sizeof text, "%c%c%c%c%c%cFT", C(d, 1, ' '), C(d, 2, ' '), C(d, 3, ' '), C(d, 4, ' '),
                    C(d, 5, ' '), C(d, 6, ' '));
    }
    DrawFieldText(2 + r, rows[r].left, rows[r].right, text);
  }
}

// Apart from the steerpoint number, the page is fixed text.
void ICPClass::DrawNavStatus() {
  ClearStrings();
  WriteDED(0, 10, "NAV STATUS");
  WriteStptNumber(0, 22);
  WriteDED(1, 5, "SYS ACCUR   HIGH");
  WriteDED(2, 5, "GPS ACCUR   HIGH");
  WriteDED(3, 5, "MSN DUR");
  WriteDED(3, 15, kBracket, kInverse);
  WriteDED(3, 17, "5");
  WriteDED(3, 18, kBracket, kInverse);
  WriteDED(3, 20, "DAYS");
  WriteDED(4, 5, "KEY VALID");
}

void ICPClass::DrawMan() {
  ClearStrings();
  WriteDED(0, 10, "MAN");
  WriteStptNumber(0, 22);
  WriteDED(1, 6, "WSPAN");
  fieldDigitLimit = 3;
  // The wingspan field is the one place on this page that shows the register; range and time of
  // fall are constant texts.
  DrawField(1, 12, 18);
  WriteDED(2, 10, "MBAL");
  WriteDED(3, 5, "RNG");
  WriteDED(3, 17, "0FT");
  WriteDED(4, 6, "TOF");
  WriteDED(4, 14, "0.0SEC");
}

void ICPClass::DrawIns() {
  if (!g_bINS) return DrawInsOff();
  ClearStrings();
  WriteDED(0, 5, "INS");
  WriteStptNumber(0, 22);
  char text[32];
  const uint32_t word = ownship_ != nullptr ? ownship_->insFlags : 0;
  const int status = ownship_ != nullptr ? ownship_->insAlignStatus : ins::kNoStatus;
  const float minutes = ownship_ != nullptr ? ownship_->insAlignment / 60.0f : 0.0f;
  std::snprintf(text, sizeof text, "%2.1f/", static_cast<double>(minutes));
  WriteDED(0, 9, text);
  std::snprintf(text, sizeof text, "%d", status);
  WriteDED(0, 14, text);
  // The order of these tests matters. Navigation selected before the system is ready overwrites
  // the status with 00 and suppresses RDY. Once aligned, RDY blinks, and only with kNorm set.
  // Otherwise a status of 70 or lower shows it steadily.
  if ((word & ins::kNav) != 0 && ownship_ != nullptr && ownship_->insReady == 0) {
    WriteDED(0, 14, "00");
  } else if ((word & ins::kAligned) != 0) {
    if ((word & ins::kNorm) != 0 && (vuxRealTime.load() & kInsBlinkBit) != 0) WriteDED(0, 17, "RDY");
  } else if (status <= 70) {
    WriteDED(0, 17, "RDY");
  }
  WriteDED(1, 5, "LAT  N");
  WriteDED(2, 5, "LNG  E");
  WriteDED(3, 4, "SALT");
  WriteDED(4, 3, "THDG");
  struct Row {
    int left, right, limit;
  };
  // Left bracket, right bracket and digit limit for latitude, longitude, altitude and heading,
  // indexed by insEntry.row.
  const Row rows[4] = {{12, 23, 6}, {12, 23, 7}, {14, 22, 5}, {8, 15, 4}};
  const InsEntryValues& e = insEntry;
  // These texts are the stored ones from FillINSTexts or an accepted entry, so they do not follow
  // the aircraft as it moves.
  const char* texts[4] = {e.latitudeText, e.longitudeText, e.altitudeText, e.headingText};
  const int(&d)[kEntrySlots] = entryDigits;
  for (int r = 0; r < 4; ++r) {
    const bool selected = r == e.row;
    if (selected && entryActive != 0) {
      fieldDigitLimit = rows[r].limit;
      switch (r) {
        case 0:
          std::snprintf(text, sizeof text, "%c%c*%c%c.%c%c'", C(d, 1, '0'), C(d, 2, '0'), C(d, 3, '0'), C(d, 4, '0'),
                        C(d, 5, '0'), C(d, 6, '0'));
          break;
        case 1:
          std::snprintf(text, sizeof text, "%c%c%c*%c%c.%c%c'", C(d, 0, '0'), C(d, 1, '0'), C(d, 2, '0'),
                        C(d, 3, '0'), C(d, 4, '0'), C(d, 5, '0'), C(d, 6, '0'));
          break;
        case 2:
          std::snprintf(text, sizeof text, "%c%c%c%c%c FT", C(d, 2, ' '), C(d, 3, ' '), C(d, 4, ' '), C(d, 5, ' '),
                        C(d, 6, ' '));
          break;
        default:
          std::snprintf(text, sizeof text, "%c%c%c.%c* ", C(d, 3, '0'), C(d, 4, '0'), C(d, 5, '0'), C(d, 6, '0'));
          break;
      }
      DrawFieldText(1 + r, rows[r].left, rows[r].right, text);
      continue;
    }
    if (selected) fieldDigitLimit = rows[r].limit;
    if (r < 2) {
      WriteDED(1 + r, 13, texts[r]);
    } else {
      // Altitude and heading vary in length, so they are aligned to end just before the right
      // bracket, at columns 21 and 14.
      WriteRight(1 + r, r == 2 ? 21 : 14, texts[r]);
    }
    if (selected) {
      WriteDED(1 + r, rows[r].left, kBracket, kInverse);
      WriteDED(1 + r, rows[r].right, kBracket, kInverse);
    }
  }
  WriteDED(4, 17, "G/S");
  // The clamp keeps the speed to three digits and hides a negative value.
  std::snprintf(text, sizeof text, "%d", std::clamp(GroundSpeed(ownship_), 0, 999));
  WriteRight(4, 24, text);
}

// The page for a simulation without INS alignment: status and true heading are constants, while
// position, altitude and ground speed are read from the aircraft at each draw.
void ICPClass::DrawInsOff() {
  ClearStrings();
  WriteDED(0, 5, "INS 08.0/10");
  WriteStptNumber(0, 22);
  char lat[40], lng[40], text[48];
  const float x = ownship_ != nullptr ? static_cast<float>(ownship_->XPos()) : 0.0f;
  const float y = ownship_ != nullptr ? static_cast<float>(ownship_->YPos()) : 0.0f;
  LatLongTexts(x, y, lat, sizeof lat, lng, sizeof lng);
  std::snprintf(text, sizeof text, "LAT  %s", lat);
  WriteDED(1, 5, text);
  std::snprintf(text, sizeof text, "LNG  %s", lng);
  WriteDED(2, 5, text);
  WriteDED(3, 4, "SALT");
  std::snprintf(text, sizeof text, "%dFT", ownship_ != nullptr ? static_cast<int>(-ownship_->ZPos()) : 0);
  WriteDED(3, 15, text);
  WriteDED(4, 3, "THDG  228.2*");
  WriteDED(4, 16, "G/S");
  std::snprintf(text, sizeof text, "%d", GroundSpeed(ownship_));
  WriteRight(4, 23, text);
}

void ICPClass::DrawMode() {
  ClearStrings();
  WriteDED(0, 10, "MODE");
  // The field shows the entry register; the choice itself is carried out by ApplyModeChoice.
  DrawField(0, 15, 19);
  WriteStptNumber(0, 22);
}

void ICPClass::DrawIntg() {
  ClearStrings();
  WriteDED(0, 1, "INTG ON");
  WriteDED(0, 18, "CPL");
  WriteStptNumber(0, 22);
  WriteDED(2, 2, "M1", kInverse);
  WriteDED(2, 5, "13");
  WriteDED(2, 10, "MC", kInverse);
  WriteDED(2, 14, "(5)");
  WriteDED(2, 18, kBracket, kInverse);
  WriteDED(2, 24, kBracket, kInverse);
  WriteDED(3, 2, "M2");
  WriteDED(3, 5, "1234");
  WriteDED(3, 10, "M4");
  WriteDED(3, 13, "A(6)");
  WriteDED(4, 2, "M3", kInverse);
  WriteDED(4, 5, "4000");
  WriteDED(4, 17, "RST  (7)");
}

// Takes a snapshot of the present position, altitude and heading. Initial and entered coordinates
// start equal, and EnterINS later changes only the entered ones.
void ICPClass::FillINSTexts() {
  InsEntryValues& e = insEntry;
  float latitude = 0.0f, longitude = 0.0f;
  PresentDegrees(ownship_, &latitude, &longitude);
  e.initialLatitude = e.enteredLatitude = latitude;
  e.initialLongitude = e.enteredLongitude = longitude;
  DegreesText(latitude, e.latitudeText, sizeof e.latitudeText);
  DegreesText(longitude, e.longitudeText, sizeof e.longitudeText);
  const int altitude = ownship_ != nullptr ? static_cast<int>(-ownship_->ZPos()) : 0;
  std::snprintf(e.altitudeText, sizeof e.altitudeText, "%dFT", altitude);
  std::snprintf(e.headingText, sizeof e.headingText, "%3.1f*", static_cast<double>(PresentHeading(ownship_)));
}

// Stores the keyed value of the selected row as text and as an error against the aircraft's true
// state. A rejected value leaves the entry open and the stored texts unchanged.
bool ICPClass::EnterINS() {
  InsEntryValues& e = insEntry;
  const int(&d)[kEntrySlots] = entryDigits;
  float latitude = 0.0f, longitude = 0.0f;
  PresentDegrees(ownship_, &latitude, &longitude);
  const auto degrees = [&d]() -> float {
    const int minutes = 10 * D(d, 3) + D(d, 4);
    if (minutes > 59) return -1.0f;
    // A hundredth of a minute is 1/6000 of a degree, so 50 hundredths add about 0.0083.
    return static_cast<float>(100 * D(d, 0) + 10 * D(d, 1) + D(d, 2)) + static_cast<float>(minutes) / 60.0f +
           static_cast<float>(10 * D(d, 5) + D(d, 6)) / 6000.0f;
  };
  switch (e.row) {
    case 0: case 1: {
      const float value = degrees();
      if (value < 0.0f || value > (e.row == 0 ? 90.0f : 180.0f)) return false;
      char* text = e.row == 0 ? e.latitudeText : e.longitudeText;
      const size_t size = e.row == 0 ? sizeof e.latitudeText : sizeof e.longitudeText;
      if (e.row == 0) {
        // Latitude has only two degree digits, so the first character of the existing text is
        // carried over to keep the layout.
        const char first = text[0] != '\0' ? text[0] : ' ';
        std::snprintf(text, size, "%c%c%c*%c%c.%c%c'", first, C(d, 1, '0'), C(d, 2, '0'), C(d, 3, '0'), C(d, 4, '0'),
                      C(d, 5, '0'), C(d, 6, '0'));
        // The error is entered minus true: keying 37.5 degrees while at 37.4 stores about 0.1.
        e.latitudeError = value - latitude;
        e.enteredLatitude = value;
      } else {
        std::snprintf(text, size, "%c%c%c*%c%c.%c%c'", C(d, 0, '0'), C(d, 1, '0'), C(d, 2, '0'), C(d, 3, '0'),
                      C(d, 4, '0'), C(d, 5, '0'), C(d, 6, '0'));
        e.longitudeError = value - longitude;
        e.enteredLongitude = value;
      }
      break;
    }
    case 2: {
      std::snprintf(e.altitudeText, sizeof e.altitudeText, "%c%c%c%c%cFT", C(d, 2, ' '), C(d, 3, ' '), C(d, 4, ' '),
                    C(d, 5, ' '), C(d, 6, ' '));
      const float z = ownship_ != nullptr ? static_cast<float>(ownship_->ZPos()) : 0.0f;
      // z is negative above sea level, so adding it subtracts the true altitude: 300 entered at z
      // = -250 gives 50.
      e.altitudeError = static_cast<float>(GetEntryValue()) + z;
      break;
    }
    default: {
      // The last slot holds tenths: 0 9 0 5 reads as 90.5 degrees. Exactly 360.0 is still
      // accepted.
      const float heading = static_cast<float>(100 * D(d, 3) + 10 * D(d, 4) + D(d, 5)) +
                            static_cast<float>(D(d, 6)) / 10.0f;
      if (heading > 360.0f) return false;
      std::snprintf(e.headingText, sizeof e.headingText, "%3.1f*", static_cast<double>(heading));
      e.headingError = static_cast<int>(heading - PresentHeading(ownship_));
      ClearStrings();
      break;
    }
  }
  // Set after any accepted row, altitude and heading included.
  e.positionEntered = 1;
  EndEntry();
  return true;
}

bool ICPClass::EnterDestination() {
  const float degrees = RegisterDegrees(entryDigits);
  const bool latitudeField = (flags & ICP_DEST_LAT) != 0;
  // The -1 for minutes above 59 is caught here together with values beyond the pole or the 180th
  // meridian.
  if (degrees < 0.0f || degrees > (latitudeField ? 90.0f : 180.0f)) return false;
  WayPointClass* waypoint = ownship_ != nullptr ? ownship_->curWaypoint : nullptr;
  if (waypoint != nullptr) {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    waypoint->GetLocation(&x, &y, &z);
    float originLatitude = 0.0f, originLongitude = 0.0f;
    GetLatLongOrigin(&originLatitude, &originLongitude);
    if (latitudeField) {
      // Turns the latitude into feet north of the equator and subtracts the map origin's. With the
      // origin at 33 degrees, entering 34 gives roughly 365,000 feet.
      x = degrees * kDegreesToRadians * kEarthRadius - originLatitude * 365221.875f;
    } else {
      // A degree of longitude shrinks with the cosine of latitude, so the steerpoint's own
      // latitude is first recovered from x. At 60 degrees north a degree spans half as many feet
      // as at the equator.
      const float c = std::cos((originLatitude * 365221.875f + x) / kEarthRadius);
      y = c * kEarthRadius * degrees * kDegreesToRadians - c * originLongitude * 365222.3125f;
    }
    waypoint->SetLocation(x, y, z);
    // An air-to-ground radar's ground point moves along with the steerpoint, unless
    // kRadarKeepsDesignation is set in its state. The aircraft cannot be null here, since the
    // steerpoint came from it.
    auto* radar = dynamic_cast<FireControlRadarClass*>(ownship_->FindSensor(kRadarSensor));
    if (radar != nullptr && radar->IsAirToGround() && (radar->RadarStateFlags() & kRadarKeepsDesignation) == 0) {
      radar->gmGroundPoint[0] = x;
      radar->gmGroundPoint[1] = y;
      radar->gmGroundPoint[2] = z;
    }
  }
  // With no steerpoint a valid entry still ends normally, but nothing is moved.
  EndEntry();
  return true;
}

void ICPClass::ComputeOffsetPoint(int which) {
  if (gNavigationSys == nullptr) return;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  if (ownship_ != nullptr && ownship_->curWaypoint != nullptr) ownship_->curWaypoint->GetLocation(&x, &y, &z);
  // With range and elevation both zero the point stays on the steerpoint, whatever the bearing.
  if (oaRange[which] != 0 || oaElevation[which] != 0) Along(x, y, oaRange[which], oaBearing[which], &x, &y);
  gNavigationSys->SetOAPoint(2, x, y, static_cast<float>(oaElevation[which]), which + 1);
}

void ICPClass::ComputeVisualPoints() {
  if (gNavigationSys == nullptr) return;
  float baseX = 0.0f, baseY = 0.0f, z = 0.0f;
  if (ownship_ != nullptr && ownship_->curWaypoint != nullptr) ownship_->curWaypoint->GetLocation(&baseX, &baseY, &z);
  for (int which = 0; which < 2; ++which) {
    // Each point starts again from the steerpoint, so the VRP is not measured from the VIP.
    float x = baseX, y = baseY;
    if (visualRange[which] != 0 || visualElevation[which] != 0) {
      Along(baseX, baseY, visualRange[which], visualBearing[which], &x, &y);
    }
    const auto elevation = static_cast<float>(visualElevation[which]);
    if (which == 0) {
      gNavigationSys->SetVIPPoint(2, x, y, elevation);
    } else {
      gNavigationSys->SetVRPPoint(2, x, y, elevation);
    }
  }
}

bool ICPClass::EnterOffsetRow() {
  // Relies on one of the offset pages being shown; anything but the first is taken as the second.
  const int which = oa1Shown_ ? 0 : 1;
  const int value = GetEntryValue();
  if (oaRow == 1) {
    // Bearings are keyed in tenths: 3599 becomes 359.9 and is accepted, 3600 becomes 360.0 and is
    // refused.
    const float bearing = static_cast<float>(value) / 10.0f;
    if (bearing > kHighestBearing) return false;
    oaBearing[which] = bearing;
  } else {
    (oaRow == 0 ? oaRange : oaElevation)[which] = value;
  }
  ComputeOffsetPoint(which);
  EndEntry();
  return true;
}

bool ICPClass::EnterVisualPointRow() {
  const int which = page == kVipPage ? 0 : 1;
  const int value = GetEntryValue();
  if (visualRow[which] == 0) {
    const float bearing = static_cast<float>(value) / 10.0f;
    if (bearing > kHighestBearing) return false;
    visualBearing[which] = bearing;
  } else {
    (visualRow[which] == 1 ? visualRange : visualElevation)[which] = value;
  }
  // Both points are recomputed, though only one row changed.
  ComputeVisualPoints();
  EndEntry();
  return true;
}

// Cycles DIR, OA1, OA2 and back to DIR. The coordinate flags are cleared on leaving DIR, and
// latitude is selected again on return; the offset row starts at range each time.
void ICPClass::SequenceDestPage() {
  if (!oa1Shown_ && !oa2Shown_) {
    oa1Shown_ = true;
    flags &= ~(ICP_DEST_LAT | ICP_DEST_LNG);
  } else if (oa1Shown_) {
    oa1Shown_ = false;
    oa2Shown_ = true;
  } else {
    oa2Shown_ = false;
    flags = (flags & ~ICP_DEST_LNG) | ICP_DEST_LAT;
  }
  oaRow = 0;
  recallPresses = 0;
}

void ICPClass::ApplyModeChoice() {
  SimFireControl* fcc = ownship_ != nullptr ? ownship_->GetFCC() : nullptr;
  // NAV is the result unless a selected mode differs from the current one, so choosing air-to-air
  // while already in it goes back to NAV.
  int key = kNavMode, mode = SimFireControl::kNav;
  if (aaSelected != 0 && primaryMode != kAAMode) {
    key = kAAMode;
    mode = SimFireControl::kMissile;
  } else if (agSelected != 0 && primaryMode != kAGMode) {
    key = kAGMode;
    mode = SimFireControl::kAirGroundBomb;
  }
  if (fcc != nullptr) fcc->SetMasterMode(mode);
  HandleButton(key);
}

void ICPClass::ShowInsPage(int row) {
  // A negative row leaves the current page alone. Rows 0 to 3 select latitude, longitude, altitude
  // and heading.
  if (row < 0) return;
  ClearStrings();
  ClearCNISelections();
  flags |= ICP_LIST;
  page = kInsPage;
  insEntry.row = row;
}
