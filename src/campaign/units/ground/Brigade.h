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
#include <vector>

#include "campaign/units/base/UnitBuilder.h"
#include "campaign/units/ground/GroundUnit.h"

struct ObjectiveCandidate;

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

  // The per-cycle move (BrigadeOrders.cpp): the brigade's own orders kept valid (-1 when its team
  // has no ground tasking manager or nothing is left to hold), a tactic, and an order for each
  // element that needs one; 0 otherwise (a brigade without elements is destroyed).
  int MoveUnit(CampaignTime now) override;
  int ChooseTactic() override;
  int CheckTactic(int tactic) override;
  // The element's order (its role's default) on the best candidate for its kind of work, else
  // "Reserve" on the best reserve candidate, else on the brigade's own objective.
  void OrderElement(UnitClass* element, std::vector<ObjectiveCandidate>& candidates);
  // The candidate of the highest score for the kind; hostile candidates the brigade may not
  // attack are struck from the list. A better-suited element keeps its objective; a worse one is
  // released for a new order.
  CampBaseClass* FindBestObjectiveForOrders(UnitClass* element, int kind, std::vector<ObjectiveCandidate>& candidates);
  // Whether the element's objective is still a candidate worth keeping for its kind.
  bool ElementObjectiveStillGood(UnitClass* element, int kind, const std::vector<ObjectiveCandidate>& candidates);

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
  void ShareOutOrders(int role, int unassigned);
  void CheckElementsBroken(int role);

  uint8_t count_ = 0;
  uint8_t cursor_ = 0;
  uint8_t savedCursor_ = 0;
  std::array<VU_ID, kMaxElements> elements_{};
};

// The role an element plays in its brigade: 0 when broken, else its normal role with the
// brigade's taking the place of general-purpose ones.
int GetElementRole(const UnitClass* element, const UnitClass* brigade);

// The objective's score for a unit of the kind of work (0 reserve, 1 attack, 4 defend, 5 air
// defence, 6 support, 7 repair) with the rating, from the unit's cell, at the link depth; -32000
// when it does not suit.
int ScoreObjectiveForOrders(UnitClass* unit, int kind, int rating, CampBaseClass* objective, int depth, GridIndex x,
                            GridIndex y, bool friendly);

// A new brigade (entity numbers from the campaign's range); null for a type that is not one.
BrigadeClass* NewBrigade(uint16_t typeId);
UnitBuilder BrigadeBuilder();
