#include <cstdio>

#include "app/log/LogFile.h"
#include "vu/core/VuEntity.h"

// The 90-byte entity record, little-endian, no padding (the first 14 bytes are HeadFields):
//
// Offset  Size  Field
//      0     2  type
//      2     4  flags
//      6     4  id creator
//     10     4  id number
//     14     4  owner creator
//     18     4  owner number
//     22     4  association creator
//     26     4  association number
//     30    24  x, y, z (3 x 64-bit float, feet)
//     54    12  dx, dy, dz (3 x 32-bit float, feet per second)
//     66    12  yaw, pitch, roll (3 x 32-bit float, radians)
//     78    12  yaw rate, pitch rate, roll rate (3 x 32-bit float, radians per second)

template <class Io>
void VuEntity::RecordFields(Io& io) {
  HeadFields(io);
  RecordIdField(io, ownerId_);
  RecordIdField(io, assocId_);
  io.F64(x_);
  io.F64(y_);
  io.F64(z_);
  io.F32(dx_);
  io.F32(dy_);
  io.F32(dz_);
  io.F32(yaw_);
  io.F32(pitch_);
  io.F32(roll_);
  io.F32(yawRate_);
  io.F32(pitchRate_);
  io.F32(rollRate_);
}

void VuEntity::ReadRecord(platform::ByteReader& record) {
  if (record.Left() < static_cast<size_t>(kRecordSize)) {
    LogPrint(LogCat::vu, LogLevel::warn, "Entity record of %u bytes is shorter than %d: not read",
             static_cast<unsigned>(record.Left()), kRecordSize);
    record.MarkFailed();
    return;
  }
  platform::FieldDecoder io(record);
  RecordFields(io);
  if (z_ > 0.0) z_ = 0.0;
}

int VuEntity::Save(platform::ByteWriter& out) const {
  if (out.Left() < static_cast<size_t>(kRecordSize)) {
    out.MarkFailed();
    return 0;
  }
  platform::FieldEncoder io(out);
  const_cast<VuEntity*>(this)->RecordFields(io);
  return out.Failed() ? 0 : kRecordSize;
}

int VuEntity::Save(FILE* file) const {
  if (file == nullptr) return 0;
  VU_BYTE record[kRecordSize];
  platform::ByteWriter out(record, sizeof record);
  if (VuEntity::Save(out) != kRecordSize) return 0;
  return static_cast<int>(std::fwrite(record, 1, sizeof record, file));
}
