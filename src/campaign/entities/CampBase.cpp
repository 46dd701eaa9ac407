/*
 * Implements what units and objectives have in common: a saved record, a unique campaign id, a
 * grid cell and altitude, and registration as emitter or TACAN station. One field list in Record
 * serves both Save and the reading constructor, so the two directions cannot drift apart. An
 * entity is either made new with a fresh campaign id or read from a stream, where a bad cell or id
 * marks the stream failed. Later changes of cell, altitude or emitting go through setters that
 * also mark the matching dirty bit. Emitter and TACAN registrations live outside the entity and
 * have to be withdrawn before it goes away.
 */
#include "campaign/entities/CampBase.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "app/log/LogFile.h"
#include "campaign/core/CampEntityNumbers.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/files/CampDump.h"
#include "campaign/teams/CampManager.h"
#include "campaign/teams/Team.h"
#include "vortlib/entities/GridCell.h"
#include "vortlib/entities/VortanLists.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuLinkedList.h"
#include "vu/core/VuSessionEntity.h"

// The saved record, in campaign files, in the create event and in full updates:
// Offset  Size  Field
//      0     8  entity id: number, then creator
//      8     2  entity type (class-table index + 100)
//     10     2  grid x (signed)
//     12     2  grid y (signed)
//     14     4  z, feet (float, finite); absent in campaign data before version 70, where the fields
//               below move up by 4 and z is 0
//     18     4  spot time (campaign ms)
//     22     2  spotted bits: bit t spotted by team t, bit t + 8 identified by it
//     24     2  base flags (bit 0 emitting)
//     26     1  owner country
//     27     2  campaign id
struct CampBaseClass::Record {
  VU_ID id;
  uint16_t type = 0;
  int16_t x = 0, y = 0;
  float z = 0.0f;
  uint32_t spotTime = 0;
  uint16_t spotted = 0;
  uint16_t baseFlags = 0;
  uint8_t owner = 0;
  uint16_t campId = 0;
  // Chosen by the caller before decoding. Save leaves it true, so records are written with z
  // whatever version they were read from.
  bool withZ = true;

  // The order of these calls is the byte layout; moving or resizing one changes every saved file
  // and message.
  template <class Io>
  constexpr void Fields(Io& io) {
    io.U32(id.num);
    io.U32(id.creator);
    io.U16(type);
    io.S16(x);
    io.S16(y);
    if (withZ) io.F32(z);
    // Also runs when z is absent; z is then still 0 and passes.
    io.Check(std::isfinite(z));
    io.U32(spotTime);
    io.U16(spotted);
    io.U16(baseFlags);
    io.U8(owner);
    io.U16(campId);
  }
};

namespace {

// Whether the theater's size is known, so that cells can be held to it.
bool TheaterKnown() { return CurrentCampaign().TheaterSizeX > 2 && CurrentCampaign().TheaterSizeY > 2; }

VuGameEntity* LocalGame() { return vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr; }

// strncpy adds no terminator when the text fills the space, so the last byte is set by hand: size
// 4 gives "Non". A null buffer or a size of 0 or less is left untouched.
char* CopyNone(char* buffer, int size) {
  if (buffer != nullptr && size > 0) {
    std::strncpy(buffer, "None", static_cast<size_t>(size) - 1);
    buffer[size - 1] = '\0';
  }
  return buffer;
}

constexpr uint8_t kAirbaseType = 1;
constexpr uint8_t kRealUnitType = 1;
constexpr int kTacanAirbase = 0;
constexpr int kTacanUnit = 2;

}  // namespace

CampBaseClass::CampBaseClass(uint16_t typeId) : VortanEntity(typeId) {
  SetEntityKind(EntityKind::campaign);
  campId_ = GetNewCampId();
  if (campId_ == 0) {
    LogPrint(LogCat::campaign, LogLevel::warn,
             "No campaign id is free: entity %08x:%08x of type %d is not made\n", Id().num, Id().creator, Type());
  }
  if (VuGameEntity* game = LocalGame(); game != nullptr) SetAssociation(game->Id());
}

// Starts as type 0, because the real type is known only after decoding. Each early return leaves
// campId_ at 0 and the stream failed, so the caller can tell that the entity must be dropped.
CampBaseClass::CampBaseClass(platform::ByteReader& stream, int campaignVersion) : VortanEntity(0) {
  const uint8_t* const start = stream.Position();
  Record record;
  record.withZ = campaignVersion >= kZVersion;
  if (CampDumpFilesOpen()) LoadDump("%08x CampBaseClass ", LoadDumpOffset(start));
  if (!platform::DecodeFields(record, stream)) return;
  if (CampDumpFilesOpen()) LoadDump("(%08x%08x %d) ", record.id.num, record.id.creator, record.type);
  SetId(record.id);
  SetEntityType(record.type);
  SetEntityKind(EntityKind::campaign);
  // Tested before PlaceInCell, which would otherwise silently clamp a bad cell to the theater's
  // edge.
  if (!IsCellInTheater(record.x, record.y)) {
    LogPrint(LogCat::campaign, LogLevel::warn,
             "Campaign entity %08x:%08x lies in cell (%d, %d), outside the theater of %d x %d cells: refused\n",
             record.id.num, record.id.creator, record.x, record.y, CurrentCampaign().TheaterSizeX, CurrentCampaign().TheaterSizeY);
    stream.MarkFailed();
    return;
  }
  // z goes in first because PlaceInCell keeps whatever z the entity already has.
  SetPosition(XPos(), YPos(), record.z);
  PlaceInCell(record.x, record.y);
  spotTime_ = record.spotTime;
  spotted_ = record.spotted;
  baseFlags_ = record.baseFlags;
  owner_ = record.owner;
  // Needs SetId to have run: the entity's own id decides whether a holder of the campaign id is a
  // conflict.
  if (!TakeCampId(record.campId)) {
    stream.MarkFailed();
    return;
  }
  TakeGameOwnership();
}

CampBaseClass::~CampBaseClass() {
  if (IsTacan()) SetTacan(false);
  delete components_;
  components_ = nullptr;
}

bool CampBaseClass::TakeCampId(uint16_t campId) {
  if (campId == 0) {
    LogPrint(LogCat::campaign, LogLevel::warn, "Campaign entity %08x:%08x has no campaign id: refused\n", Id().num,
             Id().creator);
    return false;
  }
  const CampBaseClass* holder = FindCampEntityByCampId(campId);
  // A holder with the same entity id is another copy of this entity, as when a full update is
  // decoded, and is accepted.
  if (holder != nullptr && holder->Id() != Id()) {
    LogPrint(LogCat::campaign, LogLevel::warn,
             "Campaign id %d of entity %08x:%08x is held by %08x:%08x: refused\n", campId, Id().num, Id().creator,
             holder->Id().num, holder->Id().creator);
    return false;
  }
  campId_ = campId;
  if (holder == nullptr) NoteCampIdRead(campId);
  return true;
}

void CampBaseClass::TakeGameOwnership() {
  if (VuGameEntity* game = LocalGame(); game != nullptr) {
    SetOwnerIdQuietly(game->OwnerId());
    SetAssociation(game->Id());
  }
}

// Returns the bytes written, or 0 on failure. Space is checked up front, so a short buffer
// receives neither a partial record nor a dump line.
int CampBaseClass::Save(platform::ByteWriter& out) const {
  // Ties the declared size to the field list, so adding a field without updating kRecordSize stops
  // the build.
  static_assert(platform::FieldsSize(Record{}) == kRecordSize);
  if (out.Left() < static_cast<size_t>(kRecordSize)) return 0;
  if (CampDumpFilesOpen()) {
    SaveDump("%08x CampBaseClass (%08x%08x %d) ", SaveDumpOffset(out.Position()), Id().num, Id().creator, Type());
  }
  Record record;
  record.id = Id();
  record.type = Type();
  GetLocation(&record.x, &record.y);
  record.z = static_cast<float>(ZPos());
  record.spotTime = spotTime_;
  record.spotted = spotted_;
  record.baseFlags = baseFlags_;
  record.owner = owner_;
  record.campId = campId_;
  return platform::EncodeFields(record, out) ? kRecordSize : 0;
}

// The campaign id and local flags are not taken from the copy: the first stays fixed for the
// entity's life, the second belongs to this machine.
int CampBaseClass::Handle(VuFullUpdateEvent* event) {
  if (event == nullptr) return 0;
  if (VuGameEntity* game = LocalGame(); game != nullptr) SetOwnerIdQuietly(game->OwnerId());
  if (const auto* copy = dynamic_cast<const CampBaseClass*>(event->ExpandedData()); copy != nullptr && copy != this) {
    SetEntityType(copy->Type());
    int16_t x = 0, y = 0;
    copy->GetLocation(&x, &y);
    SetGridLocation(x, y);
    spotTime_ = copy->spotTime_;
    spotted_ = copy->spotted_;
    owner_ = copy->owner_;
    baseFlags_ = copy->baseFlags_;
  }
  return VuEntity::Handle(event);
}

// The owner's team managers are told as well, so that they can let go of the entity.
int CampBaseClass::RemovalCallback() {
  VortanEntity::RemovalCallback();
  LeaveCampaignPrivateLists(this);
  if (TeamClass* team = GetTeamObject(GetTeam()); team != nullptr) {
    for (VortanEntity* manager : {team->AirManager, team->GroundManager, team->NavalManager}) {
      if (manager != nullptr) static_cast<CampManagerClass*>(manager)->EntityLeft(this);
    }
  }
  return 0;
}

uint8_t CampBaseClass::GetTeam() const { return GetCountryTeam(owner_); }

// Units and objectives take damage their own way; anything else takes none.
int CampBaseClass::ApplyDamage(CampWeaponFireMsg*, int) { return 0; }
int CampBaseClass::DecodeDamageData(const VU_BYTE*, size_t, CampBaseClass*, DeathMsg*) { return 0; }

char* CampBaseClass::GetName(char* buffer, int size, int) { return CopyNone(buffer, size); }
char* CampBaseClass::GetFullName(char* buffer, int size, int) { return CopyNone(buffer, size); }
char* CampBaseClass::GetDivisionName(char* buffer, int size, int) { return CopyNone(buffer, size); }

// Angles are in radians. Both pointers are written without a test and must not be null.
void CampBaseClass::GetArcAngle(int, float* start, float* end) {
  *start = 0.0f;
  *end = 2.0f * std::numbers::pi_v<float>;
}

uint8_t CampBaseClass::ClassByte(int index) const {
  return EntityType() != nullptr && index >= 0 && index < 8 ? EntityType()->classInfo[index] : 0;
}

// Sim x points north and grid x east, hence the swapped arguments. With a theater 1024 cells wide,
// x 0 becomes 1 and x 1023 becomes 1022. TheaterKnown guarantees a size of at least 3, which keeps
// the clamp's lower bound from passing its upper one.
void CampBaseClass::PlaceInCell(int16_t x, int16_t y) {
  if (TheaterKnown()) {
    x = std::clamp<int16_t>(x, 1, static_cast<int16_t>(CurrentCampaign().TheaterSizeX - 2));
    y = std::clamp<int16_t>(y, 1, static_cast<int16_t>(CurrentCampaign().TheaterSizeY - 2));
  }
  SetPosition(GridToFeet(y), GridToFeet(x), ZPos());
}

void CampBaseClass::SetGridLocation(int16_t x, int16_t y) {
  int16_t oldX = 0, oldY = 0;
  GetLocation(&oldX, &oldY);
  if (x == oldX && y == oldY) return;
  PlaceInCell(x, y);
  MakeCampBaseDirty(CampBaseChange::position, CampBasePriority::position);
}

// Sim z grows downward, so 5000 feet up is stored as -5000.
void CampBaseClass::SetAltitude(float feet) {
  const double z = -feet;
  if (z == ZPos()) return;
  SetPosition(XPos(), YPos(), z);
  MakeCampBaseDirty(CampBaseChange::altitude, CampBasePriority::altitude);
}

void CampBaseClass::Remove() {
  if (IsTacan()) SetTacan(false);
  if (vuDatabase != nullptr) vuDatabase->Remove(this);
}

bool CampBaseClass::IsEmitterListed() const {
  return EmitterList != nullptr && EmitterList->Find(const_cast<CampBaseClass*>(this)) != nullptr;
}

// The emitting bit is set for any kind of entity, but only battalions and objectives enter
// EmitterList.
int CampBaseClass::SetEmitting(bool on) {
  const bool listed = IsBattalion() || IsObjective();
  if (on) {
    if (!IsEmitting()) {
      baseFlags_ |= CampBaseFlag::emitting;
      MakeCampBaseDirty(CampBaseChange::baseFlags, CampBasePriority::emittingOn);
    }
    // An entity already listed returns here with its radar mode untouched; otherwise a mode other
    // than 0 is kept and only 0 becomes 2.
    if (IsEmitterListed()) return 1;
    if (listed && EmitterList != nullptr) EmitterList->LooseInsert(this);
    if (GetRadarMode() == 0) SetRadarMode(2);
    return 1;
  }
  if (!IsEmitting()) return 0;
  baseFlags_ &= static_cast<uint16_t>(~CampBaseFlag::emitting);
  if (listed && EmitterList != nullptr) EmitterList->Remove(this);
  SetRadarMode(0);
  MakeCampBaseDirty(CampBaseChange::baseFlags, CampBasePriority::emittingOff);
  return 1;
}

void CampBaseClass::SetTacan(bool on) {
  // By the class table, not the kind questions: the destructor unregisters too.
  const bool airbase = ClassByte(VU_CLASS) == kObjectiveClass && GetClassType() == kAirbaseType;
  const bool unit = ClassByte(VU_CLASS) == kUnitClass && GetClassType() == kRealUnitType;
  if (on) {
    // An airbase is added again even when already flagged, while other entities are added only
    // once.
    if (!IsTacan() || airbase) AddTacanStation(this);
  } else if (IsTacan()) {
    // The station kind must match the entity's class; an entity of neither class just loses its
    // flag.
    if (airbase) {
      RemoveTacanStation(Id(), kTacanAirbase);
    } else if (unit) {
      RemoveTacanStation(Id(), kTacanUnit);
    }
  }
  SetLocalFlag(CampLocalFlag::tacan, on);
}

bool IsCellInTheater(int16_t x, int16_t y) {
  return !TheaterKnown() || (x >= 0 && y >= 0 && x < CurrentCampaign().TheaterSizeX && y < CurrentCampaign().TheaterSizeY);
}

uint8_t GetEntityClass(const VuEntity* entity) {
  if (entity == nullptr || entity->EntityType() == nullptr) return 0;
  return entity->EntityType()->classInfo[VU_CLASS];
}

// Adding 3 or 1 before dividing rounds up, so no range drops to 0. Foot units see 4 cells by day,
// (4 + 1) / 2 = 2 at dusk and (4 + 3) / 4 = 1 at night. A movement type outside the table gives 0.
int GetVisualDetectionRange(int movementType) {
  if (movementType < 0 || movementType >= kMovementTypes) return 0;
  const int range = kVisualDetectionRange[movementType];
  switch (CurrentCampaign().GetCurrentDayBand()) {
    case DayBand::night: return (range + 3) / 4;
    case DayBand::dawn:
    case DayBand::dusk: return (range + 1) / 2;
    default: return range;
  }
}
