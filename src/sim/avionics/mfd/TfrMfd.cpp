// TfrMfd: the terrain-following radar's page over the pod's terrain view.
#include <cstdio>

#include "app/ConfigVars.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/render/Display2D.h"
#include "graphics/render/PanelDisplay3D.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/ScopedFont.h"
#include "sim/avionics/mfd/MfdPageLayer.h"
#include "sim/avionics/mfd/NavPodPages.h"
#include "sim/avionics/navpod/NavPod.h"
#include "sim/core/objects/SimDriver.h"

namespace {

// Scales the radian angles of the pod, roll and gamma, for the debug rows.
constexpr float kDegrees = 57.29578f;

}  // namespace

// Indexed by the pod's mode value, so the order must follow the NavPodClass mode constants.
// DrawLabels reads it for both the current mode and the five mode buttons, and its range check
// repeats the length of 5.
const char* const TfrMfd::kModeNames[5] = {"ECCM", "LP1", "WX", "STBY", "NORM"};
const char* const TfrMfd::kRideNames[3] = {"SOFT", "MED", "HARD"};

// The old display is dropped before the checks, so a call with a null image or without a main
// viewpoint still ends the previous view. The new one is built in a local and moved into
// privateDisplay once its viewpoint, colour and field of view are set.
void TfrMfd::DisplayInit(ImageBuffer* image) {
  DisplayExit();
  RViewPoint* viewpoint = avionicshook::MainViewpoint();
  if (image == nullptr || viewpoint == nullptr) return;
  auto view = std::make_unique<RenderOTW>();
  view->Setup(image, viewpoint);
  view->SetColor(kGreen);
  view->SetFOV(kViewFov);
  privateDisplay = std::move(view);
}

void TfrMfd::Display(Display2D* renderer) {
  display = renderer;
  if (renderer == nullptr) return;
  auto* aircraft = dynamic_cast<AircraftClass*>(SimDriver.PlayerEntity());
  if (aircraft == nullptr || aircraft->theAirframe == nullptr) return;
  const AuxAeroData* aux = aircraft->theAirframe->auxaeroData;
  // Everything below dereferences gNavPod, so this branch is also the guard for a null pod,
  // besides covering aircraft whose data gives them no TFR.
  if (aux == nullptr || aux->Has_TFR <= 0 || gNavPod == nullptr) {
    {
      // The inner block ends the font object's life before the cue and the bottom labels are
      // drawn, so the large "Off" font covers these two lines alone.
      const ScopedFont font(avionicshook::MfdOffFont());
      renderer->TextMiddleCentre(0.0f, 0.25f, "TFR");
      renderer->TextMiddleCentre(0.0f, 0.0f, "Off");
    }
    mfdpage::DrawBullseyeOrCue(renderer, aircraft);
    mfdpage::BottomRowLabels(*this);
    return;
  }
  // The terrain goes first because the symbology has to lie over it. A PanelDisplay3D renderer
  // gets the symbology without the terrain, and DrawTerrainView also returns at once for a
  // renderer that is not a RenderOTW.
  if (dynamic_cast<PanelDisplay3D*>(renderer) == nullptr) DrawTerrainView(renderer, *aircraft);
  renderer->SetColor(GetColor(0));
  DrawScales(*gNavPod);
  DrawLabels(*gNavPod, *aircraft);
  // The rows need both the page's own toggle (button 2) and the global setting. They take the
  // place of the warning, which would otherwise be drawn among them.
  if (debug && g_bLantDebug) {
    DrawDebugRows(*gNavPod);
  } else {
    DrawWarning(*gNavPod, *aircraft);
  }
}

void TfrMfd::DrawTerrainView(Display2D* renderer, const AircraftClass& aircraft) {
  auto* view = dynamic_cast<RenderOTW*>(renderer);
  if (view == nullptr) return;
  const float yaw = aircraft.Yaw(), nose = aircraft.Pitch(), bank = aircraft.Roll();
  double camera[3];
  NavPodClass::CameraOffset(&aircraft, yaw, nose, bank, camera);
  float rotation[3][3];
  NavPodClass::AttitudeRotation(yaw, nose, bank, rotation);
  // The scene is drawn between a FinishFrame and a later StartFrame, apart from the page's own
  // drawing. The sequence has to end on StartFrame, since Display goes on to draw scales and
  // labels through the same renderer.
  view->FinishFrame();
  if (g_bTFRWhiteCloudFix) view->StartFrame();
  view->DrawScene(camera, rotation);
  view->DrawFogOverlay();
  view->FinishFrame();
  view->StartFrame();
}

void TfrMfd::DrawScales(const NavPodClass& pod) {
  display->Line(0.58f, 0.75f, 0.9f, 0.75f);
  // Five ticks 0.08 apart run from 0.58 to 0.90, the ends of the line above.
  for (int i = 0; i < 5; ++i) {
    const float x = 0.58f + static_cast<float>(i) * 0.08f;
    display->Line(x, 0.75f, x, 0.8f);
  }
  // The pointer is centred on the scale: a scan of -1 puts it at 0.58, 0 at 0.74 and +1 at 0.90.
  // The value is not clamped here, so a larger scan would run past the end ticks.
  const float pointer = 0.74f + pod.scan * 0.16f;
  display->Line(pointer, 0.81f, pointer, 0.83f);
  display->Line(-0.95f, -0.85f, 0.9f, -0.85f);
  // Eight ticks make seven gaps, and 7 * 0.2642857 = 1.85 is the length of the line from -0.95 to
  // 0.9.
  for (int i = 0; i < 8; ++i) {
    const float x = -0.95f + static_cast<float>(i) * 0.2642857f;
    display->Line(x, -0.85f, x, -0.8f);
  }
}

void TfrMfd::DrawLabels(const NavPodClass& pod, const AircraftClass& aircraft) {
  // A mode outside the table reads as STBY, and a ride outside its table reads as the first name,
  // so neither can index past the arrays. The highlight at the bottom compares the raw mode, so an
  // out-of-range one marks no button.
  const int mode = pod.mode >= 0 && pod.mode < 5 ? pod.mode : NavPodClass::STBY;
  LabelButton(0, kModeNames[mode]);
  LabelButton(1, kRideNames[pod.ride >= 0 && pod.ride < 3 ? pod.ride : 0]);
  LabelButton(3, aircraft.autopilotType == AircraftClass::kTerrainFollowing ? "ON" : "OFF");
  LabelButton(4, "CHN1");
  static const char* const kClearanceNames[5] = {"1000", "500", "300", "200", "VLC"};
  // Label i and kClearances[i] must describe the same setting, because PushButton stores
  // kClearances[button - 5] for the same button. A clearance that is not in the table matches none
  // of the labels.
  for (int i = 0; i < 5; ++i) LabelButton(5 + i, kClearanceNames[i], nullptr, pod.clearance == kClearances[i]);
  mfdpage::BottomRowLabels(*this);
  // The button order from 15 to 19, which differs from the order of kModeNames. It must agree with
  // cases 15 to 19 in PushButton, or a button would set another mode than its label shows.
  static const int kModeButtons[5] = {NavPodClass::ECCM, NavPodClass::WX, NavPodClass::STBY, NavPodClass::LP1,
                                      NavPodClass::NORM};
  for (int i = 0; i < 5; ++i) LabelButton(15 + i, kModeNames[kModeButtons[i]], nullptr, pod.mode == kModeButtons[i]);
}

void TfrMfd::DrawDebugRows(const NavPodClass& pod) {
  // Fifteen single rows plus three obstacle rows fill the 18. A new row needs this size, the
  // obstacle offset of 15 and the drawing loop changed together; a text over 47 characters is cut,
  // not overrun.
  char rows[18][48];
  const auto d = [](float v) { return static_cast<double>(v); };
  std::snprintf(rows[0], sizeof rows[0], "HoldAlt %.0f ft", d(pod.holdAlt));
  std::snprintf(rows[1], sizeof rows[1], "GndAlt %.0f ft", d(pod.groundAlt));
  std::snprintf(rows[2], sizeof rows[2], "GndDist %.0f ft", d(pod.groundDist));
  std::snprintf(rows[3], sizeof rows[3], "Eva %d", pod.evasion);
  std::snprintf(rows[4], sizeof rows[4], "TurnR %.0f ft", d(pod.turnRadius));
  std::snprintf(rows[5], sizeof rows[5], "minR %.0f ft", d(pod.minRadius));
  std::snprintf(rows[6], sizeof rows[6], "safeD %.0f ft", d(pod.safeDist));
  std::snprintf(rows[7], sizeof rows[7], "GndDist2 %.0f ft /%.1f", d(pod.lookDist), d(pod.lookAngle));
  std::snprintf(rows[8], sizeof rows[8], "PIDMX %.3f", d(pod.pidMax));
  std::snprintf(rows[9], sizeof rows[9], "PIDer %.3f", d(pod.pidError));
  std::snprintf(rows[10], sizeof rows[10], "PIDOut %.3f", d(pod.pidOut));
  std::snprintf(rows[11], sizeof rows[11], "Min/Max G %.1f/%.1f", d(pod.minG), d(pod.maxG));
  std::snprintf(rows[12], sizeof rows[12], "Roll %.5f", d(pod.roll * kDegrees));
  std::snprintf(rows[13], sizeof rows[13], "gammaCorr %.2f", d(pod.gammaCorr));
  std::snprintf(rows[14], sizeof rows[14], "gamma %.2f", d(pod.gamma * kDegrees));
  for (int i = 0; i < 3; ++i) {
    std::snprintf(rows[15 + i], sizeof rows[15 + i], "f%dHt/Dist %.0f / %.0f", i + 1, d(pod.obstacleHeight[i]),
                  d(pod.obstacleDist[i]));
  }
  // Rows are 1/11 apart, from about 0.836 for row 0 down to about -0.709 for row 17.
  for (int i = 0; i < 18; ++i) display->TextMiddleCentre(0.0f, 0.8363636f - static_cast<float>(i) * 0.0909091f, rows[i]);
}

void TfrMfd::DrawWarning(const NavPodClass& pod, const AircraftClass& aircraft) {
  if (aircraft.rfSwitch == AircraftClass::kRFSilent) return;
  const char* text = nullptr;
  // The clock bit splits time into two phases. FLY UP or OBSTACLE shows in one and SLOW in the
  // other, so an evasion and a slow warning that hold together alternate in the same place, while
  // a single one blinks.
  if ((gSimElapsedMs.load() & kSlowBlink) != 0) {
    if (pod.evasion == NavPodClass::kFlyUp) text = "FLY UP";
    if (pod.evasion == NavPodClass::kObstacle) text = "OBSTACLE";
  } else if (pod.slow != 0) {
    text = "SLOW";
  }
  if (text != nullptr) display->TextMiddleCentre(0.0f, 0.25f, text);
}

void TfrMfd::PushButton(int button, int mfd) {
  // Without a pod every press goes to the common handler, which also keeps the pod dereferences
  // below valid.
  if (gNavPod == nullptr) {
    mfdpage::CommonButton(button, mfd);
    return;
  }
  auto* aircraft = dynamic_cast<AircraftClass*>(SimDriver.PlayerEntity());
  switch (button) {
    case 0: gNavPod->StepMode(); return;
    case 1: gNavPod->StepRide(); return;
    case 2: debug = !debug; return;
    case 3:
      if (aircraft != nullptr) {
        // The button toggles between terrain following and off; from any other autopilot type it
        // goes to terrain following. lastapType is kept equal to the type just set.
        const int next = aircraft->autopilotType == AircraftClass::kTerrainFollowing ? AircraftClass::kAPOff
                                                                                      : AircraftClass::kTerrainFollowing;
        aircraft->SetAutopilot(next);
        aircraft->lastapType = next;
      }
      return;
    case 5: case 6: case 7: case 8: case 9: gNavPod->clearance = kClearances[button - 5]; return;
    case 15: gNavPod->mode = NavPodClass::ECCM; return;
    case 16: gNavPod->mode = NavPodClass::WX; return;
    case 17: gNavPod->mode = NavPodClass::STBY; return;
    case 18: gNavPod->mode = NavPodClass::LP1; return;
    case 19: gNavPod->mode = NavPodClass::NORM; return;
    default: mfdpage::CommonButton(button, mfd); return;
  }
}
