/*
 * Builds, sizes and handles the campaign's tasking, mission request and flight plan messages. On
 * receipt, the Process methods here count a message, run whatever checks its type has and pass it
 * to a campaignhooks function that does the work. In the other direction, the three Send functions
 * look up the owner's session, fill a FlightPlanMsg and hand it to SendPlan. The kind they set
 * decides which members count, since DataSize and the header's Fields both switch on it.
 */
#include "vortlib/messages/game/TaskingMessages.h"

#include <algorithm>

#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vortlib/messages/base/MessageChecks.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/CampaignMessageHooks.h"

namespace {

constexpr uint32_t kCampaignFamily = GameMessageFamily::campaign;
// Teams count from 0, so 7 passes and 8 is refused. The refusal texts below spell out this range
// and must change with it.
constexpr int kTeams = 8;

void SendPlan(FlightPlanMsg* message) { VortanSendMessage(message, true); }

}  // namespace

CampTaskingMsg::CampTaskingMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, kCampaignFamily, entityId, target, loopback) {}
CampTaskingMsg::CampTaskingMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, kCampaignFamily, senderId, targetId) {}

AirTaskingMsg::AirTaskingMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, kCampaignFamily, entityId, target, loopback) {}
AirTaskingMsg::AirTaskingMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, kCampaignFamily, senderId, targetId) {}

int AirTaskingMsg::Process(bool flush) {
  if (flush) return -1;
  CountProcessedMessage(kType);
  // A null reason means nothing is wrong with the body. A refused message has already been counted
  // and returns -1, the same as a flushed one.
  if (!Admit(*this, body.team < kTeams ? nullptr : "its team is not one of 0..7")) return -1;
  return campaignhooks::AirTasking(*this);
}

GndTaskingMsg::GndTaskingMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, kCampaignFamily, entityId, target, loopback) {}
GndTaskingMsg::GndTaskingMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, kCampaignFamily, senderId, targetId) {}

int GndTaskingMsg::Process(bool flush) {
  if (flush) return 0;
  CountProcessedMessage(kType);
  // Any other code is dropped before Admit, so it is counted but its sender is not checked.
  if (code != kOrderUnit) return 0;
  if (!Admit(*this, SenderInGame(*this) ? nullptr : "a unit order comes only from a session of this game")) return 0;
  campaignhooks::GroundTasking(*this);
  return 0;
}

NavalTaskingMsg::NavalTaskingMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, kCampaignFamily, entityId, target, loopback) {}
NavalTaskingMsg::NavalTaskingMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, kCampaignFamily, senderId, targetId) {}

MissionRequestMsg::MissionRequestMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, kCampaignFamily, entityId, target, loopback) {}
MissionRequestMsg::MissionRequestMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, kCampaignFamily, senderId, targetId) {}

int MissionRequestMsg::Process(bool flush) {
  if (flush) return -1;
  CountProcessedMessage(kType);
  const char* problem = nullptr;
  // The requesting team, the request's own team and the enemy team must all be in range. The
  // mission type is looked at only when they are, so one reason at most reaches Admit.
  if (team >= kTeams || request.team >= kTeams || request.enemyTeam >= kTeams) {
    problem = "a team is not one of 0..7";
  } else if (request.mission >= MissionRequestClass::kMissionTypes) {
    problem = "its mission type is not one of 0..40";
  }
  if (!Admit(*this, problem)) return 0;
  campaignhooks::MissionRequest(*this);
  return 0;
}

FlightPlanMsg::FlightPlanMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, kCampaignFamily, entityId, target, loopback) {}
FlightPlanMsg::FlightPlanMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, kCampaignFamily, senderId, targetId) {}

uint32_t FlightPlanMsg::DataSize() const {
  switch (kind) {
    // The 5 is the unread word (4 bytes) plus the count byte. With 48-byte records, two loadouts
    // give 5 + 96 = 101.
    case FlightPlanKind::loadout: return 5u + LoadoutStruct::kRecordSize * static_cast<uint32_t>(loadouts.size());
    case FlightPlanKind::stores: return kStoresBytes;
    default: return static_cast<uint32_t>(data.size());
  }
}

bool FlightPlanMsg::WeaponsInStock(const LoadoutStruct& loadout) {
  for (const uint16_t id : loadout.WeaponID) {
    // Id 599 passes and 600 fails; one bad id rejects the whole loadout.
    if (id >= kWeaponStocks) return false;
  }
  return true;
}

int FlightPlanMsg::Process(bool flush) {
  if (flush) return -1;
  CountProcessedMessage(kType);
  // No Admit here: sizes and weapon ids were checked in Fields, and the hook's result is returned
  // as it is.
  return campaignhooks::FlightPlan(*this);
}

void SendFlightLoadout(VU_ID flight, VU_ID owner, const LoadoutStruct* loadouts, int count) {
  VuTargetEntity* target = SessionTarget(owner);
  // Tested before the allocation, so an early return leaves no message behind.
  if (target == nullptr || loadouts == nullptr || count <= 0) return;
  auto* message = new FlightPlanMsg(flight, target, false);
  message->kind = FlightPlanKind::loadout;
  // Fields fails a count above kMaxLoadouts, so with a count of 6 only the first 4 loadouts are
  // sent.
  message->loadouts.assign(loadouts, loadouts + std::min(count, FlightPlanMsg::kMaxLoadouts));
  SendPlan(message);
}

void SendSquadronStores(VU_ID squadron, VU_ID owner, const LoadoutStruct& stores, uint32_t fuel, uint32_t aircraft) {
  VuTargetEntity* target = SessionTarget(owner);
  if (target == nullptr) return;
  auto* message = new FlightPlanMsg(squadron, target, false);
  message->kind = FlightPlanKind::stores;
  // Fields requires exactly one loadout for this kind.
  message->loadouts.assign(1, stores);
  message->fuel = fuel;
  message->aircraft = aircraft;
  SendPlan(message);
}

void SendWaypointUpdate(VU_ID unit, VU_ID owner, std::vector<uint8_t> waypoints) {
  VuTargetEntity* target = SessionTarget(owner);
  if (target == nullptr) return;
  auto* message = new FlightPlanMsg(unit, target, false);
  message->kind = FlightPlanKind::waypoints;
  // The bytes go out unchanged, and DataSize takes their number as the length.
  message->data = std::move(waypoints);
  SendPlan(message);
}
