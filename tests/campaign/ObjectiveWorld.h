#pragma once
// The campaign world of CampaignWorld.h with objective class data: feature entries for the
// fixture's objective types and a small airbase's point data, and objectives made from
// hand-written records.
#include <cstdint>
#include <vector>

#include "CampaignWorld.h"
#include "campaign/objectives/Objective.h"

using Bytes = std::vector<uint8_t>;

// Little-endian bytes written field by field, for the hand-written fixtures.
struct ByteList {
  Bytes bytes;
  ByteList& U8(unsigned v) { return Put(v, 1); }
  ByteList& U16(unsigned v) { return Put(v, 2); }
  ByteList& U32(uint32_t v) { return Put(v, 4); }
  ByteList& F32(float v);
  ByteList& Zeros(size_t n) {
    bytes.insert(bytes.end(), n, 0);
    return *this;
  }
  ByteList& Put(uint32_t v, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
};

class ObjectiveWorldTest : public CampaignWorldTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The 29-byte campaign base record of an objective.
  static ByteList BaseRecord(uint32_t number, uint16_t type, int16_t x, int16_t y, uint8_t owner, uint16_t campId);
  // A current-version objective record with the given links and no feature damage.
  static Bytes Record(uint32_t number, uint16_t type, int16_t x, int16_t y, uint8_t owner, uint16_t campId,
                      uint8_t priority, const std::vector<uint32_t>& links, uint32_t parent = 0);
  // An objective of the record, in the database.
  ObjectiveClass* Make(const Bytes& record, int version = 85);
  ObjectiveClass* MakeObjective(uint32_t number, uint16_t type, int16_t x, int16_t y, uint8_t owner, uint8_t priority,
                                const std::vector<uint32_t>& links = {}, uint32_t parent = 0);
  // A primary objective (a town) of the owner at the cell, in the list of primary objectives.
  TestCampEntity* AddPrimary(int16_t x, int16_t y, uint8_t owner);
  static VU_ID IdOf(uint32_t number) { return VU_ID(number, kCreator); }
  static constexpr uint32_t kCreator = 0x0A000001;
};
