// HudClass: construction, the switches and their level-0 rules, colour and brightness, the angle
// geometry, the window texts, the ownship and its target, and the reconnaissance camera's test.
#include "sim/avionics/Hud.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/ConfigVars.h"
#include "app/log/NotBuiltYet.h"
#include "app/PlayerOptions.h"
#include "graphics/render/Display2D.h"
#include "platform/files/ProfileText.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimTarget.h"
#include "sim/input/SimInputs.h"

// Null until a HUD is assigned; the constructor does not register itself here, so users have to
// test the pointer.
HudClass* TheHud = nullptr;

namespace {

constexpr float kDegToRad = 0.01745329f;

// Red sits in the lowest byte and the top byte is full opacity: Rgb(255, 0, 0) is 0xFF0000FF.
// ScaleHudColor takes colours apart in the same layout.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | (b << 16) | (g << 8) | r; }

// The window table; rows not listed are zero.
constexpr HudWindow kHudWindows[HudClass::kWindows] = {
    {0.0f, 0.0f, 0.0f, 0.0f},         {-0.15f, 0.80f, 0.10f, 0.06f},   {-0.70f, 0.25f, 0.05f, 0.06f},
    {-0.70f, -0.15f, 0.15f, 0.06f},   {-0.70f, -0.23f, 0.15f, 0.06f},  {-0.70f, 0.55f, 0.15f, 0.06f},
    {0.55f, 0.25f, 0.05f, 0.06f},     {-0.80f, -0.31f, 0.25f, 0.06f},  {-0.80f, -0.39f, 0.25f, 0.06f},
    {0.0f, 0.0f, 0.0f, 0.0f},         {0.55f, -0.39f, 0.25f, 0.06f},   {0.00f, 0.20f, 0.65f, 0.10f},
    {0.00f, 0.05f, 0.30f, 0.06f},     {0.55f, -0.47f, 0.25f, 0.06f},   {0.55f, -0.55f, 0.25f, 0.06f},
    {-0.90f, -0.47f, 0.35f, 0.06f},   {0.0f, 0.0f, 0.0f, 0.0f},        {0.0f, 0.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 0.0f, 0.0f},         {0.65f, 0.68f, 0.25f, 0.06f},    {-0.50f, -0.45f, 1.00f, 0.06f},
    {-0.50f, -0.53f, 1.00f, 0.06f},   {-0.50f, -0.61f, 1.00f, 0.06f},  {-0.50f, -0.69f, 1.00f, 0.06f},
    {-0.50f, -0.78f, 1.00f, 0.06f},   {0.55f, -0.31f, 0.30f, 0.06f},   {0.55f, -0.20f, 0.30f, 0.06f},
    {-0.30f, 0.32f, 0.60f, 0.07f},    {-0.20f, -0.03f, 0.40f, 0.06f},  {-0.175f, -0.11f, 0.35f, 0.06f},
    {-0.65f, -0.07f, 0.10f, 0.06f},   {0.0f, 0.0f, 0.0f, 0.0f},        {0.52f, -0.06f, 0.10f, 0.06f},
    {0.35f, 0.21f, 0.20f, 0.06f},     {0.55f, 0.51f, 0.15f, 0.06f},    {-0.70f, -0.55f, 0.15f, 0.06f},
    {-0.90f, -0.63f, 0.35f, 0.06f},   {0.52f, -0.13f, 0.10f, 0.06f},   {0.65f, 0.60f, 0.25f, 0.06f},
    {-0.90f, -0.10f, 0.15f, 0.55f},   {0.65f, -0.10f, 0.15f, 0.55f},   {-0.325f, 0.85f, 0.65f, 0.10f},
    {-0.325f, -0.30f, 0.65f, 0.10f},  {0.56f, 0.03f, 0.06f, 0.45f},    {-0.30f, -0.30f, 0.50f, 1.70f},
    {-0.05f, 0.60f, 0.10f, 0.05f},
};

}  // namespace

// The angle whose tangent is a quarter of that of 30 degrees, about 8.21 degrees. The quarter
// applies to the tangent, so the result is not simply 7.5.
const float HudClass::kDefaultHalfAngle = static_cast<float>(std::atan(std::tan(30.0 * 3.14159265358979 / 180.0) * 0.25) *
                                                             180.0 / 3.14159265358979);

// The order is part of the saved settings, because SaveDefaults writes the index and not the
// colour. The first row is also what SetHudColor falls back on.
const uint32_t kHudColors[HudClass::kColors] = {
    Rgb(0, 255, 0),     Rgb(255, 0, 0),     Rgb(0, 0, 255),   Rgb(0, 255, 255),   Rgb(255, 0, 255),   Rgb(255, 255, 0),
    Rgb(0, 0, 127),     Rgb(0, 127, 0),     Rgb(127, 0, 0),   Rgb(0, 127, 127),   Rgb(127, 127, 0),   Rgb(127, 0, 127),
    Rgb(127, 127, 127), Rgb(252, 252, 252), Rgb(0, 0, 0),     Rgb(0, 191, 0),
};

// The windows are copied first because BoresightY reads them. The scales and flight path marker go
// through their setters so that the level-0 rule applies from the start, and the colour is worked
// out last from the switches.
HudClass::HudClass() {
  std::copy(std::begin(kHudWindows), std::end(kHudWindows), windows);
  SetScalesSwitch(kScalesVAH);
  SetFPMSwitch(kFpmAttFpm);
  SetHalfAngle(kDefaultHalfAngle);
  const int32_t now = static_cast<int32_t>(gSimElapsedMs.load());
  eegsArmTime = eegsDisarmTime = now;
  manReticleY = BoresightY();
  CalcHudColor();
}

// Gives back the reference held on the target.
HudClass::~HudClass() { ClearTarget(); }

// The ownship and its target.

void HudClass::SetOwnship(SimVehicleClass* vehicle) {
  AircraftClass* aircraft = vehicle != nullptr && vehicle->IsAirplane() ? static_cast<AircraftClass*>(vehicle) : nullptr;
  // Setting the same aircraft again changes nothing, so its target and gun history survive.
  if (aircraft == ownship) return;
  ClearTarget();
  ownship = aircraft;
  // Null when the aircraft has no fire control or one of another class.
  fcc = ownship != nullptr ? dynamic_cast<FireControlComputer*>(ownship->GetFCC()) : nullptr;
  const int32_t now = static_cast<int32_t>(gSimElapsedMs.load());
  const float x = ownship != nullptr ? static_cast<float>(ownship->XPos()) : 0.0f;
  const float y = ownship != nullptr ? static_cast<float>(ownship->YPos()) : 0.0f;
  const float z = ownship != nullptr ? static_cast<float>(ownship->ZPos()) : 0.0f;
  // Fills the whole history with the present position at times one millisecond apart, the last at
  // now - 1. No sample of the former aircraft is left behind.
  for (int i = 0; i < kHistory; ++i) gunHistory[i] = {now - kHistory + i, x, y, z, 0.0f, 0.0f, 0.0f};
  for (int edge = 3; edge < 7; ++edge) std::fill(std::begin(funnel[edge]), std::end(funnel[edge]), 0.0f);
  historyIndex = 0;
  historyTime = 0;
}

// Holds one reference for as long as the entry is the target. Setting the same entry again returns
// early and takes no second one; null just drops the target. targetData belongs to the entry, so
// it is set and cleared together with it.
void HudClass::SetTarget(SimTargetEntry* entry) {
  if (entry == targetEntry) return;
  ClearTarget();
  if (entry == nullptr) return;
  entry->Reference();
  targetEntry = entry;
  targetData = entry->LocalData();
}

// May be called repeatedly: the early return prevents a second release of the same reference.
void HudClass::ClearTarget() {
  if (targetEntry == nullptr) return;
  targetEntry->Release();
  targetEntry = nullptr;
  targetData = nullptr;
}

// Geometry.

void HudClass::SetHalfAngle(float degrees) {
  // One HUD unit spans the half angle, so the default of 8.21 degrees gives about 0.122 units per
  // degree. Zero is not a valid angle, as it is divided by here and in the mappings.
  halfAngle = degrees;
  unitsPerDegree = 1.0f / degrees;
}

// Beyond twice the half angle the tangent grows too fast (and past 90 degrees turns over), so the
// mapping goes linear there; the rule is applied to the magnitude so that angles below and left of
// the boresight stay on their side.
float HudClass::RadToHudUnits(float radians) const {
  // With the default half angle, 8.21 degrees maps to 1.0, and 20 degrees, beyond the 16.4 degree
  // limit, to 20 / 8.21 = 2.44.
  const float h = halfAngle * kDegToRad;
  if (std::fabs(radians) > 2.0f * h) return radians / h;
  return std::tan(radians) / std::tan(h);
}

// Unlike RadToHudUnits this stops at 2 units either side. With the default half angle 100
// milliradians gives about 0.70, and 300, about 17.2 degrees, gives 2.0.
float HudClass::MRToHudUnits(float milliradians) const {
  const float h = halfAngle * kDegToRad;
  const float a = milliradians * 0.001f;
  if (std::fabs(a) > 2.0f * h) return a < 0.0f ? -2.0f : 2.0f;
  return std::tan(a) / std::tan(h);
}

// Taken from the window copy and not from a constant, so both centre values follow a change to
// that window.
float HudClass::BoresightX() const {
  const HudWindow& w = windows[kBoresightWindow];
  return w.x + w.width / 2.0f;
}

float HudClass::BoresightY() const {
  const HudWindow& w = windows[kBoresightWindow];
  return w.y + w.height / 2.0f;
}

// The switches.

void HudClass::SetScalesSwitch(int state) { scalesSwitch = gPlayerOptions.AvionicsLevel == 0 ? kScalesLevel0 : state; }
// At avionics level 0 the requested state is ignored and the fixed one stored, which is why the
// cycle methods and LoadDefaults go through the setters.
void HudClass::SetFPMSwitch(int state) { fpmSwitch = gPlayerOptions.AvionicsLevel == 0 ? kFpmLevel0 : state; }
void HudClass::SetVelocitySwitch(int state) { velocitySwitch = gPlayerOptions.AvionicsLevel == 0 ? kCAS : state; }

// The round is VAH, off, VVVAH and back to VAH. The default case also takes the level-0 state, so
// after a change of level the next step enters the round at VAH.
void HudClass::CycleScalesSwitch() {
  switch (scalesSwitch) {
    case kScalesVAH: SetScalesSwitch(kScalesOff); break;
    case kScalesOff: SetScalesSwitch(kScalesVVVAH); break;
    default: SetScalesSwitch(kScalesVAH); break;
  }
}

void HudClass::CycleFPMSwitch() {
  switch (fpmSwitch) {
    case kFpmAttFpm: SetFPMSwitch(kFpmOnly); break;
    case kFpmOnly: SetFPMSwitch(kFpmOff); break;
    default: SetFPMSwitch(kFpmAttFpm); break;
  }
}

// Realistic avionics step through data, off and PFL. Otherwise PFL is left out, and a switch still
// standing there goes to data.
void HudClass::CycleDEDSwitch() {
  if (IsRealisticAvionics()) {
    dedSwitch = dedSwitch == kDedData ? kDedOff : dedSwitch == kDedOff ? kDedPfl : kDedData;
  } else {
    dedSwitch = dedSwitch == kDedData ? kDedOff : kDedData;
  }
}

void HudClass::CycleVelocity() { SetVelocitySwitch(velocitySwitch == kCAS ? kTAS : velocitySwitch == kTAS ? kGND : kCAS); }
void HudClass::CycleRadarAlt() { altSwitch = altSwitch == kAltRadar ? kAltBaro : altSwitch == kAltBaro ? kAltAuto : kAltRadar; }

// Steps day, automatic, night and back to day. Off is not in this round, but a step from off leads
// to day. curColor is a stored result, so each brightness change has to work it out again.
void HudClass::CycleBrightness() {
  brightnessSwitch = brightnessSwitch == kBrightDay    ? kBrightAuto
                     : brightnessSwitch == kBrightAuto ? kBrightNight
                                                       : kBrightDay;
  CalcHudColor();
}

void HudClass::CycleDriftCO() { driftCOSwitch = driftCOSwitch == 0 ? 1 : 0; }

void HudClass::CycleReticleSwitch() {
  reticleSwitch = reticleSwitch == kReticleOff ? kReticlePrimary : reticleSwitch == kReticlePrimary ? kReticleStandby
                                                                                                    : kReticleOff;
}

void HudClass::StepHeadingScale() { headingScalePos = headingScalePos == 0 ? 1 : headingScalePos == 1 ? 2 : 0; }

// Goes from off through night and automatic to day and stays there. It also switches the HUD's
// power bit on, the counterpart of BrightnessDown, which clears that bit on reaching off.
void HudClass::BrightnessUp() {
  if (!IsRealisticAvionics()) return;
  if (ownship != nullptr && (ownship->powerSwitches & kHudPowerBit) == 0) ownship->powerSwitches |= kHudPowerBit;
  brightnessSwitch = brightnessSwitch == kBrightOff     ? kBrightNight
                     : brightnessSwitch == kBrightNight ? kBrightAuto
                                                        : kBrightDay;
  CalcHudColor();
}

void HudClass::BrightnessDown() {
  if (!IsRealisticAvionics()) return;
  brightnessSwitch = brightnessSwitch == kBrightDay    ? kBrightAuto
                     : brightnessSwitch == kBrightAuto ? kBrightNight
                                                       : kBrightOff;
  // The bit is cleared only at the bottom step; night brightness still needs power.
  if (brightnessSwitch == kBrightOff && ownship != nullptr) ownship->powerSwitches &= ~kHudPowerBit;
  CalcHudColor();
}

void HudClass::FullBrightness() {
  brightnessSwitch = kBrightDay;
  symWheelPos = 1.0f;
  CalcHudColor();
}

// Colour.

// A factor above 1 (the automatic brightness in bright light) saturates at full intensity rather
// than wrapping a byte.
uint32_t HudClass::ScaleHudColor(float factor, uint32_t colour) {
  // The fraction is cut off, not rounded: 191 at 0.8 gives 152. At 1.5, 200 would be 300 and is
  // held at 255. The opacity of the input is dropped and full opacity put in its place.
  auto scale = [factor](uint32_t byte) {
    const float value = static_cast<float>(byte) * factor;
    return value >= 255.0f ? 255u : value <= 0.0f ? 0u : static_cast<uint32_t>(value);
  };
  return 0xFF000000u | (scale((colour >> 16) & 0xFF) << 16) | (scale((colour >> 8) & 0xFF) << 8) | scale(colour & 0xFF);
}

// Outside realistic avionics the wheel has no effect and fixed factors apply: full green of 255
// becomes 204 in automatic and 153 at night. colorIndex must lie within the table, as it is not
// tested here.
void HudClass::CalcHudColor() {
  const uint32_t base = kHudColors[colorIndex];
  const bool realistic = IsRealisticAvionics();
  switch (brightnessSwitch) {
    case kBrightDay: curColor = realistic ? ScaleHudColor(symWheelPos, base) : base; break;
    case kBrightAuto: curColor = ScaleHudColor(realistic ? symWheelPos * 0.8f : 0.8f, base); break;
    case kBrightNight: curColor = ScaleHudColor(realistic ? symWheelPos * 0.6f : 0.6f, base); break;
    default: curColor = base; break;
  }
}

// Without a brightness axis the stored colour is returned. With one, each call reads the axis and
// overwrites symWheelPos and curColor, so a position set by other means lasts only until the next
// call.
uint32_t HudClass::GetHudColor() {
  if (!UserInputs.IsJoystickAxis(InputAxis::hudAxisA)) return curColor;
  const float wheel = std::clamp(UserInputs.GetAxisValue(InputAxis::hudAxisA), 0.25f, 1.0f);
  symWheelPos = wheel;
  const uint32_t base = kHudColors[colorIndex];
  switch (brightnessSwitch) {
    case kBrightDay: curColor = ScaleHudColor(wheel, base); break;
    case kBrightAuto:
      // Light of 0.3 gives a factor of 1.0 and darkness 0.6. Light of 0.6 gives 1.4, which relies
      // on ScaleHudColor to hold the bytes at 255.
      curColor = ScaleHudColor(wheel * (avionicshook::AmbientLight() / 0.3f * 0.4f + 0.6f), base);
      break;
    case kBrightNight: curColor = ScaleHudColor(wheel * 0.6f, base); break;
    default: curColor = base; break;
  }
  return curColor;
}

// Takes the colour as given, without the brightness factor. The index is looked up for later
// calculations; a colour outside the table leaves index 0, so the next CalcHudColor returns to the
// first row.
void HudClass::SetHudColor(uint32_t colour) {
  curColor = colour;
  colorIndex = 0;
  for (int i = 0; i < kColors; ++i) {
    if (kHudColors[i] == colour) {
      colorIndex = i;
      break;
    }
  }
}

void HudClass::HudColorStep() {
  colorIndex = (colorIndex + 1) % kColors;
  CalcHudColor();
}

// Changes only the position; the stored colour follows at the next CalcHudColor.
void HudClass::SetSymWheelPos(float position) { symWheelPos = std::clamp(position, 0.5f, 1.0f); }

// All values are written as integers, so the wheel is stored in thousandths: 0.75 is written as
// 750. LoadDefaults divides by 1000 again.
void HudClass::SaveDefaults(platform::ProfileText& file) const {
  const auto set = [&file](const char* key, int value) { file.Set("Hud", key, std::to_string(value)); };
  set("Color", colorIndex);
  set("Scales", scalesSwitch);
  set("Brightness", brightnessSwitch);
  set("FPM", fpmSwitch);
  set("DED", dedSwitch);
  set("Velocity", velocitySwitch);
  set("Alt", altSwitch);
  set("SymWheelPos", static_cast<int>(symWheelPos * 1000.0f));
}

// Each switch is set only if the file yields a value for it between 0 and its top, and otherwise
// keeps its state. Going through member setters applies the level-0 rule to loaded values too.
void HudClass::LoadDefaults(const platform::ProfileText& file) {
  if (const auto v = file.GetIntWithin("Hud", "Color", 0, kColors - 1)) SetHudColor(kHudColors[*v]);
  struct Switch {
    const char* key;
    int top;
    void (HudClass::*set)(int);
  };
  static constexpr Switch kSwitches[6] = {
      {"Scales", kScalesOff, &HudClass::SetScalesSwitch},   {"FPM", kFpmLevel0, &HudClass::SetFPMSwitch},
      {"DED", kDedPfl, &HudClass::SetDEDSwitch},            {"Velocity", kGND, &HudClass::SetVelocitySwitch},
      {"Alt", kAltAuto, &HudClass::SetRadarAltSwitch},      {"Brightness", kBrightNight, &HudClass::SetBrightnessSwitch},
  };
  for (const Switch& s : kSwitches) {
    if (const auto v = file.GetIntWithin("Hud", s.key, 0, s.top)) (this->*s.set)(*v);
  }
  // A missing entry counts as 500, which is the lowest wheel position, 0.5.
  const float wheel = static_cast<float>(file.GetInt("Hud", "SymWheelPos", 500)) / 1000.0f;
  SetSymWheelPos(std::max(std::min(wheel, 1.0f), 0.5f));
}

// The input is in tenths of a HUD unit: -3 puts the reticle at -0.3. It can go no higher than the
// boresight and no lower than -0.55.
void HudClass::SetManualReticle(float tenths) { manReticleY = std::clamp(tenths / 10.0f, -0.55f, BoresightY()); }

// Window texts.

void HudClass::DrawWindowString(int n, const char* text, int flags) {
  if (display == nullptr || n < 0 || n >= kWindows || text == nullptr) return;
  const HudWindow& w = windows[n];
  const float top = w.y + w.height / 2.0f;
  // The sign of x picks the edge the text hangs on, so it grows toward the middle of the HUD.
  // Window 10 starts at 0.55 with width 0.25, so its text ends at 0.80. Near zero the text is
  // centred on x itself and the width plays no part.
  if (w.x > 0.01f) {
    display->TextTopRight(w.x + w.width, top, text, flags);
  } else if (w.x < -0.01f) {
    display->TextTopLeft(w.x, top, text, flags);
  } else {
    display->TextTopCentre(w.x, top, text, flags);
  }
}

// The reconnaissance camera.

SimBaseClass* HudClass::IsInReconView(int typeIndex, SimBaseClass* object, SimBaseClass* viewer) const {
  if (object == nullptr || viewer == nullptr) return nullptr;
  NotBuiltYet("ClassTableEntry visibility figure");
  (void)typeIndex;
  // Until the class table carries the figure the distance limit is the largest the figure allows.
  const float visibility = 65535.0f;
  const float ox = static_cast<float>(object->XPos()), oy = static_cast<float>(object->YPos());
  const float dx = ox - static_cast<float>(viewer->XPos());
  const float dy = oy - static_cast<float>(viewer->YPos());
  // The object's height is taken as that of the terrain under it, not its own z.
  const float dz = simhook::GroundLevel(ox, oy) - static_cast<float>(viewer->ZPos());
  const float range = std::sqrt(dx * dx + dy * dy + dz * dz);
  // Written as a negated test so that a range that is not a number is turned away as well.
  if (!(range < visibility * 3279.98f)) return nullptr;
  if (!simhook::TerrainLineOfSight(viewer, object)) return nullptr;
  // The angle limits apply only when the viewer is the ownship; for another viewer distance and
  // line of sight decide.
  if (viewer == ownship) {
    // The direction in the viewer's frame from its yaw and pitch.
    const float yaw = viewer->Yaw(), pitch = viewer->Pitch();
    const float cy = std::cos(yaw), sy = std::sin(yaw), cp = std::cos(pitch), sp = std::sin(pitch);
    // Undoes yaw, then pitch; roll is left out, so banking does not move the field of view. With z
    // downward, a point 1000 ahead and 1000 below a level viewer has an elevation of -45 degrees.
    const float forward = (dx * cy + dy * sy) * cp - dz * sp;
    const float right = -dx * sy + dy * cy;
    const float down = (dx * cy + dy * sy) * sp + dz * cp;
    // A point abeam or behind is dropped before its angles are worked out.
    if (forward <= 0.0f) return nullptr;
    const float azimuth = std::atan2(right, forward) / kDegToRad;
    const float elevation = std::atan2(-down, std::sqrt(forward * forward + right * right)) / kDegToRad;
    // The offset tilts the centre of the view and the half width applies to both axes. With an
    // offset of -10 and a half width of 5, elevations from -15 to -5 pass.
    if (std::fabs(elevation - g_fReconCameraOffset) > g_fReconCameraHalfFOV) return nullptr;
    if (std::fabs(azimuth) > g_fReconCameraHalfFOV) return nullptr;
  }
  return object;
}

// The display starts in the first table colour, whatever curColor holds.
void HudClass::DisplayInit(ImageBuffer* image) { MakeOwnDisplay(image, kHudColors[0]); }
