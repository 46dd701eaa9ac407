#pragma once
// A benchmark's target list: `count` entries, each referenced, for the objects `make(i)` answers,
// linked in that order; and its release.
#include "sim/core/base/SimTarget.h"

template <class Make>
SimTargetEntry* NewBenchTargetList(int count, Make make) {
  SimTargetEntry* first = nullptr;
  SimTargetEntry* last = nullptr;
  for (int i = 0; i < count; ++i) {
    auto* entry = new SimTargetEntry(make(i));
    entry->Reference();
    if (last == nullptr) {
      first = entry;
    } else {
      last->next = entry;
      entry->prev = last;
    }
    last = entry;
  }
  return first;
}

inline void ReleaseBenchTargetList(SimTargetEntry* list) {
  for (SimTargetEntry* e = list; e != nullptr;) {
    SimTargetEntry* next = e->next;
    e->Release();
    e = next;
  }
}
