// The parking spot an airbase keeps for one sim aircraft: an airplane under air traffic control
// gets a spot of its airframe's kind on the runway it came from, one it can reach from the point
// it is at; a helicopter any free spot, the helicopter pads first. And the objective message that
// answers a machine asking for it.
#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/objectives/Objective.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/VortanEntity.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/CampaignMessages.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr CampaignTime kAircraftParkingHold = 900000;
constexpr int kFarDistance = 9999;
// An object standing on a spot leaves it usable when it is taller than this (a shelter's roof).
constexpr float kUsableUnderHeight = 8.0f;

// The header holding the point, 0 for none.
int HeaderOf(int point) {
  const int header = FindPointHeader(point);
  return header > 0 ? header : 0;
}

// The header of the runway (or taxiway) an airplane at point g came onto its taxi list from: the
// first branch met walking back from g leads there.
int HeaderReachedBackFrom(int g) {
  int point = g;
  for (int steps = 0; point != 0 && steps < kMaxPointSteps; ++steps) {
    const PointData* data = GetPointData(point);
    if (data == nullptr) return 0;
    const int branch = data->branchForward != 0 ? data->branchForward : data->branchBack;
    if (branch != 0) return HeaderOf(branch);
    point = GetPrevStopPoint(point, 0);
  }
  return 0;
}

// Whether an airplane at g on list h can taxi to spot t of a runway list m: a spot on its own list
// lies ahead of it; a spot of another list leads there, walking back along that list, through a
// backward branch that joins m just after its first point or a forward branch onto h beyond g.
bool CanReach(int t, int g, int h, int m) {
  if (PointHeaderHolds(h, t)) return t >= g;
  const int joinOfRunway = GetPointHeaderFirstPoint(m) + 1;
  int point = t;
  for (int steps = 0; point != 0 && steps < kMaxPointSteps; ++steps) {
    const PointData* data = GetPointData(point);
    if (data == nullptr) return false;
    if (data->branchBack != 0 && data->branchBack == joinOfRunway) return true;
    if (data->branchForward != 0) {
      point = data->branchForward;
      if (PointHeaderHolds(h, point) && point > g) return true;
      continue;
    }
    point = GetPrevPoint(point, 0);
  }
  return false;
}

}  // namespace

bool ObjectiveClass::IsSpotUsableForAircraft(int point) const {
  float x = 0.0f, y = 0.0f;
  GetPointPosition(const_cast<ObjectiveClass*>(this), point, &x, &y);
  VuEntity* standing = FindObjectAtPoint(x, y);
  return standing == nullptr || GetObjectHeight(standing) > kUsableUnderHeight;
}

int ObjectiveClass::KeptEntryOf(VU_ID unit, int slot) const {
  for (const ScheduleEntry& entry : schedules_) {
    if (entry.unit == unit && entry.unit != vuNullId && entry.slot == slot) return entry.point;
  }
  return 0;
}

int ObjectiveClass::FindAirplaneParking(VU_ID unit, int slot, int taxiPoint, int kind) {
  const int h = HeaderOf(taxiPoint);
  const int m = HeaderReachedBackFrom(taxiPoint);
  if (h == 0 || m == 0) return 0;
  if (const int kept = KeptEntryOf(unit, slot); kept != 0) return kept;
  int best = 0;
  int bestDistance = kFarDistance;
  for (const ScheduleEntry& entry : schedules_) {
    if (entry.unit != vuNullId || entry.runwayHeader != m || entry.type != kind) continue;
    if (entry.distance >= bestDistance || !IsSpotUsableForAircraft(entry.point)) continue;
    if (!CanReach(entry.point, taxiPoint, h, m)) continue;
    best = entry.point;
    bestDistance = entry.distance;
  }
  return best;
}

int ObjectiveClass::FindHelicopterParking(VU_ID unit, int slot) {
  if (const int kept = KeptEntryOf(unit, slot); kept != 0) return kept;
  for (bool pads : {true, false}) {
    for (const ScheduleEntry& entry : schedules_) {
      if ((entry.type == PointType::helicopterPark) != pads || entry.unit != vuNullId) continue;
      if (IsSpotUsableForAircraft(entry.point)) return entry.point;
    }
  }
  return 0;
}

int ObjectiveClass::FindAircraftScheduleEntry(VuEntity* aircraft) {
  auto* vehicle = dynamic_cast<VortanEntity*>(aircraft);
  if (vehicle == nullptr) return 0;
  const VortanEntity* unitObject = vehicle->GetCampaignObject();
  const VU_ID unit = unitObject != nullptr ? unitObject->Id() : vuNullId;
  const int slot = vehicle->GetPilotSlot();
  int point = 0;
  if (vehicle->IsAirplane()) {
    int taxiPoint = 0, kind = PointType::smallPark;
    if (!AircraftTaxiState(aircraft, &taxiPoint, &kind) || taxiPoint == 0) return 0;
    point = FindAirplaneParking(unit, slot, taxiPoint, kind);
  } else if (vehicle->IsHelicopter()) {
    point = FindHelicopterParking(unit, slot);
  }
  if (point != 0) AssignScheduleEntry(point, unit, kAircraftParkingHold, slot);
  return point;
}

int ObjectiveClass::SendObjectiveMessage(VU_ID to, VU_ID aircraft, uint32_t code, uint32_t value) {
  VuEntity* addressee = vuDatabase != nullptr ? vuDatabase->Find(to) : nullptr;
  if (addressee == nullptr || addressee->OwnerId() == vuNullId) return 0;
  VuTargetEntity* owner = SessionTarget(addressee->OwnerId());
  if (owner == nullptr) return 0;
  auto* message = new ObjectiveMsg(Id(), owner, false);
  message->from = to;
  message->code = code;
  message->schedule = value;
  message->aircraft = aircraft;
  VortanSendMessage(message, true);
  return 1;
}
