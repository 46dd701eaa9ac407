#pragma once
// The entity library's ids in records and message bodies. An id is written in one of two orders
// (VU_ID.h): creator first in entity records and message heads, number first ("raw") in id lists
// and message fields. RecordIdField and RawIdField are the two in a record's field list
// (platform/ByteFields.h); the Read and Write functions put one id straight through a cursor.
#include <cstdint>

#include "platform/ByteCursor.h"
#include "platform/ByteFields.h"
#include "vu/base/VU_ID.h"

using VU_BYTE = uint8_t;

// Callable as RecordIdField(io, id) in a list, and passed as the item walker of io.List8/List16.
inline constexpr auto RecordIdField = [](auto& io, VU_ID& id) {
  io.U32(id.creator);
  io.U32(id.num);
};
inline constexpr auto RawIdField = [](auto& io, VU_ID& id) {
  io.U32(id.num);
  io.U32(id.creator);
};

inline VU_ID ReadRecordId(platform::ByteReader& in) {
  VU_ID id;
  platform::FieldDecoder io(in);
  RecordIdField(io, id);
  return id;
}

inline VU_ID ReadRawId(platform::ByteReader& in) {
  VU_ID id;
  platform::FieldDecoder io(in);
  RawIdField(io, id);
  return id;
}

inline void WriteRecordId(platform::ByteWriter& out, VU_ID id) {
  platform::FieldEncoder io(out);
  RecordIdField(io, id);
}

inline void WriteRawId(platform::ByteWriter& out, VU_ID id) {
  platform::FieldEncoder io(out);
  RawIdField(io, id);
}
