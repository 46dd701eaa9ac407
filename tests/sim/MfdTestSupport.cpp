/*
 * Gives the player's aircraft a radar, registers the page hooks and then makes the MFDs on that
 * aircraft; teardown deletes the MFDs before it clears the hooks and ends the base world.
 */
#include "MfdTestSupport.h"

#include <memory>

#include "sim/avionics/mfd/MfdPageLayer.h"
#include "sim/sensors/MfdPageServices.h"

namespace avionicstest {

void MfdTest::SetUp() {
  AvionicsTest::SetUp();
  auto owned = std::make_unique<PageRadar>(aircraft);
  // The aircraft owns the radar; this pointer just observes it.
  radar = owned.get();
  aircraft->AddSensor(std::move(owned));
  RegisterMfdPageHooks();
  for (int id = 0; id < MFDClass::kMfds; ++id) {
    MfdDisplay[id] = new MFDClass(id, nullptr);
    MfdDisplay[id]->SetOwnship(aircraft);
  }
}

void MfdTest::TearDown() {
  for (MFDClass*& mfd : MfdDisplay) {
    delete mfd;
    mfd = nullptr;
  }
  SetMfdPageHooks(MfdPageHooks{});
  AvionicsTest::TearDown();
}

}  // namespace avionicstest
