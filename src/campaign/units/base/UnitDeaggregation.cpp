// Deaggregation and reaggregation of units: the roster turned into sim vehicles through the sim's
// vehicle factory and back, the data that lets the other machines of the game mirror it, ownership
// hand-overs, waking and sleeping, the unit's marker and its place in the sim driver's lists.
#include <algorithm>
#include <atomic>
#include <vector>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/core/CampVersion.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/CampaignNotices.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/base/DeaggregationData.h"
#include "campaign/units/base/Unit.h"
#include "campaign/units/base/UnitDeaggregation.h"
#include "platform/ByteFields.h"
#include "platform/Time.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/classtable/WeaponScore.h"
#include "vortlib/entities/AcceptFilters.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/TailInsertList.h"
#include "vortlib/entities/VortanLists.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/SimCampMsg.h"
#include "vu/base/VuByteCursor.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuSessionEntity.h"

// Deaggregate makes a local unit's vehicles slot by slot, puts them in a component list and sends
// their data to the game, and the other machines rebuild the same vehicles in DeaggregateFromData.
// Reaggregate goes the other way: RecordCurrentState counts the surviving vehicles, stores and
// fuel back into the unit, then the vehicles are dropped and the mirrors told to do the same. The
// steps share the aggregate flag, the component list, DeaggregateList and two counters, which have
// to change together. The state must be recorded before the components go, because the roster is
// rebuilt from them. HandleSimCampRequest turns incoming messages into these calls.
std::atomic<int> gDeaggregatedUnits{0};
// Goes up as a vehicle enters a component list and down in DropComponents for each one found
// there, so a deaggregation abandoned halfway leaves the count as it was.
std::atomic<int> gDeaggregatedVehicles{0};

namespace {

constexpr int kGunFlag = 0x80, kAirToAirFlag = 0x04;
// Guns other than the one on hardpoint 0 are counted in tens of rounds: 510 rounds count as 51.
constexpr int kRoundsPerCount = 10;
constexpr int kRosterSlots = UnitClass::kSlots;
constexpr int kPilotSlots = 4;  // a flight's aircraft
constexpr float kFullBubble = 1.0f;
// Lies below every real correction, which is 0 or more, so the first std::max against it replaces
// it; if it is still there after the walk, no aircraft gave a figure.
constexpr int kNoFuelCorrection = -64000;
constexpr uint8_t kAllComponents = 255;
constexpr float kMarkerRadiusFactor = 3.0f;
constexpr int kNotNow = -1;  // a flight's check before deaggregation: try again later

// Stays null until a chooser is registered; until then a dogfight uses the roster's own vehicle
// types.
int (*gDogfightVehicleChooser)(int vehicleClass, int team) = nullptr;

bool DeagLogging() { return TheLogFile.Passes(LogCat::campaign, LogLevel::deag); }

const VehicleClassData* VehicleDataOf(int vehicleClass) {
  const ClassTableEntry* entry = GetClassEntry(static_cast<uint16_t>(vehicleClass + VU_LAST_ENTITY_TYPE));
  // dataPtr carries no type of its own, so the kind is checked before the cast; without that,
  // another kind of class data would be read as a vehicle's.
  if (entry == nullptr || entry->dataType != ClassDataKind::vehicle) return nullptr;
  return static_cast<const VehicleClassData*>(entry->dataPtr);
}

// The vehicle class a roster slot makes: the dogfight's choice for the team in a dogfight game.
int SlotVehicleClass(const UnitClass& unit, int slot) {
  // An empty slot's 0 is returned before the chooser is asked, so the dogfight's choice cannot
  // fill a slot that the roster leaves empty.
  const int vehicleClass = unit.GetSlotVehicleType(slot);
  if (vehicleClass == 0 || LocalGameType() != GameType::dogfight || gDogfightVehicleChooser == nullptr) {
    return vehicleClass;
  }
  return gDogfightVehicleChooser(vehicleClass, unit.GetTeam());
}

VuSessionEntity* FindSession(VU_ID id) {
  return vuDatabase != nullptr ? dynamic_cast<VuSessionEntity*>(vuDatabase->Find(id)) : nullptr;
}

// A session named by its word in deaggregation data: (3, word), else (-1, word).
VU_ID SessionByWord(uint32_t word) {
  const VU_ID session = VuSessionId(word);
  if (FindSession(session) != nullptr) return session;
  const VU_ID other{0xFFFFFFFFu, word};
  // When neither form is known here, the (3, word) id is returned all the same, so the caller gets
  // an id and not a failure.
  return FindSession(other) != nullptr ? other : session;
}

bool Online() { return CurrentCampaign().HasFlags(CampFlag::online); }

void SendSimCamp(const UnitClass& unit, VuTargetEntity* target, uint32_t code, std::vector<uint8_t> data) {
  // Without a target or a local session nothing is allocated or sent, and the caller is not told.
  if (target == nullptr || vuLocalSessionEntity == nullptr) return;
  auto* message = new SimCampMsg(unit.Id(), target, false);
  message->code = code;
  message->requesterId = vuLocalSession;
  message->data = std::move(data);
  VortanSendMessage(message, true);
}

// The ownership notice: the new owner's id and the roster, 12 bytes.
// Offset  Size  Field
//      0     8  the new deaggregation owner's id
//      8     4  roster
struct OwnershipNotice {
  static constexpr int kSize = 12;
  VU_ID owner;
  uint32_t roster = 0;

  // One field walk serves both AppendFields in TransferOwnership and DecodeFields in
  // TransferOwnershipFromData, so the two sides cannot drift apart. Changing the order or a width
  // here changes the message, and kSize must follow.
  template <class Io>
  constexpr void Fields(Io& io) {
    RawIdField(io, owner);
    io.U32(roster);
  }
};

// What a vehicle's stores give its pilot's loadout, hardpoint by hardpoint.
LoadoutStruct LoadoutFromStores(const CampaignVehicleReport& report, bool* airToAir) {
  LoadoutStruct loadout;
  // A report may list more hardpoints than a loadout holds; the surplus is left out.
  const int hardpoints = std::min(report.hardpoints, LoadoutStruct::kHardpoints);
  for (int h = 0; h < hardpoints; ++h) {
    const int weapon = report.weaponIds[h];
    if (weapon == 0) continue;
    const int flags = GetWeaponFlags(weapon);
    const int rounds = report.weaponCounts[h];
    int count = rounds;
    // The gun on hardpoint 0 counts as one weapon, loaded or not, while guns elsewhere count in
    // tens. With 510 rounds, hardpoint 0 gives 1 and hardpoint 3 gives 51; with 9 rounds they give
    // 1 and 0.
    if (h == 0 && (flags & kGunFlag) != 0) {
      count = rounds > 0 ? 1 : 0;
    } else if ((flags & kGunFlag) != 0) {
      count = rounds / kRoundsPerCount;
    }
    loadout.WeaponID[h] = static_cast<uint16_t>(weapon);
    // The count is stored in a byte: without the limit 300 would wrap to 44, with it 255 is kept.
    loadout.WeaponCount[h] = static_cast<uint8_t>(std::min(count, 255));
    // Set but never cleared here, so one flag passed along for a whole flight ends up true when a
    // single aircraft carries such a weapon.
    if ((flags & kAirToAirFlag) != 0) *airToAir = true;
  }
  return loadout;
}

// The report of a component: what the campaign knows, then what the sim adds.
CampaignVehicleReport ReportOf(VortanEntity* vehicle) {
  CampaignVehicleReport report;
  report.alive = !vehicle->IsDead();
  ReadCampaignVehicle(vehicle, &report);
  return report;
}

// The sim's vehicle of the record; the route copy goes with it, or is freed when none is made.
VuEntity* CreateVehicleOf(CampaignVehicleRecord* record) {
  VuEntity* vehicle = CreateCampaignVehicle(*record);
  if (vehicle == nullptr) DeleteWPList(record->waypoints);
  // The record is reused for the unit's next vehicle and must not carry on a route that has just
  // been handed over or freed.
  record->waypoints = nullptr;
  return vehicle;
}

}  // namespace

void SetDogfightVehicleChooser(int (*chooser)(int vehicleClass, int team)) { gDogfightVehicleChooser = chooser; }
int DeaggregatedUnitCount() { return gDeaggregatedUnits.load(); }
int DeaggregatedVehicleCount() { return gDeaggregatedVehicles.load(); }

void UnitClass::GetUnitPosition3D(float* x, float* y, float* z) const {
  *x = static_cast<float>(XPos());
  *y = static_cast<float>(YPos());
  *z = static_cast<float>(ZPos());
}

// The held list pointer is overwritten without a look at the old one, so callers come here only
// for an aggregated unit. DropComponents is the counterpart that unregisters the list.
VuLinkedList* UnitClass::NewComponentList() {
  auto* list = new TailInsertList("UnitComp", &AcceptNoneFilter);
  list->Register();
  SetComponentList(list);
  return list;
}

// Under "campCritical": every component marked for silent removal and the list gone.
void UnitClass::DropComponents() {
  const NamedLockGuard hold(campCritical);
  VuLinkedList* list = GetComponentList();
  // A unit without a list has nothing to drop, so a repeated call does no harm to the counter.
  if (list == nullptr) return;
  // The list goes first, so the removals do not reach into it while it is walked.
  std::vector<VuEntity*> components;
  {
    VuListIterator walk(list);
    for (VuEntity* vehicle = walk.GetFirst(); vehicle != nullptr; vehicle = walk.GetNext()) components.push_back(vehicle);
  }
  list->Unregister();
  SetComponentList(nullptr);
  for (VuEntity* vehicle : components) {
    RemoveCampaignVehicleSilently(vehicle);
    gDeaggregatedVehicles.fetch_sub(1);
  }
}

// Fills what is the same for all the unit's vehicles, once before the loop. For a flight it reads
// the route and the current waypoint, so both must be in place beforehand.
void UnitClass::FillCommonRecord(CampaignVehicleRecord* record) const {
  record->unit = const_cast<UnitClass*>(this);
  record->country = GetOwner();
  // Units other than flights keep -1, meaning no current waypoint.
  record->waypointIndex = -1;
  if (!IsFlight()) return;
  int count = 0;
  for (const WayPointClass* w = GetFirstUnitWP(); w != nullptr; w = w->GetNextWP()) ++count;
  record->waypointCount = count;
  // The unit numbers its waypoints from 1, the record from 0: current waypoint 3 becomes index 2.
  record->waypointIndex = GetCurrentWaypointNum() - 1;
  record->callsignId = GetCallsignId();
  record->callsignNumber = GetCallsignNumber();
}

void UnitClass::EndFlightAfterRefusal() {
  if (IsFlight()) CheckFlightEnd(true);
}

void UnitClass::WakeOrSleepAfterDeaggregation(VU_ID session) {
  VortanSessionEntity* local = LocalSession();
  // The deaggregation owner wakes the unit wherever it is; another machine does so only when the
  // unit lies inside its own session's full bubble.
  if (session == vuLocalSession || (local != nullptr && local->InSessionBubble(this, kFullBubble))) {
    Wake();
  } else {
    SetAwake(false);
  }
}

// Returns 1 when the unit now stands as vehicles and 0 when it stays aggregated. It is all or
// nothing: a single refused vehicle undoes those already made. Without a session, this machine
// becomes the deaggregation owner.
int UnitClass::Deaggregate(VuTargetEntity* session) {
  if (!IsLocal() || !IsAggregate() || IsDead()) return 0;
  const uint32_t start = platform::GetTickCount();
  const VU_ID owner = session != nullptr ? session->Id() : vuLocalSession;
  SetDeagOwner(owner);
  float x = 0.0f, y = 0.0f, z = 0.0f;
  if (LocalGameType() == GameType::dogfight) {
    x = static_cast<float>(XPos()), y = static_cast<float>(YPos()), z = static_cast<float>(ZPos());
  } else {
    GetUnitPosition3D(&x, &y, &z);
  }
  VuLinkedList* list = NewComponentList();
  CampaignVehicleRecord record;
  FillCommonRecord(&record);
  // Kinds 1 and 3 are for vehicles made from the roster, 5 and 7 for those made from received
  // data; the higher of each pair means that another session is the owner.
  record.kind = owner == vuLocalSession ? 1 : 3;
  record.session = owner;
  const uint32_t setUp = platform::GetTickCount();
  int made = 0;
  for (int slot = 0; slot < kRosterSlots; ++slot) {
    const int vehicleClass = SlotVehicleClass(*this, slot);
    if (vehicleClass == 0) continue;
    const VehicleClassData* data = VehicleDataOf(vehicleClass);
    for (int i = 0; i < GetNumVehicles(slot); ++i) {
      record.slot = slot;
      record.indexInSlot = i;
      record.entityType = vehicleClass + VU_LAST_ENTITY_TYPE;
      record.hitPoints = data != nullptr ? data->HitPoints : 0;
      // Set again for each vehicle, because GetDeaggregationData gets the record by pointer and
      // may leave another position in it.
      record.x = x, record.y = y, record.z = z;
      const int answer = GetDeaggregationData(&record, false);
      if (answer < 0) {
        // Takes back the vehicles made so far as well: if the third is refused, the first two are
        // removed and the counter falls by two.
        DropComponents();
        // The first vehicle's answer is the flight's check before deaggregation: -1 is "not
        // now", anything else ends the flight's check.
        if (made != 0 || answer != kNotNow) EndFlightAfterRefusal();
        return 0;
      }
      VuEntity* vehicle = CreateVehicleOf(&record);
      if (vehicle == nullptr) {
        // The other machines make exactly the roster's vehicles, and the roster counted back at
        // reaggregation is what was made: a vehicle the sim refuses keeps the unit aggregated.
        LogPrint(LogCat::campaign, LogLevel::warn,
                 "Unit %d stays aggregated: the sim refuses vehicle %d of roster slot %d (class %d)\n", GetCampID(),
                 i + 1, slot, vehicleClass);
        DropComponents();
        return 0;
      }
      // The cast holds because NewComponentList makes the list as a TailInsertList. The counter
      // goes up only after the insert, since DropComponents counts down by what the list holds.
      static_cast<TailInsertList*>(list)->LooseInsert(vehicle);
      ++made;
      gDeaggregatedVehicles.fetch_add(1);
    }
  }
  // A roster with no vehicles would otherwise leave an aggregated unit holding an empty registered
  // list.
  if (made == 0) {
    DropComponents();
    return 0;
  }
  const uint32_t created = platform::GetTickCount();
  // Must come before SendDeaggregateData, which sends nothing for an aggregated unit, and after
  // the loop, so that the data describes the full set of vehicles.
  SetAggregate(false);
  gDeaggregatedUnits.fetch_add(1);
  if (Online()) SendDeaggregateData(LocalGameTarget());
  WakeOrSleepAfterDeaggregation(owner);
  FreeFormationPoints();
  // SendDeaggregatedUnitsTo walks this list, so a unit missing from it would not be sent to a
  // target that asks later.
  if (DeaggregateList != nullptr) DeaggregateList->LooseInsert(this);
  if (DeagLogging()) {
    // The differences are taken in unsigned arithmetic and stay right when the tick count wraps.
    // The three parts are the set-up, the making of the vehicles, and the sending and waking.
    const uint32_t end = platform::GetTickCount();
    LogPrint(LogCat::campaign, LogLevel::deag,
             " - Deaggregation of Unit #%d took %d msec, %d vehicles added (%d + %d + %d)\n", GetCampID(),
             static_cast<int>(end - start), made, static_cast<int>(setUp - start),
             static_cast<int>(created - setUp), static_cast<int>(end - created));
  }
  return 1;
}

int UnitClass::Reaggregate(VuTargetEntity* session) {
  if (!IsLocal() || IsAggregate()) return 0;
  // A player whose aircraft still belongs to this flight cannot fold it up beneath himself. Only
  // the requesting session is checked; a null session or one that is no player's passes.
  if (auto* player = dynamic_cast<VortanSessionEntity*>(session);
      player != nullptr && player->PlayerEntity() != nullptr && player->PlayerFlight() == this) {
    return 0;
  }
  const uint32_t start = platform::GetTickCount();
  // Must run while the components still exist. The null session means that no vehicle changes
  // hands, and the 1 leaves dead and badly weakened vehicles out of the roster. It may kill the
  // unit, hence the IsDead test that follows.
  RecordCurrentState(nullptr, 1);
  if (IsBattalion() && !IsDead()) KeepPositionSnapshot();
  const uint32_t recorded = platform::GetTickCount();
  // Sleep works on the component list, so it has to come before DropComponents.
  if (IsAwake()) Sleep();
  SetAggregate(true);
  DropComponents();
  const uint32_t dropped = platform::GetTickCount();
  // The body is empty because ReaggregateFromData reads none: the mirrors just drop their
  // vehicles.
  if (Online()) SendSimCamp(*this, LocalGameTarget(), SimCampCode::reaggregateFromData, {});
  if (DeaggregateList != nullptr) DeaggregateList->Remove(this);
  gDeaggregatedUnits.fetch_sub(1);
  if (DeagLogging()) {
    const uint32_t end = platform::GetTickCount();
    LogPrint(LogCat::campaign, LogLevel::deag, "+ Reaggregation of Unit #%d took %d msec (%d + %d + %d)\n",
             GetCampID(), static_cast<int>(end - start), static_cast<int>(recorded - start),
             static_cast<int>(dropped - recorded), static_cast<int>(end - dropped));
  }
  return 1;
}

// Recounts roster, pilots, loadouts, fuel and supply from the vehicles and returns how many were
// counted. With reaggregating 0 it takes stock of a unit that stays deaggregated, and a session
// given then receives the vehicles not flown by a player.
int UnitClass::RecordCurrentState(VuTargetEntity* session, int reaggregating) {
  // An aggregated unit has no vehicles to count: its roster stands (a death reported after the
  // unit went back to its aggregate form must not empty it).
  if (IsAggregate() || GetComponentList() == nullptr) return IsDead() ? 0 : CountVehicles();
  // The walk below adds the vehicles back one at a time: a slot that had four and lost one ends at
  // 3. A dead unit keeps the empty roster.
  SetRoster(0);
  if (IsDead()) return 0;
  UnitClass* flight = IsFlight() ? this : nullptr;
  if (flight != nullptr) {
    for (int slot = 0; slot < kPilotSlots; ++slot) {
      if (flight->GetAircraftStatus(slot) != FlightAircraft::present) continue;
      // Each aircraft still present is presumed lost until the walk finds its vehicle and sets it
      // back to present, so one that has vanished from the list counts as killed. Other statuses
      // are left alone.
      flight->SetAircraftStatus(slot, FlightAircraft::lostKilled);
      flight->MakeFlightDirty(FlightChange::aircraftStatus, 32);
    }
  }
  LoadoutStruct loadouts[kPilotSlots];
  for (int slot = 0; flight != nullptr && slot < kPilotSlots; ++slot) {
    // Starting from the held loadouts lets a pilot without a stores report, or without a vehicle,
    // keep what he had.
    if (const LoadoutStruct* held = flight->GetLoadout(slot)) loadouts[slot] = *held;
  }
  int highest = -1, survivors = 0;
  bool airToAir = false;
  int fuelCorrection = kNoFuelCorrection;
  int rounds = 0, full = 0;
  VuLinkedList* list = GetComponentList();
  if (list != nullptr) {
    VuListIterator walk(list);
    for (VuEntity* entry = walk.GetFirst(); entry != nullptr; entry = walk.GetNext()) {
      auto* vehicle = dynamic_cast<VortanEntity*>(entry);
      if (vehicle == nullptr) continue;
      if (session != nullptr && !vehicle->IsEntityFlagSet(LocalFlag::flownByPlayer)) {
        HandCampaignVehicleTo(vehicle, session->Id());
      }
      const CampaignVehicleReport report = ReportOf(vehicle);
      const bool regenerates = vehicle->IsEntityFlagSet(LocalFlag::keepsCreationData);
      const bool strong = report.alive && vehicle->GetStrengthRatio() >= gCampAIInputs.MinDeadPct;
      // When merely taking stock, every vehicle counts. On reaggregation it must be alive with a
      // strength ratio of at least MinDeadPct, unless it keeps its creation data, which makes it
      // count in any state.
      const bool survives = reaggregating == 0 || ((!vehicle->IsDead() || regenerates) && (strong || regenerates));
      if (!survives || report.slot < 0 || report.slot >= kRosterSlots) continue;
      SetSlotVehicles(report.slot, GetNumVehicles(report.slot) + 1);
      ++survivors;
      if (flight != nullptr) {
        const int pilot = vehicle->GetPilotSlot();
        if (pilot >= 0 && pilot < kPilotSlots) {
          flight->SetAircraftStatus(pilot, FlightAircraft::present);
          flight->MakeFlightDirty(FlightChange::aircraftStatus, 32);
          highest = std::max(highest, pilot);
          // A vehicle without stores keeps the loadout it was given.
          if (report.hasStores) loadouts[pilot] = LoadoutFromStores(report, &airToAir);
          // The flight is charged the largest use among its aircraft. With a margin of 5000, a
          // report of 4200 left gives 800, 6000 left gives 0 and -50 left gives 5000. A negative
          // margin gives no figure.
          const int margin = flight->GetFuelMargin(pilot);
          // A report of -1 is taken as nothing used, and not as a real amount of fuel.
          if (report.fuel == -1) {
            fuelCorrection = std::max(fuelCorrection, 0);
          } else if (margin >= 0) {
            // An aircraft brings back at most the fuel it took, and never less than none.
            fuelCorrection = std::max(fuelCorrection, std::clamp(margin - report.fuel, 0, margin));
          }
        }
      } else if (report.hasStores) {
        const VehicleClassData* data = VehicleDataOf(GetSlotVehicleType(report.slot));
        for (int h = 0; h < std::min(report.hardpoints, CampaignVehicleReport::kHardpoints); ++h) {
          const bool gun = (GetWeaponFlags(report.weaponIds[h]) & kGunFlag) != 0;
          // Guns are scaled down to tens of rounds so that they can be set against the class
          // data's weapon counts, which are summed into full.
          rounds += gun ? report.weaponCounts[h] / kRoundsPerCount : report.weaponCounts[h];
          if (data != nullptr && h < static_cast<int>(std::size(data->Weapons))) full += data->Weapons[h];
        }
      }
    }
  }
  // Supply is the percentage of their full stores that the counted vehicles still hold: 30 of 40
  // gives 75, rounded down. With full at 0 the old supply stands, which also avoids a division by
  // zero.
  if (flight == nullptr && full != 0) SetUnitSupply(100 * rounds / full);
  // Also reached when the list is empty, so even a plain stock-taking can kill the unit.
  if (survivors == 0) {
    KillUnit();
    return 0;
  }
  if (flight != nullptr) {
    // The array runs without gaps from slot 0 to the highest pilot found. With pilots 0 and 2 back
    // it has three entries, and slot 1 keeps its earlier loadout.
    if (highest >= 0) {
      auto copy = std::make_unique<LoadoutStruct[]>(static_cast<size_t>(highest + 1));
      for (int i = 0; i <= highest; ++i) copy[i] = loadouts[i];
      flight->SetLoadout(std::move(copy), highest + 1);
    }
    if (fuelCorrection != kNoFuelCorrection) flight->AddFuelUsed(fuelCorrection);
    // Comes after the statuses, loadouts and fuel are written, so the check sees the new state of
    // the flight.
    flight->CheckFlightEnd(false);
    SetFlag1000(airToAir);
  }
  // A task force with no ships at all has returned above, so this concerns one that lost all of
  // slot 0 but still has ships in other slots.
  if (IsTaskForce() && ClassByte(VU_STYPE) == 3 && GetNumVehicles(0) == 0) SendAirbaseDamaged(this);
  return survivors;
}

// Falling asleep is judged by the bubble at the given ratio, waking by the full bubble. With a
// ratio above 1, a unit near the edge does not flip between the two on each call.
void UnitClass::ApplyBubbleRules(float ratio) {
  VortanSessionEntity* local = LocalSession();
  if (IsAwake()) {
    if (local == nullptr || !local->InSessionBubble(this, ratio)) Sleep();
  } else if (GetDeagOwner() == vuLocalSession || (local != nullptr && local->InSessionBubble(this, kFullBubble))) {
    Wake();
  }
}

int UnitClass::TransferOwnership(VuTargetEntity* session) {
  if (!IsLocal() || IsAggregate() || session == nullptr) return 0;
  // Hands over the vehicles and recounts the roster, so it must precede GetRoster below: the
  // notice carries the fresh count.
  RecordCurrentState(session, 0);
  SetDeagOwner(session->Id());
  // With no vehicles left there is nothing to mirror; the transfer counts as done and no notice
  // goes out.
  if (CountComponents() == 0) return 1;
  ApplyBubbleRules(gCampAIInputs.ReaggregationRatio);
  OwnershipNotice notice;
  notice.owner = session->Id();
  notice.roster = GetRoster();
  std::vector<uint8_t> body;
  platform::AppendFields(notice, body);
  SendSimCamp(*this, LocalGameTarget(), SimCampCode::reaggregate, std::move(body));
  return 1;
}

void UnitClass::TransferOwnershipFromData(int size, const VU_BYTE* data) {
  if (IsLocal() || IsAggregate()) return;
  OwnershipNotice notice;
  // A negative size is raised to 0 first, since the cast to size_t would turn it into a huge
  // length.
  platform::ByteReader in(data, static_cast<size_t>(std::max(size, 0)));
  if (size != OwnershipNotice::kSize || !platform::DecodeFields(notice, in)) {
    LogPrint(LogCat::campaign, LogLevel::warn, "Unit %d: an ownership notice of %d bytes ignored\n", GetCampID(), size);
    return;
  }
  SetDeagOwner(notice.owner);
  // The roster is taken as the sender counted it and not recounted from the vehicles here.
  SetRoster(notice.roster);
  if (VuLinkedList* list = GetComponentList()) {
    VuListIterator walk(list);
    for (VuEntity* vehicle = walk.GetFirst(); vehicle != nullptr; vehicle = walk.GetNext()) {
      HandCampaignVehicleTo(vehicle, notice.owner);
    }
  }
  ApplyBubbleRules(gCampAIInputs.ReaggregationRatio);
}

// The creator's word is sent once for the unit and a number for each vehicle; the receiver joins
// the two into the vehicle's full id.
std::vector<uint8_t> UnitClass::MakeDeaggregationData(uint32_t ownerWord, uint32_t creatorWord) const {
  std::vector<DeaggregationVehicle> vehicles;
  const bool flight = IsFlight();
  if (VuLinkedList* list = GetComponentList()) {
    VuListIterator walk(list);
    for (VuEntity* entry = walk.GetFirst(); entry != nullptr; entry = walk.GetNext()) {
      auto* vehicle = dynamic_cast<VortanEntity*>(entry);
      if (vehicle == nullptr) continue;
      const CampaignVehicleReport report = ReportOf(vehicle);
      DeaggregationVehicle out;
      out.slot = static_cast<uint8_t>(report.slot);
      out.idWord = vehicle->Id().num;
      out.x = static_cast<float>(vehicle->XPos());
      out.y = static_cast<float>(vehicle->YPos());
      out.heading = vehicle->Yaw();
      // Only a flight has pilots to ask for a skill; other units send 0.
      out.skill = flight ? GetPilotSkill(vehicle->GetPilotSlot()) : 0;
      std::copy(std::begin(report.state), std::end(report.state), std::begin(out.state));
      vehicles.push_back(out);
    }
  }
  std::vector<uint8_t> body;
  AppendDeaggregationData(*this, ownerWord, creatorWord, vehicles, body);
  return body;
}

// The body carries the owner's word; the message is sent as this machine, the vehicles' creator.
void UnitClass::SendDeaggregateData(VuTargetEntity* target) {
  if (target == nullptr || vuLocalSessionEntity == nullptr || IsAggregate()) return;
  SendSimCamp(*this, target, SimCampCode::deaggregateFromData,
              MakeDeaggregationData(GetDeagOwner().creator, vuLocalSession.creator));
}

void UnitClass::DeaggregateFromData(int size, const VU_BYTE* data) {
  if (IsLocal() || !IsAggregate()) return;
  DeaggregationData parsed;
  std::string problem;
  // Parsed in full before the unit is touched, so unreadable data leaves it unchanged. The test
  // for a negative size has to come before the cast.
  if (size < 0 || !ParseDeaggregationData(data, static_cast<size_t>(size), IsFlight(), &parsed, &problem)) {
    LogPrint(LogCat::campaign, LogLevel::warn, "Unit %d: deaggregation data of %d bytes ignored: %s\n", GetCampID(),
             size, problem.c_str());
    return;
  }
  VuLinkedList* list = NewComponentList();
  // The old route goes before ReadWaypoints brings in the sender's.
  DisposeWayPoints();
  const VU_ID owner = SessionByWord(parsed.head.ownerWord);
  SetDeagOwner(owner);
  SetUnitFlags(parsed.head.unitFlags);
  SetRoster(parsed.head.roster);
  // Only the height is taken from the data; the unit keeps its own horizontal position.
  SetPosition(XPos(), YPos(), parsed.head.z);
  platform::ByteReader waypoints(parsed.waypoints.data(), parsed.waypoints.size());
  ReadWaypoints(waypoints, kCampDataVersion);
  // Turns the data's index back into the unit's count from 1, so 2 becomes 3. It must be set
  // before FillCommonRecord, which reads it for a flight.
  SetCurrentWaypointNum(static_cast<uint16_t>(parsed.head.currentWaypoint + 1));
  if (IsFlight()) {
    SetFuelUsed(parsed.flightPart.fuelUsed);
    const auto count = parsed.flightPart.loadouts.size();
    if (count > 0) {
      auto copy = std::make_unique<LoadoutStruct[]>(count);
      std::copy(parsed.flightPart.loadouts.begin(), parsed.flightPart.loadouts.end(), copy.get());
      SetLoadout(std::move(copy), static_cast<int>(count));
    }
  }
  CampaignVehicleRecord record;
  FillCommonRecord(&record);
  record.kind = owner == vuLocalSession ? 5 : 7;
  record.session = owner;
  record.remote = true;
  int made = 0;
  for (const DeaggregationVehicle& entry : parsed.vehicles) {
    const int vehicleClass = SlotVehicleClass(*this, entry.slot);
    if (vehicleClass == 0) continue;
    const VehicleClassData* vehicleData = VehicleDataOf(vehicleClass);
    record.slot = entry.slot;
    record.entityType = vehicleClass + VU_LAST_ENTITY_TYPE;
    record.hitPoints = vehicleData != nullptr ? vehicleData->HitPoints : 0;
    record.x = entry.x, record.y = entry.y, record.z = parsed.head.z;
    // A refusal stops the loop, but the vehicles made so far stay, unlike in Deaggregate.
    if (GetDeaggregationData(&record, true) < 0) {
      EndFlightAfterRefusal();
      break;
    }
    // The vehicle gets the id it has on the machine that created it, so that later messages about
    // it find the same entity here.
    record.id = VU_ID{entry.idWord, parsed.head.creatorWord};
    // The position is written again because GetDeaggregationData may have changed it; heading,
    // skill and state likewise come after that call so that the sender's values win.
    record.x = entry.x, record.y = entry.y;
    record.heading = entry.heading;
    record.skill = entry.skill;
    std::copy(std::begin(entry.state), std::end(entry.state), std::begin(record.state));
    VuEntity* vehicle = CreateVehicleOf(&record);
    if (vehicle == nullptr) continue;
    static_cast<TailInsertList*>(list)->LooseInsert(vehicle);
    ++made;
    gDeaggregatedVehicles.fetch_add(1);
  }
  if (made == 0) {
    DropComponents();
    return;
  }
  SetAggregate(false);
  WakeOrSleepAfterDeaggregation(owner);
  if (DeaggregateList != nullptr) DeaggregateList->LooseInsert(this);
  gDeaggregatedUnits.fetch_add(1);
}

// Unlike Reaggregate, it records nothing: the mirror does not count its own vehicles, and its
// roster stays as it was last set. The arguments are unnamed because the body is not read.
void UnitClass::ReaggregateFromData(int, const VU_BYTE*) {
  if (IsLocal() || IsAggregate()) return;
  if (IsAwake()) Sleep();
  SetAggregate(true);
  DropComponents();
  if (DeaggregateList != nullptr) DeaggregateList->Remove(this);
  gDeaggregatedUnits.fetch_sub(1);
}

void UnitClass::Wake() {
  if (CountComponents() == 0) return;
  // The unit is marked awake only when the sim reports that it woke the components.
  if (WakeCampaignComponents(this, GetComponentList())) SetAwake(true);
}

void UnitClass::Sleep() {
  // Cleared even when there is no component list, so a unit without vehicles cannot stay marked
  // awake.
  SetAwake(false);
  if (VuLinkedList* list = GetComponentList()) SleepCampaignComponents(list);
}

void UnitClass::InsertInSimLists(float x, float y) {
  if (VuState() != VU_MEM_ACTIVE || (GetUnitFlags() & UnitFlag::inactive) != 0) return;
  if (UnitMarkersShown()) {
    const ClassTableEntry* entry = GetClassEntry(Type());
    const float radius = kMarkerRadiusFactor * (entry != nullptr ? entry->vuClassData.collisionRadius : 0.0f);
    const float dx = static_cast<float>(XPos()) - x, dy = static_cast<float>(YPos()) - y;
    // Squares are compared to avoid a root. With a collision radius of 1000 the reach is 3000, and
    // offsets of 1800 and 2400 lie exactly on the edge, which still counts as within. Without a
    // class entry the reach is 0.
    const bool within = dx * dx + dy * dy <= radius * radius;
    // The marker changes only when the edge is crossed, so repeated calls neither add a second one
    // nor remove it twice.
    if (simMarker_ != nullptr && !within) {
      RemoveUnitMarker(simMarker_);
      simMarker_ = nullptr;
    } else if (simMarker_ == nullptr && within) {
      CampaignMarker marker;
      GetUnitPosition3D(&marker.x, &marker.y, &marker.z);
      marker.groundStyle = IsBattalion();
      const char* name = nullptr;
      if (IsFlight()) {
        const ClassTableEntry* vehicle = GetClassEntry(static_cast<uint16_t>(GetSlotVehicleType(0) + VU_LAST_ENTITY_TYPE));
        const auto* data = vehicle != nullptr && vehicle->dataType == ClassDataKind::vehicle
                               ? static_cast<const VehicleClassData*>(vehicle->dataPtr)
                               : nullptr;
        name = data != nullptr ? data->NameText : nullptr;
      }
      // A name too long for the label is cut short and still ends in a null character. Units that
      // are not flights, and flights without vehicle data, show their unit class name.
      std::snprintf(marker.label, sizeof marker.label, "%s", name != nullptr ? name : GetUnitClassName());
      simMarker_ = InsertUnitMarker(marker);
    }
  } else if (simMarker_ != nullptr) {
    RemoveUnitMarker(simMarker_);
    simMarker_ = nullptr;
  }
  // The flag makes the insertion happen once however often this is called; RemoveFromSimLists
  // relies on the same flag to undo it once.
  if ((BaseLocalFlags() & CampLocalFlag::inSimLists) == 0) {
    SetInSimLists(true);
    AddCampaignUnitToSim(this);
  }
}

void UnitClass::RemoveFromSimLists() {
  RemoveUnitMarker(simMarker_);
  simMarker_ = nullptr;
  if ((BaseLocalFlags() & CampLocalFlag::inSimLists) == 0) return;
  SetInSimLists(false);
  RemoveCampaignUnitFromSim(this);
}

void UnitClass::GetComponentGrid(int number, GridIndex* x, GridIndex* y) const {
  // Number 255 means the unit as a whole. An aggregated unit or an unknown number also falls back
  // to the unit's own position. The grid's x is then read from YPos, which runs east, and its y
  // from XPos, which runs north.
  const VortanEntity* component = number != kAllComponents && !IsAggregate() ? FindComponentByNumber(number) : nullptr;
  const VuEntity* where = component != nullptr ? static_cast<const VuEntity*>(component) : this;
  *x = FeetToGrid(static_cast<float>(where->YPos()));
  *y = FeetToGrid(static_cast<float>(where->XPos()));
}

int UnitClass::GetComponentAltitude(int number) const {
  const VortanEntity* component = number != kAllComponents && !IsAggregate() ? FindComponentByNumber(number) : nullptr;
  const VuEntity* where = component != nullptr ? static_cast<const VuEntity*>(component) : this;
  // ZPos grows downwards, so the sign is turned: -5000 gives an altitude of 5000.
  return static_cast<int>(std::lround(-where->ZPos()));
}

// What the game's Sim Camp messages ask of a campaign entity.
void HandleSimCampRequest(VuEntity* entity, VuSessionEntity* requester, int code, const std::vector<uint8_t>& data) {
  auto* base = dynamic_cast<CampBaseClass*>(entity);
  if (base == nullptr || requester == nullptr) return;
  const int size = static_cast<int>(data.size());
  switch (code) {
    case SimCampCode::reaggregate:
      // One code carries two meanings. An empty body asks for reaggregation; a body is an
      // ownership notice and is heeded only from the session that owns the entity.
      if (data.empty()) {
        base->Reaggregate(requester);
      } else if (requester->Id() == base->OwnerId()) {
        base->TransferOwnershipFromData(size, data.data());
      }
      return;
    case SimCampCode::deaggregate: base->Deaggregate(requester); return;
    case SimCampCode::recordState:
      // RecordCurrentState does not test for ownership itself, so a machine that merely mirrors
      // the unit is stopped here.
      if (!base->IsLocal()) return;
      base->RecordCurrentState(requester, 0);
      base->SetDeagOwner(requester->Id());
      return;
    case SimCampCode::reaggregateFromData: base->ReaggregateFromData(size, data.data()); return;
    case SimCampCode::deaggregateFromData: base->DeaggregateFromData(size, data.data()); return;
    case SimCampCode::sendDeaggregationData:
      // The answer goes to the whole game and not just to the requester; machines that already
      // have the unit deaggregated ignore it in DeaggregateFromData.
      if (base->IsLocal()) base->SendDeaggregateData(LocalGameTarget());
      return;
    default: return;
  }
}

void SendDeaggregatedUnitsTo(VuTargetEntity* target) {
  if (DeaggregateList == nullptr || target == nullptr) return;
  VuHashIterator walk(DeaggregateList);
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    auto* base = dynamic_cast<CampBaseClass*>(entity);
    // Each machine sends only the units it owns, so the target does not get the same unit from
    // every mirror.
    if (base != nullptr && base->IsLocal() && !base->IsAggregate()) base->SendDeaggregateData(target);
  }
}
