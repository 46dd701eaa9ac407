/*
 * Implements one stop of a route, a node in a doubly linked chain, and its saved form. Position is
 * held twice: as grid cell and altitude in tens of feet, which are what gets saved, and as cached
 * feet that GetLocation rebuilds when the two disagree. Saving sets presence bits so that a target
 * and a separate departure take space only when needed. Linking, inserting and deleting keep both
 * directions of the chain in step.
 */
#include "campaign/map/WayPoint.h"

#include <algorithm>
#include <cmath>

#include "app/log/LogFile.h"
#include "campaign/core/CampVersion.h"
#include "campaign/entities/Find.h"
#include "campaign/map/TheaterCells.h"
#include "platform/ByteFields.h"

namespace {

namespace Presence {
enum : uint8_t { departure = 0x1, target = 0x2 };
}

// The saved waypoint (little-endian):
// Offset  Size  Field
//      0     1  presence bits: bit 1 a target follows, bit 0 a departure follows
//      1     2  grid x (signed)
//      3     2  grid y (signed)
//      5     2  altitude, tens of feet (signed)
//      7     4  arrival (campaign ms)
//     11     1  action
//     12     1  route action
//     13     1  formation
//     14     4  flags (2 bytes, the low half, in campaign data of version 71 and older)
//     18     8  target id: number, then creator          (bit 1 only)
//     26     1  target feature                            (bit 1 only)
//  18/27     4  departure (campaign ms)                   (bit 0 only)
struct SavedWayPoint {
  uint8_t presence = 0;
  int16_t x = 0, y = 0, altitude = 0;
  uint32_t arrival = 0;
  uint8_t action = 0, routeAction = 0, formation = 0;
  uint32_t flags = 0;
  VU_ID target = vuNullId;
  uint8_t feature = WayPointClass::kNoFeature;
  uint32_t departure = 0;
  // Not part of the record. Decode sets it before reading, so that the flags are read at the right
  // width; Save leaves it false and writes four bytes.
  bool shortFlags = false;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.U8(presence);
    io.S16(x);
    io.S16(y);
    io.S16(altitude);
    io.U32(arrival);
    io.U8(action);
    io.U8(routeAction);
    io.U8(formation);
    if (shortFlags) {
      io.Via(flags, [](uint32_t value) { return static_cast<uint16_t>(value); },
             [](uint16_t value) { return static_cast<uint32_t>(value); });
    } else {
      io.U32(flags);
    }
    // Presence is the first byte of the record, so a read already knows it here. An absent part
    // leaves its members at their defaults: the null id and kNoFeature.
    if ((presence & Presence::target) != 0) {
      io.U32(target.num);
      io.U32(target.creator);
      io.U8(feature);
    }
    if ((presence & Presence::departure) != 0) io.U32(departure);
  }
};

GridIndex ClampCell(GridIndex value, int size) {
  if (value < 0) return 0;
  // A size of 0 sets no upper limit. With size 1024, 1024 becomes 1023 and -3 becomes 0.
  if (size > 0 && value >= size) return static_cast<GridIndex>(size - 1);
  return value;
}

}  // namespace

bool WayPointClass::Decode(platform::ByteReader& in, int campaignVersion) {
  SavedWayPoint saved;
  saved.shortFlags = campaignVersion <= kShortFlagsVersion;
  if (!platform::DecodeFields(saved, in)) return false;
  gridX_ = saved.x;
  gridY_ = saved.y;
  altitude_ = saved.altitude;
  arrival_ = saved.arrival;
  // No saved departure means no stay, so the waypoint is left at its arrival time.
  departure_ = (saved.presence & Presence::departure) != 0 ? saved.departure : saved.arrival;
  action_ = saved.action;
  routeAction_ = saved.routeAction;
  formation_ = saved.formation;
  flags_ = saved.flags;
  target_ = saved.target;
  targetFeature_ = saved.feature;
  InvalidateCache();
  return true;
}

int WayPointClass::Save(platform::ByteWriter& out) const {
  SavedWayPoint saved{.x = gridX_, .y = gridY_, .altitude = altitude_, .arrival = arrival_, .action = action_,
                      .routeAction = routeAction_, .formation = formation_, .flags = flags_, .target = target_,
                      .feature = targetFeature_, .departure = departure_};
  // The bits are set before sizing and encoding, since both walk only the fields the bits select.
  if (target_ != vuNullId) saved.presence |= Presence::target;
  if (departure_ != arrival_) saved.presence |= Presence::departure;
  const int size = static_cast<int>(platform::FieldsSize(saved));
  return platform::EncodeFields(saved, out) ? size : 0;
}

int WayPointClass::SaveSize() const {
  int size = kMaxSaveSize;
  // These tests mirror those in Save and must change with them: no target saves the 8-byte id and
  // the feature byte, no stay the 4-byte departure.
  if (target_ == vuNullId) size -= 9;
  if (departure_ == arrival_) size -= 4;
  return size;
}

void WayPointClass::SetWaypoint(GridIndex x, GridIndex y, int altitudeFeet, float speed, CampaignTime arrival,
                                CampaignTime stationTime, uint8_t action, uint32_t flags) {
  gridX_ = ClampCell(x, GridWidth());
  gridY_ = ClampCell(y, GridHeight());
  SetWPAltitude(altitudeFeet);
  speed_ = speed;
  arrival_ = arrival;
  departure_ = arrival + stationTime;
  action_ = routeAction_ = action;
  target_ = vuNullId;
  targetFeature_ = kNoFeature;
  formation_ = 0;
  tactic_ = 0;
  // Under a campaign version whose records hold 2-byte flags, the high half is dropped here too,
  // matching what Decode yields.
  flags_ = gCampFileVersion.load() < kShortFlagsVersion + 1 ? (flags & 0xFFFFu) : flags;
  // The neighbours are not told, so the waypoint must not be in a chain when this is called.
  prev_ = next_ = nullptr;
}

void WayPointClass::SetWPAltitude(int feet) {
  // 25,019 feet is stored as 2,501 tens, the remainder lost; values below 11 are stored undivided.
  altitude_ = static_cast<int16_t>(feet < 11 ? feet : feet / 10);
  InvalidateCache();
}

void WayPointClass::SetWPAltitudeTens(int16_t tens) {
  altitude_ = tens;
  InvalidateCache();
}

void WayPointClass::GetLocation(float* north, float* east, float* z) {
  // The cached feet count as current only while they still convert to the stored cell and
  // altitude, so a changed cell is noticed even without InvalidateCache. Until then the exact feet
  // given to SetLocation come back.
  const bool current = cacheValid_ && FeetToGrid(east_) == gridX_ && FeetToGrid(north_) == gridY_ &&
                       static_cast<int16_t>(z_ / -10.0f) == altitude_;
  if (!current) {
    north_ = GridToFeet(gridY_);
    east_ = GridToFeet(gridX_);
    z_ = -10.0f * altitude_;
    cacheValid_ = true;
  }
  *north = north_;
  *east = east_;
  *z = z_;
}

void WayPointClass::SetLocation(float north, float east, float z) {
  gridX_ = FeetToGrid(east);
  gridY_ = FeetToGrid(north);
  // z points down: -12,345 feet gives 1,234 tens. GetLocation returns -12,345 while the cache
  // holds and -12,340 once it is dropped.
  altitude_ = static_cast<int16_t>(-z / 10.0f);
  north_ = north;
  east_ = east;
  z_ = z;
  cacheValid_ = true;
}

void WayPointClass::GetWPLocation(GridIndex* x, GridIndex* y) const {
  *x = gridX_;
  *y = gridY_;
}

void WayPointClass::SetWPLocation(GridIndex x, GridIndex y) {
  gridX_ = x;
  gridY_ = y;
  InvalidateCache();
}

void WayPointClass::SetArrival(CampaignTime time) {
  // Moves the departure by the same amount to keep the stay: arrival 1000 and departure 4000,
  // moved to 3000, give departure 6000. It comes first because it needs the old arrival.
  departure_ += time - arrival_;
  arrival_ = time;
}

CampBaseClass* WayPointClass::GetWPTarget() const {
  return target_ == vuNullId ? nullptr : FindCampEntityById(target_);
}

void WayPointClass::SetNextWP(WayPointClass* next) {
  // An existing link has to be cut with UnlinkNext first; until then the call changes nothing,
  // even when given null.
  if (next_ != nullptr) {
    LogPrint(LogCat::campaign, LogLevel::warn,
             "Trying to Set Next WP on a waypoint that already has a next waypoint\n");
    return;
  }
  next_ = next;
  if (next == nullptr) return;
  next->prev_ = this;
  float north1 = 0, east1 = 0, z1 = 0, north2 = 0, east2 = 0, z2 = 0;
  GetLocation(&north1, &east1, &z1);
  next->GetLocation(&north2, &east2, &z2);
  const double feet = std::hypot(static_cast<double>(north2) - north1, static_cast<double>(east2) - east1);
  // A signed difference: an arrival before ours gives no speed rather than a wrapped one.
  const double hours = static_cast<int32_t>(next->arrival_ - arrival_) / 3600000.0;
  if (hours <= 0.0) return;
  // The divisor is feet per nautical mile: 60,762 feet with arrivals one minute apart is about 600
  // knots. The speed is stored on the waypoint at the far end of the leg, and time spent on
  // station here is not taken out.
  const double knots = feet / hours / 6076.2109375;
  if (knots > 0.0) next->speed_ = static_cast<float>(knots);
}

void WayPointClass::UnlinkNext() {
  if (next_ != nullptr) next_->prev_ = nullptr;
  next_ = nullptr;
}

// Splices in a whole chain and returns its last waypoint: B1, B2 put after A in A, C gives A, B1,
// B2, C and returns B2. The chain must not contain this waypoint. Leg speeds are not worked out
// again.
WayPointClass* WayPointClass::InsertAfter(WayPointClass* chain) {
  if (chain == nullptr) return this;
  if (chain->prev_ != nullptr) chain->prev_->next_ = nullptr;
  WayPointClass* last = chain;
  while (last->next_ != nullptr) last = last->next_;
  // Read after the cut above: if chain was already our successor, next_ is null by now, and the
  // last waypoint is not joined back to chain in a loop.
  WayPointClass* const oldNext = next_;
  next_ = chain;
  chain->prev_ = this;
  last->next_ = oldNext;
  if (oldNext != nullptr) oldNext->prev_ = last;
  return last;
}

// Splits the leg to the next waypoint or, at the end of the chain, the leg from the previous one;
// a lone waypoint gives null. The new waypoint belongs to the chain and is freed with it.
WayPointClass* WayPointClass::InsertMidpoint() {
  WayPointClass* first = this;
  WayPointClass* second = next_;
  if (second == nullptr) {
    second = this;
    first = prev_;
  }
  if (first == nullptr) return nullptr;
  auto* middle = new WayPointClass;
  middle->gridX_ = static_cast<GridIndex>((first->gridX_ + second->gridX_) / 2);
  middle->gridY_ = static_cast<GridIndex>((first->gridY_ + second->gridY_) / 2);
  middle->altitude_ = (second->flags_ & WPFlag::midpointAltitude) != 0 ? first->altitude_ : second->altitude_;
  // Halfway between leaving first and reaching second: departure 1000 and arrival 5000 give 3000,
  // with no stay.
  middle->arrival_ = middle->departure_ = first->departure_ + (second->arrival_ - first->departure_) / 2;
  first->InsertAfter(middle);
  return middle;
}

// Joins the neighbours, then frees the waypoint, so it must have been made with new, and pointers
// to it are dead afterwards.
void WayPointClass::DeleteWP() {
  if (prev_ != nullptr) prev_->next_ = next_;
  if (next_ != nullptr) next_->prev_ = prev_;
  prev_ = next_ = nullptr;
  delete this;
}

void WayPointClass::CloneWP(const WayPointClass& source) {
  WayPointClass* const prev = prev_;
  WayPointClass* const next = next_;
  gridX_ = source.gridX_;
  gridY_ = source.gridY_;
  altitude_ = source.altitude_;
  north_ = source.north_;
  east_ = source.east_;
  z_ = source.z_;
  cacheValid_ = source.cacheValid_;
  arrival_ = source.arrival_;
  departure_ = source.departure_;
  target_ = source.target_;
  action_ = source.action_;
  routeAction_ = source.routeAction_;
  formation_ = source.formation_;
  targetFeature_ = source.targetFeature_;
  flags_ = source.flags_;
  tactic_ = source.tactic_;
  // Speed describes the leg leading here, and this waypoint keeps its own links, so the source's
  // value does not carry over.
  speed_ = 0.0f;
  prev_ = prev;
  next_ = next;
}

float WayPointClass::DistanceTo(const WayPointClass& other) const {
  return GridDistance(gridX_, gridY_, other.gridX_, other.gridY_);
}

void WayPointClass::SetSpeedFromTimes() { SetLegSpeed(this); }

void DeleteWPList(WayPointClass* first) {
  if (first == nullptr) return;
  // Waypoints before first survive as a chain of their own that ends at prev.
  if (WayPointClass* prev = first->GetPrevWP(); prev != nullptr) prev->UnlinkNext();
  while (first != nullptr) {
    // Fetched before the delete, after which first can no longer be read.
    WayPointClass* const next = first->GetNextWP();
    first->UnlinkNext();
    first->DeleteWP();
    first = next;
  }
}
