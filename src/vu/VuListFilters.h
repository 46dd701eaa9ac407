#pragma once
// The filters of the main thread's two lists: GameList takes every game entity, TargetList every
// target (sessions and groups). Both order by the id key: (creator AND 0xFFFF) x 65536 +
// (number AND 0xFFFF), unsigned.
#include "vu/core/VuFilter.h"

class VuGameFilter : public VuKeyFilter {
 public:
  bool Test(VuEntity* entity) override;
  bool RemoveTest(VuEntity* entity) override { return Test(entity); }
  VuFilter* Copy() override { return new VuGameFilter(*this); }
};

class VuTargetFilter : public VuKeyFilter {
 public:
  bool Test(VuEntity* entity) override;
  bool RemoveTest(VuEntity* entity) override { return Test(entity); }
  VuFilter* Copy() override { return new VuTargetFilter(*this); }
};
