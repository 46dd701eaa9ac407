#pragma once
// The game's message filter of a thread's queue: a library message (type below 22) passes when
// its bit of the type mask is set, a game message when its family shares a bit with the family
// mask. The release (6), delete (7) and shutdown (19) events pass every such filter: 0x800c0 is
// always part of the type mask.
//
//   thread                         family   type mask given
//   the sim loop's library thread  1        0x1ffffe (types 1 to 20)
//   the sim driver                 1        0x800c0
//   the campaign thread            2        0x800c0
//   the menus                      4        0x800c0
#include <cstdint>

#include "vu/core/VuMessageFilter.h"

class VortanMessageFilter : public VuMessageFilter {
 public:
  static constexpr uint32_t kAlwaysTypes = 0x800c0;

  VortanMessageFilter(uint32_t familyMask, uint32_t typeMask)
      : familyMask_(familyMask), typeMask_(typeMask | kAlwaysTypes) {}

  bool Test(VuMessage* message) override;
  VuMessageFilter* Copy() override { return new VortanMessageFilter(*this); }

  uint32_t FamilyMask() const { return familyMask_; }
  uint32_t TypeMask() const { return typeMask_; }

 private:
  uint32_t familyMask_;
  uint32_t typeMask_;
};
