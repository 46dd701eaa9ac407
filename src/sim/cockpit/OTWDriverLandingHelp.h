#pragma once
// The landing help's arithmetic, apart from the world it reads: the phase texts of a frame by the
// flight's landing state, the wanted speed, the gate colour from the speed error, the counting of
// gates flown, on the path and on speed, the row of gates along final and the score texts.
// OTWDriverClass::ShowLandingHelp (OTWDriverLandingHelp.cpp) fills the inputs from the player's
// aircraft and its airbase's tower and draws what these give. Distances are feet, speeds ft/s.
#include <cstdint>
#include <string>
#include <vector>

namespace landinghelp {

inline constexpr float kKnotsToFps = 1.687836f;
inline constexpr float kQuarterMile = 1519.05f;
inline constexpr float kHalfMile = 3038.1f;
inline constexpr float kFinalMargin = 6261.32f;  // the part of final next to the final point without gates
inline constexpr float kGlideSlope = 0.05240778f;  // 3 degrees, ft per ft
inline constexpr float kPathTolerance = 400.0f;
inline constexpr uint32_t kRed = 0xff0000ffu;

// The landing states of the flight that the help follows (the tower's statuses).
inline constexpr int kFirstHelpedState = 7, kBaseState = 13, kLastHelpedState = 20;
inline bool IsFinalState(int state) { return state == 14 || state == 15 || state == 20; }

struct Score {
  float gatesFlown = 0.0f, gatesOnPath = 0.0f, gatesOnSpeed = 0.0f, gatesCounted = 0.0f;
};

// One frame's view of the approach.
struct Inputs {
  int landingState = 0;
  bool gearDown = false;
  float ias = 0.0f;              // knots
  float heightAboveGround = 0.0f;
  float touchdownRange = 0.0f;   // G: the aircraft to the touchdown point
  float finalRange = 0.0f;       // R: the touchdown point to the final point
  float pathError = 0.0f;        // the aircraft's height off the glide path
  float actualSpeed = 0.0f;      // the airframe's speed
  float alphaSpeed = 0.0f;       // the speed for 0.8 of the approach angle of attack
  float minimumSpeed = 0.0f;     // the airframe's minimum
  float landingSpeed = 0.0f;     // the airframe's landing speed
  float timeToLanding = 0.0f;    // s to the flight's assigned landing time
  float distanceToGo = 0.0f;     // the way left to the touchdown point
  uint32_t clock = 0;            // ms; bit value 512 blinks the warnings
};

struct Text {
  float y;
  std::string text;
  bool operator==(const Text&) const = default;
};

struct Frame {
  std::vector<Text> texts;  // all centred at x 0, red
  float wantedSpeed = 0.0f;
};

// The phase of one frame with a runway assigned (state 13 and above, or below: vectoring); the
// score counts the gates of final on the way.
Frame Phase(const Inputs& in, Score& score);

// The speed-error colour of the gates: red faster than wanted + 2, blue slower than wanted - 2,
// each up to 255 at 20 ft/s off; at the right speed black.
struct Colour {
  int red = 0, green = 0, blue = 0;
  bool operator==(const Colour&) const = default;
};
Colour GateColour(float actual, float wanted);

// Between half a mile and R, a frame counts a gate, and a gate on speed within 10 kt of the wanted.
void CountSpeedGate(float touchdownRange, float finalRange, float actual, float wanted, Score& score);

// The tolerance of the path gate at G: G / (R - 6261.32) x 400, measured over the whole final when
// the final point lies closer than 6261.32 ft.
float PathTolerance(float touchdownRange, float finalRange);

// The gates along final from the touchdown point: the distance of each, its size and its top above
// the touchdown point's terrain.
struct Gate {
  float distance, width, height, top;
};
std::vector<Gate> FinalGates(float finalRange);

// A flight vectored again (a helped state below the base leg) starts a new score: false when there
// was nothing to clear.
bool ClearOnVectoring(int landingState, Score& score, float& touchdownScore);

// The two score lines after touchdown (a figure without gates counted shows 0 percent).
std::vector<Text> ScoreTexts(const Score& score, float touchdownScore);

}  // namespace landinghelp
