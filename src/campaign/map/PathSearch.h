#pragma once
// The best-first (A*) route search of ground units, naval task forces and flights, over the
// theater grid and over the objective network. The engine knows neither graph: a caller-supplied
// expansion proposes up to eight neighbours of a node with their step costs and estimates. Nodes
// come from a fixed pool of 2000, so a search never allocates and is bounded; paths are compact
// (CampPath.h).
//
// Results: 1 the goal was reached (the output holds the path); 0 a partial path (with flag 1 the
// path toward the node nearest the goal by estimate when the goal was not reached; with flag 2 the
// path of a node whose path filled the output); -1 no path (the output is empty).
//
// Threads: one search at a time per engine, under its lock "AS_CS". Everything a search depends on
// travels with the call (the expansion object holds the team, movement type and flags), so two
// threads may plan at once; the second waits for the first.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "campaign/map/CampPath.h"
#include "campaign/map/MoveCosts.h"
#include "vortlib/entities/GridCell.h"

class CampBaseClass;
class PathSearch;
struct NamedCriticalSection;

// Flags of PathSearch::Search.
namespace PathFlag {
enum : int { partial = 1, partialWhenFull = 2 };
}

inline constexpr int kPathPoolSize = 2000;
inline constexpr int kGridPathMaxSearch = 2000;

// Fills the engine's candidates for the node `key` (PathSearch::SetCandidate, key 0 for none).
class PathExpansion {
 public:
  virtual ~PathExpansion() = default;
  virtual void Expand(PathSearch& engine, uint32_t key, uint32_t goal) = 0;
};

class PathSearch {
 public:
  static constexpr int kCandidates = 8;

  PathSearch();
  ~PathSearch();
  PathSearch(const PathSearch&) = delete;
  PathSearch& operator=(const PathSearch&) = delete;

  // A limit of 0 or below means no iteration limit (the pool still bounds the search); a cost
  // limit of 0 means none.
  int Search(CampPath* path, uint32_t start, uint32_t goal, PathExpansion& expand, int flags, int limit,
             float costLimit);
  void SetCandidate(int index, float stepCost, float estimate, uint32_t key) {
    if (index < 0 || index >= kCandidates) return;
    candidates_[static_cast<size_t>(index)] = Candidate{stepCost, estimate, key};
  }
  // Nodes taken from the pool by the last search (its expansions, for statistics).
  int LastExpanded() const { return expanded_; }
  // Why the last search stopped (for statistics).
  enum class Ending : uint8_t { goal, noSearch, pathFull, iterationLimit, poolFull, costLimit, openEmpty };
  Ending LastEnding() const { return ending_; }

 private:
  struct Node;
  struct Slot;
  struct OpenEntry;
  int NewNode();
  void FreeNode(int node);
  bool PoolEmpty() const;
  void Reset();
  void AddCandidate(int index);
  int PopOpen();
  void Place(size_t at, const OpenEntry& entry);
  void RiseFrom(size_t at);
  void SinkFrom(size_t at);
  void LeaveOpen(int node);
  Slot& FindSlot(uint32_t key);
  void Remember(Slot& slot, uint32_t key, int node);
  void Forget(uint32_t key);
  void Follow(Node& node, int step);
  void WritePath(int node, CampPath* path) const;
  int BestPartial(CampPath* path) const;

  std::unique_ptr<NamedCriticalSection, void (*)(NamedCriticalSection*)> lock_;
  std::vector<Node> nodes_;
  std::vector<int> free_;
  int untaken_ = 0;  // the nodes from here on are untouched by this search
  std::vector<OpenEntry> open_;
  std::vector<int> closed_;
  std::vector<Slot> slots_;
  uint32_t stamp_ = 0;
  uint32_t sequence_ = 0;
  int current_ = 0;
  int expanded_ = 0;
  Ending ending_ = Ending::noSearch;
  struct Candidate {
    float cost = 0, estimate = 0;
    uint32_t key = 0;
  };
  std::array<Candidate, kCandidates> candidates_{};
};

// The engine of the program (CreatePathSearch makes it at start-up); null before.
PathSearch* GetPathSearch();

// What a grid or objective search is for; travels with each search.
struct PathRequest {
  int team = 0;
  int movementType = 0;
  int flags = 0;       // cell-cost or link-cost flags (MoveCosts.h)
  int stepSize = 1;    // grid stride (flights); 0 means 1
  int threatKind = 0;  // altitude level of the air threat cost
  float costLimit = 0; // 0: none
  int maxSearch = kGridPathMaxSearch;
};

// The grid expansion: eight neighbours at the stride, priced by GetCellCost (and the threat cost
// for air routes); the estimate is the grid distance to the goal times the movement's weight. The
// theater it prices on is taken when it is made, once per search.
class GridPathExpansion : public PathExpansion {
 public:
  explicit GridPathExpansion(const PathRequest& request) : request_(request) {}
  void Expand(PathSearch& engine, uint32_t key, uint32_t goal) override;

 protected:
  // The estimate from a cell to the goal, given their grid distance: the distance times the
  // movement's weight. (A measurement may try another.)
  virtual float Estimate(GridIndex x, GridIndex y, GridIndex goalX, GridIndex goalY, float distance) const;
  const PathRequest& Request() const { return request_; }

 private:
  PathRequest request_;
  CellCosts costs_;
};

// The objective-network expansion: the links of the objective, priced by GetObjectiveLinkCost.
// Keys are objectives' campaign ids (never 0).
class ObjectivePathExpansion : public PathExpansion {
 public:
  explicit ObjectivePathExpansion(const PathRequest& request) : request_(request) {}
  void Expand(PathSearch& engine, uint32_t key, uint32_t goal) override;

 private:
  PathRequest request_;
};

uint32_t ObjectivePathKey(const CampBaseClass* objective);
CampBaseClass* ObjectiveFromPathKey(uint32_t key);

// A seam for tests and benchmarks: the observer sees every grid search GetGridPath is asked for
// (its ends and request) before it runs; an empty one, the default, sees nothing. Set it only while
// no other thread searches.
using GridPathObserver = std::function<void(GridIndex x1, GridIndex y1, GridIndex x2, GridIndex y2, const PathRequest& request)>;
void SetGridPathObserver(GridPathObserver observer);

// -1 with the path cleared for a point outside the map or a goal cell costing more than 50.
int GetGridPath(CampPath* path, GridIndex x1, GridIndex y1, GridIndex x2, GridIndex y2, const PathRequest& request);
// -1 for MoveNone between different objectives.
int GetObjectivePath(CampPath* path, CampBaseClass* from, CampBaseClass* to, const PathRequest& request);
