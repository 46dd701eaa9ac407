// FlightClass: making, the accessors, the package links and the per-aircraft questions.
#include "campaign/units/air/Flight.h"

#include <algorithm>
#include <cstring>

#include "app/GameFlowMessages.h"
#include "app/NamedCriticalSection.h"
#include "campaign/core/CampEntityNumbers.h"
#include "campaign/core/MissionRequest.h"
#include "campaign/entities/Find.h"
#include "campaign/units/air/PilotPool.h"
#include "campaign/units/air/Squadron.h"
#include "campaign/units/base/UnitBuilder.h"
#include "platform/ByteCursor.h"
#include "platform/Rand.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/classtable/WeaponScore.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/messages/game/CampaignMessages.h"
#include "vortlib/messages/game/TaskingMessages.h"
#include "vu/base/VuTime.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr uint8_t kVehicleAirToAirFlag = 0x1;
constexpr uint16_t kWeaponAirToAirFlag = 0x4;
constexpr uint8_t kUnitDataFlag4000 = 0x40;  // byte 229 of the unit class data
constexpr uint32_t kOverrideFlag = 0x20000;
constexpr int kTargetClearedCall = -2;
constexpr int kControllerRole = 4;


// A hardpoint counts only with both rounds left and a weapon id, so one that has fired everything
// no longer makes the loadout air-to-air.
bool CarriesAirToAirWeapon(const LoadoutStruct& loadout) {
  for (int h = 0; h < LoadoutStruct::kHardpoints; ++h) {
    if (loadout.WeaponCount[h] > 0 && loadout.WeaponID[h] != 0 &&
        (GetWeaponFlags(loadout.WeaponID[h]) & kWeaponAirToAirFlag) != 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

FlightClass::FlightClass(uint16_t typeId, UnitClass* package, SquadronClass* squadron) : AirUnitClass(typeId) {
  // An altitude of -1 is what HasOverrideWaypoint reads as unset, so a new flight starts without
  // an override waypoint.
  override_.SetWPAltitudeTens(-1);
  SetReinforcement(package != nullptr ? package->GetReinforcement() : 0);
  if (squadron != nullptr) squadronId_ = squadron->Id();
  if (package != nullptr) {
    // The package id is stored before the package is handed the flight, so GetUnitParentId already
    // names this package during AddElement.
    packageId_ = package->Id();
    package->AddElement(this);
    SetTopLevel(false);
  } else {
    SetTopLevel(true);
  }
  const UnitClassData* data = GetUnitClassData();
  if (data != nullptr && (data->Flags2 & kUnitDataFlag4000) != 0) SetFlag4000(true);
  InitLinks();
}

FlightClass::~FlightClass() {
  // Done here, while the object is still a whole flight: once the base destructors run, virtual
  // calls no longer reach FlightClass.
  if (IsAwake()) Sleep();
}

// What a flight starts with, made or read: nothing looked up, warned now.
void FlightClass::InitLinks() {
  support3Looked_ = false;
  support3_ = vuNullId;
  // Starting from the current time, not from 0, makes the time since the last warning count from
  // the moment the flight was made or read.
  lastAwacsWarning_ = vuxGameTime.load();
  lastWarnedContact_ = vuNullId;
}

int FlightClass::RemovalCallback() {
  PostGameScreenRefresh();
  AirUnitClass::RemovalCallback();
  return 1;
}

int FlightClass::GetAircraftDataValue() const {
  // The aircraft in slot 0 stands for the whole flight, as a flight has one aircraft type. Its
  // class entry holds the index into the aircraft definitions, and a missing entry or an index
  // past the table answers kNoAircraftData.
  const ClassTableEntry* entry = GetClassEntry(GetSlotVehicleType(0) + VU_LAST_ENTITY_TYPE);
  if (entry == nullptr) return kNoAircraftData;
  const size_t index = entry->visType[7];
  const auto& definitions = gClassTables.aircraftDefinitions;
  if (index >= definitions.size()) return kNoAircraftData;
  platform::ByteReader first(definitions[index].bytes, sizeof definitions[index].bytes);
  return static_cast<int>(first.U32());
}

// Loadouts.

LoadoutStruct* FlightClass::GetLoadout(int slot) {
  if (loadoutCount_ == 0 || !loadouts_) return nullptr;
  // The fallback to loadout 0 lets one shared loadout serve the whole flight: with a count of 1,
  // slot 3 gets loadouts_[0]. The pointer leads into the flight's own array and dies with the next
  // SetLoadout or FreeLoadouts.
  return &loadouts_[slot >= 0 && slot < loadoutCount_ ? slot : 0];
}

// The cast is sound because the other overload changes nothing in the flight; it only hands out a
// pointer.
const LoadoutStruct* FlightClass::GetLoadout(int slot) const { return const_cast<FlightClass*>(this)->GetLoadout(slot); }

int FlightClass::GetWeaponId(int hardpoint, int slot) {
  const LoadoutStruct* loadout = GetLoadout(slot);
  if (loadout == nullptr || hardpoint < 0 || hardpoint >= LoadoutStruct::kHardpoints) return 0;
  return loadout->WeaponID[hardpoint];
}

int FlightClass::GetWeaponCount(int hardpoint, int slot) {
  const LoadoutStruct* loadout = GetLoadout(slot);
  if (loadout == nullptr || hardpoint < 0 || hardpoint >= LoadoutStruct::kHardpoints) return 0;
  return loadout->WeaponCount[hardpoint];
}

void FlightClass::FreeLoadouts() {
  loadouts_.reset();
  loadoutCount_ = 0;
}

void FlightClass::SetLoadout(const void* loadouts, int count) {
  // Clamped before the copy, so that at most four records are read: a count of 6 copies 4. The
  // caller keeps its array, and the overload below takes ownership of the copy.
  count = std::clamp(count, 0, kAircraft);
  auto copy = std::make_unique<LoadoutStruct[]>(static_cast<size_t>(count));
  if (loadouts != nullptr) std::copy_n(static_cast<const LoadoutStruct*>(loadouts), count, copy.get());
  SetLoadout(std::move(copy), count);
}

void FlightClass::SetLoadout(std::unique_ptr<LoadoutStruct[]> loadouts, int count) {
  // A null array forces the count to 0, so that loadoutCount_ never promises loadouts that are not
  // there.
  count = loadouts ? std::clamp(count, 0, kAircraft) : 0;
  loadouts_ = std::move(loadouts);
  loadoutCount_ = static_cast<uint8_t>(count);
  const VehicleClassData* aircraft = GetVehicleData(GetSlotVehicleType(0));
  bool airToAir = aircraft != nullptr && (aircraft->Flags & kVehicleAirToAirFlag) != 0;
  // The aircraft's class flag alone is enough; the loadouts are searched only without it, and only
  // up to the first one with an air-to-air weapon.
  for (int i = 0; i < count && !airToAir; ++i) airToAir = CarriesAirToAirWeapon(loadouts_[i]);
  if (airToAir) SetFlag1000(true);
  if (!IsLocal() && count > 0) SendFlightLoadout(Id(), OwnerId(), loadouts_.get(), count);
  MarkLoadoutDirty();
}

// Fields with marks.

void FlightClass::SetUnitMission(uint8_t mission) {
  // Like the other marking setters with this test, an unchanged value returns early, so that
  // nothing is marked dirty for it.
  if (mission == mission_) return;
  mission_ = mission;
  // NoteTanker reads mission_, so the new mission has to be stored first.
  NoteTanker();
  MakeFlightDirty(FlightChange::mission, 95);
}

// A tanker is a TACAN station while its mission lasts.
void FlightClass::NoteTanker() {
  const bool tanker = mission_ == FlightMission::tanker;
  // SetTacan is called only when the state differs, so a change between two missions that are not
  // tanker leaves the TACAN state alone.
  if (tanker != IsTacan()) SetTacan(tanker);
}

int FlightClass::GetUnitRole() const { return MissionDataSkill(mission_); }

CampBaseClass* FlightClass::GetMissionTarget() const { return FindCampEntityById(missionTarget_); }

void FlightClass::SetHeading(uint8_t octant) {
  if (octant == heading_) return;
  heading_ = octant;
  MakeFlightDirty(FlightChange::heading, 103);
}

void FlightClass::SetPackage(VU_ID id) {
  if (id == packageId_) return;
  packageId_ = id;
  MakeFlightDirty(FlightChange::package, 104);
}

void FlightClass::SetStatusBits(uint8_t bits, bool replace) {
  if (replace) {
    if (statusBits_ == bits) return;
    statusBits_ = bits;
    MakeFlightDirty(FlightChange::statusBits, 105);
  } else if ((statusBits_ & bits) != bits) {
    // Reached when at least one of the bits is new: status 0x05 with bits 0x06 becomes 0x07, while
    // adding 0x04 to 0x05 changes and marks nothing.
    statusBits_ |= bits;
    MakeFlightDirty(FlightChange::statusBits, 106);
  }
}

void FlightClass::ClearStatusBits(uint8_t bits) {
  if ((statusBits_ & bits) == 0) return;
  statusBits_ &= static_cast<uint8_t>(~bits);
  MakeFlightDirty(FlightChange::statusBits, 107);
}

void FlightClass::SetAssignedTarget(VU_ID id) {
  if (id == assignedTarget_) return;
  assignedTarget_ = id;
  MakeFlightDirty(FlightChange::assignedTarget, 108);
}

void FlightClass::ClearAssignedTarget() {
  // The call depends on the old target id, so it comes before the id is dropped, and clearing
  // twice makes one call. The steps below run even without a target, because an override waypoint
  // or a priority can be set on its own.
  if (assignedTarget_ != vuNullId) SendFlightTargetCall(Id(), kTargetClearedCall);
  assignedTarget_ = vuNullId;
  SetOverrideWaypoint(nullptr, false);
  priority_ = 0;
  MakeFlightDirty(FlightChange::assignedTarget, 109);
}

void FlightClass::SetRequest(uint8_t context, VU_ID requester) {
  if (context == requestContext_ && requester == requesterId_) return;
  requestContext_ = context;
  requesterId_ = requester;
  MakeFlightDirty(FlightChange::request, 111);
}

void FlightClass::SetOverrideWaypoint(const WayPointClass* point, bool flag) {
  if (point == nullptr) {
    // Only the altitude mark is reset. The old point's other fields stay in override_ but are not
    // handed out, as GetLoadoutRecord answers null while the mark stands.
    override_.SetWPAltitudeTens(-1);
    return;
  }
  override_.CloneWP(*point);
  if (flag) override_.SetWPFlag(kOverrideFlag);
}

WayPointClass* FlightClass::GetLoadoutRecord() { return HasOverrideWaypoint() ? &override_ : nullptr; }

void FlightClass::MakeFlightDirty(uint16_t bits, int priorityEntry) {
  // Kept in 64 bits so that ten times a large score cannot wrap: 500000000 becomes 5000000000,
  // more than 32 bits hold, and is then limited to kMaxDirtyScore before it is narrowed.
  uint64_t score = DirtyPriorityScore(priorityEntry);
  if (!IsAggregate()) score *= 10;
  MarkDirtyPart(changes_, bits, DirtyPart::flight, static_cast<uint32_t>(std::min<uint64_t>(score, kMaxDirtyScore)));
}

// Package and squadron.

UnitClass* FlightClass::FindPackage() const {
  if (packageId_ == vuNullId || vuDatabase == nullptr) return nullptr;
  return AsUnit(vuDatabase->Find(packageId_));
}

// Changes the link only: unlike SetPackage it marks nothing dirty, and it does not add the flight
// to the package's elements.
void FlightClass::SetUnitParent(UnitClass* package) { packageId_ = package != nullptr ? package->Id() : vuNullId; }

CampBaseClass* FlightClass::GetUnitSquadron() const { return FindUnitById(squadronId_); }

SquadronClass* FlightClass::GetSquadron() const { return AsSquadron(GetUnitSquadron()); }

CampBaseClass* FlightClass::GetUnitAirbase() const {
  // The home airbase is not stored but read from the route, so replacing the first waypoint
  // changes the airbase, and a flight without waypoints has none.
  const WayPointClass* first = GetFirstUnitWP();
  return first != nullptr ? first->GetWPTarget() : nullptr;
}

VU_ID FlightClass::GetUnitAirbaseId() const {
  const WayPointClass* first = GetFirstUnitWP();
  return first != nullptr ? first->GetWPTargetID() : vuNullId;
}

void FlightClass::GetPackageTarget(int which, GridIndex* x, GridIndex* y) const {
  const UnitClass* package = FindPackage();
  // A package that has no such route point counts like no package at all: both coordinates become
  // 0, whatever the failed call left in them.
  if (package == nullptr || !package->GetRoutePoint(which, x, y)) *x = *y = 0;
}

UnitClass* FlightClass::PackageSupportUnit(int slot) const {
  const UnitClass* package = FindPackage();
  if (package == nullptr) return nullptr;
  return AsUnit(FindUnitById(package->GetPackageSupportId(slot)));
}

UnitClass* FlightClass::FindPackageTanker() const { return PackageSupportUnit(PackageSupport::tanker); }
UnitClass* FlightClass::FindPackageSupport1() const { return PackageSupportUnit(PackageSupport::awacs); }
UnitClass* FlightClass::FindPackageSupport2() const { return PackageSupportUnit(PackageSupport::jstar); }

UnitClass* FlightClass::FindPackageSupport3() {
  if (FindPackage() == nullptr) return nullptr;
  // The answer is kept as an id and looked up again on each call, so no pointer to a deleted unit
  // survives. An empty support slot is remembered too: the flag is set with a null id, and later
  // calls answer null without asking the package.
  if (!support3Looked_) {
    const UnitClass* unit = PackageSupportUnit(PackageSupport::ecm);
    support3_ = unit != nullptr ? unit->Id() : vuNullId;
    support3Looked_ = true;
  }
  UnitClass* unit = support3_ != vuNullId ? AsUnit(FindUnitById(support3_)) : nullptr;
  // The null id is tested first to tell "the package has none" from "the unit is gone or dead".
  // Only the second case clears the flag; this call still answers null, and the next one asks the
  // package again.
  if (support3_ != vuNullId && (unit == nullptr || unit->IsDead())) {
    // The unit died: look again next time.
    support3Looked_ = false;
    return nullptr;
  }
  return unit;
}

UnitClass* FlightClass::GetPackageJammer() const {
  // Asks the package each time instead of using the id FindPackageSupport3 keeps, so a replaced
  // ECM flight is seen at once.
  UnitClass* ecm = PackageSupportUnit(PackageSupport::ecm);
  return ecm != nullptr && !ecm->IsDead() && ecm->IsECMOn() ? ecm : nullptr;
}

UnitClass* FlightClass::FindPackageFAC(bool mustControl) const {
  const UnitClass* package = FindPackage();
  if (package == nullptr) return nullptr;
  if (mustControl && MissionDataSkill(package->GetUnitMission()) != kControllerRole) return nullptr;
  for (int i = 0; i < package->GetElementCount(); ++i) {
    UnitClass* element = package->GetElement(i);
    if (element != nullptr && element->GetUnitMission() == FlightMission::fac && !element->IsDead()) return element;
  }
  return nullptr;
}

UnitClass* FlightClass::FindFlightController() {
  // The order is the preference: a FAC first, but only in a package whose mission has the
  // controller role, then the JSTAR, then the AWACS, whose null means the flight has no
  // controller.
  if (UnitClass* fac = FindPackageFAC(true); fac != nullptr) return fac;
  if (UnitClass* jstar = FindPackageSupport2(); jstar != nullptr) return jstar;
  return FindPackageSupport1();
}

// Per aircraft.

void FlightClass::ResetPlayerSlots() { std::fill(std::begin(playerSlot_), std::end(playerSlot_), kNone); }

// An empty seat needs no test of its own: kNone is 255 and fails the same bound as any index past
// the squadron's pilots.
SquadronPilot* FlightClass::GetPilotRecord(int slot) const {
  if (slot < 0 || slot >= kAircraft) return nullptr;
  SquadronClass* squadron = GetSquadron();
  // Indexes 0..47: the squadron's array has no entry 48.
  if (squadron == nullptr || pilot_[slot] >= SquadronClass::kPilots) return nullptr;
  return squadron->GetPilotData(pilot_[slot]);
}

int FlightClass::GetPilotId(int slot) const {
  const SquadronPilot* pilot = GetPilotRecord(slot);
  return pilot != nullptr ? pilot->pilotId : 0;
}

int FlightClass::GetAircraftSlotIndex(int n) const {
  // Numbers 0..3 are aircraft slots themselves. Human player slots start at 4, because
  // lastPlayerSlot_ starts at 3 and NewPlayerPilotSlot raises it before answering, so the two
  // ranges cannot be confused.
  if (n >= 0 && n < kAircraft) return n;
  for (int slot = 0; slot < kAircraft; ++slot) {
    if (playerSlot_[slot] == n) return slot;
  }
  return 0;
}

// Each callsign number covers four call numbers: number 1 gives 1..4 and number 2 gives 5..8, so
// slot 1 of number 2 is 1 + 8 - 3 = 6.
int FlightClass::GetPilotCallNumber(int n) const { return GetAircraftSlotIndex(n) + 4 * callsignNumber_ - 3; }

int FlightClass::GetPilotVoiceId(int slot) const {
  // The search goes only upward and does not wrap. A start of kAircraft, which GetPlayerVoiceId
  // passes when no aircraft is present, skips the loop and gets voice 1.
  for (; slot >= 0 && slot < kAircraft; ++slot) {
    if (pilot_[slot] == kNone) continue;
    return GetPilotVoice(GetPilotId(slot), GetCountry());
  }
  return 1;
}

int FlightClass::GetPlayerSlot() const {
  for (int slot = 0; slot < kAircraft; ++slot) {
    // The test is the aircraft's status, not playerSlot_: the answer is the first present
    // aircraft, whoever flies it, and kAircraft when none is present.
    if (aircraftStatus_[slot] == FlightAircraft::present) return slot;
  }
  return kAircraft;
}

int FlightClass::GetPlayerCallNumber() const { return GetPlayerSlot() + 4 * callsignNumber_ - 3; }
int FlightClass::GetPlayerVoiceId() const { return GetPilotVoiceId(GetPlayerSlot()); }

int FlightClass::GetPresentSlot(int n) const {
  for (int slot = 0; slot < kAircraft; ++slot) {
    // n is counted down only for present aircraft, since the status is tested first. With slots 0,
    // 2 and 3 present, n = 1 passes slot 0 and answers 2.
    if (aircraftStatus_[slot] == FlightAircraft::present && n-- == 0) return slot;
  }
  return kNone;
}

int FlightClass::CountPresentAircraft() const {
  return static_cast<int>(std::count(std::begin(aircraftStatus_), std::end(aircraftStatus_), FlightAircraft::present));
}

int FlightClass::CountCrewedSlots() const {
  int crewed = 0;
  // A slot with both a squadron pilot and a human player still counts once.
  for (int slot = 0; slot < kAircraft; ++slot) crewed += pilot_[slot] != kNone || playerSlot_[slot] != kNone;
  return crewed;
}

int FlightClass::PickComputerPilotSlot(int seed) const {
  // The seed picks the start among slots 0..2 and the walk stays within them: seed 5 starts at
  // slot 2 and goes on to 0 and 1. A slot is answered even when none of them qualifies.
  int slot = (seed != 0 ? seed : platform::Rand()) % 3;
  for (int step = 0; step < 4; ++step) {
    if (aircraftStatus_[slot] == FlightAircraft::present && playerSlot_[slot] == kNone) break;
    slot = (slot + 1) % 3;
  }
  return slot;
}

// Making.

FlightClass* NewFlight(uint16_t typeId, UnitClass* package, SquadronClass* squadron) {
  // Both guards last until the function returns, so the flight is constructed under the lock and
  // with the flights' number range in force. The range ends before the lock is released.
  const NamedLockGuard hold(campCritical);
  const CampEntityNumbers::Range numbers(CampEntityNumbers::Kind::flight);
  return new FlightClass(typeId, package, squadron);
}

UnitBuilder FlightBuilder() {
  UnitBuilder builder;
  builder.make = [](uint16_t typeId, UnitClass* package) -> UnitClass* {
    // Unlike NewFlight, this takes neither the lock nor the flights' number range, and the flight
    // starts without a squadron.
    return new FlightClass(typeId, package, nullptr);
  };
  builder.read = [](uint16_t typeId, platform::ByteReader& stream, int version) -> UnitClass* {
    auto* flight = new FlightClass(stream, version);
    // A record of another type than the one asked for fails the stream, but the flight is still
    // returned. The caller has to check the stream and owns the object either way.
    if (!stream.Failed() && flight->Type() != typeId) stream.MarkFailed();
    return flight;
  };
  return builder;
}
