#pragma once
// What the up-front controls read and write of the avionics above them: the HUD's terrain-following
// advisory altitude (feet MSL, the ALOW page's TF ADV row) and the course set on the cockpit's
// horizontal situation instrument (degrees, the T-ILS page). The avionics register the answers at
// start-up; unset, the advisory reads 0 and is not stored, the course reads 0, each reported once
// as not built yet.
class AircraftClass;

struct IcpHooks {
  int (*tfAdvisory)() = nullptr;
  void (*setTfAdvisory)(int feet) = nullptr;
  float (*hsiCourse)() = nullptr;
  // The HUD's required speed of the steerpoint: its ground speed in knots, or its raw required
  // speed (unset: 0).
  float (*hudRequiredSpeed)(bool ground) = nullptr;
  // Whether front MFD 0 or 1 shows the FCR page in an air-to-ground radar mode (unset: false).
  bool (*frontMfdGroundRadar)() = nullptr;
  // The aircraft's fire control computer's designated ground point (feet); false without a
  // computer (unset: false).
  bool (*groundAimPoint)(const AircraftClass* aircraft, float* x, float* y) = nullptr;
  // The aircraft's fire control computer's steerpoint source (0 the flight plan, 1 DLINK, 2 MARK;
  // unset: 0).
  int (*steerpointSource)(const AircraftClass* aircraft) = nullptr;
  // A cockpit button lit (state 1) or not (0) (unset: nothing).
  void (*setButtonState)(void* button, int state) = nullptr;
  // The HUD's DED repeat switch: 0 the DED rows, 1 off, 2 the fault list (unset: 0).
  int (*dedSwitch)() = nullptr;
};

void SetIcpHooks(const IcpHooks& hooks);
IcpHooks CurrentIcpHooks();

namespace icphook {
int TfAdvisory();
void SetTfAdvisory(int feet);
float HsiCourse();
float HudRequiredSpeed(bool ground);
bool FrontMfdGroundRadar();
bool GroundAimPoint(const AircraftClass* aircraft, float* x, float* y);
int SteerpointSource(const AircraftClass* aircraft);
void SetButtonState(void* button, int state);
int DedSwitch();
}  // namespace icphook
