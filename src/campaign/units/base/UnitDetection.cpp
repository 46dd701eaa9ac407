// UnitClass's answers to who sees whom and who can shoot whom, from the unit, vehicle and weapon
// class data: ranges and ratings per movement type of the target, the detection test, the weapon
// queries per vehicle slot and the air-defence arcs.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "app/ConfigVars.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/entities/Find.h"
#include "campaign/teams/Team.h"
#include "campaign/units/base/Unit.h"
#include "platform/Rand.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/classtable/WeaponScore.h"

namespace {

constexpr double kCellFeet = 3279.98;
constexpr int kHardpoints = 16;
constexpr int kAirDefenseRole = 5;
constexpr uint8_t kStealthFlag = 0x20;
constexpr uint8_t kJammerStype = 5;
constexpr float kRadarElevation = 1.0471975f;
constexpr float kVisualFloor = -0.52359873f;
constexpr float kVisualCeiling = 1.5707961f;
constexpr float kVisualAzimuth = 3.0543258f;
// The beam notch lies strictly between 80 and 100 degrees.
constexpr float kNotchLow = 80.0f * std::numbers::pi_v<float> / 180.0f;
constexpr float kNotchHigh = 100.0f * std::numbers::pi_v<float> / 180.0f;
constexpr float kMeaTargetMargin = 500.0f, kMeaDetectorMargin = 2000.0f;
constexpr double kJamReach = 2.25;
// The radar range codes 251..255 stand for 300..500 cells.
constexpr int kFirstRangeCode = 251;

const VehicleClassData* VehicleData(int vehicleClass) {
  const ClassTableEntry* entry = GetClassEntry(vehicleClass + VU_LAST_ENTITY_TYPE);
  if (entry == nullptr || entry->dataType != ClassDataKind::vehicle) return nullptr;
  return static_cast<const VehicleClassData*>(entry->dataPtr);
}

double CellsToFeetSquared(int cells) {
  const double feet = cells * kCellFeet;
  return feet * feet;
}

double HorizontalDistanceSquared(const VuEntity* a, const VuEntity* b) {
  const double dx = a->XPos() - b->XPos(), dy = a->YPos() - b->YPos();
  return dx * dx + dy * dy;
}

float WrapAngle(float angle) {
  constexpr float kPi = std::numbers::pi_v<float>;
  while (angle > kPi) angle -= 2.0f * kPi;
  while (angle < -kPi) angle += 2.0f * kPi;
  return angle;
}

// The target's azimuth (off the detector's heading) and elevation seen from the detector.
void RelativeAzimuthElevation(const VuEntity* from, const VuEntity* to, float* az, float* el) {
  const double north = to->XPos() - from->XPos(), east = to->YPos() - from->YPos(), up = from->ZPos() - to->ZPos();
  *az = WrapAngle(static_cast<float>(std::atan2(east, north)) - from->Yaw());
  *el = static_cast<float>(std::atan2(up, std::sqrt(north * north + east * east)));
}

float AltitudeOf(const VuEntity* entity) { return static_cast<float>(-entity->ZPos()); }
float MeaUnder(const VuEntity* entity) {
  return TerrainMEA(static_cast<float>(entity->XPos()), static_cast<float>(entity->YPos()));
}

bool BeamNotched(const VuEntity* detector, const VuEntity* target) {
  float u = std::fabs(target->Yaw() - detector->Yaw());
  if (u > std::numbers::pi_v<float>) u -= std::numbers::pi_v<float>;
  return u > kNotchLow && u < kNotchHigh;
}

// The jammer that covers the target: the target itself when it is a flight that jams, else its
// package's jamming support flight.
const VuEntity* JammerOf(VortanEntity* target) {
  if (target->IsFlight() && target->IsECMOn()) return target;
  const UnitClass* unit = AsUnit(target);
  return unit != nullptr ? unit->GetPackageJammer() : nullptr;
}

// A jammer closer than 1.5 radar ranges cuts the range squared: R2 x (J2 / (2.25 R2))^2.
double JammedRangeSquared(const VuEntity* detector, VortanEntity* target, double r2) {
  const VuEntity* jammer = JammerOf(target);
  if (jammer == nullptr) return r2;
  const double j2 = HorizontalDistanceSquared(detector, jammer);
  if (j2 >= kJamReach * r2) return r2;
  const double share = j2 / (kJamReach * r2);
  return share * share * r2;
}

bool IsStealthyTo(const VortanEntity* target, const VortanEntity* detector) {
  const auto* unit = dynamic_cast<const UnitClass*>(target);
  const UnitClassData* data = unit != nullptr ? unit->GetUnitClassData() : nullptr;
  return data != nullptr && (data->Flags & kStealthFlag) != 0 && detector->IsAggregate();
}

// Whether a surface-to-air weapon's envelope holds the target: within the radar's reach between
// floor and ceiling; beyond it the floor rises with the squared distance past the reach, up to
// three times.
bool InsideEnvelope(float floor, float ceiling, float reach, double dz, double d2) {
  const double reach2 = static_cast<double>(reach) * reach;
  if (reach2 > d2) return floor <= dz && dz <= ceiling;
  const double rise = reach2 > 0.0 ? std::min(3.0, d2 / reach2) : 3.0;
  return dz >= floor * rise && dz <= ceiling;
}

// The weapon figures of land and sea units, worked out once and kept per thread (no other thread
// reads or writes them): a unit's combat strength per target movement type and range (before its
// team's skill) and its best weapon range per movement type. They follow from the unit's class,
// roster and supply alone, so an entry holds those and serves only while they are the same; the
// entity id guards against a new unit in a freed one's memory. A unit whose weapons load by chance
// (one or two rounds on a hardpoint) is never kept: its figures draw a number every time.
class WeaponFigures {
 public:
  static constexpr int kStrengths = 8;
  static constexpr int kUnknown = -1;

  struct Entry {
    const UnitClass* unit = nullptr;
    uint32_t generation = 0;
    VU_ID id;
    const UnitClassData* classData = nullptr;
    uint32_t roster = 0;
    int supply = 0;
    int16_t bestRange[kMovementTypes] = {};
    uint16_t strengthKey[kStrengths] = {};  // movement type x 256 + range, plus 1; 0 free
    int32_t strength[kStrengths] = {};
    uint8_t nextStrength = 0;

    std::optional<int> Strength(int mt, int range) const {
      const uint16_t key = StrengthKey(mt, range);
      for (int i = 0; i < kStrengths; ++i) {
        if (strengthKey[i] == key) return strength[i];
      }
      return std::nullopt;
    }
    void KeepStrength(int mt, int range, int sum) {
      strengthKey[nextStrength] = StrengthKey(mt, range);
      strength[nextStrength] = sum;
      nextStrength = static_cast<uint8_t>((nextStrength + 1) % kStrengths);
    }
  };

  // Either way, every figure kept so far is forgotten (class data edited in place, by tests).
  static void SetKept(bool kept) {
    KeptSetting().store(kept, std::memory_order_relaxed);
    Generation().fetch_add(1, std::memory_order_relaxed);
  }

  // The unit's entry, made afresh when what it was made from has changed; null for a unit whose
  // figures are not kept.
  static Entry* For(const UnitClass& unit) {
    if (!KeptSetting().load(std::memory_order_relaxed) || unit.IsParent()) return nullptr;
    const uint8_t domain = unit.ClassByte(VU_DOMAIN);
    if (domain != UnitDomain::land && domain != UnitDomain::sea) return nullptr;
    // Two ways per set, the one used last first.
    thread_local std::vector<Entry> table(kEntries);
    const uint64_t hash = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&unit)) * 0x9E3779B97F4A7C15ull;
    Entry* set = &table[static_cast<size_t>(hash >> kHashShift) * kWays];
    const int supply = unit.GetUnitSupply();
    const uint32_t generation = Generation().load(std::memory_order_relaxed);
    const auto holds = [&](const Entry& entry) {
      return entry.unit == &unit && entry.generation == generation && entry.id == unit.Id() && entry.classData == unit.GetUnitClassData() &&
             entry.roster == unit.GetRoster() && entry.supply == supply;
    };
    if (holds(set[0])) return &set[0];
    if (holds(set[1])) {
      std::swap(set[0], set[1]);
      return &set[0];
    }
    if (LoadsByChance(unit)) return nullptr;
    set[1] = set[0];
    Entry& entry = set[0];
    entry = Entry{};
    entry.unit = &unit, entry.generation = generation, entry.id = unit.Id(), entry.classData = unit.GetUnitClassData();
    entry.roster = unit.GetRoster(), entry.supply = supply;
    std::fill(std::begin(entry.bestRange), std::end(entry.bestRange), static_cast<int16_t>(kUnknown));
    return &entry;
  }

 private:
  static constexpr size_t kWays = 2;
  static constexpr size_t kEntries = 8192;
  static constexpr int kHashShift = 64 - 12;  // 2^12 sets of two

  static std::atomic<bool>& KeptSetting() {
    static std::atomic<bool> kept{true};
    return kept;
  }
  static std::atomic<uint32_t>& Generation() {
    static std::atomic<uint32_t> generation{1};
    return generation;
  }
  static uint16_t StrengthKey(int mt, int range) { return static_cast<uint16_t>(mt * 256 + range + 1); }

  // Whether a hardpoint of one of the unit's vehicles holds one or two rounds (loaded by chance).
  static bool LoadsByChance(const UnitClass& unit) {
    for (int slot = 0; slot < UnitClass::kSlots; ++slot) {
      const VehicleClassData* vehicle = VehicleData(unit.GetSlotVehicleType(slot));
      if (vehicle == nullptr) continue;
      for (int hardpoint = 0; hardpoint < kHardpoints; ++hardpoint) {
        const int count = vehicle->Weapons[hardpoint];
        if (vehicle->Weapon[hardpoint] != 0 && count > 0 && count <= 2) return true;
      }
    }
    return false;
  }
};

// The strength key holds ranges 0..255 of the eight movement types.
bool StrengthKeyFits(int mt, int range) { return mt >= 0 && mt < kMovementTypes && range >= 0 && range < 256; }

}  // namespace

void SetWeaponFiguresKept(bool kept) { WeaponFigures::SetKept(kept); }

// Signatures.

float UnitClass::GetRCSFactor() const {
  const VehicleClassData* vehicle = VehicleData(GetSlotVehicleType(0));
  return vehicle != nullptr ? vehicle->RCSfactor : 0.0f;
}

float UnitClass::GetIRFactor() const {
  const VehicleClassData* vehicle = VehicleData(GetSlotVehicleType(0));
  if (vehicle == nullptr) return 0.15f;
  const float s = vehicle->IRSignature != 0 ? vehicle->IRSignature / 128.0f : vehicle->RCSfactor;
  return std::max(0.15f, 1.125f * s);
}

int UnitClass::GetRadarType() const {
  const UnitClassData* data = GetUnitClassData();
  if (data == nullptr || data->RadarVehicle == UnitClassData::kNoRadarSlot) return 0;
  const VehicleClassData* vehicle = VehicleData(GetSlotVehicleType(data->RadarVehicle));
  return vehicle != nullptr ? vehicle->RadarType : 0;
}

// Ranges and ratings.

int UnitClass::GetHitChance(int mt, int range) {
  if (!IsParent()) return 0;
  int sum = 0;
  for (int i = 0; i < GetElementCount(); ++i) {
    if (UnitClass* element = GetElement(i); element != nullptr) {
      sum += element->GetHitChance(mt, range) * (100 - sum) / 100;
    }
  }
  return sum;
}

int UnitClass::EstimateHitChance(int mt, int range) {
  const UnitClassData* data = GetUnitClassData();
  if (data == nullptr || mt < 0 || mt >= kMovementTypes) return 0;
  const int reach = data->WeaponRange[mt];
  if (range >= reach) return 0;
  return static_cast<int>(std::lround((1.25 - static_cast<double>(range) / (reach + 1)) * data->HitChance[mt]));
}

const VehicleClassData* GetVehicleData(int vehicleClass) {
  const ClassTableEntry* entry = GetClassEntry(vehicleClass + VU_LAST_ENTITY_TYPE);
  if (entry == nullptr || entry->dataType != ClassDataKind::vehicle) return nullptr;
  return static_cast<const VehicleClassData*>(entry->dataPtr);
}

float UnitClass::GetTeamSkillLevel() const { return GetTeamSkill(GetCountryTeam(GetOwner()), TeamSkillIndex(GetUnitCategory())); }

int UnitClass::CombatStrength(int mt, int range) {
  if (IsParent()) return SumOverElements([&](UnitClass& element) { return element.CombatStrength(mt, range); });
  WeaponFigures::Entry* kept = StrengthKeyFits(mt, range) ? WeaponFigures::For(*this) : nullptr;
  std::optional<int> sum = kept != nullptr ? kept->Strength(mt, range) : std::nullopt;
  if (!sum) {
    sum = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
      const int vehicles = GetNumVehicles(slot);
      if (vehicles > 0) *sum += GetVehicleCombatStrength(slot, mt, range) * vehicles;
    }
    if (kept != nullptr) kept->KeepStrength(mt, range, *sum);
  }
  return static_cast<int>(std::lround(*sum * GetTeamSkillLevel()));
}

int UnitClass::GetUnitRoleScore(int role, int kind, int flags) {
  if (IsParent()) {
    int result = kind == 4 ? 32000 : 0, sum = 0, count = 0;
    for (int i = 0; i < GetElementCount(); ++i) {
      UnitClass* element = GetElement(i);
      if (element == nullptr) continue;
      const int score = element->GetUnitRoleScore(role, kind, flags);
      sum += score;
      ++count;
      if (kind == 3) result = std::max(result, score);
      if (kind == 4) result = std::min(result, score);
    }
    if (kind == 1) return count > 0 ? sum / count : 0;
    return kind == 3 || kind == 4 ? result : sum;
  }
  const UnitClassData* data = GetUnitClassData();
  if (data == nullptr || role < 0 || role >= static_cast<int>(sizeof data->Scores)) return 0;
  int score = data->Scores[role];
  if ((flags & 2) != 0) {
    const int full = CountFullStrength();
    score = full > 0 ? score * CountVehicles() / full : 0;
  }
  if ((flags & 1) != 0) score = static_cast<int>(std::lround(score * GetTeamSkillLevel()));
  if ((flags & 4) != 0 && IsBroken()) score /= 5;
  return score;
}

int UnitClass::EstimateCombatStrength(int mt, int range) {
  if (IsParent()) {
    return SumOverElements([&](UnitClass& element) { return element.EstimateCombatStrength(mt, range); });
  }
  const UnitClassData* data = GetUnitClassData();
  if (!IsReal() || data == nullptr || mt < 0 || mt >= kMovementTypes) return 0;
  return data->WeaponRange[mt] >= range ? data->Strength[mt] : 0;
}

int UnitClass::GetBestWeaponRange(int mt, CampBaseClass* target) {
  // Kept only where every weapon is usable against any target of the type.
  WeaponFigures::Entry* kept =
      mt >= 0 && mt < kMovementTypes && UsableAgainstAny(mt, target) ? WeaponFigures::For(*this) : nullptr;
  if (kept != nullptr && kept->bestRange[mt] != WeaponFigures::kUnknown) return kept->bestRange[mt];
  int best = 0;
  for (int slot = 0; slot < kSlots; ++slot) best = std::max(best, GetVehicleRange(slot, mt, target));
  if (kept != nullptr) kept->bestRange[mt] = static_cast<int16_t>(best);
  return best;
}

int UnitClass::GetWeaponRange(int mt) const {
  const UnitClassData* data = GetUnitClassData();
  return data != nullptr && mt >= 0 && mt < kMovementTypes ? data->WeaponRange[mt] : 0;
}

int UnitClass::GetRadarRange(int mt) {
  const UnitClassData* data = GetUnitClassData();
  if (data == nullptr || mt < 0 || mt >= kMovementTypes) return 0;
  const int code = data->Detection[mt];
  return code < kFirstRangeCode ? code : code * 50 - 12250;
}

int UnitClass::GetDetectionRange(int mt) {
  if (!IsReal() || mt < 0 || mt >= kMovementTypes) return 0;
  const int radar = GetRadarRange(mt);
  return radar < kVisualDetectionRange[mt] ? GetVisualDetectionRange(mt) : radar;
}

// Detection.

int UnitClass::CanDetect(VortanEntity* target) {
  if (target == nullptr) return 0;
  const int mt = target->GetMovementType();
  double r2 = CellsToFeetSquared(GetDetectionRange(mt));
  const double d2 = HorizontalDistanceSquared(this, target);
  if (d2 > r2) return 0;
  if (!target->IsFlight()) return 2;
  const double visual2 = CellsToFeetSquared(GetVisualDetectionRange(mt));
  if (IsFlight()) {
    if (AltitudeOf(target) < MeaUnder(target) + kMeaTargetMargin && AltitudeOf(this) > MeaUnder(this) + kMeaDetectorMargin) {
      return 0;
    }
    float az = 0.0f, el = 0.0f;
    RelativeAzimuthElevation(this, target, &az, &el);
    const float halfAngle = VehicleRadarHalfAngle(GetSlotVehicleType(0));
    const bool radar = IsEmitting() && std::fabs(az) <= halfAngle && std::fabs(el) <= kRadarElevation;
    if (!radar) {
      if (el < kVisualFloor || el > kVisualCeiling || std::fabs(az) > kVisualAzimuth || d2 > visual2) return 0;
    }
    if (ClassByte(VU_STYPE) == kJammerStype) {
      r2 = JammedRangeSquared(this, target, r2);
      if (d2 > r2) return 0;
    }
  } else {
    if (d2 < visual2) return 1;
    if (IsBattalion() && IsEmitting()) {
      float distance = 0.0f;
      GridIndex x = 0, y = 0;
      GetLocation(&x, &y);
      if (CampBaseClass* site = FindNearestRadarObjective(x, y, &distance, 1); site != nullptr) {
        const double ratio = site->GetArcAltitudeRatio(target);
        r2 = ratio * ratio;
        if (d2 > r2) return 0;
        r2 = JammedRangeSquared(this, target, r2);
        if (d2 > r2) return 0;
      }
    }
  }
  if (BeamNotched(this, target) || IsStealthyTo(target, this)) return 0;
  if (!IsFlight()) return 2;
  return AltitudeOf(target) < MeaUnder(target) && 16.0 * d2 > r2 ? 0 : 2;
}

// Air-defence arcs: a battalion of the air-defence role whose flag 0x400 is clear answers with the
// radar site it stands on.

CampBaseClass* UnitClass::ArcSite() {
  if (!IsBattalion() || GetUnitNormalRole() != kAirDefenseRole || (GetUnitFlags() & UnitFlag::moving) != 0) {
    return nullptr;
  }
  GridIndex x = 0, y = 0;
  GetLocation(&x, &y);
  float distance = 0.0f;
  return FindNearestRadarObjective(x, y, &distance, 1);
}

int UnitClass::GetNumberOfArcs() {
  CampBaseClass* site = ArcSite();
  return site != nullptr ? site->GetNumberOfArcs() : 0;
}

float UnitClass::GetArcRatio(int arc) {
  CampBaseClass* site = ArcSite();
  return site != nullptr ? site->GetArcRatio(arc) : 0.0f;
}

float UnitClass::GetArcRange(int arc) {
  CampBaseClass* site = ArcSite();
  return site != nullptr ? site->GetArcRange(arc) : 0.0f;
}

void UnitClass::GetArcAngle(int arc, float* start, float* end) {
  if (!IsBattalion()) {
    *start = 0.0f;
    *end = 2.0f * std::numbers::pi_v<float>;
    return;
  }
  if (CampBaseClass* site = ArcSite(); site != nullptr) site->GetArcAngle(arc, start, end);
}

CampBaseClass* UnitClass::GetAirDefenseSite(int radius, bool withArcs) {
  if (!IsBattalion() || GetUnitNormalRole() != kAirDefenseRole || (GetUnitFlags() & UnitFlag::moving) != 0) {
    return nullptr;
  }
  GridIndex x = 0, y = 0;
  GetLocation(&x, &y);
  float distance = 0.0f;
  return withArcs ? FindNearestRadarObjective(x, y, &distance, radius) : FindNearestObjective(x, y, &distance, radius);
}

// Weapons per vehicle slot.

int UnitClass::GetWeaponId(int hardpoint, int slot) {
  const VehicleClassData* vehicle = VehicleData(GetSlotVehicleType(slot));
  if (vehicle == nullptr || hardpoint < 0 || hardpoint >= kHardpoints) return 0;
  return vehicle->Weapon[hardpoint];
}

int UnitClass::GetWeaponCount(int hardpoint, int slot) {
  const VehicleClassData* vehicle = VehicleData(GetSlotVehicleType(slot));
  if (vehicle == nullptr || hardpoint < 0 || hardpoint >= kHardpoints) return 0;
  const int count = vehicle->Weapons[hardpoint];
  if (count == VehicleClassData::kWeaponList) return 0;
  const int supply = GetUnitSupply();
  if (count > 2) return count * supply / 100;
  if (count > 0 && supply < platform::Rand() % 100) return 0;
  return count;
}

int UnitClass::GetBestVehicleWeapon(int slot, const uint8_t* targetModifiers, int mt, int range, int* hardpoint) {
  return ::GetBestVehicleWeapon(GetSlotVehicleType(slot), targetModifiers, mt, range, hardpoint);
}

template <class Score>
int UnitClass::BestOverLoadedWeapons(int slot, Score score) {
  int best = 0;
  for (int hardpoint = 0; hardpoint < kHardpoints; ++hardpoint) {
    const int weapon = GetWeaponId(hardpoint, slot);
    if (weapon != 0 && GetWeaponCount(hardpoint, slot) > 0) best = std::max(best, score(weapon));
  }
  return best;
}

int UnitClass::GetVehicleHitChance(int slot, int mt, int range) {
  const int best = BestOverLoadedWeapons(slot, [&](int weapon) {
    return ::GetWeaponRange(weapon, mt) >= range ? GetWeaponHitChance(weapon, mt) : 0;
  });
  const VehicleClassData* vehicle = VehicleData(GetSlotVehicleType(slot));
  if (best == 0 || vehicle == nullptr || mt < 0 || mt >= kMovementTypes) return best;
  return best + vehicle->HitChance[mt];
}

int UnitClass::GetVehicleCombatStrength(int slot, int mt, int range) {
  return BestOverLoadedWeapons(slot, [&](int weapon) {
    return ::GetWeaponRange(weapon, mt) >= range ? GetWeaponScoreAtRange(weapon, mt, range) : 0;
  });
}

int UnitClass::GetVehicleRange(int slot, int mt, CampBaseClass* target) {
  return BestOverLoadedWeapons(slot, [&](int weapon) {
    return IsUsableAgainst(weapon, mt, target) ? ::GetWeaponRange(weapon, mt) : 0;
  });
}

// Surface-to-air missiles of a radar with an engagement envelope reach an air target only inside
// it, while Limit2DRadarFight is on.
bool UnitClass::UsableAgainstAny(int mt, const CampBaseClass* target) const {
  return !g_bLimit2DRadarFight || target == nullptr || ZPos() < 0.0 || (mt != MoveLowAir && mt != MoveAir);
}

bool UnitClass::IsUsableAgainst(int weapon, int mt, const CampBaseClass* target) const {
  if (UsableAgainstAny(mt, target)) return true;
  const ClassTableEntry* entry = GetClassEntry(GetWeaponClassIndex(weapon) + VU_LAST_ENTITY_TYPE);
  if (entry == nullptr || entry->Key(VU_DOMAIN) != 2 || entry->Key(VU_CLASS) != 7 || entry->Key(VU_TYPE) != 6 ||
      entry->Key(VU_STYPE) != 5) {
    return true;
  }
  float floor = 0.0f, ceiling = 0.0f, reach = 0.0f;
  if (!SamEnvelope(weapon, &floor, &ceiling, &reach)) return true;
  const double dz = ZPos() - target->ZPos();
  return InsideEnvelope(floor, ceiling, reach, dz, HorizontalDistanceSquared(this, target));
}
