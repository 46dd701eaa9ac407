/*
 * Sends and applies radio orders within a flight, and admits diverts offered to one. The sending
 * side and WingmanMsg::Process both walk the flight through ForEachReached, so the machine that
 * picks the destinations and the machine that delivers the order use one rule for who is meant.
 * When sending, the members found decide which sessions get the message; when receiving, each
 * member found is handed the order through controllerhooks. Slots and members come from
 * campaignhooks, so no member is reached until the campaign has registered its componentBySlot
 * hook.
 */
#include "vortlib/messages/controllers/WingmanMessages.h"

#include <array>
#include <set>

#include "app/ConfigVars.h"
#include "vortlib/entities/VortanEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vortlib/messages/base/MessageChecks.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/RadioHooks.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/controllers/ControllerHooks.h"
#include "vortlib/messages/game/CampaignMessageHooks.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuSessionEntity.h"

namespace {


// Gives null for the null id and while there is no database, so callers need only test the result.
VuEntity* Find(VU_ID id) { return id != vuNullId && vuDatabase != nullptr ? vuDatabase->Find(id) : nullptr; }

// Whether an order with a command outside the table is the first from its sending machine: a
// peer repeating one is refused each time but named in the log once.
bool FirstUnknownCommandFrom(VU_ID sender) {
  // A sender that is not found, or is not a VortanSessionEntity, has nowhere to remember an
  // earlier order, so it counts as the first each time.
  auto* session = dynamic_cast<VortanSessionEntity*>(Find(sender));
  return session == nullptr || session->FirstUnknownOrder();
}

// The command names; 74..82 and 95..103 are the levels 1..3 of a, b and c.
constexpr std::array<const char*, WingmanMsg::kCommands> kCommandNames = {
    "WMSpread", "WMWedge", "WMTrail", "WMLadder", "WMStack", "WMResCell", "WMBox", "WMArrowHead", "WMFluidFour",
    "WMAssignTarget", "WMAssignGroup", "WMShooterMode", "WMCoverMode", "WMWeaponsHold", "WMWeaponsFree",
    "WMBreakRight", "WMBreakLeft", "WMClearSix", "WMCheckSix", "WMPince", "WMPosthole", "WMChainsaw", "WMFlex",
    "WMRejoin", "WMResumeNormal", "WMSearchGround", "WMSearchAir", "WMKickout", "WMCloseup", "WMToggleSide",
    "WMIncreaseRelAlt", "WMDecreaseRelAlt", "WMGiveBra", "WMGiveStatus", "WMGiveDamageReport", "WMGiveFuelState",
    "WMGiveWeaponsCheck", "WMRTB", "WMFree", "WMPromote", "WMRadarStby", "WMRadarOn", "WMBuddySpike", "WMSkate",
    "WMSSOffset", "WMSmokeOn", "WMSmokeOff", "WMRaygun", "WMLeadGearUp", "WMLeadGearDown", "WMLeadGearQuery",
    "WMJokerFuel", "WMBingoFuel", "WMFumes", "WMFlameout", "WMSplit", "WMGlue", "WMTotalMsg", "WMDropStores", "WMVic",
    "WMFinger4", "WMEchelon", "WMForm1", "WMForm2", "WMForm3", "WMForm4", "", "", "", "", "WMLightsOn",
    "WMLightsOff", "WMECMOn", "WMECMOff", "WMPlevel1a", "WMPlevel2a", "WMPlevel3a", "WMPlevel1b", "WMPlevel2b",
    "WMPlevel3b", "WMPlevel1c", "WMPlevel2c", "WMPlevel3c", "WMPbeamdeploy", "WMPbeambeam", "WMPwall", "WMPgrinder",
    "WMPwideazimuth", "WMPshortazimuth", "WMPwideLT", "WMPShortLT", "WMPDefensive", "WMPSweep", "WMPEscort",
    "WMAiPNone", "WMAiPlevel1a", "WMAiPlevel2a", "WMAiPlevel3a", "WMAiPlevel1b", "WMAiPlevel2b", "WMAiPlevel3b",
    "WMAiPlevel1c", "WMAiPlevel2c", "WMAiPlevel3c", "WMAiPbeamdeploy", "WMAiPbeambeam", "WMAiPwall", "WMAiPgrinder",
    "WMAiPwideazimuth", "WMAiPshortazimuth", "WMAiPwideLT", "WMAiPShortLT", "WMAiPDefensive", "WMAiPSweep",
    "WMAiPEscort", "WMAirTarget", "WMGroundTarget", "WMWeaponType", "WMCurMode", "WMFlags", "WMSleep",
    "WMNewWaypoint", "WMShellFired", "WMOCAPrimaryTarget0", "WMOCAPrimaryTarget1", "WMOCAPrimaryTarget2",
    "WMOCAPrimaryTarget3", "WMOCAPrimaryTarget4", "WMOCAPrimaryTarget5", "WMOCAPrimaryTarget6",
    "WMOCAPrimaryTarget7", "WMOCAPrimaryTarget8", "WMOCAPrimaryTarget9", "WMOCAPrimaryTargetAI",
    "WMOCASecondaryTarget0", "WMOCASecondaryTarget1", "WMOCASecondaryTarget2", "WMOCASecondaryTarget3",
    "WMOCASecondaryTarget4", "WMOCASecondaryTarget5", "WMOCASecondaryTarget6", "WMOCASecondaryTarget7",
    "WMOCASecondaryTarget8", "WMOCASecondaryTarget9", "WMOCASecondaryTargetAI", "WMSendFlightData",
};

// The members an order from the aircraft reaches, with the slots of WingmanReachOf.
template <class Visit>
void ForEachReached(VuEntity* flight, VuEntity* sender, int extent, Visit visit) {
  const int slot = campaignhooks::ComponentSlot(flight, sender);
  const WingmanReach reach = WingmanReachOf(slot, extent);
  // The reach counts slots from 1 and ComponentBySlot from 0, hence the - 1 and - 2. The lead's
  // element order gives {3, 2}, so i runs over 2 and 3, the element lead and his wingman. An empty
  // reach {0, 0} would run from -1 to -2, so the body is never entered.
  for (int i = reach.first - 1; i <= reach.first + reach.count - 2; ++i) {
    VuEntity* member = campaignhooks::ComponentBySlot(flight, i);
    // An empty slot is passed over, and so is the sender, because allButSender yields all four
    // slots, his own among them.
    if (member != nullptr && member != sender) visit(member);
  }
}

}  // namespace

// The order of the tests matters: allButSender comes first and holds for any slot, even the -1 of
// an aircraft the flight does not know. After it only slots 0 and 2 can command anyone; slots 1
// and 3 get the empty reach, as does the lead with package, leader or noExtent.
WingmanReach WingmanReachOf(int senderSlot, int extent) {
  if (extent == WingmanExtent::allButSender) return {1, 4};
  if (senderSlot == 0 && extent == WingmanExtent::wingman) return {2, 1};
  if (senderSlot == 0 && extent == WingmanExtent::element) return {3, 2};
  if (senderSlot == 0 && extent == WingmanExtent::flight) return {2, 3};
  // The extent is not looked at here: the element lead has one aircraft under him, so whatever
  // extent he gives reaches zero-based slot 3.
  if (senderSlot == 2) return {4, 1};
  return {};
}

const char* WingmanCommandName(uint32_t command) { return command < kCommandNames.size() ? kCommandNames[command] : ""; }

WingmanMsg::WingmanMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}
WingmanMsg::WingmanMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

// Answers 1 when the order was handed out or the flight is not known here, and 0 when it is
// flushed or refused or its aircraft is not found. The aircraft must be looked up before the
// checks, since the ownership test needs it.
int WingmanMsg::Process(bool flush) {
  if (flush) return 0;
  CountProcessedMessage(kType);
  VuEntity* flight = Entity() != nullptr ? Entity() : Find(EntityId());
  if (flight == nullptr) return 1;
  VuEntity* sender = Find(from);
  if (sender == nullptr) return 0;
  const char* problem = nullptr;
  if (extent < 0 || extent > WingmanExtent::noExtent) {
    problem = "its extent is not one of 0..6";
  } else if (command >= kCommands) {
    // Sender() is the sending machine's session, while sender is the aircraft. A repeat leaves
    // here, before Admit, which keeps it out of the log; the first one goes on with its problem
    // text and is refused below.
    if (!FirstUnknownCommandFrom(Sender())) return 0;
    problem = "its command is not one of 0..145";
  } else if (!SenderOwns(*this, sender)) {
    problem = "an order comes from the owner of the aircraft giving it";
  }
  if (!Admit(*this, problem)) return 0;
  // The sleep value belongs to the flight, so it is set once, outside the walk; the members still
  // receive the order too.
  if (command == kSleep) campaignhooks::FlightSleeps(flight);
  ForEachReached(flight, sender, extent, [&](VuEntity* member) { controllerhooks::ReceiveOrders(member, *this); });
  return 1;
}

// The set holds sessions, so two members owned by one machine count once. Two local members and
// one remote owner give {toOwner, that owner, 3}; no local member and two owners give {toGame,
// null id, 0}. An order that reaches nobody also ends in the last case, with a delivery count of
// 1.
WingmanAddress WingmanAddressOf(int localMembers, const std::set<VU_ID>& remoteOwners) {
  const int localDelivery = localMembers > 0 ? localMembers + 1 : 0;
  if (remoteOwners.size() >= 2) return {WingmanAddress::toGame, VU_ID{}, localDelivery};
  if (remoteOwners.size() == 1) return {WingmanAddress::toOwner, *remoteOwners.begin(), localDelivery};
  return {WingmanAddress::toLocalSession, VU_ID{}, 1};
}

void SendWingmanMessage(VuEntity* aircraft, int extent, uint32_t command, VU_ID target) {
  if (aircraft == nullptr || (command == WingmanMsg::kSleep && !aircraft->IsLocal())) return;
  VuEntity* flight = radiohooks::CampaignObject(aircraft);
  if (flight == nullptr) return;
  // The game, looped back, is the starting choice; it stays when g_bMPFix2 is off, and the toGame
  // case changes only the loopback.
  VuTargetEntity* to = LocalGameTarget();
  bool loopback = true;
  // A message to another machine's session is never looped back (VortanMessage.h): the members
  // here then get a copy of their own.
  bool localCopy = false;
  if (g_bMPFix2) {
    // Local members are counted, remote ones by the sessions that own them.
    std::set<VU_ID> owners;
    int local = 0;
    ForEachReached(flight, aircraft, extent, [&](VuEntity* member) {
      if (member->IsLocal()) {
        ++local;
      } else {
        owners.insert(member->OwnerId());
      }
    });
    const WingmanAddress address = WingmanAddressOf(local, owners);
    if (address.kind == WingmanAddress::toOwner) to = SessionTarget(address.owner);
    if (address.kind == WingmanAddress::toLocalSession) to = LocalSessionTarget();
    loopback = address.localDelivery != 0;
    // With one member here and one on another machine the delivery count is 2, so the order goes
    // to that owner and once more to the local session.
    localCopy = loopback && address.kind == WingmanAddress::toOwner;
  }
  if (to == nullptr) return;
  // Builds a new message for each destination, because nothing here touches a message again once
  // VortanSendMessage has it. The fields must therefore be filled in before that call.
  auto send = [&](VuTargetEntity* destination, bool looped) {
    auto* message = new WingmanMsg(flight->Id(), destination, looped);
    message->from = aircraft->Id();
    message->extent = static_cast<int16_t>(extent);
    message->command = command;
    message->argument = target;
    VortanSendMessage(message, true);
  };
  send(to, loopback);
  if (localCopy && LocalSessionTarget() != nullptr) send(LocalSessionTarget(), true);
}

AirAIModeMsg::AirAIModeMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}
AirAIModeMsg::AirAIModeMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

DivertMsg::DivertMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::campaign, entityId, target, loopback) {}
DivertMsg::DivertMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::campaign, senderId, targetId) {}

int DivertMsg::Process(bool flush) {
  if (flush) return 0;
  VuEntity* flight = Entity() != nullptr ? Entity() : Find(EntityId());
  if (flight == nullptr) return 0;
  auto* unit = dynamic_cast<VortanEntity*>(flight);
  // The game's owner is tried first, so the tasking manager is asked about only for other senders.
  // An entity that is not a VortanEntity has no team to ask by, which leaves the game's owner as
  // its one accepted sender.
  const bool fromOwner = SenderOwnsGame(*this) ||
                         (unit != nullptr && SenderIs(*this, campaignhooks::AirTaskingManagerOwner(unit->GetTeam())));
  if (!Admit(*this, fromOwner ? nullptr : "a divert comes from the owner of the air tasking manager or of the game")) {
    return 0;
  }
  // Counted only after Admit, unlike a wingman order, which is counted before its checks.
  CountProcessedMessage(kType);
  return campaignhooks::Divert(*this);
}
