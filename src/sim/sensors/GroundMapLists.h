#pragma once
// The ground map's lists of what the fire-control radar can see on the ground (the feature list
// for GM, the moving-target list for GMT and SEA), the values the ground map shares with its
// renderer, and the marks the renderer is asked to paint.
//
// A GMTargetEntry references its object for as long as it lives: creating one references the
// entity with the entry's count at 1, and the release that brings the count to 0 dereferences the
// entity and frees the entry. A list holds its entries in the order the rebuild walked the
// collection (entity-id order). Rebuilds are linear in the collection and the old list together.
// SimLoop thread only.
#include <cstdint>
#include <vector>

class VuEntity;

class GMTargetEntry {
 public:
  explicit GMTargetEntry(VuEntity* object);
  GMTargetEntry(const GMTargetEntry&) = delete;
  GMTargetEntry& operator=(const GMTargetEntry&) = delete;

  void Reference() { ++refCount; }
  // The last release dereferences the object and frees the entry.
  void Release();

  VuEntity* object;
  int32_t refCount = 1;
  GMTargetEntry* prev = nullptr;
  GMTargetEntry* next = nullptr;

 private:
  ~GMTargetEntry();
};

class GMTargetList {
 public:
  GMTargetList() = default;
  ~GMTargetList() { ReleaseAll(); }
  GMTargetList(const GMTargetList&) = delete;
  GMTargetList& operator=(const GMTargetList&) = delete;

  GMTargetEntry* First() const { return head; }
  int Count() const;
  // Appends a new entry on the object (referenced).
  GMTargetEntry* Append(VuEntity* object);
  // Unlinks the entry and releases the list's reference on it.
  void Remove(GMTargetEntry* entry);
  // Unlinks the entry keeping its reference, and links an unlinked entry at the end.
  void Unlink(GMTargetEntry* entry);
  void Adopt(GMTargetEntry* entry);
  void Swap(GMTargetList& other);
  void ReleaseAll();

 private:
  GMTargetEntry* head = nullptr;
  GMTargetEntry* tail = nullptr;
};

// The values the ground map keeps for the player's radar: the map centre (z the terrain height
// there), the own position and scope angle copied each unfrozen frame, the cursor (display units,
// within +-0.975) with its offset from the centre in world feet, and the designated point.
struct GroundMapValues {
  float centerX = 0.0f, centerY = 0.0f, centerZ = 0.0f;
  float ownX = 0.0f, ownY = 0.0f, ownZ = 0.0f, scopeAngle = 0.0f;
  float cursorX = 0.0f, cursorY = 0.0f;
  float offsetX = 0.0f, offsetY = 0.0f, offsetZ = 0.0f;
  float designatedX = 0.0f, designatedY = 0.0f, designatedZ = 0.0f;
};

// What the scope hands the painting renderer: the patch half-size, detail level, azimuth limit
// and gain, and the sweep of the last frame.
struct GMRendererSettings {
  float patchHalf = 0.0f;
  int32_t detail = 0;
  float azimuthLimit = 1.0471975f;
  float gain = 1.0f;
  float sweepAzimuth = 0.0f, sweepLimit = 0.0f;
  int32_t sweepProgress = 0;
  bool sweepsRight = true;
  bool frozen = false;
};

// One object the renderer should paint: by the object's drawable when awake (drawn is set), else
// at its position.
struct GMPaintMark {
  VuEntity* object = nullptr;
  float x = 0.0f, y = 0.0f;
  bool byDrawable = false;
};
using GMPaintMarks = std::vector<GMPaintMark>;
