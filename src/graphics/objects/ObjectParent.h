#pragma once
// The 3D object library: one ObjectParent per object type of the theater's object database,
// read from its header file (.HDR) at theater set-up and kept until the next set-up or program
// exit. Object numbers are positions in the header's object list; the visual ids of the class
// table name them.
//
// SetupLibrary (base name) reads the header's sections in order (version, colour bank, palette
// bank, texture bank, level-of-detail headers, object list) and opens base name + ".LOD" and
// ".TEX". A header that cannot be read, or whose counts or records make no sense (a count
// beyond what the file holds, an object with levels of detail but no texture set, a reference
// list with no level of detail to stand for), ends the program with the message of its section,
// naming the file and the record.
//
// Referencing an object references the levels of detail it lists (each is loaded on its first
// Fetch); releasing its last reference unloads those no other referenced object uses. ChooseLOD
// picks the level of detail to draw for a range, asking coarser ones to load first so that
// something can be drawn as soon as possible.
//
// Cost: set-up reads the header once; Reference, Release and ChooseLOD walk an object's few
// references.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/objects/ObjectMath.h"
#include "graphics/objects/ObjectRecords.h"
#include "platform/ByteCursor.h"

class ObjectLOD;

struct LODrecord {
  ObjectLOD* objLOD = nullptr;
  float maxRange = 0.0f;
};

class ObjectParent {
 public:
  // The object's record.
  float radius = 0.0f;
  float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f, minZ = 0.0f, maxZ = 0.0f;
  std::unique_ptr<LODrecord[]> pLODs;
  // Slot positions, then the dynamic vertices' start positions; none when the slot count is 0.
  std::unique_ptr<Ppoint[]> pSlotAndDynamicPositions;
  int16_t nTextureSets = 0, nDynamicCoords = 0;
  int8_t nLODs = 0, nSwitches = 0, nDOFs = 0, nSlots = 0;
  int refCount = 0;

  static void SetupLibrary(const char* baseName);
  static void CleanupLibrary();

  void Reference();
  void ReferenceAndFetch();
  void Release();
  // The level of detail to draw at `range` feet, or none; with its position and largest range.
  ObjectLOD* ChooseLOD(float range, int* position = nullptr, float* maxRange = nullptr);
  // The start position of dynamic vertex n, or none.
  const Ppoint* DynamicPosition(int n) const;

  // The header's sections of the object library's own.
  static void ReadVersion(platform::ByteReader& file);
  static void ReadObjectList(platform::ByteReader& file);

  static int ObjectCount() { return nObjects_; }
  static ObjectParent* Get(int number);
  static const std::string& HeaderName() { return headerName_; }
  static bool IsSetUp() { return setUp_; }
  // Advanced by every set-up and clean-up: an instance made before releases nothing after.
  static uint32_t Generation() { return generation_.load(); }

  // What the header holds of one object, for the encoder.
  struct Description {
    ObjectRecord record;
    std::vector<PositionRecord> positions;  // slot count + dynamic-vertex count, when slots
    std::vector<LodReferenceRecord> references;
  };
  static std::vector<uint8_t> EncodeVersion(uint32_t version = kObjectFormatVersion);
  static std::vector<uint8_t> EncodeObjectList(const std::vector<Description>& objects);

 private:
  void ReadTrailingData(platform::ByteReader& file, int number);

  static int nObjects_;
  static std::unique_ptr<ObjectParent[]> objects_;
  static std::string headerName_;
  static bool setUp_;
  static std::atomic<uint32_t> generation_;
};
