#pragma once
// The twin unit windows' shared routines (UnitWindows.cpp), each given the window it serves.
#include <cstdint>

#include "campaign/core/CampaignTime.h"
#include "ui/screens/editing/UnitPalette.h"
#include "ui/screens/editing/UnitWindows.h"
#include "ui/toolkit/C_Base.h"

namespace editing {

struct PaletteWindow {
  int32_t window;
  int32_t group;
  int32_t firstCompositionText;
  uint8_t domain;
  const TeUnitList& (*palette)();
  int* category;
  int* entry;
  C_CallbackFunction place, close, categoryList, typeList;
};

void ShowUnitChoice(const PaletteWindow& kind);
void HookupUnitWindow(const PaletteWindow& kind, C_Window* window);
void OpenUnitWindow(const PaletteWindow& kind, CampBaseClass* entity, GridIndex x, GridIndex y);
// The chosen entry's class index (0 without one or without its class) and unit class data.
int ChosenClassIndex(const PaletteWindow& kind);
const UnitClassData* ChosenUnitData(const PaletteWindow& kind);
void SpotByEveryTeam(CampBaseClass& unit, CampaignTime time);

}  // namespace editing
