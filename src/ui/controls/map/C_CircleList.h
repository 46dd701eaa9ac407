#pragma once
// The shapes of one team's range category on the campaign map: whole circles (one radius) and
// sectored circles (eight radii, one per 45-degree sector, numbered as in CoverageRaster.h), in
// map units with y growing downwards. FillCoverage adds every visible shape into the map's
// coverage overlay, one byte per pixel counting the shapes that cover it (at most 8).
//
// The records are owned by the list's 10-bucket table. Each list keeps the rasteriser state it
// fills with (about 32 KB, made at the first fill), so lists of two maps can fill at once; the map
// fills its overlay under its window's lock. An overlay taller than the rasteriser's 4096 rows is
// refused with one log line.
#include <array>
#include <cstdint>
#include <memory>

#include "ui/toolkit/C_Base.h"

class C_CircleList;
class C_Hash;
class CoverageRaster;

struct CircleRecord {
  static constexpr int kSectors = 8;
  int32_t id = 0;
  int32_t kind = 0;  // 0 a whole disc (radius[0]), 1 eight sectors
  uint32_t flags = 0;
  int32_t x = 0, y = 0;
  std::array<int32_t, kSectors> radius{};
  C_CircleList* owner = nullptr;
};

class C_CircleList : public C_Base {
 public:
  static constexpr uint32_t kBuckets = 10;
  enum Kind : int32_t { kDisc = 0, kSectored = 1 };

  C_CircleList();
  ~C_CircleList() override;

  void Setup(int32_t id, int16_t type);
  // Nothing without a table, for id <= 0, radius 0 or an id already present.
  void AddCircle(int32_t id, int32_t kind, int32_t x, int32_t y, int32_t radius);
  void RemoveCircle(int32_t id);
  // Ignored unless 0 <= sector <= 7 and the record exists.
  void SetSectorRadius(int32_t id, int32_t sector, int32_t radius);
  CircleRecord* FindCircle(int32_t id) const;
  // Adds the visible shapes into the bitmap (width x height signed bytes, rows in sequence), map
  // units x scale giving pixels. Nothing for a hidden list, no table or a null bitmap.
  void FillCoverage(int8_t* bitmap, int32_t width, int32_t height, float scale);
  // The same with a rasteriser the caller holds.
  void FillCoverage(CoverageRaster& raster, int8_t* bitmap, int32_t width, int32_t height, float scale);

  void Cleanup() override;

 private:
  std::unique_ptr<C_Hash> circles_;
  std::unique_ptr<CoverageRaster> raster_;
};
