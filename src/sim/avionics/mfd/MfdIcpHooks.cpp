// What the up-front controls' MARK ask of the MFDs: whether a front MFD's FCR page shows the
// radar in an air-to-ground mode.
#include "sim/avionics/mfd/MfdIcpHooks.h"

#include "sim/avionics/icp/IcpHooks.h"
#include "sim/avionics/mfd/MFDClass.h"
#include "sim/sensors/Sensor.h"

bool FrontMfdShowsGroundRadar() {
  for (int i = 0; i < 2; ++i) {
    const MFDClass* mfd = MfdDisplay[i];
    if (mfd == nullptr || mfd->mode != MFDClass::FCR || mfd->drawable == nullptr) continue;
    const auto* sensor = dynamic_cast<const SimSensor*>(mfd->drawable);
    if (sensor != nullptr && sensor->IsAirToGround()) return true;
  }
  return false;
}

void AddMfdIcpHooks() {
  IcpHooks hooks = CurrentIcpHooks();
  hooks.frontMfdGroundRadar = &FrontMfdShowsGroundRadar;
  SetIcpHooks(hooks);
}
