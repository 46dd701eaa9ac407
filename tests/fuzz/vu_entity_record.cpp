// Reads: VuEntityType::Decode, VuEntity::VuEntity (the saved record)
// Entity records and type records as they arrive from outside: whatever the bytes, reading never
// reads past them, and what was read writes back to the same fields.
#include <cstdint>
#include <cstring>

#include "app/log/LogFile.h"
#include "vu/base/VuEntityType.h"
#include "vu/core/VuEntity.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (TheLogFile.SetEnabled(false), true);  // short records are logged
  (void)quiet;
  platform::ByteReader typeIn(data, size);
  VuEntityType type;
  if (type.Decode(typeIn)) {
    VU_BYTE back[VuEntityType::kRecordSize];
    platform::ByteWriter out(back, sizeof back);
    if (!type.Encode(out) || std::memcmp(back, data, sizeof back) != 0) __builtin_trap();
  }

  platform::ByteReader in(data, size);
  auto* entity = new VuEntity(in);
  if (!in.Failed()) {
    VU_BYTE record[VuEntity::kRecordSize];
    platform::ByteWriter out(record, sizeof record);
    if (entity->Save(out) != VuEntity::kRecordSize) __builtin_trap();
    platform::ByteReader again(record, sizeof record);
    auto* copy = new VuEntity(again);
    if (copy->Id() != entity->Id() || copy->Type() != entity->Type() || copy->Flags() != entity->Flags()) {
      __builtin_trap();
    }
    delete copy;
  }
  delete entity;
  return 0;
}
