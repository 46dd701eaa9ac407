/*
 * Converts class-data records between packed file bytes and structs, one field at a time. Decode
 * and Encode of a record must name the same fields in the same order and widths, because position
 * in the stream is the only thing that identifies a field. Errors are not tested per field: the
 * reader or writer is asked once at the end, so a record may be used only after true was returned.
 */
#include "vortlib/ClassData.h"

bool WeaponClassData::Decode(platform::ByteReader& in) {
  Index = in.S16();
  Strength = in.S16();
  DamageType = static_cast<int32_t>(in.U32());
  Range = in.S16();
  Flags = in.U16();
  in.Bytes(Name, kNameSize);
  // The terminator lies outside the 60 file bytes (2+2+4+2+2+20+8+1+11+2+6), so a name that uses
  // all 20 bytes still ends.
  Name[kNameSize] = '\0';
  in.Bytes(HitChance, sizeof HitChance);
  FireRate = in.U8();
  in.Bytes(fields41, sizeof fields41);
  BlastRadius = in.U16();
  in.Bytes(fields54, sizeof fields54);
  return !in.Failed();
}

bool WeaponClassData::Encode(platform::ByteWriter& out) const {
  out.S16(Index);
  out.S16(Strength);
  out.U32(static_cast<uint32_t>(DamageType));
  out.S16(Range);
  out.U16(Flags);
  out.Bytes(Name, kNameSize);
  out.Bytes(HitChance, sizeof HitChance);
  out.U8(FireRate);
  out.Bytes(fields41, sizeof fields41);
  out.U16(BlastRadius);
  out.Bytes(fields54, sizeof fields54);
  return !out.Failed();
}

bool WeaponListData::Decode(platform::ByteReader& in) {
  in.Bytes(Name, 16);
  Name[16] = '\0';
  // 64 ids of two bytes follow the 16-byte name, which puts the counts at offset 144.
  for (int16_t& id : WeaponId) id = in.S16();
  in.Bytes(Quantity, sizeof Quantity);
  return !in.Failed();
}

bool WeaponListData::Encode(platform::ByteWriter& out) const {
  out.Bytes(Name, 16);
  for (const int16_t id : WeaponId) out.S16(id);
  out.Bytes(Quantity, sizeof Quantity);
  return !out.Failed();
}

bool PointHeader::Decode(platform::ByteReader& in) {
  in.Bytes(fields0, sizeof fields0);
  count = in.U8();
  in.Bytes(fields4, sizeof fields4);
  // 3+1+12 bytes come before this float, hence offset 16.
  value16 = in.F32();
  first = in.S16();
  in.Bytes(fields22, sizeof fields22);
  return !in.Failed();
}

bool PointHeader::Encode(platform::ByteWriter& out) const {
  out.Bytes(fields0, sizeof fields0);
  out.U8(count);
  out.Bytes(fields4, sizeof fields4);
  out.F32(value16);
  out.S16(first);
  out.Bytes(fields22, sizeof fields22);
  return !out.Failed();
}

bool FiveFloatRecord::Decode(platform::ByteReader& in) {
  for (float& value : values) value = in.F32();
  return !in.Failed();
}

bool FiveFloatRecord::Encode(platform::ByteWriter& out) const {
  for (const float value : values) out.F32(value);
  return !out.Failed();
}

bool SquadronStoresData::Decode(platform::ByteReader& in) {
  in.Bytes(Stores, sizeof Stores);
  in.Bytes(AlwaysStocked, sizeof AlwaysStocked);
  return !in.Failed();
}

bool SquadronStoresData::Encode(platform::ByteWriter& out) const {
  out.Bytes(Stores, sizeof Stores);
  out.Bytes(AlwaysStocked, sizeof AlwaysStocked);
  return !out.Failed();
}
