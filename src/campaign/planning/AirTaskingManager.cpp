/*
 * Moves a team's air planner between its live object, its teams file block and its network stream
 * record, and answers the air tasking messages sent to it. One template per layout walks the
 * fields in both directions, so reader and writer keep the same order. An incoming message looks
 * up the team's manager and acts on it where that manager is local; elsewhere it is left alone.
 * The request queue goes into the file but not into the stream, and once a manager is built the
 * queue changes here are made under campCritical. The registration functions at the end hand the
 * constructors and message handlers to the campaign.
 */
#include "campaign/planning/AirTaskingManager.h"
#include "campaign/planning/PackagePlanning.h"
#include "campaign/units/air/Package.h"

#include <algorithm>

#include "app/ConfigVars.h"
#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "campaign/core/CampVersion.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/core/MissionData.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/Find.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/map/MoveCosts.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/Flight.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/VortanFilters.h"
#include "vortlib/entities/VortanLists.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/CampaignMessageHooks.h"
#include "vortlib/messages/game/TaskingMessages.h"
#include "vu/core/VuEvents.h"

namespace {

constexpr int kAirDomain = 2;
// Given to files older than kStrengthVersion. Rate and strength equal the member defaults in the
// header, but the sample count does not: a manager made fresh starts with 0 samples, one from an
// old file with 10.
constexpr uint16_t kStartRate = 500, kStartStrength = 50;
constexpr uint8_t kOldSamples = 10;
constexpr uint32_t kHighThreatFlag = 0x8000, kNoThreatFlag = 0x2000;

// Shared by both lists of every manager. It has static storage, so the address handed to the lists
// stays valid for as long as they exist.
CombatantFilter gAnyUnit;

// The manager's teams file block as a record of its own, written in the current layout.
struct FileBlock {
  // Borrowed for the length of one AppendFields call; the block does not own the manager.
  AirTaskingManagerClass* manager;
  template <class Io>
  void Fields(Io& io) {
    manager->FileFields(io, kCampDataVersion);
  }
};

}  // namespace

AirTaskingManagerClass::AirTaskingManagerClass(uint16_t entityType, uint8_t team) : CampManagerClass(entityType, team) {
  MakeLists();
}

// The base class takes the header from the reader and StreamFields goes on from there, the same
// order in which Save writes the two parts.
AirTaskingManagerClass::AirTaskingManagerClass(platform::ByteReader& stream) : CampManagerClass(stream) {
  MakeLists();
  platform::FieldDecoder decoder(stream);
  StreamFields(decoder);
}

// The version decides which fields are expected. A short block does not stop construction: the
// reader's failure is looked at once, after the last field, and logged, and the manager keeps what
// was decoded until then.
AirTaskingManagerClass::AirTaskingManagerClass(platform::ByteReader& file, int version)
    : CampManagerClass(file, FromFile{}) {
  MakeLists();
  platform::FieldDecoder decoder(file);
  FileFields(decoder, version);
  if (file.Failed()) {
    LogPrint(LogCat::airtasking, LogLevel::warn,
             "Teams file: the block of team %d's air tasking manager is cut short or names more records than "
             "it holds\n",
             owner);
  }
}

// Defaulted here because the header only forward-declares VortanPrivateList, and unique_ptr needs
// the complete type to delete it.
AirTaskingManagerClass::~AirTaskingManagerClass() = default;

void AirTaskingManagerClass::EntityLeft(VuEntity* entity) {
  squadronList_->Remove(entity);
  packageList_->Remove(entity);
}

// Every constructor calls this before it reads any field. Neither layout stores the lists, so they
// start empty, and EntityLeft uses both without a null check.
void AirTaskingManagerClass::MakeLists() {
  squadronList_ = std::make_unique<VortanPrivateList>("TeamSquad", &gAnyUnit);
  packageList_ = std::make_unique<VortanPrivateList>("TeamPackage", &gAnyUnit);
}

// Serves the stream constructor and Save alike. A field added here must be added to
// kStreamBaseSize too: the fixed part is now 2 + 2 + 2 + 1 + 1 for the count + 1 = 9 bytes, and
// SaveSize is computed from it, not measured.
template <class Io>
void AirTaskingManagerClass::StreamFields(Io& io) {
  io.U16(managerFlags);
  io.U16(airPackageStrength);
  io.U16(airPackageRate);
  io.U8(rateSamples);
  io.List8(airbases_, [](auto& walk, AirbaseSchedule& record) { record.Fields(walk); });
  io.U8(scheduleCycle);
}

template <class Io>
void AirTaskingManagerClass::FileFields(Io& io, int version) {
  io.U16(managerFlags);
  // Strength comes before rate in the block although it joined the layout later. A version 40 file
  // has no strength, so its rate follows managerFlags directly.
  if (version >= kStrengthVersion) io.U16(airPackageStrength);
  if (version >= kRateVersion) {
    io.U16(airPackageRate);
    io.U8(rateSamples);
  }
  if constexpr (Io::kDecoding) {
    // The test is on kStrengthVersion, so a version 40 file has its rate and samples read above,
    // which moves the reader past them, and then replaced by 500 and 10.
    if (version < kStrengthVersion) {
      airPackageRate = kStartRate;
      airPackageStrength = kStartStrength;
      rateSamples = kOldSamples;
    }
  }
  io.List8(airbases_, [](auto& walk, AirbaseSchedule& record) { record.Fields(walk); });
  io.U8(scheduleCycle);
  if constexpr (Io::kDecoding) {
    if (version < kLongRequestVersion) {
      // The old records are still walked, 64 bytes each, so that the reader ends up behind them;
      // their contents are not used.
      std::vector<std::array<uint8_t, kOldRequestSize>> dropped;
      io.List16(dropped, [](auto& walk, std::array<uint8_t, kOldRequestSize>& bytes) {
        walk.Bytes(bytes.data(), bytes.size());
      });
      return;
    }
    std::vector<MissionRequestClass> saved;
    io.List16(saved, [](auto& walk, MissionRequestClass& request) { request.Fields(walk); });
    for (const MissionRequestClass& request : saved) {
      // The mission number later indexes MissionDataTable without a further check, so a request
      // out of range must not get into the queue.
      if (request.mission >= MissionRequestClass::kMissionTypes || request.team >= kNumTeams) {
        LogPrint(LogCat::airtasking, LogLevel::warn,
                 "Teams file: team %d's air tasking manager drops a saved request of mission %d for team %d\n", owner,
                 request.mission, request.team);
        continue;
      }
      // Saved postponed requests are sorted into the one queue with the rest, so postponed_ starts
      // empty after a load.
      InsertByPriority(requests_, request);
    }
  } else {
    // The queue first, then the postponed ones, up to RequestsToSave.
    const size_t cap = std::min<size_t>(static_cast<size_t>(std::max(0, gCampAIInputs.RequestsToSave)), 65535);
    // With RequestsToSave 10, 8 queued and 5 postponed requests, all 8 and the first 2 postponed
    // are written. A negative setting saves none, and 65535 is the most a 16-bit count can give.
    std::vector<MissionRequestClass> saved;
    for (const auto* list : {&requests_, &postponed_}) {
      for (const MissionRequestClass& request : *list) {
        if (saved.size() < cap) saved.push_back(request);
      }
    }
    io.List16(saved, [](auto& walk, MissionRequestClass& request) { request.Fields(walk); });
  }
}

// Must agree with what StreamFields writes. The count is one byte, hence the limit of 255 records;
// three airbases give 30 + 3 * 40 = 150 bytes.
int AirTaskingManagerClass::SaveSize() const {
  return kStreamBaseSize + static_cast<int>(std::min<size_t>(airbases_.size(), 255)) * AirbaseSchedule::kRecordSize;
}

int AirTaskingManagerClass::Save(platform::ByteWriter& out) const {
  if (CampManagerClass::Save(out) == 0) return 0;
  LogPrint(LogCat::airtasking, LogLevel::trace, "Sending team %d air tasking manager.\n", owner);
  platform::FieldEncoder encoder(out);
  // The walker takes its fields by non-const reference because it also decodes. With an encoder it
  // only reads them, which is why the const is cast away here and in AppendFileBlock.
  const_cast<AirTaskingManagerClass*>(this)->StreamFields(encoder);
  return out.Failed() ? 0 : SaveSize();
}

void AirTaskingManagerClass::AppendFileBlock(std::vector<uint8_t>& out) const {
  CampManagerClass::AppendFileBlock(out);
  platform::AppendFields(FileBlock{const_cast<AirTaskingManagerClass*>(this)}, out);
}

int AirTaskingManagerClass::Handle(VuFullUpdateEvent* event) {
  if (event == nullptr) return 0;
  // The event carries a second manager built from the sender's record, and its fields are copied
  // into this one. Nothing is copied when the event holds this very object.
  if (auto* copy = dynamic_cast<AirTaskingManagerClass*>(event->ExpandedData()); copy != nullptr && copy != this) {
    const NamedLockGuard hold(campCritical);
    managerFlags = copy->managerFlags;
    airbases_ = copy->airbases_;
    // Squadron counts are not part of the record, so they stay at zero until a planning pass
    // counts them.
    for (AirbaseSchedule& record : airbases_) record.fixedWingSquadrons = record.helicopterSquadrons = 0;
    scheduleCycle = copy->scheduleCycle;
    requests_.clear();
  }
  // The lock ended with the block above, so the base class handles the event without it.
  return CampManagerClass::Handle(event);
}

void AirTaskingManagerClass::ClearRequests() {
  const NamedLockGuard hold(campCritical);
  requests_.clear();
  postponed_.clear();
}

void AirTaskingManagerClass::InsertByPriority(std::vector<MissionRequestClass>& list,
                                              const MissionRequestClass& request) {
  // The strict comparison puts a new request behind those of equal priority, so equals are served
  // in order of arrival: 50 into 80, 50, 50, 20 lands just before the 20. The function takes no
  // lock itself; a caller changing the live queue must hold campCritical.
  const auto place = std::find_if(list.begin(), list.end(), [&](const MissionRequestClass& queued) {
    return queued.priority < request.priority;
  });
  list.insert(place, request);
}


void AirTaskingManagerClass::SendATMMessage(VU_ID id, uint32_t kind, int team, int16_t value1, int16_t value2,
                                            uint32_t value3) {
  // Addressed to the session that owns the manager, where AnswerAirTasking receives it. That
  // handler reads the unit, team and code, but none of the three data values.
  auto* message = new AirTaskingMsg(Id(), SessionTarget(OwnerId()), false);
  message->body.unit = id;
  message->body.team = static_cast<uint8_t>(team);
  message->body.code = kind;
  message->body.data0 = value1;
  message->body.data1 = value2;
  message->body.data2 = value3;
  message->RequestReliableTransmit();
  VortanSendMessage(message, true);
}

AirTaskingManagerClass* GetTeamAirTaskingManager(int team) {
  const TeamClass* object = GetTeamObject(team);
  // Null covers three cases alike: no such team, a team without an air manager, and a manager of
  // another class.
  return object != nullptr ? dynamic_cast<AirTaskingManagerClass*>(object->AirManager) : nullptr;
}

int MissionThreatAt(int mission, GridIndex x, GridIndex y, int team) {
  const MissionDataEntry* data = GetMissionData(mission);
  if (data == nullptr) return 0;
  // The table holds altitudes in hundreds, so an entry of 200 is looked up as 20000. An unknown
  // mission has already answered 0, no threat.
  const int low = GetRouteThreatCost(x, y, GetAltitudeLevel(data->MinAlt * 100), team);
  const int high = GetRouteThreatCost(x, y, GetAltitudeLevel(data->MaxAlt * 100), team);
  return std::min(low, high);
}

int MissionThreatLimit(int mission) {
  const MissionDataEntry* data = GetMissionData(mission);
  const uint32_t flags = data != nullptr ? data->Flags : 0;
  // The order matters for a mission with both flags: it gets the high-threat limit. An unknown
  // mission counts as having no flags and gets the ordinary limit.
  if ((flags & kHighThreatFlag) != 0) return gCampAIInputs.MaxFlymissionHighThreat;
  if ((flags & kNoThreatFlag) != 0) return gCampAIInputs.MaxFlymissionNoThreat;
  return gCampAIInputs.MaxFlymissionThreat;
}

namespace {

constexpr uint8_t kAbortMission = 39, kLandingAction = 7;
constexpr CampaignTime kAbortLanding = 3 * kCampaignMinute;

// A flight in the air turns home: the abort call and its bookkeeping, mission ABORT, and its
// landing (the first waypoint when it has none) next, three minutes from now. A flight still to
// take off is left alone; one without a route goes back to its squadron.
void AbortAirborneFlight(FlightClass* flight) {
  // A flight killed since the message was sent (its package deleted meanwhile) stays dead.
  if (flight->IsDead()) return;
  WayPointClass* first = flight->GetFirstUnitWP();
  if (first == nullptr) {
    flight->ReturnToSquadron();
    return;
  }
  const CampaignTime now = CurrentCampaign().CurrentTime.load();
  // A departure time of now or later means the flight has not taken off. With g_bDeleteAsRTB off,
  // airborne flights are left alone as well.
  if (first->GetWPDepartureTime() >= now || !g_bDeleteAsRTB) return;
  flight->Abort();
  flight->SetUnitMission(kAbortMission);
  WayPointClass* landing = first;
  // Stops at the first landing in route order; later landings are not looked at.
  for (WayPointClass* w = first; w != nullptr; w = w->GetNextWP()) {
    if (w->GetWPAction() == kLandingAction) {
      landing = w;
      break;
    }
  }
  flight->SetCurrentWaypoint(landing);
  // The planned arrival is overwritten: a flight aborted at 10:00 is due at 10:03, wherever it is.
  landing->SetArrival(now + kAbortLanding);
  flight->SetUnitDestination(landing->GetWPX(), landing->GetWPY());
}

// The messages the manager answers, on the machine where it is local.
int AnswerAirTasking(const AirTaskingMsg& message) {
  // The answer -1 means the message was not handled on this machine; 0 means it was, even if its
  // unit no longer exists or its code is unknown.
  if (!CurrentCampaign().HasFlags(CampFlag::loaded)) return -1;
  AirTaskingManagerClass* manager = GetTeamAirTaskingManager(message.body.team);
  if (manager == nullptr || !manager->IsLocal()) return -1;
  switch (message.body.code) {
    // Only the flag is set; the planning itself waits for the next Task pass.
    case AirTaskingCode::replan: manager->managerFlags |= AirTaskingManagerClass::kReplan; break;
    case AirTaskingCode::findDivert:
      // The unit is looked up by id on arrival because it may have gone since the message was
      // sent; then nothing is done.
      if (auto* flight = dynamic_cast<FlightClass*>(FindUnitById(message.body.unit)); flight != nullptr) {
        manager->AssignRequestToFlight(flight);
      }
      break;
    case AirTaskingCode::obsolete:
      LogPrint(LogCat::airtasking, LogLevel::warn, "Air tasking message code 5: This should no longer be used\n");
      break;
    case AirTaskingCode::airbaseDamaged: manager->ResetAirbaseSchedule(message.body.unit); break;
    case AirTaskingCode::cancelFlight:
      if (auto* flight = dynamic_cast<FlightClass*>(FindUnitById(message.body.unit)); flight != nullptr) {
        CancelFlightFromScreens(flight);
      }
      break;
    case AirTaskingCode::cancelPackage:
      if (auto* package = AsPackage(FindUnitById(message.body.unit)); package != nullptr) CancelPackageFromScreens(package);
      break;
    case AirTaskingCode::abortFlight:
      if (auto* flight = dynamic_cast<FlightClass*>(FindUnitById(message.body.unit)); flight != nullptr) {
        AbortAirborneFlight(flight);
      }
      break;
    case AirTaskingCode::releaseFlight:
      if (auto* flight = dynamic_cast<FlightClass*>(FindUnitById(message.body.unit)); flight != nullptr) {
        ReleaseFlightReservations(flight);
      }
      break;
    default: break;
  }
  return 0;
}

void AnswerMissionRequest(const MissionRequestMsg& message) {
  // The manager is chosen by the message's team, not by the one inside the request, whose range
  // AcceptRequest checks.
  AirTaskingManagerClass* manager = GetTeamAirTaskingManager(message.team);
  if (manager == nullptr || !manager->IsLocal()) return;
  manager->AcceptRequest(message.request);
}

VU_ID ManagerOwner(int team) {
  const TeamClass* object = GetTeamObject(team);
  return object != nullptr && object->AirManager != nullptr ? object->AirManager->OwnerId() : vuNullId;
}

}  // namespace

// Ties each way a manager can come into being, fresh for a team, from a stream or from a file, to
// the matching constructor.
void RegisterAirTaskingManager() {
  CampManagerMakers makers;
  makers.forTeam = [](uint16_t type, uint8_t team) -> CampManagerClass* {
    return new AirTaskingManagerClass(type, team);
  };
  makers.fromStream = [](uint16_t, platform::ByteReader& stream) -> CampManagerClass* {
    return new AirTaskingManagerClass(stream);
  };
  makers.fromFile = [](platform::ByteReader& file, int version) -> CampManagerClass* {
    return new AirTaskingManagerClass(file, version);
  };
  SetCampManagerMakers(kAirDomain, makers);
}

// The handlers have internal linkage, so these pointers are how the campaign's message code
// reaches them.
void AddAirTaskingMessageHooks(CampaignMessageHooks& hooks) {
  hooks.airTasking = &AnswerAirTasking;
  hooks.missionRequest = &AnswerMissionRequest;
  hooks.airTaskingManagerOwner = &ManagerOwner;
}

void AddAirTaskingHooks(CampaignPlanningHooks& hooks) {
  hooks.sendAirTaskingMessage = [](int team, VU_ID about, uint32_t kind) {
    // A team without an air tasking manager has nobody to send to, so the call does nothing.
    if (AirTaskingManagerClass* manager = GetTeamAirTaskingManager(team); manager != nullptr) {
      manager->SendATMMessage(about, kind, team, 0, 0, 0);
    }
  };
  AddAirbaseScheduleHooks(hooks);
  AddPackagePlanningHooks(hooks);
}
