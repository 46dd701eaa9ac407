#pragma once
// Entity filters: which entities a filtered collection holds, in which order an ordered list or a
// tree keeps them, and which keys a grid tree uses. A collection owns a copy of the filter it was
// given (Copy); the caller keeps its own.
#include <cstdint>

#include "vu/base/VU_ID.h"

class VuEntity;
class VuMessage;

class VuFilter {
 public:
  VuFilter() = default;
  virtual ~VuFilter() = default;
  VuFilter(const VuFilter&) = default;
  VuFilter& operator=(const VuFilter&) = default;

  // Negative, 0 or positive: the order of two entities.
  virtual int Compare(VuEntity* a, VuEntity* b) = 0;
  // Whether the entity belongs.
  virtual bool Test(VuEntity* entity) = 0;
  // The weaker test used before removing and for LooseInsert.
  virtual bool RemoveTest(VuEntity*) { return true; }
  // True makes a filtered collection re-test the message's entity.
  virtual bool Notice(VuMessage*) { return false; }
  virtual VuFilter* Copy() = 0;
  // True exempts the collection from removals on flag changes (ReevaluateMembership).
  virtual bool KeepsMembers() { return false; }
};

// Orders by a 32-bit key, by default the entity's id key: creator above, number's low half below.
class VuKeyFilter : public VuFilter {
 public:
  virtual VU_KEY Key(VuEntity* entity);
  // 1, -1 or 0 by the keys, unsigned.
  int Compare(VuEntity* a, VuEntity* b) override;
};

// Two keys from the position: a coarse key from y that picks a grid row and a fine key from x that
// orders a row. The game defines the scales.
class VuBiKeyFilter : public VuKeyFilter {
 public:
  VU_KEY Key(VuEntity* entity) override { return Key2(entity); }
  // The coarse key of the entity's y and the fine key of its x (as 32-bit floats).
  virtual VU_KEY Key1(VuEntity* entity);
  virtual VU_KEY Key2(VuEntity* entity);
  virtual VU_KEY CoarseKey(float coordinate) = 0;
  virtual VU_KEY FineKey(float coordinate) = 0;
  virtual VU_KEY CoarseSpan(float distance) = 0;
  virtual VU_KEY FineSpan(float distance) = 0;
};

// Orders by id key (wrapping signed difference) and accepts entities only through LooseInsert:
// the library's threads keep their entity update queues with it.
class VuIdOrderFilter : public VuFilter {
 public:
  int Compare(VuEntity* a, VuEntity* b) override;
  bool Test(VuEntity*) override { return false; }
  bool RemoveTest(VuEntity*) override { return true; }
  bool Notice(VuMessage*) override { return false; }
  VuFilter* Copy() override { return new VuIdOrderFilter(*this); }
  bool KeepsMembers() override { return true; }
};
