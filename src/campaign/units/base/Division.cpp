/*
 * Groups land parent units into divisions per team and answers look-ups by team, country or unit.
 * RebuildDivisions discards all divisions and builds them anew from the campaign's units, then
 * links them and works out their centres and dominant types. Divisions hold unit ids rather than
 * pointers, so each use looks the unit up again and copes with ones that have gone. The look-ups
 * walk the nextDivision links, which are valid only after the lists have been relinked.
 */
#include "campaign/units/base/Division.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <map>

#include "app/NamedCriticalSection.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/files/CampaignText.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamRelations.h"
#include "campaign/units/base/Unit.h"
#include "vortlib/entities/GameThreads.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr int kNoDivision = 255;
constexpr int kSubtypes = 50;
constexpr int kDivisionText = 613;

// One list per team, each owning its divisions (linked through nextDivision in list order).
std::array<std::vector<std::unique_ptr<DivisionClass>>, kNumTeams> gDivisions;

// Must run after a list changes, as the links are not kept up by insertion. The last division gets
// null, which ends every walk.
void Relink(int team) {
  auto& list = gDivisions[static_cast<size_t>(team)];
  for (size_t i = 0; i < list.size(); ++i) list[i]->nextDivision = i + 1 < list.size() ? list[i + 1].get() : nullptr;
}

bool IsLandParent(const UnitClass* unit) {
  return unit != nullptr && unit->ClassByte(VU_DOMAIN) == UnitDomain::land && unit->IsParent() &&
         unit->VuState() != VU_MEM_DELETED;
}

UnitClass* LandUnit(VU_ID id) {
  UnitClass* unit = AsUnit(FindUnitById(id));
  return unit != nullptr && unit->ClassByte(VU_DOMAIN) == UnitDomain::land ? unit : nullptr;
}

void ForEachLandParent(const std::function<void(UnitClass*)>& visit) {
  ForEachParentUnit([&](CampBaseClass* entity) {
    UnitClass* unit = AsUnit(entity);
    // The team indexes gDivisions, so units with a team out of range are left out here.
    if (IsLandParent(unit) && unit->GetTeam() < kNumTeams) visit(unit);
  });
}

}  // namespace

// Ids that no longer lead to a land unit are erased on the way, so merely walking the elements can
// shorten the division. After an erase the cursor already stands on the following id and must not
// advance.
UnitClass* DivisionClass::ElementAtCursor() {
  while (unitCursor < units.size()) {
    if (UnitClass* unit = LandUnit(units[unitCursor])) return unit;
    units.erase(units.begin() + unitCursor);
    unitCount = static_cast<uint8_t>(units.size());
  }
  return nullptr;
}

UnitClass* DivisionClass::GetFirstElement() {
  unitCursor = 0;
  return ElementAtCursor();
}

UnitClass* DivisionClass::GetNextElement() {
  // At the end the cursor stays put, so further calls keep returning null.
  if (unitCursor < units.size()) ++unitCursor;
  return ElementAtCursor();
}

void DivisionClass::RemoveElement(VU_ID id) {
  units.erase(std::remove(units.begin(), units.end(), id), units.end());
  unitCount = static_cast<uint8_t>(units.size());
  // The list may now be shorter than the cursor's position; the clamp leaves it at the end at
  // most.
  unitCursor = std::min<uint8_t>(unitCursor, unitCount);
}

// Units that cannot be found are skipped but stay in the list. With none found, the centre is 0, 0
// and the dominant type 0.
void DivisionClass::Recount() {
  int64_t sumX = 0, sumY = 0;
  int n = 0;
  std::array<int, kSubtypes> types{};
  for (const VU_ID id : units) {
    UnitClass* unit = LandUnit(id);
    if (unit == nullptr) continue;
    int16_t x = 0, y = 0;
    unit->GetLocation(&x, &y);
    sumX += x;
    sumY += y;
    ++n;
    const int subtype = unit->ClassByte(VU_STYPE);
    if (subtype < kSubtypes) ++types[static_cast<size_t>(subtype)];
  }
  centreX = n > 0 ? static_cast<int16_t>(sumX / n) : 0;
  centreY = n > 0 ? static_cast<int16_t>(sumY / n) : 0;
  dominantType = 0;
  for (int t = 0, best = 0; t < kSubtypes; ++t) {
    // Strictly greater, so a tie goes to the lower subtype: two units each of subtypes 3 and 7
    // give 3.
    if (types[static_cast<size_t>(t)] > best) {
      best = types[static_cast<size_t>(t)];
      dominantType = static_cast<uint8_t>(t);
    }
  }
}

// Text too long for the buffer is cut and still terminated. If no unit of the dominant type is
// found, the last word is empty.
char* DivisionClass::GetName(char* buffer, int length, int) const {
  if (buffer == nullptr || length <= 0) return buffer;
  char ordinal[40] = {};
  FormatOrdinal(Number(), ordinal);
  char word[40] = {};
  ReadIndexedString(kDivisionText, word, sizeof word);
  // The dominant type's word: the class name of its first brigade.
  const char* type = "";
  for (const VU_ID id : units) {
    if (UnitClass* unit = LandUnit(id); unit != nullptr && unit->ClassByte(VU_STYPE) == dominantType) {
      type = unit->GetUnitClassName();
      break;
    }
  }
  std::snprintf(buffer, static_cast<size_t>(length), "%s %s %s", ordinal, word, type);
  return buffer;
}

void FreeTeamDivisions(int team) {
  if (team < 0 || team >= kNumTeams) return;
  // Clearing destroys the divisions, so pointers obtained from the look-ups earlier are dead
  // afterwards.
  gDivisions[static_cast<size_t>(team)].clear();
}

void FreeAllDivisions() {
  for (int team = 0; team < kNumTeams; ++team) FreeTeamDivisions(team);
}

// Works in two passes over the units under campCritical: the first counts each division's units so
// its id list can be reserved, the second files them. Division pointers held from before the call
// are no longer valid.
void RebuildDivisions() {
  const NamedLockGuard hold(campCritical);
  FreeAllDivisions();
  std::map<std::pair<int, int>, int> counts;
  ForEachLandParent([&](UnitClass* unit) {
    if (unit->GetUnitDivision() != kNoDivision) ++counts[{unit->GetTeam(), unit->GetUnitDivision()}];
  });
  ForEachLandParent([&](UnitClass* unit) {
    const int number = unit->GetUnitDivision();
    // Both 0 and 255 mean that the unit belongs to no division.
    if (number <= 0 || number == kNoDivision) return;
    const int team = unit->GetTeam();
    auto& list = gDivisions[static_cast<size_t>(team)];
    // The team is part of the id, and GetDivisionOfUnit builds its key the same way; the two must
    // change together.
    const int id = number + DivisionClass::kIdPerTeam * team;
    auto found = std::find_if(list.begin(), list.end(), [id](const auto& d) { return d->divisionId == id; });
    if (found == list.end()) {
      auto division = std::make_unique<DivisionClass>();
      division->divisionId = static_cast<int16_t>(id);
      // The first unit met sets the owner that country searches compare with.
      division->divisionOwner = unit->GetOwner();
      division->units.reserve(static_cast<size_t>(counts[{team, number}]));
      // New divisions go in front, so a team's list runs in reverse order of first appearance.
      list.insert(list.begin(), std::move(division));
      found = list.begin();
    }
    (*found)->units.push_back(unit->Id());
    (*found)->unitCount = static_cast<uint8_t>(std::min<size_t>((*found)->units.size(), 255));
  });
  for (int team = 0; team < kNumTeams; ++team) {
    // Linked only once all insertions are done, since each one at the front changes the order.
    Relink(team);
    for (auto& division : gDivisions[static_cast<size_t>(team)]) division->Recount();
  }
}

DivisionClass* GetTeamDivisions(int team) {
  if (team < 0 || team >= kNumTeams) return nullptr;
  const auto& list = gDivisions[static_cast<size_t>(team)];
  return list.empty() ? nullptr : list.front().get();
}

DivisionClass* GetNextDivision(DivisionClass* division) { return division != nullptr ? division->nextDivision : nullptr; }

namespace {

// The search includes the division it starts from, so FindNextCountryDivision passes the one
// after; otherwise a walk over a country's divisions would stay on the same one.
DivisionClass* CountryDivisionFrom(DivisionClass* division, int country) {
  for (DivisionClass* d = division; d != nullptr; d = d->nextDivision) {
    if (d->divisionOwner == country) return d;
  }
  return nullptr;
}

}  // namespace

DivisionClass* FindNextCountryDivision(DivisionClass* division, int country) {
  return division != nullptr ? CountryDivisionFrom(division->nextDivision, country) : nullptr;
}

DivisionClass* FindCountryDivision(int country) {
  // A country whose team is out of range yields a null start and so a null result.
  return CountryDivisionFrom(GetTeamDivisions(GetCountryTeam(country)), country);
}

DivisionClass* GetDivisionOfUnit(const UnitClass* unit) {
  if (unit == nullptr || unit->GetUnitDivision() <= 0) return nullptr;
  const int id = unit->GetUnitDivision() + DivisionClass::kIdPerTeam * unit->GetTeam();
  for (DivisionClass* d = GetTeamDivisions(unit->GetTeam()); d != nullptr; d = d->nextDivision) {
    if (d->divisionId == id) return d;
  }
  return nullptr;
}
