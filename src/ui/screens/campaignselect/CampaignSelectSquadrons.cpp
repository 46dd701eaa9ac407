// The campaign select screen's squadrons: the panel that describes the chosen squadron, the
// theater picture with an icon for every map cell holding squadrons the player may join, and the
// list of the squadrons of one cell.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "campaign/Campaign.h"
#include "campaign/core/CampaignScreens.h"
#include "graphics/device/ImageBuffer.h"
#include "graphics/terrain/TMap.h"
#include "ui/controls/C_Bitmap.h"
#include "ui/controls/C_Text.h"
#include "ui/resources/C_ImageList.h"
#include "ui/resources/C_ResEntry.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/campaignselect/CampaignSelect.h"
#include "ui/screens/campaignselect/CampaignSelectLocal.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/screens/shared/OrdinalText.h"
#include "ui/screens/shared/TheaterPicture.h"
#include "ui/text/C_FontList.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuGroupEntity.h"

using namespace campselect;

namespace {

constexpr int32_t kRoleText = 40310, kAircraftText = 18002, kPlayersText = 18014, kPatch = 40321;
constexpr int32_t kSquadronText = 40322, kAirbaseText = 40323, kTheaterBitmap = 40400;
// Indexed by the record's queryByte modulo 3, so no value can leave the array: a queryByte of 4
// gives 4 % 3 = 1 and picks text 128.
constexpr int32_t kRoleTexts[] = {130, 128, 129};
constexpr int32_t kPlayersLabel = 93, kSquadronLabel = 194, kCellTitle = 226, kIconHelp = 227, kListHelp = 228;
constexpr int32_t kListButtonLabel = 131;
constexpr int32_t kFirstPatchImage = 70001;
constexpr int32_t kSquadronIconEntry = 10003, kCarrierIconEntry = 10100;
constexpr int32_t kPictureImage = 1;
constexpr int32_t kIconGroup = -100, kListGroup = -200;
constexpr int32_t kHandCursor = 2;
constexpr uint32_t kListColour = 0xE0E0E0, kChosenColour = 0x00FF00;
// The side of one map cell in feet. SquadronCell multiplies it by CellScale(), so an icon cell is
// 6559.96 feet wide at scale 2 and 19679.88 feet wide at scale 6.
constexpr float kCellFeet = 3279.98f;
constexpr int kOwnerBlockCells = 6;
// An airbaseName equal to this text marks a squadron without an airbase: MakeIcon then takes the
// carrier entry and ShowSquadronsAtCell prints "Carrier Group" in place of the name.
constexpr const char* kCarrierName = "None";

// The picture outlives one visit to the screen and is reused while its size fits. The larger copy
// is made from it, so whenever gPicture is replaced the copy must go too.
std::unique_ptr<MenuImage> gPicture, gLargerPicture;

bool Playable(size_t i) { return TheCampaign.IsFlyableSquadronRecord(i); }

// Map cells per icon pixel: 6 when the back surface is narrower than 1024 or the large theater is
// set, otherwise 2. With no handler or surface the width counts as sufficient. Icon positions and
// the picture's enlargement both depend on this value, so they must be computed under the same
// settings to line up.
int CellScale() {
  const ImageBuffer* back = gMainHandler != nullptr ? gMainHandler->GetBackSurface() : nullptr;
  const bool lowResolution = back != nullptr && back->Width() < 1024;
  return lowResolution || gLargeTheater ? 6 : 2;
}

// Class indices in the campaign data start after the library's own entity types, hence the offset.
// The kind is checked before the cast because dataPtr alone doesn't tell what it points to. Null
// means no entry or an entry of another kind, and callers must test for it.
const UnitClassData* UnitData(int classIndex) {
  const ClassTableEntry* entry = GetClassEntry(classIndex + VU_LAST_ENTITY_TYPE);
  if (entry == nullptr || entry->dataType != ClassDataKind::unit) return nullptr;
  return static_cast<const UnitClassData*>(entry->dataPtr);
}

const VehicleClassData* VehicleData(int classIndex) {
  const ClassTableEntry* entry = GetClassEntry(classIndex + VU_LAST_ENTITY_TYPE);
  if (entry == nullptr || entry->dataType != ClassDataKind::vehicle) return nullptr;
  return static_cast<const VehicleClassData*>(entry->dataPtr);
}

// A control that is missing, or that isn't a text, is passed over, so a window layout may leave
// out any of these fields.
void SetText(C_Window* window, int32_t id, const std::string& text) {
  if (auto* shown = dynamic_cast<C_Text*>(window->FindControl(id))) {
    shown->SetText(text.c_str());
    shown->Refresh();
  }
}

// The format must take an int first and a string second. Results longer than 127 characters are
// cut by snprintf.
std::string Format(const char* format, int number, const char* text) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format, number, text);
  return buffer;
}

// The playable squadron with the smallest id (first words compared), or -1.
int SmallestPlayableSquadron() {
  // The strict comparison keeps the earlier record on a tie: playable ids 7, 3, 3 at indices 0 to
  // 2 give index 1.
  int chosen = -1;
  const auto& records = TheCampaign.SquadronRecords;
  for (size_t i = 0; i < records.size(); ++i) {
    if (!Playable(i)) continue;
    if (chosen < 0 || records[i].id.num < records[static_cast<size_t>(chosen)].id.num) chosen = static_cast<int>(i);
  }
  return chosen;
}

// The sessions of the target game that have joined the squadron.
int PlayersInSquadron(const VU_ID& squadron) {
  // Returns -1 when there is no target game, which differs from 0, a game nobody joined with this
  // squadron. ShowSquadronPanel leaves the players text alone on -1.
  VuGameEntity* game = gCommsMgr != nullptr ? gCommsMgr->GetTargetGame() : nullptr;
  if (game == nullptr) return -1;
  int count = 0;
  for (VuSessionEntity* member : game->Members()) {
    const auto* session = dynamic_cast<VortanSessionEntity*>(member);
    if (session == nullptr) continue;
    const VU_ID id = session->PlayerSquadronId();
    // A session that has picked no squadron has zero in the low 16 bits of both id words. It must
    // be filtered out before the comparison, which looks at num only.
    const bool set = (id.num & 0xFFFFu) != 0 || (id.creator & 0xFFFFu) != 0;
    if (set && id.num == squadron.num) ++count;
  }
  return count;
}

// In mode 0 the count comes from the unit class, adding up as many slots as the chosen difficulty
// size allows; in other modes the record holds its own number. With 3 slots of 4 aircraft each the
// sum is 12.
int AircraftCount(const SquadronRecord& record, const UnitClassData& unit) {
  if (CampaignSelectMode != 0) return record.vehicles;
  const int slots = UnitSlotCount(CampaignDifficultyCopy.sizes[0]);
  int count = 0;
  // The second bound keeps the index inside the class's slot array if the size asks for more slots
  // than a class has.
  for (int slot = 0; slot < slots && slot < kClassSlots; ++slot) count += unit.NumElements[slot];
  return count;
}

// The icon images of a country: the resource files of the two states, none for 255.
bool IconImages(uint8_t country, int32_t* up, int32_t* down) {
  struct Pair {
    int32_t up, down;
  };
  constexpr Pair kByCountry[] = {{565120006, 565120007}, {565120012, 565120013}, {565120000, 565120001},
                                 {565120002, 565120003}, {565120008, 565120009}, {565120014, 565120015},
                                 {565120010, 565120011}, {565120004, 565120005}};
  // Returning false leaves both outputs untouched, and MakeIcon then gives the button no image at
  // all.
  if (country == 255) return false;
  // Values 8 to 254 have no pair. They are logged if event logging is on and then drawn with the
  // pair at index 2, so country 9 gets 565120000 and 565120001.
  if (country >= std::size(kByCountry)) {
    if (g_bLogEvents) LogError("Bad team found", __LINE__, "CampaignSelect", __DATE__);
    country = 2;
  }
  *up = kByCountry[country].up;
  *down = kByCountry[country].down;
  return true;
}

// Gives null at the first step that fails: no image list, no such resource, no such entry, or an
// entry that isn't an image. The caller then leaves that button state without a picture.
C_ResEntry* IconEntry(int32_t resource, int32_t entry) {
  C_ResFile* file = gImageList != nullptr ? gImageList->GetImageRes(resource) : nullptr;
  C_ResEntry* image = file != nullptr ? file->Find(entry) : nullptr;
  return image != nullptr && image->GetKind() == ResKind::kImage ? image : nullptr;
}

// The column and row serve directly as the pixel position, one pixel per icon cell. The button
// belongs to the caller until AddControl accepts it.
C_Button* MakeIcon(int32_t id, int column, int row, size_t index, const SquadronRecord& record) {
  auto* icon = new C_Button;
  icon->Setup(id, C_TYPE_RADIO, column, row);
  icon->SetFlagBitOn(C_BIT_HCENTER | C_BIT_VCENTER);
  icon->SetCluster(static_cast<int32_t>(index) + 1);
  icon->SetGroup(kIconGroup);
  int32_t up = 0, down = 0;
  if (IconImages(record.country, &up, &down)) {
    const int32_t entry = record.airbaseName == kCarrierName ? kCarrierIconEntry : kSquadronIconEntry;
    if (C_ResEntry* image = IconEntry(up, entry)) icon->SetImage(0, image);
    if (C_ResEntry* image = IconEntry(down, entry)) icon->SetImage(1, image);
  }
  icon->SetCallback(OnSquadronIcon);
  // DeleteDynamicControls finds the controls made at run time by this tag; an untagged icon would
  // stay behind when the icons are rebuilt.
  icon->SetUserNumber(kDynamicTagIndex, DynamicControlTag);
  icon->SetHelpText(kIconHelp);
  icon->SetCursorID(kHandCursor);
  return icon;
}

C_Text* MakeText(C_Window* window, int x, int y, const char* text) {
  auto* shown = new C_Text;
  shown->Setup(NID, C_TYPE_LEFT);
  // The width counts bytes and includes one for the terminator. It is set before SetText so that
  // the text is stored at full length.
  shown->SetFixedWidth(static_cast<int32_t>(std::char_traits<char>::length(text)) + 1);
  shown->SetFont(window->GetFont());
  shown->SetXY(x, y);
  shown->SetFlagBitOn(C_BIT_LEFT);
  shown->SetFGColor(kListColour);
  shown->SetUserNumber(kDynamicTagIndex, DynamicControlTag);
  shown->SetText(text);
  return shown;
}

C_Button* MakeListButton(C_Window* window, size_t index, int x, int y, const SquadronRecord& record) {
  auto* button = new C_Button;
  // The id is the record index plus one, which OnSquadronListButton undoes. Record 0 thus gets id
  // 1.
  button->Setup(static_cast<int32_t>(index) + 1, C_TYPE_RADIO, x, y);
  button->SetFont(window->GetFont());
  button->SetGroup(kListGroup);
  char label[96];
  std::snprintf(label, sizeof label, "%s %s", OrdinalText(record.value18).c_str(), MenuText(kListButtonLabel));
  // Both states carry the same label, so only the colour set below tells the chosen squadron from
  // the others.
  for (const int16_t state : {int16_t{0}, int16_t{1}}) button->SetText(state, label);
  button->SetFgColor(0, kListColour);
  button->SetFgColor(1, kChosenColour);
  button->SetFlagBitOn(C_BIT_USELINE | C_BIT_LEFT);
  button->SetCallback(OnSquadronListButton);
  button->SetHelpText(kListHelp);
  button->SetCursorID(kHandCursor);
  button->SetUserNumber(kDynamicTagIndex, DynamicControlTag);
  return button;
}

// Refresh runs once under the old visibility and once under the new one, so both a patch that
// appears and one that disappears are covered.
void ShowPatch(C_Bitmap& patch, bool shown) {
  patch.Refresh();
  if (shown) {
    patch.SetFlagBitOff(C_BIT_INVISIBLE);
  } else {
    patch.SetFlagBitOn(C_BIT_INVISIBLE);
  }
  patch.Refresh();
}

// No squadron to fly with (a campaign that did not load): nothing of the one shown before stays.
void ClearSquadronPanel(C_Window& panel) {
  for (const int32_t id : {kRoleText, kAircraftText, kPlayersText, kSquadronText, kAirbaseText}) SetText(&panel, id, "");
  if (auto* patch = dynamic_cast<C_Bitmap*>(panel.FindControl(kPatch))) ShowPatch(*patch, false);
  panel.RefreshWindow();
}

}  // namespace

namespace campselect {

void ForgetTheaterPictures() {
  gPicture.reset();
  gLargerPicture.reset();
}

}  // namespace campselect

void FreeTheaterMapImages() {
  if (C_Window* window = Window(kTheaterPictureWindow)) {
    // The control must let go of the picture before ForgetTheaterPictures destroys it, otherwise
    // it would go on pointing at freed memory.
    if (auto* bitmap = dynamic_cast<C_Bitmap*>(window->FindControl(kTheaterBitmap))) bitmap->SetImageID(0);
  }
  ForgetTheaterPictures();
}

// North counts up from the southern edge while rows count down from the top, so north is
// subtracted from the theater's height. At scale 2 with 1024 cells of height, north 1000000 and
// east 70000 give column 10 (10.67 cut) and row 359 (359.56 cut).
void SquadronCell(float north, float east, int* column, int* row) {
  const float cell = static_cast<float>(CellScale()) * kCellFeet;
  *column = static_cast<int>(east / cell);
  *row = static_cast<int>((static_cast<float>(TheCampaign.TheaterSizeY) * kCellFeet - north) / cell);
}

// The selection is repaired before the window is looked up, so after this call
// SelectedSquadronIndex is either a valid index or -1 even if the panel doesn't exist. -1 remains
// only when no squadron is playable.
void ShowSquadronPanel() {
  const auto& records = TheCampaign.SquadronRecords;
  if (SelectedSquadronIndex < 0 || static_cast<size_t>(SelectedSquadronIndex) >= records.size()) {
    SelectedSquadronIndex = SmallestPlayableSquadron();
  }
  C_Window* panel = Window(kSquadronPanelWindow);
  if (panel == nullptr) return;
  if (SelectedSquadronIndex < 0) {
    ClearSquadronPanel(*panel);
    return;
  }
  // The reference isn't const because the patch number found below is stored back in the record.
  SquadronRecord& record = TheCampaign.SquadronRecords[static_cast<size_t>(SelectedSquadronIndex)];
  const UnitClassData* unit = UnitData(record.classIndex);
  const VehicleClassData* vehicle = unit != nullptr ? VehicleData(unit->VehicleType[0]) : nullptr;
  SetText(panel, kRoleText, MenuText(kRoleTexts[record.queryByte % 3]));
  if (unit != nullptr && vehicle != nullptr) SetText(panel, kAircraftText, Format("%d %s", AircraftCount(record, *unit), vehicle->NameText));
  if (CampaignSelectMode == 2) {
    if (const int players = PlayersInSquadron(record.id); players >= 0) {
      SetText(panel, kPlayersText, Format("%1d %s", players, MenuText(kPlayersLabel)));
    }
  }
  SetText(panel, kSquadronText, OrdinalText(record.value18) + " " + MenuText(kSquadronLabel));
  SetText(panel, kAirbaseText, record.airbaseName);
  // Zero means the patch hasn't been looked up yet. The stored number is one less than
  // GetSquadronPatch returns, as images count from kFirstPatchImage: a result of 5 is stored as 4
  // and shows image 70005.
  if (record.value22 == 0) record.value22 = static_cast<int16_t>(GetSquadronPatch(static_cast<uint16_t>(record.value18)) - 1);
  // A patch the menus have no image for is not shown.
  auto* patch = dynamic_cast<C_Bitmap*>(panel->FindControl(kPatch));
  const int32_t patchImage = kFirstPatchImage + record.value22;
  if (patch != nullptr) {
    const bool known = gImageList != nullptr && gImageList->GetImage(patchImage) != nullptr;
    if (known) patch->SetImageID(patchImage);
    ShowPatch(*patch, known);
  }
  panel->RefreshWindow();
}

void BuildTheaterPicture() {
  C_Window* window = Window(kTheaterPictureWindow);
  if (window == nullptr || gLargeTheater) return;
  // The output thread draws the picture under the window's lock while it is shown.
  const C_WindowLock lock(window);
  // This also removes the squadron icons, so ShowSquadronIcons has to run after this function for
  // them to appear on the new picture.
  DeleteDynamicControls(window);
  // One pixel stands for a block of 6 by 6 cells and the division drops the rest: 1024 cells give
  // 170 pixels. At scale 2 the picture may then be enlarged 6 / 2 = 3 times to 510 pixels, close
  // to the 512 icon columns of that width.
  const int32_t w = TheCampaign.TheaterSizeX / kOwnerBlockCells, h = TheCampaign.TheaterSizeY / kOwnerBlockCells;
  if (gPicture == nullptr || gPicture->Width() != w || gPicture->Height() != h) {
    // The enlarged copy was made from the picture being replaced, so it goes first.
    gLargerPicture.reset();
    gPicture = CreateEmptyImage(kPictureImage, w, h, 16);
  }
  if (gPicture == nullptr) return;
  PaintTheaterPicture(*gPicture);
  auto* bitmap = dynamic_cast<C_Bitmap*>(window->FindControl(kTheaterBitmap));
  if (bitmap == nullptr) return;
  // Without a client rectangle the whole window's size is taken as the room for the picture.
  const platform::Rect* area = window->ClientRect(bitmap->GetClient());
  const int32_t areaW = area != nullptr ? area->right - area->left : window->GetW();
  const int32_t areaH = area != nullptr ? area->bottom - area->top : window->GetH();
  // The icons stand at one pixel per CellScale() cells: the picture is enlarged to match, at most.
  bitmap->SetImage(ChooseMapPicture(*gPicture, gLargerPicture, areaW, areaH, kOwnerBlockCells / CellScale()));
  bitmap->Refresh();
  window->RefreshWindow();
}

// Squadrons sharing a cell share one icon. After the icons, the list of one cell is filled: the
// selected squadron's cell, or that of the first playable squadron if the selected one isn't among
// them.
void ShowSquadronIcons() {
  C_Window* window = Window(kTheaterPictureWindow);
  if (window == nullptr) return;
  DeleteDynamicControls(window);
  const auto& records = TheCampaign.SquadronRecords;
  bool haveCell = false;
  int passColumn = 0, passRow = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    if (!Playable(i)) continue;
    int column = 0, row = 0;
    SquadronCell(records[i].x, records[i].y, &column, &row);
    // The cell is the id: column in the high 16 bits, row in the low 16. Column 10 and row 359
    // give 655719, which OnSquadronIcon splits again. A second squadron in the cell computes the
    // same id and finds the icon already there.
    const int32_t id = static_cast<int32_t>((row & 0xFFFF) | (column << 16));
    C_Base* icon = window->FindControl(id);
    if (icon == nullptr) {
      C_Button* made = MakeIcon(id, column, row, i, records[i]);
      // A refused control was not taken over by the window and must be deleted here.
      if (!window->AddControl(made)) {
        delete made;
        continue;
      }
      icon = made;
    }
    const bool selected = static_cast<int>(i) == SelectedSquadronIndex;
    // State 1 shows the second image. It is set on a shared icon too, whichever of the cell's
    // squadrons created it.
    if (selected) icon->SetState(1);
    if (!haveCell || selected) {
      passColumn = column;
      passRow = row;
      haveCell = true;
    }
  }
  window->RefreshWindow();
  if (haveCell) ShowSquadronsAtCell(passColumn, passRow);
}

void ShowSquadronsAtCell(int column, int row) {
  C_Window* window = Window(kCampaignClockWindow);
  if (window == nullptr) return;
  DeleteDynamicControls(window);
  if (C_Text* title = MakeText(window, 10, 40, MenuText(kCellTitle)); !window->AddControl(title)) delete title;
  const int fontHeight = gFontList != nullptr ? gFontList->FontHeight(window->GetFont()) : 0;
  int y = fontHeight + 44, x = 20, top = y;
  int shown = 0;
  const auto& records = TheCampaign.SquadronRecords;
  for (size_t i = 0; i < records.size(); ++i) {
    if (!Playable(i)) continue;
    int c = 0, r = 0;
    // The cell is computed just as for the icons, so the exact integer comparison below finds
    // every playable squadron behind the clicked icon.
    SquadronCell(records[i].x, records[i].y, &c, &r);
    if (c != column || r != row) continue;
    // The base name is written once, above the first squadron found, and taken from that
    // squadron's record.
    if (shown == 0) {
      const char* name = records[i].airbaseName == kCarrierName ? "Carrier Group" : records[i].airbaseName.c_str();
      C_Text* header = MakeText(window, 10, y, name);
      header->SetW(123);
      header->SetFlagBitOn(C_BIT_WORDWRAP | C_BIT_LEFT);
      if (window->AddControl(header)) {
        // The height is read after the header is added because the name may wrap within its 123
        // pixels and push the buttons down.
        y += header->GetH();
      } else {
        delete header;
      }
      top = y;
    }
    C_Button* button = MakeListButton(window, i, x, y, records[i]);
    if (!window->AddControl(button)) {
      delete button;
      continue;
    }
    // With an index of -1 the first squadron listed becomes the selection. The index is then
    // valid, so later ones match only if they are that same record, and just one button is set.
    if (static_cast<int>(i) == SelectedSquadronIndex || SelectedSquadronIndex < 0) {
      button->SetState(1);
      SelectedSquadronIndex = static_cast<int>(i);
      ShowSquadronPanel();
    }
    // Three buttons make a column. The fourth starts again at top with x = 20 + 120 = 140. Only
    // buttons the window accepted are counted, so a refused one leaves no gap.
    if (++shown % 3 == 0) {
      x += 120;
      y = top;
    } else {
      y += button->GetH() + 2;
    }
  }
  window->RefreshWindow();
}

void OnSquadronIcon(int32_t id, int16_t event, C_Base*) {
  if (event != kRelease) return;
  // Clearing the selection makes ShowSquadronsAtCell choose the first squadron of the clicked cell
  // and fill the panel for it.
  SelectedSquadronIndex = -1;
  ShowSquadronsAtCell(id >> 16, id & 0xFFFF);
}

void OnSquadronListButton(int32_t id, int16_t event, C_Base*) {
  if (event != kRelease) return;
  SelectedSquadronIndex = id - 1;
  ShowSquadronPanel();
}
