#pragma once
// The selection and release tests' world: the stores tests' fighter with air-to-air missiles of
// the six specifics the selection tells apart (radar 13, 48, 61; infrared 16, 17, 18) and a fire
// control computer that keeps its modes and groups them as the avionics do.
#include <memory>

#include "StoresTestSupport.h"
#include "sim/core/base/SimFireControl.h"

namespace simtest {

enum SMSTestWeapon : int { kRadar13 = kStoresWeapons, kRadar48, kRadar61, kIR16, kIR17, kIR18, kSMSTestWeapons };

// A fire control computer without the avionics: the modes it is given, the groups of its master
// modes, and the stores' questions answered from fields.
class TestFireControl : public SimFireControl {
 public:
  using SimFireControl::SimFireControl;
  void SetMasterMode(int mode) override { masterMode_ = mode; }
  void SetSubMode(int mode) override { subMode_ = mode; }
  int GetMasterModeGroup() const override;
  bool IsReleasePending() const override { return releasePending; }
  void ClearReleaseRequest() override { ++releaseRequestsCleared; }
  bool LaserSpot(float out[3]) const override {
    for (int i = 0; i < 3; ++i) out[i] = spot[i];
    return lasing;
  }
  void SetBombTimeToImpact(float t) override { timeToImpact = t; }

  bool releasePending = false;
  int releaseRequestsCleared = 0;
  float spot[3] = {};
  bool lasing = false;
  float timeToImpact = -1.0f;
};

class SMSTest : public StoresTest {
 protected:
  void SetUp() override;
  // An airborne aircraft (1 g, level) with the test computer in the master mode.
  AircraftClass* Jet(int masterMode = SimFireControl::kNav);
  TestFireControl* Fcc(AircraftClass* aircraft) { return static_cast<TestFireControl*>(aircraft->FCC.get()); }
};

}  // namespace simtest
