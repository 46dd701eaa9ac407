#pragma once
// BrigadeClass: the parent ground unit. It holds up to five battalions (its elements, kept by id in
// five slots), takes orders and an objective from the ground tasking manager and shares supply and
// orders out to its elements; its position, engagement and state follow theirs. A brigade without
// elements is destroyed by its next update.
//
// The brigade part of the record (1 + 8 x elements bytes behind the ground unit's) is described in
// Brigade.cpp.
//
// Threads: the campaign thread. The element walk (GetFirstElement, GetNextElement) keeps its place
// in the brigade; walks are not nested except through GetElement.
#include <array>
#include <cstdint>

#include "campaign/units/GroundUnit.h"
#include "campaign/units/UnitFactory.h"

class BrigadeClass : public GroundUnitClass {
 public:
  static constexpr int kMaxElements = 5;

  explicit BrigadeClass(uint16_t typeId);
  // A brigade read from its record; the reader fails on a short part or more than five elements.
  BrigadeClass(platform::ByteReader& stream, int campaignVersion);
  ~BrigadeClass() override;

  int SaveSize() const override;
  using GroundUnitClass::Save;
  int Save(platform::ByteWriter& out) const override;

  bool IsParent() const override { return true; }
  // The lowest road speed of its elements; without elements the cruise speed.
  int GetUnitSpeed() const override;
  // Sums over the elements, and deliveries shared in proportion to their needs.
  int GetSupplyNeed() const override;
  int GetFuelNeed() const override;
  void Supply(int supply, int fuel) override;
  // Averages over the elements; 0 without elements.
  int GetUnitSupply() const override;
  int GetUnitMorale() const override;

  // A new order re-plans the brigade and frees every element for a new order of its own.
  void SetUnitOrders(int orders, VU_ID objective) override;
  void SetUnitDivision(int division);
  // Each element's morale, then the brigade's broken flag; an all-support brigade becomes one.
  int CheckMorale(int minutes);
  int CheckMorale() override { return CheckMorale(0); }
  // Engagement and flags from the elements, and the first element's cell; the element count (0:
  // the brigade is destroyed).
  int UpdateFromElements() override;
  // The elements by their orders' priorities, highest first, the broken ones halved.
  void SortElements();

  // Elements.
  UnitClass* GetElement(int i) const override;
  UnitClass* GetElementByIndex(int i) const;
  int GetElementCount() const override { return count_; }
  UnitClass* GetFirstElement();
  UnitClass* GetNextElement();
  UnitClass* GetPrevElement(const UnitClass* element) const;
  void AddElement(UnitClass* unit) override;
  void RemoveElement(UnitClass* unit) override;
  void RemoveElementId(VU_ID id);
  // Every element is destroyed (or, when it no longer exists, forgotten).
  void RemoveAllElements() override;

 private:
  int SlotOf(const UnitClass* unit) const;

  uint8_t count_ = 0;
  uint8_t cursor_ = 0;
  uint8_t savedCursor_ = 0;
  std::array<VU_ID, kMaxElements> elements_{};
};

// The role an element plays in its brigade: 0 when broken, else its normal role with the
// brigade's taking the place of general-purpose ones.
int GetElementRole(const UnitClass* element, const UnitClass* brigade);

// A new brigade (entity numbers from the campaign's range); null for a type that is not one.
BrigadeClass* NewBrigade(uint16_t typeId);
UnitBuilder BrigadeBuilder();
