#pragma once
// Divisions: the brigades of one team that carry the same division number. They are not
// entities but small records rebuilt from the brigades (RebuildDivisions) when a campaign is
// loaded or its state refreshed, one list per team; they name units, fill the campaign screens'
// division lists and let the ground tasking manager keep units near their division's centre.
//
// Keys: a team files one division per division number, whatever its brigades' owner countries:
// divisionId is the number + 1000 x the team, and GetDivisionOfUnit looks in the unit's team for
// its number. (Keying lookups by the owner country instead would leave the brigades of a team's
// second country in a division that no lookup finds.)
//
// Costs: a rebuild walks the parent units twice; queries walk one team's list.
// Threads: the rebuild holds "campCritical"; readers on other threads take it too.
#include <cstdint>
#include <memory>
#include <vector>

#include "vu/base/VU_ID.h"

class UnitClass;

class DivisionClass {
 public:
  static constexpr int kIdPerTeam = 1000;

  int16_t centreX = 0, centreY = 0;
  int16_t divisionId = 0;
  int16_t divisionOwner = 0;
  uint8_t dominantType = 0;
  uint8_t unitCount = 0;
  uint8_t unitCursor = 0;
  std::vector<VU_ID> units;
  DivisionClass* nextDivision = nullptr;

  int Number() const { return divisionId % kIdPerTeam; }
  int Team() const { return divisionId / kIdPerTeam; }
  // Ordinal, the division word and the dominant type's word; at most length - 1 characters.
  char* GetName(char* buffer, int length, int flag) const;
  // The elements in turn; an element whose unit is gone or is not a land unit is dropped on the
  // way.
  UnitClass* GetFirstElement();
  UnitClass* GetNextElement();
  // Every occurrence of the id, the gap closed.
  void RemoveElement(VU_ID id);
  // The centre (average cell) and dominant class subtype of the elements listed.
  void Recount();

 private:
  UnitClass* ElementAtCursor();
};

// Rebuilds every team's divisions from the parent land units (under "campCritical").
void RebuildDivisions();
void FreeAllDivisions();
void FreeTeamDivisions(int team);
DivisionClass* GetTeamDivisions(int team);
DivisionClass* GetNextDivision(DivisionClass* division);
// The divisions of the country's team that the country's brigades created.
DivisionClass* FindCountryDivision(int country);
DivisionClass* FindNextCountryDivision(DivisionClass* division, int country);
// The division of the unit's number in its team; null for number 0 or none.
DivisionClass* GetDivisionOfUnit(const UnitClass* unit);
