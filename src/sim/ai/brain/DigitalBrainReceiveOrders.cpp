// A wingman order reaching this aircraft: whether the brain may take it, the refusals of the
// defensive modes, the dispatch to the order code and the flight record, and the answer.
#include <algorithm>
#include <iterator>

#include "app/log/LogFile.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/air/Flight.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/ai/brain/WingmanRadioCalls.h"
#include "sim/ai/data/FormationData.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/messages/controllers/WingmanMessages.h"
#include "vu/core/VuDatabase.h"

namespace {

enum Command : uint32_t {
  kAssignTarget = 9, kAssignGroup = 10, kShooterMode = 11, kCoverMode = 12, kWeaponsHold = 13, kWeaponsFree = 14,
  kBreakRight = 15, kBreakLeft = 16, kRejoin = 23, kGiveBra = 32, kGiveWeaponsCheck = 36, kRTB = 37, kPromote = 39,
  kSSOffset = 44, kJokerFuel = 51, kFlameout = 54, kECMOn = 72, kECMOff = 73, kProfileFirst = 74, kProfileLast = 93,
  kAiProfileFirst = 94, kAiProfileLast = 114, kAirTarget = 115, kGroundTarget = 116, kWeaponType = 117,
  kCurMode = 118, kFlags = 119, kSleep = 120, kNewWaypoint = 121, kShellFired = 122, kOcaPrimaryFirst = 123,
  kOcaPrimaryLast = 133, kOcaSecondaryFirst = 134, kOcaSecondaryLast = 144, kSendFlightData = 145
};

// Air traffic control statuses of an emergency landing.
constexpr int kEmergencyToBase = 18, kEmergencyOnFinal = 20;
constexpr int kNoATC = 0;
constexpr uint32_t kWaypointRejoinFlag = 1u << 8;
constexpr int kRejoinFromWaypoint = 5;
constexpr VU_TIME kFlightDataRequestMs = 10000;
constexpr VU_TIME kFlightDataDefensiveMs = 20000;

VU_TIME Now() { return gSimElapsedMs.load(); }

bool IsFormation(uint32_t command) { return command <= 8 || (command >= 59 && command <= 65); }

// The commands a brain fighting for its life refuses.
bool RefusedWhenDefensive(uint32_t command) {
  return command <= 13 || (command >= 15 && command <= 31) || command == kRTB || command == kSSOffset ||
         command == kFlameout || (command >= 59 && command <= 65);
}

// Of those, the ones it still carries out.
bool CarriedOutWhenDefensive(uint32_t command) {
  return command == kAssignTarget || command == kAssignGroup || command == kShooterMode || command == kCoverMode ||
         command == kRejoin;
}

// The orders of the order code (set formation and the shooter and cover modes are the brain's).
bool IsOrder(uint32_t command) {
  return (command >= kAssignTarget && command <= kRTB && command != kShooterMode && command != kCoverMode) ||
         (command >= 40 && command <= 42) || (command >= kSSOffset && command <= 47) || command == 55 ||
         command == 56 || command == 58 || command == kECMOn || command == kECMOff;
}

// The profile numbers of the profile commands 74..93 (the AI's 95..114 the same, 94 none).
int ProfileOf(uint32_t command) {
  static constexpr int kLevels[9] = {1, 4, 7, 2, 5, 8, 3, 6, 9};
  const uint32_t base = command >= kAiProfileFirst ? command - kAiProfileFirst - 1 : command - kProfileFirst;
  if (command == kAiProfileFirst) return 0;
  return base < 9 ? kLevels[base] : static_cast<int>(base - 9) + 10;
}

uint32_t LowWord(VU_ID id) { return id.num; }
uint32_t HighWord(VU_ID id) { return id.creator; }

// The sum over the records of one weapon type's 2-bit count.
int CountOfType(const std::array<DigitalBrain::FlightRecord, DigitalBrain::kFlightSlots>& records, int type) {
  int total = 0;
  for (const DigitalBrain::FlightRecord& record : records) {
    total += static_cast<int>((record.weaponCount >> (2 * type)) & 3u);
  }
  return total;
}

void ReferenceFound(VU_ID id, VuEntity** object) {
  if (*object != nullptr) VuDeReferenceEntity(*object);
  *object = vuDatabase != nullptr && id != VU_ID{} ? vuDatabase->Find(id) : nullptr;
  if (*object != nullptr) VuReferenceEntity(*object);
}

void ClearRecord(DigitalBrain::FlightRecord& record) {
  if (record.airTarget != nullptr) VuDeReferenceEntity(record.airTarget);
  if (record.groundTarget != nullptr) VuDeReferenceEntity(record.groundTarget);
  record = DigitalBrain::FlightRecord{};
}

}  // namespace

void DigitalBrain::ReceiveOrders(const WingmanMsg& order) {
  if (!OrdersReachUs()) return;
  auto* sender = dynamic_cast<AircraftClass*>(vuDatabase != nullptr ? vuDatabase->Find(order.from) : nullptr);
  const int senderSlot = MemberSlotOf(sender);
  if (senderSlot < 0) {
    LogPrint(LogCat::digi, LogLevel::warn, "Wingman order %u from %u:0x%X refused: not a member of the flight",
             order.command, order.from.creator, order.from.num);
    return;
  }
  const uint32_t command = order.command;
  if (command >= WingmanMsg::kCommands) {
    // No handler answers it: said once per sender, then dropped.
    if (unknownCommandSenders_.insert(order.from).second) {
      LogPrint(LogCat::digi, LogLevel::warn, "Wingman order %u from %u:0x%X refused: no such command", command,
               order.from.creator, order.from.num);
    }
    return;
  }
  const bool defensive = curMode == GunsJinkMode || curMode == MissileDefeatMode || curMode == DefensiveModes;
  const bool refused = defensive && RefusedWhenDefensive(command);
  if (refused) {
    // Call 219 is the answer, whether the order is still carried out or not.
    RefuseOrder();
    if (!CarriedOutWhenDefensive(command)) return;
  }
  if (DispatchOrder(order, sender, senderSlot, defensive) && !refused) AcknowledgeOrder(command, order.extent);
}

// Dead, inactive and emergency-landing brains take no orders, nor one landing with its bit 15.
bool DigitalBrain::OrdersReachUs() const {
  if (!self->IsAwake() || self->IsDead()) return false;
  if (atcStatus >= kEmergencyToBase && atcStatus <= kEmergencyOnFinal) return false;
  return !(curMode == LandingMode && (atcFlags & kBingo) != 0);
}

int DigitalBrain::MemberSlotOf(AircraftClass* sender) const {
  FlightClass* flight = Flight();
  if (sender == nullptr || flight == nullptr || sender->GetCampaignObject() != flight) return -1;
  const int slot = sender->PilotSlot();
  return slot >= 0 && slot < kFlightSlots ? slot : -1;
}

// Radio call 219: callsign and the pilot's number word, -1, -1.
void DigitalBrain::RefuseOrder() {
  FlightClass* flight = Flight();
  RadioWords words{};
  words[0] = static_cast<int16_t>(flight != nullptr ? flight->GetCallsignId() : 0);
  words[1] = static_cast<int16_t>(self->PilotSlot() + 4 * (flight != nullptr ? flight->GetCallsignNumber() : 0) - 3);
  words[2] = words[3] = -1;
  SendRadioCall(self, 219, words);
}

// The full answer from the extent's designated speaker, the short one from the others.
void DigitalBrain::AcknowledgeOrder(uint32_t command, int extent) {
  const int slot = self->PilotSlot();
  if (!IsDesignatedSpeaker(slot, extent)) {
    SendShortAcknowledge(self);
    return;
  }
  RadioWords words;
  words.fill(-1);
  words[0] = static_cast<int16_t>(slot);
  words[1] = 1;
  const int number = command == kECMOn ? 53 : command == kECMOff ? 52 : 179;
  SendRadioCall(self, number, words);
}

// Carries the command out; true when it was an order to acknowledge.
bool DigitalBrain::DispatchOrder(const WingmanMsg& order, AircraftClass* sender, int senderSlot, bool defensive) {
  const uint32_t command = order.command;
  FlightRecord& theirs = flightRecord[static_cast<size_t>(senderSlot)];
  // A player flying by hand hears these orders and says nothing.
  if (IgnoresOrder(command)) return false;
  if (IsFormation(command)) {
    RunOrderHandler(command, sender, order);
    return !HandlerAnswers(command);
  }
  if (command == kPromote) {
    UpdateFlightPosition();
    return false;
  }
  if (command == kShooterMode || command == kCoverMode) {
    command == kShooterMode ? AiShooterMode() : AiCoverMode();
    return true;
  }
  if (IsOrder(command)) {
    RunOrderHandler(command, sender, order);
    return !HandlerAnswers(command);
  }
  if (command >= kProfileFirst && command <= kProfileLast) {
    TakeProfile(ProfileOf(command), static_cast<int>(LowWord(order.argument)));
    return true;
  }
  if (command >= kAiProfileFirst && command <= kAiProfileLast) {
    theirs.bvrProfile = ProfileOf(command);
    theirs.profileArgument = static_cast<int>(LowWord(order.argument));
    return false;
  }
  if (command >= kJokerFuel && command <= kFlameout) {
    FuelState(sender, command - kJokerFuel);
    return false;
  }
  StoreFlightData(order, theirs, senderSlot, defensive);
  return false;
}

void DigitalBrain::TakeProfile(int profile, int argument) {
  if (auto* lead = flightLead != nullptr ? dynamic_cast<DigitalBrain*>(flightLead->theBrain.get()) : nullptr) {
    lead->bvrCurrProfile = profile;
  }
  FlightRecord& mine = flightRecord[static_cast<size_t>(std::min<int>(self->PilotSlot(), kFlightSlots - 1))];
  mine.bvrProfile = profile;
  mine.profileArgument = argument;
}

// The sender's fuel call for my slot at the level (0 joker .. 3 flameout); a lead diverts the flight.
void DigitalBrain::FuelState(AircraftClass* sender, uint32_t level) {
  static constexpr uint32_t kDiversionFlags[4] = {0x4000, 0x8000, 0x10000, 0x20000};
  RadioWords words{};
  words[0] = static_cast<int16_t>(self->PilotSlot());
  words[1] = static_cast<int16_t>(level);
  SendRadioCall(sender, 337, words);
  if (flightPosition == 0) FuelDiversion(kDiversionFlags[level]);
}

void DigitalBrain::StoreFlightData(const WingmanMsg& order, FlightRecord& theirs, int senderSlot, bool defensive) {
  const uint32_t low = LowWord(order.argument);
  switch (order.command) {
    case kAirTarget:
      theirs.airTargetID = order.argument;
      ReferenceFound(order.argument, &theirs.airTarget);
      return;
    case kGroundTarget:
      theirs.groundTargetID = order.argument;
      ReferenceFound(order.argument, &theirs.groundTarget);
      return;
    case kWeaponType:
      theirs.weaponCount = low;
      numAim9 = CountOfType(flightRecord, wtAim9);
      numAim120 = CountOfType(flightRecord, wtAim120);
      return;
    case kCurMode:
      // A mode from another machine indexes the mode tables later: only the known ones are kept.
      if (low <= static_cast<uint32_t>(NoMode)) theirs.curMode = static_cast<int>(low);
      return;
    case kFlags:
      theirs.atcFlags = low;
      theirs.moreFlags = HighWord(order.argument);
      return;
    case kSleep: ClearRecord(theirs); return;
    case kNewWaypoint: FollowLeadWaypoint(theirs, static_cast<int>(low), senderSlot, defensive); return;
    case kShellFired: shellFiredTime = Now(); return;
    case kSendFlightData:
      ClearRecord(flightRecord[static_cast<size_t>(std::min<int>(self->PilotSlot(), kFlightSlots - 1))]);
      flightDataTime = defensive ? Now() - kFlightDataDefensiveMs : Now() + kFlightDataRequestMs;
      return;
    default: break;
  }
  if (order.command >= kOcaPrimaryFirst && order.command <= kOcaPrimaryLast) {
    SetOCAPrimary(senderSlot, static_cast<int>(low));
  }
  if (order.command >= kOcaSecondaryFirst && order.command <= kOcaSecondaryLast) {
    SetOCASecondary(senderSlot, static_cast<int>(low));
  }
}

// The lead's new waypoint: the wingman follows it unless it goes home or a player flies it by hand.
void DigitalBrain::FollowLeadWaypoint(FlightRecord& theirs, int number, int senderSlot, bool defensive) {
  theirs.waypointNumber = number;
  const bool byHand = IsPlayerVehicle(self) && self->autopilotType != AircraftClass::kCombatAP;
  if (curMode == RTBMode || byHand || senderSlot != 0) return;
  WayPointClass* point = self->firstWaypoint;
  for (int i = 0; i < number && point != nullptr && point->GetNextWP() != nullptr; ++i) point = point->GetNextWP();
  if (point == nullptr || point == self->curWaypoint) return;
  const WayPointClass* old = self->curWaypoint;
  if (!defensive && old != nullptr && (old->GetWPFlags() & kWaypointRejoinFlag) != 0 && atcStatus != kNoATC) {
    RejoinOrder(kRejoinFromWaypoint);
  }
  self->curWaypoint = point;
}

