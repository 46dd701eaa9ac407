// The wingman's formation-slot tests: the in-position call once it reaches the slot it flies to,
// and the recomputation of that flag for the current formation, spacing and side.
#include <cmath>
#include <cstdio>

#include "app/ConfigVars.h"
#include "campaign/units/air/Flight.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/ai/data/FormationData.h"
#include "sim/aircraft/Aircraft.h"
#include "vortlib/messages/controllers/WingmanMessages.h"

namespace {

constexpr float kInPosition = 250.0f;
constexpr float kLimitedPitchHeight = 2000.0f;
constexpr uint32_t kSlotDistanceLabel = 0x10u << 24;

}  // namespace

// Makes its radio call once: a set flag ends the method at once, and a new call needs the flag
// cleared first, for instance by FormationSlotCheck.
void DigitalBrain::InPositionCheck(float slotX, float slotY, float slotZ) {
  if (inPosition) return;
  const float dx = slotX - static_cast<float>(self->XPos()), dy = slotY - static_cast<float>(self->YPos());
  const float distance = std::sqrt(dx * dx + dy * dy);
  const float dz = std::fabs(slotZ - static_cast<float>(self->ZPos()));
  if ((static_cast<uint32_t>(g_nShowDebugLabels) & kSlotDistanceLabel) != 0) {
    char label[96];
    std::snprintf(label, sizeof label, "%s lead dist=%.2f", LabelName().c_str(), distance);
    ShowLabel(label);
  }
  float heightLimit = kInPosition;
  // Height normally has to match within 250 feet. It is widened to 2,000 when a player leads, or
  // when the lead's brain is itself more than 2,000 feet from the altitude it holds and so likely
  // still climbing or descending.
  if (g_bPitchLimiterForAI && flightLead != nullptr && flightLead != self) {
    const auto* leadBrain = dynamic_cast<const DigitalBrain*>(flightLead->theBrain.get());
    // kNoHold marks that no altitude is held, so it must be ruled out before the subtraction.
    const bool leadFarFromHold = leadBrain != nullptr && leadBrain->holdAlt != kNoHold &&
                                 std::fabs(static_cast<float>(flightLead->ZPos()) - leadBrain->holdAlt) > kLimitedPitchHeight;
    if (IsPlayerVehicle(flightLead) || leadFarFromHold) heightLimit = kLimitedPitchHeight;
  }
  if (distance >= kInPosition || dz >= heightLimit) return;
  inPosition = true;
  RadioResponse(99, {self->PilotSlot()});
  FlightClass* flight = Flight();
  // In a flight of four the aircraft in slot 2 has a wingman of its own, which is told to close
  // up, the same order CheckElementPosition gives.
  if (FlightVehicles() == 4 && flight != nullptr && flight->GetComponentBySlot(2) == self) {
    SendCommand(WingmanExtent::wingman, kWMGlue, VU_ID{});
  }
}

// Sets or clears the flag silently. If it finds the aircraft in its slot, InPositionCheck makes no
// call; if not, that call becomes possible again. The lead, or an aircraft without a slot record,
// keeps its flag as it was.
void DigitalBrain::FormationSlotCheck() {
  if (flightLead == nullptr || flightLead == self) return;
  const FormationPosition* f = SlotRecord();
  if (f == nullptr) return;
  const float range = 2.0f * formationSpacing * f->range;
  const float a = static_cast<float>(formationSide) * f->relAz + flightLead->Yaw();
  const float slotX = static_cast<float>(flightLead->XPos()) + range * std::cos(a);
  const float slotY = static_cast<float>(flightLead->YPos()) + range * std::sin(a);
  const float leadZ = static_cast<float>(flightLead->ZPos());
  // A level slot lies 100 feet higher per position: 200 feet above the lead for position 2.
  const float slotZ = f->relEl == 0.0f ? leadZ - 100.0f * static_cast<float>(flightPosition)
                                       : leadZ + f->range * std::sin(-f->relEl);
  const float dx = slotX - static_cast<float>(self->XPos()), dy = slotY - static_cast<float>(self->YPos());
  const float dz = std::fabs(slotZ - static_cast<float>(self->ZPos()));
  // The height limit here is the plain 250 feet, without the wider allowance of InPositionCheck.
  inPosition = std::sqrt(dx * dx + dy * dy) <= kInPosition && dz < kInPosition;
}
