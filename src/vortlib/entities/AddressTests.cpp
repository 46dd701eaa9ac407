/*
 * Classifies host-order IPv4 addresses by their leading bits, against fixed blocks or the local
 * session's creator address.
 */
#include "vortlib/entities/AddressTests.h"

#include "vu/core/VuSessionEntity.h"

namespace {

struct Block {
  uint32_t base;
  int bits;
};

constexpr Block kPrivateBlocks[] = {
    {0x7F000000u, 8}, {0x0A000000u, 8}, {0xAC100000u, 12}, {0xC0A80000u, 16}, {0xA9FE0000u, 16},
};

constexpr bool InBlock(uint32_t address, Block block) {
  const uint32_t mask = ~0u << (32 - block.bits);
  return (address & mask) == block.base;
}

}  // namespace

bool IsPrivateAddress(uint32_t address) {
  for (const Block& block : kPrivateBlocks) {
    if (InBlock(address, block)) return true;
  }
  return false;
}

bool IsOnLocalSubnet(uint32_t address) {
  if (vuLocalSessionEntity == nullptr) return false;
  return (address >> 8) == (vuLocalSessionEntity->Id().creator >> 8);
}
