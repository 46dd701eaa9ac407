#pragma once
#include <cstdint>

// The unit flags (the 32-bit word every unit keeps). The bits named by number belong to the
// subclasses that set and test them.
namespace UnitFlag {
enum : uint32_t {
  dead = 0x1,
  flag4 = 0x4,
  flag8 = 0x8,
  flag10 = 0x10,
  topLevel = 0x20,  // made without a parent unit above it ("AllParentList")
  engaged = 0x40,
  flag80 = 0x80,
  flag400 = 0x400,
  flag800 = 0x800,
  flag1000 = 0x1000,
  cargoPaired = 0x2000,  // a carrier that carries, or cargo that is carried
  flag4000 = 0x4000,
  broken = 0x8000,
  flag10000 = 0x10000,
  flag80000 = 0x80000,  // a flight that must abort
  inactive = 0x20000,  // out of play: a reinforcement to come, or cargo being carried ("InactiveList")
  flag100000 = 0x100000,
  flag200000 = 0x200000,
  flag400000 = 0x400000,
  flag800000 = 0x800000,
  flag1000000 = 0x1000000,
  flag2000000 = 0x2000000,
  flag4000000 = 0x4000000,
  flag8000000 = 0x8000000,
};
}  // namespace UnitFlag
