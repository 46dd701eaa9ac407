/*
 * Keeps circles by ID in a hash table and paints them into a coverage bitmap through a rasteriser.
 * Setup creates the table, and until then adding, finding, removing and filling do nothing.
 * Records stay in map units, so one set of circles can be filled at different scales; positions
 * and radii become pixels during the fill.
 */
#include "ui/controls/map/C_CircleList.h"

#include <atomic>

#include "app/log/LogFile.h"
#include "ui/controls/map/CoverageRaster.h"
#include "ui/resources/C_Hash.h"
#include "ui/resources/ToolkitSymbols.h"

namespace {

// Radii of 3 map units or less draw nothing.
constexpr int32_t kSmallestRadius = 3;

// The cast drops the fraction: 7 at scale 0.5 gives 3.
int32_t Scaled(int32_t value, float scale) { return static_cast<int32_t>(static_cast<float>(value) * scale); }

}  // namespace

C_CircleList::C_CircleList() = default;

C_CircleList::~C_CircleList() {
  if (circles_ != nullptr) C_CircleList::Cleanup();
}

void C_CircleList::Setup(int32_t id, int16_t type) {
  SetID(id);
  SetType(type);
  SetReady(1);
  circles_ = std::make_unique<C_Hash>();
  circles_->Setup(kBuckets);
  // From here the table owns the records, which is why AddCircle gives up its pointer after a
  // successful Add.
  circles_->OwnData<CircleRecord>();
}

void C_CircleList::Cleanup() {
  if (circles_ != nullptr) circles_->Cleanup();
  circles_.reset();
}

CircleRecord* C_CircleList::FindCircle(int32_t id) const {
  return circles_ != nullptr && id > 0 ? static_cast<CircleRecord*>(circles_->Find(id)) : nullptr;
}

void C_CircleList::AddCircle(int32_t id, int32_t kind, int32_t x, int32_t y, int32_t radius) {
  // The table is tested before Find is called on it. A repeated ID keeps the first record
  // unchanged.
  if (circles_ == nullptr || id <= 0 || radius == 0 || circles_->Find(id) != nullptr) return;
  auto record = std::make_unique<CircleRecord>();
  record->id = id;
  record->kind = kind;
  record->x = x;
  record->y = y;
  // All eight sectors start equal, so a sectored circle is whole until SetSectorRadius changes
  // one.
  record->radius.fill(radius);
  record->owner = this;
  // Released once the table has taken the record; if Add returns 0, the unique_ptr still frees it.
  if (circles_->Add(id, record.get()) != 0) record.release();
}

void C_CircleList::RemoveCircle(int32_t id) {
  if (circles_ != nullptr && id > 0) circles_->Remove(id);
}

void C_CircleList::SetSectorRadius(int32_t id, int32_t sector, int32_t radius) {
  if (sector < 0 || sector >= CircleRecord::kSectors) return;
  if (CircleRecord* record = FindCircle(id)) record->radius[static_cast<size_t>(sector)] = radius;
}

void C_CircleList::FillCoverage(int8_t* bitmap, int32_t width, int32_t height, float scale) {
  if (raster_ == nullptr) raster_ = std::make_unique<CoverageRaster>();
  FillCoverage(*raster_, bitmap, width, height, scale);
}

void C_CircleList::FillCoverage(CoverageRaster& raster, int8_t* bitmap, int32_t width, int32_t height, float scale) {
  if ((GetFlags() & C_BIT_INVISIBLE) != 0 || circles_ == nullptr || bitmap == nullptr) return;
  if (height > CoverageRaster::kMaxRows) {
    static std::atomic<bool> logged{false};
    // exchange returns the old value, so one call in the whole process logs, even when lists fill
    // on several threads.
    if (!logged.exchange(true)) {
      LogPrint(LogCat::gui, LogLevel::warn, "C_CircleList::FillCoverage: overlay of %d rows refused (at most %d)\n",
               static_cast<int>(height), CoverageRaster::kMaxRows);
    }
    return;
  }
  if (!raster.SetTarget(bitmap, width, height)) return;
  C_Hash::Cursor cursor;
  for (void* data = circles_->GetFirst(cursor); data != nullptr; data = circles_->GetNext(cursor)) {
    const auto& record = *static_cast<const CircleRecord*>(data);
    if ((record.flags & C_BIT_INVISIBLE) != 0) continue;
    raster.SetCentre(Scaled(record.x, scale), Scaled(record.y, scale));
    if (record.kind == kDisc) {
      // The limit is compared in map units before scaling, so a radius of 4 passes at any scale
      // and one of 3 at none.
      if (record.radius[0] <= kSmallestRadius) continue;
      raster.SetRadius(Scaled(record.radius[0], scale));
      raster.FillDisc();
    } else if (record.kind == kSectored) {
      for (int s = 0; s < CircleRecord::kSectors; ++s) {
        // Tested per sector, so a small radius leaves out that sector and the others are still
        // filled.
        if (record.radius[static_cast<size_t>(s)] <= kSmallestRadius) continue;
        raster.SetRadius(Scaled(record.radius[static_cast<size_t>(s)], scale));
        raster.FillSector(s);
      }
    }
  }
}
