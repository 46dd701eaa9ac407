/*
 * Keeps a counted reference on each target entry held and moves targetData along with targetEntry.
 */
#include "sim/ai/brain/BaseBrain.h"

#include "sim/core/base/SimTarget.h"

BaseBrain::~BaseBrain() {
  if (targetEntry != nullptr) targetEntry->Release();
  // lastTarget carries its own reference, so both are released even when they point to one entry.
  if (lastTarget != nullptr) lastTarget->Release();
}

void BaseBrain::SetTarget(SimTargetEntry* entry) {
  if (entry == targetEntry) return;
  if (entry != nullptr) entry->Reference();
  if (targetEntry != nullptr) targetEntry->Release();
  targetEntry = entry;
  targetData = entry != nullptr ? entry->LocalData() : nullptr;
}

void BaseBrain::ClearTarget() {
  if (targetEntry != nullptr) targetEntry->Release();
  targetEntry = nullptr;
  targetData = nullptr;
}
