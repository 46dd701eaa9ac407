#pragma once
// The player aircraft's inertial navigation system: a mode knob (OFF, NORM on the ground, IN-FLT in
// the air, NAV), an alignment status that counts down from 99 to 10 as the alignment time grows, a
// position error left by the present position the pilot types on the up-front controls' INS page,
// and a drift that grows while in NAV. The state lives on the aircraft (its ins* members); the
// values typed on the INS page live in the panel (InsEntryValues) and reach the INS by pointer.
//
// The knob setters leave the panel alone: whoever turns the knob (the key commands) shows the INS
// page through ICPClass::ShowInsPage with the row the setter asks for. ExecINS runs on every pass
// of the player's aircraft (the aircraft's alignment step hook, registered by the avionics).
//
// Cost: a few comparisons a pass. Threads: the sim loop's.
#include <cstdint>

class AircraftClass;

// The INS page's values (the panel owns them).
struct InsEntryValues {
  // 0 LAT, 1 LNG, 2 SALT, 3 THDG.
  int row = 0;
  char latitudeText[20] = {};
  char longitudeText[20] = {};
  char altitudeText[10] = {};
  char headingText[10] = {};
  // Entered minus present (degrees); the altitude error is the entered altitude plus the ownship's z.
  float latitudeError = 0.0f, longitudeError = 0.0f, altitudeError = 0.0f;
  // The present position when the texts were filled, and the position the pilot entered (degrees).
  float initialLatitude = 0.0f, initialLongitude = 0.0f;
  float enteredLatitude = 0.0f, enteredLongitude = 0.0f;
  // What the INS has taken into its position error (degrees, accumulated over NAV entries).
  float accumulatedLatitudeError = 0.0f, accumulatedLongitudeError = 0.0f;
  // Set by every accepted entry; the INS clears it when it takes the values.
  uint8_t positionEntered = 0;
  int headingError = 0;
};

// The INS word.
namespace ins {
constexpr uint32_t kOff = 0x1, kNorm = 0x2, kInFlight = 0x10, kNav = 0x20, kKnob = kOff | kNorm | kInFlight | kNav;
constexpr uint32_t kAligned = 0x40, kStatus79 = 0x100, kNavAligned = 0x200, kAttitude = 0x400,
                   kPosition = 0x1000, kStatus90 = 0x80 | 0x800 | kAttitude | kPosition;
constexpr int kNoStatus = 99;
// The INS page and the row the knob's setter selects on it.
constexpr int kLatitudeRow = 0, kHeadingRow = 3;
}  // namespace ins

// From OFF the alignment starts over; the knob goes to NORM and aligning starts. Returns the INS
// page row to show (LAT).
int SetINSNorm(AircraftClass& aircraft);
// Refused on the ground (returns -1); otherwise the knob goes to IN-FLT and the alignment starts
// over; returns the INS page row to show (THDG).
int SetINSInFlt(AircraftClass& aircraft);
// The INS power-off: the word is OFF alone and the alignment starts over, waiting for a position.
void SetINSOff(AircraftClass& aircraft);
// The knob goes to NAV; the position error follows from the entered values (none without them).
void SetINSNav(AircraftClass& aircraft, InsEntryValues* entry);
// One pass of `seconds`: alignment, status and indicator bits, drift, the taxi check and the reset
// without main power.
void ExecINS(AircraftClass& aircraft, InsEntryValues* entry, float seconds);
