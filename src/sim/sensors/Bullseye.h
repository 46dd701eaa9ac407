#pragma once
// The bullseye indicators: where the ownship, the radar cursor or the locked target lie from the
// campaign's bullseye. The HUD's text (FormatBullseyeText) and three symbols that the MFD pages
// and the fire-control radar's page draw in the lower left corner. Each reads the player's
// aircraft (position, heading, steerpoint, INS word, radar) and the campaign's bullseye on every
// call, and every path leaves the renderer at origin (0, 0) without rotation.
//
// Bearings are true, 0 up to 360 degrees; ranges in nautical miles (feet x 0.0001646).
class Display2D;

// The mirror of the up-front controls' bullseye flag: the MFD pages show the bullseye symbol and
// the cursor texts measure from the bullseye while it is set.
extern bool gBullseyeInfoOnMfd;

namespace bullseye {
// Degrees from (ax, ay) to (bx, by), x north and y east: 0 up to 360.
float Bearing(float ax, float ay, float bx, float by);
float RangeNm(float ax, float ay, float bx, float by);
// Radians the renderer turns a twelve o'clock pointer by so that it points at the bullseye from
// an ownship at bearing `bearingFromBullseye` with heading `heading` (radians).
float PointerAngle(float bearingFromBullseye, float heading);
}  // namespace bullseye

// "bbb  rrr": the ownship's bearing and range from the bullseye; the range reads 999 beyond that.
void FormatBullseyeText(char* out, int size);
// The cursor's bearing and range from the bullseye, and the ownship's symbol (without realistic
// avionics). The cursor is (forward, right) in nautical miles from the ownship, heading up.
void DrawBullseyeCursorSymbol(Display2D* renderer, float cursorForward, float cursorRight);
// The bearing and range of the locked target in single-target track, else of the cursor, from the
// bullseye (or the steerpoint while the bullseye flag is clear); withheld while the INS is not usable.
void DrawCursorBullseyeText(Display2D* renderer, float cursorForward, float cursorRight);
// The ownship's bearing and range from the bullseye in a circle with a pointer to it; the circle
// alone while the INS is not usable.
void DrawBullseyeSymbol(Display2D* renderer, float cursorForward, float cursorRight);
