#include <cstdio>

#include "app/LogFile.h"
#include "vu/VuEntity.h"

// The 90-byte entity record, little-endian, no padding:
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

void VuEntity::ReadRecord(platform::ByteReader& record) {
  if (record.Left() < static_cast<size_t>(kRecordSize)) {
    LogPrint(LogCat::vu, LogLevel::warn, "Entity record of %u bytes is shorter than %d: not read",
             static_cast<unsigned>(record.Left()), kRecordSize);
    record.MarkFailed();
    return;
  }
  type_ = record.U16();
  flags_ = record.U32();
  id_ = ReadRecordId(record);
  ownerId_ = ReadRecordId(record);
  assocId_ = ReadRecordId(record);
  x_ = record.F64();
  y_ = record.F64();
  z_ = record.F64();
  if (z_ > 0.0) z_ = 0.0;
  dx_ = record.F32();
  dy_ = record.F32();
  dz_ = record.F32();
  yaw_ = record.F32();
  pitch_ = record.F32();
  roll_ = record.F32();
  yawRate_ = record.F32();
  pitchRate_ = record.F32();
  rollRate_ = record.F32();
}

void VuEntity::WriteRecord(platform::ByteWriter& out) const {
  out.U16(type_);
  out.U32(flags_);
  WriteRecordId(out, id_);
  WriteRecordId(out, ownerId_);
  WriteRecordId(out, assocId_);
  out.F64(x_);
  out.F64(y_);
  out.F64(z_);
  out.F32(dx_);
  out.F32(dy_);
  out.F32(dz_);
  out.F32(yaw_);
  out.F32(pitch_);
  out.F32(roll_);
  out.F32(yawRate_);
  out.F32(pitchRate_);
  out.F32(rollRate_);
}

int VuEntity::Save(platform::ByteWriter& out) const {
  if (out.Left() < static_cast<size_t>(kRecordSize)) {
    out.MarkFailed();
    return 0;
  }
  WriteRecord(out);
  return kRecordSize;
}

int VuEntity::Save(FILE* file) const {
  if (file == nullptr) return 0;
  VU_BYTE record[kRecordSize];
  platform::ByteWriter out(record, sizeof record);
  WriteRecord(out);
  return static_cast<int>(std::fwrite(record, 1, sizeof record, file));
}

// The head of every target's record (sessions and groups follow it with their own fields):
//
// Offset  Size  Field
//      0     2  type
//      2     4  flags
//      6     4  id creator
//     10     4  id number
void VuEntity::ReadTargetHeader(platform::ByteReader& in) {
  const uint16_t type = in.U16();
  flags_ = in.U32();
  id_ = ReadRecordId(in);
  SetEntityType(type);
}

void VuEntity::WriteTargetHeader(platform::ByteWriter& out) const {
  out.U16(type_);
  out.U32(flags_);
  WriteRecordId(out, id_);
}
