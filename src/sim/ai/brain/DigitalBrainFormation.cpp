// Formation keeping: the wingman's slot from the formation table, a mile ahead of it or past it
// while overshooting, kept clear of the ground; and the element lead's in-position flag that glues
// its wingman to it or splits it off.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/ConfigVars.h"
#include "campaign/units/air/Flight.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/ai/data/FormationData.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/messages/controllers/WingmanMessages.h"

namespace {

VU_TIME Now() { return gSimElapsedMs.load(); }

constexpr float kLeadVector = 6076.211f;
constexpr float kOvershootStep = 500.0f;
constexpr float kFiveDegrees = 0.08726645f;
constexpr int kWallProfile = 12;
constexpr float kWallSpread = 6.0f;
constexpr uint32_t kGroundLabels = (1u << 3) | (1u << 22);
constexpr uint32_t kLeadLabels = 1u << 28;
constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kFeetToNm = 0.0001646f;

// Formation geometry is laid along the airframe's sigma, with yaw standing in for an aircraft that
// has no airframe.
float SigmaOf(const AircraftClass* aircraft) {
  return aircraft->theAirframe != nullptr ? aircraft->theAirframe->sigma : aircraft->Yaw();
}

}  // namespace

int DigitalBrain::FlightVehicles() const {
  // A flight whose team gives no roster counts none: then the aircraft the brain found in it.
  const FlightClass* flight = Flight();
  const int vehicles = flight != nullptr ? flight->CountVehicles() : 0;
  return vehicles > 0 ? vehicles : numMembers;
}

// Null means there is no slot to fly: the table is empty, the aircraft is the lead, or the element
// position needed is missing. Callers must test for it. An out-of-range formationType is clamped
// to the nearest formation.
const FormationPosition* DigitalBrain::SlotRecord() const {
  const int count = gFormationData.Count();
  if (count == 0 || flightPosition <= 0) return nullptr;
  const auto index = static_cast<size_t>(std::clamp(formationType, 0, count - 1));
  const FormationPosition* element =
      index < gFormationData.elementPositions.size() ? &gFormationData.elementPositions[index] : nullptr;
  // Two cases use the element position: the wingman of a two-ship, and position 3 once split off
  // to follow its element lead.
  const bool useElement = (flightPosition == 1 && FlightVehicles() == 2) || (flightPosition == 3 && splitFlag);
  const auto& slots = gFormationData.positions[index];
  // A formation with fewer slots than the flight flies the rest on its element position.
  if (useElement || static_cast<size_t>(flightPosition) > slots.size()) return element;
  return &slots[static_cast<size_t>(flightPosition - 1)];
}

AircraftClass* DigitalBrain::SlotReference() const {
  // flightMembers starts at slot 1, so index 1 is the aircraft in slot 2, the element lead. It can
  // be null when that slot is empty.
  if (flightPosition == 3 && splitFlag) return flightMembers[1];
  return flightLead;
}

// Builds the track point in stages and then steers to it: PlaceSlotPoint puts it on the slot,
// FlyToSlot shifts it along the reference's course, and the ground limit may change its height.
// Each stage edits the result of the one before, so the order matters.
void DigitalBrain::FollowLead() {
  if (flightLead == nullptr || flightLead == self || flightPosition == 0) {
    HoldPattern();
    return;
  }
  const FormationPosition* f = SlotRecord();
  AircraftClass* r = SlotReference();
  const float range = f != nullptr ? 2.0f * formationSpacing * f->range : 0.0f;
  // Without a record or a reference, the track point from earlier is kept and the steering below
  // still runs.
  if (r != nullptr && f != nullptr) {
    PlaceSlotPoint(*f, r, range);
    FlyToSlot(*f, r, range);
  }
  gainCtrl = 0.25f;
  if (GroundCheck(1.0f, 1.5f)) FormationGroundLimit(r);
  moreFlags |= kFrameFlag;
  // The simplified model is steered directly to the point. The full model, or a missing airframe,
  // goes through AutoTrack held to at most 4 G, and matches the reference's speed.
  if (airframe != nullptr && airframe->modelKind != AirframeClass::kFullModel) {
    SteerToTrackPoint(0, 0.0f);
  } else {
    AutoTrack(std::min(maxGs, 4.0f));
    MachHold(r != nullptr ? r->GetKias() : cornerSpeed, self->GetKias(), 0);
  }
  // Scales the pitch command that the steering just produced, so it has to follow both branches.
  pStick *= gainCtrl;
  ShowGainLabel();
}

// Reads the lead's entry in the flight record, not the lead's brain, so the answer follows what
// the record last received. A lead without a valid slot counts as not flying the profile.
bool DigitalBrain::LeadFliesWall() const {
  const int slot = flightLead != nullptr ? flightLead->PilotSlot() : -1;
  if (slot < 0 || slot >= kFlightSlots) return false;
  const FlightRecord& record = flightRecord[static_cast<size_t>(slot)];
  return record.curMode == BVREngageMode && record.bvrProfile == kWallProfile;
}

void DigitalBrain::PlaceSlotPoint(const FormationPosition& f, AircraftClass* r, float range) {
  // formationSide multiplies the bearing, so a side of -1 mirrors the slot to the other side of
  // the reference.
  const float a = static_cast<float>(formationSide) * f.relAz + SigmaOf(r);
  const float spread = LeadFliesWall() ? kWallSpread : 1.0f;
  float x = static_cast<float>(r->XPos()) + spread * range * std::cos(a);
  float y = static_cast<float>(r->YPos()) + spread * range * std::sin(a);
  float z = static_cast<float>(r->ZPos());
  if (f.relEl != 0.0f) {
    // Z is negative upward: at a range of 6000 and a relEl of 0.1 rad, z drops by about 599,
    // placing the slot that many feet above the reference.
    z += range * std::sin(-f.relEl);
  } else if (z < -5000.0f) {
    // A level slot is stacked 100 feet higher per flight position once the reference is above
    // 5,000 feet, so position 3 flies 300 feet up. Lower down it stays level with the reference.
    z -= 100.0f * static_cast<float>(flightPosition);
  }
  SetTrackPoint(x, y, z);
  // Tested against the slot itself, before relativeAltitude and the shift made by FlyToSlot move
  // the track point away from it.
  InPositionCheck(x, y, z);
  trackZ += relativeAltitude;
}

void DigitalBrain::FlyToSlot(const FormationPosition& f, AircraftClass* r, float range) {
  const float heading = SigmaOf(r);
  float dx = static_cast<float>(r->XPos() - self->XPos());
  float dy = static_cast<float>(r->YPos() - self->YPos());
  // A reference already updated in this frame is one step ahead of this aircraft. Taking its
  // motion back out compares both positions at the same moment.
  if (r->LastUpdateTime() == Now()) {
    dx -= r->XDelta() * gMajorFrameSec;
    dy -= r->YDelta() * gMajorFrameSec;
  }
  const float d2 = dx * dx + dy * dy;
  // Only the angle off r's nose is needed: the other values are not asked for.
  float ataFrom = 0.0f;
  CalcRelValues(self, r, nullptr, nullptr, nullptr, &ataFrom, nullptr);
  const bool labels = (static_cast<uint32_t>(g_nShowDebugLabels) & kLeadLabels) != 0;
  if (labels) {
    char label[96];
    std::snprintf(label, sizeof label, "%s lead AtaFrom=%.1f, range=%.2f", LabelName().c_str(),
                  ataFrom * kRadiansToDegrees, std::sqrt(d2) * kFeetToNm);
    ShowLabel(label);
  }
  if (Overshooting(std::fabs(f.relAz), std::fabs(ataFrom), d2, range)) {
    // While overshooting, the point is 500 feet ahead of the slot instead of about 6,076. The long
    // lead of the normal case keeps the point well in front once the slot is reached, so the
    // aircraft flies along the reference's course and does not chase a point beneath it.
    trackX += kOvershootStep * std::cos(heading);
    trackY += kOvershootStep * std::sin(heading);
    moreFlags |= kOvershooting;
    if (labels) ShowLabel((LabelName() + " Overshot").c_str());
  } else {
    moreFlags &= ~kOvershooting;
    trackX += kLeadVector * std::cos(heading);
    trackY += kLeadVector * std::sin(heading);
  }
}

// Being slow is required in both states, together with being too far forward or too close. Leaving
// has wider limits than entering, so the state does not flicker. With minVcas 150 and range 4000,
// it starts below 160 knots within 2,000 feet, and the same tests hold up to 170 knots and about
// 2,449 feet.
bool DigitalBrain::Overshooting(float a, float b, float d2, float range) const {
  const float vmin = airframe != nullptr ? airframe->minVcas : 0.0f;
  const float k = self->GetKias();
  const float quarter = range * range / 4.0f;
  if ((moreFlags & kOvershooting) == 0) return k < vmin + 10.0f && (b < a - kFiveDegrees || d2 < quarter);
  return k < vmin + 20.0f && (b < a + kFiveDegrees || d2 < 1.5f * quarter);
}

void DigitalBrain::FormationGroundLimit(AircraftClass* r) {
  if ((static_cast<uint32_t>(g_nShowDebugLabels) & kGroundLabels) != 0) {
    ShowLabel((LabelName() + " GroundAvoidance").c_str());
  }
  // Z grows downward, so this is a point at or below the limit. It is raised to the limit whatever
  // the followed aircraft is doing.
  if (trackZ >= groundLimitZ) {
    trackZ = groundLimitZ;
    return;
  }
  // A point above the limit stays while the aircraft followed is well clear of its own ground.
  const bool referenceClear =
      r != nullptr &&
      static_cast<float>(r->ZPos()) <= simhook::GroundLevel(static_cast<float>(r->XPos()), static_cast<float>(r->YPos())) - 1000.0f;
  if (!referenceClear) trackZ = groundLimitZ;
}

// --- the element lead ---

bool DigitalBrain::IsElementLeadOfFour() const { return flightPosition == 2 && FlightVehicles() == 4; }

// Works out the element lead's slot around the flight lead and sends an order to its wingman only
// when inPosition flips, not on each call.
void DigitalBrain::CheckElementPosition() {
  if (!IsElementLeadOfFour() || flightLead == nullptr || !flightLead->IsAirplane()) return;
  const int count = gFormationData.Count();
  if (count == 0) return;
  const auto& slots = gFormationData.positions[static_cast<size_t>(std::clamp(formationType, 0, count - 1))];
  if (slots.size() < 2) return;
  // Index 1 is the slot of flight position 2, matching the position - 1 lookup in SlotRecord.
  const FormationPosition& f = slots[1];
  const float range = 2.0f * formationSpacing * f.range;
  const float a = static_cast<float>(formationSide) * f.relAz + SigmaOf(flightLead);
  const float px = static_cast<float>(flightLead->XPos()) + range * std::cos(a);
  const float py = static_cast<float>(flightLead->YPos()) + range * std::sin(a);
  const float leadZ = static_cast<float>(flightLead->ZPos());
  const float pz = f.relEl == 0.0f ? leadZ - 200.0f : leadZ + range * std::sin(-f.relEl);
  const float dx = px - static_cast<float>(self->XPos()), dy = py - static_cast<float>(self->YPos());
  const float d2 = dx * dx + dy * dy;
  const float dz = std::fabs(pz - static_cast<float>(self->ZPos()));
  // Joining needs under 2,000 feet across and 500 feet in height; splitting needs over 2,500 or
  // over 3,000. In the band between, the last state stands, so glue and split orders do not
  // alternate.
  if (d2 < 4000000.0f && dz < 500.0f && !inPosition) {
    inPosition = true;
    SendCommand(WingmanExtent::wingman, kWMGlue, vuNullId);
  } else if ((d2 > 6250000.0f || dz > 3000.0f) && inPosition) {
    inPosition = false;
    SendCommand(WingmanExtent::wingman, kWMSplit, vuNullId);
  }
}

void DigitalBrain::ResetElementPosition() {
  // No split order is sent. With the flag down, the next CheckElementPosition inside the limits
  // sends the glue order again.
  if (IsElementLeadOfFour()) inPosition = false;
}
