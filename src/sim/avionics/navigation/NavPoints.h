#pragma once
// The navigation system's tables of extra navigation points: what the pilot marks (MARK), what a
// forward air controller sends over the data link (DLINK), the destination offset aimpoints and
// the visual points. Each entry owns its campaign waypoint; the navigation system holds the tables
// (NavigationSystem.h) and its operations on them are in NavPoints.cpp.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "campaign/map/WayPoint.h"

struct NavPointEntry {
  int kind = 0;
  char latitude[40] = {};
  char longitude[40] = {};
  std::unique_ptr<WayPointClass> waypoint;
};

struct DLinkPointEntry {
  // 0 "NODINK", 1 "IP", 2 "TGT", 3 "EGR", 4 "CP".
  enum Kind : int { NoDLink = 0, IP = 1, TGT = 2, EGR = 3, CP = 4 };
  static constexpr int kKinds = 5;

  int kind = NoDLink;
  std::unique_ptr<WayPointClass> waypoint;
  char name[35] = {};
  // "%3d" degrees with a leading zero; "%2.1f" nautical miles.
  char bearing[4] = {};
  char distance[5] = {};
};

// The DLINK kind names, by kind.
extern const char* const kDLinkKindNames[DLinkPointEntry::kKinds];

// The name of a class-table entry: "feature" for a feature, the class data's name for an
// objective, unit, vehicle or weapon; false with the text untouched for any other entry and for
// an index outside the table. The text is written bounded by its size.
bool GetEntityClassName(int classIndex, char* text, size_t size);
