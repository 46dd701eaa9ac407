#pragma once
// What the up-front controls read and write of the avionics above them: the HUD's terrain-following
// advisory altitude (feet MSL, the ALOW page's TF ADV row) and the course set on the cockpit's
// horizontal situation instrument (degrees, the T-ILS page). The avionics register the answers at
// start-up; unset, the advisory reads 0 and is not stored, the course reads 0, each reported once
// as not built yet.
struct IcpHooks {
  int (*tfAdvisory)() = nullptr;
  void (*setTfAdvisory)(int feet) = nullptr;
  float (*hsiCourse)() = nullptr;
};

void SetIcpHooks(const IcpHooks& hooks);
IcpHooks CurrentIcpHooks();

namespace icphook {
int TfAdvisory();
void SetTfAdvisory(int feet);
float HsiCourse();
}  // namespace icphook
