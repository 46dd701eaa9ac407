#pragma once
// The records of the object header file (.HDR) that the object list and the level-of-detail list
// are read from; the banks' records are in ColorBank.h, PaletteBank.h and TextureBank.h.
//
// The header is six sections without padding or marks, in this order:
//   1. version: uint32 0x03087000
//   2. colour bank: int32 colour count, int32 lit-colour count, the colour records (ColorBank.h)
//   3. palette bank: int32 count, the palette records (PaletteBank.h)
//   4. texture bank: int32 count, int32 largest packed size, the texture records (TextureBank.h)
//   5. level-of-detail list: int32 largest tag count, int32 count, the LodHeaderRecords
//   6. object list: int32 count, the ObjectRecords, then for each object with levels of detail,
//      in order: (slot count + dynamic-vertex count) PositionRecords when its slot count is not 0,
//      then its level-of-detail count LodReferenceRecords
// All numbers little-endian; "run time" bytes are written as zero and not read.
#include <cstdint>

#include "platform/ByteFields.h"

inline constexpr uint32_t kObjectFormatVersion = 0x03087000u;

// Level-of-detail header (20 bytes)
//   Offset  Size  Field
//        0     4  run time: reference count (0)
//        4     2  run time: load state (0)
//        6     2  flags (uint16): bit 0 near render states at every range
//        8     4  run time: root node (none)
//       12     4  offset of the block in the .LOD file (uint32)
//       16     4  size of the block in bytes (uint32)
struct LodHeaderRecord {
  uint16_t flags = 0;
  uint32_t fileOffset = 0, fileSize = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.Reserved(6);  // run time: reference count, load state
    io.U16(flags);
    io.Reserved(4);  // run time: root
    io.U32(fileOffset);
    io.U32(fileSize);
  }
};

// Object record (48 bytes); model coordinates in feet, x forward, y right, z down.
//   Offset  Size  Field
//        0     4  radius of the bounding sphere about the model origin (float)
//        4    24  bounding box: minimum x, maximum x, minimum y, maximum y, minimum z, maximum z
//       28     4  run time: level-of-detail references (none)
//       32     4  run time: positions (none)
//       36     2  texture-set count (int16)
//       38     2  dynamic-vertex count (int16; 0 to 128 honoured)
//       40     1  level-of-detail count (int8)
//       41     1  switch count (int8)
//       42     1  degree-of-freedom count (int8)
//       43     1  slot count (int8)
//       44     4  run time: reference count (0)
struct ObjectRecord {
  float radius = 0.0f;
  float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f, minZ = 0.0f, maxZ = 0.0f;
  int16_t textureSets = 0, dynamicVertices = 0;
  int8_t lods = 0, switches = 0, dofs = 0, slots = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.F32(radius);
    io.F32(minX);
    io.F32(maxX);
    io.F32(minY);
    io.F32(maxY);
    io.F32(minZ);
    io.F32(maxZ);
    io.Reserved(8);  // run time: references, positions
    io.S16(textureSets);
    io.S16(dynamicVertices);
    io.S8(lods);
    io.S8(switches);
    io.S8(dofs);
    io.S8(slots);
    io.Reserved(4);  // run time: reference count
  }
};

// Position record (12 bytes): float x, y, z. An object's first slot-count records are its slots'
// positions, the next dynamic-vertex-count ones its dynamic vertices' start positions.
struct PositionRecord {
  float x = 0.0f, y = 0.0f, z = 0.0f;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.F32(x);
    io.F32(y);
    io.F32(z);
  }
};

// Level-of-detail reference (8 bytes), most detailed first
//   Offset  Size  Field
//        0     4  level-of-detail number x 2 (int32; the low bit is ignored; a negative number or
//                 one not below the level-of-detail count stands for level of detail 0)
//        4     4  largest range in feet at which it is drawn (float)
struct LodReferenceRecord {
  int32_t lodTimesTwo = 0;
  float maxRange = 0.0f;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.S32(lodTimesTwo);
    io.F32(maxRange);
  }
};

static_assert(platform::FieldsSize(LodHeaderRecord{}) == 20);
static_assert(platform::FieldsSize(ObjectRecord{}) == 48);
static_assert(platform::FieldsSize(PositionRecord{}) == 12);
static_assert(platform::FieldsSize(LodReferenceRecord{}) == 8);
