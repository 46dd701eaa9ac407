#include "sim/avionics/icp/IcpHooks.h"

#include "app/log/NotBuiltYet.h"

namespace {
IcpHooks gHooks;
}  // namespace

void SetIcpHooks(const IcpHooks& hooks) { gHooks = hooks; }
IcpHooks CurrentIcpHooks() { return gHooks; }

namespace icphook {

int TfAdvisory() {
  if (gHooks.tfAdvisory != nullptr) return gHooks.tfAdvisory();
  NotBuiltYet("HudClass::TFAdvisory");
  return 0;
}

void SetTfAdvisory(int feet) {
  if (gHooks.setTfAdvisory != nullptr) return gHooks.setTfAdvisory(feet);
  NotBuiltYet("HudClass::SetTFAdvisory");
}

float HsiCourse() {
  if (gHooks.hsiCourse != nullptr) return gHooks.hsiCourse();
  NotBuiltYet("HsiData::GetValue");
  return 0.0f;
}

}  // namespace icphook
