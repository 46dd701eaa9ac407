/*
 * Stores, saves and synchronises the orders, division and objective ids that a land formation adds
 * to its unit, and answers role, priority and movement questions from them. Reading a record
 * yields the unit objective, from which the secondary and primary are worked out at once. Later,
 * SetOrders and SetDivision raise change bits, EncodeDirtyBlock writes the fields whose bits are
 * pending, and DecodeDirtyBlock stores them on the receiving side. A full update goes through
 * Handle instead, and both receiving paths take campCritical before they overwrite fields.
 */
#include "campaign/units/ground/GroundUnit.h"

#include <algorithm>
#include <array>

#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "campaign/entities/Find.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/files/CampDump.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/GameThreads.h"
#include "vu/base/VuByteCursor.h"
#include "vu/core/VuEvents.h"

namespace {

struct OrderRow {
  const char* name;
  int role;
  int priority;
};

// Indexed by the order's value, so the rows must stand in the order of the GroundOrders values.
// Order 6, for example, gives "Defend" with role 4 and priority 6. A row left out would still
// compile and leave a null name at the end.
constexpr std::array<OrderRow, GroundOrders::kCount> kOrders = {{
    {"Reserve", 0, 2},
    {"Capture", 1, 10},
    {"Secure", 1, 9},
    {"Assault", 1, 8},
    {"Airborne", 1, 8},
    {"Commando", 5, 7},
    {"Defend", 4, 6},
    {"Support", 6, 4},
    {"Repair", 7, 4},
    {"Air Defense", 5, 4},
    {"Recon", 8, 5},
    {"Radar", 8, 3},
}};

// The default order of roles 1 to 8.
constexpr std::array<int, 9> kRoleOrders = {GroundOrders::reserve,  GroundOrders::capture,    GroundOrders::assault,
                                            GroundOrders::airborne, GroundOrders::defend,     GroundOrders::airDefense,
                                            GroundOrders::support,  GroundOrders::repair,     GroundOrders::radar};

// The dirty-priority entries of the two marked changes.
constexpr int kOrdersPriority = 111, kDivisionPriority = 112;

constexpr uint32_t kMovingFlag = UnitFlag::moving;
// The morale test a battalion without a route takes before it surrenders.
constexpr int kSurrenderShots = 4;

// The one bounds check for the table: the lookups below turn its null into 0 or an empty name, so
// a stray order value never indexes past the rows.
const OrderRow* OrderOf(int orders) {
  return orders >= 0 && orders < GroundOrders::kCount ? &kOrders[static_cast<size_t>(orders)] : nullptr;
}

}  // namespace

int GetRoleFromOrders(int orders) {
  const OrderRow* row = OrderOf(orders);
  return row != nullptr ? row->role : 0;
}

// Not the inverse of GetRoleFromOrders: role 2 gives assault, whose own role is 1, and commando
// has role 5, whose default is airDefense. Converting an order to a role and back can therefore
// change it. A role outside 1 to 8 gives reserve.
int GetDefaultOrdersForRole(int role) {
  return role >= 1 && role < static_cast<int>(kRoleOrders.size()) ? kRoleOrders[static_cast<size_t>(role)]
                                                                  : GroundOrders::reserve;
}

int GetOrderPriority(int orders) {
  const OrderRow* row = OrderOf(orders);
  return row != nullptr ? row->priority : 0;
}

const char* GetOrdersName(int orders) {
  const OrderRow* row = OrderOf(orders);
  return row != nullptr ? row->name : "";
}

// Asks for the normal role, not the one the orders imply, so a support unit sent to capture
// something still counts as support. A null unit gives 0.
int GetGroundSupportRole(const UnitClass* unit) {
  const int role = unit != nullptr ? unit->GetUnitNormalRole() : 0;
  return role == 5 || role == 6 || role == 7 ? role : 0;
}

// The ground unit part of the record, behind the unit's (UnitSave.cpp):
// Offset  Size  Field
//      0     1  orders (GroundOrders)
//      1     2  division number (0 none)
//      3     8  unit objective id
struct GroundUnitClass::Saved {
  uint8_t orders = 0;
  uint16_t division = 0;
  VU_ID unitObjective;

  // One field list serves reading, writing and the size check in Save, so the order here is the
  // record's layout. Changing it makes existing records unreadable.
  template <class Io>
  constexpr void Fields(Io& io) {
    io.U8(orders);
    io.U16(division);
    RawIdField(io, unitObjective);
  }
};

GroundUnitClass::GroundUnitClass(uint16_t typeId) : UnitClass(typeId) {}

GroundUnitClass::GroundUnitClass(platform::ByteReader& stream, int campaignVersion) : UnitClass(stream, campaignVersion) {
  // The unit part has already failed, so nothing behind it can be located. The fields keep their
  // defaults: reserve orders, no division, null objectives.
  if (stream.Failed()) return;
  if (CampDumpFilesOpen()) LoadDump("%08x GroundUnitClass ", LoadDumpOffset(stream.Position()));
  Saved saved;
  if (!platform::DecodeFields(saved, stream)) {
    LogPrint(LogCat::campaign, LogLevel::warn, "Ground unit %d: its ground part needs %d bytes, the record has %zu\n",
             GetCampID(), kGroundPartSize, stream.Left());
    // Marking the stream tells the caller that the record is bad. The partly decoded values stay
    // in the local and never reach the members.
    stream.MarkFailed();
    return;
  }
  orders_ = saved.orders;
  division_ = saved.division;
  unitObjective_ = saved.unitObjective;
  // The objectives are looked up by id here, so they must be in place before units are read;
  // otherwise both derived ids come out null.
  DeriveObjectives();
}

// The secondary objective is the unit objective when that is secondary or primary itself, else
// its parent; the primary the secondary when that is primary, else the secondary's parent.
void GroundUnitClass::DeriveObjectives() {
  // For a unit objective that is neither secondary nor primary, with parent S whose parent is P,
  // the results are S and P. When the unit objective is itself primary, both results are that
  // objective. A missing link leaves null ids from there upwards.
  CampBaseClass* objective = FindObjectiveById(unitObjective_);
  CampBaseClass* secondary = nullptr;
  if (objective != nullptr) {
    secondary = objective->IsSecondary() || objective->IsPrimary() ? objective : GetParentObjective(objective);
  }
  CampBaseClass* primary = nullptr;
  if (secondary != nullptr) primary = secondary->IsPrimary() ? secondary : GetParentObjective(secondary);
  secondaryObjective_ = secondary != nullptr ? secondary->Id() : vuNullId;
  primaryObjective_ = primary != nullptr ? primary->Id() : vuNullId;
}

int GroundUnitClass::SaveSize() const { return UnitClass::SaveSize() + kGroundPartSize; }

int GroundUnitClass::Save(platform::ByteWriter& out) const {
  // Ties the size constant to the field list: 1 + 2 + 8 = 11 bytes. Adding a field without raising
  // kGroundPartSize stops the build.
  static_assert(platform::FieldsSize(Saved{}) == kGroundPartSize);
  // The qualified call counts the unit and ground parts alone, even when a derived class overrides
  // SaveSize with a larger figure. The room for both is tested before the unit part is written, so
  // a short buffer returns 0 untouched.
  const int size = GroundUnitClass::SaveSize();
  if (out.Left() < static_cast<size_t>(size) || UnitClass::Save(out) == 0) return 0;
  if (CampDumpFilesOpen()) SaveDump("%08x GroundUnitClass ", SaveDumpOffset(out.Position()));
  const Saved saved{orders_, division_, unitObjective_};
  return platform::EncodeFields(saved, out) ? size : 0;
}

int GroundUnitClass::Handle(VuFullUpdateEvent* event) {
  if (event == nullptr) return 0;
  // An event that carries this very object has nothing to copy, and one holding another kind of
  // entity fails the cast; both go straight to the unit part. The lock is released before
  // UnitClass::Handle runs.
  if (auto* copy = dynamic_cast<GroundUnitClass*>(event->ExpandedData()); copy != nullptr && copy != this) {
    const NamedLockGuard hold(campCritical);
    orders_ = copy->orders_;
    unitObjective_ = copy->unitObjective_;
    secondaryObjective_ = copy->secondaryObjective_;
    primaryObjective_ = copy->primaryObjective_;
  }
  return UnitClass::Handle(event);
}

float GroundUnitClass::GetSpeedFeetPerSecond() const { return (GetUnitFlags() & kMovingFlag) != 0 ? kMovingSpeed : 0.0f; }

float GroundUnitClass::GetSpeedKnots() const { return GetSpeedFeetPerSecond(); }

int GroundUnitClass::GetMovementType() const {
  const UnitClassData* data = GetUnitClassData();
  return data != nullptr ? data->MovementType : 0;
}

CampaignTime GroundUnitClass::GetMoveCheckInterval() const {
  // Seconds to milliseconds: a setting of 60 gives 60000. The cast comes first so that the product
  // is formed in CampaignTime.
  return static_cast<CampaignTime>(gCampAIInputs.GroundUpdateCheckInterval) * 1000;
}

int GroundUnitClass::GetUnitNormalRole() const {
  const UnitClassData* data = GetUnitClassData();
  return data != nullptr ? data->Role : 0;
}

int GroundUnitClass::GetUnitRole() const { return GetRoleFromOrders(orders_); }

CampBaseClass* GroundUnitClass::GetPrimaryObjective() const { return FindObjectiveById(primaryObjective_); }
CampBaseClass* GroundUnitClass::GetSecondaryObjective() const { return FindObjectiveById(secondaryObjective_); }
CampBaseClass* GroundUnitClass::GetUnitObjective() const { return FindObjectiveById(unitObjective_); }

void GroundUnitClass::SetOrders(int orders) {
  // Giving the same orders again raises no mark, so repeating them causes no traffic.
  if (orders == orders_) return;
  orders_ = static_cast<uint8_t>(orders);
  MakeGroundUnitDirty(GroundChange::orders, kOrdersPriority);
}

void GroundUnitClass::SetDivision(int division) {
  if (division == division_) return;
  division_ = static_cast<uint16_t>(division);
  MakeGroundUnitDirty(GroundChange::division, kDivisionPriority);
}

int GroundUnitClass::GetLinkMovementType(const CampBaseClass* objective, int link) const {
  const uint8_t stype = ClassByte(VU_STYPE);
  if (stype != 2 && stype != 8) return GetMovementType();
  const UnitClassData* data = GetUnitClassData();
  if (data == nullptr) return MoveTracked;
  const int normal = data->MovementType;
  const int alternative = stype == 2 ? 4 : 6;
  if (objective == nullptr) return normal;
  // With subtype 2, a normal cost of 5 and a cost of 3 for type 4, the answer is 4. At equal costs
  // the normal type stays.
  return objective->GetLinkCost(link, alternative) < objective->GetLinkCost(link, normal) ? alternative : normal;
}

int GroundUnitClass::HoldOrSurrender() {
  // The morale test runs for a battalion that is not already broken; a brigade surrenders here
  // just when it is broken. After KillUnit the destination and flag are left alone.
  if (IsBroken() || (IsBattalion() && CheckBroken(kSurrenderShots, 0) == 0)) {
    KillUnit();
    return 0;
  }
  GridIndex x = 0, y = 0;
  GetLocation(&x, &y);
  // Making the unit's own cell its destination leaves it no distance to cover, which is how it
  // holds.
  SetUnitDestination(x, y);
  SetFlag1000000(true);
  return 1;
}

void GroundUnitClass::MakeGroundUnitDirty(uint8_t bits, int priorityEntry) {
  // Kept in 64 bits so that the tenfold weight of a deaggregated unit cannot wrap before the cap:
  // 500,000,000 times 10 no longer fits in 32 bits. The narrowing cast comes after the minimum.
  uint64_t score = DirtyPriorityScore(priorityEntry);
  if (!IsAggregate()) score *= 10;
  MarkDirtyPart(changes_, bits, DirtyPart::groundUnit, static_cast<uint32_t>(std::min<uint64_t>(score, kMaxDirtyScore)));
}

// The dirty part (DirtyPart::groundUnit):
// Offset  Size  Field
//      0     1  changes (GroundChange); then, for each bit set, in this order:
//      .     1  0x01: orders
//      .     2  0x02: division
//      .     8  0x04: unit objective
//      .     8  0x08: secondary objective
//      .     8  0x10: primary objective
struct GroundUnitClass::DirtyBlock {
  uint8_t changes = 0;
  uint8_t orders = 0;
  uint16_t division = 0;
  VU_ID unitObjective, secondaryObjective, primaryObjective;

  bool Has(uint8_t bit) const { return (changes & bit) != 0; }

  template <class Io>
  void Fields(Io& io) {
    // The change byte must come first, because a reader decides from it which fields follow. With
    // changes 0x05 the block holds the byte, the orders and the unit objective: 1 + 1 + 8 = 10
    // bytes.
    io.U8(changes);
    if (Has(GroundChange::orders)) io.U8(orders);
    if (Has(GroundChange::division)) io.U16(division);
    if (Has(GroundChange::unitObjective)) RawIdField(io, unitObjective);
    if (Has(GroundChange::secondaryObjective)) RawIdField(io, secondaryObjective);
    if (Has(GroundChange::primaryObjective)) RawIdField(io, primaryObjective);
  }
};

bool GroundUnitClass::EncodeDirtyBlock(uint32_t part, platform::ByteWriter& out) {
  if (part != DirtyPart::groundUnit) return UnitClass::EncodeDirtyBlock(part, out);
  const uint32_t pending = changes_.ForEncoding();
  LogPrint(LogCat::groundtasking, LogLevel::trace, "  GU %08x\n", pending);
  // The block is filled with the current values of all fields, and Fields then writes those whose
  // bits are set. A field changed twice before encoding is thus sent once, with its latest value.
  const DirtyBlock block{static_cast<uint8_t>(pending), orders_, division_, unitObjective_, secondaryObjective_,
                         primaryObjective_};
  return platform::EncodeFields(block, out);
}

bool GroundUnitClass::DecodeDirtyBlock(uint32_t part, platform::ByteReader& in, bool apply) {
  if (part != DirtyPart::groundUnit) return UnitClass::DecodeDirtyBlock(part, in, apply);
  // Fields without a bit keep their present value. The members are assigned directly instead of
  // through SetOrders and SetDivision, so receiving a change does not mark it as a new one here.
  return ReadDirtyBlock<DirtyBlock>(in, apply, [this](const DirtyBlock& block) {
    const NamedLockGuard hold(campCritical);
    if (block.Has(GroundChange::orders)) orders_ = block.orders;
    if (block.Has(GroundChange::division)) division_ = block.division;
    if (block.Has(GroundChange::unitObjective)) unitObjective_ = block.unitObjective;
    if (block.Has(GroundChange::secondaryObjective)) secondaryObjective_ = block.secondaryObjective;
    if (block.Has(GroundChange::primaryObjective)) primaryObjective_ = block.primaryObjective;
  });
}

void GroundUnitClass::ClearDirtyBlock(uint32_t part) {
  // Other parts belong to the unit. The ground bits are cleared through the same change word that
  // EncodeDirtyBlock read them from.
  if (part != DirtyPart::groundUnit) return UnitClass::ClearDirtyBlock(part);
  changes_.ClearEncoded();
}
