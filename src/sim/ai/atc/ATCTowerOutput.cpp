#include "sim/ai/atc/ATCTowerOutput.h"

#include "app/log/NotBuiltYet.h"
#include "sim/ai/atc/AtcTraffic.h"
#include "vortlib/entities/VortanEntity.h"
#include "vortlib/messages/controllers/ControllerMessages.h"

namespace {

class ATCMessageOutput final : public ATCTowerOutput {
 public:
  void SendCmd(VuEntity* airbase, VU_ID aircraft, int status, int runwayEnd) override {
    VortanEntity* plane = FindTraffic(aircraft);
    if (plane == nullptr) return;
    SendATCCmd(plane, airbase, status, static_cast<uint32_t>(runwayEnd), 0);
  }
  void SendVectorCall(VuEntity*, VU_ID, int) override { NotBuiltYet("ATCBrain::MakeVectorCall"); }
};

}  // namespace

std::unique_ptr<ATCTowerOutput> MakeATCMessageOutput() { return std::make_unique<ATCMessageOutput>(); }
