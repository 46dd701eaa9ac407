// AircraftClass: the control surfaces' angles for the model (radians; the type's data give them in
// degrees), scaled by k = 100 / max(vcas, 100) so that they deflect less at speed, and the two
// leading-edge flaps with their ground, Mach, alpha, damage and lock rules.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"

namespace {

constexpr float kDegreesToRadians = 0.01745329f;
// Wing damage: a side's final bit (left, right) and the bit that holds both.
constexpr uint32_t kWingFinal[2] = {0x2, 0x10};
constexpr uint32_t kBothWingsFinal = 0x20;

// The flaps' share of their travel at a calibrated airspeed: full below the range, none above.
// A type without a range steps from full to none at maxFlapVcas.
float FlapSchedule(float maxFlapVcas, float range, float vcas) {
  if (range <= 0.0f || !std::isfinite(range)) return vcas < maxFlapVcas ? 1.0f : 0.0f;
  return std::clamp((maxFlapVcas - vcas) / range, 0.0f, 1.0f);
}

}  // namespace

void AircraftClass::AileronAndFlapAngles(float k, float* leftAileron, float* rightAileron, float* firstFlap,
                                         float* secondFlap) const {
  const AirframeClass& af = *theAirframe;
  const AuxAeroData* aux = af.auxaeroData;
  *leftAileron = *rightAileron = *firstFlap = *secondFlap = 0.0f;
  if (aux == nullptr) return;
  const float aileron = af.rstick * aux->aileronMaxAngle * k * kDegreesToRadians;
  *leftAileron = aileron;
  *rightAileron = -aileron;
  float flap = 0.0f;
  if (aux->hasTef == 1) {
    flap = af.tefCmd * kDegreesToRadians;
  } else if (aux->hasTef == 2 || aux->hasTef == 3) {
    const float gear = aux->flapGearRelative != 0 && altFlapsSwitch == 0 ? std::max(af.gearPos, 0.0f) : 1.0f;
    flap = FlapSchedule(aux->maxFlapVcas, aux->flapVcasRange, af.vcas) * aux->tefMaxAngle * kDegreesToRadians * gear;
  }
  *firstFlap = *secondFlap = flap;
}

void AircraftClass::ElevatorAngles(float k, float* left, float* right) const {
  const AirframeClass& af = *theAirframe;
  const AuxAeroData* aux = af.auxaeroData;
  *left = *right = 0.0f;
  if (aux == nullptr) return;
  const float scale = aux->elevonMaxAngle * k * kDegreesToRadians;
  if (aux->elevatorRoll == 0) {
    *left = *right = std::clamp(af.pstick, -1.0f, 1.0f) * scale;
    return;
  }
  *left = std::clamp(af.pstick - af.rstick, -1.0f, 1.0f) * scale;
  *right = std::clamp(af.rstick + af.pstick, -1.0f, 1.0f) * scale;
}

float AircraftClass::RudderAngle(float k) const {
  const AirframeClass& af = *theAirframe;
  const AuxAeroData* aux = af.auxaeroData;
  return aux != nullptr ? aux->rudderMaxAngle * af.ypedal * k * kDegreesToRadians : 0.0f;
}

void AircraftClass::UpdateLeadingEdge() {
  AirframeClass& af = *theAirframe;
  const AuxAeroData* aux = af.auxaeroData;
  if (aux == nullptr) return;
  if (aux->hasLef == 4) {
    if (af.tefCmd > 0.0f) {
      af.LEFMax();
    } else {
      af.LEFClose();
    }
  }
  if (aux->hasLef == 1 || aux->hasLef == 4) {
    leadingEdge[0] = leadingEdge[1] = af.lefCmd * kDegreesToRadians;
    return;
  }
  const bool realisticFm = IsRealisticAvionics() && g_bNewFm;
  if (!af.IsSet(AirframeClass::InAir)) {
    leadingEdge[0] = leadingEdge[1] = aux->lefGround * kDegreesToRadians;
  } else if (!g_bNewFm && af.mach > aux->lefMaxMach) {
    leadingEdge[0] = leadingEdge[1] = 0.0f;
  } else if (aux->hasLef == 2) {
    const float angle = std::min(aux->lefMaxAngle, af.alpha);
    leadingEdge[0] = leadingEdge[1] = angle > 0.0f ? angle * kDegreesToRadians : 0.0f;
    if (realisticFm && g_bNewDamageEffects) {
      const float first = LeadingEdgeAngle(0), second = LeadingEdgeAngle(1);
      leadingEdge[0] = first;
      leadingEdge[1] = second;
    }
  } else {
    // Past the Mach limit the schedule would turn negative; the flaps stay in.
    const float share = std::clamp((aux->lefMaxMach - af.mach) / 0.2f, 0.0f, 1.0f);
    leadingEdge[0] = leadingEdge[1] = aux->lefMaxAngle * share * kDegreesToRadians;
  }
  if (lefLockSwitch != 0 && realisticFm) {
    const bool complex = (acFlags & kComplexModel) != 0;
    leadingEdge[0] = GetDOFValue(complex ? 9 : 22);
    leadingEdge[1] = GetDOFValue(complex ? 10 : 21);
  }
}

float AircraftClass::LeadingEdgeAngle(int side) const {
  side = std::clamp(side, 0, 1);
  if ((damageFlags & (kWingFinal[side] | kBothWingsFinal)) != 0) return wingDamage[side];
  if (lefLockSwitch != 0) {
    const bool complex = (acFlags & kComplexModel) != 0;
    const int dof = complex ? (side == 0 ? 9 : 10) : (side == 0 ? 22 : 21);
    return GetDOFValue(dof);
  }
  return leadingEdge[side];
}
