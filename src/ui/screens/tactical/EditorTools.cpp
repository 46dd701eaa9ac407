// The editor's tool buttons: which tool is chosen, its cursor and help text, the map's icon
// callbacks it sets, and what a click with it does.
#include "campaign/Campaign.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/Find.h"
#include "ui/controls/C_Text.h"
#include "ui/screens/editing/SquadronWindow.h"
#include "ui/screens/editing/UnitWindows.h"
#include "ui/screens/campaignscreen/CampaignScreen.h"
#include "ui/screens/editing/PackageWindow.h"
#include "ui/screens/map/C_Map.h"
#include "ui/screens/planner/MapUnitIcons.h"
#include "ui/screens/tactical/EditorMap.h"
#include "ui/screens/tactical/TacticalScreens.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

namespace {

using namespace tactical;

constexpr int32_t kFlightTool = 40003, kPackageTool = 40004, kGroundTool = 40005, kNavalTool = 40006,
                  kSquadronTool = 40007, kNavalUnitTool = 40118;
// Pairs of window and text control; the same help text goes to each pair that is present.
constexpr int32_t kHelpWindows[][2] = {{30806, 40014}, {30516, 40014}, {40025, 40027}};

// Which of the map's callbacks a tool sets: all four icon kinds, or the objectives' only.
enum class Reach { none, all, first };

struct ToolRow {
  int32_t id;
  uint8_t cursor;  // 0: unchanged
  bool editOnly;
  Reach reach;
  C_CallbackFunction callback;
};
// Looked up by button id. Rows with Reach::first claim only the objectives' icons and leave the
// units' icons their ordinary callback; rows with Reach::none change no callback, so their null is
// never installed.
constexpr ToolRow kTools[] = {
    {kVictoryTargetButton, 0, false, Reach::all, ChooseVictoryTargetFromMap},
    {kFlightTool, 22, true, Reach::all, MapIconToolCB},
    {kPackageTool, 23, false, Reach::all, MapIconToolCB},
    {kGroundTool, 21, true, Reach::first, MapIconToolCB},
    {kNavalTool, 25, true, Reach::first, MapIconToolCB},
    {kSquadronTool, 24, true, Reach::first, MapIconToolCB},
    {40008, 0, true, Reach::none, nullptr},
    {40009, 0, true, Reach::none, nullptr},
    {40010, 0, true, Reach::none, nullptr},
};

const ToolRow* RowOf(int32_t id) {
  for (const ToolRow& row : kTools) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

// The objectives' icons take the first callback, the flights', ground units' and task forces' the
// other three.
void SetMapCallbacks(C_CallbackFunction first, C_CallbackFunction others) {
  C_Map* map = CampaignMap();
  if (map == nullptr) return;
  map->SetObjectiveCallbacks(first);
  map->SetFlightCallbacks(others);
  map->SetGroundCallbacks(others);
  map->SetTaskForceCallbacks(others);
}

void ShowCursor() {
  const EditorToolState& tool = EditorTool();
  // Reads the shared state, so callers update it first. With cursor 0 the window is passed as 0
  // too, even if toolWindow is still set.
  if (gMainHandler != nullptr) gMainHandler->SetCursorOverride(tool.cursor, tool.cursor != 0 ? tool.toolWindow : 0);
}

// A null entity stands for a click on the bare map. Ids without a case, including 0 for no tool,
// do nothing.
void RunTool(int32_t toolId, CampBaseClass* entity) {
  switch (toolId) {
    case kFlightTool: OpenFlightWindow(entity); break;
    case kPackageTool: NewPackageAt(entity); break;
    case kGroundTool: OpenGroundUnitWindow(entity); break;
    case kSquadronTool: OpenSquadronWindow(entity); break;
    case kNavalUnitTool: OpenNavalUnitWindow(entity); break;
    default: break;
  }
}

}  // namespace

namespace tactical {

EditorToolState& EditorTool() {
  // Built on the first call and shared by the mouse and tool code, which hold references to this
  // one object.
  static EditorToolState state;
  return state;
}

int32_t CurrentToolId() { return EditorTool().tool != nullptr ? EditorTool().tool->GetID() : 0; }

}  // namespace tactical

void ClearEditorTool() {
  EditorToolState& tool = EditorTool();
  if (tool.tool != nullptr) {
    // The button is released while the pointer to it is still held; the fields are cleared after
    // that, and the cursor last, because ShowCursor reads them. The map's icon callbacks are not
    // touched here; SetEditorTool resets them before it calls this.
    tool.tool->SetState(0);
    tool.tool->Refresh();
  }
  tool.tool = nullptr;
  tool.cursor = 0;
  tool.toolWindow = 0;
  ShowCursor();
  ShowEditorHelp(kNoToolHelp);
}

void SetEditorTool(int32_t, int16_t event, C_Base* control) {
  // A null control skips the event test and clears the tool whatever the event; a button counts
  // only on release.
  if (control != nullptr && event != kRelease) return;
  EditorToolState& tool = EditorTool();
  if (control != nullptr && control->GetParent() != nullptr) tool.toolWindow = control->GetParent()->GetID();
  // The default callbacks go back first, so each early return below leaves the icons without the
  // former tool's callback.
  SetMapCallbacks(nullptr, MapUnitIconCB);
  // Pressing the button of the current tool again switches it off.
  if (control == nullptr || control == tool.tool) {
    ClearEditorTool();
    return;
  }
  tool.tool = control;
  const ToolRow* row = RowOf(control->GetID());
  // A button without a row still becomes the current tool, but callbacks and help stay as they
  // are.
  if (row == nullptr) {
    ShowCursor();
    return;
  }
  // A row with cursor 0 keeps the previous one: going from 40003 to 40008 leaves cursor 22
  // showing.
  if (row->cursor != 0) tool.cursor = row->cursor;
  ShowCursor();
  // Outside edit mode such a tool gets neither its icon callback nor its help text.
  if (row->editOnly && !TheCampaign.HasFlags(kEditBit)) return;
  if (row->reach == Reach::all) SetMapCallbacks(row->callback, row->callback);
  if (row->reach == Reach::first) SetMapCallbacks(row->callback, MapUnitIconCB);
  // The help text's id is stored on the button itself, as user number 1.
  ShowEditorHelp(static_cast<int32_t>(control->GetUserNumber(1)));
}

void ShowEditorHelp(int32_t textId) {
  for (const auto& [windowId, textControl] : kHelpWindows) {
    // The cast gives null both for a missing control and for one that is not a text, and such a
    // pair is skipped.
    if (auto* text = dynamic_cast<C_Text*>(Control(windowId, textControl))) {
      text->SetText(MenuText(textId));
      text->Refresh();
    }
  }
}

void MapIconToolCB(int32_t campId, int16_t event, C_Base* icon) {
  switch (event) {
    // Only the plain click belongs to the tool; double click, move and drop are passed on, so the
    // icons keep their ordinary behaviour while a tool is chosen.
    case C_TYPE_LMOUSEUP: RunTool(CurrentToolId(), FindCampEntityByCampId(static_cast<uint16_t>(campId))); break;
    case C_TYPE_LMOUSEDBLCLK:
    case C_TYPE_MOUSEMOVE:
    case C_TYPE_DROP: MapUnitIconCB(campId, event, icon); break;
    default: break;
  }
}

void UnitWindowIconCB(int32_t campId, int16_t event, C_Base*) {
  if (event == kRelease) OpenSquadronWindow(FindCampEntityByCampId(static_cast<uint16_t>(campId)));
}

void RunToolAtClick() {
  switch (const int32_t id = CurrentToolId()) {
    // Called directly because RunTool has a case for 40118, not for 40006. The squadron tool is
    // absent here, so it acts only through an icon.
    case kNavalTool: OpenNavalUnitWindow(nullptr); break;
    case kFlightTool:
    case kPackageTool:
    case kGroundTool: RunTool(id, nullptr); break;
    default: break;
  }
}

void ResetToolButtons(int32_t windowId) {
  for (int32_t id = kFirstToolButton; id <= kLastToolButton; ++id) {
    if (C_Base* button = Control(windowId, id)) {
      // Resets only how the buttons look; the tool held in EditorTool stays chosen.
      button->SetState(0);
      button->Refresh();
    }
  }
}

void OpenFlightWindow(CampBaseClass* entity) {
  const EditorToolState& tool = EditorTool();
  // Without an entity a default VU_ID is passed, and the position is the last click in feet.
  editing::OpenFlightWindow(entity != nullptr ? entity->Id() : VU_ID{}, nullptr, tool.feetX, tool.feetY);
}
void NewPackageAt(CampBaseClass* entity) {
  const EditorToolState& tool = EditorTool();
  editing::NewPackageAt(entity != nullptr ? entity->Id() : VU_ID{}, tool.feetX, tool.feetY, nullptr);
}
void OpenGroundUnitWindow(CampBaseClass* entity) {
  // Placed by grid cell, unlike the flight and package windows, which take feet.
  editing::OpenGroundUnitWindow(entity, EditorTool().cellX, EditorTool().cellY);
}
void OpenSquadronWindow(CampBaseClass* entity) { editing::OpenSquadronWindow(entity); }
void OpenNavalUnitWindow(CampBaseClass* entity) {
  editing::OpenNavalUnitWindow(entity, EditorTool().cellX, EditorTool().cellY);
}
