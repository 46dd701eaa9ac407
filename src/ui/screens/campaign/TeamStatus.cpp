/*
 * Draws a team comparison as rows of two bars, one bar for each reference team, with a list box
 * choosing the statistic of each row. A selection in a list, or a refresh of the whole window,
 * leads through RedrawRow to UpdateTeamBar, which asks TeamStatisticValue for a value and its
 * maximum and scales the bar with TeamBarWidth. Most maxima are taken over both teams, so the two
 * bars of a row can be compared directly. Each bar keeps its full size in its own user numbers.
 */
#include "ui/screens/campaign/TeamStatus.h"

#include <algorithm>

#include "campaign/entities/CampListWalk.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/teams/Team.h"
#include "campaign/units/base/Unit.h"
#include "ui/controls/C_ListBox.h"
#include "ui/controls/C_Text.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

constexpr int32_t kStatusWindow = 81004;
constexpr int32_t kFullBarUnknown = 1000000;
constexpr int32_t kStatusTexts[] = {6245, 6246, 6247, 6275, 6248};
struct Row {
  // The first bar belongs to kFirstReferenceTeam and the second to kSecondReferenceTeam; RedrawRow
  // relies on that order.
  int32_t list, firstBar, secondBar;
};
constexpr Row kRows[] = {{6226, 6267, 6271}, {6227, 6268, 6272}, {6228, 6269, 6273}, {6229, 6270, 6274}};

// The offsets serve as keys for a field and are not used to address memory. An unlisted one gives
// 0.
uint16_t Field(const TeamStatistics& s, int offset) {
  switch (offset) {
    case 0: return s.airDefenseVehicles;
    case 2: return s.aircraft;
    case 4: return s.groundVehicles;
    case 6: return s.navalVehicles;
    case 12: return s.unused;
    case 14: return s.supplyPercent;
    case 15: return s.fuelPercent;
    default: return 0;
  }
}

const TeamData* DataOf(int team) {
  const TeamClass* object = GetTeamObject(team);
  return object != nullptr ? &object->Data() : nullptr;
}

bool Active(int team) {
  const TeamClass* object = GetTeamObject(team);
  return object != nullptr && (object->GetFlags() & TeamFlag::active) != 0;
}

// The larger peak of the field of the two reference teams.
int32_t LargerPeak(int offset) {
  // One shared peak keeps both bars on the same scale: with peaks of 200 and 400, a team that has
  // 100 left fills a quarter of its bar, whichever team it is. A missing team adds nothing.
  int32_t peak = 0;
  for (const int team : {kFirstReferenceTeam, kSecondReferenceTeam}) {
    if (const TeamData* data = DataOf(team)) peak = std::max<int32_t>(peak, Field(data->peakStatistics, offset));
  }
  return peak;
}

int32_t CurrentField(int team, int offset) {
  const TeamData* data = DataOf(team);
  return data != nullptr ? Field(data->statistics, offset) : 0;
}

bool OneOf(int value, std::initializer_list<int> values) { return std::find(values.begin(), values.end(), value) != values.end(); }

int32_t SquadronVehicles(int team, std::initializer_list<int> subTypes) {
  int32_t count = 0;
  ForEachCampEntityIn(AllUnitList, [&](CampBaseClass* entity) {
    auto* unit = dynamic_cast<UnitClass*>(entity);
    if (unit == nullptr || !unit->IsSquadron() || unit->GetTeam() != team) return;
    // Counts the vehicles the squadrons have now, so the result changes with losses and each call
    // walks the whole unit list.
    if (OneOf(unit->ClassByte(VU_STYPE), subTypes)) count += unit->CountVehicles();
  });
  return count;
}

int32_t BattalionVehiclesOfKinds(int team) {
  static constexpr int kKinds[][2] = {{3, 3}, {3, 7}, {4, 7}, {3, 4}, {4, 3}, {2, 2}, {3, 8}};
  int32_t count = 0;
  ForEachCampEntityIn(AllUnitList, [&](CampBaseClass* entity) {
    auto* unit = dynamic_cast<UnitClass*>(entity);
    if (unit == nullptr || !unit->IsBattalion() || unit->GetTeam() != team) return;
    for (int slot = 0; slot < 16; ++slot) {
      const ClassTableEntry* entry = GetClassEntry(unit->GetSlotVehicleType(slot) + VU_LAST_ENTITY_TYPE);
      // A slot type of 0 means an empty slot. It has to be tested by itself, because the lookup
      // adds VU_LAST_ENTITY_TYPE and could still find an entry.
      if (entry == nullptr || unit->GetSlotVehicleType(slot) == 0) continue;
      const int t = entry->vuClassData.classInfo[VU_TYPE], s = entry->vuClassData.classInfo[VU_STYPE];
      // Type and subtype have to match as a pair: {3, 7} and {4, 3} are listed, but {4, 4} is not.
      if (std::any_of(std::begin(kKinds), std::end(kKinds), [&](const int (&k)[2]) { return k[0] == t && k[1] == s; })) {
        count += unit->GetNumVehicles(slot);
      }
    }
  });
  return count;
}

void SetStatusText(C_Window& window, int32_t id, const char* text) {
  if (auto* control = dynamic_cast<C_Text*>(window.FindControl(id))) {
    control->SetText(text);
    control->Refresh();
  }
}

void RedrawRow(C_Window& window, const Row& row, int32_t statistic) {
  UpdateTeamBar(window.FindControl(row.firstBar), statistic, kFirstReferenceTeam);
  UpdateTeamBar(window.FindControl(row.secondBar), statistic, kSecondReferenceTeam);
}

}  // namespace

TeamBarValue TeamStatisticValue(int32_t statistic, int team) {
  const TeamData* data = DataOf(team);
  switch (statistic) {
    case 6230: return {CurrentField(team, 2), LargerPeak(2)};
    case 6231: return {CurrentField(team, 0), LargerPeak(0)};
    case 6232: return {CurrentField(team, 4), LargerPeak(4)};
    case 6233: return {CurrentField(team, 6), LargerPeak(6)};
    case 6234: return {CurrentField(team, 14), LargerPeak(14)};
    case 6235: return {CurrentField(team, 15), LargerPeak(15)};
    case 6236: return {CurrentField(team, 12), LargerPeak(12)};
    case 6237: return {data != nullptr ? data->initiative : 0, 100};
    case 6238: {
      // Starting at 100 keeps small reinforcement values from filling the bar: 40 against 30 is
      // drawn as 40 of 100, while 250 raises the maximum to 250.
      int32_t maximum = 100;
      for (const int reference : {kFirstReferenceTeam, kSecondReferenceTeam}) {
        if (const TeamData* other = DataOf(reference)) maximum = std::max<int32_t>(maximum, other->reinforcement);
      }
      return {data != nullptr ? data->reinforcement : 0, maximum};
    }
    case 6239:
      // Moves a rating centred on 0 to a scale centred on 100: 0 gives 100 of 200, half a bar, 10
      // gives 150 and -20 gives 0.
      return {data != nullptr ? static_cast<int32_t>((data->playerRating + 20.0f) / 20.0f * 100.0f) : 0, 200};
    case 6240: return {SquadronVehicles(team, {8, 9, 3}), LargerPeak(2)};
    case 6241: return {SquadronVehicles(team, {4}), LargerPeak(2)};
    case 6242: return {BattalionVehiclesOfKinds(team), LargerPeak(4)};
    // An unknown statistic gives an empty bar, with a maximum that is not zero.
    default: return {0, 1};
  }
}

int32_t TeamBarWidth(int32_t value, int32_t maximum, int32_t fullWidth) {
  const int64_t of = maximum == 0 ? kFullBarUnknown : maximum;
  // The product is formed in 64 bits so that large values cannot overflow. A value of 50 of 200 on
  // a width of 120 gives 30; 300 of 200 gives 180, which is cut to 120. A negative value gives 0.
  const int64_t width = static_cast<int64_t>(value) * fullWidth / of;
  return static_cast<int32_t>(std::clamp<int64_t>(width, 0, fullWidth));
}

void UpdateTeamBar(C_Base* bar, int32_t statistic, int team) {
  if (bar == nullptr) return;
  // These three statistics are counted by walking the unit list; for a team that is not active the
  // walk is skipped and the bar keeps its last width.
  if (statistic >= 6240 && statistic <= 6242 && !Active(team)) return;
  const TeamBarValue value = TeamStatisticValue(statistic, team);
  // The full position and size are saved on the first call, while width and height slots are both
  // still 0. Later calls have to scale from the saved width, as the bar's own width has been
  // changed by then.
  if (bar->GetUserNumber(2) == 0 && bar->GetUserNumber(3) == 0) {
    bar->SetUserNumber(0, bar->GetX());
    bar->SetUserNumber(1, bar->GetY());
    bar->SetUserNumber(2, bar->GetW());
    bar->SetUserNumber(3, bar->GetH());
  }
  const int32_t x = bar->GetUserNumber(0), y = bar->GetUserNumber(1), w = bar->GetUserNumber(2), h = bar->GetUserNumber(3);
  bar->SetW(TeamBarWidth(value.value, value.maximum, w));
  if (C_Window* window = bar->GetParent()) {
    // The whole saved area is redrawn, not just the new width, so that the part a shrinking bar
    // gives up is cleared.
    window->SetUpdateRect(x, y, x + w, y + h, 0, bar->GetClient());
  }
}

void TeamBarSelectCB(int32_t id, int16_t event, C_Base* control) {
  if (event != C_TYPE_SELECT || control == nullptr || control->GetParent() == nullptr) return;
  const auto* list = dynamic_cast<const C_ListBox*>(control);
  if (list == nullptr) return;
  for (const Row& row : kRows) {
    // The id passed in picks the row, so a list that is not in kRows changes nothing.
    if (row.list == id) RedrawRow(*control->GetParent(), row, list->GetValue());
  }
}

void RefreshTeamStatus(int32_t windowId) {
  // Zero or a negative ID selects the standard status window.
  C_Window* window = screens::Find(windowId > 0 ? windowId : kStatusWindow);
  if (window == nullptr) return;
  // The teams keep no status lines of their own: the five texts stay blank.
  for (const int32_t id : kStatusTexts) SetStatusText(*window, id, " ");
  for (const Row& row : kRows) {
    const auto* list = dynamic_cast<const C_ListBox*>(window->FindControl(row.list));
    // Each row is redrawn from its list's present choice, so a refresh keeps the statistics the
    // player picked.
    if (list != nullptr) RedrawRow(*window, row, list->GetValue());
  }
}
