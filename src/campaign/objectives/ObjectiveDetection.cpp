// What an objective sees: its detection and radar ranges from the class data, the radar arcs of
// its site (eight 45-degree sectors, each with the smallest elevation ratio a target needs to be
// seen over the terrain) and its detection test.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "campaign/core/CampaignSimHooks.h"
#include "campaign/objectives/Objective.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/entities/GridCell.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kArcWidth = kPi / 4.0f;
// Divided by an arc's ratio in GetArcRange: a ratio of 0.5 gives 5000, and a smaller ratio gives a
// longer range.
constexpr float kArcRangeScale = 2500.0f;

// Sector 0 starts at the +x axis and the numbers rise towards +y. For dx = -1, dy = -2 atan2 gives
// about -2.03, the wrap makes it 4.25, and dividing by pi/4 gives sector 5. The clamp matters for
// a tiny negative bearing, which can round to a full turn and would index sector 8.
int OctantOf(float dx, float dy) {
  float bearing = std::atan2(dy, dx);
  if (bearing < 0.0f) bearing += 2.0f * kPi;
  return std::clamp(static_cast<int>(bearing / kArcWidth), 0, ObjectiveClass::kRadarArcs - 1);
}

double CellsToFeet2(int cells) {
  const double feet = cells * static_cast<double>(kGridCellFeet);
  return feet * feet;
}

}  // namespace

// Values up to 250 stand for themselves; above that each step adds 50, so 251 gives 300 and 255
// gives 500.
int DecodeDetectionByte(uint8_t value) { return value < 251 ? value : value * 50 - 12250; }

int ArcCovers(const std::array<float, ObjectiveClass::kRadarArcs>& arcs, float dx, float dy, float dz) {
  const float value = arcs[static_cast<size_t>(OctantOf(dx, dy))];
  // Both sides are squared to avoid a root, which also drops the sign of dz. With a ratio of 0.1
  // at ground distance 10000, the height must exceed 1000.
  return (dx * dx + dy * dy) * value * value < dz * dz ? 1 : 0;
}

bool ObjectiveClass::RadarFeatureStanding() const {
  if (classData_ == nullptr || classData_->RadarFeature == ObjectiveClassData::kNoRadarFeature) return false;
  return GetFeatureStatus(classData_->RadarFeature) != FeatureStatus::destroyed;
}

int ObjectiveClass::GetRadarRange(int mt) {
  if (!RadarFeatureStanding() || mt < 0 || mt >= kMovementTypes) return 0;
  return DecodeDetectionByte(classData_->Detection[mt]);
}

int ObjectiveClass::GetDetectionRange(int mt) {
  if (IsEmitting() && RadarFeatureStanding() && mt >= 0 && mt < kMovementTypes) {
    // A decoded range of 0 falls through to the visual range, as does a site that is not emitting.
    if (const int range = DecodeDetectionByte(classData_->Detection[mt]); range != 0) return range;
  }
  return GetVisualDetectionRange(mt);
}

int ObjectiveClass::CanDetect(VortanEntity* target) {
  if (target == nullptr) return 0;
  const int mt = target->GetMovementType();
  const double dx = target->XPos() - XPos(), dy = target->YPos() - YPos();
  const double d2 = dx * dx + dy * dy;
  const double r2 = CellsToFeet2(GetDetectionRange(mt));
  if (d2 > r2) return 0;
  // Targets of other movement types need nothing beyond the range test; the two air types go on to
  // the arcs or the visual range.
  if (mt != MoveLowAir && mt != MoveAir) return 1;
  const double visual2 = CellsToFeet2(GetVisualDetectionRange(mt));
  if (HasRadarArcs()) {
    // A terrain value of 1000 and a ZPos of -3000 give -2000. A positive sum has to be turned away
    // here, because ArcCovers squares it and would take it for height.
    const float t = TerrainMEA(static_cast<float>(XPos()), static_cast<float>(YPos())) + static_cast<float>(target->ZPos());
    if (t > 0.0f) return 0;
    return ArcCovers(*radarArcs_, static_cast<float>(dx), static_cast<float>(dy), t);
  }
  return d2 < visual2 ? 1 : 0;
}

int ObjectiveClass::GetNumberOfArcs() { return HasRadarArcs() ? kRadarArcs : 1; }

float ObjectiveClass::GetArcRatio(int arc) {
  if (!HasRadarArcs() || arc < 0 || arc >= kRadarArcs) return 0.0f;
  return (*radarArcs_)[static_cast<size_t>(arc)];
}

float ObjectiveClass::GetArcRange(int arc) {
  const float value = GetArcRatio(arc);
  // The zero test prevents a division by zero and also covers GetArcRatio's answer for a bad arc
  // or a site without arcs.
  return value != 0.0f ? kArcRangeScale / value : 0.0f;
}

void ObjectiveClass::GetArcAngle(int arc, float* start, float* end) {
  if (!HasRadarArcs()) {
    *start = 0.0f;
    *end = 2.0f * kPi;
    return;
  }
  *start = static_cast<float>(arc) * kArcWidth;
  *end = static_cast<float>(arc + 1) * kArcWidth;
}

float ObjectiveClass::GetArcAltitudeRatio(const VuEntity* target) const {
  if (!HasRadarArcs() || target == nullptr) return 0.0f;
  const float dx = static_cast<float>(target->XPos() - XPos()), dy = static_cast<float>(target->YPos() - YPos());
  const float dz = static_cast<float>(target->ZPos() - ZPos());
  const float value = (*radarArcs_)[static_cast<size_t>(OctantOf(dx, dy))];
  return value != 0.0f ? dz / value : 0.0f;
}
