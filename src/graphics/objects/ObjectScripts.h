#pragma once
// The scripts some objects animate themselves with while they are drawn: rotors and propellers
// turn, beacons sweep, approach and glide-slope lights change with the viewer's elevation, running
// and strobe lights flash. A level of detail's root names a script by number (1 to 18); it runs
// each time the root is drawn, before its vertices, and writes the current instance's
// degree-of-freedom angles and switch masks, which the nodes below then use. A script whose
// object lacks the degrees of freedom or switches it needs does nothing. Turning scripts advance
// by the time manager's frame time; the stepping ones (10, 12, 13, 14) step once per drawn frame.
//
// Strobe timing per object type comes from sim\acdata\strobetypes.lst:
//
//   ; entries, then an object number, a period in milliseconds and a flash divisor each
//   2
//   101 1200 6
//   341 2000 5
//
// Tokens are separated by white space; ";" and "#" start a comment to the end of the line. Only
// entries read whole are kept, and only those whose period / divisor / 4 is at least 1 (a flash
// step of at least a millisecond); the others are logged and dropped. An object type without an
// entry flashes every 1600 ms with divisor 6.
#include <cstdint>

inline constexpr int kObjectScriptCount = 19;
inline constexpr int kStrobeSteps = 4;
inline constexpr int kDefaultStrobePeriod = 1600, kDefaultStrobeDivisor = 6;

// Runs script `number` (1 to 18) on the current instance; others do nothing.
void RunObjectScript(int number);
// The angle normalisation of the scripts.
float NormalizeAngle(float angle);

void LoadStrobeTypes();
void FreeStrobeTypes();
// The period and divisor of the first strobe entry of the object number, else the defaults.
void GetStrobeParams(int id, int* period, int* divisor);
int StrobeTypeCount();
