// The CNI family: the home page and its backup form, STPT, TIME, ALOW, FIX and ACAL; the wind, the
// steerpoint step and automatic sequencing, and the latitude and longitude texts several pages use.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "campaign/map/WayPoint.h"
#include "graphics/loader/TimeManager.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/avionics/icp/ICPClass.h"
#include "sim/avionics/icp/IcpHooks.h"
#include "sim/avionics/navigation/LatLong.h"
#include "sim/avionics/navigation/NavigationSystem.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/environment/Weather.h"
#include "vu/base/VuTime.h"

namespace {

constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kFeetPerSecondToKnots = 0.592474f;
// One foot in nautical miles, about 1/6076.
constexpr float kFeetToNm = 0.0001646f;
constexpr float kSequenceRange = 2.0f;  // nautical miles
constexpr uint32_t kTargetPoint = 0x1, kInitialPoint = 0x8;
constexpr int kHighestCaraAlow = 50000, kHighestTfAdvisory = 80000;

const char kArrow[2] = {ICPClass::kArrowGlyph, '\0'};
const char kBracket[2] = {ICPClass::kBracketGlyph, '\0'};

long GameSeconds() { return static_cast<long>(vuxGameTime.load() / 1000); }

// printf's "%*d": the digits right-aligned in `width` cells, written straight in since the home
// page is redrawn every frame.
char* AppendInt(char* out, int value, int width = 0) {
  // Sixteen characters hold any 32-bit int with its sign (11 at most), so to_chars cannot run out
  // of room.
  char digits[16];
  const auto n = static_cast<int>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
  for (int i = n; i < width; ++i) *out++ = ' ';
  std::memcpy(out, digits, static_cast<size_t>(n));
  out += n;
  *out = '\0';
  // The result points at the terminator just written, so the next piece is appended by writing
  // over it. The caller must leave room for the wider of width and digits, plus the terminator.
  return out;
}

// The zeros and colons before the first non-zero digit become blanks; the last digit stays.
void BlankLeadingZeros(char* text) {
  const size_t n = std::strlen(text);
  // "00:04:07" becomes "4:07" behind four blanks, and "00:00:00" keeps a single 0, as the loop
  // stops short of the last character.
  for (size_t i = 0; i + 1 < n && (text[i] == '0' || text[i] == ':'); ++i) text[i] = ' ';
}

// Without a waypoint the label falls back to STPT, as it does for a waypoint with neither flag.
const char* PointKind(const WayPointClass* waypoint) {
  const uint32_t flags = waypoint != nullptr ? waypoint->GetWPFlags() : 0;
  if ((flags & kTargetPoint) != 0) return "TGT";
  return (flags & kInitialPoint) != 0 ? "IP" : "STPT";
}

}  // namespace

// The heading, "*", then the knots as "000", "00%d" for 1..9, "0%d" for 10..99, "%d" above.
void ICPClass::WindText(int heading, float speed, char* text, size_t size) {
  if (size == 0) return;
  // The fraction is dropped, so 9.9 knots counts as 9. Heading 90 with 12 knots gives "90*012":
  // the speed is padded, the heading is not.
  const int knots = static_cast<int>(speed);
  char wind[40];
  char* p = AppendInt(wind, heading);
  *p++ = '*';
  if (knots >= 1 && knots <= 9) {
    *p++ = '0', *p++ = '0';
    AppendInt(p, knots);
  } else if (knots >= 10 && knots <= 99) {
    *p++ = '0';
    AppendInt(p, knots);
  } else if (knots >= 100) {
    AppendInt(p, knots);
  } else {
    // Four bytes, so the terminator is copied along with the zeros.
    std::memcpy(p, "000", 4);
  }
  // The text is built in full first and then cut to the caller's buffer, so a small size shortens
  // it but still leaves it terminated.
  const size_t n = std::min(std::strlen(wind), size - 1);
  std::memcpy(text, wind, n);
  text[n] = '\0';
}

// Number 5 with the arrow in automatic gives the arrow, " 5" and "A"; in manual a blank replaces
// the letter, so the field keeps its width.
void ICPClass::SteerpointField(bool arrow, int number, bool manual, char* text) {
  char* p = text;
  if (arrow) *p++ = kArrowGlyph;
  p = AppendInt(p, number, 2);
  *p++ = manual ? ' ' : 'A';
  *p = '\0';
}

void ICPClass::TacanField(const int digits[3], char band, char* text) {
  char shown[40];
  char* p = shown;
  // Leading zeros turn into blanks, but a zero after a non-zero hundreds digit stays: 0, 0, 7
  // gives "T  7X" and 1, 0, 5 gives "T105X". The ones digit is always printed.
  if (digits[0] != 0) {
    p = AppendInt(p, digits[0]);
  } else {
    *p++ = ' ';
  }
  if (digits[0] != 0 || digits[1] != 0) {
    p = AppendInt(p, digits[1]);
  } else {
    *p++ = ' ';
  }
  p = AppendInt(p, digits[2]);
  // The cut bounds what is copied: with the T, the band and the terminator, text needs at most 18
  // bytes whatever the digits hold.
  shown[15] = '\0';  // the field never held more
  const size_t n = std::strlen(shown);
  text[0] = 'T';
  std::memcpy(text + 1, shown, n);
  text[n + 1] = band;
  text[n + 2] = '\0';
}

// last is the column of the final character: "STPT" with last 18 fills columns 15 to 18. Fields of
// varying length thus keep a fixed right edge.
void ICPClass::WriteRight(int row, int last, const char* text, uint8_t attribute) {
  WriteDED(row, last - static_cast<int>(std::strlen(text)) + 1, text, attribute);
}

void ICPClass::DegreesText(float degrees, char* text, size_t size) {
  const int whole = static_cast<int>(degrees);
  const float minutes = std::fabs(degrees - static_cast<float>(whole)) * 60.0f;
  // The extra 0 keeps two digits before the decimal point: 12.05 degrees reads as " 12*03.00'" and
  // 12.5 as " 12*30.00'".
  std::snprintf(text, size, minutes < 10.0f ? "%3d*0%2.2f'" : "%3d*%2.2f'", whole, static_cast<double>(minutes));
}

// FeetToLatLong takes the map position in feet and gives radians, which are turned into degrees
// before the texts are made.
void ICPClass::LatLongTexts(float x, float y, char* latText, size_t latSize, char* lngText, size_t lngSize) {
  float latitude = 0.0f, longitude = 0.0f;
  FeetToLatLong(x, y, &latitude, &longitude);
  const auto text = [](char letter, float degrees, char* out, size_t size) {
    const int whole = static_cast<int>(degrees);
    const float minutes = std::fabs(degrees - static_cast<float>(whole)) * 60.0f;
    std::snprintf(out, size, minutes < 10.0f ? "%c %3d* 0%2.2f'" : "%c %3d* %2.2f'", letter, whole,
                  static_cast<double>(minutes));
  };
  text('N', latitude * kRadiansToDegrees, latText, latSize);
  text('E', longitude * kRadiansToDegrees, lngText, lngSize);
}

void ICPClass::ComputeWind() {
  // Without an aircraft or weather the last wind stays in windHeading and windSpeed, and the pages
  // go on showing it.
  if (ownship_ == nullptr || TheWeather == nullptr) return;
  const auto x = static_cast<float>(ownship_->XPos()), y = static_cast<float>(ownship_->YPos());
  const auto z = static_cast<float>(ownship_->ZPos());
  int heading = static_cast<int>(TheWeather->WindHeading(x, y, z) * kRadiansToDegrees);
  // The direction is reversed and brought back to 0 or above: 270 becomes 90, 90 becomes -90 and
  // then 270, and 0 becomes 180.
  heading += heading > 0 ? -180 : 180;
  if (heading < 0) heading += 360;
  windHeading = heading;
  windSpeed = TheWeather->WindSpeed(x, y, z) * kFeetPerSecondToKnots;
}

// This only leaves a request with the fire control; the current waypoint has not changed when it
// returns. Any key but kPrevious asks for the next one.
void ICPClass::StepSteerpoint(int key) {
  if (ownship_ == nullptr || steerpointCount <= 0) return;
  SimFireControl* fcc = ownship_->GetFCC();
  if (fcc == nullptr) return;
  fcc->steerpointRequest = key == kPrevious ? SimFireControl::kSteerpointPrevious : SimFireControl::kSteerpointNext;
}

void ICPClass::AutoSequence() {
  if (ownship_ == nullptr) return;
  const SimFireControl* fcc = ownship_->GetFCC();
  // Automatic sequencing is held off in this master mode, so the steerpoint does not change during
  // the attack.
  if (fcc != nullptr && fcc->GetMasterMode() == SimFireControl::kAirGroundBomb) return;
  WayPointClass* waypoint = ownship_->curWaypoint;
  if (waypoint == nullptr) return;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  waypoint->GetLocation(&x, &y, &z);
  const float dx = x - static_cast<float>(ownship_->XPos()), dy = y - static_cast<float>(ownship_->YPos());
  // Only the horizontal distance counts: 12000 ft is 1.98 miles and asks for the next steerpoint,
  // 12200 ft is 2.01 and does not.
  if (std::sqrt(dx * dx + dy * dy) * kFeetToNm <= kSequenceRange) StepSteerpoint(kNext);
}

// While the clock runs, each call also brings hackElapsed, in milliseconds, up to date; once it is
// stopped, the stored value is returned unchanged.
uint32_t ICPClass::HackSeconds() {
  if (hackRunning) hackElapsed = vuxGameTime.load() - hackStart;
  return hackElapsed / 1000;
}

// The two flags give three states: reset (neither set), running and stopped. They are never both
// set here. kPrevious resets from any state, and any other key starts, stops or resumes.
void ICPClass::HackClockKey(int key) {
  const uint32_t now = vuxGameTime.load();
  if (key == kPrevious) {
    hackElapsed = 0;
    hackStart = now;
    hackRunning = hackStopped = false;
  } else if (hackRunning) {
    hackElapsed = now - hackStart;
    hackRunning = false;
    hackStopped = true;
  } else if (hackStopped) {
    // hackStart is not moved on resuming, so the time spent stopped counts too: started at 10 s,
    // stopped at 15 and resumed at 25, the clock goes on from 15 s, not from 5.
    hackStopped = false;
    hackRunning = true;
  } else {
    hackStart = now;
    hackRunning = true;
  }
}

// The time of day over the steerpoint; -1 when the aircraft stands (below 1 ft/s no time follows).
long ICPClass::TimeOverSteerpoint() const {
  if (ownship_ == nullptr || ownship_->curWaypoint == nullptr) return -1;
  const AirframeClass* af = ownship_->theAirframe.get();
  const float speed = af != nullptr ? af->vt : 0.0f;
  // Written as a negated comparison so that a speed that is not a number is turned away as well.
  // DrawStpt leaves the TOS value blank on -1, which no real time of day can equal.
  if (!(speed >= 1.0f)) return -1;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  ownship_->curWaypoint->GetLocation(&x, &y, &z);
  const float dx = x - static_cast<float>(ownship_->XPos()), dy = y - static_cast<float>(ownship_->YPos());
  return static_cast<long>(TheTimeManager.timeOfDay / 1000) + static_cast<long>(std::sqrt(dx * dx + dy * dy) / speed);
}

void ICPClass::DrawRadioLine(int row, int radio) {
  WriteDED(row, 1, radio == 0 ? "UHF" : "VHF");
  WriteDED(row, 6, ChannelName(radio));
}

void ICPClass::DrawCni() {
  // With control source 1 the backup form replaces the whole page, so the switch comes before
  // anything is cleared or drawn.
  if (gNavigationSys != nullptr && gNavigationSys->GetControlSrc() == 1) return DrawBackupCni();
  ClearStrings();
  ComputeWind();
  char text[40];
  // The radio in use takes row 0 and the other one row 2, so a change of commRadio swaps the two
  // lines.
  DrawRadioLine(0, commRadio);
  SteerpointField((flags & ICP_STPT_ARROW) != 0, steerpointNumber + 1, steerpointSequencing != 0, text);
  WriteRight(0, 23, text);
  WriteRight(0, 18, PointKind(ownship_ != nullptr ? ownship_->curWaypoint : nullptr));
  // The arrows belong to a radio, not to a row, so each has to follow its radio when the lines are
  // swapped.
  const bool vhfTop = commRadio == 1;
  if ((flags & ICP_VHF_ARROW) != 0) WriteDED(vhfTop ? 0 : 2, 5, kArrow);
  if ((flags & ICP_UHF_ARROW) != 0) WriteDED(vhfTop ? 2 : 0, 5, kArrow);
  if (windLine) {
    WindText(windHeading, windSpeed, text, sizeof text);
    WriteRight(1, 23, text);
  }
  DrawRadioLine(2, commRadio == 0 ? 1 : 0);
  FormatTime(GameSeconds(), text, sizeof text);
  WriteRight(2, 23, text);
  // The hack time appears only while the clock runs; a stopped clock leaves row 3 empty here,
  // though the TIME page still shows its value.
  if (hackRunning) {
    FormatTime(static_cast<long>(HackSeconds()), text, sizeof text);
    BlankLeadingZeros(text);
    WriteRight(3, 23, text);
  }
  WriteDED(4, 1, "M");
  const struct {
    uint8_t bit;
    const char* text;
  } modes[] = {{0x1, "1"}, {0x2, "2"}, {0x4, "3"}, {0x8, "4"}, {0x80, "C"}};
  // Each mode has its own column from 2 to 6, and a mode that is off leaves a gap: bits 0x85 read
  // as "M1 3 C".
  for (int i = 0; i < 5; ++i) {
    if ((iffModes & modes[i].bit) != 0) WriteDED(4, 2 + i, modes[i].text);
  }
  AppendInt(text, iffCodeM3);
  WriteDED(4, 9, text);
  WriteDED(4, 15, "MAN");
  // Without a navigation system the digits and band from the last drawing are shown again.
  if (gNavigationSys != nullptr) {
    tacanDigits[0] = gNavigationSys->GetTacanDigit(0, NavigationSystem::Hundreds);
    tacanDigits[1] = gNavigationSys->GetTacanDigit(0, NavigationSystem::Tens);
    tacanDigits[2] = gNavigationSys->GetTacanDigit(0, NavigationSystem::Ones);
    tacanBand = gNavigationSys->GetTacanBand(0) != 0 ? 'Y' : 'X';
  }
  TacanField(tacanDigits, tacanBand, text);
  WriteRight(4, 24, text);
}

// Drawn in place of the home page by DrawCni. It reads neither IFF modes nor TACAN digits, and the
// hack time keeps its leading zeros.
void ICPClass::DrawBackupCni() {
  ClearStrings();
  ComputeWind();
  char text[40];
  WriteDED(0, 0, commRadio == 1 ? "VHF" : "UHF");
  WriteDED(0, 15, "STPT");
  SteerpointField((flags & ICP_STPT_ARROW) != 0, steerpointNumber + 1, steerpointSequencing != 0, text);
  WriteRight(0, 23, text);
  WriteDED(1, 0, "BUP");
  if (windLine) {
    WindText(windHeading, windSpeed, text, sizeof text);
    WriteRight(1, 23, text);
  }
  WriteDED(2, 0, commRadio == 1 ? "UHF" : "VHF");
  FormatTime(GameSeconds(), text, sizeof text);
  WriteRight(2, 23, text);
  WriteDED(3, 0, "BUP");
  if (hackRunning) {
    FormatTime(static_cast<long>(HackSeconds()), text, sizeof text);
    WriteRight(3, 23, text);
  }
  WriteDED(4, 0, "M");
  WriteDED(4, 15, "BUP");
  WriteDED(4, 20, "T");
}

void ICPClass::DrawStpt() {
  ClearStrings();
  WriteDED(0, 9, "STPT");
  WriteStptNumber(0, 15);
  WriteDED(0, 21, steerpointSequencing != 0 ? "MAN" : "AUTO");
  WriteDED(1, 6, "LAT");
  WriteDED(2, 6, "LNG");
  WriteDED(3, 5, "ELEV");
  WriteDED(4, 6, "TOS");
  WayPointClass* waypoint = ownship_ != nullptr ? ownship_->curWaypoint : nullptr;
  // The labels are already written, so without a waypoint the page shows them with no values
  // beside them.
  if (waypoint == nullptr) return;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  waypoint->GetLocation(&x, &y, &z);
  char lat[40], lng[40];
  LatLongTexts(x, y, lat, sizeof lat, lng, sizeof lng);
  WriteDED(1, 11, lat);
  WriteDED(2, 11, lng);
  char text[40];
  // Height is negative upwards in world coordinates, so z = -500 reads as " 500FT".
  std::snprintf(text, sizeof text, "%4.0fFT", static_cast<double>(-z));
  WriteDED(3, 11, text);
  const long tos = TimeOverSteerpoint();
  if (tos >= 0) {
    FormatTime(tos, text, sizeof text);
    WriteDED(4, 11, text);
  }
}

void ICPClass::DrawTime() {
  ClearStrings();
  char text[40];
  WriteDED(0, 13, "TIME");
  WriteDED(2, 5, "SYSTEM");
  WriteDED(2, 13, kBracket, kInverse);
  FormatTime(GameSeconds(), text, sizeof text);
  char shown[40];
  // Eight columns, right-aligned, fill exactly the space between the brackets at columns 13 and
  // 22.
  std::snprintf(shown, sizeof shown, "%8s", text);
  WriteDED(2, 14, shown);
  WriteDED(2, 22, kBracket, kInverse);
  WriteDED(3, 7, "HACK");
  FormatTime(static_cast<long>(HackSeconds()), text, sizeof text);
  WriteDED(3, 14, text);
  WriteDED(3, 23, kArrow);
  WriteDED(4, 2, "DELTA TOS");
  WriteDED(4, 14, "00:00:00");
}

// alowRow picks the row under edit: 0 for CARA ALOW, 1 for MSL FLOOR, 2 for TF ADV.
// StoreAltitudeWarning uses the same numbering, so the two have to change together.
void ICPClass::DrawAlow() {
  ClearStrings();
  WriteDED(0, 12, "ALOW");
  WriteStptNumber(0, 22);
  WriteDED(1, 4, "CARA ALOW");
  WriteDED(2, 4, "MSL FLOOR");
  WriteDED(3, 1, "TF ADV (MSL)");
  int values[3] = {0, 0, icphook::TfAdvisory()};
  if (ownship_ != nullptr) {
    values[0] = static_cast<int>(ownship_->caraAlow);
    values[1] = static_cast<int>(ownship_->lowAltitudeFloor);
  }
  fieldDigitLimit = 5;
  for (int i = 0; i < 3; ++i) {
    char text[24];
    std::snprintf(text, sizeof text, "%dFT", values[i]);
    if (i != alowRow) {
      WriteRight(1 + i, 23, text);
      continue;
    }
    // During an entry the edited row shows the typed digits in place of the stored value. Slots 2
    // to 6 make up the five digits, and a slot outside 0 to 9 is blank, so 5, 0, 0 in the last
    // three reads as "  500FT".
    if (entryActive != 0) {
      const int(&d)[kEntrySlots] = entryDigits;
      auto slot = [&d](int k) { return d[k] >= 0 && d[k] <= 9 ? static_cast<char>('0' + d[k]) : ' '; };
      std::snprintf(text, sizeof text, "%c%c%c%c%cFT", slot(2), slot(3), slot(4), slot(5), slot(6));
    }
    DrawFieldText(1 + i, 16, 24, text);
  }
}

// False means that the value is over the row's limit and nothing was stored.
bool ICPClass::StoreAltitudeWarning(int value) {
  if (alowRow == 0) {
    if (value > kHighestCaraAlow) return false;
    // The warning height goes up to the next multiple of 10, so 1234 becomes 1240. The limit is
    // itself such a multiple, so rounding cannot pass it: 49991 ends at 50000.
    if (value % 10 != 0) value += 10 - value % 10;
    if (ownship_ != nullptr) ownship_->caraAlow = static_cast<float>(value);
  } else if (alowRow == 1) {
    if (ownship_ != nullptr) ownship_->lowAltitudeFloor = static_cast<float>(value);
  } else {
    if (value > kHighestTfAdvisory) return false;
    icphook::SetTfAdvisory(value);
  }
  return true;
}

void ICPClass::DrawFix() {
  ClearStrings();
  WriteDED(0, 10, "FIX", kInverse);
  WriteDED(0, 14, kBracket, kInverse);
  // Spelled out character by character because the closing bracket is a glyph constant, which
  // cannot be joined to a string literal; the terminator must then be given by hand.
  const char ofly[] = {'O', 'F', 'L', 'Y', kBracketGlyph, '\0'};
  WriteDED(0, 15, ofly, kInverse);
  WriteDED(1, 9, "STPT");
  WriteStptNumber(1, 14);
  WriteDED(2, 8, "DELTA");
  WriteDED(2, 17, "0.1NM");
  WriteDED(3, 7, "SYS ACCUR");
  WriteDED(3, 18, "HIGH");
  WriteDED(4, 7, "GPS ACCUR");
  WriteDED(4, 18, "HIGH");
}

void ICPClass::DrawAcal() {
  ClearStrings();
  WriteDED(0, 1, "ACAL");
  WriteDED(0, 6, kBracket, kInverse);
  // Together with the bracket at column 6 this encloses RALT in inverse, with the closing bracket
  // at column 11.
  const char ralt[] = {'R', 'A', 'L', 'T', kBracketGlyph, '\0'};
  WriteDED(0, 7, ralt, kInverse);
  WriteDED(0, 13, "ALT");
  WriteStptNumber(0, 22);
  WriteDED(1, 8, "MAN");
  WriteDED(2, 8, "ELEV");
  WriteDED(2, 16, "512FT");
  WriteDED(3, 2, "ALT DELTA");
  WriteDED(3, 17, "78FT");
  WriteDED(4, 2, "POS DELTA");
  WriteDED(4, 17, "0.0NM");
}
