// A second machine for the squadrons' and flights' two-process tests (SquadronMachine.h). It joins
// the first game another machine offers and, one command per line on standard input:
//
//   show ENTITY_ID    reports how this machine sees the squadron or flight now
//   forge CARGO_ID    makes a flight that carries the unit as its cargo, its record naming the
//                     game's owner as its owner (not this machine), and sends the game a full
//                     update of it: the forgery of a peer that may not make that unit
//   use SQUADRON_ID   asks the squadron's owner, as a machine that does not own it, to set
//                     aircraft 3's busy interval to 2..9 (a unit message) and takes two of
//                     weapon 5 and 1000 lb of fuel for four aircraft from its stocks
//   return SQUADRON_ID  gives those stores back
//   book SQUADRON_ID  hands roster slot 0 to a new flight of two for a sweep in two hours, as the
//                     air tasking manager does on a machine that does not own the squadron
//   own               makes a flight of this machine's own, then sets
//                     the campaign's clock to 777777
//   check FLIGHT_ID   reports when the flight last took its orders
//   divert FLIGHT_ID TARGET_ID  offers the flight a divert (mission 9) against the target, as a
//                     machine that owns neither the game nor an air tasking manager
//   delete PACKAGE_ID deletes the package as the map's menu does on a machine that does not own it
//   quit              (or the end of the input) the program ends
//
// It reports on standard output (besides "ready", "joined" and "bye", VuPeerProgram.h):
//
//   squadron ENTITY_ID FUEL LOST KILLED AIRBASE_ID STORE5 SCHEDULE3   the copy's fields
//   flight ENTITY_ID HEADING MISSION STATUS0 PILOT1 PLAYER0 BITS TARGET_ID LOADOUTS WEAPON0
//                                                                      the flight copy's fields
//   unseen ENTITY_ID                                                   no unit of that id
//   forged ENTITY_ID                                                   the forged flight's id
//   used ENTITY_ID, returned ENTITY_ID                                 the requests are sent
//   booked ENTITY_ID SCHEDULE0                                         slot 0's booked word here
//   owned ENTITY_ID                                                    the own flight's id
//   checked ENTITY_ID LAST_CHECK                                       the flight's last check
//   diverted ENTITY_ID                                                 the divert is sent
//   package ENTITY_ID ELEMENTS                                         the package copy's flights
//   deleted ENTITY_ID RESULT [without a manager]                       the delete's answer (1 done),
//                                                                      and whether the package's team
//                                                                      had no air tasking manager here
//
//   campaign_squadron_peer LOCAL_ADDRESS PEER_ADDRESS
#include <cstdio>
#include <sstream>
#include <string>

#include "SquadronMachine.h"
#include "VuPeerProgram.h"
#include "campaign/core/CampEntityNumbers.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/MissionRequest.h"
#include "campaign/PlanningHooks.h"
#include "campaign/planning/AirTaskingManager.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Package.h"
#include "campaign/units/air/Squadron.h"
#include "ui/screens/map/menus/MapMenus.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/controllers/WingmanMessages.h"
#include "vortlib/messages/game/CampaignMessages.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"

namespace {

using vuloop::IdText;

class Peer {
 public:
  explicit Peer(SquadronMachine&) {}

  bool Handle(const std::string& line) {
    std::istringstream words(line);
    std::string command, text;
    words >> command >> text;
    if (command == "quit") return false;
    if (command == "own") {
      Own();
      return true;
    }
    VU_ID id;
    const bool stores = command == "use" || command == "return" || command == "book";
    const bool known = command == "show" || command == "forge" || command == "check" || command == "divert" ||
                       command == "delete";
    if ((!known && !stores) || !vuloop::ParseId(text, &id)) {
      Report("error unknown command: " + line);
      return true;
    }
    if (command == "forge") {
      Forge(id);
      return true;
    }
    if (command == "delete") {
      RegisterCampaignPlanningHooks();
      PackageClass* package = AsPackage(vuDatabase->Find(id));
      const bool manager = package != nullptr && GetTeamAirTaskingManager(package->GetTeam()) != nullptr;
      Report("deleted " + text + " " + std::to_string(DeletePackage(package)) + (manager ? "" : " without a manager") +
             (package != nullptr ? "" : " unseen"));
      return true;
    }
    if (command == "book") {
      Book(id, text);
      return true;
    }
    if (stores) {
      Stores(command == "use", id, text);
      return true;
    }
    if (command == "check") {
      const auto* unit = dynamic_cast<UnitClass*>(vuDatabase->Find(id));
      Report(unit == nullptr ? "unseen " + text
                             : "checked " + text + " " + std::to_string(static_cast<unsigned long>(unit->GetLastCheck())));
      return true;
    }
    if (command == "divert") {
      std::string targetText;
      VU_ID target;
      words >> targetText;
      if (!vuloop::ParseId(targetText, &target)) {
        Report("error unknown command: " + line);
        return true;
      }
      Divert(id, target);
      Report("diverted " + text);
      return true;
    }
    if (auto* flight = dynamic_cast<FlightClass*>(vuDatabase->Find(id)); flight != nullptr) {
      Report(FlightState(text, *flight));
      return true;
    }
    if (const PackageClass* package = AsPackage(vuDatabase->Find(id)); package != nullptr) {
      Report("package " + text + " " + std::to_string(package->GetElementCount()));
      return true;
    }
    const SquadronClass* squadron = AsSquadron(vuDatabase->Find(id));
    if (squadron == nullptr) {
      Report("unseen " + text);
      return true;
    }
    char state[160];
    std::snprintf(state, sizeof state, "squadron %s %d %u %u %s %u %u", text.c_str(), squadron->GetSquadronFuel(),
                  squadron->GetPilotsLost(), squadron->GetPilotsKilled(), IdText(squadron->GetUnitAirbaseId()).c_str(),
                  squadron->GetUnitStores(5), squadron->GetScheduleWord(3));
    Report(state);
    return true;
  }
  void AfterPass() {}
  void Forge(VU_ID cargo) {
    VuGameEntity* game = vuLocalSessionEntity->Game();
    // A campaign id far from the other machine's, so that only the owner rule refuses the record.
    gCampEntityNumbers.lastCampId = 40000;
    FlightClass* carrier = NewFlight(kMachineFlight, nullptr, nullptr);
    carrier->SetGridLocation(5, 5);
    carrier->SetCargoId(cargo);
    carrier->SetCargoPaired(true);
    carrier->SetOwnerId(game->OwnerId());
    // Only an entity in the database has its updates sent; taken in silently, as another's.
    vuDatabase->SilentInsert(carrier);
    auto* update = new VuFullUpdateEvent(carrier, game);
    update->RequestReliableTransmit();
    PostVuMessage(update);
    Report("forged " + IdText(carrier->Id()));
  }
  void Own() {
    gCampEntityNumbers.lastCampId = 41000;
    FlightClass* flight = NewFlight(kMachineFlight, nullptr, nullptr);
    flight->SetGridLocation(6, 6);
    vuDatabase->Insert(flight);
    CurrentCampaign().CurrentTime = 777777;
    Report("owned " + IdText(flight->Id()));
  }
  static void Divert(VU_ID flight, VU_ID target) {
    VuGameEntity* game = vuLocalSessionEntity->Game();
    if (game == nullptr) return;
    auto* message = new DivertMsg(flight, game, false);
    message->body.mission = 9;
    message->body.target = target;
    VortanSendMessage(message, true);
  }
  void Stores(bool use, VU_ID id, const std::string& text) {
    auto* squadron = dynamic_cast<SquadronClass*>(vuDatabase->Find(id));
    if (squadron == nullptr) {
      Report("unseen " + text);
      return;
    }
    LoadoutStruct stores;
    stores.WeaponID[0] = 5;
    stores.WeaponCount[0] = 2;
    if (use) {
      squadron->SendUnitMessageEx(vuNullId, UnitMsgCode::aircraftSchedule, 3, 0, 0, 2, 9, 3, 8);
      squadron->TakeStores(stores, 1000, 4);
    } else {
      squadron->ReturnStores(stores, 1000, 4);
    }
    Report((use ? "used " : "returned ") + text);
  }
  // A flight of two for a sweep in two hours takes roster slot 0 as the air tasking manager
  // hands it over: the booked interval is told to the squadron's owner.
  void Book(VU_ID id, const std::string& text) {
    auto* squadron = dynamic_cast<SquadronClass*>(vuDatabase->Find(id));
    if (squadron == nullptr) {
      Report("unseen " + text);
      return;
    }
    FlightClass* flight = NewFlight(kMachineFlight, nullptr, squadron);
    MissionRequestClass request;
    request.mission = 7;
    request.aircraft = 2;
    request.team = 1;
    request.timeOnTarget = static_cast<uint32_t>(CurrentCampaign().CurrentTime.load() + 2 * 3600000);
    squadron->GetLocation(&request.gridX, &request.gridY);
    request.gridX = static_cast<int16_t>(request.gridX + 20);
    request.slots[0] = 0;
    squadron->AssignAircraft(flight, &request);
    VuReferenceEntity(flight);
    VuDeReferenceEntity(flight);
    Report("booked " + text + " " + std::to_string(squadron->GetScheduleWord(0)));
  }
  static std::string FlightState(const std::string& id, FlightClass& flight) {
    char state[200];
    std::snprintf(state, sizeof state, "flight %s %u %d %u %u %u %u %s %d %d", id.c_str(), flight.GetHeading(),
                  flight.GetUnitMission(), flight.GetAircraftStatus(0), flight.GetPilot(1), flight.GetSlotPlayer(0),
                  flight.GetStatusBits(), IdText(flight.GetAssignedTargetId()).c_str(), flight.GetLoadoutCount(),
                  flight.GetWeaponId(0, 0));
    return state;
  }
  void Release() {}
};

}  // namespace

int main(int argc, char** argv) {
  return RunPeerProgram<SquadronMachine, Peer>(argc, argv, "campaign_squadron_peer");
}
