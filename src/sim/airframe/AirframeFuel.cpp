// AirframeClass: the fuel system of nine tanks (FuelTank): two reservoirs that feed the engine,
// two fuselage and two wing tanks that transfer into them, and three external tanks that transfer
// into the wings. After every change fuel is the sum of the six internal tanks and externalFuel
// that of the three external ones.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "app/log/LogFile.h"
#include "app/PlayerOptions.h"
#include "campaign/map/WayPoint.h"
#include "sim/airframe/AirframeInternal.h"
#include "sim/airframe/AirframeOwner.h"
#include "sim/airframe/AirframeWorld.h"
#include "sim/core/SimFaults.h"
#include "sim/core/SimVehicle.h"

namespace {

constexpr float kBingoWarning = 800.0f;
// The F-16's gauge shows its pointers in tens of pounds.
constexpr float kF16GaugeScale = 10.0f;

}  // namespace

void AirframeClass::EmptyTanks() { tankFuel.fill(0.0f); }

// Relies on the tank order: the six internal tanks come before ExtRight in the array.
void AirframeClass::SumTanks() {
  fuel = std::accumulate(tankFuel.begin(), tankFuel.begin() + ExtRight, 0.0f);
  externalFuel = tankFuel[ExtRight] + tankFuel[ExtLeft] + tankFuel[ExtCentre];
}

// Fills from the engine outwards, reservoirs first and the centre tank last, so a part load sits
// where it can be fed. Negative amounts count as 0, and the previous contents are discarded.
void AirframeClass::SetFuel(float pounds) {
  const float amount = std::max(pounds, 0.0f);
  EmptyTanks();
  float rest = amount;
  // Pair by pair, each tank taking at most half of what is left.
  for (const auto& [first, second] : {std::pair{AftRes, FwdRes}, std::pair{Aft1, Fwd1}, std::pair{WingFr, WingAl}}) {
    tankFuel[first] = std::min(rest / 2.0f, tankCapacity[first]);
    // Both tanks of a pair see the same rest, which keeps them balanced. What a smaller tank
    // cannot take passes to the next pair.
    tankFuel[second] = std::min(rest / 2.0f, tankCapacity[second]);
    rest -= tankFuel[first] + tankFuel[second];
  }
  // With unequal external tanks halves would not suit, so the left is filled first and the right
  // takes what remains.
  if (tankCapacity[ExtLeft] != tankCapacity[ExtRight]) {
    tankFuel[ExtLeft] = std::min(tankCapacity[ExtLeft], rest);
    tankFuel[ExtRight] = std::min(tankCapacity[ExtRight], rest - tankFuel[ExtLeft]);
  } else {
    tankFuel[ExtLeft] = std::min(rest / 2.0f, tankCapacity[ExtLeft]);
    tankFuel[ExtRight] = std::min(rest / 2.0f, tankCapacity[ExtRight]);
  }
  rest -= tankFuel[ExtLeft] + tankFuel[ExtRight];
  tankFuel[ExtCentre] = std::min(tankCapacity[ExtCentre], rest);
  rest -= tankFuel[ExtCentre];
  // Up to a pound is put down to rounding. A larger surplus is logged and then dropped, so the
  // aircraft carries less than was asked for.
  if (rest > 1.0f) {
    char text[160];
    std::snprintf(text, sizeof text, "Too much fuel for plane idx %d allocated %f, %f left over", vehicleIndex,
                  static_cast<double>(amount), static_cast<double>(rest));
    LogError(text, __LINE__, "Engine", __DATE__);
  }
  SumTanks();
}

void AirframeClass::TransferFuel(int destination, int source, float T) {
  const float room = tankCapacity[destination] - tankFuel[destination];
  // The least of free room, fuel at hand and the source's rate decides. With 50 pounds of room,
  // 200 in the source and 5 per second over 0.1 s, 0.5 pounds move. A dropped tank has no capacity
  // and no fuel, so nothing flows either way.
  const float amount = std::min({room, tankFuel[source], T * tankRate[source]});
  if (amount > 0.0f) {
    tankFuel[source] -= amount;
    tankFuel[destination] += amount;
  }
  tankFuel[source] = std::max(tankFuel[source], 0.0f);
}

void AirframeClass::SetLight(int light) {
  SimFaults* faults = Owner().Faults();
  if (faults == nullptr) return;
  if (IsRealisticAvionics()) {
    faults->SetCaution(light);
  } else {
    faults->SetWarning(light);
  }
}

void AirframeClass::FuelTransferStep(float T) {
  // Each chain is worked from the engine end outwards: a tank passes fuel on before it is
  // refilled, so fuel moves one tank per step and room is made for what follows.
  TransferFuel(FwdRes, Fwd1, T);
  TransferFuel(Fwd1, WingFr, T);
  TransferFuel(AftRes, Aft1, T);
  TransferFuel(Aft1, WingAl, T);
  // External tanks feed only with the air source in one of these two positions; otherwise their
  // fuel stays where it is.
  if (airSource == kAirNorm || airSource == kAirDump) {
    const bool wings = tankFuel[ExtRight] > 0.0f || tankFuel[ExtLeft] > 0.0f;
    // The centre tank goes first, the wing tanks when it is empty or the switch asks for them.
    // With the switch set but the wing tanks empty, the centre tank still feeds.
    if (((fuelSwitches & kExternalTransferWing) != 0 || tankFuel[ExtCentre] <= 0.0f) && wings) {
      TransferFuel(WingFr, ExtRight, T);
      TransferFuel(WingAl, ExtLeft, T);
    } else if (tankFuel[ExtCentre] > 0.0f) {
      // Both wings draw on one tank, so each gets half the time and the tank's rate is not
      // doubled.
      TransferFuel(WingFr, ExtCentre, T / 2.0f);
      TransferFuel(WingAl, ExtCentre, T / 2.0f);
    }
  }
  SimFaults* faults = Owner().Faults();
  if (faults != nullptr && !Owner().FlownByBrain()) {
    const AuxAeroData& aux = airframe::Aux(*this);
    for (const auto& [tank, minimum, light] :
         {std::tuple{FwdRes, aux.fuelMinFwd, kForwardFuelLow}, std::tuple{AftRes, aux.fuelMinAft, kAftFuelLow}}) {
      if (tankFuel[tank] < minimum) {
        SetLight(light);
      } else if (fuelQtySelector != kSelectTest) {
        // Cleared as it was lit: a caution with realistic avionics, a warning without.
        if (faults->GetWarning(light)) faults->ClearWarning(light);
        if (faults->GetCaution(light)) faults->ClearCaution(light);
      }
    }
  }
  SumTanks();
}

// What the engine can reach now, not what is aboard. With realistic avionics a pump set to one
// reservoir counts that one alone, so FuelBurnStep can flame out while the other is full.
float AirframeClass::FuelAvailable() const {
  if (!IsRealisticAvionics()) return fuel + externalFuel;
  if ((fuelSwitches & kMasterFuelOff) != 0) return 0.0f;
  if (fuelPump == kPumpOff && nzcgb < -0.5f) return 0.0f;  // no feed under negative g
  if (fuelPump == kPumpAft) return tankFuel[AftRes];
  if (fuelPump == kPumpFwd) return tankFuel[FwdRes];
  return tankFuel[FwdRes] + tankFuel[AftRes];
}

bool AirframeClass::DrawFuel(float pounds) {
  auto from = [&](int tank) {
    if (tankFuel[tank] <= 0.0f) return false;
    // The whole amount comes off even if the tank holds less, so it can end slightly below 0. The
    // caller takes care of weight, and the totals wait for SumTanks.
    tankFuel[tank] -= pounds;
    return true;
  };
  switch (fuelPump) {
    case kPumpNorm:
      // In the normal position an empty reservoir leaves the full draw to the other; with fuel in
      // both, each gives half.
      if (tankFuel[AftRes] <= 0.0f) return from(FwdRes);
      if (tankFuel[FwdRes] <= 0.0f) return from(AftRes);
      break;
    case kPumpAft:
      return from(AftRes);
    case kPumpFwd:
      return from(FwdRes);
    default:
      break;
  }
  tankFuel[FwdRes] -= pounds / 2.0f;
  tankFuel[AftRes] -= pounds / 2.0f;
  return true;
}

void AirframeClass::DropTank(int tank) {
  if (tank < 0 || tank >= kTankCount) return;
  const float lost = tankFuel[static_cast<size_t>(tank)];
  // Taking the capacity as well stops transfers from filling a tank that is gone. Dropping it
  // twice then loses nothing more.
  tankFuel[static_cast<size_t>(tank)] = tankCapacity[static_cast<size_t>(tank)] = 0.0f;
  weight -= lost;
  mass = weight * kSlugsPerPound;
  SumTanks();
}

// With realistic avionics the total is rounded to hundreds, 6449 to 6400 and 6450 to 6500. It is
// set before the switch so that the test position can replace it.
void AirframeClass::GetFuelGauge(float* first, float* second, float* total) const {
  if (!IsRealisticAvionics()) {
    *first = fuel;
    *second = externalFuel;
    *total = fuel + externalFuel;
    return;
  }
  const float scale = IsF16() ? kF16GaugeScale : 1.0f;
  *total = static_cast<float>((static_cast<int>(fuel + externalFuel) + 50) / 100 * 100);
  const auto& t = tankFuel;
  switch (fuelQtySelector) {
    case kSelectReservoir:
      *first = t[FwdRes], *second = t[AftRes];
      break;
    case kSelectIntWing:
      *first = t[WingFr], *second = t[WingAl];
      break;
    case kSelectExtWing:
      *first = t[ExtRight], *second = t[ExtLeft];
      break;
    case kSelectExtCentre:
      *first = t[ExtCentre], *second = 0.0f;
      break;
    case kSelectTest:
      *first = *second = 2000.0f;
      *total = 6000.0f;
      break;
    // The normal position shows each reservoir together with its fuselage tank; wing fuel appears
    // only in the total.
    default:
      *first = t[FwdRes] + t[Fwd1], *second = t[AftRes] + t[Aft1];
      break;
  }
  *first *= scale;
  *second *= scale;
}

// Steps past the test position wrap to normal. The low-fuel lights are lit on entering the test,
// and FuelTransferStep leaves them alone until it ends.
void AirframeClass::IncFuelSelector() {
  fuelQtySelector = fuelQtySelector >= kSelectTest ? kSelectNorm : fuelQtySelector + 1;
  if (fuelQtySelector == kSelectTest) SetLight(kForwardFuelLow), SetLight(kAftFuelLow);
}

void AirframeClass::DecFuelSelector() {
  fuelQtySelector = fuelQtySelector <= kSelectNorm ? kSelectTest : fuelQtySelector - 1;
  if (fuelQtySelector == kSelectTest) SetLight(kForwardFuelLow), SetLight(kAftFuelLow);
}

bool AirframeClass::ExternalFuelWaiting() const {
  const float internal = std::accumulate(tankCapacity.begin(), tankCapacity.begin() + ExtRight, 0.0f);
  // With an internal capacity of 7000 pounds this holds from 6500 down, as long as 500 or more
  // remain outside: there is room inside, yet the fuel has not moved.
  return fuelQtySelector == kSelectNorm && externalFuel >= 500.0f && fuelFlow <= 18000.0f && fuel <= internal - 500.0f;
}

// Without a vehicle or a home waypoint there is no warning, and bingoMargin keeps its last value.
bool AirframeClass::CheckBingo() {
  if (platform == nullptr || !platform->IsVehicle()) return false;
  const int number = airframeworld::HomeWaypoint(platform);
  if (number < 0) return false;
  WayPointClass* home = static_cast<SimVehicleClass*>(platform)->GetWaypoint(number);
  if (home == nullptr) return false;
  float north = 0.0f, east = 0.0f, height = 0.0f;
  home->GetLocation(&north, &east, &height);
  const float distance = std::hypot(north - static_cast<float>(x), east - static_cast<float>(y));
  const float total = fuel + externalFuel;
  float needed = 0.0f;
  if (IsF16()) {
    const float k = std::min(distance / 6000.0f / 80.0f, 1.0f);
    // For 480000 ft at 20000 ft altitude, k is 1, the first part 500 - 250 = 250 and the second 80
    // * 6.7 = 536, so 786 pounds are needed. Height lowers the need, and k fades that part out
    // near home.
    needed = (500.0f - static_cast<float>(-z) / 40.0f * 0.5f) * k + distance / 6000.0f * 6.7f;
  } else if (IsSet(InAir) && platform->GetVt() > 0.0f) {
    // Other types use flight time at the present speed and flow, so the margin moves with the
    // throttle. On the ground the need is 0.
    needed = distance / platform->GetVt() * fuelFlow / 3600.0f;
  }
  bingoMargin = std::trunc(total - needed);
  return bingoMargin < kBingoWarning;
}

// The factor divides the internal capacity, so a larger one gives a lower mark: 4 means a quarter
// of the tanks. A factor of 0 gives 0, as for the two marks below.
float AirframeClass::GetJokerFuel() const {
  const float factor = airframe::Aux(*this).jokerFactor;
  return factor != 0.0f ? InternalFuelCapacity() / factor : 0.0f;
}

float AirframeClass::GetBingoFuel() const {
  const float factor = airframe::Aux(*this).bingoFactor;
  return factor != 0.0f ? InternalFuelCapacity() / factor : 0.0f;
}

float AirframeClass::GetFumesFuel() const {
  const float factor = airframe::Aux(*this).fumesFactor;
  return factor != 0.0f ? InternalFuelCapacity() / factor : 0.0f;
}

// Each call drops a fifteenth of all fuel but at least 100 pounds: 2000 from 30000, 100 from 900.
// The floor keeps the last part from shrinking without end.
void AirframeClass::DumpFuel() { AddFuel(-std::max((fuel + externalFuel) / 15.0f, 100.0f)); }
