// The OCA target page of the wingman menus (their eighth page): the runways and the features of
// the target airbase, each with the flight positions already assigned to it, as OCA choices.
//
// A target value below the objective's feature count F is a feature's index; F + h is the
// runway point header h. Item j's message code is 123 + j; the brain's OCA choice list entry j
// holds its target value.
#include <bitset>
#include <cmath>
#include <cstdio>
#include <string>

#include "campaign/map/WayPoint.h"
#include "campaign/objectives/Objective.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "campaign/units/base/Unit.h"
#include "sim/cockpit/radiomenu/MenuManager.h"
#include "sim/cockpit/radiomenu/OcaTargetPage.h"
#include "sim/cockpit/radiomenu/RadioRequests.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr int kFirstChoiceCode = 123;
constexpr int kOcaStrike = 13;
constexpr int kRunwayFeatureType = 11;
constexpr uint32_t kTargetWaypoint = 0x1;

WayPointClass* TargetWaypoint(WayPointClass* current) {
  for (WayPointClass* w = current; w != nullptr; w = w->GetNextWP()) {
    if ((w->GetWPFlags() & kTargetWaypoint) != 0) return w;
  }
  for (WayPointClass* w = current; w != nullptr; w = w->GetPrevWP()) {
    if ((w->GetWPFlags() & kTargetWaypoint) != 0) return w;
  }
  return nullptr;
}

// The objective's runways (the distinct runway numbers of its runway headers) and the length of
// its header chain (the walk's step cap).
int RunwayCount(int first, int* chainLength) {
  std::bitset<256> seen;
  *chainLength = 0;
  ForEachPointHeader(first, [&](int h) {
    ++*chainLength;
    const PointHeader* header = GetPointHeader(h);
    if (header != nullptr && header->type == kRunwayHeader) seen.set(header->runwayNumber);
  });
  return static_cast<int>(seen.count());
}

}  // namespace

int RunwayEndNumber(int heading) { return static_cast<int>(std::lround((heading + 0.5) / 10.0)); }

int ReciprocalHeading(int heading) {
  int r = heading + 180;
  if (r > 360) r -= 360;
  return r;
}

std::string RunwayText(int heading, int side, const std::string& marks) {
  const char* own = side < 0 ? "L" : side > 0 ? "R" : "";
  const char* other = side < 0 ? "R" : side > 0 ? "L" : "";
  char text[96];
  std::snprintf(text, sizeof text, "%d%s/%d%s%s", RunwayEndNumber(heading), own,
                RunwayEndNumber(ReciprocalHeading(heading)), other, marks.c_str());
  return std::string("Runway ") + text;
}

std::string AssignmentMarks(int value, int vehicles, const int (*primary)[4], const int (*secondary)[4]) {
  std::string marks;
  char mark[16];
  for (int k = 1; k <= vehicles && k <= 4; ++k) {
    if ((*primary)[k - 1] == value) {
      std::snprintf(mark, sizeof mark, "+%d", k);
      marks += mark;
    }
    if ((*secondary)[k - 1] == value) {
      std::snprintf(mark, sizeof mark, "-%d", k);
      marks += mark;
    }
  }
  return marks.empty() ? marks : " {" + marks + "}";
}

int FeatureBand(int value) {
  if (value >= 51 && value <= 100) return 0;
  if (value >= 41 && value <= 50) return 1;
  if (value >= 26 && value <= 40) return 2;
  if (value >= 10 && value <= 25) return 3;
  if (value >= 0 && value <= 9) return 4;
  return -1;
}

OcaRunwayWalk WalkOcaRunways(int first) {
  OcaRunwayWalk walk;
  int chain = 0;
  walk.count = RunwayCount(first, &chain);
  int lastRunway = -1;
  // At most as many steps as the chain has headers: a chain that loops, or repeats one runway,
  // ends there.
  for (int h = first, steps = 0; h != 0 && static_cast<int>(walk.runways.size()) < walk.count && steps < chain;
       ++steps) {
    const PointHeader* header = GetPointHeader(h);
    if (header == nullptr) break;
    if (header->type == kRunwayHeader && header->runwayNumber != lastRunway) {
      lastRunway = header->runwayNumber;
      walk.runways.push_back(OcaRunway{h, header->runwayNumber, header->heading, header->side});
    }
    h = header->next;
  }
  walk.complete = walk.count > 0 && static_cast<int>(walk.runways.size()) >= walk.count;
  return walk;
}

void MenuManager::BuildOcaTargetPage() {
  for (MenuItem& item : page->items) {
    item.text = "No target";
    item.condition = 0;
  }
  auto* player = dynamic_cast<SimVehicleClass*>(SimDriver.PlayerEntity());
  if (player == nullptr) return;
  WayPointClass* waypoint = TargetWaypoint(player->curWaypoint);
  VortanSessionEntity* session = LocalSession();
  auto* flight = dynamic_cast<UnitClass*>(session != nullptr ? session->PlayerFlight() : nullptr);
  if (waypoint == nullptr || flight == nullptr || flight->GetUnitMission() != kOcaStrike) return;
  const int vehicles = flight->CountVehicles();
  auto* objective =
      dynamic_cast<ObjectiveClass*>(vuDatabase != nullptr ? vuDatabase->Find(waypoint->GetWPTargetID()) : nullptr);
  if (objective == nullptr) return;
  const int features = objective->GetFeatureCount();
  int primary[4], secondary[4];
  for (int k = 1; k <= 4; ++k) {
    primary[k - 1] = PlayerOcaTarget(player, 0, k);
    secondary[k - 1] = PlayerOcaTarget(player, 1, k);
  }
  const int items = static_cast<int>(page->items.size());
  const auto fill = [&](int j, std::string text, int value) {
    MenuItem& item = page->items[static_cast<size_t>(j)];
    item.text = std::move(text).substr(0, textSize > 0 ? static_cast<size_t>(textSize - 1) : 0);
    item.messageCode = kFirstChoiceCode + j;
    item.condition = 1;
    SetPlayerOcaChoice(player, j, value);
  };

  int next = 0;
  if (const ObjectiveClassData* data = objective->GetObjectiveClassData()) {
    const OcaRunwayWalk walk = WalkOcaRunways(data->FirstPointHeader);
    for (const OcaRunway& runway : walk.runways) {
      const int value = features + runway.header;
      // A runway index beyond the page's items has nowhere to go.
      if (runway.index >= items) continue;
      fill(runway.index, RunwayText(runway.heading, runway.side, AssignmentMarks(value, vehicles, &primary, &secondary)),
           value);
    }
    if (walk.complete) next = walk.count;
  }
  for (int band = 0; band < 5 && next < items; ++band) {
    for (int i = 0; i < features && next < items; ++i) {
      if (FeatureBand(objective->GetFeatureValue(i)) != band) continue;
      const int classIndex = objective->GetFeatureClassIndex(i);
      const ClassTableEntry* entry = GetClassEntry(classIndex + VU_LAST_ENTITY_TYPE);
      if (entry != nullptr && entry->Key(VU_TYPE) == kRunwayFeatureType) continue;
      const auto* featureData = static_cast<const FeatureClassData*>(GetClassDataPtr(classIndex));
      const std::string name = featureData != nullptr ? featureData->Name() : "Feature";
      fill(next, name + AssignmentMarks(i, vehicles, &primary, &secondary), i);
      ++next;
    }
  }
}
