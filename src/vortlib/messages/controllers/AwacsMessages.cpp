// The AWACS controller: each machine works out the answer to a request for its own view of the
// world and builds the answering call; its radio routing then plays or drops it.
#include <cmath>
#include <cstdlib>

#include "app/ConfigVars.h"
#include "app/log/MonoPrint.h"
#include "platform/Rand.h"
#include "vortlib/entities/VortanEntity.h"
#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vortlib/messages/base/MessageChecks.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/RadioCalls.h"
#include "vortlib/messages/base/RadioHooks.h"
#include "vortlib/messages/base/RadioMessages.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/controllers/ControllerHooks.h"
#include "vortlib/messages/controllers/ControllerMessages.h"
#include "vortlib/messages/game/CampaignMessageHooks.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr uint32_t kAnswerTimeToLive = 2000;
constexpr uint32_t kAvoidedUnit = 0x8000;
constexpr uint8_t kStationFlag = 0x20;
constexpr uint8_t kStationMission = 0x02;
// Both bits must be set; MissionStatus compares the masked value with the whole mask, so a status
// with just 0x01 does not count.
constexpr uint8_t kHomeBits = 0x03;
constexpr uint32_t kEvaluatedFlight = 0x4000000;
constexpr uint32_t kAnsweredFlight = 0x10;
constexpr int kTankerReach = 100;  // cells
constexpr int kBandWord = 24;
// Sent as the word after a TACAN channel, in the tanker call and the carrier call.
constexpr float kLowContact = 3000.0f;

VuEntity* Find(VU_ID id) { return id != vuNullId && vuDatabase != nullptr ? vuDatabase->Find(id) : nullptr; }
VortanEntity* Game(VuEntity* entity) { return dynamic_cast<VortanEntity*>(entity); }

int16_t Rounded(float feet) { return static_cast<int16_t>(std::lround(feet)); }

void NoThreats() { MonoPrint("No threats detected :->\n"); }

// Lives for one request on the stack of AWACSMsg::Process. The aircraft must be a game entity, as
// the constructor reads its team without a check, and the flight must not be null; Process makes
// sure of both. The time to live is worked out once, so all calls of one answer carry the same
// value.
class AwacsAnswer {
 public:
  AwacsAnswer(VuEntity* aircraft, VuEntity* flight)
      : aircraft_(aircraft), flight_(flight), team_(Game(aircraft)->GetTeam()),
        ttl_(CallTimeToLive(kAnswerTimeToLive)) {}

  void Answer(const AWACSMsg& request);

 private:
  // Controller to flight, to this machine, with words from the fourth on.
  void Say(int number, std::initializer_list<std::pair<int, int>> words = {}) {
    RadioChatterMsg* call = CreateFlightRadioCall(flight_, number, LocalSessionTarget());
    Finish(call, words);
  }
  void SayToPilot(int number, std::initializer_list<std::pair<int, int>> words) {
    Finish(CreateControllerToPilotCall(aircraft_, number, LocalSessionTarget()), words);
  }
  void Finish(RadioChatterMsg* call, std::initializer_list<std::pair<int, int>> words) {
    // Overwrites only the listed words, so callers can set others on the call beforehand, as
    // VectorToNearest and Declare do.
    for (const auto& [index, value] : words) call->words[index] = static_cast<int16_t>(value);
    call->timeToLive = ttl_;
    SendRadioChatter(call);
  }
  // The aircraft's own call (requests 2 and 9): to nobody, to its side.
  void PilotSays(int number, int word0, int word1) {
    VuEntity* flight = flight_;
    const VortanEntity* plane = Game(aircraft_);
    // The voice is looked up by the pilot's slot in the flight, so the call sounds like the pilot
    // who asks and not like the controller.
    const int voice = flight != nullptr ? radiohooks::PilotVoice(flight, plane->GetPilotSlot()) : 0;
    RadioChatterMsg* call = NewRadioCall(vuNullId, aircraft_->Id(), voice, number, LocalSessionTarget());
    call->audience = 1;
    call->words[0] = static_cast<int16_t>(word0);
    call->words[1] = static_cast<int16_t>(word1);
    call->timeToLive = ttl_;
    SendRadioChatter(call);
  }
  int FlightCallsign() const { return flight_ != nullptr ? radiohooks::FlightCallsign(flight_) : -1; }
  int FlightNumberWord() const {
    return flight_ != nullptr ? GetCallNumberWord(radiohooks::FlightCallNumber(flight_), -1) : -1;
  }
  bool StationMission() const {
    return (controllerhooks::MissionClassFlags(controllerhooks::FlightMission(flight_)) & kStationMission) != 0;
  }
  bool FindThreat(int first, AwacsContact* contact) const {
    // The order matters: the wide search over what the team sees runs only when the narrower one
    // the caller names finds nothing. The contact is filled by whichever search succeeds.
    return controllerhooks::Threat(aircraft_, first, contact) ||
           controllerhooks::Threat(aircraft_, ThreatSearch::seenByTeam, contact);
  }

  void Help();
  void MissionStatus();
  void VectorToNearest();
  void VectorToTanker();
  void PackagePosition();
  void Picture();
  void TargetInformation();
  void ThreatCall();
  void Declare(VU_ID named);
  void NearestCarrier();

  VuEntity* aircraft_;
  VuEntity* flight_;
  int team_;
  uint32_t ttl_;
};

// Runs on each machine that admits the request. Voices and flight changes happen on all of them,
// while the cases guarded by local change a setting or answer a divert only on the machine that
// owns the aircraft.
void AwacsAnswer::Answer(const AWACSMsg& request) {
  const bool local = aircraft_->IsLocal();
  switch (request.code) {
    case AwacsRequest::acceptDivert:
      if (local) campaignhooks::CheckPendingDivert(3);
      break;
    case AwacsRequest::declineDivert:
      if (local) campaignhooks::CheckPendingDivert(2);
      break;
    case AwacsRequest::toggleCalls:
      PilotSays(154, FlightCallsign(), FlightNumberWord());
      // Without the local test, one player's request would flip the setting on other players'
      // machines as well.
      if (local) gRadioSettings.awacsCallsOn = gRadioSettings.awacsCallsOn != 0 ? 0 : 1;
      break;
    case AwacsRequest::threatCalls:
      if (local) {
        // Switched on before the follow-up goes out, because ThreatCall stays silent while the
        // setting is 0. Only the aircraft's owner sends the follow-up, which the ownership check
        // in Process demands.
        gRadioSettings.awacsCallsOn = 1;
        if (VuTargetEntity* game = LocalGameTarget()) {
          auto* follow = new AWACSMsg(aircraft_->Id(), game, true);
          follow->code = AwacsRequest::threatCall;
          VortanSendMessage(follow, true);
        }
      }
      break;
    case AwacsRequest::help: Help(); break;
    case AwacsRequest::missionStatus: MissionStatus(); break;
    case AwacsRequest::clearOverride: controllerhooks::SetOverride(flight_, 0); break;
    case AwacsRequest::rescue:
      controllerhooks::SetOverride(flight_, 0);
      Say(controllerhooks::RequestRescue(flight_) ? 184 : 219);
      break;
    case AwacsRequest::onStation:
      // A flight whose mission class lacks the station bit gets no answer here, and its override
      // and status stay as they were. Leaving the station, in contrast, clears the flag and
      // answers for any mission.
      if (StationMission()) {
        controllerhooks::SetOverride(flight_, 0);
        controllerhooks::SetFlightStatus(flight_, kStationFlag, true);
        Say(101);
      }
      break;
    case AwacsRequest::leavingStation:
      controllerhooks::SetFlightStatus(flight_, kStationFlag, false);
      PilotSays(221, -1, -1);
      if (StationMission()) controllerhooks::SetUnitFlag400000(flight_);
      Say(101);
      break;
    case AwacsRequest::vectorToLanding:
      if (VuEntity* airbase = controllerhooks::LandingAirbase(aircraft_)) {
        int16_t x = 0, y = 0;
        Game(airbase)->GetLocation(&x, &y);
        Say(223, {{4, x}, {5, y}});
      } else {
        Say(219);
      }
      break;
    case AwacsRequest::vectorToNearest: VectorToNearest(); break;
    case AwacsRequest::vectorToTanker: VectorToTanker(); break;
    case AwacsRequest::packagePosition: PackagePosition(); break;
    case AwacsRequest::picture: Picture(); break;
    case AwacsRequest::targetInfo: TargetInformation(); break;
    case AwacsRequest::threatCall: ThreatCall(); break;
    case AwacsRequest::declare: Declare(request.contact); break;
    case AwacsRequest::nearestCarrier: NearestCarrier(); break;
    default: break;
  }
}

// Asks for an intercept on the aircraft's designated target if that is a flight or an airplane the
// controller can describe, and otherwise on the threat found by FindThreat.
void AwacsAnswer::Help() {
  AwacsContact contact;
  bool found = false;
  if (VuEntity* designated = Find(controllerhooks::DesignatedTarget(aircraft_))) {
    const VortanEntity* game = Game(designated);
    found = game != nullptr && (game->IsFlight() || game->IsAirplane()) &&
            controllerhooks::Describe(designated, team_, &contact);
  }
  if (!found) found = FindThreat(ThreatSearch::coversAircraft, &contact);
  // Finding a contact is not enough: without a unit to intercept, or with the avoided flag on it,
  // the pilot hears 70 as if nothing had been found.
  if (found && contact.unit != nullptr && (contact.unitFlags & kAvoidedUnit) == 0) {
    controllerhooks::RequestIntercept(team_, contact.unit);
    Say(4, {{4, -1}});
    return;
  }
  Say(70);
  NoThreats();
}

// The mission goes on (238) only with fuel above a third, at least one weapon left and the flight
// not yet counted as home. If one of these fails, the pilot hears 237 or 239 at random and the
// evaluation is marked.
void AwacsAnswer::MissionStatus() {
  const int weapons = controllerhooks::MissionWeapons(aircraft_);
  const bool home = (controllerhooks::FlightStatus(flight_) & kHomeBits) == kHomeBits &&
                    (controllerhooks::EvaluationFlags(flight_) & kEvaluatedFlight) != 0;
  if (controllerhooks::FuelAboveThird(aircraft_) && weapons > 0 && !home) {
    Say(238);
    return;
  }
  Say(platform::Rand() % 2 == 0 ? 237 : 239);
  controllerhooks::MarkEvaluation(flight_, kAnsweredFlight);
}

void AwacsAnswer::VectorToNearest() {
  int16_t x = 0, y = 0;
  if (VuEntity* airbase = controllerhooks::NearestFriendlyAirbase(aircraft_)) Game(airbase)->GetLocation(&x, &y);
  RadioChatterMsg* call = CreateFlightRadioCall(flight_, 222, LocalSessionTarget());
  // The call is built in the name of the flight's usual controller and then given another speaker:
  // the package's support flight if there is one, else the default controller. Speaker, voice and
  // callsign word must change together, or the voice and the name would disagree.
  if (VuEntity* support = controllerhooks::PackageSupport(flight_)) {
    call->speakerId = support->Id();
    call->voiceId = static_cast<uint8_t>(radiohooks::FlightVoice(support));
    call->words[2] = static_cast<int16_t>(radiohooks::FlightCallsign(support));
  } else {
    call->speakerId = vuNullId;
    call->voiceId = static_cast<uint8_t>(GetDefaultControllerVoice());
    call->words[2] = gRadioSettings.defaultCallsign;
  }
  Finish(call, {{4, x}, {5, y}});
}

// Prefers the package's own tanker and takes the nearest one only if there is no package tanker,
// or if that is a different unit and too far off. With the package tanker 120 cells east and
// another at 30, the second is named; with the package tanker at 80, the package's is.
void AwacsAnswer::VectorToTanker() {
  TankerInfo package, nearest, chosen;
  const bool hasPackage = controllerhooks::PackageTanker(flight_, &package);
  const bool hasNearest = controllerhooks::NearestTacanTanker(aircraft_, &nearest);
  int16_t x = 0, y = 0;
  Game(aircraft_)->GetLocation(&x, &y);
  // Each axis is tested alone, so the reach is a square: a tanker 90 cells east and 90 north is
  // still within it.
  const bool packageFar = !hasPackage || std::abs(package.x - x) > kTankerReach || std::abs(package.y - y) > kTankerReach;
  if (hasNearest && (!hasPackage || (nearest.unit != package.unit && packageFar))) {
    chosen = nearest;
  } else if (hasPackage) {
    chosen = package;
  } else {
    Say(260);
    return;
  }
  Say(293, {{4, chosen.callsign}, {5, GetCallNumberWord(chosen.callNumber, -1)}, {6, chosen.x}, {7, chosen.y},
            {8, chosen.tacanChannel}, {9, kBandWord}});
}

void AwacsAnswer::PackagePosition() {
  VuEntity* package = radiohooks::Package(flight_);
  VuEntity* other = package != nullptr ? radiohooks::PackageElement(package, 0) : nullptr;
  // The first element may be the asking flight itself, whose own position is no use to it, so the
  // second is taken. The flight is never null, so this match also implies that the package exists.
  if (other == flight_) other = radiohooks::PackageElement(package, 1);
  // With fewer than two aircraft present the request is refused with 219, whatever the package
  // holds.
  if (controllerhooks::PresentAircraft(flight_) < 2) {
    Say(219, {{4, platform::Rand() % 2}});
    return;
  }
  int16_t x = 0, y = 0;
  Game(other != nullptr ? other : flight_)->GetLocation(&x, &y);
  Say(225, {{4, x}, {5, y}});
}

void AwacsAnswer::Picture() {
  AwacsContact threat;
  if (!FindThreat(ThreatSearch::threatening, &threat)) {
    Say(70);
    NoThreats();
    return;
  }
  // Even values are single aircraft and odd ones groups: class 3 with one vehicle gives 6, with
  // four it gives 7. An unidentified contact gives 0.
  const int kind = threat.identified ? 2 * threat.classIndex + (threat.vehicles >= 2 ? 1 : 0) : 0;
  Say(121, {{4, kind}, {5, threat.vehicles}, {6, threat.x}, {7, threat.y}, {8, Rounded(threat.altitude)}});
}

void AwacsAnswer::TargetInformation() {
  AwacsContact target;
  VuEntity* entity = controllerhooks::FlightTarget(flight_);
  if (entity == nullptr || !controllerhooks::Describe(entity, team_, &target)) {
    Say(70);
    return;
  }
  // Only a flying unit gets call 13 with its altitude. Any other target, including a single
  // aircraft that is not a unit, gets 86 with the position alone.
  if (target.isUnit && target.isAir) {
    Say(13, {{4, target.x}, {5, target.y}, {6, Rounded(target.altitude)}});
  } else {
    Say(86, {{4, target.x}, {5, target.y}});
  }
}

void AwacsAnswer::ThreatCall() {
  // The setting belongs to this machine, so the same request can be answered on one machine and
  // stay silent on another.
  if (gRadioSettings.awacsCallsOn == 0) return;
  AwacsContact threat;
  const bool inRange = controllerhooks::Threat(aircraft_, ThreatSearch::inRange, &threat);
  if (inRange) MonoPrint("Making threat call\n");
  // The wider search runs only when nothing is in range, and fills the same contact, so the call
  // below need not know which search succeeded.
  if (!inRange && !controllerhooks::Threat(aircraft_, ThreatSearch::seenByTeam, &threat)) {
    Say(139);
    NoThreats();
    return;
  }
  SayToPilot(236, {{4, 4}, {5, -1}, {6, threat.x}, {7, threat.y}, {8, Rounded(threat.altitude)}});
}

// The declaration word of a contact: 3 low, 2 and 0 for hostiles by chance, 1 at relation 4, 4
// for friends (one time in a hundred 3 or 2).
int Declaration(int relation, float altitude) {
  if (relation > 3) {
    if (altitude < kLowContact) return 3;
    // One draw decides a high hostile contact: 0 to 4 gives 2 (5 in 100) and 20 to 99 gives 0 (80
    // in 100). The 15 values between give 1 at relation 4 and 0 above it.
    const int r = platform::Rand() % 100;
    if (r <= 4) return 2;
    if (r > 19) return 0;
    return relation > 4 ? 0 : 1;
  }
  if (platform::Rand() % 100 != 0) return 4;
  return platform::Rand() % 100 < 80 ? 3 : 2;
}

void AwacsAnswer::Declare(VU_ID named) {
  MonoPrint("Ask for declare here\n");
  VuEntity* contact = Find(named);
  // A contact named in the request comes first; the radar contact is used only when that one is
  // absent or unknown on this machine.
  if (contact == nullptr) contact = Find(controllerhooks::RadarContact(aircraft_));
  AwacsContact described;
  const VU_ID id = contact != nullptr ? contact->Id() : vuNullId;
  // An id whose two halves are both zero in their low 16 bits counts as no contact, even if higher
  // bits are set.
  if (contact == nullptr || ((id.num & 0xFFFF) == 0 && (id.creator & 0xFFFF) == 0) ||
      !controllerhooks::Describe(contact, team_, &described)) {
    Say(70);
    NoThreats();
    return;
  }
  MonoPrint("Get declaration here\n");
  const int relation = controllerhooks::Relation(team_, described.team);
  const int declaration = Declaration(relation, described.altitude);
  int number = described.identified ? 352 : 323;
  RadioChatterMsg* call = CreateControllerToPilotCall(aircraft_, number, LocalSessionTarget());
  call->words[4] = static_cast<int16_t>(declaration);
  if (described.identified) {
    // Call 352 stays only for an identified contact of relation above 3 declared 0 or 1. At
    // relation 5 and 10,000 ft a draw of 50 gives 0 and keeps 352; a draw of 2 gives 2 and turns
    // it into 323.
    if (declaration == 3 || declaration == 2 || relation <= 3) number = 323;
    // The odd, plural form needs at least two vehicles and is not used for a single simulated
    // aircraft.
    call->words[5] = static_cast<int16_t>(2 * described.classIndex +
                                          (!described.simAircraft && described.vehicles >= 2 ? 1 : 0));
  }
  call->messageNumber = static_cast<uint16_t>(number);
  Finish(call, {});
}

void AwacsAnswer::NearestCarrier() {
  AwacsContact carrier;
  int channel = 0;
  // Without a task force the search fails and the pilot hears 219; otherwise the call carries
  // position, channel and band word.
  if (!controllerhooks::NearestTaskForce(aircraft_, &carrier, &channel)) {
    Say(219);
    return;
  }
  Say(346, {{4, carrier.x}, {5, carrier.y}, {6, channel}, {7, kBandWord}});
}

}  // namespace

AWACSMsg::AWACSMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}
AWACSMsg::AWACSMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

// Returns 0 in every case. A request is dropped without an answer if the aircraft is unknown or
// not a simulated one, if its sender does not own it, if it has no flight, or if an AWACS is
// required and none serves it.
int AWACSMsg::Process(bool flush) {
  if (flush) return 0;
  CountProcessedMessage(kType);
  MonoPrint("AWACS message #%d playing.\n", static_cast<int>(code));
  VuEntity* aircraft = Entity() != nullptr ? Entity() : Find(EntityId());
  const VortanEntity* game = Game(aircraft);
  if (game == nullptr || !game->IsSimEntity()) return 0;
  if (!Admit(*this, SenderOwns(*this, aircraft) ? nullptr : "a request comes from the owner of the aircraft")) {
    return 0;
  }
  VuEntity* flight = radiohooks::CampaignObject(aircraft);
  if (flight == nullptr) return 0;
  // When g_bAWACSRequired is set, one of three things still lets the request through: a training
  // mission, a controller assigned to the flight, or an AWACS of the aircraft's team in the air.
  if (g_bAWACSRequired && !controllerhooks::TrainingMission() && radiohooks::FlightController(flight) == nullptr &&
      !controllerhooks::AwacsAirborne(game->GetTeam())) {
    return 0;
  }
  AwacsAnswer(aircraft, flight).Answer(*this);
  return 0;
}

// Gives the number of the radio call for a request code. Codes 2, 16 to 30 and those above 32 have
// none and give -1, which callers must test for. The weapons flag matters only for code 5, which
// gives 55 with weapons left and 54 without.
int AwacsRequestCall(uint32_t code, bool weaponsLeft) {
  switch (code) {
    case 0: return 101;
    case 1: return 219;
    case 3: return 140;
    case 4: return 122;
    case 5: return weaponsLeft ? 55 : 54;
    case 6: return 130;
    case 7: return 185;
    case 8: return 69;
    case 9: return 364;
    case 10: return 224;
    case 11: return 50;
    case 12: return 319;
    case 13: return 227;
    case 14: return 229;
    case 15: return 228;
    case 31: return 314;
    case 32: return 345;
    default: return -1;
  }
}

