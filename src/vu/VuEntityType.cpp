/*
 * Holds the built-in type records for ids 0 to 5 and converts one type record to and from its
 * fixed-size little-endian form. The table is made at compile time by a helper that sets the
 * fields the library types need and leaves the others zero. Decode and Encode walk the same fields
 * in the same order, so a change to one must be matched in the other.
 */
#include "vu/VuEntityType.h"

namespace {

// Index, full-update interval, drop time, second driver scale, conflict priority and the flag
// sources of bytes 51 to 56; the class byte equals the type id in records 1 to 5.
constexpr VuEntityType MakeLibraryType(uint16_t id, uint32_t interval, uint32_t dropTime, float scale,
                                       uint16_t priority, const uint8_t (&flags)[6]) {
  // Value-initialised, so the fields not set below, such as the collision radius and the reserved
  // bytes, are zero.
  VuEntityType type{};
  type.id = id;
  type.classInfo[VU_CLASS] = static_cast<uint8_t>(id);
  type.fullUpdateInterval = interval;
  type.dropTime = dropTime;
  type.secondDriverScale = scale;
  type.conflictPriority = priority;
  type.transferable = flags[0];
  type.isPrivate = flags[1];
  type.flagSource53 = flags[2];
  type.flagSource54 = flags[3];
  type.global = flags[4];
  type.persistent = flags[5];
  return type;
}

}  // namespace

// The position in the table equals the id passed in, so a record can be found by indexing with its
// type id; keep new rows in id order. Row 2, for example, has a full-update interval of 30000, a
// drop time of 60000 and conflict priority 2.
const VuEntityType vuTypeTable[kVuTypeTableSize] = {
    MakeLibraryType(0, 0, 0, 0.0f, 9999, {0, 1, 0, 0, 0, 0}),
    MakeLibraryType(1, 5000, 15000, 1.0f, 1, {0, 0, 0, 0, 1, 1}),
    MakeLibraryType(2, 30000, 60000, 0.0f, 2, {1, 0, 0, 0, 1, 0}),
    MakeLibraryType(3, 60000, 120000, 0.0f, 3, {0, 1, 0, 0, 0, 1}),
    MakeLibraryType(4, 30000, 60000, 0.0f, 4, {1, 0, 0, 0, 1, 0}),
    MakeLibraryType(5, 60000, 120000, 0.0f, 5, {0, 1, 0, 0, 0, 1}),
};

// The length is tested before the first read, so a short reader leaves this record unchanged. The
// reserved bytes are kept too, which lets Encode give back the same bytes.
bool VuEntityType::Decode(platform::ByteReader& in) {
  if (in.Left() < kRecordSize) {
    in.MarkFailed();
    return false;
  }
  id = in.U16();
  in.Bytes(reserved2, sizeof reserved2);
  collisionRadius = in.F32();
  in.Bytes(classInfo, sizeof classInfo);
  fullUpdateInterval = in.U32();
  dropTime = in.U32();
  positionUpdateScale = in.F32();
  originCameraDistance = in.F32();
  secondDriverScale = in.F32();
  in.Bytes(reserved36, sizeof reserved36);
  conflictPriority = in.U16();
  managementDomain = in.U8();
  transferable = in.U8();
  isPrivate = in.U8();
  flagSource53 = in.U8();
  flagSource54 = in.U8();
  global = in.U8();
  persistent = in.U8();
  in.Bytes(reserved57, sizeof reserved57);
  return !in.Failed();
}

// Writes nothing when the whole record does not fit; the writer is marked failed instead, so no
// partial record is left behind.
bool VuEntityType::Encode(platform::ByteWriter& out) const {
  if (out.Left() < kRecordSize) {
    out.MarkFailed();
    return false;
  }
  out.U16(id);
  out.Bytes(reserved2, sizeof reserved2);
  out.F32(collisionRadius);
  out.Bytes(classInfo, sizeof classInfo);
  out.U32(fullUpdateInterval);
  out.U32(dropTime);
  out.F32(positionUpdateScale);
  out.F32(originCameraDistance);
  out.F32(secondDriverScale);
  out.Bytes(reserved36, sizeof reserved36);
  out.U16(conflictPriority);
  out.U8(managementDomain);
  out.U8(transferable);
  out.U8(isPrivate);
  out.U8(flagSource53);
  out.U8(flagSource54);
  out.U8(global);
  out.U8(persistent);
  out.Bytes(reserved57, sizeof reserved57);
  return !out.Failed();
}
