#pragma once
// The game's entity filters: which game entities a list of the sim driver or the campaign takes,
// by the entity's type id, the classification bytes of its class-table entry (domain, class,
// type, subtype: the entity's type record, vu/base/VuEntityType.h) and its entity flags. All of them
// order by entity id (CompareEntityIds, VortanLists.h), use their test for removals as well,
// notice no message and keep no member through flag changes.
//
// | filter                  | passes                                                          |
// |-------------------------|-----------------------------------------------------------------|
// | ObjectFilter            | type id above 100, domain above 1, class 7 (vehicle) or 8       |
// |                         | (weapon), a sim entity                                          |
// | TargetFilter            | type id above 100, domain above 1, class 7 or 2 (feature), a    |
// |                         | sim entity without entity flag 8                                |
// | CombatantFilter         | type id above 100                                               |
// | FeatureFilter           | type id above 100, a domain, class 2                            |
// | ObjectiveFeatureFilter  | what FeatureFilter passes, with the filter's campaign id        |
// | AirbaseFilter           | a domain, class 4 (objective), type 1                           |
// | TankerFilter            | domain 2 (air), class 6 (unit), type 1, subtype 13              |
// | VehicleFilter           | type id above 100, a domain, class 7                            |
//
// An entity that is not a game entity (a session, a game) passes only the tests that do not ask
// for its flags or campaign id.
#include <cstdint>

#include "vu/core/VuFilter.h"

class VortanFilter : public VuFilter {
 public:
  int Compare(VuEntity* a, VuEntity* b) override;
  bool RemoveTest(VuEntity* entity) override { return Test(entity); }
  bool Notice(VuMessage*) override { return false; }
  bool KeepsMembers() override { return false; }
};

class ObjectFilter : public VortanFilter {
 public:
  bool Test(VuEntity* entity) override;
  VuFilter* Copy() override { return new ObjectFilter(*this); }
};

class TargetFilter : public VortanFilter {
 public:
  bool Test(VuEntity* entity) override;
  VuFilter* Copy() override { return new TargetFilter(*this); }
};

class CombatantFilter : public VortanFilter {
 public:
  bool Test(VuEntity* entity) override;
  VuFilter* Copy() override { return new CombatantFilter(*this); }
};

class FeatureFilter : public VortanFilter {
 public:
  bool Test(VuEntity* entity) override;
  VuFilter* Copy() override { return new FeatureFilter(*this); }
};

// The features of one objective (when it deaggregates).
class ObjectiveFeatureFilter : public FeatureFilter {
 public:
  explicit ObjectiveFeatureFilter(uint16_t campaignId) : campaignId_(campaignId) {}
  bool Test(VuEntity* entity) override;
  VuFilter* Copy() override { return new ObjectiveFeatureFilter(*this); }
  uint16_t CampaignId() const { return campaignId_; }

 private:
  uint16_t campaignId_;
};

class AirbaseFilter : public VortanFilter {
 public:
  bool Test(VuEntity* entity) override;
  VuFilter* Copy() override { return new AirbaseFilter(*this); }
};

class TankerFilter : public VortanFilter {
 public:
  bool Test(VuEntity* entity) override;
  VuFilter* Copy() override { return new TankerFilter(*this); }
};

// The vehicles of a unit (when it deaggregates).
class VehicleFilter : public VortanFilter {
 public:
  bool Test(VuEntity* entity) override;
  VuFilter* Copy() override { return new VehicleFilter(*this); }
};
