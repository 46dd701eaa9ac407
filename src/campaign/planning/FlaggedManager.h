#pragma once
// A tasking manager whose file block and stream record carry nothing beyond the manager's flags
// (the ground and naval managers): after the manager's header, managerFlags (2 bytes), so the
// stream record is 23 bytes. A full update takes the flags.
#include <cstdint>
#include <vector>

#include "campaign/teams/CampManager.h"

class FlaggedManagerClass : public CampManagerClass {
 public:
  static constexpr int kStreamSize = kStreamHeaderSize + 2;

  FlaggedManagerClass(uint16_t entityType, uint8_t team) : CampManagerClass(entityType, team) {}
  explicit FlaggedManagerClass(platform::ByteReader& stream);
  FlaggedManagerClass(platform::ByteReader& file, FromFile);

  int SaveSize() const override { return kStreamSize; }
  int Save(platform::ByteWriter& out) const override;
  using CampManagerClass::Save;
  void AppendFileBlock(std::vector<uint8_t>& out) const override;
  int Handle(VuFullUpdateEvent* event) override;
  using VuEntity::Handle;
};
