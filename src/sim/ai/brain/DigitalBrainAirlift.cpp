// The airlift's pick-up and drop-off: slow and low near the point, the cargo loaded or unloaded
// over it, then on along the route.
#include "campaign/units/air/Flight.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/ai/brain/WaypointRules.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimHooks.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"

using namespace waypointrules;

namespace {

// Ranges are kept squared so that they compare directly with WaypointDistance2(), without a square
// root: 30000 * 30000 = 9.0e8.
constexpr float kApproach2 = 9.0e8f;  // 30000 ft
constexpr float kSlow2 = 1.0e8f;      // 10000 ft
constexpr float kOver2 = 250000.0f;   // 500 ft
constexpr float kApproachSpeed = 253.175f, kApproachClearance = 500.0f;
constexpr float kSlowSpeed = 84.392f, kSlowClearance = 40.0f;
constexpr int kPickupCall = 135, kDropoffCall = 6;

}  // namespace

void DigitalBrain::AirliftWaypoint() {
  WayPointClass* w = self->curWaypoint;
  WaypointTrackPoint(w);
  const float d2 = WaypointDistance2();
  // Beyond 30000 ft this is ordinary waypoint flying; the height and speed rules below apply only
  // inside that range.
  if (d2 > kApproach2) {
    FlyTheWaypoint();
    return;
  }
  gainCtrl = 0.25f;
  const bool slow = d2 < kSlow2;
  const float speed = slow ? kSlowSpeed : kApproachSpeed;
  const float clearance = slow ? kSlowClearance : kApproachClearance;
  const float x = static_cast<float>(self->XPos() + self->XDelta());
  const float y = static_cast<float>(self->YPos() + self->YDelta());
  const float g = simhook::GroundLevel(x, y);
  const float z = static_cast<float>(self->ZPos());
  // Heights are negative up, so this holds when the aircraft is at or above the wanted clearance.
  // Below it, the target is thrown well above the aircraft to force a climb: on the slow leg with
  // g = 0 and z = -20, trackZ = -500 - 2 * 480 = -1460.
  if (z <= g - clearance) {
    trackZ = g - clearance;
  } else {
    trackZ = (g - 500.0f) - 2.0f * (z - g + 500.0f);
    gainCtrl = 1.5f;
  }
  // The waypoint is passed after one attempt, whether or not the cargo was handled, so a failed
  // pick-up is not retried here.
  if (d2 < kOver2) {
    HandleCargo(w);
    SelectNextWaypoint();
  }
  TrackPoint(0.0f, speed);
  pStick *= gainCtrl;
}

void DigitalBrain::HandleCargo(WayPointClass* w) {
  FlightClass* flight = Flight();
  if (flight == nullptr) return;
  const int action = ActionOf(w);
  auto* unit = dynamic_cast<UnitClass*>(w->GetWPTarget());
  bool done = false;
  // The pairing is the carrier's mark of carrying (LoadCargo pairs both and carries the cargo).
  if (action == kPickupAction && unit != nullptr && !flight->IsCargoPaired()) {
    flight->SetCargoId(unit->Id());
    flight->LoadCargo();
    // Loading can fail, so the pairing is read back instead of assumed; without it no radio call
    // goes out.
    done = flight->IsCargoPaired();
  } else if (action == kDropoffAction && flight->IsCargoPaired()) {
    // The unit is fetched while the flight still holds its cargo id, which is cleared two lines
    // further on.
    UnitClass* cargo = flight->GetCargoUnit();
    flight->UnloadCargo();
    flight->SetCargoId(vuNullId);
    if (cargo != nullptr) {
      float px = 0.0f, py = 0.0f, pz = 0.0f;
      w->GetLocation(&px, &py, &pz);
      // Only the waypoint's x and y are used; the cargo keeps its own z.
      cargo->SetPosition(px, py, cargo->ZPos());
    }
    done = true;
  }
  if (!done) return;
  const int game = LocalGameType();
  // The call is made only by the aircraft in the flight's player slot, and not in instant action
  // or outside a game.
  if (game != GameType::none && game != GameType::instantAction && self->PilotSlot() == flight->GetPlayerSlot()) {
    std::array<int, 6> words{};
    words[0] = static_cast<int16_t>(self->SaveValue());
    words[1] = self->PilotSlot();
    SendChatter(action == kPickupAction ? kPickupCall : kDropoffCall, words, 2);
  }
}
