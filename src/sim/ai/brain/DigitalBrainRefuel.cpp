// The receiving side of air refuelling: the tanker the aircraft refuels from, the end of its
// refuelling, and the station it holds behind the tanker by its place in the tanker's queue, with
// the closure law that brings it to the contact point and the ready-for-gas call.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/ConfigVars.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/CampaignSimServices.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Package.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/ai/brain/RefuelGeometry.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/airframe/AeroData.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "vortlib/joindata/GameClock.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/controllers/ControllerMessages.h"
#include "vu/base/VuTime.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr float kDefaultRadius = 50.0f;
// These distances are in feet and are fractions of a nautical mile: a half here, then a twentieth
// and a quarter for the two below.
constexpr float kWaitBehind = 3038.10546875f;
constexpr float kNextBehind = 303.810546875f;
constexpr float kLaterBehind = 1519.0527f;
constexpr float kSideStep = 200.0f;
constexpr float kFarRange = 12152.421875f;       // 2 nm
constexpr float kClearOffRange = 121.524216f;
constexpr float kAssistRange2 = 369203.39f;      // 607.6 ft squared
constexpr float kDegrees = 57.2957795f;
constexpr uint32_t kLeadLabels = 0x800, kPositionLabels = 0x20000;

// The radius spaces the aircraft in the queue, so one without a drawable still needs a usable
// value.
float RadiusOf(const AircraftClass* aircraft) {
  return aircraft->Drawable() != nullptr ? aircraft->Drawable()->Radius() : kDefaultRadius;
}

}  // namespace


int DigitalBrain::PlayerRefuelOption() {
  NotBuiltYet("PlayerOptionsClass refuelling");
  return 1;
}

// The message is addressed to the tanker and names this aircraft as the receiver. Without a game
// target or a tanker nothing is sent.
void DigitalBrain::SendReadyForGas(AircraftClass* tanker) {
  VuTargetEntity* game = LocalGameTarget();
  if (game == nullptr || tanker == nullptr) return;
  auto* message = new TankerMsg(tanker->Id(), game, true);
  message->receiver = self->Id();
  message->code = TankerCode::request2;
  VortanSendMessage(message, true);
}

// The id may name a campaign unit, in which case its lead aircraft stands for it. A non-null
// result is alive and has a DigitalBrain; RefuelStationStep relies on that when it casts the brain
// without a check.
AircraftClass* DigitalBrain::RefuelTanker() const {
  VuEntity* found = tankerId != VU_ID{} && vuDatabase != nullptr ? vuDatabase->Find(tankerId) : nullptr;
  if (auto* unit = dynamic_cast<VortanEntity*>(found); unit != nullptr && unit->IsCampaignEntity()) {
    found = CampBaseGetComponentLead(unit);
  }
  auto* tanker = dynamic_cast<AircraftClass*>(found);
  if (tanker == nullptr || tanker->IsDead() || tanker->IsExploding()) return nullptr;
  if (dynamic_cast<DigitalBrain*>(tanker->theBrain.get()) == nullptr) return nullptr;
  return tanker;
}

void DigitalBrain::SetTanker() {
  VuEntity* tanker = tankerId != VU_ID{} && vuDatabase != nullptr ? vuDatabase->Find(tankerId) : nullptr;
  if (tanker == nullptr) return;
  tankerId = tanker->Id();
  // An aircraft already taking fuel keeps its status, so naming the tanker again does not send it
  // back to waiting.
  if (refuelStatus != refRefueling) refuelStatus = refWaiting;
  atcFlags |= kRefuelForced;
}

// Position -1 together with refDone is what makes RefuelStationStep choose the clearing-off
// station. Clearing kReadyForGas lets a later refuelling make its call again.
void DigitalBrain::EndRefueling() {
  if (self->isDigital != 0) airframe->FillFuel();
  tankerPosition = -1;
  if (IsPlayerVehicle(self) && PlayerRefuelOption() != 1) airframe->fuelSwitches &= ~AirframeClass::kRefuelDoorOpen;
  moreFlags &= ~kReadyForGas;
  refuelStatus = refDone;
  airframe->flags &= ~AirframeClass::Refueling;
}

bool DigitalBrain::GetBoomAimOffset(VuEntity* tanker, float offset[3]) {
  offset[0] = offset[1] = offset[2] = 0.0f;
  auto* plane = dynamic_cast<AircraftClass*>(tanker);
  if (plane == nullptr || plane->IsDead() || plane->IsExploding()) return false;
  auto* brain = dynamic_cast<DigitalBrain*>(plane->theBrain.get());
  if (brain == nullptr) return false;
  brain->BoomAimOffset(self, offset);
  // An offset of all zeros means there is none, which is also what the early returns leave behind.
  return offset[0] != 0.0f || offset[1] != 0.0f || offset[2] != 0.0f;
}

void DigitalBrain::HoldRefuelPosition() {
  if (tankerId == VU_ID{}) {
    atcFlags &= ~(kRefuelCleared | kRefuelForced);
    FollowWaypoints();
    return;
  }
  RefuelStation station;
  // On failure nothing is steered and the stored distance and closure stay as they were. The
  // tanker id has been cleared by then, so the next call follows the waypoints unless a tanker is
  // named again.
  if (!RefuelStationStep(false, &station)) return;
  SteerToStation(station);
  ReadyForGasCall(station);
  // These are stored after the step because the closure law compares this frame with the previous
  // one; stored earlier, the closure would come out as zero.
  lastTankerDistance = station.d;
  lastClosure = station.Z;
  if (auto* brain = dynamic_cast<DigitalBrain*>(station.tanker->theBrain.get()); brain != nullptr) {
    // The tanker's place is remembered for this slot so that a later frame can measure from it
    // when the tanker has moved first.
    brain->StoreSlotTankerPosition(RefuelSlot(), station.tanker->XPos(), station.tanker->YPos(),
                                   static_cast<float>(station.tanker->ZPos()));
  }
  RefuelLabels(station);
}

int DigitalBrain::RefuelSlot() const {
  auto* unit = dynamic_cast<CampBaseClass*>(self->GetCampaignObject());
  const int slot = unit != nullptr ? unit->GetComponentSlot(self) : 0;
  // The slot is clamped because it goes into the station offsets and names this aircraft's stored
  // tanker position.
  return std::clamp(slot, 0, kFlightSlots - 1);
}

float DigitalBrain::DecelDistance() const {
  const float value = airframe->auxaeroData != nullptr ? airframe->auxaeroData->decelDistance : kDefaultDecelDistance;
  // A bad value in the data (0 or less) would divide the lead point's factor by nothing.
  return value > 0.0f ? value : kDefaultDecelDistance;
}

// Steps 2 to 9 of the station keeping (RefuelAssist shares them): false when the tanker is lost.
bool DigitalBrain::RefuelStationStep(bool assisting, RefuelStation* out) {
  if (self->Sms != nullptr && self->Sms->GetMasterArm() != SimStores::kSafe) self->Sms->SetMasterArm(SimStores::kSafe);
  AircraftClass* tanker = RefuelTanker();
  if (tanker == nullptr) {
    tankerId = VU_ID{};
    atcFlags &= ~(kRefuelCleared | kRefuelForced);
    return false;
  }
  auto* tankerBrain = static_cast<DigitalBrain*>(tanker->theBrain.get());
  RefuelStation& st = *out;
  st.tanker = tanker;
  const float r = RadiusOf(self);
  float contact[3];
  tankerBrain->ContactPoint(contact);
  // A zero in any one coordinate is taken as no contact point. The id is forgotten, but this step
  // still runs to its end with the tanker it has already found.
  if (contact[0] == 0.0f || contact[1] == 0.0f || contact[2] == 0.0f) {
    tankerId = VU_ID{};
    atcFlags &= ~kRefuelCleared;
  }
  // The receptacle offset is turned into world axes and subtracted, so C is where the aircraft's
  // own reference point must be for the receptacle to meet the contact point.
  const refuel::Vec3 receptacle = refuel::BodyToWorld(
      refuel::AxesOf(*self), {receptacleOffset[0], receptacleOffset[1], receptacleOffset[2]});
  refuel::Vec3 C = refuel::Vec3{contact[0], contact[1], contact[2]} - receptacle;
  if (self->LastUpdateTime() == vuxGameTime.load()) {
    C.x -= self->XDelta() * gMajorFrameSec;
    C.y -= self->YDelta() * gMajorFrameSec;
  }
  // This is the unit vector of the tanker's heading. At yaw 0 it is (1, 0) and the right-hand
  // vector is (0, 1), so place(-300, 200) moves the station by -300 in x and +200 in y.
  st.fx = std::cos(tanker->Yaw()), st.fy = std::sin(tanker->Yaw());
  const float rx = -st.fy, ry = st.fx;  // right of the tanker's heading
  const int s = RefuelSlot();
  const int q = tankerPosition;
  const auto Cx = static_cast<float>(C.x), Cy = static_cast<float>(C.y);
  st.distance2 = static_cast<float>((self->XPos() - C.x) * (self->XPos() - C.x) + (self->YPos() - C.y) * (self->YPos() - C.y));
  trackZ = static_cast<float>(C.z);
  // Only the horizontal station is set here; each branch adjusts trackZ for itself where it needs
  // to.
  auto place = [&](float ahead, float right) {
    trackX = Cx + ahead * st.fx + right * rx;
    trackY = Cy + ahead * st.fy + right * ry;
  };
  if (refuelStatus == refRefueling) {
    place(0.0f, 0.0f);
    // Losing place 0 ends the contact status, and the next call then picks a station by queue
    // place.
    if (q != 0) refuelStatus = refWaiting;
  } else if (refuelStatus == refDone && !(assisting && q < 0)) {
    trackZ += static_cast<float>(q) * r;
    if (q < 0) {
      const bool boomType = tanker->theAirframe->auxaeroData != nullptr && tanker->theAirframe->auxaeroData->TankerType == 1;
      // The finished aircraft is sent ahead of the contact point, further for tanker type 1.
      place(boomType ? 150.0f : 50.0f, 0.0f);
    } else {
      // Finished aircraft line up on the left: place 0 is 800 ft out and place 1 is 600 ft.
      place(static_cast<float>(q) * r - kNextBehind, -static_cast<float>(4 - q) * kSideStep);
    }
  } else if (q < 0) {
    trackZ += static_cast<float>(s) * r;
    // With no queue place yet, the flight slot spreads the aircraft half a mile back on the left:
    // slot 0 at 1000 ft, slot 3 at 400 ft.
    place(-kWaitBehind, -static_cast<float>(4 - s) * kSideStep - kSideStep);
  } else {
    trackZ += static_cast<float>(q) * r;
    // Queued aircraft stand on the right, 200 ft further out per place. With place 2, slot 1 and a
    // radius of 50, the station is 100 - 1519 = -1419 ft along the heading and 400 ft right; slot
    // 2 or higher would stand at about -204 ft.
    const float behind = s < q ? kLaterBehind : kNextBehind;
    place(static_cast<float>(q) * r - behind, static_cast<float>(q) * kSideStep);
  }
  if (assisting && st.distance2 > kAssistRange2) {
    atcFlags &= ~kRefuelForced;
    FlightClass* flight = Flight();
    // When assisting from beyond 607.6 ft, the tanker assigned to the package replaces the current
    // id, or an empty id if there is no package. The rest of this step still uses the tanker found
    // above.
    const auto* package = flight != nullptr ? dynamic_cast<PackageClass*>(flight->FindPackage()) : nullptr;
    tankerId = package != nullptr ? package->GetTankerId() : VU_ID{};
  }
  // 6. The lead point ahead of the station along the tanker's heading.
  const refuel::Vec3 toStation{trackX - self->XPos(), trackY - self->YPos(), trackZ - self->ZPos()};
  // N is the distance to the station along the aircraft's own nose, and is negative once the
  // station lies behind it.
  st.N = static_cast<float>(refuel::WorldToBody(refuel::AxesOf(*self), toStation).x);
  const float decel = DecelDistance();
  float lead = kNm;
  st.shortened = st.N <= decel;
  // The lead shrinks as the station nears. At half the deceleration distance the factor is 0.5 +
  // 0.25 = 0.75 nm; at a fifth or less it stays at 0.45 nm.
  if (st.shortened) lead = std::clamp(st.N / decel + 0.25f, 0.45f, 1.0f) * kNm;
  st.leadX = trackX + lead * st.fx, st.leadY = trackY + lead * st.fy;
  // 7. Closure on the tanker.
  double tx = tanker->XPos(), ty = tanker->YPos();
  float tz = static_cast<float>(tanker->ZPos());
  // If the tanker has already been updated and this aircraft has not, their positions belong to
  // different frames. The position stored for this slot is used instead, or the tanker's last move
  // would show up as false closure.
  if (self->LastUpdateTime() < tanker->LastUpdateTime()) tankerBrain->SlotTankerPosition(s, &tx, &ty, &tz);
  st.d = static_cast<float>(std::hypot(tx - self->XPos(), ty - self->YPos()));
  const float dt = gMajorFrameSec > 0.0f ? gMajorFrameSec : 1.0f;
  // Z is positive while closing: from 1000 ft to 998 ft in 0.1 s gives 20 ft/s.
  st.Z = -(st.d - lastTankerDistance) / dt;
  // The wanted closure falls in proportion to the distance left. At N = 500 it is 14.4, so an
  // actual closure of 10 leaves e = 4.4.
  const float M = 0.0288f * st.N;
  const float e = M - st.Z;
  // 8. and 9. The speed.
  const float own = self->GetKias(), tankerSpeed = tanker->GetKias();
  float speed = std::min(own + ClosureSpeedChange(e, st.N, st.Z, M, own - tankerSpeed), tankerSpeed + 60.0f);
  // Overshooting the station by more than 20 ft starts a fall back at 5 knots below the tanker,
  // which lasts until the station is more than 50 ft ahead. The gap between the two limits stops
  // the speed from switching back and forth.
  if ((q == 0 && st.N < -20.0f) || fallingBack) {
    fallingBack = true;
    speed = tankerSpeed - 5.0f;
    if (st.N > 50.0f) fallingBack = false;
  }
  // The speed choices run in rising priority: this one replaces both the closure law and the fall
  // back, and the clearing-off case below replaces it in turn.
  if (st.d > kFarRange) {
    const float reference = airframe->inputData != nullptr ? airframe->inputData[10] : own;
    speed = 0.8f * reference;
  }
  if (refuelStatus == refDone && q < 1 && st.d < kClearOffRange) {
    speed = tankerSpeed - 5.0f;
    trackZ = tz + 50.0f;
  }
  st.speed = speed;
  MachHold(speed, own, 0);
  return true;
}

// The speed change (knots) of the closure law for the error e = M - Z.
float DigitalBrain::ClosureSpeedChange(float e, float N, float Z, float M, float overTanker) const {
  // The rules run in order and a later one may overwrite an earlier one, so their sequence is part
  // of the law. With N = 500, M = 14.4, Z = 10, last closure 9, 10 knots over the tanker and a
  // 0.05 s frame, a goes 4.4, 1, 0 and ends at -1, because closure is already building. With a
  // last closure of 11 it ends at 10 instead.
  float a = e;
  if (a > 5.0f && N < 700.0f) {
    a = 5.0f;
  } else if (a > 10.0f) {
    a = 10.0f;
  } else if (a < 0.0f && N > 10.0f) {
    // Beyond 10 ft a speed cut is doubled: an error of -3 asks for -6 knots.
    a = 2.0f * a;
  }
  if (a > 0.0f && Z > 0.0f && M < 40.0f && M - lastClosure > e && Z > 0.75f * M && overTanker > 4.0f) a = -2.0f;
  if (N > 9.0f && N < 30.0f && Z < M && e > 1.0f) {
    a = 1.0f;
  } else if (N > 30.0f && Z > 0.0f) {
    if (Z < 10.0f && Z < M && e > 1.0f && e < 15.0f) {
      a = 2.0f;
    } else if (Z < M && e < 15.0f) {
      a = 1.0f;
    }
  }
  if (a > 0.0f && Z > 0.0f && Z > (gMajorFrameSec + 1.0f) * lastClosure && e < 10.0f) a = 0.0f;
  if (a > 0.0f && M < 12.0f && Z > lastClosure && M < Z + 1.0f) a = 0.0f;
  // Near the station, with almost no closure, at least one knot is added so that the approach does
  // not die out short of the contact point.
  if (a < 1.0f && Z < 1.2f && M < 1.2f && (Z < M - 0.2f || N > 13.0f)) a = 1.0f;
  if (a > -1.0f && a <= 1.0f && N > 9.0f && Z > 3.0f && M < 25.0f && Z > lastClosure && Z > 0.5f * M) a = -1.0f;
  if (a < 3.0f && N > 400.0f && M > 10.0f && Z < M && Z < lastClosure) a = 10.0f;
  // This has the last word and replaces even a cut. M above 10 means N above about 347 ft, so it
  // acts between there and 700 ft when closure is fading.
  if (M > 10.0f && N < 700.0f && Z < M + 5.0f && Z < lastClosure) a = 10.0f;
  return a;
}

// The roll command divided by the time compression; paused (compression 0) it is no command.
float DigitalBrain::CompressedRoll(float command) const {
  // The value is loaded once, so the number tested is the number divided by.
  const int compression = gTimeCompression.load();
  return compression > 0 ? command / static_cast<float>(compression) : 0.0f;
}

// 10. Steering toward the station (at the boom) or the lead point.
void DigitalBrain::SteerToStation(const RefuelStation& st) {
  const int q = tankerPosition;
  const refuel::Axes own = refuel::AxesOf(*self);
  auto body = [&](float x, float y) {
    // The height difference is passed as zero because height is left to the pitch command.
    return refuel::WorldToBody(own, {x - self->XPos(), y - self->YPos(), 0.0});
  };
  const float dz = trackZ - static_cast<float>(self->ZPos());
  if (q == 0 && refuelStatus != refDone) {
    const refuel::Vec3 b = body(trackX, trackY);
    // A tanker banked by more than 5 degrees is turning, so the roll gain goes up to stay with it.
    const float factor = std::fabs(st.tanker->Roll()) * kDegrees > 5.0f ? 3.0f : 2.5f;
    rStick = CompressedRoll(RollToPoint(static_cast<float>(b.x), static_cast<float>(b.y)) * factor);
    // The pitch distance is kept at 150 or more, even when the station is behind.
    pStick = PitchToAltitude(dz, std::max(st.N, 0.0f) + 150.0f);
  } else if (refuelStatus == refDone && st.d < kClearOffRange) {
    const refuel::Vec3 b = body(trackX, trackY);
    rStick = CompressedRoll(RollToPoint(static_cast<float>(b.x), static_cast<float>(b.y)) * 2.5f);
    pStick = PitchToAltitude(dz, 5000.0f);
  } else {
    // Aiming at a point well ahead of the station draws the aircraft onto the tanker's heading as
    // it closes, where aiming at the station itself would call for sharp turns close in.
    const refuel::Vec3 b = body(st.leadX, st.leadY);
    rStick = CompressedRoll(RollToPoint(static_cast<float>(b.x), static_cast<float>(b.y)));
    pStick = PitchToAltitude(dz, 5000.0f);
  }
  // The limit comes after the gains, which can push the command past full stick.
  rStick = std::clamp(rStick, -1.0f, 1.0f);
}

// 11. At the boom and close behind the contact point the door opens and the aircraft calls ready.
void DigitalBrain::ReadyForGasCall(const RefuelStation& st) {
  if (tankerPosition == 0 && st.N > -30.0f && st.N < 300.0f && st.d < 300.0f) {
    airframe->fuelSwitches |= AirframeClass::kRefuelDoorOpen;
    // The door opens from 300 ft but the call waits for 50 ft. The flag lets it go out once;
    // leaving the window shuts the door without clearing the flag, so coming back in does not
    // repeat the call.
    if (st.N < 50.0f && (moreFlags & kReadyForGas) == 0) {
      moreFlags |= kReadyForGas;
      SendReadyForGas(st.tanker);
    }
  } else {
    airframe->fuelSwitches &= ~AirframeClass::kRefuelDoorOpen;
  }
}

void DigitalBrain::RefuelLabels(const RefuelStation& st) {
  const auto bits = static_cast<uint32_t>(g_nShowDebugLabels);
  char label[96];
  if ((bits & kLeadLabels) != 0) {
    // A leading D marks a lead point inside the deceleration distance. The last number is internal
    // and external fuel together.
    std::snprintf(label, sizeof label, st.shortened ? "D %3.2f %5.1f %6.1f" : "%3.2f %5.1f %6.1f", self->GetKias(),
                  st.N, airframe->fuel + airframe->externalFuel);
    ShowLabel(label);
  }
  if ((bits & kPositionLabels) != 0) {
    // The three offsets are tanker minus own position in world axes, not along the tanker's
    // heading.
    std::snprintf(label, sizeof label, "P%d R%d TD %.2f %.2f %.2f", tankerPosition, refuelStatus,
                  static_cast<float>(st.tanker->XPos() - self->XPos()), static_cast<float>(st.tanker->YPos() - self->YPos()),
                  static_cast<float>(st.tanker->ZPos() - self->ZPos()));
    ShowLabel(label);
  }
}
