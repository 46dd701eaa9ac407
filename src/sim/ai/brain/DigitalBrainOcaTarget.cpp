// The runway or airbase strike (OCA): runways shared out among the flight, the runway's aim
// points by skill, or up to two features by value band, and the OCA target for the fire control
// computer. The objective's data come from campaign data and other machines, so a feature index
// outside its features or a runway chain that loops gives no OCA target and a log line.
#include <cmath>
#include <unordered_set>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "campaign/entities/CampBase.h"
#include "campaign/objectives/Objective.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "platform/Rand.h"
#include "campaign/map/WayPoint.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/ai/brain/GroundAttackRules.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimTarget.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/core/VuDatabase.h"

using namespace groundattack;

namespace {

// The least distance between the two features of one attack, in the units of the map position.
constexpr float kSecondFeatureMin = 3333.0f;
constexpr int kRunwaySubtypeExempt = 4;
constexpr int kNoFeatureIndex = 255;
constexpr int kRunwayFeatureType = 11;
// The aim arrays are shared: entries 0 to 2 hold the runway aims, 3 and 4 the feature aims.
constexpr int kFirstFeatureAim = 3;
// The value bands features are tried in, best first: [low, high].
constexpr int kBands[5][2] = {{50, 100}, {40, 50}, {25, 40}, {9, 25}, {0, 9}};

float HeadingDegrees(float dx, float dy) {
  // atan2 gives -180 to 180 degrees from the x axis towards y, and negative results are moved up a
  // turn: dx 0, dy -1 gives -90, returned as 270.
  float h = std::atan2(dy, dx) / kDegree;
  if (h < 0.0f) h += 360.0f;
  return h;
}

DigitalBrain* BrainOf(VuEntity* entity) {
  // Both casts yield null for a null entity, a non-vehicle or another kind of brain, so callers
  // need a single test.
  auto* vehicle = dynamic_cast<SimVehicleClass*>(entity);
  return vehicle != nullptr ? dynamic_cast<DigitalBrain*>(vehicle->theBrain.get()) : nullptr;
}

}  // namespace

DigitalBrain::OcaRunwayPlan DigitalBrain::PlanRunwayAttack(float ax, float ay, float bx, float by, float selfX,
                                                           float selfY, int skill, bool fixedStep, int drawHeading,
                                                           int drawStep, int drawStart) {
  // The plan depends on the arguments alone, random draws included, so equal inputs give equal
  // plans.
  OcaRunwayPlan plan;
  const float da = Dist(ax - selfX, ay - selfY), db = Dist(bx - selfX, by - selfY);
  const bool aNear = da <= db;
  const float nx = aNear ? ax : bx, ny = aNear ? ay : by;
  const float fx = aNear ? bx : ax, fy = aNear ? by : ay;
  const float length = Dist(bx - ax, by - ay);
  // The heading points from the far end back to the near one, against the direction of the run.
  // With the near end at (0, 0) and the far end at (7000, 0) it is 180, and the run itself goes
  // along 0.
  plan.heading = HeadingDegrees(nx - fx, ny - fy);
  float headingError = 0.0f;
  if (skill <= 1) {
    // The error is up to 2 degrees for skills 0 and 1, up to 1 degree for 2 and 3, and none above.
    // It turns only the run, not the stored heading.
    headingError = static_cast<float>(drawHeading % 201) / 100.0f;
  } else if (skill <= 3) {
    headingError = static_cast<float>(drawHeading % 101) / 100.0f;
  }
  plan.runHeading = std::fmod(plan.heading + 180.0f, 360.0f) - headingError;
  int r = 0;
  // The runway is cut into 7 to 11 steps for the lowest skills, 7 to 9 for the middle ones and
  // exactly 7 for the best or when the step is fixed.
  if (!fixedStep) r = skill <= 1 ? drawStep % 5 : skill <= 3 ? drawStep % 3 : 0;
  plan.step = length / static_cast<float>(7 + r);
  // Below skill 4 the row of aim points slides by -2 to 2 steps. On a 7000 runway with step 1000,
  // a shift of 0 aims at 1000, 2000 and 3000 from the near end, while -2 aims at -1000, 0 and
  // 1000, so the first point lies short of the runway.
  const int s = skill < 4 ? drawStart % 5 - 2 : 0;
  const float ux = std::cos(plan.runHeading * kDegree), uy = std::sin(plan.runHeading * kDegree);
  for (int k = 0; k < 3; ++k) {
    const float along = static_cast<float>(s + k + 1) * plan.step;
    plan.aimX[static_cast<size_t>(k)] = nx + along * ux;
    plan.aimY[static_cast<size_t>(k)] = ny + along * uy;
  }
  return plan;
}

void DigitalBrain::ClearOcaRecord() {
  ocaHeading = kNoOcaHeading;
  ocaIndex = 0;
  ocaX.fill(0.0f);
  ocaY.fill(0.0f);
  // -1 matches no feature index, so a cleared record reserves nothing when other flight members
  // look for free features.
  ocaFeature = {-1, -1};
  ocaRunway = -1;
  ocaFirstPass = false;
}

void DigitalBrain::ChooseOCATarget() {
  // These tests come before the clearing, so a call that does not apply leaves the existing record
  // untouched.
  if (missionType != kOcaStrike || !g_bNewOCALogic || AgClassSubtype() == kRunwaySubtypeExempt) return;
  ClearOcaRecord();
  WayPointClass* tw = TargetWaypoint();
  VuEntity* objective = tw != nullptr && vuDatabase != nullptr ? vuDatabase->Find(tw->GetWPTargetID()) : nullptr;
  if (objective == nullptr && groundTarget != nullptr) {
    auto* game = dynamic_cast<VortanEntity*>(groundTarget->BaseData());
    // A sim entity stands for part of an objective, so the search goes on with its campaign
    // object; other targets are used as they are.
    objective = game != nullptr && game->IsSimEntity() ? game->GetCampaignObject() : groundTarget->BaseData();
  }
  if (objective == nullptr) return;
  const std::vector<OcaFeature> features = OcaFeatures(objective);
  const int featureIndex = tw != nullptr ? tw->GetWPTargetBuilding() : kNoFeatureIndex;
  if (featureIndex != kNoFeatureIndex && featureIndex >= static_cast<int>(features.size())) {
    LogPrint(LogCat::digi, LogLevel::warn, "DigitalBrain: OCA target feature %d outside the objective's %zu\n",
             featureIndex, features.size());
    SetGroundTarget(nullptr);
    return;
  }
  // The test against kNoFeatureIndex must come first, because that value passes the range check
  // above and would index past the list.
  const bool runwayFeature = featureIndex != kNoFeatureIndex && features[static_cast<size_t>(featureIndex)].runway;
  // The class is selected before AgRunwayWeapon is asked, so that the question is put to the
  // weapons now chosen.
  if (!runwayFeature && AgCurrentWeaponClass() != 2) AgSelectWeaponClass(2);
  if (runwayFeature || AgRunwayWeapon()) {
    std::vector<OcaRunway> runways;
    if (!OcaRunways(objective, &runways)) {
      LogPrint(LogCat::digi, LogLevel::warn, "DigitalBrain: the OCA target's runway chain loops\n");
      SetGroundTarget(nullptr);
      return;
    }
    // An objective without runway records has no runway to share out: the feature attack runs.
    if (!runways.empty() && RunwayAttack(objective, runways)) return;
  }
  FeatureAttack(objective, features);
}

// The runway this aircraft attacks: slots are booked in flight order, each runway taking at most
// (aircraft + 1) / runways of them (2 when there is one runway, 1 when it is destroyed).
int DigitalBrain::RunwayShareOf(const std::vector<OcaRunway>& runways, int members) const {
  // The list must not be empty, since the share is divided by its size; ChooseOCATarget tests this
  // before the attack.
  const int count = static_cast<int>(runways.size());
  // Four aircraft on two intact runways give 5 / 2 = 2 each: slots 0 and 1 take the first, 2 and 3
  // the second. If the first is destroyed it takes only slot 0, slots 1 and 2 go to the second,
  // and slot 3 gets none.
  const int share = count == 1 ? 2 : std::max(1, (members + 1) / count);
  int slot = std::max<int>(0, self->PilotSlot());
  for (int i = 0; i < count; ++i) {
    const int room = runways[static_cast<size_t>(i)].destroyed ? 1 : share;
    if (slot < room) return i;
    slot -= room;
  }
  // No runway is left for this slot; RunwayAttack then returns false and the caller goes on to the
  // features.
  return -1;
}

bool DigitalBrain::RunwayAttack(VuEntity* objective, const std::vector<OcaRunway>& runways) {
  const int runway = RunwayShareOf(runways, std::max(1, numMembers));
  if (runway < 0) return false;
  const OcaRunway& r = runways[static_cast<size_t>(runway)];
  const auto* camp = dynamic_cast<const VortanEntity*>(objective);
  const bool fixedStep = camp != nullptr && camp->EntityType() != nullptr && camp->EntityType()->classInfo[VU_TYPE] == 2;
  // Separate variables fix the order of the draws, which the order of evaluation of call arguments
  // would not.
  const int drawHeading = AgDraw(), drawStep = AgDraw(), drawStart = AgDraw();
  const OcaRunwayPlan plan = PlanRunwayAttack(r.ax, r.ay, r.bx, r.by, static_cast<float>(self->XPos()),
                                              static_cast<float>(self->YPos()), skillLevel, fixedStep, drawHeading,
                                              drawStep, drawStart);
  ocaRunway = runway;
  ocaHeading = plan.heading;
  ocaIndex = 0;
  for (size_t k = 0; k < 3; ++k) ocaX[k] = plan.aimX[k], ocaY[k] = plan.aimY[k];
  AgSetOcaTarget(ocaHeading, ocaX[0], ocaY[0], kOcaTargetMs);
  // The whole objective becomes the ground target, while the exact aim point goes to the fire
  // control separately.
  SetGroundTarget(objective);
  return true;
}

bool DigitalBrain::FeatureAttack(VuEntity* objective, const std::vector<OcaFeature>& features) {
  // Features are reserved by reading the other brains' records, so whoever chooses first gets the
  // better one.
  const auto takenByMember = [this](int index) {
    for (int slot = 0; slot < kFlightSlots; ++slot) {
      const DigitalBrain* brain = BrainOf(FlightMember(slot));
      if (brain == nullptr || brain == this) continue;
      if (brain->ocaFeature[0] == index || brain->ocaFeature[1] == index) return true;
    }
    return false;
  };
  int chosen = 0;
  // Each band scans the whole list again, so a second feature may come from a lower band when none
  // in the first lies far enough away.
  for (const auto& band : kBands) {
    for (int i = 0; i < static_cast<int>(features.size()) && chosen < 2; ++i) {
      const OcaFeature& f = features[static_cast<size_t>(i)];
      if (f.destroyed || f.runway || f.value < band[0] || f.value > band[1] || takenByMember(i)) continue;
      // Bands share their edges: a feature of value 50 fits the first two and would otherwise come
      // up again as its own partner.
      if (i == ocaFeature[0]) continue;
      if (chosen == 1) {
        const OcaFeature& first = features[static_cast<size_t>(ocaFeature[0])];
        if (Dist(f.x - first.x, f.y - first.y) < kSecondFeatureMin) continue;
      }
      ocaFeature[static_cast<size_t>(chosen++)] = i;
    }
  }
  // The ground target is cleared as well, so the aircraft does not keep one that this attack could
  // not use.
  if (chosen == 0) {
    SetGroundTarget(nullptr);
    return false;
  }
  const auto aimError = [this] {
    // Skill 4 and up multiplies the draw by zero and aims exactly; below that, the error on each
    // axis stays under 100. A second draw picks the sign.
    const float e = static_cast<float>((AgDraw() * (4 - std::min(skillLevel, 4))) % 100);
    return (AgDraw() & 1) != 0 ? -e : e;
  };
  const float sx = static_cast<float>(self->XPos()), sy = static_cast<float>(self->YPos());
  for (int k = 0; k < chosen; ++k) {
    const OcaFeature& f = features[static_cast<size_t>(ocaFeature[static_cast<size_t>(k)])];
    const float ex = aimError(), ey = aimError();
    ocaX[static_cast<size_t>(kFirstFeatureAim + k)] = f.x + ex;
    ocaY[static_cast<size_t>(kFirstFeatureAim + k)] = f.y + ey;
  }
  if (chosen == 2) {
    float x1 = ocaX[3], y1 = ocaY[3], x2 = ocaX[4], y2 = ocaY[4];
    // The run goes from the first feature to the second, from whichever end the aircraft reaches
    // sooner: the entry lies 6.5 nm out before the first.
    const float h = std::atan2(y2 - y1, x2 - x1);
    const float entry1 = Dist(x1 - kSixFiveNm * std::cos(h) - sx, y1 - kSixFiveNm * std::sin(h) - sy);
    const float entry2 = Dist(x2 + kSixFiveNm * std::cos(h) - sx, y2 + kSixFiveNm * std::sin(h) - sy);
    // Aim points, feature indices and local copies are swapped together, so feature k still
    // belongs to aim 3 + k and the heading below uses the new order.
    if (entry2 < entry1) {
      std::swap(ocaX[3], ocaX[4]);
      std::swap(ocaY[3], ocaY[4]);
      std::swap(ocaFeature[0], ocaFeature[1]);
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    // As for a runway, the heading points back along the run: first feature (0, 0) and second
    // (10000, 0) give 180.
    ocaHeading = HeadingDegrees(x1 - x2, y1 - y2);
    ocaIndex = kFirstFeatureAim;
  } else {
    ocaHeading = HeadingDegrees(sx - ocaX[3], sy - ocaY[3]);
    // The single aim is copied to the last entry and the index starts there, so there is no second
    // point to step to.
    ocaX[4] = ocaX[3];
    ocaY[4] = ocaY[3];
    ocaIndex = kFirstFeatureAim + 1;
  }
  AgSetOcaTarget(ocaHeading, ocaX[static_cast<size_t>(ocaIndex)], ocaY[static_cast<size_t>(ocaIndex)], kOcaTargetMs);
  const OcaFeature& first = features[static_cast<size_t>(ocaFeature[0])];
  SetGroundTarget(first.object != nullptr ? first.object : objective);
  return true;
}

bool DigitalBrain::OcaRunways(VuEntity* objective, std::vector<OcaRunway>* runways) {
  runways->clear();
  auto* o = dynamic_cast<ObjectiveClass*>(objective);
  const ObjectiveClassData* data = o != nullptr ? o->GetObjectiveClassData() : nullptr;
  // No objective data is not an error: the list stays empty and the caller attacks features. Only
  // a loop returns false.
  if (data == nullptr) return true;
  std::unordered_set<int> seen;
  for (int h = data->FirstPointHeader; h != 0;) {
    const PointHeader* header = GetPointHeader(h);
    if (header == nullptr) break;
    // A header met twice would keep the walk going forever; insert reports the repeat.
    if (!seen.insert(h).second) return false;
    if (header->type == kRunwayHeader) {
      OcaRunway r;
      GetPointPosition(o, header->first, &r.ax, &r.ay);
      // lastOffset counts from the first point, so the two positions are the ends of the runway.
      GetPointPosition(o, header->first + header->lastOffset, &r.bx, &r.by);
      r.destroyed = GetRunwayStatus(o, h) != 0;
      runways->push_back(r);
    }
    h = header->next;
  }
  return true;
}

std::vector<DigitalBrain::OcaFeature> DigitalBrain::OcaFeatures(VuEntity* objective) {
  std::vector<OcaFeature> out;
  auto* o = dynamic_cast<ObjectiveClass*>(objective);
  if (o == nullptr) return out;
  const int count = o->GetFeatureCount();
  // Destroyed features and runways are added too, because the position in the list has to equal
  // the objective's feature index used by the waypoint and the flight's records.
  for (int i = 0; i < count; ++i) {
    OcaFeature f;
    f.value = o->GetFeatureValue(i);
    f.destroyed = o->GetFeatureStatus(i) == 3;
    float dx = 0.0f, dy = 0.0f, dz = 0.0f;
    o->GetFeatureOffset(i, &dx, &dy, &dz);
    f.x = static_cast<float>(o->XPos()) + dx;
    f.y = static_cast<float>(o->YPos()) + dy;
    const ClassTableEntry* entry = GetClassEntry(o->GetFeatureClassIndex(i) + VU_LAST_ENTITY_TYPE);
    // A feature without a class table entry counts as no runway.
    f.runway = entry != nullptr && entry->Key(VU_TYPE) == kRunwayFeatureType;
    out.push_back(f);
  }
  return out;
}

int DigitalBrain::AgDraw() { return platform::Rand(); }
