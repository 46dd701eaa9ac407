#pragma once
// The two stock entity filters. Both order entities by id (creator, then number).
//
// - AcceptAllFilter (AllEntitiesFilter): every entity may enter and leave; for collections that want everything.
// - AcceptNoneFilter (NoEntitiesFilter): no entity enters by the library's test; for the game's hand-kept lists
//   ("facfighter", "facwait", "tnkrthirsty", "tnkrwait", "dgftregen"), whose members are inserted
//   directly and may always be removed.
#include "vu/VuFilter.h"

class AllEntitiesFilter : public VuFilter {
 public:
  int Compare(VuEntity* a, VuEntity* b) override;
  bool Test(VuEntity*) override { return true; }
  bool RemoveTest(VuEntity*) override { return true; }
  bool Notice(VuMessage*) override { return false; }
  VuFilter* Copy() override { return new AllEntitiesFilter; }
  bool KeepsMembers() override { return false; }
};

class NoEntitiesFilter : public VuFilter {
 public:
  int Compare(VuEntity* a, VuEntity* b) override;
  bool Test(VuEntity*) override { return false; }
  bool RemoveTest(VuEntity*) override { return true; }
  bool Notice(VuMessage*) override { return false; }
  VuFilter* Copy() override { return new NoEntitiesFilter; }
  bool KeepsMembers() override { return false; }
};

// The program's instances.
extern AllEntitiesFilter AcceptAllFilter;
extern NoEntitiesFilter AcceptNoneFilter;
