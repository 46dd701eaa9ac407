/*
 * Holds the panel's starting state, its text rows and the settings that are saved and restored.
 * The constructor sets the modes and InitState fills in the rest, while SetOwnship ties the panel
 * to the player's aircraft and its route. Text goes into parallel arrays of characters and
 * attributes through WriteDED, SetInverse and ClearInverse, which keep positions inside the rows.
 * ClearPageState is the common reset behind page changes, and ResetToCNI builds on it.
 */
#include "sim/avionics/icp/ICPClass.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/PlayerOptions.h"
#include "campaign/map/WayPoint.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/sensors/Bullseye.h"

namespace {

// The order is burst quantity, burst interval, salvo quantity, salvo interval, with intervals in
// seconds. The first program therefore has quantities 3 and 3 and intervals 0.5 s and 2 s.
constexpr ICPClass::EwsProgram kChaffPrograms[ICPClass::kEwsPrograms] = {
    {3, 0.5f, 3, 2.0f}, {1, 0.5f, 3, 3.0f}, {2, 0.5f, 4, 3.0f}, {2, 0.5f, 4, 3.0f}};
constexpr ICPClass::EwsProgram kFlarePrograms[ICPClass::kEwsPrograms] = {
    {0, 0.0f, 0, 0.0f}, {4, 0.25f, 2, 1.0f}, {0, 0.0f, 0, 0.0f}, {2, 0.5f, 3, 3.0f}};
constexpr int kShortestLaserStart = 8, kLongestLaserStart = 176;
// IFF modes 1, 3 and C.
constexpr uint8_t kIffDefaultModes = 0x1 | 0x4 | 0x80;
constexpr long kSecondsPerDay = 86400;

bool RowInRange(int row) { return row >= 0 && row < ICPClass::kRows; }

// "%2d" with a leading '0' below 10.
void DurationPart(int value, char (&text)[12]) {
  std::snprintf(text, sizeof text, "%2d", value);
  if (value < 10) text[0] = '0';
}

}  // namespace

ICPClass::ICPClass(CockpitManager* manager) : manager_(manager) {
  const bool realistic = IsRealisticAvionics();
  primaryMode = realistic ? kNavMode : kAAMode;
  overrideMode = realistic ? 0 : kComm1;
  InitState();
}

ICPClass::~ICPClass() {
  // Unregisters only its own table, so no pointer to a destroyed member remains and another
  // panel's registration is left alone.
  if (CurrentEwsProgramTable() == &ewsTable_) SetEwsProgramTable(nullptr);
}

void ICPClass::InitState() {
  ClearStrings();
  ClearPageState();
  ClearScratchpad();
  ClearDigits();
  // Set after ClearPageState, which zeroes flags.
  flags = ICP_CNI | ICP_STPT_ARROW;
  page = 0;
  // A non-zero value keeps Exec from calling AutoSequence.
  steerpointSequencing = 1;
  ewsTable_.flareBingo = ewsTable_.chaffBingo = 10;
  ewsTable_.jammerOption = ewsTable_.bingoOption = true;
  for (int i = 0; i < kEwsPrograms; ++i) {
    SetChaffProgram(i, kChaffPrograms[i]);
    SetFlareProgram(i, kFlarePrograms[i]);
  }
  chaffProgramShown = flareProgramShown = 0;
  ewsFace = kEwsControl;
  cmdsRow = kBurstQuantity;
  cruiseFace = kCruiseTos;
  cruiseOption = 0;
  aaSelected = 1;
  agSelected = 0;
  uhfPreset = vhfPreset = 4;
  commRadio = 0;
  tilsChannelSelected = true;
  commandSteering = true;
  wingspan = 35.0f;
  homePoint = 1;
  iffModes = kIffDefaultModes;
  iffCodeM1 = 22;
  iffCodeM2 = 3412;
  iffCodeM3 = 1234;
  laserStartTime_ = kShortestLaserStart;
  laserCode_ = 1123;
  laserCodeRow_ = true;
  // Makes the first realistic Exec fill the INS texts whatever the alignment.
  firstPass = 1;
  for (int row = 0; row < kRows; ++row) {
    std::memset(pflRows[row], ' ', kColumns);
    // The terminator sits after kColumns characters, so a row needs room for one more than that.
    pflRows[row][kColumns] = '\0';
    std::memset(pflAttributes[row], kNormal, kColumns);
  }
}

void ICPClass::SetOwnship() {
  // The cast gives null when there is no player entity or it is not an aircraft. The route is then
  // empty and the steerpoint count stays 0.
  auto* aircraft = dynamic_cast<AircraftClass*>(SimDriver.PlayerEntity());
  ownship_ = aircraft;
  firstWaypoint_ = aircraft != nullptr ? aircraft->firstWaypoint : nullptr;
  steerpointCount = 0;
  for (const WayPointClass* w = firstWaypoint_; w != nullptr; w = w->GetNextWP()) ++steerpointCount;
  basicFaultSubsystem = basicFaultType = 0;
  cruiseSource = 0;
  cruiseWaypoint = firstWaypoint_;
  cruiseIndex = 0;
  RegisterProgramTable();
}

void ICPClass::ClearStrings() {
  for (int row = 0; row < kRows; ++row) {
    std::memset(dedRows[row], ' ', kTextColumns);
    dedRows[row][kTextColumns] = '\0';
    std::memset(dedAttributes[row], kNormal, kTextColumns);
  }
}

// Ignores a bad row, a negative column or null text, and cuts text at the right edge. A negative
// column drops the whole text and not just its left part, which matters to callers that
// right-align. The bracket argument selects kColumns as the limit in place of kTextColumns.
void ICPClass::WriteDED(int row, int column, const char* text, uint8_t attribute, bool bracket) {
  if (!RowInRange(row) || column < 0 || text == nullptr) return;
  const int end = bracket ? kColumns : kTextColumns;
  for (int c = column; c < end && *text != '\0'; ++c, ++text) {
    dedRows[row][c] = *text;
    dedAttributes[row][c] = attribute;
  }
}

// The end column is not included, and the range is clipped to the row. Only attributes change, so
// the characters stay.
void ICPClass::SetInverse(int row, int first, int end) {
  if (!RowInRange(row)) return;
  for (int c = std::max(first, 0); c < std::min(end, kColumns); ++c) dedAttributes[row][c] = kInverse;
}

void ICPClass::ClearInverse(int row, int first, int end) {
  if (!RowInRange(row)) return;
  for (int c = std::max(first, 0); c < std::min(end, kColumns); ++c) dedAttributes[row][c] = kNormal;
}

void ICPClass::WriteStptNumber(int row, int column) {
  char text[16];
  // steerpointNumber counts from 0: 0 is shown as " 1" and 9 as "10". Padding to two characters
  // keeps the arrow in the same column.
  const int shown = steerpointNumber + 1;
  std::snprintf(text, sizeof text, shown > 9 ? "%d" : " %d", shown);
  WriteDED(row, column, text);
  const char arrow[2] = {kArrowGlyph, '\0'};
  WriteDED(row, column + 2, arrow);
}

// Leaves overrideMode and returnOverride alone, so callers that also end an override reset them
// themselves.
void ICPClass::ResetToCNI() {
  ResetFieldSelections();
  SetSteerpointSource(0, 127);
  ClearPageState();
  ClearStrings();
  ClearScratchpad();
  ClearDigits();
  recallPresses = 0;
  digitsTyped = 0;
  // ClearPageState has already zeroed flags, so these end up as the only two bits set.
  flags |= ICP_CNI | ICP_STPT_ARROW;
  laserCodeRow_ = true;
}

bool ICPClass::ShowsCNIOrComm() const { return (flags & (ICP_IFF | ICP_UHF | ICP_VHF | ICP_CNI)) != 0; }

void ICPClass::ClearCNISelections() { flags &= ~(ICP_CNI | ICP_VHF_ARROW | ICP_UHF_ARROW | ICP_STPT_ARROW); }

// Leaves digitsTyped, the scratchpad and the text rows untouched; callers reset those when they
// need to. Bits or a page number set before this call are lost.
void ICPClass::ClearPageState() {
  flags = 0;
  oa1Shown_ = oa2Shown_ = false;
  entryActive = 0;
  digitPending = 0;
  ClearDigits();
  recallPresses = 0;
  page = 0;
}

// Wraps the time into one day, and the second remainder step handles negative input: -1 becomes
// 86399, shown as 23:59:59. 3725 gives 01:02:05.
void ICPClass::FormatTime(long seconds, char* text, size_t size) {
  if (size == 0) return;
  // Written digit by digit: the up-front controls show the clock every frame.
  const long day = ((seconds % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay;
  const long parts[3] = {day / 3600, day / 60 % 60, day % 60};
  char clock[] = "00:00:00";
  for (int i = 0; i < 3; ++i) {
    clock[3 * i] = static_cast<char>('0' + parts[i] / 10);
    clock[3 * i + 1] = static_cast<char>('0' + parts[i] % 10);
  }
  // A small buffer receives the front of the clock and a terminator: size 6 holds "00:00".
  const size_t n = std::min(size - 1, sizeof clock - 1);
  std::memcpy(text, clock, n);
  text[n] = '\0';
}

// Hours are not wrapped at a day, unlike in FormatTime: 90000 s gives 25:00:00. Division truncates
// toward zero, so a negative duration has no positive part and shows as 00:00:00.
void ICPClass::FormatDuration(long seconds, char* text, size_t size) {
  const int hours = static_cast<int>(seconds / 3600), minutes = static_cast<int>(seconds / 60 % 60);
  const int rest = static_cast<int>(seconds % 60);
  if (hours <= 0 && minutes <= 0 && rest <= 0) {
    std::snprintf(text, size, "00:00:00");
    return;
  }
  char h[12], m[12], s[12];
  DurationPart(hours, h);
  DurationPart(minutes, m);
  DurationPart(rest, s);
  std::snprintf(text, size, "%2s:%2s:%2s", h, m, s);
}

int ICPClass::GetMasterModeSetting() const {
  // A-G is tested first and wins if both bits are set. The numbers match those
  // LoadMasterModeSetting accepts.
  if ((flags & ICP_AG) != 0) return 1;
  return (flags & ICP_AA) == 0 ? 0 : 2;
}

void ICPClass::LoadMasterModeSetting(int mode) {
  // Basic avionics or a number outside 0 to 2 leaves the panel unchanged.
  if (!IsRealisticAvionics() || mode < 0 || mode > 2) return;
  // The mode is changed by pressing its key, so HandleButton's power check applies here too.
  // Setting 0 presses nothing and only returns the panel to CNI.
  if (mode == 1 && !IsAG()) HandleButton(kAGMode);
  if (mode == 2 && !IsAA()) HandleButton(kAAMode);
  ResetToCNI();
  returnOverride = kNoOverride;
  overrideMode = kNoOverride;
}

void ICPClass::SetFlareBingo(int count) { ewsTable_.flareBingo = count; }
void ICPClass::SetChaffBingo(int count) { ewsTable_.chaffBingo = count; }

// Gives back a copy collected from the parallel arrays, so a change has to go through
// SetChaffProgram.
ICPClass::EwsProgram ICPClass::ChaffProgram(int i) const {
  const int p = Program(i);
  const EwsProgramTable& t = ewsTable_;
  return {t.chaffBurstQuantity[p], t.chaffBurstInterval[p], t.chaffSalvoQuantity[p], t.chaffSalvoInterval[p]};
}

ICPClass::EwsProgram ICPClass::FlareProgram(int i) const {
  const int p = Program(i);
  const EwsProgramTable& t = ewsTable_;
  return {t.flareBurstQuantity[p], t.flareBurstInterval[p], t.flareSalvoQuantity[p], t.flareSalvoInterval[p]};
}

void ICPClass::SetChaffProgram(int i, const EwsProgram& program) {
  // An index outside the table is ignored, so nothing is written past the arrays.
  if (i < 0 || i >= kEwsPrograms) return;
  EwsProgramTable& t = ewsTable_;
  t.chaffBurstQuantity[i] = program.burstQuantity;
  t.chaffBurstInterval[i] = program.burstInterval;
  t.chaffSalvoQuantity[i] = program.salvoQuantity;
  t.chaffSalvoInterval[i] = program.salvoInterval;
}

void ICPClass::SetFlareProgram(int i, const EwsProgram& program) {
  if (i < 0 || i >= kEwsPrograms) return;
  EwsProgramTable& t = ewsTable_;
  t.flareBurstQuantity[i] = program.burstQuantity;
  t.flareBurstInterval[i] = program.burstInterval;
  t.flareSalvoQuantity[i] = program.salvoQuantity;
  t.flareSalvoInterval[i] = program.salvoInterval;
}

// Hands out the address of a member, so the registration must not outlive this object; the
// destructor sees to that.
void ICPClass::RegisterProgramTable() const { SetEwsProgramTable(&ewsTable_); }

void ICPClass::LoadEwsProgram(bool flare, int i, int burstQuantity, int burstIntervalMs, int salvoQuantity,
                              int salvoIntervalMs) {
  if (i < 0 || i >= kEwsPrograms) return;
  // Starts from the stored program, so a value that fails its check keeps the present setting
  // while the others still load.
  EwsProgram program = flare ? FlareProgram(i) : ChaffProgram(i);
  const auto count = [](int value, int& to) {
    // Counts from 0 to 99 are accepted; 120 would leave the old count in place.
    if (value >= 0 && value <= 99) to = value;
  };
  const auto interval = [](int ms, float limit, float& to) {
    // Turns the saved milliseconds back into seconds, so 250 becomes 0.25. A value above its limit
    // is refused, not clamped.
    const float seconds = static_cast<float>(ms) / 1000.0f;
    if (seconds >= 0.0f && seconds <= limit) to = seconds;
  };
  count(burstQuantity, program.burstQuantity);
  count(salvoQuantity, program.salvoQuantity);
  interval(burstIntervalMs, kLongestBurstInterval, program.burstInterval);
  interval(salvoIntervalMs, kLongestSalvoInterval, program.salvoInterval);
  if (flare) {
    SetFlareProgram(i, program);
  } else {
    SetChaffProgram(i, program);
  }
}

void ICPClass::LoadBullseyeFlag(int value) {
  // Only a positive value switches the flag on, and the global copy follows at once.
  bullseyeFlag = value > 0;
  gBullseyeInfoOnMfd = bullseyeFlag;
}

void ICPClass::LoadLaserStartTime(int seconds) {
  // The result always lies between 8 and 176: -1 and 3 both give 8, and 200 gives 176.
  laserStartTime_ = seconds < 0 ? kShortestLaserStart : std::clamp(seconds, kShortestLaserStart, kLongestLaserStart);
}
