/*
 * Keeps an ordered list of element ids and runs a brigade through it: orders, supply and division
 * are passed down to the elements, while speed, morale, position and engagement are gathered from
 * them. Ids are stored instead of pointers, so an element is looked up at each use and may turn
 * out to be gone. Slots from count_ upward are free, and removal closes the gap it makes. The
 * first/next walk keeps its place in the brigade itself, so walks share that state. A brigade that
 * finds no element left when it updates itself is killed.
 */
#include "campaign/units/ground/Brigade.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/log/LogFile.h"
#include "campaign/core/CampEntityNumbers.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/entities/Find.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/files/CampDump.h"
#include "campaign/units/ground/Battalion.h"
#include "platform/Rand.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/messages/base/MissionRequest.h"
#include "vu/base/VuByteCursor.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr int kReconPatrolMission = 38;
constexpr int kReconRole = 7;
constexpr uint32_t kFrontLineFlags = 0x7;
constexpr int kSupportRole = 6;
constexpr int kWarpSpeed = 9000;

// An id whose key is 0 marks an empty slot.
bool FreeSlot(VU_ID id) { return id.Key() == 0; }

}  // namespace

// The brigade part of the record, behind the ground unit's (GroundUnit.cpp):
// Offset  Size  Field
//      0     1  element count n (0..5)
//      1    8n  the elements' ids
struct BrigadeRecord {
  uint8_t count = 0;
  std::array<VU_ID, BrigadeClass::kMaxElements> elements{};

  template <class Io>
  constexpr void Fields(Io& io) {
    io.U8(count);
    // The count is read before the ids and bounds the loop. The minimum keeps a damaged count from
    // running past the array; the constructor then rejects such a record. Three elements take 1 +
    // 24 = 25 bytes.
    for (int i = 0; i < std::min<int>(count, BrigadeClass::kMaxElements); ++i) RawIdField(io, elements[static_cast<size_t>(i)]);
  }
};

BrigadeClass::BrigadeClass(uint16_t typeId) : GroundUnitClass(typeId) { SetTopLevel(true); }

BrigadeClass::BrigadeClass(platform::ByteReader& stream, int campaignVersion) : GroundUnitClass(stream, campaignVersion) {
  if (stream.Failed()) return;
  if (CampDumpFilesOpen()) LoadDump("%08x BrigadeClass ", LoadDumpOffset(stream.Position()));
  BrigadeRecord record;
  if (!platform::DecodeFields(record, stream) || record.count > kMaxElements) {
    LogPrint(LogCat::campaign, LogLevel::warn, "Brigade %d: its brigade part (%u elements) is short or too long\n",
             GetCampID(), record.count);
    stream.MarkFailed();
    return;
  }
  // The members are set only after the checks, so a rejected record leaves no partly read element
  // list behind.
  count_ = record.count;
  elements_ = record.elements;
}

BrigadeClass::~BrigadeClass() {
  if (IsAwake()) Sleep();
}

int BrigadeClass::SaveSize() const { return GroundUnitClass::SaveSize() + 1 + 8 * count_; }

int BrigadeClass::Save(platform::ByteWriter& out) const {
  const int size = BrigadeClass::SaveSize();
  if (out.Left() < static_cast<size_t>(size) || GroundUnitClass::Save(out) == 0) return 0;
  if (CampDumpFilesOpen()) SaveDump("%08x BrigadeClass ", SaveDumpOffset(out.Position()));
  const BrigadeRecord record{count_, elements_};
  return platform::EncodeFields(record, out) ? size : 0;
}

// Elements.

UnitClass* BrigadeClass::GetElementByIndex(int i) const {
  // Checks against the array size and not against count_, so it also accepts a free slot, whose
  // empty id is then looked up. GetElement is the stricter one.
  if (i < 0 || i >= kMaxElements) return nullptr;
  return AsUnit(FindUnitById(elements_[static_cast<size_t>(i)]));
}

// Null has three causes: an index outside the list, a free slot, or an id that no longer leads to
// a unit. Loops over the elements therefore test each result.
UnitClass* BrigadeClass::GetElement(int i) const {
  if (i < 0 || i >= count_ || FreeSlot(elements_[static_cast<size_t>(i)])) return nullptr;
  return GetElementByIndex(i);
}

// Starts a walk and saves the place of the one under way. If an outer walk stands at 2, an inner
// one that runs to its end puts 2 back and the outer goes on with 3. Only one place is saved, and
// only reaching the end restores it, so breaking off an inner walk loses the outer one's place.
UnitClass* BrigadeClass::GetFirstElement() {
  savedCursor_ = cursor_;
  cursor_ = 0;
  return GetElementByIndex(0);
}

UnitClass* BrigadeClass::GetNextElement() {
  while (++cursor_ < count_) {
    if (!FreeSlot(elements_[cursor_])) return GetElementByIndex(cursor_);
  }
  cursor_ = savedCursor_;
  return nullptr;
}

int BrigadeClass::SlotOf(const UnitClass* unit) const {
  if (unit == nullptr) return -1;
  for (int i = 0; i < count_; ++i) {
    if (elements_[static_cast<size_t>(i)] == unit->Id()) return i;
  }
  return -1;
}

UnitClass* BrigadeClass::GetPrevElement(const UnitClass* element) const {
  const int slot = SlotOf(element);
  // Covers two cases at once: the first element has none before it, and a unit that is not in the
  // list has slot -1.
  return slot > 0 ? GetElement(slot - 1) : nullptr;
}

// Takes the first free slot and raises count_ only when that slot lies behind the end of the list.
// When all slots are taken, nothing is changed and the caller is not told. A unit added twice
// takes two slots.
void BrigadeClass::AddElement(UnitClass* unit) {
  if (unit == nullptr) return;
  for (int i = 0; i < kMaxElements; ++i) {
    if (!FreeSlot(elements_[static_cast<size_t>(i)])) continue;
    elements_[static_cast<size_t>(i)] = unit->Id();
    if (i >= count_) count_ = static_cast<uint8_t>(i + 1);
    return;
  }
}

void BrigadeClass::RemoveElement(UnitClass* unit) {
  if (unit != nullptr) RemoveElementId(unit->Id());
}

void BrigadeClass::RemoveElementId(VU_ID id) {
  // The index does not advance after a removal, because the next element has moved into its place.
  // This also removes an id that is listed more than once. Removing B from A, B, C moves C to slot
  // 1, clears slot 2 and leaves a count of 2.
  for (int i = 0; i < count_;) {
    if (elements_[static_cast<size_t>(i)] != id) {
      ++i;
      continue;
    }
    std::copy(elements_.begin() + i + 1, elements_.begin() + count_, elements_.begin() + i);
    elements_[static_cast<size_t>(count_ - 1)] = VU_ID();
    --count_;
  }
}

// A copy of the slots is walked: an element's death may leave it in its slot.
void BrigadeClass::RemoveAllElements() {
  const std::array<VU_ID, kMaxElements> slots = elements_;
  for (int i = 0; i < kMaxElements; ++i) {
    const VU_ID id = slots[static_cast<size_t>(i)];
    if (FreeSlot(id)) continue;
    // The id is removed whether or not a unit was found, so stale ids go too. If the element's
    // death has already taken it off the list, the removal finds nothing and does no harm.
    if (UnitClass* element = AsUnit(FindUnitById(id))) element->KillUnit();
    RemoveElementId(id);
  }
}

// Speeds and supply.

int BrigadeClass::GetUnitSpeed() const {
  // The brigade moves at the pace of its slowest battalion: road speeds of 40, 25 and 30 give 25.
  // Elements that are not battalions are ignored, and with no battalion at all the unit's cruise
  // speed is used.
  int speed = 0;
  bool any = false;
  for (int i = 0; i < count_; ++i) {
    const auto* battalion = dynamic_cast<const BattalionClass*>(GetElement(i));
    if (battalion == nullptr) continue;
    // The flag, not a speed of 0, marks the first battalion. Otherwise a battalion that cannot
    // move would be overwritten by the next one.
    speed = any ? std::min(speed, battalion->GetRoadSpeed()) : battalion->GetRoadSpeed();
    any = true;
  }
  if (!any) speed = GetCruiseSpeed();
  // This only warns; the speed is returned unchanged.
  if (speed > kWarpSpeed) LogPrint(LogCat::campaign, LogLevel::warn, "Warning: Unit %d exceeding maximum warp!\n", GetCampID());
  return speed;
}

int BrigadeClass::GetSupplyNeed() const {
  return SumOverElements([](UnitClass& element) { return element.GetSupplyNeed(); });
}

int BrigadeClass::GetFuelNeed() const {
  return SumOverElements([](UnitClass& element) { return element.GetFuelNeed(); });
}

void BrigadeClass::Supply(int supply, int fuel) {
  // The totals are taken once, before anything is handed out, so that supplying one element does
  // not alter the shares of those behind it.
  const int supplyNeed = GetSupplyNeed(), fuelNeed = GetFuelNeed();
  if (supplyNeed == 0 && fuelNeed == 0) return;
  for (int i = 0; i < count_; ++i) {
    UnitClass* element = GetElement(i);
    if (element == nullptr) continue;
    // Each element gets a share in proportion to its need: with needs of 30 and 10, a supply of 20
    // is split into 15 and 5. Shares are rounded one by one, so their sum can differ slightly from
    // the amount given. The test for a total of 0 avoids a division by zero.
    const int s = supplyNeed > 0 ? static_cast<int>(std::lround(static_cast<double>(element->GetSupplyNeed()) * supply / supplyNeed)) : 0;
    const int f = fuelNeed > 0 ? static_cast<int>(std::lround(static_cast<double>(element->GetFuelNeed()) * fuel / fuelNeed)) : 0;
    element->Supply(s, f);
  }
}

int BrigadeClass::GetUnitSupply() const {
  // Counting with the same helper that adds up the values makes sum and divisor cover the same
  // elements. The average is cut to a whole number: 80, 75 and 60 give 71.
  const int n = SumOverElements([](UnitClass&) { return 1; });
  return n > 0 ? SumOverElements([](UnitClass& element) { return element.GetUnitSupply(); }) / n : 0;
}

int BrigadeClass::GetUnitMorale() const {
  const int n = SumOverElements([](UnitClass&) { return 1; });
  return n > 0 ? SumOverElements([](UnitClass& element) { return element.GetUnitMorale(); }) / n : 0;
}

// Orders.

void BrigadeClass::SetUnitOrders(int orders, VU_ID objectiveId) {
  SetFlag8(true);
  SetTactic(0);
  CampBaseClass* objective = FindObjectiveById(objectiveId);
  // With an unknown objective the flag and the tactic above are already set, but the orders, the
  // objective and the destination stay as they were.
  if (objective == nullptr) return;
  GridIndex x = 0, y = 0, ownX = 0, ownY = 0;
  objective->GetLocation(&x, &y);
  GetLocation(&ownX, &ownY);
  // A destination is set only if the brigade is not yet in the objective's cell and is able to
  // move. This comes before the test for repeated orders, so repeating an order sets the
  // destination again.
  if ((x != ownX || y != ownY) && GetMovementType() != MoveNone) {
    SetFlag400(true);
    SetUnitDestination(x, y);
  }
  SetFlag1000000(false);
  // The same orders for the same objective end here. Going on would throw away the waypoints,
  // reset the elements' flag and request another mission.
  if (orders == GetUnitOrders() && objectiveId == GetUnitObjectiveID()) return;
  DisposeWaypoints();
  SetUnitObjective(objectiveId);
  SetOrdersValue(orders);
  for (int i = 0; i < count_; ++i) {
    if (UnitClass* element = GetElement(i)) element->SetFlag4(false);
  }
  if ((objective->GetObjectiveFlags() & kFrontLineFlags) != 0) {
    MissionRequestClass request;
    request.mission = kReconPatrolMission;
    request.target = Id();
    // The request is made for the other side, so this brigade's own team is entered as the enemy
    // and the brigade itself as the target.
    request.enemyTeam = GetTeam();
    request.gridX = x;
    request.gridY = y;
    // At least 1, because the value is used as a divisor below. A TaskGroundTime of 60 puts the
    // time on target 30 to 89 minutes ahead.
    const int wait = std::max(gCampAIInputs.TaskGroundTime, 1);
    request.timeOnTarget = static_cast<uint32_t>(GetCampaignTime() + (30 + platform::Rand() % wait) * kCampaignMinute);
    request.context = 0;
    request.roeRole = kReconRole;
    request.RequestEnemyMission();
  }
  CampBaseClass* secondary = nullptr;
  CampBaseClass* primary = nullptr;
  // Objectives form a chain of parents. A primary one fills both roles, a secondary one has the
  // primary as its parent, and for any other the parent is the secondary and the grandparent the
  // primary.
  if (objective->IsPrimary()) {
    secondary = primary = objective;
  } else if (objective->IsSecondary()) {
    secondary = objective;
    primary = GetParentObjective(objective);
  } else {
    secondary = GetParentObjective(objective);
    primary = secondary != nullptr ? GetParentObjective(secondary) : nullptr;
  }
  // A link missing in the chain leaves the earlier value in place.
  if (secondary != nullptr) SetSecondaryObjective(secondary->Id());
  if (primary != nullptr) SetPrimaryObjective(primary->Id());
}

void BrigadeClass::SetUnitDivision(int division) {
  SetDivision(division);
  for (int i = 0; i < count_; ++i) {
    // The division is passed on only to elements that are brigades themselves; battalions are
    // skipped.
    if (auto* brigade = dynamic_cast<BrigadeClass*>(GetElement(i))) brigade->SetUnitDivision(division);
  }
}

int BrigadeClass::CheckMorale(int minutes) {
  bool anyBroken = false;
  // Starts out false for a brigade without elements, so that an empty one is not turned into a
  // support brigade below.
  bool allSupport = count_ > 0;
  for (int i = 0; i < count_; ++i) {
    UnitClass* element = GetElement(i);
    if (element == nullptr) continue;
    if (auto* battalion = dynamic_cast<BattalionClass*>(element)) {
      battalion->CheckMorale(minutes);
    } else {
      element->CheckMorale();
    }
    // Read after the element's own check, which may have changed its state.
    anyBroken = anyBroken || element->IsBroken();
    allSupport = allSupport && element->GetUnitNormalRole() == kSupportRole;
  }
  // The brigade's broken state is only ever cleared here, once no element is broken; a broken
  // element does not set it.
  if (!anyBroken) SetBroken(false);
  // A brigade whose elements found all have the support role takes on the subtype of its first
  // element, unless it has that role already.
  if (GetUnitNormalRole() != kSupportRole && allSupport) {
    if (UnitClass* first = GetElement(0)) ChangeUnitType(first->ClassByte(VU_STYPE));
  }
  // Returns the flag bit itself, so a caller should test for nonzero and not for 1.
  return static_cast<int>(GetUnitFlags() & UnitFlag::broken);
}

int BrigadeClass::UpdateFromElements() {
  bool engaged = false, flag4000 = false, flag10000 = false;
  UnitClass* first = nullptr;
  int n = 0;
  for (int i = 0; i < count_; ++i) {
    UnitClass* element = GetElement(i);
    if (element == nullptr) continue;
    if (first == nullptr) first = element;
    ++n;
    engaged = engaged || element->IsEngaged();
    flag4000 = flag4000 || (element->GetUnitFlags() & UnitFlag::canFire) != 0;
    flag10000 = flag10000 || (element->GetUnitFlags() & UnitFlag::brokeWithLosses) != 0;
  }
  // No element could be found, so the brigade ends with them. The return of 0 tells the caller,
  // while a living brigade returns the number of elements found.
  if (first == nullptr) {
    KillUnit();
    return 0;
  }
  SetEngaged(engaged);
  if (!engaged) SetTarget(nullptr);
  // Engagement follows the elements both ways, but these two flags are only switched on here and
  // are not cleared when no element has them any more.
  if (flag4000) SetFlag4000(true);
  if (flag10000) SetFlag10000(true);
  GridIndex x = 0, y = 0;
  // The brigade stands where its first element found stands, so a new order of the elements can
  // move it to another cell.
  first->GetLocation(&x, &y);
  SetGridLocation(x, y);
  return n;
}

namespace {

// Adds the priority of the orders usual for the element's role to that of its present orders.
// Being broken halves the score in whole numbers, so 9 becomes 4.
int SortScore(const UnitClass* element) {
  const int score = GetOrderPriority(GetDefaultOrdersForRole(element->GetUnitNormalRole())) +
                    GetOrderPriority(element->GetUnitOrders());
  return element->IsBroken() ? score / 2 : score;
}

}  // namespace

void BrigadeClass::SortElements() {
  for (int i = 0; i < count_; ++i) {
    for (int j = i + 1; j < count_; ++j) {
      // Read anew in each inner step, because a swap puts another element into slot i. The highest
      // score ends up first, equal scores cause no swap, and ids without a unit drift to the end.
      const UnitClass* here = GetElement(i);
      const UnitClass* later = GetElement(j);
      if (later != nullptr && (here == nullptr || SortScore(later) > SortScore(here))) {
        std::swap(elements_[static_cast<size_t>(i)], elements_[static_cast<size_t>(j)]);
      }
    }
  }
}

// The role an element plays within its brigade. Roles 1, 2 and 3 follow the brigade's role; role 4
// becomes 1 under a brigade of role 1 and otherwise stays 4; other roles stay as they are. A
// missing or broken element has role 0, and without a brigade so do roles 1 to 3.
int GetElementRole(const UnitClass* element, const UnitClass* brigade) {
  if (element == nullptr || element->IsBroken()) return 0;
  const int normal = element->GetUnitNormalRole();
  const int brigadeRole = brigade != nullptr ? brigade->GetUnitRole() : 0;
  switch (normal) {
    case 2:
    case 3: return brigadeRole;
    case 1: return brigadeRole != 1 ? brigadeRole : normal;
    case 4: return brigadeRole == 1 ? 1 : normal;
    default: return normal;
  }
}

// Making brigades.

namespace {

bool IsBrigadeType(uint16_t typeId) {
  const ClassTableEntry* entry = GetClassEntry(typeId);
  return entry != nullptr && entry->Key(VU_CLASS) == CampBaseClass::kUnitClass &&
         UnitKindOf(entry->Key(VU_DOMAIN), entry->Key(VU_TYPE)) == UnitKind::brigade;
}

// The parent argument is ignored, as the constructor makes each new brigade a top-level unit.
UnitClass* MakeBrigade(uint16_t typeId, UnitClass*) { return new BrigadeClass(typeId); }

UnitClass* ReadBrigade(uint16_t, platform::ByteReader& stream, int campaignVersion) {
  return new BrigadeClass(stream, campaignVersion);
}

}  // namespace

// Works as NewBattalion does: null for a type of another kind, and a number range that lasts until
// the brigade is built.
BrigadeClass* NewBrigade(uint16_t typeId) {
  if (!IsBrigadeType(typeId)) return nullptr;
  const CampEntityNumbers::Range numbers(CampEntityNumbers::Kind::unit);
  return new BrigadeClass(typeId);
}

UnitBuilder BrigadeBuilder() {
  UnitBuilder builder;
  builder.make = MakeBrigade;
  builder.read = ReadBrigade;
  return builder;
}
