// The handlers of the wingman orders: the table from command to handler, the routines the
// handlers share (the maneuver's start and end, the out-of-position call, the split state, the
// answers) and the handlers of the orders that only set a word or two.
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "app/log/LogFile.h"
#include "campaign/units/air/Flight.h"
#include "platform/Rand.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/ai/brain/WingmanRadioCalls.h"
#include "sim/ai/data/FormationData.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/controllers/ControllerMessages.h"
#include "vortlib/messages/controllers/WingmanMessages.h"
#include "vortlib/messages/game/EnvironmentMessages.h"
#include "vu/core/VuDatabase.h"

namespace {

using Handler = DigitalBrain::OrderHandler;

// The formation commands' answer codes: 0..7 -> 1..8, 8 -> 14, 59..65 -> 10, 13, 11, 15..18.
int FormationAnswerCode(uint32_t command) {
  // The array starts at command 59, so 59 gives 10 and 61 gives 11. The last line relies on the
  // table sending only 0 to 8 and 59 to 65 to the formation handler.
  static constexpr int kHigh[] = {10, 13, 11, 15, 16, 17, 18};
  if (command <= 7) return static_cast<int>(command) + 1;
  if (command == 8) return 14;
  return kHigh[command - 59];
}

// A default row has no handler; commands that the table leaves out, such as 38, keep it and are
// not carried out.
struct HandlerRow {
  Handler handler = nullptr;
  // Whether the handler answers itself, and whether a player's own aircraft ignores the order
  // unless the combat autopilot flies it.
  bool answers = false;
  // Set for orders a player flying by hand carries out, or not, in person.
  bool playerIgnores = false;
};

const std::array<HandlerRow, WingmanMsg::kCommands>& HandlerTable() {
  // Built on the first call and constant afterwards, so pointers to its rows stay valid.
  static const std::array<HandlerRow, WingmanMsg::kCommands> table = [] {
    std::array<HandlerRow, WingmanMsg::kCommands> t{};
    // The last argument may be omitted, in which case a player's aircraft obeys the order too.
    auto put = [&t](uint32_t command, Handler h, bool answers, bool playerIgnores = false) {
      t[command] = {h, answers, playerIgnores};
    };
    for (uint32_t c = 0; c <= 8; ++c) put(c, &DigitalBrain::WMFormation, true, true);
    for (uint32_t c = 59; c <= 65; ++c) put(c, &DigitalBrain::WMFormation, true, true);
    put(9, &DigitalBrain::WMAssignTarget, true);
    put(10, &DigitalBrain::WMAssignTarget, true);
    put(11, &DigitalBrain::WMShooterMode, false);
    put(12, &DigitalBrain::WMCoverMode, false);
    put(13, &DigitalBrain::WMWeaponsHoldOrFree, true);
    put(14, &DigitalBrain::WMWeaponsHoldOrFree, true);
    put(15, &DigitalBrain::WMBreak, false);
    put(16, &DigitalBrain::WMBreak, false);
    put(17, &DigitalBrain::WMClearSix, true);
    put(18, &DigitalBrain::WMCheckSix, true);
    put(19, &DigitalBrain::WMPince, true, true);
    put(44, &DigitalBrain::WMPince, true, true);
    put(20, &DigitalBrain::WMPosthole, true, true);
    put(21, &DigitalBrain::WMChainsaw, true, true);
    put(22, &DigitalBrain::WMFlex, false);
    put(23, &DigitalBrain::WMRejoin, true);
    put(24, &DigitalBrain::WMResumeNormal, false);
    put(25, &DigitalBrain::WMSearch, false);
    put(26, &DigitalBrain::WMSearch, false);
    put(27, &DigitalBrain::WMSpacing, true);
    put(28, &DigitalBrain::WMSpacing, true);
    put(29, &DigitalBrain::WMToggleSide, true);
    put(30, &DigitalBrain::WMRelativeAltitude, true);
    put(31, &DigitalBrain::WMRelativeAltitude, true);
    put(32, &DigitalBrain::WMGiveBra, true);
    put(33, &DigitalBrain::WMGiveStatus, true);
    put(34, &DigitalBrain::WMGiveDamageReport, true);
    put(35, &DigitalBrain::WMGiveFuelState, true);
    put(36, &DigitalBrain::WMGiveWeaponsCheck, true);
    put(37, &DigitalBrain::WMRTB, true);
    put(39, &DigitalBrain::WMPromote, false);
    put(40, &DigitalBrain::WMRadar, false, true);
    put(41, &DigitalBrain::WMRadar, false, true);
    put(42, &DigitalBrain::WMBuddySpike, false, true);
    put(45, &DigitalBrain::WMSmoke, false, true);
    put(46, &DigitalBrain::WMSmoke, false, true);
    put(47, &DigitalBrain::WMRaygun, true);
    put(55, &DigitalBrain::WMSplitOrGlue, false);
    put(56, &DigitalBrain::WMSplitOrGlue, false);
    put(58, &DigitalBrain::WMDropStores, false, true);
    put(72, &DigitalBrain::WMEcm, false, true);
    put(73, &DigitalBrain::WMEcm, false, true);
    return t;
  }();
  return table;
}

const HandlerRow* RowOf(uint32_t command) {
  // The command is compared with the table size before it is used as an index; callers must expect
  // null for one out of range.
  return command < WingmanMsg::kCommands ? &HandlerTable()[command] : nullptr;
}

}  // namespace

DigitalBrain::OrderHandler DigitalBrain::HandlerOf(uint32_t command) {
  const HandlerRow* row = RowOf(command);
  return row != nullptr ? row->handler : nullptr;
}

bool DigitalBrain::HandlerAnswers(uint32_t command) {
  const HandlerRow* row = RowOf(command);
  // False also covers unknown commands and those without a handler, so it does not prove that a
  // handler exists.
  return row != nullptr && row->handler != nullptr && row->answers;
}

bool DigitalBrain::IgnoresOrder(uint32_t command) const {
  const HandlerRow* row = RowOf(command);
  // With the combat autopilot on, the brain flies the player's aircraft and the order is carried
  // out after all.
  return row != nullptr && row->playerIgnores && IsPlayerVehicle(self) && self->autopilotType != AircraftClass::kCombatAP;
}

void DigitalBrain::RunOrderHandler(uint32_t command, AircraftClass* sender, const WingmanMsg& order) {
  const HandlerRow* row = RowOf(command);
  // An order that is unknown, unhandled or ignored ends here without a radio answer.
  if (row == nullptr || row->handler == nullptr || IgnoresOrder(command)) return;
  const OrderContext context{command, order.extent, sender, order.argument};
  (this->*(row->handler))(context);
}

// --- the shared routines ---

void DigitalBrain::StartManeuver(int command) {
  // A new maneuver starts at state 1 with 10 on its timer and cancels an ordered return to base.
  maneuverTimer = 10.0f;
  currentOrder = command;
  maneuverState = 1;
  orderedRTB = 0;
}

void DigitalBrain::ClearManeuver() {
  currentOrder = kNoOrder;
  // This ends attack, search and return orders too, but leaves the timer, the weapons state and
  // the split flag as they are.
  maneuverState = attackOrdered = orderedRTB = searchOrdered = 0;
}

void DigitalBrain::ReportOutOfPosition() {
  // The call is made only on the change from in position to out of it; clearing the flag keeps it
  // from being repeated.
  if (followFormation == 0 || !inPosition) return;
  inPosition = false;
  RadioResponse(200, {self->PilotSlot()});
}

// The element's split state from an order of the lead to the whole flight (kind 2 element lead,
// 3 element wing); an order to the element wing alone splits it too.
void DigitalBrain::UpdateSplit(int extent, AircraftClass* sender, int kind) {
  const bool fromLead = sender != nullptr && sender == flightLead;
  if (fromLead && (extent == WingmanExtent::element || extent == WingmanExtent::flight) && (kind == 2 || kind == 3)) {
    splitFlag = 1;
  }
  // This case does not ask who sent the order, unlike the one above.
  if (extent == WingmanExtent::wingman && flightPosition == 3) splitFlag = 1;
}

void DigitalBrain::ResumeSplit(int extent, AircraftClass* sender, int kind) {
  const bool fromLead = sender != nullptr && sender == flightLead;
  // Only the lead's order to the element or flight rejoins the element; one to a single wingman
  // leaves the split as it is.
  if (fromLead && (extent == WingmanExtent::element || extent == WingmanExtent::flight) && (kind == 2 || kind == 3)) {
    splitFlag = 0;
  }
}

void DigitalBrain::TaxiRadioCall() { RadioResponse(214, {self->PilotSlot()}); }

void DigitalBrain::RadioResponse(int number, std::initializer_list<int> data) {
  RadioWords words;
  // Words without a value stay at -1, and values beyond the size of the array are dropped.
  words.fill(-1);
  size_t i = 0;
  for (int value : data) {
    if (i >= words.size()) break;
    words[i++] = static_cast<int16_t>(value);
  }
  SendRadioCall(self, number, words);
}

void DigitalBrain::AckCallsign() { SendShortAcknowledge(self); }

void DigitalBrain::AnswerOrder(int extent, int number, std::initializer_list<int> data) {
  // The order reaches several aircraft, but only the designated speaker gives the full answer; the
  // others just acknowledge.
  if (IsAddressed(extent)) {
    RadioResponse(number, data);
  } else {
    AckCallsign();
  }
}

bool DigitalBrain::IsAddressed(int extent) const { return IsDesignatedSpeaker(self->PilotSlot(), extent); }

int DigitalBrain::ClockOf(float fromX, float fromY, float heading, float toX, float toY) {
  constexpr double kDegrees = 57.29577951308232;
  const double bearing = std::atan2(toY - fromY, toX - fromX);
  // A bearing of 0..360 against a heading of -180..180 spans up to 540 degrees: wrapped first.
  long degrees = std::lround((bearing - heading) * kDegrees) % 360;
  // The remainder keeps the sign of the difference: a target 10 degrees to the left gives -10,
  // then 350, and 350 / 30 is 11 o'clock. Straight ahead is returned as 0, not 12.
  if (degrees < 0) degrees += 360;
  return static_cast<int>((degrees / 30) % 12);
}

// --- the orders that set a word or two ---

void DigitalBrain::WMFormation(const OrderContext& order) {
  // An aircraft on the ground or with an ATC status above 13 ignores the order and gives no
  // answer.
  if (self->OnGround() || atcStatus > 13) return;
  FormationSlotCheck();
  formationType = gFormationData.FindFormation(static_cast<int>(order.command));
  followFormation = 1;
  // Joining the formation ends the ATC contact, so the status is reset along with the message.
  SendATCMsg(0);
  atcStatus = 0;
  ResumeSplit(order.extent, order.sender, flightPosition);
  AnswerOrder(order.extent, 79, {self->PilotSlot(), FormationAnswerCode(order.command)});
}

void DigitalBrain::WMShooterMode(const OrderContext&) { AiShooterMode(); }
void DigitalBrain::WMCoverMode(const OrderContext&) { AiCoverMode(); }

void DigitalBrain::AiShooterMode() {
  // An engage order already in force keeps its value; only a missing one becomes 1.
  if (engageOrder == 0) engageOrder = 1;
  maneuverState = coverMode = orderedRTB = 0;
  SetWeaponsFree(1);
  // Shooter and cover exclude each other: each of the two routines clears the other's flag before
  // setting its own.
  shooterMode = 1;
  ClearManeuver();
}

void DigitalBrain::AiCoverMode() {
  // Unlike the shooter mode, cover also withdraws the engage order, and weapons are no longer
  // free.
  engageOrder = maneuverState = orderedRTB = shooterMode = 0;
  SetWeaponsFree(0);
  coverMode = 1;
  ClearManeuver();
  // Only a player's aircraft under the combat autopilot has its fire control mode changed, and
  // only if it has a fire control computer.
  if (IsPlayerVehicle(self) && self->autopilotType == AircraftClass::kCombatAP && self->FCC != nullptr) {
    self->FCC->SetMasterMode(3);
  }
}

void DigitalBrain::WMResumeNormal(const OrderContext& order) {
  // Neither shooter nor cover remains, and the ground attack ends too, so the aircraft returns to
  // plain formation duty.
  engageOrder = maneuverState = orderedRTB = shooterMode = coverMode = 0;
  groundAttack = false;
  SetWeaponsFree(0);
  ClearManeuver();
  ResumeSplit(order.extent, order.sender, flightPosition);
}

void DigitalBrain::WMSearch(const OrderContext& order) {
  searchDomain = order.command == 25 ? kGroundDomain : kAirDomain;
  searchOrdered = 1;
  // An earlier designated target would otherwise still be followed; the empty id also lets
  // Leadership choose a target when a player leads.
  orderTargetId = VU_ID{};
}

void DigitalBrain::WMSpacing(const OrderContext& order) {
  FormationSlotCheck();
  const bool kickOut = order.command == 27;
  // Repeated orders build on each other, doubling or halving the present spacing.
  formationSpacing *= kickOut ? 2.0f : 0.5f;
  // Code 5 reports a spacing that has become very tight: from 1.0, four halvings give 0.0625 and
  // still answer 3, while the fifth gives 0.03125 and answers 5. The spacing is halved in either
  // case.
  const int code = !kickOut && formationSpacing < 0.0625f ? 5 : kickOut ? 2 : 3;
  AnswerOrder(order.extent, 78, {self->PilotSlot(), code});
}

void DigitalBrain::WMToggleSide(const OrderContext&) {
  // The side is kept as a sign, so the same order given twice restores it.
  formationSide = -formationSide;
  AckCallsign();
}

void DigitalBrain::WMRelativeAltitude(const OrderContext& order) {
  const bool higher = order.command == 30;
  // Higher subtracts because the vertical axis points down; repeated orders add up in steps of
  // 1000.
  relativeAltitude += higher ? -1000.0f : 1000.0f;
  AnswerOrder(order.extent, 78, {self->PilotSlot(), higher ? 0 : 1});
}

void DigitalBrain::WMPromote(const OrderContext&) { UpdateFlightPosition(); }
// Command 41 switches the radar on and 40 switches it off.
void DigitalBrain::WMRadar(const OrderContext& order) { SwitchRadar(order.command == 41); }
void DigitalBrain::WMBuddySpike(const OrderContext&) {}

void DigitalBrain::WMSmoke(const OrderContext& order) {
  // Command 45 sends code 6 and 46 sends code 7; without a player entity nothing is sent.
  if (SimDriver.PlayerEntity() != nullptr) SendSmokeTrack(order.command == 45 ? 6 : 7);
}

void DigitalBrain::WMRaygun(const OrderContext& order) {
  // The order names one aircraft. If it is this one, the answer is a short call; otherwise it
  // gives flight and position, with callsign 0 when there is no flight.
  if (order.target == self->Id()) {
    RadioResponse(32, {self->PilotSlot()});
    return;
  }
  FlightClass* flight = Flight();
  RadioResponse(219, {flight != nullptr ? flight->GetCallsignId() : 0, self->PilotSlot(), -1, self->PilotSlot() + 37});
}

// The order sets the flag directly, without the sender and extent tests of UpdateSplit.
void DigitalBrain::WMSplitOrGlue(const OrderContext& order) { splitFlag = order.command == kWMSplit ? 1 : 0; }
void DigitalBrain::WMDropStores(const OrderContext&) { EmergencyJettisonStores(); }

void DigitalBrain::WMEcm(const OrderContext& order) {
  if (order.command == 72) {
    self->SetFlag(SimFlag::ecmOn);
  } else {
    self->UnSetFlag(SimFlag::ecmOn);
  }
}

// --- what the handlers ask of other parts ---

int DigitalBrain::OrderDraw() { return static_cast<int>(platform::Rand() % 10); }

void DigitalBrain::SwitchRadar(bool on) {
  if (on) {
    // The bit means off, so switching on clears it.
    moreFlags &= ~kRadarOff;
  } else {
    moreFlags |= kRadarOff;
  }
  // Switching off also drops the radar's target, so that no track outlives the radar.
  if (SimSensor* radar = self->FindSensor(SimSensor::kRadar); radar != nullptr && !on) radar->ClearSensorTarget();
}

void DigitalBrain::SendSmokeTrack(int code) {
  // Only the machine that owns the aircraft sends the message, so the others do not repeat it.
  if (!self->IsLocal()) return;
  auto* message = new TrackMsg(static_cast<uint16_t>(code), self->Id(), LocalGameTarget(), true);
  message->trackedId = self->Id();
  VortanSendMessage(message, true);
}

void DigitalBrain::EmergencyJettisonStores() {
  // An aircraft without a stores system has nothing to jettison.
  if (self->Sms != nullptr) self->Sms->EmergencyJettison();
}

void DigitalBrain::DisconnectFromTanker() {
  VuEntity* tanker = tankerId != VU_ID{} && vuDatabase != nullptr ? vuDatabase->Find(tankerId) : nullptr;
  if (tanker != nullptr) SendTankerMessage(tanker, self, TankerCode::disconnect, 0.0f);
  // The refuelling state is cleared even if the tanker no longer exists, so the aircraft cannot
  // stay tied to a lost one.
  refuelStatus = 0;
  tankerId = VU_ID{};
}
