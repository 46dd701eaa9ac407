// AircraftClass: construction, the start values, clean-up and the accessors.
#include <cmath>
#include <cstdlib>

#include "app/log/NotBuiltYet.h"
#include "platform/Rand.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimStores.h"
#include "vortlib/VortanLibrary.h"

bool gPlayerHasBeenAirborne = false;

namespace {

constexpr int32_t kDogfightHoldFlag = 0x2;

// base + rand % span.
int Draw(int base, int span) { return base + platform::Rand() % span; }

}  // namespace

AircraftClass::AircraftClass(int flag, uint16_t typeId) : SimVehicleClass(typeId) {
  counterMeasureStation[2].count = counterMeasureStation[1].count;
  InitLocalData(flag);
}

// The qualified name fixes the call to this class's clean-up. It may run after an earlier explicit
// Cleanup, which is why the pointers there are tested and emptied.
AircraftClass::~AircraftClass() { AircraftClass::Cleanup(); }

void AircraftClass::InitLocalData(int flag) {
  isDigital = flag;
  autopilotType = kCombatAP;
  lastapType = kAltitudeHold;
  mainPower = kMainPowerOff;
  currentPower = kPowerNone;
  powerSwitches = 0;
  powerSource = 0;
  // This drops the type bits too, kF16Type among them, so they have to be set after this method;
  // F16Lights and BreakUp depend on that one.
  acFlags = 0;
  ewsMode = ewsProgram = 0;
  rfSwitch = kRFNormal;
  avtrSwitch = 4;
  avtrTimer = 0.0f;
  radarAltState = 0;
  ejectRequest = 0;
  ejectTimer = 1.0f;
  ejecting = 0;
  jettisonRequest = 0;
  jettisonTimer = 1.0f;
  jettisonNow = 0;
  gLoadEffect = 0.0f;
  gAccumulator = 0.0f;
  frameCounter = 0;
  strikeCallDone = 0;
  UnSetFlag(SimFlag::ejected);
  for (uint32_t& stamp : timeStamps) stamp = gSimElapsedMs.load();
  brainReactionMs[0] = 500;
  const float r = static_cast<float>(platform::Rand());
  // Maps the draw of 0 to 32767 onto 1000 to 4000 ms; 16384 gives about 2500.
  brainReactionMs[1] = static_cast<uint32_t>(std::lround((r * 3.0f / 32767.0f + 1.0f) * 1000.0f));
  if (LocalGameType() == GameType::dogfight) UnSetFlag(kDogfightHoldFlag);
  // Per stage: two speed margins, a G margin and a further one.
  static constexpr int kBases[3][4] = {{60, 60, 5, 18}, {91, 91, 11, 23}, {122, 122, 17, 28}};
  static constexpr int kSpans[4] = {30, 30, 5, 4};
  for (int stage = 0; stage < 3; ++stage) {
    // The bases lie further apart than the spans, so each stage's margins exceed those of the
    // stage before whatever is drawn: the first speed margin falls in 60 to 89, then 91 to 120,
    // then 122 to 151.
    for (int i = 0; i < 4; ++i) stageMargins[stage][i] = Draw(kBases[stage][i], kSpans[i]);
  }
  currentMargins[0] = static_cast<float>(stageMargins[0][0]);
  currentMargins[1] = static_cast<float>(stageMargins[0][1]);
  // The last two margins are drawn in tenths, so a 7 becomes 0.7; the speed margins above are
  // taken whole.
  currentMargins[2] = static_cast<float>(stageMargins[0][2]) / 10.0f;
  currentMargins[3] = static_cast<float>(stageMargins[0][3]) / 10.0f;
  SetEWSMode(0);
  // The draw of 0 to 8 gives 420 to 900 in steps of 60; a 4 gives 660.
  podCooldown = static_cast<float>((platform::Rand() % 9 + 7) * 60);
  radarAltWarmup = 5.0f;
}

void AircraftClass::Cleanup() {
  for (DrawableTrail*& trail : damageTrails_) {
    if (trail != nullptr) simhook::FadeTrail(trail);
    // Emptying the slot keeps a second clean-up from fading the same trail again.
    trail = nullptr;
  }
  for (DrawableTrail*& trail : engineTrails_) {
    if (trail != nullptr) simhook::FadeTrail(trail);
    trail = nullptr;
  }
  for (DrawableTrail*& trail : wingTipTrails_) {
    if (trail != nullptr) simhook::FadeTrail(trail);
    trail = nullptr;
  }
  for (DrawableTrail*& trail : contrailTrails_) {
    if (trail != nullptr) simhook::FadeTrail(trail);
    trail = nullptr;
  }
  RemoveLandingLight();
  // Noted before the reset, after which the test further down could no longer tell.
  const bool hadAirframe = theAirframe != nullptr;
  theAirframe.reset();
  mFaults.reset();
  // The recorder's entity table keeps ids only: nothing of it points at the aircraft it leaves.
  Sms.reset();
  FCC.reset();
  if (hadAirframe && GetCampaignObject() != nullptr) NotBuiltYet("FlightClass component slot release");
  SimVehicleClass::Cleanup();
}

int AircraftClass::GetFuel() const {
  if (!theAirframe) return 0;
  return static_cast<int>(std::lround(theAirframe->fuel + theAirframe->externalFuel));
}

float AircraftClass::GetMass() const { return theAirframe ? theAirframe->mass : SimVehicleClass::GetMass(); }

void AircraftClass::SetVt(float feetPerSecond) {
  // The speed is held both in the airframe and in the base class; setting one alone would let them
  // drift apart.
  if (theAirframe) theAirframe->vt = feetPerSecond;
  SimVehicleClass::SetVt(feetPerSecond);
}

void AircraftClass::SetKias(float knots) {
  if (theAirframe) theAirframe->vcas = knots;
  SimVehicleClass::SetKias(knots);
}

void AircraftClass::SetPowerOutput(float power) { SetPowerLevel(power); }

// A heavy hit on the player's engine may stop it, and now and then for good.
void AircraftClass::HitEngine(float q) {
  if (!theAirframe || !IsPlayerVehicle(this)) return;
  AirframeClass& af = *theAirframe;
  const AuxAeroData* aux = af.auxaeroData;
  // The hit must exceed the threshold; one equal to it does nothing.
  if (aux == nullptr || static_cast<float>(aux->engineDamageHitThreshold) >= q) return;
  // The remainder runs from 0 to 99, so a threshold of 30 lets 30 in 100 such hits through, 0 none
  // and 100 all.
  if (platform::Rand() % 100 >= aux->engineDamageStopThreshold || (Status() & 0x7) == 2) return;
  af.engineDamaged = 1;
  // A second, separate draw: with thresholds of 30 and 10, about 3 in 100 hits get this far.
  if (platform::Rand() % 100 < aux->engineDamageNoRestartThreshold) af.jfsCharge = -3600.0f;
}
