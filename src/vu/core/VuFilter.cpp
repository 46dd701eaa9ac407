/*
 * Derives 32-bit keys from an entity's id or position, and orders entities by those keys or
 * directly by id.
 */
#include "vu/core/VuFilter.h"

#include "vu/core/VuEntity.h"

VU_KEY VuKeyFilter::Key(VuEntity* entity) {
  const VU_ID id = entity->Id();
  // Creator 2 with number 0x10005 gives 0x20005, the same as number 5, so distinct entities can
  // compare equal.
  return (id.creator << 16) | (id.num & 0xFFFFu);
}

int VuKeyFilter::Compare(VuEntity* a, VuEntity* b) {
  const VU_KEY ka = Key(a);
  const VU_KEY kb = Key(b);
  if (ka > kb) return 1;
  if (ka < kb) return -1;
  return 0;
}

VU_KEY VuBiKeyFilter::Key1(VuEntity* entity) { return CoarseKey(static_cast<float>(entity->YPos())); }

VU_KEY VuBiKeyFilter::Key2(VuEntity* entity) { return FineKey(static_cast<float>(entity->XPos())); }

int VuIdOrderFilter::Compare(VuEntity* a, VuEntity* b) {
  return static_cast<int32_t>(a->Id().Key() - b->Id().Key());
}
