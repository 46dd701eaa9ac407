// The debug pages over the frame: the version, the camera's place and view state, the player's
// aerodynamic figures and flaps; and the positional sound factor the engines ask for.
#include <cmath>
#include <cstdio>
#include <string>

#include "app/ConfigVars.h"
#include "app/ProgramState.h"
#include "app/Version.h"
#include "graphics/otw/RenderOTW.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/airframe/AeroData.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/OTWDriverTexts.h"
#include "sim/cockpit/panels/CPPanel.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/core/objects/SimDriver.h"
#include "vu/Vu.h"
#include "vu/core/VuEntity.h"

namespace {

// Camera X and Y are divided by this, while Z stays undivided; an X of 327998 prints as 100.00.
constexpr double kFeetPerGridUnit = 3279.98;
constexpr double kDegrees = 57.2957795;
constexpr float kLineStep = 0.035f;
// The character after the test version's numbers: a build of our own tree.
constexpr char kTestSuffix = 'c';

// Turns a yaw in radians into degrees from 0 up to but not including 360. The loops add or take
// whole turns, so a yaw several turns out still lands in range: -pi/2 gives -90, then 270.
double HeadingDegrees(float yaw) {
  double heading = yaw * kDegrees;
  while (heading < 0.0) heading += 360.0;
  while (heading >= 360.0) heading -= 360.0;
  return heading;
}

// Lines written downwards from a start, right-aligned or left-aligned.
class Lines {
 public:
  // The renderer is borrowed and used without a null check, so callers test it before they build a
  // Lines.
  Lines(RenderOTW* r, float x, float y, bool right) : r_(r), x_(x), y_(y), right_(right) {}
  // Writes one formatted line at the cursor, then moves the cursor down. The arguments go straight
  // to a printf format, so their types must match it; hence the casts to double at the calls.
  template <typename... Args>
  void Put(const char* format, Args... args) {
    char line[160];
    // Text beyond 159 characters is cut off, never written past the buffer.
    std::snprintf(line, sizeof line, format, args...);
    if (right_) {
      r_->TextTopRight(x_, y_, line);
    } else {
      r_->TextTopLeft(x_, y_, line);
    }
    // Stepping after drawing puts the first line exactly at the start position; from 0.9 the
    // second sits at 0.865.
    y_ -= kLineStep;
  }
  // Starts a new block elsewhere and may change its alignment. The colour belongs to the renderer,
  // so the caller sets that separately.
  void MoveTo(float x, float y, bool right) {
    x_ = x;
    y_ = y;
    right_ = right;
  }

 private:
  RenderOTW* r_;
  float x_, y_;
  bool right_;
};

// Gives the player's aircraft only while it is the view object and has an airframe, otherwise
// null. Callers can therefore use theAirframe without testing it again.
const AircraftClass* PlayerAircraftInView(const OTWDriverClass& driver) {
  auto* player = dynamic_cast<const AircraftClass*>(SimDriver.PlayerEntity());
  if (player == nullptr || driver.viewObject != static_cast<const VuEntity*>(player)) return nullptr;
  return player->theAirframe != nullptr ? player : nullptr;
}

}  // namespace

// Mode 2 adds the third number and the suffix, any other mode stops at the minor number. With
// numbers 1, 7 and 3 the results are "1.07.3c" and "1.07".
std::string OTWDriverClass::VersionText(int mode) {
  char text[64];
  if (mode == 2) {
    std::snprintf(text, sizeof text, "%d.%02d.%d%c", kVersionMajor, kVersionMinor, kVersionThird, kTestSuffix);
  } else {
    std::snprintf(text, sizeof text, "%d.%02d", kVersionMajor, kVersionMinor);
  }
  return text;
}

void OTWDriverClass::ShowVersion() {
  if (renderer == nullptr || versionDisplay == 0) return;
  renderer->SetColor(kTextGreen);
  renderer->TextTopLeft(-0.9f, 0.9f, VersionText(versionDisplay).c_str());
}

void OTWDriverClass::ShowCameraDebug() {
  if (renderer == nullptr || eyeFlyEntity == nullptr) return;
  const VuEntity& eye = *eyeFlyEntity;
  renderer->SetColor(kTextGreen);
  // One cursor serves the whole page, so each optional block below shifts whatever is written
  // after it.
  Lines lines(renderer, 0.95f, 0.9f, true);
  lines.Put("      X = %10.2f", eye.XPos() / kFeetPerGridUnit);
  lines.Put("      Y = %10.2f", eye.YPos() / kFeetPerGridUnit);
  lines.Put("      Z = %10.2f", eye.ZPos());
  lines.Put("Heading = %10.2f", HeadingDegrees(eye.Yaw()));
  lines.Put("  Pitch = %10.2f", eye.Pitch() * kDegrees);
  lines.Put("   Roll = %10.2f", eye.Roll() * kDegrees);
  // The bits of g_nCockpitDebug combine, and none counts unless g_bActivateDebugStuff is set: 1 is
  // the view state, 2 the aircraft's figures, 4 the panel neighbours. A value of 5 shows the first
  // and the last.
  if (g_bActivateDebugStuff && (g_nCockpitDebug & 1) != 0) {
    renderer->SetColor(kTextYellow);
    // The cursor stays on the left from here on, so the later blocks continue under this one.
    // Without bit 1 they follow the roll line on the right, at 0.69.
    lines.MoveTo(-0.95f, 0.7f, false);
    lines.Put("%s", ViewModeName(viewMode));
    lines.Put("Stop state = %d, Glance = %d, FOV = %f", stopState, glanceState, fieldOfView * kDegrees);
    lines.Put("azDir / Pan = %7.2f / %7.2f", azDir * kDegrees, eyePan * kDegrees);
    lines.Put("elDir / Tilt= %7.2f / %7.2f", elDir * kDegrees, eyeTilt * kDegrees);
    lines.Put("Mouse X/Y = %5d / %5d", Program().simMouseX.load(), Program().simMouseY.load());
    if (cockpit != nullptr && cockpit->GetActivePanel() != nullptr) lines.Put("Panel = %d", cockpit->ActivePanelId());
  }
  if (g_bActivateDebugStuff && (g_nCockpitDebug & 2) != 0) {
    const auto* player = dynamic_cast<const AircraftClass*>(SimDriver.PlayerEntity());
    if (player != nullptr && player->theAirframe != nullptr) {
      lines.Put("Fuel Flow = %10.2f", static_cast<double>(player->theAirframe->fuelFlow));
      lines.Put("RPM = %10.5f", static_cast<double>(player->theAirframe->rpm));
      lines.Put("Strength = %10.3f", static_cast<double>(player->Strength()));
    }
  }
  // This draws at fixed places of its own and leaves the cursor of this page alone.
  if (g_bActivateDebugStuff && (g_nCockpitDebug & 4) != 0) ShowPanelNeighbours();
  // The view state block may have left the renderer yellow.
  renderer->SetColor(kTextGreen);
  lines.Put("VU2 X = %20.10f", eye.XPos());
  lines.Put("VU2 Y = %20.10f", eye.YPos());
  lines.Put("VU2 Z = %20.10f", eye.ZPos());
}

// The 2D panel's neighbours at the screen edge of their direction (up first, clockwise); the tilted
// neighbour beside it when it differs.
void OTWDriverClass::ShowPanelNeighbours() {
  const CPPanel* panel = cockpit != nullptr ? cockpit->GetActivePanel() : nullptr;
  if (panel == nullptr || renderer == nullptr) return;
  // The index is the direction used by adjacent and further: 0 is up, 2 right, 4 down, 6 left. The
  // order here must match those arrays.
  static constexpr float kEdges[8][2] = {{0.0f, 0.95f},  {0.85f, 0.95f},  {0.85f, 0.0f},  {0.85f, -0.9f},
                                         {0.0f, -0.9f},  {-0.95f, -0.9f}, {-0.95f, 0.0f}, {-0.95f, 0.95f}};
  for (int i = 0; i < 8; ++i) {
    // A negative entry means no neighbour that way, and its tilted one is then not shown either.
    if (panel->adjacent[i] < 0) continue;
    char text[32];
    // A neighbour 5 with a tilted neighbour 9 reads "5 T:9"; if both are 5, or the tilted one is
    // negative, it reads "5".
    if (panel->further[i] >= 0 && panel->further[i] != panel->adjacent[i]) {
      std::snprintf(text, sizeof text, "%d T:%d", panel->adjacent[i], panel->further[i]);
    } else {
      std::snprintf(text, sizeof text, "%d", panel->adjacent[i]);
    }
    renderer->TextTopLeft(kEdges[i][0], kEdges[i][1], text);
  }
}

void OTWDriverClass::ShowAeroDebug() {
  // The page is empty when the view is on another object, even if the player is flying.
  const AircraftClass* player = PlayerAircraftInView(*this);
  if (renderer == nullptr || player == nullptr) return;
  const AirframeClass& af = *player->theAirframe;
  renderer->SetColor(kTextGreen);
  Lines lines(renderer, 0.95f, 0.65f, true);
  const auto d = [](float value) { return static_cast<double>(value); };
  lines.Put("Cd %8.4f Cl %8.4f Cy %8.4f Mu %8.4f", d(af.cdrag), d(af.clift), d(af.cy), d(af.mu));
  lines.Put("XDrag %6.4f Thrust %8.1f Mass %8.1f", d(af.dragIndex), d(af.thrustCmd), d(af.mass));
  // The lift figure is nzcgs with its sign turned, so -1 shows as 1.00.
  lines.Put("AoABias %5.2f Lift %5.2f Down %6.4f", d(af.alpha1g), d(-af.nzcgs), d(af.nzcgb));
  lines.Put("AOA %5.2f Tef %10.4f Lef %10.4f", d(af.alpha), d(af.tefPos), d(af.lefPos));
  lines.Put("GsAvail %2.3f  MaxGs %2.3f curMaxGs %2.3f", d(af.gsLimit), d(af.maxGs), d(af.curMaxGs));
}

void OTWDriverClass::ShowFlapsDebug() {
  if (!g_bShowFlaps) return;
  const AircraftClass* player = PlayerAircraftInView(*this);
  if (renderer == nullptr || player == nullptr) return;
  const AirframeClass& af = *player->theAirframe;
  // Flaps the pilot has (the scheduled kind, trailing-edge kind 1); automatic ones are the FCS's.
  if (af.auxaeroData == nullptr || af.auxaeroData->hasTef != 1) return;
  char line[96];
  // The flap figures are the largest angle times the current position: a largest angle of 20 at
  // position 0.5 prints 10.
  std::snprintf(line, sizeof line, "AOA %5.2f Flaps %3.0f Lef %3.0f", static_cast<double>(af.alpha),
                static_cast<double>(af.auxaeroData->tefMaxAngle * af.tefPos),
                static_cast<double>(af.auxaeroData->lefMaxAngle * af.lefPos));
  renderer->SetColor(kTextGreen);
  renderer->TextTopLeft(-0.95f, 0.9f, line);
}

float OTWDriverClass::GetSoundFactor(float, float, float, float, float, float) { return 1.0f; }
