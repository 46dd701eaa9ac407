#pragma once
// The campaign's entity filters (vu/core/VuFilter.h): which campaign entities each named list holds
// (CampaignLists.h), and the keys of the two proximity grids. All of them order by entity id and
// use their test for removals too.
//
// | filter               | takes                                                              |
// |----------------------|--------------------------------------------------------------------|
// | CampUnitFilter       | units (class 6 with a domain); options: top-level only (unit flag  |
// |                      | 0x20), real only (class-table type 1), this machine's only, and    |
// |                      | the inactive ones (flag 0x20000) instead of the active ones        |
// | CampDomainUnitFilter | the same (without the inactive option) of one domain: 2 air, 3     |
// |                      | land, 4 sea; never an inactive unit                                |
// | CampObjectiveFilter  | objectives (class 4); option: this machine's only                  |
// | CampBaseFilter       | units and objectives with class data (campaign ids: below)         |
// | UnitProxFilter       | active units (real only, as asked), keyed by position              |
// | ObjProxFilter        | objectives, keyed by position                                      |
//
// Removal asks only for the kind (a unit, an objective): an entity whose flags changed without
// its collections being told still leaves them when it leaves the database, rather than staying
// behind in them after it is gone.
//
// CampBaseFilter keeps a map from campaign id to entity id: an entity it takes enters the map and
// leaves it when it is removed. A second entity with a campaign id the map holds for another
// entity is reported and taken all the same (every walk of the list meets it), while the map keeps
// the first. A copy starts with an empty map, so each collection built on the filter keeps its
// own; the map of "AllCampList" serves FindCampEntityByCampId. The map is read and changed under
// the library lock, as every filter call is. It is a table indexed by the campaign id (the ids are
// handed out in turn from the first, so the table stays as long as the ids in use reach), so that the route search over the objective
// network, which looks up every node it expands by campaign id, finds each in one step.
#include <cstdint>
#include <vector>

#include "campaign/entities/UnitFlags.h"
#include "vortlib/entities/VortanFilters.h"
#include "vu/core/VuFilter.h"

// Whether the entity is a campaign entity of the class (units 6, objectives 4): the filters'
// removal test.
bool IsCampEntityOfClass(VuEntity* entity, uint8_t kind);

class CampUnitFilter : public VortanFilter {
 public:
  CampUnitFilter(bool topLevel, bool real, bool local, bool inactive)
      : topLevel_(topLevel), real_(real), local_(local), inactive_(inactive) {}
  bool Test(VuEntity* entity) override;
  bool RemoveTest(VuEntity* entity) override { return IsCampEntityOfClass(entity, 6); }
  VuFilter* Copy() override { return new CampUnitFilter(*this); }

 private:
  bool topLevel_, real_, local_, inactive_;
};

class CampDomainUnitFilter : public VortanFilter {
 public:
  static constexpr uint8_t kAir = 2, kLand = 3, kSea = 4;
  CampDomainUnitFilter(uint8_t domain, bool topLevel, bool real, bool local)
      : domain_(domain), units_(topLevel, real, local, false) {}
  bool Test(VuEntity* entity) override;
  bool RemoveTest(VuEntity* entity) override { return IsCampEntityOfClass(entity, 6); }
  VuFilter* Copy() override { return new CampDomainUnitFilter(*this); }

 private:
  uint8_t domain_;
  CampUnitFilter units_;
};

class CampObjectiveFilter : public VortanFilter {
 public:
  explicit CampObjectiveFilter(bool local) : local_(local) {}
  bool Test(VuEntity* entity) override;
  bool RemoveTest(VuEntity* entity) override { return IsCampEntityOfClass(entity, 4); }
  VuFilter* Copy() override { return new CampObjectiveFilter(*this); }

 private:
  bool local_;
};

class CampBaseFilter : public VortanFilter {
 public:
  CampBaseFilter() = default;
  CampBaseFilter(const CampBaseFilter&) : VortanFilter() {}
  CampBaseFilter& operator=(const CampBaseFilter&) = delete;

  // A campaign entity: enters the map, unless its campaign id is held by another entity (reported).
  bool Test(VuEntity* entity) override;
  // A campaign entity: its pair leaves the map.
  bool RemoveTest(VuEntity* entity) override;
  VuFilter* Copy() override { return new CampBaseFilter(*this); }

  // The entity id the map holds for the campaign id; the null id when none.
  VU_ID Lookup(uint16_t campId) const { return campId < ids_.size() ? ids_[campId] : vuNullId; }
  void ClearMap() {
    ids_.clear();
    held_ = 0;
  }
  size_t MapSize() const { return held_; }

 private:
  // The entity id of each campaign id; the null id where none is held.
  std::vector<VU_ID> ids_;
  size_t held_ = 0;
};

// The keys of the proximity grids: a position in feet scaled into the grids' 16-bit key space,
// 65535 / ((map size in cells + 1) x 3279.98) per foot, each axis by its own size (the coarse
// key from y, east, by the width; the fine key from x, north, by the height).
class CampProxFilter : public VuBiKeyFilter {
 public:
  CampProxFilter(int widthCells, int heightCells);
  VU_KEY CoarseKey(float coordinate) override { return Scaled(coordinate, eastScale_); }
  VU_KEY FineKey(float coordinate) override { return Scaled(coordinate, northScale_); }
  VU_KEY CoarseSpan(float distance) override { return Scaled(distance, eastScale_); }
  VU_KEY FineSpan(float distance) override { return Scaled(distance, northScale_); }

 private:
  static VU_KEY Scaled(float feet, float scale);
  float eastScale_;
  float northScale_;
};

class UnitProxFilter : public CampProxFilter {
 public:
  UnitProxFilter(int widthCells, int heightCells, bool realOnly)
      : CampProxFilter(widthCells, heightCells), realOnly_(realOnly) {}
  bool Test(VuEntity* entity) override;
  bool RemoveTest(VuEntity* entity) override { return IsCampEntityOfClass(entity, 6); }
  VuFilter* Copy() override { return new UnitProxFilter(*this); }

 private:
  bool realOnly_;
};

class ObjProxFilter : public CampProxFilter {
 public:
  using CampProxFilter::CampProxFilter;
  bool Test(VuEntity* entity) override;
  bool RemoveTest(VuEntity* entity) override { return IsCampEntityOfClass(entity, 4); }
  VuFilter* Copy() override { return new ObjProxFilter(*this); }
};
