#pragma once
// The two stock entity filters. Both order entities by id (creator, then number), let every
// entity leave, notice no message and keep no members through flag changes.
//
// - AcceptAllFilter: every entity may enter; for collections that want everything.
// - AcceptNoneFilter: no entity enters by the library's test; for the game's hand-kept lists
//   ("facfighter", "facwait", "tnkrthirsty", "tnkrwait", "dgftregen"), whose members are inserted
//   directly (LooseInsert).
#include "vu/core/VuFilter.h"

class StockEntityFilter : public VuFilter {
 public:
  explicit StockEntityFilter(bool admits) : admits_(admits) {}
  int Compare(VuEntity* a, VuEntity* b) override;
  bool Test(VuEntity*) override { return admits_; }
  bool RemoveTest(VuEntity*) override { return true; }
  bool Notice(VuMessage*) override { return false; }
  VuFilter* Copy() override { return new StockEntityFilter(admits_); }
  bool KeepsMembers() override { return false; }

 private:
  bool admits_;
};

// The program's instances.
extern StockEntityFilter AcceptAllFilter;
extern StockEntityFilter AcceptNoneFilter;
