// The close-in fight's decision tree (which point to fly, at what altitude and speed), its speed
// choices, the engagement of a threat that attacked, and the small helpers the close-in
// maneuvers share: the air target's data, their labels and the reset of the maneuver limits.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "app/ConfigVars.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/entities/VortanEntity.h"

namespace {

constexpr float kRadiansPerDegree = 0.01745329f;
constexpr float kKnotsPerFps = 0.592474f;
// Feet, at about 6076.2 to the nautical mile, the unit in which the target data's range is
// compared.
constexpr float kOneAndHalfNm = 9114.32f, kSixNm = 36457.27f, kFifteenNm = 91143.16f;
constexpr float kTwoNm = 12152.42f, kFiveNm = 30381.05f, kEightNm = 48609.69f;
constexpr float kThreatSeconds = 10.0f;
// The Lufbery detector: both noses well off each other with the range barely moving, this long.
constexpr VU_TIME kStuckMs = 10000;

float Deg(float degrees) { return degrees * kRadiansPerDegree; }

}  // namespace

// A result other than null also guarantees that targetEntry and its entity exist, which
// RollAndPull and RollAndPullSpeed rely on when they use targetEntry without another check.
const SimTargetLocalData* DigitalBrain::AirData() const {
  return targetEntry != nullptr && targetEntry->BaseData() != nullptr ? targetEntry->LocalData() : nullptr;
}

// The text is always stored in closeInLabel, but drawn only if its bit is set in the debug setting
// and the aircraft has a drawable. Text that is too long is cut to the buffer.
void DigitalBrain::CloseInLabel(uint32_t bit, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(closeInLabel, sizeof closeInLabel, format, args);
  va_end(args);
  SimDrawable* drawable = self->Drawable();
  if ((static_cast<uint32_t>(g_nShowDebugLabels) & bit) == 0 || drawable == nullptr) return;
  char shown[kLabelSize];
  std::snprintf(shown, sizeof shown, "%s %s", LabelName().c_str(), closeInLabel);
  drawable->SetLabel(shown);
}

// Puts the G and roll limits back after a maneuver has changed them; the G limit comes from the
// aircraft type's data.
void DigitalBrain::ResetManeuverLimits() {
  if (airframe == nullptr) return;
  airframe->maxGs = airframe->TypeInput(AeroInput::maxGs);
  airframe->ResetMaxRoll();
}

bool DigitalBrain::IsStuck() {
  const SimTargetLocalData* data = AirData();
  const bool circling = data != nullptr && data->range < 3000.0f && std::fabs(data->rangeDot) < 50.0f &&
                        data->ata > Deg(45.0f) && data->ata < Deg(135.0f) && data->ataFrom > Deg(45.0f) &&
                        data->ataFrom < Deg(135.0f);
  const VU_TIME now = gSimElapsedMs.load();
  // One call outside the pattern clears the clock, so the ten seconds must be unbroken. Zero means
  // that the clock is not running; started at 50000, it reports stuck from 60000 on.
  if (!circling) {
    stuckSince = 0;
    return false;
  }
  if (stuckSince == 0) stuckSince = now;
  return now - stuckSince >= kStuckMs;
}

// Returns true when it has flown the fight for this frame. A threat that passes the check is
// fought for ten seconds before it is checked again; one that fails is dropped.
bool DigitalBrain::ThreatEngage() {
  // The timer also holds off the reaction to a pointed-out threat: it runs down every frame.
  threatHoldOff = std::max(threatHoldOff - SimFrameTimeSeconds(), 0.0f);
  if (threatEntry == nullptr) return false;
  // While the timer runs, the threat's state and range are not looked at.
  if (threatHoldOff > 0.0f) {
    WvrEngage();
    return true;
  }
  const auto* threat = dynamic_cast<const VortanEntity*>(threatEntry->BaseData());
  const SimTargetLocalData* data = threatEntry->LocalData();
  // The threat must also be the current target. Campaign units count only when they are not
  // aggregated.
  const bool present = threat != nullptr && !threat->IsDead() && threatEntry == targetEntry && data != nullptr &&
                       (!threat->IsCampaignEntity() || !threat->IsAggregate());
  // Inside 5 miles the threat counts whatever its heading; from 5 to 8 only if its nose is within
  // 90 degrees of this aircraft. At 6 miles and 120 degrees it is dropped, at 4 miles it is
  // fought.
  if (present && data->range < kEightNm && (data->range < kFiveNm || data->ataFrom <= Deg(90.0f))) {
    threatHoldOff = kThreatSeconds;
    WvrEngage();
    return true;
  }
  // The entry holds a reference that is given back here, and the pointer is cleared at once so
  // that it is neither used nor released again.
  threatEntry->Release();
  threatEntry = nullptr;
  threatHoldOff = 0.0f;
  return false;
}

void DigitalBrain::RollAndPull() {
  // Avoiding the ground comes before the fight: no tracking or speed choice is made in such a
  // frame.
  if (pullupFlag == 1) {
    GroundCollisionCheck();
    return;
  }
  const SimTargetLocalData* data = AirData();
  const auto* target = data != nullptr ? dynamic_cast<const VortanEntity*>(targetEntry->BaseData()) : nullptr;
  if (target == nullptr) return;
  const float ref = refSpeed, k = self->GetKias(), range = data->range;
  const float tz = static_cast<float>(target->ZPos());
  SetTrackPoint(static_cast<float>(target->XPos()), static_cast<float>(target->YPos()), tz);
  // Wrapped so that headings of 350 and 10 degrees differ by 20, not 340.
  const float headingDifference = std::fabs(WrapPi(target->Yaw() - self->Yaw()));
  const auto abeam = [](float a) { return a > Deg(55.0f) && a < Deg(125.0f); };
  if (range <= 500.0f && headingDifference < Deg(30.0f) && abeam(data->ata) && abeam(data->ataFrom)) {
    CloseInLabel(kRollAndPullLabels, data->ataFrom > Deg(140.0f) ? "R&P slow fly comp behind 3/9"
                                                                 : "R&P slow fly comp not behind 3/9");
    AutoTrack(maxGs);
    MachHold(0.36f * ref, k, 0);
    return;
  }
  // Defensive or neutral: the target is behind the wing line and its nose is nearer to this
  // aircraft than ours is to it. At 45 degrees or more off its nose it is not yet a direct threat.
  if (data->ata > data->ataFrom && data->ata > Deg(90.0f)) {
    if (data->ataFrom >= Deg(45.0f)) {
      CloseInLabel(kRollAndPullLabels, "R&P Neutral");
      AutoTrack(maxGs);
      RollAndPullSpeed();
      return;
    }
    // Range shrinks while closing, hence the sign: -150 feet per second is about 89 knots of
    // closure.
    const float closure = -data->rangeDot * kKnotsPerFps;
    // Altitude is the negative of z throughout, so this asks for more than 3000 feet of height.
    if (-self->ZPos() > 3000.0f && data->ata >= Deg(150.0f) && range < 2000.0f && closure > 70.0f) {
      // Slowed hard so that the attacker flies past; the present turn is kept.
      CloseInLabel(kRollAndPullLabels, "R&P Defensive OVERSHOOT");
      MachHold(0.36f * ref, k, 0);
      return;
    }
    if (-tz > 5000.0f && range > 1000.0f && data->ataFrom >= Deg(15.0f) && k <= 0.9f * ref &&
        self->Pitch() < Deg(-5.0f)) {
      CloseInLabel(kRollAndPullLabels, "R&P Defens. NOT IMMED. THREATND");
      AutoTrack(maxGs);
      // Above 2 G the pull is eased off after AutoTrack, so this is the later of the two orders,
      // while the speed is rebuilt.
      if (airframe != nullptr && airframe->nzcgb > 2.0f) stickCmd(-1.0f, maxGs, kGClamped);
      MachHold(1.05f * ref, k, 1);
      return;
    }
    CloseInLabel(kRollAndPullLabels, "R&P Defensive IMMED. THREATENED");
    AutoTrack(maxGs);
    RollAndPullSpeed();
    return;
  }
  // Offensive: the altitude and the speed by the range.
  const bool sideOn = data->ataFrom > Deg(55.0f);
  if (range < kOneAndHalfNm) {
    trackZ = tz;
    if (!sideOn) {
      CloseInLabel(kRollAndPullLabels, "R&P behind range < 1.5");
      AutoTrack(maxGs);
      RollAndPullSpeed();
      return;
    }
    const SimStores* stores = self->GetSMS();
    // A gun without rounds counts as no gun, and so do missing stores.
    const bool gun = stores != nullptr && stores->HasGun() && stores->GunHasRounds();
    if (range < 3250.0f && !gun) {
      CloseInLabel(kRollAndPullLabels, "R&P behind range %.2f slowing", range / kNm);
      MachHold(0.36f * ref, k, 0);
      AutoTrack(maxGs);
      return;
    }
    CloseInLabel(kRollAndPullLabels, "R&P behind range %.2f", range / kNm);
    AutoTrack(maxGs);
    RollAndPullSpeed();
    return;
  }
  if (range < kSixNm) {
    // Subtracting from z raises the track point: a target at 800 feet is approached at 2800, one
    // at 10000 at 10500.
    trackZ = tz - (-tz < 1000.0f ? 2000.0f : 500.0f);
    CloseInLabel(kRollAndPullLabels, "R&P behind range < 6.0");
    MachHold(1.05f * ref, k, 1);
    AutoTrack(maxGs);
    return;
  }
  // Leads the target's altitude by half its ZDelta: a value of -100, a climb, puts the point 50
  // feet higher.
  trackZ = tz + 0.5f * target->ZDelta();
  if (range > kFifteenNm) {
    CloseInLabel(kRollAndPullLabels, "R&P behind range > 15.0");
    MachHold(sideOn ? 1.4f * ref : ref, k, 0);
  } else if (sideOn) {
    CloseInLabel(kRollAndPullLabels, "R&P behind range > 6.0");
    MachHold(1.2f * ref, k, 1);
  } else {
    CloseInLabel(kRollAndPullLabels, "R&P behind range > 6.0");
    // Each nose is within 15 degrees of the other aircraft.
    const bool nose = data->ata <= Deg(15.0f) && data->ataFrom <= Deg(15.0f);
    MachHold(nose ? 2.0f * ref : ref, k, nose ? 1 : 0);
  }
  AutoTrack(maxGs);
}

void DigitalBrain::RollAndPullSpeed() {
  const SimTargetLocalData* data = AirData();
  if (data == nullptr) return;
  // Close in, the distance governs the speed; the turn comparison below serves only longer ranges.
  if (data->range <= 1800.0f || (data->range <= 2500.0f && data->ata <= Deg(45.0f) && data->ataFrom >= Deg(90.0f))) {
    CloseOnTarget();
    return;
  }
  const auto* target = dynamic_cast<const AircraftClass*>(targetEntry->BaseData());
  const float k = self->GetKias();
  // A target that is not an aircraft is handled like one that is not pulling.
  if (target == nullptr || target->PitchDelta() <= 0.1f) {
    if (data->ataFrom >= Deg(90.0f)) {
      CloseOnTarget();
    } else {
      MachHold(refSpeed, k, 0);
    }
    return;
  }
  const bool targetStraight = std::fabs(target->YawDelta()) < 0.025f;
  const bool ownStraight = std::fabs(self->YawDelta()) < 0.025f;
  // Tested first, so it also decides when both fly straight.
  if (ownStraight) {
    VerticalFightSpeed();
  } else if (targetStraight) {
    MachHold(refSpeed, k, 1);
  } else if ((target->YawDelta() > 0.0f) != (self->YawDelta() > 0.0f)) {
    MachHold(0.6f * refSpeed, k, 0);
  } else {
    MachHold(refSpeed, k, 1);
  }
}

// Turns the distance still to close into a wanted closure and corrects the present speed by the
// difference. The goal is 1600 feet from the target, or 7600 when its nose is within 90 degrees of
// this aircraft.
void DigitalBrain::CloseOnTarget() {
  const SimTargetLocalData* data = AirData();
  if (data == nullptr) return;
  const float range = data->range, k = self->GetKias();
  const float d = range - 1600.0f - (data->ataFrom < Deg(90.0f) ? 6000.0f : 0.0f);
  const float closure = -data->rangeDot * kKnotsPerFps;
  // Allows 50 knots per 1000 feet, less five feet for each knot of closure. At 5600 feet, 120
  // degrees off its nose and closing at 100 knots, d is 4000 and s is 175; taking off the present
  // closure leaves 75 knots to add.
  float s = std::clamp((d - 5.0f * closure) / 1000.0f * 50.0f, -350.0f, 1000.0f);
  // Must come before the subtraction, since it limits the wanted closure and not the change in
  // speed.
  if (range < 2500.0f) s = std::min(s, 30.0f);
  s -= closure;
  float speed = k + s;
  // When slowing, the reference speed is a ceiling inside 5000 feet. When speeding up, it is one
  // beyond two miles unless the target is drawing away.
  if (s <= 0.0f) {
    if (range < 5000.0f) speed = std::min(speed, refSpeed);
  } else if (range > kTwoNm && data->rangeDot <= 0.0f) {
    speed = std::min(speed, refSpeed);
  }
  MachHold(speed, k, 0);
}

void DigitalBrain::VerticalFightSpeed() {
  const float k = self->GetKias(), pitch = self->Pitch();
  // The default order, which stands when the nose is rising and pitch lies between -45 and 85
  // degrees; the cases below replace it with a later call.
  MachHold(1.05f * refSpeed, k, 0);
  const float pitchRate = airframe != nullptr ? airframe->q : self->PitchDelta();
  if (pitchRate <= 0.0f) {
    MachHold(refSpeed, k, pitch <= Deg(-30.0f) ? 1 : 0);
  } else if (pitch < Deg(-45.0f)) {
    MachHold(1.05f * refSpeed, k, 1);
  } else if (pitch > Deg(85.0f)) {
    MachHold(refSpeed, k, 0);
  }
}
