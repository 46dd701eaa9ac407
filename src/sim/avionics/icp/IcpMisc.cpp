// The MISC family: the menu, CORR, MAGV, OFP, INSM, LASER, GPS, DRNG, BULL, TGT-TO-WPT and HARM.
#include <cmath>
#include <cstdio>

#include "graphics/loader/TimeManager.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/icp/ICPClass.h"
#include "sim/avionics/navigation/LatLong.h"
#include "sim/avionics/navigation/MagneticModel.h"
#include "sim/core/base/SimStores.h"
#include "vu/base/VuTime.h"

namespace {

constexpr int kHarmWeaponType = 7;
constexpr float kRadiansToDegrees = 57.29578f;
// Handed to the magnetic model in place of the game's own date, so the variation shown changes
// with position and not with the calendar.
constexpr double kModelYear = 2001.0;

// The glyphs are single character codes while WriteDED takes text, so each is wrapped here as a
// one-character string with its terminator.
const char kArrow[2] = {ICPClass::kArrowGlyph, '\0'};
const char kBracket[2] = {ICPClass::kBracketGlyph, '\0'};

// Month (1..12) and day (1..31) of a day of the year counted from 0 on 1 January.
void MonthAndDay(int year, int dayOfYear, int* month, int* day) {
  const bool leap = TimeManager::IsLeapYear(year);
  const int lengths[12] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Whole months are taken off until the rest fits. Day 59 of a common year gives 59-31=28, then
  // 28-28=0, so 1 March; in a leap year 28 is below 29, so 29 February. The stop at m = 11 keeps a
  // day past the end of the year in December instead of reading beyond the table.
  int m = 0;
  while (m < 11 && dayOfYear >= lengths[m]) dayOfYear -= lengths[m++];
  *month = m + 1;
  *day = dayOfYear + 1;
}

}  // namespace

// False without an ownship, an SMS or a current weapon. The checks run in that order because each
// one makes the next call possible.
bool ICPClass::HarmAvailable() const {
  const SimStores* sms = ownship_ != nullptr ? ownship_->GetSMS() : nullptr;
  return sms != nullptr && sms->HasCurrentWeapon() && sms->GetCurrentWeaponType() == kHarmWeaponType;
}

void ICPClass::DrawMiscMenu() {
  ClearStrings();
  WriteDED(0, 13, "MISC");
  // The key goes at the given column and the name in the column after it. Key 0 has no name here
  // because its text depends on the weapon; it is written after the loop at column 20, which is 19
  // + 1.
  const struct {
    int row, column;
    const char *key, *name;
  } items[] = {{1, 0, "1", "CORR"}, {1, 7, "2", "MAGV"}, {1, 13, "3", "OFP"}, {1, 19, "R", ""},
               {2, 0, "4", "INSM"}, {2, 7, "5", "LASR"}, {2, 13, "6", "GPS"}, {2, 19, "E", ""},
               {3, 0, "7", "DRNG"}, {3, 7, "8", "BULL"}, {3, 13, "9", "WPT"}, {3, 19, "0", ""}};
  for (const auto& item : items) {
    WriteDED(item.row, item.column, item.key, kInverse);
    WriteDED(item.row, item.column + 1, item.name);
  }
  // The four blanks fill the same columns as HARM.
  WriteDED(3, 20, HarmAvailable() ? "HARM" : "    ");
}

// Fixed text throughout; no aircraft state is read.
void ICPClass::DrawCorr() {
  ClearStrings();
  WriteDED(0, 10, "CORR  HUD1");
  WriteDED(2, 2, "1");
  WriteDED(2, 5, kBracket, kInverse);
  WriteDED(2, 7, "18157");
  WriteDED(2, 13, kBracket, kInverse);
  WriteDED(2, 15, "4");
  WriteDED(2, 20, "23567");
  WriteDED(3, 2, "2");
  WriteDED(3, 8, "2153");
  WriteDED(3, 15, "5");
  WriteDED(3, 20, "10029");
  WriteDED(4, 2, "3");
  WriteDED(4, 8, "6251");
}

void ICPClass::DrawMagv() {
  ClearStrings();
  WriteDED(0, 10, "MAGV  AUTO");
  // Without an ownship both stay zero, and the page then shows the variation at latitude 0,
  // longitude 0.
  float latitude = 0.0f, longitude = 0.0f;
  if (ownship_ != nullptr) {
    FeetToLatLong(static_cast<float>(ownship_->XPos()), static_cast<float>(ownship_->YPos()), &latitude, &longitude);
  }
  // FeetToLatLong leaves radians, but the model is asked in degrees, hence the two conversions.
  const double variation = GetMagneticVariation(latitude * kRadiansToDegrees, longitude * kRadiansToDegrees, 0.0,
                                                kModelYear);
  // The sign becomes the letter and the size is printed without it: -3.26 reads "W 3.3" and 3.26
  // reads "E 3.3".
  char text[24];
  // The model's declination is east positive.
  std::snprintf(text, sizeof text, variation < 0.0 ? "W %1.1f" : "E %1.1f", std::fabs(variation));
  WriteDED(2, 12, text);
}

void ICPClass::DrawOfp() {
  ClearStrings();
  WriteDED(0, 13, "OFP1");
  WriteDED(1, 3, "UFC  P07A   FCR  7010");
  WriteDED(2, 3, "MFD  P07A   FCC  P07B");
  WriteDED(3, 3, "SMS  P07B   DTE  P010");
  WriteDED(4, 3, "FDR  P30A   HUD  002e");
}

void ICPClass::DrawInsm() {
  ClearStrings();
  WriteDED(0, 10, "INSM");
  WriteDED(2, 9, kBracket, kInverse);
  WriteDED(2, 14, kBracket, kInverse);
}

// laserCodeRow_ says which of the two rows is being edited. That row is drawn by DrawField and the
// other is printed from its stored value. Drawing also sets fieldDigitLimit, 4 for the code and 3
// for the start time, so the limit follows the row at each draw.
void ICPClass::DrawLaser() {
  ClearStrings();
  char text[24];
  WriteDED(0, 12, "LASER");
  WriteDED(2, 3, "LASER CODE");
  WriteDED(4, 3, "LASER ST TIME");
  WriteDED(4, 22, "SEC");
  if (laserCodeRow_) {
    fieldDigitLimit = 4;
    DrawField(2, 17, 22);
    std::snprintf(text, sizeof text, "%d", laserStartTime_);
    WriteRight(4, 20, text);
  } else {
    fieldDigitLimit = 3;
    std::snprintf(text, sizeof text, "%d", laserCode_);
    WriteDED(2, 18, text);
    DrawField(4, 16, 20);
  }
}

void ICPClass::DrawGps() {
  ClearStrings();
  char text[32];
  WriteDED(0, 1, "GPS  INIT1");
  WriteDED(0, 12, kBracket, kInverse);
  // The closing bracket is a named constant and cannot stand inside a string literal, so the text
  // is put together character by character and needs its own terminator.
  const char entr[] = {'D', 'I', 'S', 'P', 'L', '/', 'E', 'N', 'T', 'R', kBracketGlyph, '\0'};
  WriteDED(0, 13, entr, kInverse);
  WriteDED(1, 6, "TIME");
  FormatTime(static_cast<long>(vuxGameTime.load() / 1000), text, sizeof text);
  WriteDED(1, 12, text);
  WriteDED(2, 2, "MM/DD/YY");
  int month = 1, day = 1;
  MonthAndDay(TheTimeManager.year, TheTimeManager.dayOfYear, &month, &day);
  // In C++ the remainder of a negative year is negative, so 100 is added and the remainder taken
  // again to stay within 0..99: 2004 gives 04, and -1 gives 99.
  std::snprintf(text, sizeof text, "%02d/%02d/%02d", month, day, ((TheTimeManager.year % 100) + 100) % 100);
  WriteDED(2, 12, text);
  WriteDED(3, 7, "G/S");
  WriteDED(3, 15, "2KTS");
  WriteDED(4, 6, "MHDG");
  WriteDED(4, 12, "003*");
}

// The steerpoint number is the one live value here; the rest is fixed text.
void ICPClass::DrawDrng() {
  ClearStrings();
  WriteDED(0, 8, "DRNG");
  WriteStptNumber(0, 22);
  WriteDED(2, 5, "X");
  WriteDED(2, 7, kBracket, kInverse);
  WriteDED(2, 11, "0FT");
  WriteDED(2, 14, kBracket, kInverse);
  WriteDED(2, 20, "SHT");
  WriteDED(3, 5, "Y");
  WriteDED(3, 11, "0FT");
  WriteDED(3, 20, "LFT");
}

void ICPClass::DrawBull() {
  ClearStrings();
  WriteDED(0, 8, kBracket, kInverse);
  // The inverse text is how the page shows that bullseyeFlag is set.
  WriteDED(0, 9, "BULLSEYE", bullseyeFlag ? kInverse : kNormal);
  WriteDED(0, 17, kBracket, kInverse);
  WriteDED(1, 9, "BULL");
  const char one[] = {'1', ' ', kArrowGlyph, '\0'};
  WriteDED(1, 14, one);
}

void ICPClass::DrawTgtToWpt() {
  ClearStrings();
  WriteDED(0, 5, kBracket, kInverse);
  WriteDED(0, 6, "TGT-TO-WPT");
  WriteDED(0, 16, kBracket, kInverse);
  WriteDED(0, 18, "RBL");
  WriteDED(1, 5, "TGT");
  const char eighteen[] = {'1', '8', kArrowGlyph, '\0'};
  WriteDED(1, 10, eighteen);
  WriteDED(2, 4, "TBRG");
  WriteDED(2, 10, "075*");
  WriteDED(3, 5, "RNG");
  WriteDED(3, 12, "15.0 NM");
}

void ICPClass::DrawHarm() {
  ClearStrings();
  WriteDED(0, 1, "HARM TBL1");
  WriteDED(0, 11, kArrow);
  // T3 has no number because its cell, row 2 from column 19, is filled after the loop by the
  // bracketed MN2. The null entry must be tested before it is written.
  const char* tables[5][2] = {{"T1", "206"}, {"T2", "208"}, {"T3", nullptr}, {"T4", "210"}, {"T5", "308"}};
  for (int row = 0; row < 5; ++row) {
    WriteDED(row, 15, tables[row][0]);
    if (tables[row][1] != nullptr) WriteDED(row, 20, tables[row][1]);
  }
  WriteDED(2, 19, kBracket, kInverse);
  WriteDED(2, 20, "MN2");
  WriteDED(2, 23, kBracket, kInverse);
  WriteDED(4, 1, "SEQ=MN2");
}
