// The camera of the cockpit views, the focus point every camera starts from, the field of view and
// the objects' transforms.
#include <vector>
#include <algorithm>
#include <iterator>

#include "app/ConfigVars.h"
#include "app/NamedCriticalSection.h"
#include "app/log/NotBuiltYet.h"
#include "graphics/otw/RViewPoint.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/render/Matrix.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/airframe/AeroData.h"
#include "sim/cockpit/CameraMath.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/cockpit/HeadPanelSwitch.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/SimLoop.h"
#include "sim/core/objects/SimMover.h"
#include "sim/input/HeadTracker.h"

namespace {

constexpr float kDegreesToRadians = 0.0174533f;

// The head tracker's panel switching lives for the whole run.
HeadPanelTracking headPanelTracking;
// Time of the last head tracker poll, kept between calls to limit the rate of panel switching.
uint32_t lastHeadPanelCheck = 0;
float headYaw = 0.0f, headPitch = 0.0f;  // as last read from the tracker

}  // namespace

// --- Field of view ---

void OTWDriverClass::SetFOV(float radians) {
  fieldOfView = radians;
  const float applied = viewMode == Mode2DCockpit ? radians : radians * FOVAspectFactor(radians);
  if (renderer != nullptr) renderer->SetFOV(applied);
}

// --- Transforms ---

void OTWDriverClass::GetObjectTransformD(const SimBaseClass* object, double position[3], float rotation[3][3]) const {
  position[0] = object->XPos();
  position[1] = object->YPos();
  position[2] = object->ZPos();
  const float* m = object->Dmx();
  for (int i = 0; i < 3; ++i) {
    // Transposes while copying: rotation[0][1] comes from m[3], not m[1].
    for (int j = 0; j < 3; ++j) rotation[i][j] = m[j * 3 + i];
  }
}

// The single precision form. A float near 1,000,000 has steps of 0.0625, so code that needs finer
// positions should use GetObjectTransformD.
void OTWDriverClass::GetObjectTransform(const SimBaseClass* object, float position[3], float rotation[3][3]) {
  double exact[3];
  OTWDriver.GetObjectTransformD(object, exact, rotation);
  for (int i = 0; i < 3; ++i) position[i] = static_cast<float>(exact[i]);
}

// Fills the viewObjectRot that EyeOffsetInWorld and CockpitCamera use. Neither refreshes it, so it
// must be up to date before they run.
void OTWDriverClass::UpdateViewObjectRotation() {
  if (viewObject == nullptr) return;
  RotationFromAngles(viewObject->Pitch(), viewObject->Roll(), viewObject->Yaw(), viewObjectRot);
}

// --- Eye and focus point ---

bool OTWDriverClass::AircraftEyeOffsets(const VuEntity* object, float* fwd, float* up, float* left) {
  const auto* aircraft = dynamic_cast<const AircraftClass*>(object);
  if (aircraft == nullptr || aircraft->theAirframe == nullptr || aircraft->theAirframe->auxaeroData == nullptr) return false;
  const AuxAeroData& aux = *aircraft->theAirframe->auxaeroData;
  *fwd = aux.EyeFromCGfwd;
  *up = aux.EyeFromCGup;
  *left = aux.EyeFromCGleft;
  return true;
}

// Only the player's own aircraft gets its real eye point. Any other object, null included, gets 15
// forward and 3 up.
void OTWDriverClass::EyeOffsets(const VuEntity* object, float* fwd, float* up, float* left) {
  const VuEntity* player = static_cast<const VuEntity*>(SimDriver.PlayerEntity());
  if (object != nullptr && object == player && AircraftEyeOffsets(object, fwd, up, left)) return;
  *fwd = 15.0f;
  *up = 3.0f;
  *left = 0.0f;
}

// Turns the offset with viewObjectRot whatever object is passed, so the result fits the view
// object. With aircraftOnly set, an object without eye data gives zero and not the default offset.
void OTWDriverClass::EyeOffsetInWorld(const VuEntity* object, bool aircraftOnly, double out[3]) const {
  float fwd = 0.0f, up = 0.0f, left = 0.0f;
  if (aircraftOnly) {
    if (!AircraftEyeOffsets(object, &fwd, &up, &left)) {
      out[0] = out[1] = out[2] = 0.0;
      return;
    }
  } else {
    EyeOffsets(object, &fwd, &up, &left);
  }
  // Body axes run forward, right and down, hence the two minus signs: the default eye becomes (15,
  // 0, -3).
  const float body[3] = {fwd, -left, -up};
  for (int i = 0; i < 3; ++i) {
    out[i] = viewObjectRot[i][0] * body[0] + viewObjectRot[i][1] * body[1] + viewObjectRot[i][2] * body[2];
  }
}

void OTWDriverClass::UpdateFocusPoint() {
  if (viewObject == nullptr) return;
  const double x = viewObject->XPos(), y = viewObject->YPos(), z = viewObject->ZPos();
  if (eyeFlyEntity != nullptr) {
    eyeFlyEntity->SetPosition(x, y, z);
    eyeFlyEntity->SetYPR(viewObject->Yaw(), viewObject->Pitch(), viewObject->Roll());
  }
  focusPoint[0] = x;
  focusPoint[1] = y;
  focusPoint[2] = z;
  const float approx = GetApproxGroundLevel(static_cast<float>(x), static_cast<float>(y));
  // Taken before the usability test, so that the test and the ground query happen under one hold
  // of the lock.
  const NamedLockGuard guard(updateLock);
  // z grows downwards, so this goes on only when the object is less than 100 above the approximate
  // ground. With ground at -500, z = -550 gives -50 and goes on, while z = -700 gives -200 and
  // stops.
  if (!MainViewpointUsable() || !(z - approx > -100.0)) return;
  const float level = viewpoint->GetGroundLevel(x, y);
  // An object at or under the exact ground has its focus raised to 5 above it: level -500 and z
  // -498 give -505. The object itself is not moved.
  if (level <= z) focusPoint[2] = level - 5.0f;
}

// --- Cockpit camera ---


namespace {

// Copies the panel's values, so the choice below works on plain data and not on the cockpit's
// panels. Both arrays in PanelAim must be at least as long as those of CPPanel.
PanelAim AimOf(const CPPanel& panel) {
  PanelAim aim{panel.idNum, panel.pan, panel.tilt, {}, {}};
  std::copy(std::begin(panel.adjacent), std::end(panel.adjacent), aim.adjacent);
  std::copy(std::begin(panel.further), std::end(panel.further), aim.further);
  return aim;
}

}  // namespace

void OTWDriverClass::HeadTrackerPanelSwitching() {
  if (!HeadTrackerOn()) return;
  const uint32_t now = gRealTimeMs.load();
  // The signed difference keeps the wait right when the millisecond counter wraps. With the last
  // check at 0xFFFFFFF0 and a rate of 100 the next is due at 84, and 0xFFFFFFFF gives -85, so it
  // still waits.
  if (static_cast<int32_t>(now - (lastHeadPanelCheck + static_cast<uint32_t>(g_nTrackIRCommandRate))) < 0) return;
  lastHeadPanelCheck = now;
  HeadTrackerAngles(&headYaw, &headPitch);
  std::vector<PanelAim> panels;
  PanelAim activeAim;
  const PanelAim* active = nullptr;
  if (cockpit != nullptr) {
    for (int i = 0; i < cockpit->PanelCount(); ++i) {
      if (const CPPanel* panel = cockpit->GetPanel(i)) panels.push_back(AimOf(*panel));
    }
    // active points at the local copy, and stays null when there is no active panel.
    if (const CPPanel* panel = cockpit->GetActivePanel()) activeAim = AimOf(*panel), active = &activeAim;
  }
  // Goes in and out: the choice may change the hold, so it is written back below.
  bool hold = HeadTrackerManualPanelHold();
  const int chosen = HeadTrackerChoosePanel(headPanelTracking, headYaw, headPitch, &hold, active, panels.data(),
                                            static_cast<int>(panels.size()), HeadTrackerDataValid(),
                                            g_fTrackIR2DChangeTriggerDegrees * kDegreesToRadians);
  SetHeadTrackerManualPanelHold(hold);
  // -1 means that the present panel stays.
  if (chosen != -1 && cockpit != nullptr) cockpit->SetActivePanel(chosen);
}

void OTWDriverClass::ReadHeadTracker() {
  headTracking = HeadTrackerOn() ? 1 : 0;
  // With the tracker off, the last angles stay in place and headTracking tells whether to use
  // them.
  if (headTracking != 0) HeadTrackerAngles(&trackerYaw, &trackerPitch);
}

// The focus point and eye offset come first because every mode here starts from them; the modes
// differ in how the camera is turned.
void OTWDriverClass::CockpitCamera(float dt) {
  UpdateFocusPoint();
  EyeOffsetInWorld(viewObject, false, cameraOffset);
  switch (viewMode) {
    case Mode2DCockpit:
      HeadTrackerPanelSwitching();
      SetHeadRotation(0, 1, eyePan, eyeTilt, 0.0f);
      MatrixMult(viewObjectRot, headMatrix, cameraRot);
      return;
    case Mode3DCockpit:
      ReadHeadTracker();
      CockpitHeadLook(dt);
      return;
    case ModePadlockF3:
      // With bit 4 set, moving the view by hand leaves the padlock for the 3D cockpit.
      if ((g_nPadlockMode & 4) != 0 && (azDir != 0.0f || elDir != 0.0f)) {
        // Saved across the mode change, which may reset them, so that the view goes on from where
        // the padlock was looking.
        const float az = azDir, el = elDir, pan = eyePan, tilt = eyeTilt, roll = eyeRoll;
        glanceSaved = 0;
        SetOTWDisplayMode(Mode3DCockpit);
        azDir = az;
        elDir = el;
        eyePan = pan;
        eyeTilt = tilt;
        eyeRoll = roll;
        return;
      }
      UpdatePadlockTimers(dt);
      PadlockCamera(dt);
      return;
    default:
      // Any other mode looks straight along the view object, without a head rotation.
      for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) cameraRot[r][c] = viewObjectRot[r][c];
      }
      return;
  }
}
