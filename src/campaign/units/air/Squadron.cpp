// SquadronClass: creation, the accessors and their dirty marks, and the pilot roster.
#include "campaign/units/air/Squadron.h"

#include <algorithm>

#include "app/NamedCriticalSection.h"
#include "campaign/entities/Find.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/PilotPool.h"
#include "platform/Rand.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/GameThreads.h"

namespace {

// The dirty-priority entries of the squadron's changes.
namespace Priority {
// Each value is an index handed to DirtyPriorityScore through MakeSquadronDirty, so two changes of
// the same field can carry different urgency, as with fuelUsed and fuelSet.
enum : int {
  scheduleShift = 125,
  scheduleSet = 126,
  rating = 128,
  aircraftGiven = 129,
  pilotsKilled = 130,
  pilotsLost = 131,
  airbase = 139,
  fuelUsed = 140,
  fuelSet = 141,
  stores = 142,
  lastReplacements = 143,
};
}  // namespace Priority

// Three squadrons' commanders are fixed pilots of the pool, by the squadron's name number.
struct FamousCommander {
  uint16_t nameNumber;
  int16_t pilotId;
  uint8_t skillByte;  // 0: keep the drawn one
};
// The 68 replaces the drawn skill byte and lies above the '0'..'4' (48..52) that
// InitSquadronPilotSkill can give; the other two commanders change only their id.
constexpr FamousCommander kFamousCommanders[] = {{36, 1, 68}, {80, 2, 0}, {35, 3, 0}};

// The pilot never lost: whatever befalls it, it is back at the next update.
constexpr int16_t kImmortalPilot = 1;

// The team's data; without a team object, what a new team would start with.
TeamData TeamDataOf(int team) {
  if (const TeamClass* object = GetTeamObject(team); object != nullptr) return object->Data();
  TeamData fresh;
  fresh.pilotRanges = DefaultPilotRanges();
  return fresh;
}

}  // namespace

// Construction already draws a full roster, so it raises usage counts in the shared pilot pool.
SquadronClass::SquadronClass(uint16_t typeId) : AirUnitClass(typeId) {
  InitFromClassData();
  InitPilots();
  SetTopLevel(true);
}

SquadronClass::~SquadronClass() {
  // This has to happen here: once the base class destructor runs, the object is no longer a
  // squadron and calls would reach only the base version of a virtual method.
  if (IsAwake()) Sleep();
}

// The stores from the class's stores record; fuel for one resupply interval: the AI input's
// interval (16-bit) x the class's fuel x 192 / 60, in integers.
void SquadronClass::InitFromClassData() {
  const UnitClassData* data = GetUnitClassData();
  if (data == nullptr) return;
  const auto& stores = gClassTables.squadronStores;
  // A class whose index has no stores record leaves the stores as they were.
  if (data->SpecialIndex < stores.size()) {
    std::copy_n(stores[data->SpecialIndex].Stores, kStores, record_.stores.begin());
  }
  // The 64-bit interval makes the whole product 64-bit; in 32 bits the largest interval would
  // overflow from a class fuel of 342 on. Dividing last keeps precision: interval 7 and fuel 1
  // give 1344 / 60 = 22, while 192 / 60 taken first would give 21.
  const int64_t interval = static_cast<int16_t>(gCampAIInputs.ResupplyInterval);
  record_.fuel = static_cast<int32_t>(interval * data->Fuel * 192 / 60);
}

// Unit answers.

int SquadronClass::GetUnitNormalRole() const {
  const UnitClassData* data = GetUnitClassData();
  return data != nullptr ? data->Role : 0;
}

CampBaseClass* SquadronClass::GetUnitAirbase() const { return FindCampEntityById(record_.airbase); }

int SquadronClass::GetUnitStores(int weapon) const {
  return weapon >= 0 && weapon < kStores ? record_.stores[static_cast<size_t>(weapon)] : 0;
}

// Accessors.

void SquadronClass::MakeSquadronDirty(uint16_t bits, int priorityEntry) {
  // The setters below end here after a real change. A squadron that is not an aggregate counts ten
  // times as urgent; the score is held in 64 bits so that it can be multiplied before it is capped
  // and narrowed.
  uint64_t score = DirtyPriorityScore(priorityEntry);
  if (!IsAggregate()) score *= 10;
  MarkDirtyPart(changes_, bits, DirtyPart::squadron, static_cast<uint32_t>(std::min<uint64_t>(score, kMaxDirtyScore)));
}

void SquadronClass::SetUnitAirbase(VU_ID id) {
  // An unchanged value returns before the dirty mark, so repeated sets cause no update traffic;
  // the other setters follow the same rule.
  if (record_.airbase == id) return;
  record_.airbase = id;
  MakeSquadronDirty(SquadronChange::airbase, Priority::airbase);
}

void SquadronClass::AddFuelUsed(int n) {
  // The amount is subtracted, so a negative n gives fuel back. The signed total is not held at 0.
  if (n == 0) return;
  record_.fuel -= n;
  MakeSquadronDirty(SquadronChange::fuel, Priority::fuelUsed);
}

void SquadronClass::SetSquadronFuel(int32_t fuel) {
  if (record_.fuel == fuel) return;
  record_.fuel = fuel;
  MakeSquadronDirty(SquadronChange::fuel, Priority::fuelSet);
}

void SquadronClass::SetUnitStores(int weapon, uint8_t level) {
  // The range tests stand before the lookup, so a bad weapon index never reaches the array.
  if (weapon < 0 || weapon >= kStores || record_.stores[static_cast<size_t>(weapon)] == level) return;
  record_.stores[static_cast<size_t>(weapon)] = level;
  MakeSquadronDirty(SquadronChange::stores, Priority::stores);
}

void SquadronClass::SetLastReplacements(uint8_t n) {
  if (lastReplacements_ == n) return;
  lastReplacements_ = n;
  MakeSquadronDirty(SquadronChange::lastReplacements, Priority::lastReplacements);
}

// Schedules.

void SquadronClass::ShiftAircraftSchedule(int slot) {
  // An empty word would stay empty when shifted, so it is not marked as changed. Otherwise each
  // bit moves one place down and bit 0 drops out: binary 1101 becomes 110.
  if (!ValidSlot(slot) || record_.schedules[static_cast<size_t>(slot)] == 0) return;
  record_.schedules[static_cast<size_t>(slot)] >>= 1;
  MakeSquadronDirty(SquadronChange::schedules, Priority::scheduleShift);
}

void SquadronClass::AddScheduleBits(int slot, uint32_t bits) {
  if (!ValidSlot(slot)) return;
  uint32_t& word = record_.schedules[static_cast<size_t>(slot)];
  // Only bits not yet set count as a change. With word 0110, adding 0010 does nothing, while
  // adding 0011 gives 0111 and marks the schedule.
  if ((bits & ~word) == 0) return;
  word |= bits;
  MakeSquadronDirty(SquadronChange::schedules, Priority::scheduleSet);
}

void SquadronClass::SetAircraftSchedule(int slot, uint16_t start, uint16_t end) {
  if (!ValidSlot(slot)) return;
  // The start goes in the high half and the end in the low half: start 2 and end 5 give
  // 0x00020005. This overwrites the same word that AddScheduleBits and ShiftAircraftSchedule treat
  // as single bits.
  const uint32_t word = static_cast<uint32_t>(start) << 16 | end;
  if (record_.schedules[static_cast<size_t>(slot)] == word) return;
  record_.schedules[static_cast<size_t>(slot)] = word;
  MakeSquadronDirty(SquadronChange::schedules, Priority::scheduleSet);
}

uint32_t SquadronClass::GetScheduleWord(int slot) const {
  return ValidSlot(slot) ? record_.schedules[static_cast<size_t>(slot)] : 0;
}

int SquadronClass::GetAircraftSchedule(int slot, int which) const {
  const uint32_t word = GetScheduleWord(slot);
  if (which == 0) return static_cast<int>(word >> 16);
  // The end is read as signed, the start as unsigned: a stored end of 0xFFFF comes back as -1, a
  // stored start of 0xFFFF as 65535. An unknown selector also gives -1.
  if (which == 1) return static_cast<int16_t>(word & 0xFFFF);
  return -1;
}

uint32_t SquadronClass::GetHoleStart(int slot) const { return ValidSlot(slot) ? holeStart_[static_cast<size_t>(slot)] : 0; }
uint32_t SquadronClass::GetHoleEnd(int slot) const { return ValidSlot(slot) ? holeEnd_[static_cast<size_t>(slot)] : 0; }

// Holes are kept outside the schedule words and setting one makes no dirty mark.
void SquadronClass::SetHole(int slot, uint32_t start, uint32_t end) {
  if (!ValidSlot(slot)) return;
  holeStart_[static_cast<size_t>(slot)] = start;
  holeEnd_[static_cast<size_t>(slot)] = end;
}

// Counters and ratings.

void SquadronClass::SetRating(int skill, uint8_t value) {
  if (skill < 0 || skill >= kRatings || record_.ratings[static_cast<size_t>(skill)] == value) return;
  record_.ratings[static_cast<size_t>(skill)] = value;
  MakeSquadronDirty(SquadronChange::ratings, Priority::rating);
}

uint8_t SquadronClass::GetRating(int skill) const {
  return skill >= 0 && skill < kRatings ? record_.ratings[static_cast<size_t>(skill)] : 0;
}

void SquadronClass::SetAircraftGiven(uint8_t n) {
  if (aircraftGiven_ == n) return;
  aircraftGiven_ = n;
  MakeSquadronDirty(SquadronChange::aircraftGiven, Priority::aircraftGiven);
}

void SquadronClass::SetPilotsKilled(uint8_t n) {
  if (record_.pilotsKilled == n) return;
  record_.pilotsKilled = n;
  MakeSquadronDirty(SquadronChange::pilotsKilled, Priority::pilotsKilled);
}

void SquadronClass::SetPilotsLost(uint8_t n) {
  if (record_.pilotsLost == n) return;
  record_.pilotsLost = n;
  MakeSquadronDirty(SquadronChange::pilotsLost, Priority::pilotsLost);
}

// Pilots.

// Only the 48 records exist: index 48 is one past the end.
SquadronPilot* SquadronClass::GetPilotData(int index) {
  return index >= 0 && index < kPilots ? &record_.pilots[static_cast<size_t>(index)] : nullptr;
}

const SquadronPilot* SquadronClass::GetPilotData(int index) const {
  return index >= 0 && index < kPilots ? &record_.pilots[static_cast<size_t>(index)] : nullptr;
}

// Pilot 0 comes from the colonels, 1..15 from the commanders, the wingmen from the rest.
void SquadronClass::DrawPilot(int index, const TeamData& team) {
  SquadronPilot& pilot = record_.pilots[static_cast<size_t>(index)];
  // The record is reset first, which clears the previous pilot's status and kills but keeps the
  // old id; the pool's id then replaces it. The roster index doubles as the experience.
  InitSquadronPilotSkill(&pilot, team.skill[static_cast<size_t>(TeamSkillIndex(UnitCategory::air))], index);
  const auto& ranges = team.pilotRanges;
  // The ranges are neighbouring bounds, each end being the next start: index 0 draws from
  // ranges[0] up to ranges[1] - 1, index 20 from ranges[2] up to ranges[3] - 1. An empty range
  // leaves the id at -1.
  const int range = index == 0 ? 0 : index < kLeadPilots ? 1 : 2;
  pilot.pilotId = static_cast<int16_t>(
      GetPilotFromPool(ranges[static_cast<size_t>(range)], ranges[static_cast<size_t>(range) + 1], GetTeam()));
}

void SquadronClass::InitPilots() {
  const TeamData team = TeamDataOf(GetTeam());
  for (int i = 0; i < kPilots; ++i) DrawPilot(i, team);
  // A read record whose pilot 1 has no id draws its pilots again. When the team's commanders lie
  // outside the pilots file the pool names none, so pilot 1 takes the range's first id: the roster
  // drawn here is then the one the next save and load keep, not drawn anew at every load.
  SquadronPilot& lead = record_.pilots[1];
  if (lead.pilotId < 0) lead.pilotId = std::max<int16_t>(team.pilotRanges[1], 0);
  for (const FamousCommander& famous : kFamousCommanders) {
    if (GetNameId() != famous.nameNumber) continue;
    // The fixed id is written after the draw and past the pool, so its usage count there is not
    // raised.
    record_.pilots[0].pilotId = famous.pilotId;
    if (famous.skillByte != 0) record_.pilots[0].skillAndRating = famous.skillByte;
  }
}

// Moves each pilot at most one step per call. A missing pilot has about one chance in three each
// of returning, being killed or staying missing; one that turns killed here is not redrawn before
// a later call, and a returning one is ready at the next.
void SquadronClass::UpdatePilots(int replacements) {
  const TeamData team = TeamDataOf(GetTeam());
  for (int i = 0; i < kPilots; ++i) {
    SquadronPilot& pilot = record_.pilots[static_cast<size_t>(i)];
    // This must come before the switch: there the killed case could draw a new pilot over the
    // record and its id.
    if (pilot.pilotId == kImmortalPilot && (pilot.status == PilotStatus::killed || pilot.status == PilotStatus::missing)) {
      pilot.status = PilotStatus::ready;
    }
    switch (pilot.status) {
      case PilotStatus::returning: pilot.status = PilotStatus::ready; break;
      case PilotStatus::missing:
        switch (platform::Rand() % 3) {
          case 0: pilot.status = PilotStatus::returning; break;
          case 1:
            pilot.status = PilotStatus::killed;
            SetPilotsKilled(static_cast<uint8_t>(record_.pilotsKilled + 1));
            break;
          default: break;
        }
        break;
      case PilotStatus::killed:
        if (replacements > 0) DrawPilot(i, team);
        break;
      default: break;
    }
  }
}

int SquadronClass::CountAvailablePilots() const {
  // Pilots in the air count as available too; only those returning, missing or killed are left
  // out.
  return static_cast<int>(std::count_if(record_.pilots.begin(), record_.pilots.end(), [](const SquadronPilot& p) {
    return p.status == PilotStatus::ready || p.status == PilotStatus::flying;
  }));
}

int SquadronClass::CountFlyingPilots() const {
  return static_cast<int>(std::count_if(record_.pilots.begin(), record_.pilots.end(),
                                        [](const SquadronPilot& p) { return p.status == PilotStatus::flying; }));
}

// A kill of a pilot index outside the roster still counts for the squadron.
void SquadronClass::AddPilotKill(int pilot, int kind) {
  SquadronPilot* record = GetPilotData(pilot);
  // A throwaway record takes the pilot's share when the index names nobody, so the squadron totals
  // below need no separate path.
  SquadronPilot none;
  SquadronPilot& who = record != nullptr ? *record : none;
  switch (kind) {
    case PilotKill::air:
    case PilotKill::simVehicle:
      ++who.airKills;
      ++record_.airKills;
      break;
    case PilotKill::ground:
      ++who.groundKills;
      ++record_.groundKills;
      break;
    case PilotKill::objective:
      ++who.staticKills;
      ++record_.staticKills;
      break;
    case PilotKill::naval:
      ++who.navalKills;
      ++record_.navalKills;
      break;
    default: break;
  }
}

// Fills only slots that have an aircraft and no pilot yet. With everyone ready, a flight of four
// gets pilot 0 in slot 0 and 47, 46, 45 in the others. When the roster runs out, the slots filled
// so far keep their flying pilots and complete is not set, so the caller has to look at the
// result.
PilotAssignment SquadronClass::AssignPilotSlots(uint8_t* pilots, const uint8_t* aircraftStatus) {
  PilotAssignment result;
  // The lock covers the search and the status change together, so two holders of it cannot pick
  // the same ready pilot.
  const NamedLockGuard hold(campCritical);
  auto ready = [this](int i) { return record_.pilots[static_cast<size_t>(i)].status == PilotStatus::ready; };
  for (int slot = 0; slot < kFlightSlots; ++slot) {
    if (aircraftStatus[slot] != kPresentAircraft || pilots[slot] != kNoPilot) continue;
    int chosen = -1;
    if (slot == 0) {
      for (int i = 0; i < kLeadPilots && chosen < 0; ++i) chosen = ready(i) ? i : -1;
      if (chosen >= 0) ++result.leadsGiven;
    }
    if (chosen < 0) {
      // Searching from the end spares the flight leads until no wingman is ready. A lead taken
      // this way, or a wingman put in slot 0, counts under wingmenGiven.
      for (int i = kPilots - 1; i >= 0 && chosen < 0; --i) chosen = ready(i) ? i : -1;
      if (chosen < 0) return result;
      ++result.wingmenGiven;
    }
    // Marking the pilot at once keeps the next slot's search from choosing it again.
    record_.pilots[static_cast<size_t>(chosen)].status = PilotStatus::flying;
    pilots[slot] = static_cast<uint8_t>(chosen);
  }
  result.complete = true;
  return result;
}

// A flight's entry from the network may name no pilot of the roster: it is emptied all the same.
int SquadronClass::ReleasePilotSlots(uint8_t* pilots) {
  const NamedLockGuard hold(campCritical);
  int released = 0;
  for (int slot = 0; slot < kFlightSlots; ++slot) {
    if (pilots[slot] == kNoPilot) continue;
    // The pilot becomes ready whatever its status was, so one that is to stay killed or missing
    // must be out of the slots before this call.
    if (SquadronPilot* pilot = GetPilotData(pilots[slot]); pilot != nullptr) pilot->status = PilotStatus::ready;
    pilots[slot] = kNoPilot;
    ++released;
  }
  return released;
}

SquadronClass* AsSquadron(VuEntity* entity) {
  auto* unit = AsUnit(entity);
  // Null for a null unit or another kind of unit; the flag is tested first, so the cast runs only
  // on units that call themselves squadrons.
  return unit != nullptr && unit->IsSquadron() ? dynamic_cast<SquadronClass*>(unit) : nullptr;
}
