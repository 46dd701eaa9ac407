#pragma once
// PackageClass: the air unit that groups the flights flying one mission together: up to five
// flights (its elements, kept by id), the links to the enemy flight sent against it and to the
// AWACS, JSTAR, ECM and tanker flights covering it, the first flight's ingress and egress legs, the
// request it flies and the state of its planning (the answers it waits for, the needs still open).
//
// The air tasking manager (planning) makes a package with NewPackage for a request, fills it
// (PackageClass::BuildPackage) and updates it each pass until it is finalised
// (PackageClass::UpdatePackage); those steps live with the planning. This class keeps the data,
// its record forms (PackageSave.cpp), its dirty part (DirtyPart::package) and the element list.
// A package without a first element is killed by its next update.
//
// Threads: as every unit, under "campCritical"; marks only on the owning machine.
#include <array>
#include <cstdint>

#include "campaign/map/WayPoint.h"
#include "campaign/units/air/AirUnit.h"
#include "campaign/units/base/UnitBuilder.h"
#include "vortlib/messages/base/MissionRequest.h"

class FlightClass;

// The package part's dirty bits (the low byte travels in the dirty update; ECM goes with full
// updates only).
namespace PackageChange {
enum : uint16_t {
  tanker = 0x01,
  missionFlags = 0x02,
  takeoffTime = 0x04,
  referenceTime = 0x08,
  elements = 0x10,
  elementCount = 0x20,
  jstar = 0x40,
  awacs = 0x80,
  ecm = 0x100,
};
}

// What the package asked of others (responseFlags).
namespace PackageResponse {
enum : uint16_t { lowBits = 0x7, enemyBarcap = 0x40, enemySweep = 0x80, tanker = 0x200 };
}

// The support that answered (supportFlags).
namespace PackageSupportFlag {
enum : uint16_t { enemyReported = 0x1, awacs = 0x4, jstar = 0x8, tanker = 0x10, ecm = 0x20 };
}

// The package's route points (set by route building).
namespace PackageRoutePoint {
enum : int { assembly = 0, rejoin = 1, breakpoint = 2, turnPoint = 3, count = 4 };
}

class PackageClass : public AirUnitClass {
 public:
  static constexpr int kMaxElements = 5;
  // The record's parts after the air unit's: the element block (count, five ids, interceptor and
  // supports, wait cycles), then the short (finalised) or the full form.
  static constexpr int kElementBlockSize = 42;
  static constexpr int kShortFormSize = 31;
  static constexpr int kFullFormFixedSize = 115;
  // The layouts the reader tells apart (campaign data versions).
  static constexpr int kSupportIdsVersion = 6;        // the four support ids from the next on
  static constexpr int kTimeOnTargetVersion = 15;     // the short form's time from the next on
  static constexpr int kLongRequestVersion = 35;      // 76-byte requests, priority set byte
  static constexpr int kShortPriorityVersion = 41;    // the short form's priority
  static constexpr int kOldRequestSize = 64;

  // An empty package of the type (class index + 100) with a fresh request, finalised.
  explicit PackageClass(uint16_t typeId);
  // A package read from its record; the reader fails (logged, naming the package) on a short or bad
  // record, more than five elements among them.
  PackageClass(platform::ByteReader& stream, int campaignVersion);
  ~PackageClass() override;

  int SaveSize() const override;
  using AirUnitClass::Save;
  int Save(platform::ByteWriter& out) const override;
  using AirUnitClass::Handle;
  int Handle(VuFullUpdateEvent* event) override;

  bool IsParent() const override { return true; }
  // The per-cycle update: a package without a first element is killed.
  int MoveUnit(CampaignTime) override;
  int GetUnitMission() const override { return request_.mission; }
  // The answer to one of the package's requests reaches its planning.
  void HandleRequestReceipt(int kind, int value, VU_ID id) override;

  // Elements: entries 0..4, null ids unused, the used ones first.
  UnitClass* GetElement(int i) const override;
  int GetElementCount() const override { return elementCount_; }
  UnitClass* GetElementByIndex(int i) const;
  VU_ID GetElementId(int i) const { return i >= 0 && i < kMaxElements ? elements_[static_cast<size_t>(i)] : VU_ID(); }
  // Walks skipping null ids; the end restores the cursor saved by GetFirstElement.
  UnitClass* GetFirstElement();
  UnitClass* GetNextElement();
  // Stored in the first empty entry after the used ones; a flight already present or a sixth one
  // is ignored.
  void AddElement(UnitClass* unit) override;
  void RemoveElement(UnitClass* unit) override;
  void RemoveElementId(VU_ID id);
  // Kills every element from the last (a flight is first released, CancelFlight).
  void RemoveAllElements() override;
  // The first element's id when it is a flight of package position 0, else the null id.
  VU_ID GetPrimaryFlightId() const;

  // Route points (PackageRoutePoint).
  bool GetRoutePoint(int which, GridIndex* x, GridIndex* y) const override;
  void SetRoutePoint(int which, GridIndex x, GridIndex y);
  VU_ID GetPackageSupportId(int slot) const override;

  // Fields.
  MissionRequestClass& Request() { return request_; }
  const MissionRequestClass& Request() const { return request_; }
  VU_ID GetInterceptor() const { return interceptor_; }
  void SetInterceptor(VU_ID id) { interceptor_ = id; }
  VU_ID GetAwacsId() const { return awacs_; }
  VU_ID GetJstarId() const { return jstar_; }
  VU_ID GetEcmId() const { return ecm_; }
  VU_ID GetTankerId() const { return tanker_; }
  // Each marks the package when the id changes.
  void SetTankerId(VU_ID id);
  void SetAwacsId(VU_ID id);
  void SetEcmId(VU_ID id);
  void SetJstarId(VU_ID id);
  uint8_t GetWaitCycles() const { return waitCycles_; }
  void SetWaitCycles(uint8_t n) { waitCycles_ = n; }
  uint8_t GetFlightCount() const { return flightCount_; }
  void SetFlightCount(uint8_t n) { flightCount_ = n; }
  uint16_t GetResponseFlags() const { return responseFlags_; }
  void SetResponseFlags(uint16_t flags) { responseFlags_ = flags; }
  CampaignTime GetPackageTakeoffTime() const { return takeoffTime_; }
  void SetPackageTakeoffTime(CampaignTime time);
  CampaignTime GetReferenceTime() const { return referenceTime_; }
  void SetReferenceTime(CampaignTime time);
  uint32_t GetMissionFlags() const { return missionFlags_; }
  // Marks only when a bit is new.
  void AddMissionFlags(uint32_t flags);
  void SetMissionFlags(uint32_t flags) { missionFlags_ = flags; }
  uint8_t GetEscortMission() const { return escortMission_; }
  void SetEscortMission(uint8_t mission) { escortMission_ = mission; }
  uint16_t GetExtraCaps() const { return extraCaps_; }
  void SetExtraCaps(uint16_t caps) { extraCaps_ = caps; }
  uint16_t GetSupportFlags() const { return supportFlags_; }
  void SetSupportFlags(uint16_t flags) { supportFlags_ = flags; }
  int16_t GetAirStrength() const { return airStrength_; }
  void SetAirStrength(int16_t strength) { airStrength_ = strength; }
  // The first flight's legs (owned).
  WayPointClass* GetIngress() const { return ingress_.get(); }
  WayPointClass* GetEgress() const { return egress_.get(); }
  void SetIngress(WayPointClass* first) { ingress_.reset(first); }
  void SetEgress(WayPointClass* first) { egress_.reset(first); }

  // Dirty marking of the package part: on the owning machine and in the database only.
  void MarkPackageDirty(uint16_t bits, int priorityEntry);
  void ClearPackageDirty() { changes_.ClearEncoded(); }
  uint16_t PackageDirtyBits() const { return static_cast<uint16_t>(changes_.Pending()); }

  // The planning's steps (the air tasking manager's, defined with it).
  // Fills the package for the request: 1 no flight built, 3 built, 4 failed with the target
  // threatened, 5 failed or cancelled, 8 nothing to strike.
  int BuildPackage(MissionRequestClass* request);
  // The manager's per-pass update: -1 for finalised or broken packages, else 0.
  int UpdatePackage();
  // The answer to one of the package's requests.
  void MissionAssigned(int missionType, int team, VU_ID flightId);

 protected:
  bool EncodeDirtyBlock(uint32_t part, platform::ByteWriter& out) override;
  bool DecodeDirtyBlock(uint32_t part, platform::ByteReader& in, bool apply) override;
  void ClearDirtyBlock(uint32_t part) override;

 private:
  struct Saved;
  struct DirtyBlock;
  bool ShortForm() const;
  Saved MakeSaved() const;
  void TakeSaved(Saved& saved);
  int SlotOf(VU_ID id) const;

  uint8_t elementCount_ = 0;
  uint8_t elementCursor_ = 0;
  uint8_t savedCursor_ = 0;
  std::array<VU_ID, kMaxElements> elements_{};
  VU_ID interceptor_, awacs_, jstar_, ecm_, tanker_;
  uint8_t waitCycles_ = 0;
  uint8_t flightCount_ = 0;
  uint16_t responseFlags_ = 0;
  std::array<std::array<int16_t, 2>, PackageRoutePoint::count> routePoints_{};
  CampaignTime takeoffTime_ = 0;
  CampaignTime referenceTime_ = 0;
  uint32_t missionFlags_ = 0;
  uint8_t escortMission_ = 0;
  uint16_t extraCaps_ = 0;
  uint16_t reserved_ = 0;
  uint16_t supportFlags_ = 0;
  WayPointList ingress_;
  WayPointList egress_;
  MissionRequestClass request_;
  int16_t airStrength_ = 0;
  DirtyChangeWord changes_;
};

// The package an entity is, or null.
PackageClass* AsPackage(VuEntity* entity);
// A new package of the type, numbered from the packages' range (30006..47506, the general numbering
// restored afterwards); not in the database. Null for a type that is no package's.
PackageClass* NewPackage(uint16_t typeId);
// The class-table type of packages (domain air, class unit, type package); 0 when the table has none.
uint16_t PackageTypeId();
// Takes the flight out of its old package and gives it the new one (null: none).
void MoveFlightToPackage(FlightClass* flight, PackageClass* package);
// The unit factories' builder of packages (UnitFactory.h).
UnitBuilder PackageBuilder();
