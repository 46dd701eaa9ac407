// Formation keeping: the formation table and point, the flight's closeness to the viewer, the
// slide of far members towards their point, and the promotion of a new leader.
#include <algorithm>
#include <array>
#include <cmath>

#include "app/log/MonoPrint.h"
#include "campaign/entities/CampBase.h"
#include "sim/airframe/HeliModel.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/helicopter/HeliBrain.h"
#include "sim/helicopter/Helicopter.h"

namespace {

constexpr float kSpacing = 150.0f;
constexpr float kProximityRange = 20000.0f;
constexpr float kNoViewpointProximity = 0.01f;
constexpr float kSlideBelow = 0.5f;
constexpr float kSlideShare = 0.1f;

// Entry 0 the leader; rows k = 1..6 of 2k entries at cross-track −150k with along-track offsets
// −150k .. −150, 150 .. 150k; a last row of six at cross-track −1050.
std::array<HeliFormationSlot, HelicopterClass::kFormationSlots> MakeFormationTable() {
  // The index n runs without a bounds check: one leader entry, 2 + 4 + 6 + 8 + 10 + 12 = 42 in the
  // rows and six in the last make 49, so kFormationSlots must be at least 49. Row k starts at
  // index 1 + k(k − 1), for instance row 3 at 7.
  std::array<HeliFormationSlot, HelicopterClass::kFormationSlots> table{};
  int n = 1;
  for (int row = 1; row <= 6; ++row) {
    for (int i = -row; i <= row; ++i) {
      if (i != 0) table[n++] = {kSpacing * i, -kSpacing * row, 0.0f};
    }
  }
  for (const int i : {-3, -2, -1, 1, 2, 3}) table[n++] = {kSpacing * i, -1050.0f, 0.0f};
  return table;
}

void DebugLine(const char* text) { MonoPrint("%s", text); }

}  // namespace

const HeliFormationSlot& HeliFormationEntry(int index) {
  static const auto table = MakeFormationTable();
  // A negative index gives the leader's entry and one past the end the last entry, so a bad
  // formationIndex cannot read outside the table.
  return table[static_cast<size_t>(std::clamp(index, 0, HelicopterClass::kFormationSlots - 1))];
}

void HelicopterClass::FormationPoint(float* x, float* y, float* z) const {
  // A helicopter with no leader, or leading itself, is its own formation point, so callers need no
  // separate case for it.
  if (flightLead == nullptr || flightLead == this) {
    *x = static_cast<float>(XPos()), *y = static_cast<float>(YPos()), *z = static_cast<float>(ZPos());
    return;
  }
  // The offset is turned with the first two elements of the leader's matrix, while the height is
  // added unturned. Slot 1 is (−150, −150): with m[0] = 1 and m[1] = 0 it lies at −150, −150 from
  // the leader, with m[0] = 0 and m[1] = 1 at +150, −150.
  const HeliFormationSlot& slot = HeliFormationEntry(formationIndex);
  const float* m = flightLead->Dmx();
  *x = m[0] * slot.along - m[1] * slot.cross + static_cast<float>(flightLead->XPos());
  *y = m[0] * slot.cross + m[1] * slot.along + static_cast<float>(flightLead->YPos());
  *z = slot.up + static_cast<float>(flightLead->ZPos());
}

void HelicopterClass::Wake() {
  if (IsAwake()) return;
  SimVehicleClass::Wake();
  // A helicopter on the ground keeps its place; moving it to the formation point would lift it off
  // its spot.
  if (!IsLocal() || hBrain == nullptr || heliModel == nullptr || hBrain->IsSet(HeliBrain::kOnGround)) return;
  float x = 0, y = 0, z = 0;
  FormationPoint(&x, &y, &z);
  // Model and entity hold separate positions, so both are set; otherwise they would disagree about
  // where the helicopter woke.
  heliModel->x = x, heliModel->y = y, heliModel->z = z;
  SetPosition(x, y, z);
}

void HelicopterClass::Sleep() {
  if (!IsAwake()) return;
  if (hBrain != nullptr) hBrain->Sleep();
  if (FCC != nullptr) FCC->Sleep();
  SimVehicleClass::Sleep();
}

void HelicopterClass::UpdateProximity() {
  float vx = 0, vy = 0, vz = 0;
  // With no viewpoint the factor is 0.01, below kSlideBelow, so formation members count as far
  // away and may slide.
  if (!simhook::MainViewpointPosition(&vx, &vy, &vz)) {
    proximityFactor = kNoViewpointProximity;
    return;
  }
  const float dx = std::fabs(vx - static_cast<float>(XPos()));
  const float dy = std::fabs(vy - static_cast<float>(YPos()));
  const float dz = std::fabs(vz - static_cast<float>(ZPos()));
  // An estimate of the distance without a square root: the longer horizontal side plus half of the
  // other two. Offsets of 6000, 2000 and 1000 give 7500, so f is 0.625 and the factor about 0.39.
  // The factor falls below kSlideBelow at about 5860 and is 0 from 20000 on.
  const float d = std::max(dx, dy) + (std::min(dx, dy) + dz) / 2.0f;
  const float f = std::max((kProximityRange - d) / kProximityRange, 0.0f);
  proximityFactor = f * f;
}

bool HelicopterClass::FormationSlide() {
  if (isFormationMember != 1 || flightLead == nullptr) return false;
  float px = 0, py = 0, pz = 0;
  FormationPoint(&px, &py, &pz);
  // On the ground, near the viewer or while firing, a member is left to its full model.
  if (!OnGround() && proximityFactor < kSlideBelow && !IsSetFlag(SimFlag::firing)) {
    simplified = true;
    // Each call closes a tenth of the remaining gap: against a still point, 1000 shrinks to 900,
    // then 810. The share is per call and not scaled by frame time.
    const float vx = kSlideShare * (px - static_cast<float>(XPos()));
    const float vy = kSlideShare * (py - static_cast<float>(YPos()));
    const float vz = kSlideShare * (pz - static_cast<float>(ZPos()));
    SetDelta(vx, vy, vz);
    SetPosition(XPos() + vx, YPos() + vy, ZPos() + vz);
    SetYPR(flightLead->Yaw(), flightLead->Pitch(), flightLead->Roll());
    SetRotationRates(flightLead->YawDelta(), flightLead->PitchDelta(), flightLead->RollDelta());
    return true;
  }
  // The first call after a slide hands over to the model, which the slide did not touch: it takes
  // the formation point and the leader's velocity and attitude. Clearing the flag makes this
  // happen once, and the false result tells the caller that nothing was moved here.
  if (simplified) {
    simplified = false;
    HeliModel& m = *heliModel;
    m.x = px, m.y = py, m.z = pz;
    m.xdot = flightLead->XDelta(), m.ydot = flightLead->YDelta(), m.zdot = flightLead->ZDelta();
    m.phi = flightLead->Roll(), m.theta = flightLead->Pitch(), m.psi = flightLead->Yaw();
  }
  return false;
}

void HelicopterClass::PromoteSubordinates() {
  DebugLine("*** Helicopter *** \n");
  DebugLine("Need to Promote Subordinates!\n");
  const auto* unit = dynamic_cast<const CampBaseClass*>(GetCampaignObject());
  if (unit == nullptr || unit->GetComponentList() == nullptr) {
    DebugLine("No Flight Pointer to determine promotion\n");
    DebugLine("************** \n");
    return;
  }
  HelicopterClass* leader = nullptr;
  for (int i = 0; i < unit->CountComponents(); ++i) {
    auto* member = dynamic_cast<HelicopterClass*>(unit->GetComponentByIndex(i));
    // The first component that is not a helicopter ends the walk; members after it keep their old
    // leader.
    if (member == nullptr) break;
    if (member == this) continue;
    // The first other member in component order takes over. Pointing flightLead at itself makes
    // FormationPoint return its own position, and clearing isFormationMember stops FormationSlide
    // for it. Later members change leader but keep their formationIndex.
    if (leader == nullptr) {
      leader = member;
      if (leader->Drawable() != nullptr) simhook::SetLabel(leader);
      leader->isFormationMember = 0;
      leader->simplified = false;
      leader->flightLead = leader;
      DebugLine("Heli New Leader Promoted!\n");
    } else {
      member->flightLead = leader;
      DebugLine("Heli Subordinate set to New Leader!\n");
    }
  }
  DebugLine("************** \n");
}
