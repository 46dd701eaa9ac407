// An objective's features changing state: damage and repair spreading along linked spans, the
// slow repair of damaged objectives by time and engineers, and the estimate of how long a repair
// takes.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/map/Persistents.h"
#include "campaign/objectives/Objective.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/GameRandom.h"
#include "vortlib/entities/VortanLists.h"
#include "vu/core/VuIterator.h"

namespace {

// Link bits of a feature entry: the first joins it to the feature one index lower, the second to
// the one above.
constexpr int kSpreadBack = 0x1, kSpreadOn = 0x2;
constexpr uint32_t kSecondFeatureMark = 65536;
constexpr int kRepairBudgetHours = 2400;
constexpr int kNoRepair = 9999;
constexpr int kEngineerRadius = 40;
constexpr CampaignTime kRepairRequestDelay = 600000;
constexpr float kLeastRepairRate = 1.1f;
constexpr CampaignTime kHour = 3600000;
constexpr int kRunwayFeatureType = 11;
constexpr int kRepairedCraterVisual = 853;
constexpr int kStatusBit1 = 0x2, kStatusBit7 = 0x80;

CampaignTime Now() { return CurrentCampaign().CurrentTime.load(); }

}  // namespace

void ObjectiveClass::MarkFeatureChange() {
  MakeObjectiveDirty(ObjectiveChange::status, kFeaturePriority);
  MarkObjectiveDirtyScore(ObjectiveChange::status, kSecondFeatureMark);
}

// Only destroyed and repaired travel along a span; damaged stays on its feature. The feature's own
// bits decide where the status goes, and from keeps it from turning back: when feature 3 changes,
// 2 is reached with from 3 and can pass it on only to 1.
void ObjectiveClass::SpreadToNeighbours(int i, int status, int from) {
  const FeatureEntry* entry = Feature(i);
  if (entry == nullptr || (status != FeatureStatus::destroyed && status != FeatureStatus::repaired)) return;
  if ((entry->Flags & kSpreadBack) != 0 && i - 1 != from) SpreadFeatureStatus(i - 1, status, i);
  if ((entry->Flags & kSpreadOn) != 0 && i + 1 != from) SpreadFeatureStatus(i + 1, status, i);
}

void ObjectiveClass::SetFeatureStatus(int i, int status) {
  if (i < 0 || i >= GetFeatureCount() || GetFeatureStatus(i) == status) return;
  // The neighbours go first, while this feature still holds its old status, so it is from and not
  // the stored status that stops the spread from coming back here.
  SpreadToNeighbours(i, status, -1);
  StoreFeatureStatus(i, status);
  MarkFeatureChange();
  SetObjectiveMark(true);
}

void ObjectiveClass::SpreadFeatureStatus(int i, int status, int from) {
  if (i < 0 || i >= GetFeatureCount() || GetFeatureStatus(i) == status) return;
  SpreadToNeighbours(i, status, from);
  StoreFeatureStatus(i, status);
  RecalcStatus();
  SetObjectiveMark(true);
}

void ObjectiveClass::RepairFeature(int i) {
  const int status = GetFeatureStatus(i);
  if (status != FeatureStatus::damaged && status != FeatureStatus::destroyed) return;
  SetFeatureStatus(i, FeatureStatus::repaired);
  const int classIndex = GetFeatureClassIndex(i);
  const ClassTableEntry* entry = GetClassEntry(static_cast<uint16_t>(classIndex + VU_LAST_ENTITY_TYPE));
  if (entry != nullptr && entry->Key(VU_TYPE) == kRunwayFeatureType) {
    // The runway's craters become filled patches that fade within the hour.
    UpdateLinkedPersistents(Id(), i, MapVisId(kRepairedCraterVisual), 0);
  }
  if (IsAggregate()) return;
  if (VortanEntity* component = FeatureComponent(i)) ChangeCampaignVehicleStatus(component, kStatusBit1, kStatusBit7);
}

// The best feature to repair next: the most value per hour of repair among the damaged and
// destroyed ones; with the repair modes' chance, the engineers' work shortens its time.
int ObjectiveClass::PickRepairFeature(int* hours, float rate) {
  int best = -1, bestScore = 0, time = kNoRepair;
  for (int i = 0; i < GetFeatureCount(); ++i) {
    const int status = GetFeatureStatus(i);
    if (status != FeatureStatus::damaged && status != FeatureStatus::destroyed) continue;
    // Value 40 with 7 hours of repair scores 4000 / 8 = 500 and beats value 60 with 23 hours, 6000
    // / 24 = 250. A score must exceed 0, so a feature without value is never chosen, and a tie
    // keeps the lower index.
    const int score = GetFeatureValue(i) * 100 / (GetFeatureRepairTime(i) + 1);
    if (score > bestScore) best = i, bestScore = score, time = GetFeatureRepairTime(i) + 1;
  }
  if (g_nObjectiveRepairMode != 0 && time > 1) {
    // Drawn once and kept across passes, so waiting for a repair does not reroll its length; 0
    // means not drawn yet.
    if (repairChance_ == 0.0f) repairChance_ = RandomSigned() * 0.5f;
    const float r = repairVisits_ != 0 ? repairRateSum_ * rate / static_cast<float>(repairVisits_) : 0.0f;
    if (repairVisits_ != 0 && r != 0.0f) {
      // With 4 visits, a rate sum of 8 and a rate of 3, r is 6; for a time of 8 and a chance of
      // 0.5 the cut is 4 / 8 * 6 / 1.5 = 2, which leaves 6 hours.
      time -= static_cast<int>(static_cast<float>(repairVisits_) / static_cast<float>(time) * r / (2.0f - repairChance_));
    } else if (g_nObjectiveRepairMode == 2) {
      return -1;
    }
  }
  if (best < 0 || *hours < time) return -1;
  *hours -= time;
  return best;
}

int ObjectiveClass::EstimateRepairTime(int targetStatus) {
  RecalcStatus();
  int hours = kRepairBudgetHours;
  int running = status_;
  // The estimate works on a copy of the features and of the repair accounting.
  const std::vector<uint8_t> saved = featureStatus_;
  const float savedChance = repairChance_;
  while (running < targetStatus) {
    const int f = PickRepairFeature(&hours, 1.0f);
    if (f < 0) break;
    running += GetFeatureValue(f) / 2;
    // The bits are written directly so that the trial neither spreads nor marks the objective as
    // changed. Feature 6 sits in byte 1, bits 4 and 5.
    uint8_t& byte = featureStatus_[static_cast<size_t>(f / 4)];
    byte = static_cast<uint8_t>((byte & ~(3 << (2 * (f % 4)))) | (FeatureStatus::repaired << (2 * (f % 4))));
  }
  featureStatus_ = saved;
  // Put back so that a chance drawn by the estimate does not settle the next real repair.
  repairChance_ = savedChance;
  return kRepairBudgetHours - hours;
}

void ObjectiveClass::RepairPass() {
  if (status_ == 100) return;
  GridIndex x = 0, y = 0;
  GetLocation(&x, &y);
  int points = 0;
  bool overloaded = false;
  float rate = GetRepairRate(x, y, kEngineerRadius, &points, &overloaded, this);
  if (rate == 0.0f) {
    // No engineer work is counted here, yet the pass goes on below, since elapsed time alone can
    // be enough for a repair.
    OrderEngineer(FindEngineer(x, y, this, false));
  } else {
    if (overloaded) OrderEngineer(FindEngineer(x, y, this, true));
    repairPoints_ += points;
    ++repairVisits_;
    nextRepairRequest_ = Now() + kRepairRequestDelay;
    rate = std::max(rate, kLeastRepairRate);
    repairRateSum_ += rate;
  }
  const CampaignTime now = Now();
  int hours = now > lastRepair_ ? static_cast<int>((now - lastRepair_) / kHour) : 0;
  // One hour is added so that a repair less than an hour ago does not divide by zero: 12 points
  // over 5 whole hours count as 12 / 6 = 2 per hour.
  const float perHour = static_cast<float>(repairPoints_) / static_cast<float>(std::max(hours + 1, 1));
  const int f = PickRepairFeature(&hours, perHour);
  if (f >= 0) {
    RepairFeature(f);
    // The accounting restarts only after a repair; until then visits, points and hours build up
    // from pass to pass toward a feature that takes long.
    repairChance_ = 0.0f;
    repairVisits_ = 0;
    repairRateSum_ = 0.0f;
    repairPoints_ = 0;
    lastRepair_ = now;
  }
  RecalcStatus();
}

void ObjectiveClass::OrderEngineer(CampBaseClass* engineer) {
  if (engineer == nullptr) return;
  GridIndex x = 0, y = 0;
  GetLocation(&x, &y);
  OrderUnitToLocation(engineer, Id(), x, y);
}

void RepairObjectives() {
  VuListIterator walk(AllObjList);
  for (ObjectiveClass* objective = GetFirstObjective(&walk); objective != nullptr;
       objective = GetNextObjective(&walk)) {
    objective->RepairPass();
  }
}

VortanEntity* ObjectiveClass::FeatureComponent(int i) const {
  const int type = GetFeatureClassIndex(i) + VU_LAST_ENTITY_TYPE;
  for (int c = 0; c < CountComponents(); ++c) {
    VortanEntity* component = GetComponentByIndex(c);
    if (component == nullptr || component->Type() != type) continue;
    CampaignVehicleReport report;
    // Preset so that a report left unfilled cannot match feature 0. Features may share a class, so
    // the type alone does not pick the component.
    report.slot = -1;
    ReadCampaignVehicle(component, &report);
    if (report.slot == i) return component;
  }
  return nullptr;
}
