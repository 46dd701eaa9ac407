#pragma once
// BaseBrain: the root of the AI pilots' brains. It adds to the vehicle's brain interface
// (SimBrain) the target bookkeeping every brain shares: the previous frame's target and the
// current target's local data, each reference held while kept.
#include "sim/core/base/SimBrain.h"

struct SimTargetLocalData;
class WingmanMsg;

class BaseBrain : public SimBrain {
 public:
  BaseBrain(SimVehicleClass* self, int kind) : SimBrain(self, kind) {}
  ~BaseBrain() override;

  // A wingman order reaching the brain's aircraft (a plain brain takes none).
  void ReceiveOrders(const WingmanMsg& /*order*/) override {}
  void CheckLead() override {}
  void JoinFlight(bool /*isLead*/) override {}
  // The aircraft's sleep of a brain: drops the target.
  virtual void Sleep() { ClearTarget(); }
  // Takes the entry as the current target (the old one released, the new one referenced).
  virtual void SetTarget(SimTargetEntry* entry);
  // Releases the current target.
  virtual void ClearTarget();

  SimTargetEntry* lastTarget = nullptr;
  SimTargetLocalData* targetData = nullptr;
};
