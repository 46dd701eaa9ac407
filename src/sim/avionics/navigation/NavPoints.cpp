/*
 * Fills and reads the tables of mark, offset, visual and data-link points. Each setter builds a
 * new waypoint owned by its table entry, prepares the display texts, and asks the player's fire
 * control computer to refresh its steerpoint. Mark and data-link points are shown through an index
 * that the Step methods move round the table. A data-link message replaces the whole table at
 * once, and the bearing and distance are derived from an IP directly followed by a TGT.
 */
#include "sim/avionics/navigation/NavPoints.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/PlayerOptions.h"
#include "sim/avionics/navigation/LatLong.h"
#include "sim/avionics/navigation/NavigationSystem.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/GridCell.h"

// The order must follow DLinkPointEntry::Kind, because SetDLinkPoints picks the name by kind.
const char* const kDLinkKindNames[DLinkPointEntry::kKinds] = {"NODINK", "IP", "TGT", "EGR", "CP"};

namespace {

constexpr float kNmPerFoot = 0.0001646f;
// The DLINK distance text holds "99.9" at most.
constexpr float kLongestDLinkDistance = 99.9f;
constexpr uint32_t kRadarKeepsGroundMapDesignation = 0x40;

// Cuts the text to the destination's size and always terminates it. No more than N - 1 characters
// of the source are read.
template <size_t N>
void CopyText(char (&to)[N], const char* from) {
  const size_t length = strnlen(from, N - 1);
  std::memmove(to, from, length);
  to[length] = '\0';
}

// Null without a player, and also when the player's entity is not a SimVehicleClass, so callers
// test the result.
SimVehicleClass* PlayerVehicle() { return dynamic_cast<SimVehicleClass*>(SimDriver.PlayerEntity()); }

// The player's fire control computer refreshes its steerpoint on its next pass.
void RequestSteerpointRefresh() {
  const SimVehicleClass* player = PlayerVehicle();
  SimFireControl* fcc = player != nullptr ? player->GetFCC() : nullptr;
  if (fcc != nullptr) fcc->steerpointRequest = SimFireControl::kSteerpointRefresh;
}

// A new mark moves the radar's attention off its ground-map designation.
void DropRadarDesignation() {
  if (!IsRealisticAvionics()) return;
  const SimVehicleClass* player = PlayerVehicle();
  SimSensor* radar = player != nullptr ? player->FindSensor(SimSensor::kRadar) : nullptr;
  // With this bit set the radar keeps its designation.
  if (radar != nullptr && (radar->RadarStateFlags() & kRadarKeepsGroundMapDesignation) == 0) {
    radar->DropGroundMapDesignation();
  }
}

std::unique_ptr<WayPointClass> MakeWaypoint(float x, float y, float z) {
  auto waypoint = std::make_unique<WayPointClass>();
  waypoint->SetLocation(x, y, z);
  return waypoint;
}

// Only the sign of step counts, and 0 steps back. Adding size before the second remainder handles
// the negative case: index 0 of 5 stepped back is -1, then 4.
int Wrap(int index, int step, int size) { return ((index + (step > 0 ? 1 : -1)) % size + size) % size; }

// Null for an index outside the table as well as for an entry that was never set. The entry keeps
// ownership, and setting it again destroys the waypoint, so a caller must not hold the pointer
// across a setter.
template <class Entry, size_t N>
WayPointClass* WaypointOf(const Entry (&table)[N], int entry) {
  return entry >= 0 && entry < static_cast<int>(N) ? table[entry].waypoint.get() : nullptr;
}

// "%3d" with its leading blanks as zeros: 90 gives "090".
void WriteBearing(char (&text)[4], int bearing) {
  std::snprintf(text, sizeof text, "%3d", bearing);
  for (char& c : text) {
    if (c != ' ') break;
    c = '0';
  }
}

}  // namespace

bool GetEntityClassName(int classIndex, char* text, size_t size) {
  // Refusing a size of 0 here also keeps size - 1 from wrapping round in the precision below.
  if (classIndex < 0 || classIndex >= static_cast<int>(gClassTables.entries.size()) || size == 0) return false;
  const char* name = nullptr;
  switch (gClassTables.entries[static_cast<size_t>(classIndex)].dataType) {
    case ClassDataKind::feature: name = "feature"; break;
    case ClassDataKind::objective:
    case ClassDataKind::unit:
    case ClassDataKind::vehicle:
    case ClassDataKind::weapon: name = GetClassName(classIndex); break;
    default: break;
  }
  if (name == nullptr) return false;
  // A record's name fills its field without a terminator when it is as long as the field.
  std::snprintf(text, size, "%.*s", static_cast<int>(size - 1), name);
  return true;
}

void NavigationSystem::SetNavPoint(NavPointEntry& entry, int kind, float x, float y, float z) {
  // Assigning the new waypoint frees the one the entry held before.
  entry.waypoint = MakeWaypoint(x, y, z);
  entry.kind = kind;
  float latitude = 0.0f, longitude = 0.0f;
  FeetToLatLong(x, y, &latitude, &longitude);
  FormatLatLongDED(latitude, longitude, entry.latitude, sizeof entry.latitude, entry.longitude,
                   sizeof entry.longitude);
  // Comes last, so the request is made with the entry complete.
  RequestSteerpointRefresh();
}

void NavigationSystem::SetMarkPoint(int kind, float x, float y, float z, CampaignTime time) {
  // Overwrites the slot selected by StepMarkIndex; storing a mark does not move on to the next
  // slot.
  NavPointEntry& entry = mark_[markIndex_];
  SetNavPoint(entry, kind, x, y, z);
  // The arrival time has to follow SetNavPoint, which replaces the waypoint.
  entry.waypoint->SetWPArrive(time);
  DropRadarDesignation();
}

void NavigationSystem::SetOAPoint(int kind, float x, float y, float z, int entry) {
  // Entry 0 is refused too: the usable entries are 1 to kOAPoints - 1.
  if (entry < 1 || entry >= kOAPoints) return;
  SetNavPoint(oa_[entry], kind, x, y, z);
}

void NavigationSystem::SetVIPPoint(int kind, float x, float y, float z) { SetNavPoint(vip_[vipIndex_], kind, x, y, z); }
void NavigationSystem::SetVRPPoint(int kind, float x, float y, float z) { SetNavPoint(vrp_[vrpIndex_], kind, x, y, z); }

void NavigationSystem::GetMarkPoint(int* kind, char (&latitude)[40], char (&longitude)[40]) const {
  const NavPointEntry& entry = mark_[markIndex_];
  *kind = entry.kind;
  // The kind is handed out even for a slot that was never set; only the texts are empty.
  if (entry.waypoint == nullptr) {
    latitude[0] = longitude[0] = '\0';
    return;
  }
  CopyText(latitude, entry.latitude);
  CopyText(longitude, entry.longitude);
}

WayPointClass* NavigationSystem::GetMarkWaypoint(int entry) const { return WaypointOf(mark_, entry); }
WayPointClass* NavigationSystem::GetDLinkWaypoint(int entry) const { return WaypointOf(dlink_, entry); }
WayPointClass* NavigationSystem::GetOAWaypoint(int entry) const { return WaypointOf(oa_, entry); }
WayPointClass* NavigationSystem::GetVIPWaypoint(int entry) const { return WaypointOf(vip_, entry); }
WayPointClass* NavigationSystem::GetVRPWaypoint(int entry) const { return WaypointOf(vrp_, entry); }

// Unlike the waypoint getters, these pull a bad index to the nearest entry, so there is always
// something to refer to: -1 gives entry 0.
const NavPointEntry& NavigationSystem::MarkEntry(int entry) const { return mark_[std::clamp(entry, 0, kMarkPoints - 1)]; }
const DLinkPointEntry& NavigationSystem::DLinkEntry(int entry) const {
  return dlink_[std::clamp(entry, 0, kDLinkPoints - 1)];
}

void NavigationSystem::StepMarkIndex(int step) { markIndex_ = Wrap(markIndex_, step, kMarkPoints); }
void NavigationSystem::StepDLinkIndex(int step) { dlinkIndex_ = Wrap(dlinkIndex_, step, kDLinkPoints); }

void NavigationSystem::GetDLinkPoint(DLinkPointText* out) const {
  const DLinkPointEntry& entry = dlink_[dlinkIndex_];
  *out = DLinkPointText{};
  out->kind = entry.kind;
  out->index = dlinkIndex_;
  // Entries beyond the last message's count may still hold older texts, so for this kind
  // everything but the kind and index stays blank.
  if (entry.kind == DLinkPointEntry::NoDLink) return;
  CopyText(out->name, entry.name);
  CopyText(out->priority, dlinkPriority_);
  CopyText(out->threat, dlinkThreat_);
  CopyText(out->bearing, entry.bearing);
  CopyText(out->distance, entry.distance);
}

bool NavigationSystem::SetDLinkNames(const DLinkPoints& points) {
  // Cleared first because GetEntityClassName leaves the text alone when it fails, and the previous
  // message's name would remain.
  dlinkPriority_[0] = dlinkThreat_[0] = '\0';
  GetEntityClassName(points.priorityClass, dlinkPriority_, sizeof dlinkPriority_);
  GetEntityClassName(points.threatClass, dlinkThreat_, sizeof dlinkThreat_);
  const auto inTable = [](int index) { return index >= 0 && index < static_cast<int>(gClassTables.entries.size()); };
  // Tells whether both indices lie in the class table, not whether a name was found for them.
  return inTable(points.priorityClass) && inTable(points.threatClass);
}

// The bearing and distance from the IP to the TGT into both entries, when entry is a TGT right
// after an IP; else entry's texts are empty.
void NavigationSystem::SetDLinkSteering(int entry) {
  DLinkPointEntry& target = dlink_[entry];
  target.bearing[0] = target.distance[0] = '\0';
  // Testing entry == 0 first keeps entry - 1 from reaching before the table.
  if (entry == 0 || target.kind != DLinkPointEntry::TGT || dlink_[entry - 1].kind != DLinkPointEntry::IP) return;
  DLinkPointEntry& ip = dlink_[entry - 1];
  float ipX = 0.0f, ipY = 0.0f, ipZ = 0.0f, targetX = 0.0f, targetY = 0.0f, targetZ = 0.0f;
  ip.waypoint->GetLocation(&ipX, &ipY, &ipZ);
  target.waypoint->GetLocation(&targetX, &targetY, &targetZ);
  const float dx = targetX - ipX, dy = targetY - ipY;
  // With x north and y east, atan2(dx, dy) is the angle from east. A TGT 60760 ft due east of its
  // IP gives angle 0, bearing "090" and distance "10.0".
  int bearing = static_cast<int>(MathAngleToCompassDeg(std::atan2(dx, dy)));
  // North is written as 360; the truncation brings 0.7 degrees here as well.
  if (bearing == 0) bearing = 360;
  // The text has room for four characters and the terminator, so longer distances are shown as
  // 99.9.
  const float distance = std::min(std::sqrt(dx * dx + dy * dy) * kNmPerFoot, kLongestDLinkDistance);
  WriteBearing(target.bearing, bearing);
  std::snprintf(target.distance, sizeof target.distance, "%2.1f", static_cast<double>(distance));
  CopyText(ip.bearing, target.bearing);
  CopyText(ip.distance, target.distance);
}

bool NavigationSystem::SetDLinkPoints(const DLinkPoints& points) {
  // A false result does not undo anything: the points are stored all the same.
  bool sound = SetDLinkNames(points);
  const int count = std::clamp(points.count, 0, kDLinkPoints);
  // Ascending order is required, because SetDLinkSteering reads the entry before i, which must
  // already belong to this message.
  for (int i = 0; i < count; ++i) {
    DLinkPointEntry& entry = dlink_[i];
    const uint32_t kind = points.kinds[i];
    // As the kind is unsigned, one comparison covers both ends of the range. An unknown kind is
    // stored as NoDLink, which also keeps the name lookup inside its table.
    const bool known = kind < static_cast<uint32_t>(DLinkPointEntry::kKinds);
    sound = sound && known;
    entry.kind = known ? static_cast<int>(kind) : DLinkPointEntry::NoDLink;
    CopyText(entry.name, kDLinkKindNames[entry.kind]);
    // Grid cells become feet, and the altitude is scaled by ten and negated because z decreases
    // upwards: 2500 becomes -25000.
    entry.waypoint = MakeWaypoint(GridToFeet(static_cast<GridIndex>(points.xCells[i])),
                                  GridToFeet(static_cast<GridIndex>(points.yCells[i])),
                                  static_cast<float>(points.altitudes[i]) * -10.0f);
    entry.waypoint->SetWPArrive(points.times[i]);
    // Needs this entry's kind and waypoint in place. An IP's texts are emptied on its own turn and
    // filled on the next one if a TGT follows.
    SetDLinkSteering(i);
  }
  for (int i = count; i < kDLinkPoints; ++i) dlink_[i].kind = DLinkPointEntry::NoDLink;
  RequestSteerpointRefresh();
  return sound;
}
