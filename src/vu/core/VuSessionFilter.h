#pragma once
// The filters of the groups' member lists. Both order sessions by their id key (creator above,
// the number's low half below) and, where two keys are equal (addresses that differ only in
// their high halves), by the full id, so that every machine sees one order.
#include "vu/core/VuFilter.h"

// The sessions of one game or group: a session whose game is that id or that lists the group.
class VuSessionFilter : public VuFilter {
 public:
  explicit VuSessionFilter(VU_ID groupId) : groupId_(groupId) {}
  int Compare(VuEntity* a, VuEntity* b) override;
  bool Test(VuEntity* entity) override;
  bool RemoveTest(VuEntity* entity) override;
  // Get and push requests make a list test its member again.
  bool Notice(VuMessage* message) override;
  VuFilter* Copy() override { return new VuSessionFilter(*this); }
  VU_ID GroupId() const { return groupId_; }

 private:
  VU_ID groupId_;
};

// Every session: the global group's.
class VuAnySessionFilter : public VuFilter {
 public:
  int Compare(VuEntity* a, VuEntity* b) override;
  bool Test(VuEntity* entity) override;
  bool RemoveTest(VuEntity* entity) override;
  VuFilter* Copy() override { return new VuAnySessionFilter(*this); }
};

// The one the global group uses.
extern VuAnySessionFilter vuSessionFilter;

// The members' order: -1, 0 or 1.
int VuCompareSessions(const VuEntity* a, const VuEntity* b);
