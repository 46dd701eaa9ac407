/*
 * Turns the tower's decisions into game messages. Callers pass aircraft ids, which are resolved to
 * entities at the moment of sending, so a command or call to an aircraft that is no longer found
 * is silently dropped. The receiver depends on the method: the aircraft's own command path, the
 * local session or game, or the session that owns the airbase. The object keeps no state between
 * sends.
 */
#include "sim/ai/atc/ATCTowerOutput.h"

#include "sim/ai/atc/AtcTraffic.h"
#include "vortlib/entities/VortanEntity.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/RadioCalls.h"
#include "vortlib/messages/base/RadioMessages.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/controllers/ControllerHooks.h"
#include "vortlib/messages/controllers/ControllerMessages.h"
#include "vortlib/messages/game/CampaignMessages.h"
#include "vortlib/messages/game/EnvironmentMessages.h"

namespace {

class ATCMessageOutput final : public ATCTowerOutput {
 public:
  void SendCmd(VuEntity* airbase, VU_ID aircraft, int status, VU_TIME runwayTime, int runwayEnd) override {
    VortanEntity* plane = FindTraffic(aircraft);
    if (plane == nullptr) return;
    // The airbase is passed on unchecked here, unlike in the other sends. The runway end must fit
    // 16 bits.
    SendATCCmd(plane, airbase, status, runwayTime, static_cast<int16_t>(runwayEnd));
  }
  void SendNoRunway(VuEntity* airbase, VU_ID aircraft) override {
    VortanEntity* plane = FindTraffic(aircraft);
    if (plane == nullptr || airbase == nullptr) return;
    SendATCCommandCode(plane, airbase, ATCCmd::kGoElsewhere, 0, 0);
  }
  void SendCall(VuEntity* airbase, VU_ID aircraft, const ATCRadioCall& call) override {
    VortanEntity* plane = FindTraffic(aircraft);
    if (plane == nullptr || airbase == nullptr) return;
    VuTargetEntity* to = call.localSession ? LocalSessionTarget() : LocalGameTarget();
    if (to == nullptr) return;
    // Built only once the aircraft, airbase and target are known, so no early return leaves a
    // message unsent.
    RadioChatterMsg* message = CreateATCRadioCall(airbase, plane, call.number, to);
    for (size_t i = 0; i < call.words.size(); ++i) {
      // The builder's words are in place first and only set ones replace them: 0 is a real value
      // and overwrites, kBuilder does not.
      if (call.words[i] != ATCRadioCall::kBuilder) message->words[i] = call.words[i];
    }
    SendRadioChatter(message);
  }
  void SendViolation(VuEntity* airbase, int flightCampId, int pilotSlot) override {
    VuTargetEntity* to = LocalGameTarget();
    if (to == nullptr || airbase == nullptr) return;
    auto* message = new ATCViolationMsg(airbase->Id(), to, true);
    message->violator.flightCampId = static_cast<int16_t>(flightCampId);
    // The slot is narrowed to 8 bits, so it must lie within 0..255.
    message->violator.pilotSlot = static_cast<uint8_t>(pilotSlot);
    VortanSendMessage(message, true);
  }
  void SendLanded(VuEntity* airbase, VU_ID aircraft) override {
    VortanEntity* plane = FindTraffic(aircraft);
    // Only the airbase's owner is told, not the whole game; a null airbase gives a null target and
    // ends below.
    VuTargetEntity* to = airbase != nullptr ? SessionTarget(airbase->OwnerId()) : nullptr;
    if (plane == nullptr || to == nullptr) return;
    auto* message = new ObjectiveMsg(airbase->Id(), to, true);
    message->from = airbase->Id();
    message->code = ObjectiveMsgCode::scheduleAnswer;
    message->schedule = static_cast<uint32_t>(controllerhooks::ScheduleEntry(airbase, plane));
    message->aircraft = aircraft;
    VortanSendMessage(message, true);
  }
};

}  // namespace

std::unique_ptr<ATCTowerOutput> MakeATCMessageOutput() { return std::make_unique<ATCMessageOutput>(); }
