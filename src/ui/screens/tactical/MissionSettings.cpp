// The editor's mission settings: the kind of mission (engagement, single or training) and the
// engagement's option buttons, each standing for the bit its user number 0 holds.
#include "campaign/modes/TacticalMission.h"
#include "ui/controls/C_ListBox.h"
#include "ui/screens/tactical/TacticalScreens.h"
#include "ui/screens/tactical/VictoryEditor.h"
#include "ui/toolkit/C_Window.h"

namespace {

// Lets the editor's controls write straight into the current tactical mission: a list selection
// sets its type, an option button sets or clears flag bits. The hookup attaches both callbacks to
// the controls the window has, and each callback does nothing while no mission exists.
constexpr int32_t kMissionTypeList = 30517;
constexpr int32_t kOptionButtons[] = {30705, 30706, 30707, 30712};
constexpr struct {
  int32_t item;
  int type;
} kMissionTypes[] = {{30713, TEType::engagement}, {30714, TEType::single}, {30715, TEType::training}};

}  // namespace

void MissionTypeListCB(int32_t, int16_t event, C_Base* control) {
  auto* list = dynamic_cast<C_ListBox*>(control);
  TacticalMissionClass* mission = TheTacticalMission;
  if (event != C_TYPE_SELECT || list == nullptr || mission == nullptr) return;
  // An item outside the table leaves the type unchanged; item 30714 sets TEType::single.
  for (const auto& t : kMissionTypes) {
    if (t.item == list->GetValue()) mission->SetType(t.type);
  }
}

void MissionOptionCB(int32_t, int16_t event, C_Base* control) {
  TacticalMissionClass* mission = TheTacticalMission;
  if (event != tactical::kRelease || control == nullptr || mission == nullptr) return;
  // The user number is the mask itself, not a bit position: 4 means mask 0x4, set when the
  // button's state is nonzero and cleared at 0.
  const auto bit = static_cast<uint32_t>(control->GetUserNumber(0));
  control->GetState() != 0 ? mission->SetFlags(bit) : mission->ClearFlags(bit);
}

void HookupMissionSettings(C_Window* window) {
  if (window == nullptr) return;
  if (C_Base* list = window->FindControl(kMissionTypeList)) list->SetCallback(MissionTypeListCB);
  for (const int32_t id : kOptionButtons) {
    if (C_Base* button = window->FindControl(id)) button->SetCallback(MissionOptionCB);
  }
}
