#pragma once
// The front line and what follows from it, recomputed on every campaign cycle (StandardRebuild)
// and when a networked campaign arrives:
//   - which objectives touch an enemy objective (the front line, "FrontList", objective line bit
//     0), which lie behind them (bits 1 and 2), and which isolated objectives change hands;
//   - the FLOT (forward line of own troops): the midpoints between facing front objectives, spaced
//     out by the sort distance and sorted along the front's run ("FLOTList");
//   - which air-defence radars emit ("EmitterList", "AirDefenseList");
//   - the primary and secondary objective lists and the objectives' parents.
//
// Threads: under "campCritical", held by the caller; RebuildFLOT also holds "FLOTCritical" for the
// whole rebuild, and readers of the FLOT list take it too.
#include <cstdint>
#include <vector>

#include "campaign/entities/FindGeometry.h"

class CampBaseClass;
struct MissionRequestClass;

// The objective line bits (the objective's flags word).
namespace ObjectiveLine {
enum : uint32_t { front = 0x1, second = 0x2, third = 0x4, all = 0x7 };
}

// How the FLOT's points are sorted: by x (an east-west front), by y (north-south), or by the
// projection on the front's direction (a diagonal one).
namespace FlotOrientation {
enum : int { byX = 0, byY = 1, byProjection = 2 };
}
struct FlotState {
  int orientation = FlotOrientation::byX;
  float sortDistance = 20.0f;  // cells between points at least; "#FLOT_SORTDISTANCE"
  float drawDistance = 50.0f;  // cells: how far from the front its line is drawn
  float angle = 0.0f;          // radians of the fitted front, for the projection
};
extern FlotState gFlot;

// The front's direction from its points, by least squares (at most kFlotFitPoints are used).
inline constexpr int kFlotFitPoints = 100;
struct FlotFit {
  int orientation = FlotOrientation::byX;
  float angle = 0.0f;
};
FlotFit FitFlot(const std::vector<uint32_t>& packedPoints);
// A point's key under the fit.
int32_t FlotKey(const FlotFit& fit, GridIndex x, GridIndex y);

// 1 when any objective's front-line state changed; nothing (0) in a dogfight game. The game type
// (vortlib/VortanLibrary.h) decides whether a lone objective is captured: only in a campaign.
int RebuildFrontObjectives();
int RebuildFrontObjectives(int gameType);
// The second and third line behind "FrontList".
void RebuildLineLists();
void RebuildFLOT();
// 1 when any entity's emitting state changed.
int UpdateEmitters();
void RebuildObjectiveLists();
void FindAllParents();
// The cycle's rebuild: front, FLOT, the planner refresh (1080), emitters, and one of the grid maps
// in turn (kinds 2, 3, none, and again; any not made yet at once).
void StandardRebuild();

// The Barcap request a front objective makes against a hostile neighbour (B: the sum of the two
// objectives' id keys).
MissionRequestClass BarcapRequest(const CampBaseClass* objective, uint32_t pairKey, uint32_t now);
