#pragma once
// The renderer's display list: an intrusive, doubly linked list of drawables kept in range order,
// farthest first (head) to nearest (tail), so the scene draws back to front between the terrain
// rings. The renderer's viewpoint keeps one per altitude layer plus one for the weather; feature
// groups and bridges keep their own.
//
// Ranges are box distances (largest axis difference less the radius, never negative); the sort is
// a stable insertion sort, cheap when the order changes little between frames. Inserting and
// removing allocate nothing. No lock: the display frame's thread uses the lists.
//
// While the lists are frozen (a joined online game still receiving its data) insertions are
// dropped and removals wait: they are applied when the lists thaw.
#include <cstdint>

#include "graphics/terrain/Tpoint.h"

class DrawableObject;
class RenderOTW;

bool ListsFrozen();
// Thawing applies every removal asked for while frozen.
void SetListsFrozen(bool frozen);

// Where the layered range update sends the objects that left their layer's altitude band.
struct LayerMigrationTable {
  static constexpr int kLayers = 5;
  // Per layer, objects waiting to go in, linked through their next field (see PopPending).
  DrawableObject* pending[kLayers] = {};
  // An object with z at or beyond lowerBound[i] is below layer i; one with z < upperBound[i] is
  // above it.
  float lowerBound[kLayers] = {};
  float upperBound[kLayers] = {};

  // The next pending object of the layer, unlinked, or null.
  DrawableObject* PopPending(int layer);
};

class DrawableList {
 public:
  using UpdateFunction = void (*)(void* context, int layer, const Tpoint* viewer, LayerMigrationTable* table);
  using SortFunction = void (*)(void* context);
  struct UpdateCallback {
    UpdateFunction function = nullptr;
    void* context = nullptr;
    UpdateCallback* previous = nullptr;
    UpdateCallback* next = nullptr;
  };
  struct SortCallback {
    SortFunction function = nullptr;
    void* context = nullptr;
    SortCallback* previous = nullptr;
    SortCallback* next = nullptr;
  };

  DrawableList() = default;
  ~DrawableList();
  DrawableList(const DrawableList&) = delete;
  DrawableList& operator=(const DrawableList&) = delete;

  // At the head (farthest end); the next sort moves it to its place.
  void InsertObject(DrawableObject* object);
  // Safe during a draw walk: the cursor moves on.
  void RemoveObject(DrawableObject* object);
  void RemoveAll();

  void UpdateMetrics3D(const Tpoint* viewer);
  void UpdateMetrics2D(const Tpoint* viewer);
  // Horizontal ranges; with a table, objects outside layer `layer`'s band go to its pending lists;
  // then the update callbacks run.
  void UpdateMetricsLayered(int layer, const Tpoint* viewer, LayerMigrationTable* table);
  // Farthest first, equal ranges keep their order; then the sort callbacks run.
  void SortByRange();

  void ResetCursor() { cursor_ = head_; }
  // Draws from the cursor while the cursor's range is at least `limit`, leaving the cursor on
  // the first nearer object.
  void DrawBeyond(float limit, int terrainLevel, RenderOTW* renderer);
  void DrawBeyondDirect(float limit, RenderOTW* renderer);

  void RegisterCallbacks(UpdateCallback* update, SortCallback* sort);
  void UnregisterCallbacks(UpdateCallback* update, SortCallback* sort);

  DrawableObject* Head() const { return head_; }
  DrawableObject* Tail() const { return tail_; }
  DrawableObject* Cursor() const { return cursor_; }
  // The range of the next object to draw, or -1 when the walk is done.
  float CursorRange() const;

 private:
  friend class DrawableObject;
  friend void SetListsFrozen(bool frozen);
  void Unlink(DrawableObject* object);
  void UpdateRanges(const Tpoint* viewer, bool threeAxes);
  void ApplyPendingRemovals();
  void AddToThawChain();
  void LeaveThawChain();

  DrawableObject* head_ = nullptr;
  DrawableObject* tail_ = nullptr;
  DrawableObject* cursor_ = nullptr;
  UpdateCallback* updateCallbacks_ = nullptr;
  SortCallback* sortCallbacks_ = nullptr;
  // Lists holding removals that wait for the thaw.
  int pendingRemovals_ = 0;
  DrawableList* thawPrevious_ = nullptr;
  DrawableList* thawNext_ = nullptr;
};
