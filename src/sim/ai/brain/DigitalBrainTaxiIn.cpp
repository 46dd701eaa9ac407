// After touchdown: the roll-out (a go-around when airborne again, the turn-off towards the spot,
// drag chute, flaps and speed brake, the roll-out speeds) and the taxi to the parking spot with the
// shutdown there, after which an AI aircraft leaves the sim and the player gets the exit menu.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "campaign/objectives/Objective.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/airframe/AeroData.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/messages/controllers/ControllerMessages.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr uint32_t kRequestSpot = 2, kReleaseSpot = 4;
constexpr float kGoAroundPast = 3000.0f;
constexpr float kRollOutFast = 219.41869f, kRollOutMedium = 126.58771f, kTaxiSpeed = 33.75672f;
constexpr float kSpotSpeed = 25.317541f, kSlowTaxi = 13.502688f;
constexpr VU_TIME kMinuteMs = 60000;

VU_TIME Now() { return gSimElapsedMs.load(); }
// The difference is taken in 64 bits, so a time still ahead gives a negative number instead of a
// huge unsigned one. A time of 0 counts as passed.
bool Passed(VU_TIME time) { return static_cast<int64_t>(Now()) - static_cast<int64_t>(time) >= 0; }

bool IsParking(int point) {
  const int type = GetPointType(point);
  return type == PointType::smallPark || type == PointType::largePark;
}

// A point without data does not count as the end here, unlike in the taxi-out's function of the
// same name.
bool EndsList(int point) {
  const PointData* data = GetPointData(point);
  return data != nullptr && (data->flags & PointData::kLast) != 0;
}

}  // namespace

// A negative setting is raised to 0 before the unsigned cast, which would otherwise make it an
// enormous wait. A setting of 2 gives 120000 ms.
VU_TIME DigitalBrain::ReagWait() const { return static_cast<VU_TIME>(std::max(g_nReagTimer, 0)) * kMinuteMs; }

// With a spot under another header than the current one: the spot's list is walked back by stop
// points to the point that branches off the current point; that point becomes the next to taxi to.
void DigitalBrain::TurnOffTowardsSpot() {
  if (parkingPoint == 0) return;
  const int spotHeader = FindPointHeaderOfPoint(parkingPoint, AirbaseFirstPointHeader());
  if (spotHeader == 0 || spotHeader == taxiHeader) return;
  int p = parkingPoint;
  // The step limit ends the walk even if the points form a loop. When no point branches off here
  // nothing changes, and TaxiToParking tries again at each track point it reaches.
  for (int steps = 0; p != 0 && steps < kMaxPointSteps; ++steps) {
    const PointData* data = GetPointData(p);
    if (data != nullptr && data->branchBack == curTaxiPoint) {
      // Point and header change together, since the point belongs to the spot's list and no longer
      // to the runway's.
      curTaxiPoint = p;
      taxiHeader = spotHeader;
      return;
    }
    p = GetPrevStopPoint(p, 0);
  }
}

void DigitalBrain::RollOut() {
  if (!self->OnGround()) {
    LogError("A landed aircraft is airborne again", __LINE__, __FILE__, __DATE__);
    // The distance from the track point to the aircraft along its heading, positive once it is
    // past. Heading along X with the track point at 1000 and the aircraft at 4500 gives 3500,
    // beyond the 3000 limit, so with the gear handle above 0 it goes back to final; otherwise it
    // aborts to the tower's point.
    const float along = (static_cast<float>(self->XPos()) - trackX) * std::cos(self->Yaw()) +
                        (static_cast<float>(self->YPos()) - trackY) * std::sin(self->Yaw());
    if (along > kGoAroundPast && airframe != nullptr && airframe->gearHandle > 0.0f) {
      ChangeStatus(AtcStatus::lOnFinal, true);
      atcFlags &= ~kLandedBit;
      ApproachControl(Vmin() * 1.0127016f);
      // Set after ApproachControl so that this stick value is the one that stands.
      pStick = kFlareStick;
    } else {
      ChangeStatus(AtcStatus::lAborted, true);
      float x = 0.0f, y = 0.0f, z = 0.0f;
      TowerAbortPt(&x, &y, &z);
      SetTrackPoint(x, y, z);
      TrackPoint(0.0f, Vmin() * 2.0254033f);
    }
    return;
  }
  const int first = GetPointHeaderFirstPoint(rwIndex);
  // On the runway's own list the turn-off is looked for only at the second point; TaxiToParking
  // looks for it again later.
  if (curTaxiPoint == GetNextPoint(first, 0) && taxiHeader == rwIndex) TurnOffTowardsSpot();
  const float ground = simhook::GroundLevel(trackX, trackY);
  trackZ = ground;
  if (AtTrackPoint()) {
    if (parkingPoint == 0) SendParkingMessage(kRequestSpot, 0);
    const int next = GetNextPoint(curTaxiPoint, TaxiDirection());
    const int type = GetPointType(next);
    if (type == PointType::runway || type == PointType::takeoff || type == PointType::takeRunway) {
      curTaxiPoint = next;
    } else if (type == PointType::taxi) {
      curTaxiPoint = next;
      // ShutDownAtSpot starts its wait only when the timer is 0, so a value left from earlier
      // would cut the stay at the spot short.
      waitTimer = 0;
      ChangeStatus(AtcStatus::lTaxiOff, true);
    }
  }
  TrackCurrentPoint(simhook::GroundLevel(trackX, trackY));
  const SimBaseClass* blocker = FindBlocker();
  // The side step comes after the track point is set, because it shifts that point.
  if (blocker != nullptr && blocker->GetSpeed() < 10.0f) OffsetTrackPoint(50.0f, 1);
  if (airframe != nullptr) {
    const AuxAeroData* aux = airframe->auxaeroData;
    // Only a chute still at 0 is deployed. It goes to 1 here and to 4 below half of Vmin, so this
    // test does not fire a second time.
    if (aux != nullptr && aux->dragChuteCd > 0.0f && airframe->dragChute == 0 &&
        airframe->vcas < aux->dragChuteMaxSpeed) {
      airframe->dragChute = 1;
    }
    if (self->GetVt() < 0.5f * Vmin()) {
      airframe->speedBrakeCmd = -1.0f;
      if (airframe->tefCmd > 0.0f) airframe->TEFClose();
      if (airframe->lefCmd > 0.0f) airframe->LEFClose();
      if (airframe->dragChute == 1) airframe->dragChute = 4;
    }
  }
  // Measured to the track point after any side step. At 1600 ft the fast speed holds, at 1000 ft
  // the medium one, and from 750 ft inwards the taxi speed.
  const float d = std::hypot(trackX - static_cast<float>(self->XPos()), trackY - static_cast<float>(self->YPos()));
  SimpleGroundTrack(d > 1500.0f ? kRollOutFast : d > 750.0f ? kRollOutMedium : kTaxiSpeed);
}

void DigitalBrain::ShutDownAtSpot(float distance2) {
  // Called again and again while at the spot; only the first call sets the end of the wait. With a
  // setting of 0 the wait is over at once.
  if (waitTimer == 0) waitTimer = Now() + ReagWait();
  // The distance is squared: within 50 ft the aircraft stops, within 100 ft it creeps, and further
  // out the caller's speed stays.
  if (distance2 < 2500.0f) {
    desiredSpeed = 0.0f;
  } else if (distance2 < 10000.0f) {
    desiredSpeed = kSlowTaxi;
  }
  const bool waited = Passed(waitTimer);
  // The shutdown goes on once the aircraft stands still, or when the wait is over even if it still
  // rolls.
  if (!waited && !(desiredSpeed == 0.0f && self->GetVt() < 0.1f)) return;
  if (airframe != nullptr) {
    if (airframe->canopyOpen == 0) airframe->ToggleCanopy();
    if (airframe->wingsFolded == 0) airframe->ToggleWingFold();
    // The first pass only sets the engine-off flag. Later passes wait for the rpm to drop below
    // 0.05 and then step the main power down, one call at a time, until it is off.
    if (airframe->IsSet(AirframeClass::EngineOff)) {
      if (airframe->rpm < 0.05f && self->mainPower != AircraftClass::kMainPowerOff) {
        self->MainPowerDec();
        self->exteriorLights &= ~(AircraftClass::kLightsOn | AircraftClass::kAntiCollision);
        airframe->landingLight = 0;
      }
    } else {
      airframe->flags |= AirframeClass::EngineOff;
    }
  }
  if (IsPlayerVehicle(self)) {
    if (!exitMenuShown) OpenExitMenu();
    exitMenuShown = true;
    return;
  }
  // An AI aircraft at a point that does not end its list stays standing until the wait is over.
  // The spot is released before the landing is registered.
  if (g_nReagTimer < 1 || waited || EndsList(curTaxiPoint)) {
    if (parkingPoint != 0) SendParkingMessage(kReleaseSpot, parkingPoint);
    RegisterLanding();
  }
}

void DigitalBrain::TaxiToParking() {
  // The starting speed, which most of the steps below lower.
  desiredSpeed = kTaxiSpeed;
  const float dx = trackX - static_cast<float>(self->XPos()), dy = trackY - static_cast<float>(self->YPos());
  const float d2 = dx * dx + dy * dy;
  if (AtParkingPoint()) {
    ShutDownAtSpot(d2);
    SimpleGroundTrack(desiredSpeed);
    return;
  }
  if (AtTrackPoint()) {
    if (parkingPoint != 0) {
      float sx = 0.0f, sy = 0.0f;
      PointPosition(parkingPoint, &sx, &sy);
      const SimBaseClass* standing = AircraftAtPoint(sx, sy, false);
      // Someone nearly at rest within 50 ft of the assigned spot has taken it. The spot is given
      // back and forgotten, which makes the next test ask for another.
      if (standing != nullptr && standing->GetSpeed() < kMinTaxiSpeed &&
          std::hypot(static_cast<float>(standing->XPos()) - sx, static_cast<float>(standing->YPos()) - sy) < 50.0f) {
        SendParkingMessage(kReleaseSpot, parkingPoint);
        parkingPoint = 0;
      }
    }
    if (parkingPoint == 0) SendParkingMessage(kRequestSpot, 0);
    TurnOffTowardsSpot();
    if (curTaxiPoint == parkingPoint && parkingPoint != 0) {
      desiredSpeed = 0.0f;
      ShutDownAtSpot(d2);
    } else if (const int next = NextPointBeyond(curTaxiPoint, false); next != 0) {
      curTaxiPoint = next;
    }
  }
  TrackCurrentPoint(simhook::GroundLevel(trackX, trackY));
  const SimBaseClass* atTrack = FindBlocker();
  if (atTrack != nullptr && atTrack->GetSpeed() < 5.0f) desiredSpeed = 0.0f;
  if (desiredSpeed > 0.0f) {
    if (curTaxiPoint == parkingPoint) desiredSpeed = std::min(desiredSpeed, kSpotSpeed);
    // Measured anew because the track point may have moved on since d2 was taken. Under 100 ft the
    // speed is capped at the slow taxi, below the cap for the spot.
    const float tx = trackX - static_cast<float>(self->XPos()), ty = trackY - static_cast<float>(self->YPos());
    if (tx * tx + ty * ty < 10000.0f) desiredSpeed = std::min(desiredSpeed, kSlowTaxi);
    const int stop = GetNextStopPoint(curTaxiPoint, TaxiDirection());
    if (stop != 0) {
      float sx = 0.0f, sy = 0.0f;
      PointPosition(stop, &sx, &sy);
      const auto* other = dynamic_cast<const AircraftClass*>(AircraftAtPoint(sx, sy, false));
      // The strict comparison leaves out this aircraft itself. A slower AI aircraft's speed is
      // matched unless its own next point is a parking spot; one within 50 ft of the stop point
      // halts this aircraft in either case.
      if (other != nullptr && !IsPlayerVehicle(other) && other->GetVt() < self->GetVt()) {
        const auto* theirs = dynamic_cast<const DigitalBrain*>(other->theBrain.get());
        if (theirs == nullptr || !IsParking(theirs->curTaxiPoint)) desiredSpeed = other->GetVt();
        if (std::hypot(static_cast<float>(other->XPos()) - sx, static_cast<float>(other->YPos()) - sy) < 50.0f) {
          desiredSpeed = 0.0f;
        }
      }
    }
  }
  SimpleGroundTrack(desiredSpeed);
}
