// The wingman's reports on order: bearing, range and altitude, status, damage, fuel and weapons.
#include <algorithm>
#include <cmath>

#include "campaign/units/air/Flight.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimTarget.h"
#include "vortlib/entities/GridCell.h"
#include "vortlib/entities/VortanEntity.h"

namespace {

// Square feet, to compare with Horizontal2 without taking a root.
constexpr float kOneNm2 = 6076.211f * 6076.211f;
constexpr int kMaxGuns = 24;
constexpr int kCategories = 7;

int GridOf(double feet) { return static_cast<int>(FeetToGrid(static_cast<float>(feet))); }
// z grows downwards, so the sign is turned: a z of -15000 is reported as 15000.
int AltitudeOf(const VuEntity* object) { return static_cast<int>(std::lround(-object->ZPos())); }

// The subtraction is done in double and only the result narrowed, so that large map coordinates
// don't cost the accuracy of a short distance. Height plays no part.
float Horizontal2(const VuEntity* a, const VuEntity* b) {
  const double dx = b->XPos() - a->XPos(), dy = b->YPos() - a->YPos();
  return static_cast<float>(dx * dx + dy * dy);
}

// dz is target minus reference and positive when the target is lower: 299 gives 1, 300 to 1000
// gives 2, more gives 3, and 300 ft or more above gives 0.
int Band(float dz) {
  if (std::fabs(dz) < 300.0f) return 1;
  if (dz >= 300.0f && dz <= 1000.0f) return 2;
  return dz > 1000.0f ? 3 : 0;
}

int TypeCode(const VortanEntity* target) {
  if (target->IsAirplane() || target->IsHelicopter()) return 2 * (static_cast<int>(target->Type()) - 100);
  return 1;
}

// -1 means that the order has no code of its own, and WMGiveStatus then goes by the combat mode.
int ManeuverCode(int order) {
  switch (order) {
    case 19: return 4;
    case 20: return 5;
    case 21: return 6;
    case 22: case 43: case 44: return 8;
    default: return -1;
  }
}

}  // namespace

void DigitalBrain::WMGiveBra(const OrderContext& order) {
  const AircraftClass* from = order.sender != nullptr ? order.sender : self;
  const int slot = self->PilotSlot();
  // Within one nautical mile the answer is a clock position and height band seen from the asker;
  // from further off it is grid and altitude. Without a sender the distance is 0, so the near form
  // is used.
  if (Horizontal2(from, self) < kOneNm2) {
    const int clock = ClockOf(static_cast<float>(from->XPos()), static_cast<float>(from->YPos()), from->Yaw(),
                              static_cast<float>(self->XPos()), static_cast<float>(self->YPos()));
    RadioResponse(152, {slot, clock, Band(static_cast<float>(self->ZPos() - from->ZPos()))});
    return;
  }
  FlightClass* flight = Flight();
  const int callsign = flight != nullptr ? flight->GetCallsignId() : 0;
  RadioResponse(151, {callsign, from->PilotSlot(), callsign, slot, GridOf(self->YPos()), GridOf(self->XPos()),
                      AltitudeOf(self)});
}

// Picks one status answer, the first that fits: a maneuver order in force, an engagement, a
// defence, a target merely held, and last nothing to report. The target's position may go out
// ahead of it as a separate message.
void DigitalBrain::WMGiveStatus(const OrderContext& order) {
  const int slot = self->PilotSlot();
  auto* target = targetEntry != nullptr ? dynamic_cast<VortanEntity*>(targetEntry->BaseData()) : nullptr;
  const bool aircraft = target != nullptr && (target->IsAirplane() || target->IsHelicopter());
  // Left out while the aircraft is jinking or defeating a missile; the branch for those modes
  // gives the position itself when the target is far.
  if (aircraft && curMode != GunsJinkMode && curMode != MissileDefeatMode) {
    RadioResponse(13, {slot, GridOf(target->YPos()), GridOf(target->XPos()), AltitudeOf(target)});
  }
  const AircraftClass* from = order.sender != nullptr ? order.sender : self;
  // Measured from this aircraft to the target, while the clock and height of the near answer are
  // seen from the asker.
  const bool close = target != nullptr && Horizontal2(self, target) < kOneNm2;
  const bool engaging = curMode == MissileEngageMode || curMode == GunsEngageMode || curMode == WVREngageMode ||
                        curMode == BVREngageMode;
  if (const int code = ManeuverCode(currentOrder); code >= 0) {
    RadioResponse(68, {slot, code});
  } else if (engaging && aircraft) {
    if (!close) {
      RadioResponse(radioOptionBit ? 61 : 62, {slot, TypeCode(target), GridOf(target->YPos()), GridOf(target->XPos()),
                                               AltitudeOf(target)});
    } else {
      RadioResponse(63, {slot, TypeCode(target),
                         ClockOf(static_cast<float>(from->XPos()), static_cast<float>(from->YPos()), from->Yaw(),
                                 static_cast<float>(target->XPos()), static_cast<float>(target->YPos())),
                         Band(static_cast<float>(target->ZPos() - from->ZPos()))});
    }
  } else if ((curMode == GunsJinkMode || curMode == MissileDefeatMode) && aircraft) {
    if (!close) {
      RadioResponse(radioOptionBit ? 64 : 65, {slot, GridOf(target->YPos()), GridOf(target->XPos()), AltitudeOf(target)});
    } else {
      RadioResponse(66, {slot});
    }
  } else if (aircraft) {
    RadioResponse(192, {slot});
  } else {
    RadioResponse(83, {slot, OrderDraw() % 2 == 0 ? 0 : 4});
  }
}

void DigitalBrain::WMGiveDamageReport(const OrderContext&) {
  static constexpr int kGroups[] = {SimFaults::eng, SimFaults::fcr, SimFaults::flcs, SimFaults::sms, SimFaults::ins,
                                    SimFaults::rwr, SimFaults::tcn, SimFaults::ufc, SimFaults::amux};
  const SimFaults* faults = self->mFaults.get();
  // Stays true until a fault is reported. It puts the pilot slot into the first message only, with
  // -1 in those after it, and if still true at the end it brings the answer for no faults. Absent
  // fault data ends there as well.
  bool first = true;
  for (const int group : kGroups) {
    if (faults == nullptr || faults->GetFault(group) == 0) continue;
    RadioResponse(46, {first ? self->PilotSlot() : -1, group});
    first = false;
  }
  if (first) RadioResponse(83, {self->PilotSlot(), 3});
}

void DigitalBrain::FuelReport() {
  // Internal and external fuel together. Without an airframe it counts as 0.
  const float fuel = airframe != nullptr ? airframe->fuel + airframe->externalFuel : 0.0f;
  // Fuel exactly at bingo already gives the bingo answer, without an amount.
  if (fuel <= self->bingoFuel) {
    RadioResponse(83, {self->PilotSlot(), 4});
  } else {
    // Rounded to a whole number and capped at 32767, the most a signed 16-bit word holds.
    RadioResponse(81, {self->PilotSlot(), static_cast<int>(std::min(std::lround(fuel), 32767L))});
  }
}

void DigitalBrain::WMGiveFuelState(const OrderContext&) { FuelReport(); }

// Adds up the stores by class: indexes 0 to 5 are weapon classes, 6 is the guns. No stores at all
// gives seven zeros.
std::array<int, 7> DigitalBrain::WeaponCategoryCounts(const SimStores* stores) {
  std::array<int, 7> counts{};
  if (stores == nullptr) return counts;
  for (int n = 0; n < stores->NumHardpoints(); ++n) {
    const SimStores::HardpointStore store = stores->StoreOnHardpoint(n);
    // A negative count would otherwise reduce the total of other hardpoints in the same category.
    const int count = std::max(store.count, 0);
    if (store.weaponType == wtGuns) {
      // A gun counts as one however many rounds it has, and as none when empty: a hardpoint with
      // 510 rounds adds 1.
      counts[6] = std::min(kMaxGuns, counts[6] + (count > 0 ? 1 : 0));
      continue;
    }
    // A category from the class data outside the seven is counted nowhere.
    if (store.weaponClass < 0 || store.weaponClass >= kCategories) continue;
    // Index 6 belongs to the guns, so a store of class 6 is added to index 5 instead.
    counts[static_cast<size_t>(std::min(store.weaponClass, 5))] += count;
  }
  return counts;
}

void DigitalBrain::WMGiveWeaponsCheck(const OrderContext&) {
  // Matched by index to the result of WeaponCategoryCounts, so the two have to keep the same
  // order.
  static constexpr int kAnswers[7] = {242, 245, 838, 914, 887, 231, 233};
  FlightClass* flight = Flight();
  RadioResponse(67, {flight != nullptr ? flight->GetCallsignId() : 0, self->PilotSlot()});
  const std::array<int, 7> counts = WeaponCategoryCounts(self->Sms.get());
  bool any = false;
  for (size_t i = 0; i < counts.size(); ++i) {
    // Empty categories are passed over; when all are empty a single answer, 246, says so. The fuel
    // report follows in either case.
    if (counts[i] == 0) continue;
    RadioResponse(kAnswers[i], {counts[i]});
    any = true;
  }
  if (!any) RadioResponse(246, {self->PilotSlot()});
  FuelReport();
}
