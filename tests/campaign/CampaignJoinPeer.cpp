// One machine of the campaign join test (CampaignJoinTwoProcessTest.cpp) on its own loopback
// address, set up as the program sets itself up for a network game: the game layer's library and
// connection code, the comms manager, the sample installation's class tables and campaign, the
// campaign thread, the weather, and the game window's procedure. Each pass is the sim loop's
// part (the game clock's step, the library's update, the dangling sessions), the game window's
// messages and the menus' timer callbacks.
//
// Run as: campaign_join_peer OWN_ADDRESS SAMPLE_DATA SAVE_FOLDER (the sample's save folder is
// copied there). Commands, one a line:
//   host              hosts an Internet game and starts the sample campaign "Save0" in it as the
//                     campaign screen does (BeginCampaignStart with local set: 1035, then 1040)
//   hostte            the same with the sample engagement "sample.tac" as the loaded mission
//   newte             a new engagement mission to join with (the screens make one before joining)
//   conditions        reports the mission's points required and its conditions' achieved flags
//   tecapture         each capture condition's team takes its objective here, then the
//                     engagement is evaluated
//   name TEXT         the running campaign's scenario name becomes TEXT (what a host would send)
//   join ADDRESS      connects to the host at the address and joins its campaign game's group
//   start [quick]     begins the join of the game joined (BeginCampaignStart: 1036 with 2); with
//                     quick the connection counts as one without a time-out interval, so that
//                     the time-out comes after 600 timer ticks without progress
//   units, objectives reports the entities of the kind
//   managers          reports every team's tasking managers (local or not, ids, the air tasking
//                     manager's strength and airbase records)
//   plan              runs the team air lists and each air tasking manager's planning pass and
//                     reports what each counted
//   order             orders the first ground unit to the first other objective (OrderUnitToLocation)
//   orders ID         reports the unit's orders and objective (ID in hex)
//   battalion         picks the lowest-numbered live battalion this machine owns
//   fly BATTALION     makes a flight of four of the other side over the battalion
//   seen ID           whether the unit is known here
//   fire SHOOTER TARGET WEAPON SHOTS  the shooter's attack on an aggregated target, sent to the
//                     target's owner as a combat round sends it
//   combat BATTALION FLIGHT  reports how both stand here
//   pilots            reports the pilot pool
//   squadron          reports the lowest-numbered squadron here
//   choose ID         the squadron the player picks, as the campaign screen's commit keeps it
//   draw DISTANCE     the front line's draw distance (cells) becomes DISTANCE
//   player            reports the local session's squadron and the front line's draw distance
//   primary TEAM      reports the lowest-numbered primary objective the team holds
//   mark ID           the objective here gets its arrival flag and state bytes 0 and 2 of 7
//   capture ID COUNTRY  the country captures the objective (no capturing unit)
//   objective ID      reports how the objective stands here
//   ownership ID      reports whether the ownership map here shows the objective's surroundings as
//                     a redraw there would, and the map's blocks of the objective's team
//   vehicle           makes the player's aircraft of the test (one id on every machine) here
//   enter, leave      the local player enters the sim in that aircraft, or leaves it
//   statuses          reports how many player status messages were processed (each retry counts)
//   flags             reports the aircraft's entity flags and the session that flies it
//   quit
// Reports: "ready"; "member ADDRESS" when another machine's session is in the local game;
// "joined"; "window MESSAGE WPARAM LPARAM" for each game-flow message of a join (1035 to 1042)
// and each rebuild of the ownership map (1068) as the window takes it; "failed state STATE counter COUNT", the join's state at 1041; "started WPARAM" once 1040 has run; "ended" once 1042 has ended the
// game; "units COUNT DIGEST" and "objectives COUNT DIGEST" (FNV-1a over the sorted lines
// "id type x y owner", positions in whole feet); "managers ...", "plan ...", "order UNIT TARGET L|R
// RESULT" and "orders ORDERS OBJECTIVE"; "battalion ID", "flight ID", "seen ID YES", "fired ID";
// "combat ROSTER MORALE LOSSES FLIGHT_ROSTER S0 S1 S2 S3 MARKS" (the battalion's roster in hex,
// morale and losses, the flight's roster and aircraft statuses, the persistent objects in use);
// "pilots COUNT DIGEST" (FNV-1a over the pilots entry the pool would be saved as); "squadron ID";
// "player SQUADRON DISTANCE"; "primary ID"; "marked ID"; "capturing ID"; "objective OWNER STATE0
// STATE2 ARRIVAL PRIMARY_CAPTURED" (the arrival flag 0 or 1, and 1 once a primary objective's
// capture time is noted here); "ownership drawn|stale BLOCKS"; "vehicle made",
// "entered", "left"; "statuses COUNT"; "flags HEX SESSION" (the session's creator, or none) or
// "flags missing"; "bye". The log (join and campaign lines) goes to
// SAVE_FOLDER/calix.log.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "PeerCommands.h"
#include "app/CommandLine.h"
#include "app/ConfigVars.h"
#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/GlobalSettings.h"
#include "app/NamedCriticalSection.h"
#include "app/ProgramState.h"
#include "app/log/LogFile.h"
#include "campaign/modes/TacticalMission.h"
#include "campaign/Campaign.h"
#include "campaign/CampaignJoin.h"
#include "campaign/CampaignJoinData.h"
#include "campaign/CampaignThread.h"
#include "campaign/TheaterCatalog.h"
#include "campaign/combat/CampaignCombat.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/files/CampArchive.h"
#include "campaign/map/MapGrids.h"
#include "campaign/map/Persistents.h"
#include "campaign/objectives/Objective.h"
#include "campaign/objectives/ObjectiveFiles.h"
#include "campaign/planning/AirTaskingManager.h"
#include "campaign/planning/GroundTaskingManager.h"
#include "campaign/planning/NavalTaskingManager.h"
#include "campaign/planning/PrimaryObjectiveData.h"
#include "campaign/teams/CampManager.h"
#include "campaign/teams/Team.h"
#include "campaign/entities/FrontLine.h"
#include "campaign/units/UnitFactory.h"
#include "campaign/units/UnitMessages.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/PilotPool.h"
#include "campaign/units/air/Squadron.h"
#include "campaign/units/base/Unit.h"
#include "campaign/units/ground/Battalion.h"
#include "campaign/units/ground/GroundUnit.h"
#include "comms/ComLayer.h"
#include "platform/Time.h"
#include "platform/net/Socket.h"
#include "resmgr/CampFile.h"
#include "resmgr/ResMgr.h"
#include "shell/GameWindowProc.h"
#include "shell/SubsystemHooks.h"
#include "shell/Winmain.h"
#include "sim/core/SimGameClock.h"
#include "sim/core/environment/Weather.h"
#include "ui/screens/campaignselect/CampaignSelectLocal.h"
#include "sim/core/objects/GameManager.h"
#include "sim/core/objects/SimMover.h"
#include "vortlib/EntityLibraryGlue.h"
#include "vortlib/VortanLibrary.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/connection/CommsConnection.h"
#include "vortlib/connection/DanglingSessions.h"
#include "vortlib/entities/GameHooks.h"
#include "vortlib/messages/game/CampaignMessages.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/joindata/GameClock.h"
#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vortlib/messages/game/MenuMessages.h"
#include "vu/VuMainThread.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"

namespace {

using namespace std::chrono_literals;

std::string Hex(uint32_t value) {
  char text[12];
  std::snprintf(text, sizeof text, "%08x", value);
  return text;
}

// The menus' timer callbacks, run each pass as the menus' idle handler runs them.
std::vector<void (*)()> gTimers;

intptr_t WindowProcedure(platform::WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if ((message >= GameFlow::kStartLocalGame && message <= GameFlow::kEndGame) || message == GameFlow::kRebuildGridMap) {
    Report("window " + std::to_string(message) + " " + Hex(static_cast<uint32_t>(wParam)) + " " +
           std::to_string(lParam));
  }
  switch (message) {
    case GameFlow::kGameStarted:
      // The game window's own handling also starts the menus, which this machine has not.
      TheCampaign.StartJoinedCampaign();
      Report("started " + std::to_string(wParam));
      return 0;
    case GameFlow::kJoinFailed: {
      const CampaignJoinStatus status = GetCampaignJoinStatus();
      Report("failed state " + std::to_string(status.state) + " counter " + std::to_string(status.counter));
      return GameWindowProc(window, message, wParam, lParam);
    }
    case GameFlow::kEndGame:
      if (TheCampaign.HasFlags(CampFlag::loaded)) EndCampaign();
      Report("ended");
      return 0;
    default:
      return GameWindowProc(window, message, wParam, lParam);
  }
}

uint64_t Fnv(uint64_t hash, const std::string& text) {
  for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

template <class Entity>
std::string Listing(const char* kind) {
  std::set<std::string> lines;
  VuDatabaseIterator walk;
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    const auto* ours = dynamic_cast<const Entity*>(entity);
    if (ours == nullptr) continue;
    char line[96];
    std::snprintf(line, sizeof line, "%08x:%08x %u %.0f %.0f %u", ours->Id().num, ours->Id().creator, ours->Type(),
                  ours->XPos(), ours->YPos(), ours->GetOwner());
    lines.insert(line);
  }
  uint64_t hash = 14695981039346656037ull;
  for (const std::string& line : lines) hash = Fnv(hash, line + "\n");
  char digest[24];
  std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(hash));
  return std::string(kind) + " " + std::to_string(lines.size()) + " " + digest;
}

std::string IdText(VU_ID id) {
  char text[24];
  std::snprintf(text, sizeof text, "%08x:%08x", id.creator, id.num);
  return text;
}

bool ParseId(const char* text, VU_ID* id) {
  unsigned creator = 0, num = 0;
  if (std::sscanf(text, "%x:%x", &creator, &num) != 2) return false;
  *id = VU_ID{num, creator};
  return true;
}

UnitClass* FindUnit(const char* text) {
  VU_ID id;
  return ParseId(text, &id) ? dynamic_cast<UnitClass*>(vuDatabase->Find(id)) : nullptr;
}

// The sample's fighter flight (classes.txt).
constexpr uint16_t kSampleFlight = 118;

std::string PickSquadron() {
  const NamedLockGuard hold(campCritical);
  SquadronClass* best = nullptr;
  VuDatabaseIterator walk;
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    SquadronClass* squadron = AsSquadron(entity);
    if (squadron != nullptr && (best == nullptr || squadron->GetCampID() < best->GetCampID())) best = squadron;
  }
  return best != nullptr ? "squadron " + IdText(best->Id()) : "squadron none";
}

std::string PlayerChoice() {
  VortanSessionEntity* session = LocalSession();
  char distance[16];
  std::snprintf(distance, sizeof distance, "%.0f", gFlot.drawDistance);
  return "player " + (session != nullptr ? IdText(session->PlayerSquadronId()) : std::string("none")) + " " +
         distance;
}

ObjectiveClass* FindObjective(const char* text) {
  VU_ID id;
  return ParseId(text, &id) ? AsObjective(vuDatabase->Find(id)) : nullptr;
}

std::string PickPrimary(int team) {
  const NamedLockGuard hold(campCritical);
  ObjectiveClass* best = nullptr;
  VuDatabaseIterator walk;
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    ObjectiveClass* objective = AsObjective(entity);
    if (objective == nullptr || !objective->IsPrimary() || objective->GetTeam() != team) continue;
    if (best == nullptr || objective->GetCampID() < best->GetCampID()) best = objective;
  }
  return best != nullptr ? "primary " + IdText(best->Id()) : "primary none";
}

std::string Mark(ObjectiveClass* objective) {
  if (objective == nullptr) return "error: no such objective";
  const NamedLockGuard hold(campCritical);
  objective->SetArrivalFlag(true);
  objective->SetStateByte(0, 7);
  objective->SetStateByte(2, 7);
  return "marked " + IdText(objective->Id());
}

std::string Capture(ObjectiveClass* objective, int country) {
  if (objective == nullptr) return "error: no such objective";
  objective->Capture(static_cast<uint8_t>(country), nullptr);
  return "capturing " + IdText(objective->Id());
}

// Whether the ownership map's blocks around the objective are what a redraw there gives, and how
// many blocks of the map the objective's team holds.
std::string Ownership(ObjectiveClass* objective) {
  if (objective == nullptr) return "ownership none";
  const NamedLockGuard hold(campCritical);
  int16_t x = 0, y = 0;
  objective->GetLocation(&x, &y);
  const std::vector<uint8_t>& held = TheCampaign.OwnershipGrid;
  std::vector<uint8_t> redrawn = held;
  FillOwnershipWindow(GridMapKind::ownership, redrawn, x, y);
  int blocks = 0;
  for (const uint8_t byte : held) blocks += ((byte & 15) == objective->GetTeam()) + ((byte >> 4) == objective->GetTeam());
  return std::string("ownership ") + (held == redrawn ? "drawn " : "stale ") + std::to_string(blocks);
}

std::string ObjectiveState(ObjectiveClass* objective) {
  if (objective == nullptr) return "objective none";
  const NamedLockGuard hold(campCritical);
  char text[64];
  std::snprintf(text, sizeof text, "objective %d %d %d %d %d", objective->GetOwner(), objective->GetStateByte(0),
                objective->GetStateByte(2), (objective->GetObjectiveFlags() & ObjectiveFlag::arrival) != 0 ? 1 : 0,
                TheCampaign.LastPrimaryCapture.load() != 0 ? 1 : 0);
  return text;
}

std::string PickBattalion() {
  const NamedLockGuard hold(campCritical);
  BattalionClass* best = nullptr;
  VuDatabaseIterator walk;
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    auto* battalion = dynamic_cast<BattalionClass*>(entity);
    if (battalion == nullptr || battalion->IsDead() || !battalion->IsLocal() || !battalion->IsAggregate() ||
        battalion->CountVehicles() == 0) {
      continue;
    }
    if (best == nullptr || battalion->GetCampID() < best->GetCampID()) best = battalion;
  }
  return best != nullptr ? "battalion " + IdText(best->Id()) : "battalion none";
}

std::string Fly(UnitClass* over) {
  if (over == nullptr) return "flight none";
  const NamedLockGuard hold(campCritical);
  FlightClass* flight = NewFlight(kSampleFlight, nullptr, nullptr);
  if (flight == nullptr) return "flight none";
  GridIndex x = 0, y = 0;
  over->GetLocation(&x, &y);
  flight->SetOwner(over->GetOwner() == 1 ? 2 : 1);
  flight->SetGridLocation(x, y);
  flight->SetRoster(0);
  for (int slot = 0; slot < FlightClass::kAircraft; ++slot) {
    flight->SetSlotVehicles(slot, 1);
    flight->SetAircraftStatus(slot, FlightAircraft::present);
    flight->SetRosterSlot(slot, static_cast<uint8_t>(slot));
    flight->SetPilot(slot, 255);
  }
  vuDatabase->Insert(flight);
  return "flight " + IdText(flight->Id());
}

// What a combat round does with its weapons against an aggregated target: the target's owner
// applies them at once, another machine's target gets the attack, without damage data.
std::string Fire(UnitClass* shooter, UnitClass* target, int weapon, int shots) {
  if (shooter == nullptr || target == nullptr) return "fired none";
  const NamedLockGuard hold(campCritical);
  auto fill = [&](CampWeaponFireMsg& attack) {
    attack.shooterId = shooter->Id();
    attack.weapons[0] = static_cast<int16_t>(weapon);
    attack.shots[0] = static_cast<uint8_t>(shots);
    attack.targetSlot = 255;
  };
  if (target->IsLocal()) {
    CampWeaponFireMsg attack(target->Id(), nullptr, false);
    fill(attack);
    target->ApplyDamage(&attack, 0);
  } else {
    auto* attack = new CampWeaponFireMsg(target->Id(), SessionTarget(target->OwnerId()), false);
    fill(*attack);
    VortanSendMessage(attack, true);
  }
  return "fired " + IdText(target->Id());
}

std::string Combat(UnitClass* battalion, UnitClass* unit) {
  const NamedLockGuard hold(campCritical);
  auto* flight = dynamic_cast<FlightClass*>(unit);
  if (battalion == nullptr || flight == nullptr) return "combat unseen";
  char text[160];
  std::snprintf(text, sizeof text, "combat %08x %d %u %08x %u %u %u %u %zu", battalion->GetRoster(),
                battalion->GetUnitMorale(), battalion->GetLosses(), flight->GetRoster(), flight->GetAircraftStatus(0),
                flight->GetAircraftStatus(1), flight->GetAircraftStatus(2), flight->GetAircraftStatus(3),
                PersistentsInUse().size());
  return text;
}

// A player's aircraft as every machine's deaggregation makes it: the same id everywhere, put in
// each machine's database without telling the others.
class SharedVehicle : public SimMoverClass {
 public:
  static constexpr VU_ID kId{0x7E000001u, 0x40000u};
  explicit SharedVehicle(uint16_t type) : SimMoverClass(type) { SetId(kId); }
};

void MakeSharedVehicle() {
  const int fighter = FindClassIndex(2, 7, 1, 0, 0, 0, 0, 0);
  if (fighter <= 0 || vuDatabase->Find(SharedVehicle::kId) != nullptr) {
    Report("error: no vehicle made");
    return;
  }
  vuDatabase->SilentInsert(new SharedVehicle(static_cast<uint16_t>(fighter + VU_LAST_ENTITY_TYPE)));
  Report("vehicle made");
}

// The local player has found his aircraft and enters the sim with it.
void EnterSharedVehicle() {
  VuEntity* vehicle = vuDatabase->Find(SharedVehicle::kId);
  if (vehicle == nullptr || LocalSession() == nullptr) {
    Report("error: nothing to enter");
    return;
  }
  LocalSession()->SetPlayerEntity(vehicle);
  GameManager.AnnouncePlayerEntered();
  Report("entered");
}

// The vehicle's entity flags and the session of the game that flies it.
std::string SharedVehicleFlags() {
  auto* vehicle = dynamic_cast<VortanEntity*>(vuDatabase->Find(SharedVehicle::kId));
  if (vehicle == nullptr) return "flags missing";
  std::string flier = "none";
  if (VuGameEntity* game = vuLocalSessionEntity->Game(); game != nullptr) {
    for (VuSessionEntity* member : game->Members()) {
      const auto* session = dynamic_cast<VortanSessionEntity*>(member);
      if (session != nullptr && session->PlayerEntity() == vehicle) flier = Hex(member->Id().creator);
    }
  }
  char flags[8];
  std::snprintf(flags, sizeof flags, "%02x", vehicle->LocalFlags());
  return std::string("flags ") + flags + " " + flier;
}

// The pilot pool and callsign table as the pilots entry would hold them.
std::string PilotListing() {
  const std::vector<uint8_t> bytes = EncodePilotFile();
  uint64_t hash = Fnv(14695981039346656037ull, std::string(bytes.begin(), bytes.end()));
  char digest[24];
  std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(hash));
  return "pilots " + std::to_string(PilotPool().size()) + " " + digest;
}

class Machine {
 public:
  bool Start(uint32_t self, const std::string& sample, const std::string& save) {
    force_ip_address = self;
    ComForgetLocalAddress();
    std::filesystem::copy(sample + "/Campaign/Save", save,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    gFolders.data = sample;
    gFolders.object = sample + "\\terrdata\\objects";
    gFolders.campaignSave = save;
    // The data folder and its archives' folder in the resource manager, as start-up adds them.
    ResInit(nullptr);
    ResCreatePath(sample.c_str(), false);
    ResAddPath((sample + "\\Zips").c_str(), false);
    ResSetDirectory(sample.c_str());
    RegisterCampArchive();
    ClassTablesProblem problem;
    if (!TryLoadClassTables("Vortan4", &problem)) {
      std::fprintf(stderr, "class tables: %s: %s\n", problem.message.c_str(), problem.detail.c_str());
      return false;
    }
    // The theater as start-up applies it: its terrain map sizes the weather's.
    RegisterAllHooks();
    gTheaterCatalog.ReadList();
    const TheaterDef* theater = gTheaterCatalog.ApplyStartTheater();
    if (theater == nullptr || !gTheaterCatalog.ApplyTheater(*theater)) {
      std::fprintf(stderr, "the sample theater cannot be applied\n");
      return false;
    }
    platform::SetMainThread();
    gDisplayConfig.Setup(&WindowProcedure);
    platform::WindowMessage start;
    while (platform::PeekMessage(start)) {
    }
    Program().developerFlag = true;
    Program().menusRunning = true;
    CreateCampaignWeather();
    InitVU();
    gCommsMgr = new UIComms();
    VortanGameHooks hooks = CurrentGameHooks();
    hooks.postChatLine = [](const char*) {};
    hooks.commsEvent = [](int, VU_ID, VU_ID) {};
    hooks.addCommsHistory = [](const char*, const char*, const char*, uint32_t) {};
    hooks.hidePasswordWindow = [] {};
    SetVortanGameHooks(hooks);
    CampaignJoinHooks join;
    join.addTimer = [](void (*callback)()) { gTimers.push_back(callback); };
    join.removeTimer = [](void (*callback)()) { std::erase(gTimers, callback); };
    // The player's choice is read as the program's start-up registers it.
    join.chosenEntity = CurrentCampaignJoinHooks().chosenEntity;
    SetCampaignJoinHooks(join);
    InitCampaignSystem(1);
    return gMainThread != nullptr;
  }

  void Stop() {
    if (TheCampaign.HasFlags(CampFlag::loaded)) EndCampaign();
    if (gCommsMgr != nullptr && gCommsMgr->Online()) gCommsMgr->LeaveGame();
    ExitCampaignSystem();
    delete gCommsMgr;
    gCommsMgr = nullptr;
    SetCampaignJoinHooks({});
    SetVortanGameHooks({});
    ExitVU();
    FreeCampaignWeather();
  }

  void Pass() {
    const VU_TIME now = platform::GetTickCount();
    vuxRealTime = now;
    SimClockSituation situation;
    situation.inGame = LocalSessionHasGame();
    situation.flyState = LocalFlyState();
    situation.followsHost = situation.inGame && !LocalGameIsLocal() && gLastTimingMessageTime.load() != 0;
    clock_.Step(now, situation);
    gMainThread->Update();
    if (gConnection.CommsStatus.load() == kCommsUp) ServiceDanglingSessions();
    platform::WindowMessage message;
    while (platform::PeekMessage(message)) platform::DispatchMessage(message);
    for (void (*timer)() : std::vector<void (*)()>(gTimers)) timer();
    ReportChanges();
  }

  bool Handle(const std::string& line) {
    char word[16] = {};
    char first[128] = {};
    char second[128] = {};
    int weapon = 0, shots = 0;
    const int words = std::sscanf(line.c_str(), "%15s %127s %127s %d %d", word, first, second, &weapon, &shots);
    const std::string command = words >= 1 ? word : "";
    if (command == "quit") return false;
    if (command == "host") Host();
    if (command == "hostte") Host(true);
    if (command == "newte") {
      mission_ = std::make_unique<TacticalMissionClass>();
      TheTacticalMission = mission_.get();
    }
    if (command == "conditions") Report(Conditions());
    if (command == "tecapture") Report(CaptureConditionTargets());
    if (command == "name" && words == 2) TheCampaign.ScenarioName = first;
    if (command == "join" && words == 2) Join(first);
    if (command == "start") StartJoin(words == 2 && std::string(first) == "quick");
    if (command == "units") Report(Listing<UnitClass>("units"));
    if (command == "objectives") Report(Listing<ObjectiveClass>("objectives"));
    if (command == "managers") Report(Managers());
    if (command == "plan") Report(Plan());
    if (command == "order") Report(Order());
    if (command == "orders" && words == 2) Report(Orders(first));
    if (command == "battalion") Report(PickBattalion());
    if (command == "fly" && words == 2) Report(Fly(FindUnit(first)));
    if (command == "seen" && words == 2) Report(std::string("seen ") + first + (FindUnit(first) != nullptr ? " yes" : " no"));
    if (command == "fire" && words == 5) Report(Fire(FindUnit(first), FindUnit(second), weapon, shots));
    if (command == "combat" && words == 3) Report(Combat(FindUnit(first), FindUnit(second)));
    if (command == "pilots") Report(PilotListing());
    if (command == "squadron") Report(PickSquadron());
    if (command == "choose" && words == 2) ParseId(first, &campselect::gScreen.chosenSquadron);
    if (command == "draw" && words == 2) gFlot.drawDistance = static_cast<float>(std::atof(first));
    if (command == "player") Report(PlayerChoice());
    if (command == "primary" && words == 2) Report(PickPrimary(std::atoi(first)));
    if (command == "mark" && words == 2) Report(Mark(FindObjective(first)));
    if (command == "capture" && words == 3) Report(Capture(FindObjective(first), std::atoi(second)));
    if (command == "objective" && words == 2) Report(ObjectiveState(FindObjective(first)));
    if (command == "ownership" && words == 2) Report(Ownership(FindObjective(first)));
    if (command == "vehicle") MakeSharedVehicle();
    if (command == "enter") EnterSharedVehicle();
    if (command == "leave") {
      GameManager.DetachPlayer(0);
      Report("left");
    }
    if (command == "statuses") Report("statuses " + std::to_string(ProcessedMessageCount(PlayerStatusMsg::kType)));
    if (command == "flags") Report(SharedVehicleFlags());
    if (command == "choose") Report(ChooseNewBullseye());
    if (command == "bullseye") Report(Bullseye());
    return true;
  }

 private:
  static std::string Bullseye() {
    int16_t x = 0, y = 0;
    TheCampaign.GetBullseye(&x, &y);
    return "bullseye " + std::to_string(x) + " " + std::to_string(y);
  }
  // A new bullseye a few cells from the old one, set and sent to the game as the campaign's choice
  // of it does (CampaignClass::ChooseBullseye).
  static std::string ChooseNewBullseye() {
    int16_t x = 0, y = 0;
    TheCampaign.GetBullseye(&x, &y);
    x = static_cast<int16_t>(x + 7);
    y = static_cast<int16_t>(y + 5);
    TheCampaign.SetBullseye(1, x, y);
    SendCampBullseye(x, y);
    return Bullseye();
  }

  void Host(bool engagement = false) {
    engagement_ = engagement;
    ComConnectionRecord record;
    record.kind = kConnectInternetGame;
    gCommsMgr->Connect(record, true, false);
    hosting_ = true;
  }

  // Once the connection is up the player picks the campaign and starts it.
  void StartHostedCampaign() {
    if (!hosting_ || hostStarted_ || gConnection.CommsStatus.load() != kCommsUp) return;
    hostStarted_ = true;
    if (engagement_) {
      mission_ = std::make_unique<TacticalMissionClass>((gFolders.campaignSave + "/sample.tac").c_str());
      TheTacticalMission = mission_.get();
      Program().gameName = "sample";
      BeginCampaignStart(1, GameType::tacticalEngagement);
      return;
    }
    Program().gameName = "Save0";
    BeginCampaignStart(1, GameType::campaign);
  }

  void Join(const char* address) {
    uint32_t host = 0;
    if (!platform::net::ParseAddress(address, &host)) {
      Report("error: no address " + std::string(address));
      return;
    }
    ComConnectionRecord record;
    record.kind = kConnectInternetGame;
    record.address = host;
    gCommsMgr->Connect(record, false, false);
    joining_ = true;
  }

  void StartJoin(bool quick) {
    VuGameEntity* game = vuLocalSessionEntity->Game();
    if (game == nullptr || game == vuPlayerpoolGroup) {
      Report("error: no game joined");
      return;
    }
    gCommsMgr->SetTargetGame(game);
    if (quick) gConnection.ConnectionKind = 3;
    BeginCampaignStart(0, VortanGameEntity::GetGameType(game));
  }

  VuGameEntity* RemoteGame() const {
    if (GameList == nullptr) return nullptr;
    VuListIterator walk(GameList);
    for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
      if (entity != vuPlayerpoolGroup && !entity->IsLocal() && entity->IsGame()) return static_cast<VuGameEntity*>(entity);
    }
    return nullptr;
  }

  void ReportChanges() {
    StartHostedCampaign();
    if (joining_ && !joined_ && CurrentConnectionState() == ZkCONN_CONNECTED) {
      if (VuGameEntity* game = RemoteGame()) {
        VuLocalJoinGame(game);
        joined_ = vuLocalSessionEntity->Game() == game;
        if (joined_) Report("joined");
      }
    }
    std::set<uint32_t> members;
    VuGameEntity* game = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr;
    if (game != nullptr && game != vuPlayerpoolGroup) {
      for (VuSessionEntity* member : game->Members()) {
        if (member != vuLocalSessionEntity) members.insert(member->Id().creator);
      }
    }
    for (uint32_t address : members) {
      if (members_.count(address) == 0) Report("member " + Hex(address));
    }
    members_ = members;
  }

  // Every team's managers: "L" local, "R" another machine's, "-" none, with their ids, and the air
  // tasking manager's strength and airbase records.
  static std::string Managers() {
    const NamedLockGuard hold(campCritical);
    std::string text = "managers";
    for (int t = 0; t < kNumTeams; ++t) {
      const TeamClass* team = TeamInfo[t];
      if (team == nullptr) continue;
      text += " " + std::to_string(t) + ":";
      std::string ids;
      for (const VortanEntity* manager : {team->AirManager, team->GroundManager, team->NavalManager}) {
        text += manager == nullptr ? '-' : manager->IsLocal() ? 'L' : 'R';
        if (manager != nullptr) ids += "," + Hex(manager->Id().num);
      }
      text += ids;
      if (const auto* air = dynamic_cast<const AirTaskingManagerClass*>(team->AirManager); air != nullptr) {
        text += ",s" + std::to_string(air->airPackageStrength);
        for (const AirbaseSchedule& record : air->Airbases()) text += ",b" + Hex(record.airbase.num);
      }
    }
    return text;
  }

  // A planning pass as the campaign cycle runs it: the team lists, then each air tasking manager's
  // planning pass; per team whether its manager is local and how many squadrons its airbase
  // records counted.
  static std::string Plan() {
    const NamedLockGuard hold(campCritical);
    BuildTeamAirLists();
    std::string text = "plan";
    for (int t = 0; t < kNumTeams; ++t) {
      const TeamClass* team = TeamInfo[t];
      auto* air = team != nullptr ? dynamic_cast<AirTaskingManagerClass*>(team->AirManager) : nullptr;
      if (air == nullptr) continue;
      air->DoCalculations();
      int counted = 0;
      for (const AirbaseSchedule& record : air->Airbases()) counted += record.fixedWingSquadrons + record.helicopterSquadrons;
      text += " " + std::to_string(t) + ":" + (air->IsLocal() ? "L" : "R") + std::to_string(counted);
    }
    return text;
  }

  // The first ground unit (by id) is ordered to the first objective (by id) that is not its own.
  static std::string Order() {
    GroundUnitClass* unit = nullptr;
    ObjectiveClass* target = nullptr;
    VuDatabaseIterator walk;
    for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
      if (auto* ground = dynamic_cast<GroundUnitClass*>(entity); ground != nullptr && ground->GetMovementType() != 0) {
        if (unit == nullptr || ground->Id().num < unit->Id().num) unit = ground;
      }
    }
    if (unit == nullptr) return "order none";
    VuDatabaseIterator objectives;
    for (VuEntity* entity = objectives.GetFirst(); entity != nullptr; entity = objectives.GetNext()) {
      auto* objective = dynamic_cast<ObjectiveClass*>(entity);
      if (objective == nullptr || objective->Id() == unit->GetUnitObjectiveID()) continue;
      if (target == nullptr || objective->Id().num < target->Id().num) target = objective;
    }
    if (target == nullptr) return "order none";
    GridIndex x = 0, y = 0;
    target->GetLocation(&x, &y);
    const int result = OrderUnitToLocation(unit, target->Id(), x, y);
    return "order " + Hex(unit->Id().num) + " " + Hex(target->Id().num) + " " + (unit->IsLocal() ? "L" : "R") + " " +
           std::to_string(result);
  }

  // The unit's orders and objective.
  static std::string Orders(const char* hexId) {
    const uint32_t number = static_cast<uint32_t>(std::strtoul(hexId, nullptr, 16));
    VuDatabaseIterator walk;
    for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
      const auto* unit = dynamic_cast<const UnitClass*>(entity);
      if (unit == nullptr || unit->Id().num != number) continue;
      return "orders " + std::to_string(unit->GetUnitOrders()) + " " + Hex(unit->GetUnitObjectiveID().num);
    }
    return "orders unknown";
  }

  // "conditions REQUIRED N FLAGS": the points required, the number of conditions, and each one's
  // achieved flag in list order.
  static std::string Conditions() {
    TacticalMissionClass* mission = TheTacticalMission;
    if (mission == nullptr) return "conditions none";
    std::string flags;
    int count = 0;
    for (VictoryConditionClass* c = mission->GetFirstVictoryCondition(); c != nullptr;
         c = mission->GetNextVictoryCondition()) {
      flags += std::to_string(c->IsAchieved());
      ++count;
    }
    return "conditions " + std::to_string(mission->GetPointsRequired()) + " " + std::to_string(count) + " " + flags;
  }

  static std::string CaptureConditionTargets() {
    TacticalMissionClass* mission = TheTacticalMission;
    if (mission == nullptr) return "error: no mission";
    {
      const NamedLockGuard hold(campCritical);
      for (VictoryConditionClass* c = mission->GetFirstVictoryCondition(); c != nullptr;
           c = mission->GetNextVictoryCondition()) {
        auto* objective = dynamic_cast<ObjectiveClass*>(vuDatabase->Find(c->GetTargetID()));
        if (c->GetType() == VictoryType::capture && objective != nullptr) objective->SetOwner(static_cast<uint8_t>(c->GetTeam()));
      }
    }
    TEEvaluate();
    return Conditions();
  }

  std::unique_ptr<TacticalMissionClass> mission_;
  bool engagement_ = false;
  SimGameClock clock_;
  bool hosting_ = false;
  bool hostStarted_ = false;
  bool joining_ = false;
  bool joined_ = false;
  std::set<uint32_t> members_;
};

}  // namespace

int main(int argc, char** argv) {
  uint32_t self = 0;
  if (argc != 4 || !platform::net::ParseAddress(argv[1], &self)) {
    std::fprintf(stderr, "usage: campaign_join_peer OWN_ADDRESS SAMPLE_DATA SAVE_FOLDER\n");
    return 2;
  }
  TheLogFile.SetFileName(std::string(argv[3]) + "/calix.log");
  TheLogFile.Configure("mp all campaign all weather all general warn flush");
  platform::net::Startup();
  Machine machine;
  if (!machine.Start(self, argv[2], argv[3])) return 1;
  Report("ready");
  CommandReader commands;
  const auto deadline = std::chrono::steady_clock::now() + 120s;
  bool running = true;
  while (running && std::chrono::steady_clock::now() < deadline) {
    machine.Pass();
    std::string line;
    while (running && commands.Take(&line)) running = machine.Handle(line);
    std::this_thread::sleep_for(5ms);
  }
  machine.Stop();
  platform::net::Cleanup();
  Report("bye");
  return 0;
}
