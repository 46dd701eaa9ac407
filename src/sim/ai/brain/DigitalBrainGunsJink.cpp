// The guns jink: with a hostile fighter close behind and about to bring its gun to bear, a cycle
// of a hard roll to a bank that takes the aircraft out of its plane and a two-second pull, begun
// again while the attacker stays within 4,000 ft.
#include <algorithm>
#include <cmath>

#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/messages/base/VortanSendMessage.h"

namespace {

constexpr float kRadiansPerDegree = 0.01745329f;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kCheckRange = 4500.0f, kJinkRange = 4000.0f;
constexpr int32_t kHostileFlag = 0x40;
constexpr int kWarRelation = 5;
constexpr int kExemptType = 8;
// A side that never brings its nose to bear (its angle not closing).
constexpr float kNeverBears = 10000.0f;

float Deg(float degrees) { return degrees * kRadiansPerDegree; }

// Seconds (scaled by the frame time) until the angle closes to nothing at its rate; none when it
// does not close, and at once within 13 degrees.
float TimeToBear(float angle, float rate, float frameTime) {
  if (std::fabs(angle) < Deg(13.0f)) return 0.0f;
  if (rate == 0.0f || (angle > 0.0f) == (rate > 0.0f)) return kNeverBears;
  return std::fabs(angle / rate) * frameTime;
}

}  // namespace

bool DigitalBrain::JinkCheckGeometry(const SimTargetLocalData& data) const {
  const float five = Deg(5.0f);
  bool onGunLine = std::fabs(data.azFrom) < Deg(15.0f);
  if (!onGunLine) {
    const float d = data.range / kCheckRange;
    if (data.azFrom > five && data.azFromDot < 0.0f) {
      onGunLine = data.azFrom + data.azFromDot * d < five;
    } else if (data.azFrom < -five && data.azFromDot > 0.0f) {
      onGunLine = data.azFrom + data.azFromDot * d > -five;
    }
  }
  return onGunLine && data.elFrom >= Deg(-10.0f) && data.elFrom <= Deg(4.0f);
}

void DigitalBrain::GunsJinkCheck() {
  if (curMode == GunsJinkMode) return;
  const SimTargetLocalData* data = AirData();
  const auto* attacker = data != nullptr ? dynamic_cast<const AircraftClass*>(targetEntry->BaseData()) : nullptr;
  if (attacker == nullptr) return;
  const bool hostile = attacker->IsSetFlag(kHostileFlag) || TeamRelations(self->GetTeam(), attacker->GetTeam()) == kWarRelation;
  if (!hostile || data->range >= kCheckRange) return;
  jinkState = -1;
  if (!JinkCheckGeometry(*data)) return;
  const float frameTime = SimFrameTimeSeconds();
  const float theirs = TimeToBear(data->ataFrom, data->ataFromDot, frameTime);
  const float mine = TimeToBear(data->ata, data->ataDot, frameTime);
  if (theirs <= mine) AddMode(GunsJinkMode);
}

float DigitalBrain::JinkBankFor(const SimTargetLocalData& data) const {
  const float roll = self->Roll();
  float bank = 0.0f;
  if (data.ata <= Deg(90.0f)) {
    bank = roll + (data.droll >= 0.0f ? data.droll - Deg(90.0f) : data.droll + Deg(90.0f));
  } else {
    const auto* attacker = dynamic_cast<const VortanEntity*>(targetEntry->BaseData());
    const bool inPlane = attacker != nullptr && std::fabs(WrapPi(attacker->Yaw() - self->Yaw())) < Deg(15.0f) &&
                         std::fabs(attacker->Pitch() - self->Pitch()) < Deg(15.0f) &&
                         std::fabs(WrapPi(attacker->Roll() - roll)) < Deg(15.0f);
    float turn = data.droll > 0.0f ? Deg(-70.0f) : Deg(70.0f);
    if (inPlane && data.droll >= 0.0f && data.az > 0.0f) turn = Deg(90.0f);
    if (inPlane && data.droll < 0.0f && data.az < 0.0f) turn = Deg(-90.0f);
    bank = roll + turn;
  }
  // Slow: a bank near level would not take the aircraft out of the gun's plane.
  if (self->GetKias() <= 0.8f * refSpeed && std::fabs(bank) < Deg(45.0f)) bank += std::copysign(Deg(30.0f), bank);
  return WrapPi(bank);
}

void DigitalBrain::JinkPull() {
  const float most = airframe != nullptr ? airframe->curMaxGs : maxGs;
  stickCmd(std::max(0.8f * most, maxGs), most, kGClamped);
}

void DigitalBrain::GunsJink() {
  const SimTargetLocalData* data = AirData();
  const auto* attacker = data != nullptr ? dynamic_cast<const VortanEntity*>(targetEntry->BaseData()) : nullptr;
  if (attacker == nullptr || attacker->IsDead() || data->range > kJinkRange) {
    jinkState = -1;
    return;
  }
  MachHold(refSpeed, self->GetKias(), 0);
  const bool exempt = CombatClassOf(self) == kExemptType;
  if (jinkState == -1) {
    if (self->GetKias() < 0.85f * refSpeed && !exempt) StoresReaction();
    ResetManeuverLimits();
    jinkBank = JinkBankFor(*data);
    jinkState = 0;
  }
  if (!exempt) SetMaxRoll(190.0f);
  if (jinkState == 0 && pullupFlag == 0) {
    stickCmd(-2.0f, maxGs, kGClamped);
    const float left = RollCmd(4.0f * WrapPi(jinkBank - self->Roll()) * kDegreesPerRadian);
    JinkPull();
    if (std::fabs(left) < 5.0f) {
      jinkState = 1;
      RollCmd(0.5f);
    }
  } else {
    JinkPull();
    ++jinkState;
    const float frameRate = 1.0f / std::max(SimFrameTimeSeconds(), 0.001f);
    if (static_cast<float>(jinkState) > 2.0f * frameRate + 1.0f) {
      ResetManeuverLimits();
      jinkState = -1;
      return;
    }
  }
  AddMode(GunsJinkMode);
}
