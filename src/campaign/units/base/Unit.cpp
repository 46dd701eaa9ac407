// UnitClass: construction, the roster, the fields and their dirty marks, class data, names and the
// look-ups.
#include "campaign/units/base/Unit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/entities/Find.h"
#include "campaign/files/CampaignText.h"
#include "campaign/map/WayPoint.h"
#include "campaign/teams/Team.h"
#include "campaign/units/base/Division.h"
#include "campaign/units/base/UnitTactics.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/messages/base/Loadout.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/CampaignMessages.h"
#include "vortlib/messages/game/TaskingMessages.h"
#include "vu/core/VuCollectionManager.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"

namespace {

// Sixteen slots of two bits fill the 32-bit roster word exactly. A third bit per slot or a
// seventeenth slot would not fit, so these constants, kSlots and the type of roster_ have to
// change together.
constexpr int kSlotBits = 2;
constexpr uint32_t kSlotMask = 3;
constexpr int kMaxSlotCount = 3;
constexpr uint8_t kBattalionType = 1;
constexpr uint8_t kSquadronType = 3;
constexpr uint8_t kSpecialLandUnitType = 5;
constexpr int kKilledEvent = 6;
constexpr int kBrokenEvent = 5;
constexpr int kCarrierAnswer = 32;
constexpr int kWaypointsPriority = 89;

// The table's data pointer is untyped, and the dataType test is what makes the cast valid. An
// unknown type id or an entry of another kind gives null, which is why the methods reading
// classData_ test it first.
const UnitClassData* ClassDataOf(uint16_t typeId) {
  const ClassTableEntry* entry = GetClassEntry(typeId);
  if (entry == nullptr || entry->dataType != ClassDataKind::unit) return nullptr;
  return static_cast<const UnitClassData*>(entry->dataPtr);
}

// The result is cut to fit and ends in a terminator: "Brigade" into a buffer of 5 becomes "Brig".
// The size test has to come first, because size - 1 of a zero size would wrap to a huge length.
char* CopyText(char* buffer, int size, const char* text) {
  if (buffer == nullptr || size <= 0) return buffer;
  const size_t length = std::min(std::strlen(text), static_cast<size_t>(size) - 1);
  std::memcpy(buffer, text, length);
  buffer[length] = '\0';
  return buffer;
}

}  // namespace

// The roster stays empty here. Virtual calls made during this constructor reach only this class's
// answers, so IsReal would be false and InitRoster would pass over kinds whose subclass says
// otherwise.
UnitClass::UnitClass(uint16_t typeId) : CampBaseClass(typeId) {
  nameId_ = GetCampID();
  LinkClassData();
  SetUnitAltitude(0);
}

UnitClass::~UnitClass() {
  DisposeWayPoints();
  // Only a unit that was in the database and left it acts on its cargo: the copies the network
  // code reads from records and throws away (full updates, refused senders, records that do not
  // read back) never entered it and must change nothing here.
  if (VuState() == VU_MEM_REMOVED && IsCargoPaired() && (IsFlight() || IsTaskForce())) {
    // The comparison with this keeps a unit whose cargo id names itself from being killed inside
    // its own destructor.
    if (UnitClass* cargo = GetCargoUnit(); cargo != nullptr && cargo != this) cargo->KillUnit();
  }
}

// Has to run after every change of the entity type, as ChangeUnitType and TakeUnitType do.
// Otherwise names, speeds and full strengths still come from the former class.
void UnitClass::LinkClassData() { classData_ = ClassDataOf(Type()); }

UnitClass* AsUnit(VuEntity* entity) {
  // Every unit is a campaign entity, which names its unit without a type search.
  return AsUnit(AsCampBase(entity));
}

// The class byte is tested before UnitObject is asked, so null and campaign entities of other
// classes both give null.
UnitClass* AsUnit(CampBaseClass* entity) {
  if (entity == nullptr || GetEntityClass(entity) != CampBaseClass::kUnitClass) return nullptr;
  return entity->UnitObject();
}

// The kinds, by the class table: domain and type.
bool UnitClass::IsFlight() const { return ClassByte(VU_DOMAIN) == UnitDomain::air && GetClassType() == 1; }
// Type numbers repeat between domains, so both tests are needed: type 1 is a flight in the air, a
// battalion on land and a task force at sea, and type 2 is a package or a brigade.
bool UnitClass::IsSquadron() const { return ClassByte(VU_DOMAIN) == UnitDomain::air && GetClassType() == kSquadronType; }
bool UnitClass::IsPackage() const { return ClassByte(VU_DOMAIN) == UnitDomain::air && GetClassType() == 2; }
bool UnitClass::IsBattalion() const {
  return ClassByte(VU_DOMAIN) == UnitDomain::land && GetClassType() == kBattalionType;
}
bool UnitClass::IsBrigade() const { return ClassByte(VU_DOMAIN) == UnitDomain::land && GetClassType() == 2; }
bool UnitClass::IsTaskForce() const { return ClassByte(VU_DOMAIN) == UnitDomain::sea && GetClassType() == 1; }

int UnitClass::GetUnitType() const { return classData_ != nullptr ? classData_->UnitType : 0; }
int UnitClass::GetMovementType() const { return classData_ != nullptr ? classData_->MovementType : static_cast<int>(MoveNone); }

// Roster.

const TeamClass* UnitClass::OwnerTeam() const { return GetTeamObject(GetOwner()); }

// Every domain other than air and sea counts as land. A land unit without class data has unit type
// 0 and so falls in the ordinary land category, not the special one.
int UnitClass::GetUnitCategory() const {
  switch (ClassByte(VU_DOMAIN)) {
    case UnitDomain::air: return UnitCategory::air;
    case UnitDomain::sea: return UnitCategory::naval;
    default: return GetUnitType() == kSpecialLandUnitType ? UnitCategory::specialLand : UnitCategory::land;
  }
}

// The clamp keeps each loop over the used slots within 0..16, so a shift by twice the slot number
// stays inside the 32-bit roster word.
int UnitClass::UsedSlots() const {
  if (OwnerTeam() == nullptr) return kSlots;
  return std::clamp(GetTeamRosterSize(GetTeam(), GetUnitCategory()), 0, kSlots);
}

// With roster 0x1B (binary 00 01 10 11) slots 0 to 3 hold 3, 2, 1 and 0 vehicles. The range test
// also prevents a shift of 32 bits or more, which the language leaves undefined.
int UnitClass::GetNumVehicles(int slot) const {
  if (slot < 0 || slot >= kSlots) return 0;
  return static_cast<int>((roster_ >> (kSlotBits * slot)) & kSlotMask);
}

// SetSlotVehicles and InitRoster both end here, so a roster that comes out the same causes no
// dirty mark whichever way it was set.
void UnitClass::SetRoster(uint32_t roster) {
  if (roster == roster_) return;
  roster_ = roster;
  MakeUnitDirty(UnitChange::roster, 80);
}

void UnitClass::SetSlotVehicles(int slot, int n) {
  if (slot < 0 || slot >= kSlots) return;
  const uint32_t count = static_cast<uint32_t>(std::clamp(n, 0, kMaxSlotCount));
  const int shift = kSlotBits * slot;
  // Clears the slot's two bits, then puts the new count in. For roster 0x1B, setting slot 1 to 0
  // clears mask 0x0C and leaves 0x13; the other slots keep their counts.
  SetRoster((roster_ & ~(kSlotMask << shift)) | (count << shift));
}

void UnitClass::InitRoster() {
  if ((!IsReal() && !IsSquadron()) || classData_ == nullptr) return;
  uint32_t roster = 0;
  const int used = UsedSlots();
  for (int slot = 0; slot < used; ++slot) {
    // The cap at 3 protects the neighbouring slot: a count of 4 is binary 100, and its top bit
    // would land in the next slot as one extra vehicle there.
    const uint32_t full = std::min<uint32_t>(classData_->NumElements[slot], kMaxSlotCount);
    roster |= full << (kSlotBits * slot);
  }
  SetRoster(roster);
}

// A parent's own roster is not consulted; its vehicles are those of its elements. A unit without a
// team counts 0 whatever its roster holds, although UsedSlots alone would answer sixteen.
int UnitClass::CountVehicles() const {
  if (IsParent()) return SumOverElements([](const UnitClass& element) { return element.CountVehicles(); });
  if (OwnerTeam() == nullptr) return 0;
  int sum = 0;
  for (int slot = 0, used = UsedSlots(); slot < used; ++slot) sum += GetNumVehicles(slot);
  return sum;
}

// Flights answer 4 before the class data is looked at. For other units this is the class's
// strength over the used slots, so it does not fall as vehicles are lost.
int UnitClass::CountFullStrength() const {
  if (IsFlight()) return 4;
  if (IsParent()) return SumOverElements([](const UnitClass& element) { return element.CountFullStrength(); });
  if (classData_ == nullptr) return 0;
  int sum = 0;
  for (int slot = 0, used = UsedSlots(); slot < used; ++slot) sum += classData_->NumElements[slot];
  return sum;
}

// For a unit that is no parent this counts the used slots that have a vehicle type in the class
// data. A slot whose vehicles are all lost still counts.
int UnitClass::CountElements() const {
  if (IsParent()) return GetElementCount();
  if (classData_ == nullptr) return 0;
  int count = 0;
  for (int slot = 0, used = UsedSlots(); slot < used; ++slot) count += classData_->VehicleType[slot] != 0 ? 1 : 0;
  return count;
}

int UnitClass::GetSlotVehicleType(int slot) const {
  if (classData_ == nullptr || slot < 0 || slot >= kSlots) return 0;
  return classData_->VehicleType[slot];
}

// Flags.

void UnitClass::SetFlagQuietly(uint32_t bit, bool on) {
  // The atomic operations change one bit in a single step. A separate read and write could undo a
  // change another thread makes to a different bit in between.
  if (on) {
    flags_.fetch_or(bit);
  } else {
    flags_.fetch_and(~bit);
  }
}

void UnitClass::SetFlagMarked(uint32_t bit, bool on, int setEntry) {
  if (((flags_ & bit) != 0) == on) return;
  SetFlagQuietly(bit, on);
  // Priority entries come in pairs, the first for setting and the next for clearing: SetDead marks
  // with 36 when the bit goes on and 37 when it goes off. A new flag therefore needs two adjacent
  // entries.
  MakeUnitDirty(UnitChange::flags, on ? setEntry : setEntry + 1);
}

void UnitClass::SetTopLevel(bool on) {
  if (((flags_ & UnitFlag::topLevel) != 0) == on) return;
  // "AllParentList" holds top-level units: the lists learn of the change before the bit flips.
  if (vuCollectionManager != nullptr) vuCollectionManager->ReevaluateMembership(this, &flags_, UnitFlag::topLevel);
  SetFlagMarked(UnitFlag::topLevel, on, 40);
}

// Carried as cargo means inactive. Formation points are released when the unit comes back into
// play, before the lists and the bit change; the base form of that call does nothing.
void UnitClass::SetCargo(bool on) {
  if (((flags_ & UnitFlag::inactive) != 0) == on) return;
  if (!on) FreeFormationPoints();
  if (vuCollectionManager != nullptr) vuCollectionManager->ReevaluateMembership(this, &flags_, UnitFlag::inactive);
  SetFlagMarked(UnitFlag::inactive, on, 56);
}

// Marks even when the bit already has the value, and uses entry 74 both ways. SetFlag4000000 skips
// an unchanged bit and uses 92 or 93.
void UnitClass::SetFlag4000000Always(bool on) {
  SetFlagQuietly(UnitFlag::assigned, on);
  MakeUnitDirty(UnitChange::flags, 74);
}

// Replaces the whole word with a single mark and does none of the single setters' other work: no
// membership re-evaluation, no freed formation points, no killed or broken event.
void UnitClass::SetUnitFlags(uint32_t flags) {
  if (flags == flags_) return;
  flags_ = flags;
  MakeUnitDirty(UnitChange::flags, 81);
}

void UnitClass::SetDead(bool on) {
  // The time is stamped on every call, even when the dead state does not change, so the base
  // TimeSinceMove starts again from here.
  lastCheck_ = CurrentCampaign().CurrentTime.load();
  // This has to be tested before the bit is set below: only the step from alive to dead sends the
  // event, and a repeated SetDead(true) sends none. Other kinds, brigades and flights among them,
  // change state without one.
  if (!IsDead() && on && (IsBattalion() || IsTaskForce())) {
    CampEventData event;
    event.kind = kKilledEvent;
    // A killed event is filed under the enemy's team, while PostBrokenEvent files its event under
    // the unit's own; the country is the owner's in both.
    event.team = GetEnemyTeam(GetTeam());
    GetLocation(&event.x, &event.y);
    event.country = GetOwner();
    event.entity = Id();
    event.eventNumber = IsBattalion() ? 1820 : 1822;
    SendCampEvent(event);
    LogPrint(LogCat::campaign, LogLevel::notice, "Battalion or Taskforce (campID %d) got killed at %lu\n", GetCampID(),
             static_cast<unsigned long>(lastCheck_));
  }
  SetFlagMarked(UnitFlag::dead, on, 36);
}

int UnitClass::EventNumberForBroken() const {
  switch (ClassByte(VU_DOMAIN)) {
    case UnitDomain::air: return 1812;
    case UnitDomain::sea: return 1811;
    default:
      if (IsBattalion()) return GetUnitRole() == 1 ? 1813 : 1810;
      return GetUnitRole() == 1 ? 1815 : 1814;
  }
}

void UnitClass::PostBrokenEvent() const {
  CampEventData event;
  event.kind = kBrokenEvent;
  event.team = GetTeam();
  GetLocation(&event.x, &event.y);
  event.country = GetOwner();
  event.eventNumber = EventNumberForBroken();
  // An air unit passes the vehicle type of slot 0 as a negative number: type 250 is sent as -250.
  // Without class data the value is 0.
  if (ClassByte(VU_DOMAIN) == UnitDomain::air) event.value = -GetSlotVehicleType(0);
  if (ClassByte(VU_DOMAIN) == UnitDomain::land) {
    const UnitClass* parent = IsBattalion() ? GetUnitParent() : nullptr;
    // A battalion that has a parent is reported under the parent's id; other land units are
    // reported under their own. Air and sea events leave the entity at its default.
    event.entity = parent != nullptr ? parent->Id() : Id();
  }
  SendCampEvent(event);
}

void UnitClass::SetBroken(bool on) {
  // Tested while the bit still has its old value, so a unit that is already broken posts nothing
  // more. SetBrokenQuiet sets the same bit without an event.
  if (!IsBroken() && on && IsReal() && !IsDead()) PostBrokenEvent();
  SetFlagMarked(UnitFlag::broken, on, 52);
}

// Fields.

bool UnitClass::GetUnitDestination(GridIndex* x, GridIndex* y) const {
  // Cells are stored plus one so that a zeroed pair can mean no destination: cell (0, 0) is held
  // as (1, 1) and remains a valid target. Either output pointer may be null.
  if (destX_ == 0 && destY_ == 0) return false;
  if (x != nullptr) *x = static_cast<GridIndex>(destX_ - 1);
  if (y != nullptr) *y = static_cast<GridIndex>(destY_ - 1);
  return true;
}

void UnitClass::SetUnitDestination(GridIndex x, GridIndex y) {
  // Because of the offset, passing (-1, -1) stores the pair (0, 0) and so has the same effect as
  // ClearUnitDestination.
  const auto storedX = static_cast<int16_t>(x + 1), storedY = static_cast<int16_t>(y + 1);
  if (storedX == destX_ && storedY == destY_) return;
  destX_ = storedX;
  destY_ = storedY;
  MakeUnitDirty(UnitChange::destination, 82);
}

void UnitClass::ClearUnitDestination() {
  if (destX_ == 0 && destY_ == 0) return;
  destX_ = destY_ = 0;
  MakeUnitDirty(UnitChange::destination, 82);
}

// Storing the id does not pair the units. GetCargoUnit ignores it until the cargoPaired flag is
// set as well.
void UnitClass::SetCargoId(VU_ID id) {
  if (id == cargoId_) return;
  cargoId_ = id;
  MakeUnitDirty(UnitChange::cargo, 84);
}

// The target is kept as an id and looked up on each call, so no pointer to an entity that may go
// away is held. An entity that is not a campaign entity gives null through the cast.
CampBaseClass* UnitClass::GetTarget() const {
  if (targetId_ == vuNullId || vuDatabase == nullptr) return nullptr;
  return dynamic_cast<CampBaseClass*>(vuDatabase->Find(targetId_));
}

UnitClass* UnitClass::GetCargoUnit() const {
  // Carried units keep their carrier's id in the same field. Limiting the answer to flights and
  // task forces stops a battalion's carrier from being taken for its cargo.
  if (!IsCargoPaired() || !(IsFlight() || IsTaskForce())) return nullptr;
  return AsUnit(vuDatabase != nullptr ? vuDatabase->Find(cargoId_) : nullptr);
}

void UnitClass::SetMoved(uint8_t moved) {
  if (moved == moved_) return;
  moved_ = moved;
  MakeUnitDirty(UnitChange::moved, 85);
}

void UnitClass::SetTactic(uint8_t tactic) {
  if (tactic == tactic_) return;
  tactic_ = tactic;
  MakeUnitDirty(UnitChange::tactic, 86);
}

void UnitClass::SetCurrentWaypointNum(uint16_t number) {
  if (number == currentWaypoint_) return;
  currentWaypoint_ = number;
  MakeUnitDirty(UnitChange::currentWaypoint, 79);
}

void UnitClass::SetReinforcement(uint16_t level) {
  if (level == reinforcement_) return;
  reinforcement_ = level;
  MakeUnitDirty(UnitChange::reinforcement, 88);
}

// The z axis points down, so 5000 feet is held as z = -5000 and the sign is turned on the way in
// and out.
int UnitClass::GetUnitAltitude() const { return static_cast<int>(std::lround(-ZPos())); }

void UnitClass::SetUnitAltitude(int feet) {
  const double z = -static_cast<double>(feet);
  // For 0 feet z is -0.0, which compares equal to 0.0, so a unit already at z 0 is neither moved
  // nor marked.
  if (z == ZPos()) return;
  SetPosition(XPos(), YPos(), z);
  MakeCampBaseDirty(CampBaseChange::altitude, 181);
}

void UnitClass::SetUnitLocation(float x, float y, float z) {
  if (x == XPos() && y == YPos() && z == ZPos()) return;
  SetPosition(x, y, z);
  // Position and altitude are separate parts of the update, and both are marked even when only one
  // of them changed.
  MakeCampBaseDirty(CampBaseChange::position, 182);
  MakeCampBaseDirty(CampBaseChange::altitude, 183);
}

void UnitClass::MakeUnitDirty(uint16_t bits, int priorityEntry) {
  // The score is kept in 64 bits through the multiplication and capped before it is narrowed.
  // Narrowed first, a large score could wrap and end up as a low priority.
  uint64_t score = DirtyPriorityScore(priorityEntry);
  if (!IsAggregate()) score *= 10;
  MarkDirtyPart(changes_, bits, DirtyPart::unit, static_cast<uint32_t>(std::min<uint64_t>(score, kMaxDirtyScore)));
}

// Class data.

const char* UnitClass::GetUnitClassName() const { return classData_ != nullptr ? classData_->Name() : "Nothing"; }
int UnitClass::GetMaxSpeed() const { return classData_ != nullptr ? classData_->MaxSpeed : 0; }
// Cruise is 65 % and combat speed 85 % of the maximum, rounded to the nearest whole: a maximum of
// 60 gives 39 and 51. Without class data all three are 0.
int UnitClass::GetCruiseSpeed() const { return static_cast<int>(std::lround(0.65 * GetMaxSpeed())); }
int UnitClass::GetCombatSpeed() const { return static_cast<int>(std::lround(0.85 * GetMaxSpeed())); }
int UnitClass::GetUnitRange() const { return classData_ != nullptr ? classData_->Range : 0; }

const uint8_t* UnitClass::GetDamageModifiers() const {
  return classData_ != nullptr ? classData_->DamageMod : VortanEntity::GetDamageModifiers();
}

const TacticData* UnitClass::GetCurrentTactic() const { return ::GetTactic(tactic_); }

int UnitClass::ChangeUnitType(int stype) {
  const uint8_t domain = ClassByte(VU_DOMAIN), type = GetClassType();
  const auto sub = static_cast<uint8_t>(stype);
  int index = FindClassIndex(domain, kUnitClass, type, sub, ClassByte(VU_SPTYPE), 0, 0, 0);
  // The search stops at the first sp that exists, so the lowest of 1..9 wins when the present one
  // has no such class.
  for (uint8_t sp = 1; index == 0 && sp <= 9; ++sp) index = FindClassIndex(domain, kUnitClass, type, sub, sp, 0, 0, 0);
  SetEntityType(static_cast<uint16_t>(index + VU_LAST_ENTITY_TYPE));
  LinkClassData();
  // Needs the new class data linked just above, as it reads the slot strengths from it. For real
  // units and squadrons earlier losses are forgotten, since the roster is filled afresh.
  InitRoster();
  return index;
}

// Unlike ChangeUnitType this leaves the roster as it stands and marks nothing dirty.
void UnitClass::TakeUnitType(uint16_t type) {
  SetEntityType(type);
  LinkClassData();
}

// Waypoints.

WayPointClass* UnitClass::GetCurrentUnitWP() const {
  WayPointClass* point = wayPoints_;
  // The numbering starts at 1, so number 3 follows two links. A number past the end runs to null;
  // 0 follows no link either, and the return below turns it into null instead of the first
  // waypoint.
  for (int n = 1; point != nullptr && n < currentWaypoint_; ++n) point = point->GetNextWP();
  return currentWaypoint_ == 0 ? nullptr : point;
}

void UnitClass::SetWaypointList(WayPointClass* first) {
  // Without this test, handing back the list the unit already owns would free it and then keep the
  // dangling pointer.
  if (first == wayPoints_) return;
  DisposeWayPoints();
  // The current waypoint number is not touched, so a caller giving a route of another length has
  // to set it too.
  wayPoints_ = first;
}

void UnitClass::DisposeWayPoints() {
  DeleteWPList(wayPoints_);
  // Cleared at once because the list is disposed of again when it is replaced or the unit is
  // destroyed; a stale pointer would be freed twice.
  wayPoints_ = nullptr;
}

// Messages.

namespace {

// A unit message of the unit's to the target; 0 without one.
int SendUnitMessageTo(VU_ID unit, VuTargetEntity* target, VU_ID id, int code, const int (&data)[3],
                      const uint32_t (&extra)[4]) {
  // Tested before the message is allocated, so an unknown session costs nothing and leaves nothing
  // to free.
  if (target == nullptr) return 0;
  auto* message = new UnitMsg(unit, target, true);
  message->id = id;
  message->code = static_cast<uint16_t>(code);
  // The first three words travel as 16 bits: 70000 would arrive as 4464. Larger values belong in
  // the four extra words, which keep all 32 bits.
  for (int i = 0; i < 3; ++i) message->data[i] = static_cast<int16_t>(data[i]);
  for (int i = 0; i < 4; ++i) message->extra[i] = extra[i];
  VortanSendMessage(message, true);
  return 1;
}

}  // namespace

int UnitClass::SendUnitMessage(VU_ID id, int code, int d0, int d1, int d2) const {
  return SendUnitMessageTo(Id(), SessionTarget(OwnerId()), id, code, {d0, d1, d2}, {});
}

int UnitClass::SendUnitMessageEx(VU_ID id, int code, int d0, int d1, int d2, uint32_t d3, uint32_t d4, uint32_t d5,
                                 uint32_t d6) const {
  return SendUnitMessageTo(Id(), SessionTarget(OwnerId()), id, code, {d0, d1, d2}, {d3, d4, d5, d6});
}

int UnitClass::SendUnitMessageToGame(VU_ID id, int code, int d0, int d1, int d2) const {
  return SendUnitMessageTo(Id(), LocalGameTarget(), id, code, {d0, d1, d2}, {});
}

int UnitClass::SendUnitMessageChecked(VU_ID id, int code, int d0, int d1, int d2) const {
  return OwnerId() == vuNullId ? 0 : SendUnitMessage(id, code, d0, d1, d2);
}

void UnitClass::SendWaypointUpdate() {
  if (!IsFlight()) return;
  // On the owning machine the route goes out with the next dirty update, so a mark is enough.
  // Elsewhere marks are not made, and the whole route is written out and sent to the owner.
  if (IsLocal()) {
    MakeUnitDirty(UnitChange::waypoints, kWaypointsPriority);
    return;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(WaypointsSize()));
  platform::ByteWriter out(bytes.data(), bytes.size());
  // 0 means the records did not fit, and then nothing is sent rather than part of a route.
  if (WriteWaypoints(out) == 0) return;
  ::SendWaypointUpdate(Id(), OwnerId(), std::move(bytes));
}

void UnitClass::HandleRequestReceipt(int kind, int, VU_ID id) {
  // Only the id is taken here; the pairing flags are set when the cargo is loaded.
  if (IsBattalion() && kind == kCarrierAnswer) {
    SetCargoId(id);
  }
}

// Only ground units take orders and objectives (GroundUnit.h, Battalion.h, Brigade.h).
void UnitClass::SetUnitObjective(VU_ID) {}
void UnitClass::SetUnitOrders(int, VU_ID) {}

// Names.

char* UnitClass::GetName(char* buffer, int size, int) {
  if (buffer == nullptr || size <= 0) return buffer;
  char ordinal[40] = {};
  char kind[20] = {};
  char className[kNameLength] = {};
  CopyText(className, sizeof className, GetUnitClassName());
  const int language = GetLanguageNumber();
  // In this language a battalion numbered 1 gets its ordinal from the text table, as "1" and the
  // suffix, instead of from FormatOrdinal.
  if (language == 4 && IsBattalion() && nameId_ == 1) {
    char suffix[20] = {};
    ReadIndexedString(19, suffix, sizeof suffix);
    std::snprintf(ordinal, sizeof ordinal, "1%s", suffix);
  } else {
    FormatOrdinal(nameId_, ordinal);
  }
  // A unit without a kind word leaves the caller's buffer as it was, so a caller that may meet one
  // should fill it beforehand.
  if (!UnitKindText(kind, sizeof kind)) return buffer;
  const char* first = language < 5 ? className : kind;
  const char* second = language < 5 ? kind : className;
  const size_t length = std::strlen(ordinal);
  // For language 3, an ordinal ending in a hyphen makes the next two words one: ordinal "3.-" with
  // words "A" and "b" gives "3.- Ab", not "3.- A b".
  const bool joined = language == 3 && length > 0 && ordinal[length - 1] == '-';
  // The three sizes add up to 90, each counting a terminator. The longest texts are 39, 19 and 29
  // characters, which with two spaces and one terminator need exactly 90.
  char name[sizeof ordinal + sizeof kind + sizeof className];
  std::snprintf(name, sizeof name, joined ? "%s %s%s" : "%s %s %s", ordinal, first, second);
  return CopyText(buffer, std::min(size, kNameLength + 1), name);
}

bool UnitClass::UnitKindText(char* buffer, int size) const {
  int text = 0;
  switch (ClassByte(VU_DOMAIN)) {
    case UnitDomain::air: text = GetClassType() == 3 ? 610 : GetClassType() == 1 ? 611 : GetClassType() == 2 ? 612 : 0; break;
    case UnitDomain::land: text = GetClassType() == 2 ? 614 : GetClassType() == 1 ? 615 : 0; break;
    case UnitDomain::sea: text = 616; break;
    default: text = 617; break;
  }
  // Reached by air types outside 1..3 and land types outside 1..2. Sea units and units of other
  // domains have one word whatever their type.
  if (text == 0) return false;
  ReadIndexedString(text, buffer, size);
  return true;
}

char* UnitClass::GetFullName(char* buffer, int size, int flag) { return GetDivisionName(buffer, size, flag); }

char* UnitClass::GetDivisionName(char* buffer, int size, int flag) {
  // A land unit goes by its division's name when the look-up finds one. Division number 0, or a
  // division not in the team's list, falls through to the unit's own name.
  if (ClassByte(VU_DOMAIN) == UnitDomain::land) {
    if (const DivisionClass* division = GetDivisionOfUnit(this); division != nullptr) {
      return division->GetName(buffer, size, flag);
    }
  }
  return GetName(buffer, size, flag);
}

// The defaults that log.

// Every kind that deaggregates places its own vehicles.
int UnitClass::GetDeaggregationData(CampaignVehicleRecord*, bool) {
  LogError("Shouldn't be here", __LINE__, __FILE__, __DATE__);
  return 0;
}

void UnitClass::SetLoadout(const void*, int) { LogError("Shouldn't be here", __LINE__, __FILE__, __DATE__); }
// Only flights keep loadouts: the others drop what they are given.
void UnitClass::SetLoadout(std::unique_ptr<LoadoutStruct[]>, int) {}

CampaignTime UnitClass::TimeSinceMove() const { return CurrentCampaign().CurrentTime.load() - lastCheck_; }
// A kind that keeps no supply time answers with the present moment, so the time since its last
// supply comes out as zero.
CampaignTime UnitClass::GetLastSupplyTime() const { return CurrentCampaign().CurrentTime.load(); }

// Walks.

UnitClass* GetFirstUnit(VuListIterator* iterator) {
  for (VuEntity* entity = iterator->GetFirst(); entity != nullptr; entity = iterator->GetNext()) {
    // Entities marked deleted can still be met during a walk and are passed over. The dead flag is
    // not looked at, so a killed unit is returned until it leaves the list.
    if (entity->VuState() != VU_MEM_DELETED) {
      if (UnitClass* unit = AsUnit(entity); unit != nullptr) return unit;
    }
  }
  return nullptr;
}

// Goes on from where the iterator stands, so GetFirstUnit has to be called on the same iterator
// first.
UnitClass* GetNextUnit(VuListIterator* iterator) {
  for (VuEntity* entity = iterator->GetNext(); entity != nullptr; entity = iterator->GetNext()) {
    if (entity->VuState() != VU_MEM_DELETED) {
      if (UnitClass* unit = AsUnit(entity); unit != nullptr) return unit;
    }
  }
  return nullptr;
}
