/*
 * Runs the tactical reference window as a chain of choices: a tab picks its default sub-tab, the
 * sub-tab fills the entry list, and the selected entry fills the statistics, description,
 * variants, model and picture. Callbacks enter the chain at the level the user touched, and the
 * levels below follow. The database and tab lists are read on the first Open and dropped by Close,
 * so the next opening reads them again. LoadTacRefScreen has to build the window first, because
 * Open fails without it. The looping sound and the placeholder flag are shared state that the
 * steps must keep right.
 */
#include "ui/screens/tacref/TacRefScreen.h"

#include <cstring>
#include <string>

#include "app/CommandLine.h"
#include "app/GlobalSettings.h"
#include "sound/SfxTable.h"
#include "sound/SoundWrappers.h"
#include "ui/controls/C_ListBox.h"
#include "ui/controls/C_Text.h"
#include "ui/controls/C_TreeList.h"
#include "ui/parser/C_Parser.h"
#include "ui/resources/C_ImageList.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/core/MenuState.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/core/WindowGroups.h"
#include "ui/screens/tacref/TacRefModelView.h"
#include "ui/screens/view3d/ViewCamera.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

namespace {

constexpr size_t kTitleWidth = 40;
constexpr int32_t kLineItems = 100000;  // tree item IDs of the statistics lines

C_Window* ScreenWindow() { return screens::Find(TacRefScreen::kWindow); }

// Null covers three cases: no window, no such control, or a control of another type. Callers
// therefore need just one test.
template <class T>
T* Control(int32_t id) {
  C_Window* window = ScreenWindow();
  return window != nullptr ? dynamic_cast<T*>(window->FindControl(id)) : nullptr;
}

std::string DataPath(const char* name) {
  return gFolders.data.empty() ? std::string(name) : gFolders.data + "\\" + name;
}

// Hides before it shows, so a cluster named both in user number 0 and in 1 or 2 ends up visible. A
// 0 in 1 or 2 means there is nothing to hide.
void SetClusters(C_Window* window, const C_Base& tab) {
  if (window == nullptr) return;
  for (const int n : {1, 2}) {
    if (tab.GetUserNumber(n) != 0) window->HideCluster(tab.GetUserNumber(n));
  }
  window->ShowCluster(tab.GetUserNumber(0));
}

// The control is allocated here and belongs to the caller until AddTreeItem either hands it to the
// tree or deletes it. Callers that show a whole line pass its length plus one as the width.
C_Text* TreeText(int32_t id, int32_t font, int32_t width, const std::string& text) {
  auto* control = new C_Text();
  control->Setup(id, C_TYPE_NORMAL);
  control->SetFlagBitOn(C_BIT_REMOVE);
  control->SetFixedWidth(width);
  control->SetFont(font);
  control->SetText(text.c_str());
  return control;
}

// Adds the control as an item; deletes it when the tree refuses it.
C_TreeList::Item* AddTreeItem(C_TreeList& tree, C_TreeList::Item* parent, int32_t id, int32_t type, C_Text* text) {
  C_TreeList::Item* item = tree.CreateItem(id, type, text);
  // Without a parent the item goes directly under the root.
  const int added = item == nullptr ? 0 : parent != nullptr ? tree.AddChildItem(parent, item) : tree.AddItem(tree.GetRoot(), item);
  if (added == 0) {
    delete item;
    text->Cleanup();
    delete text;
    return nullptr;
  }
  return item;
}

// The root is asked for again on each use, here and in AddTreeItem, so no pointer to it is held
// across the deletion.
void EmptyTree(C_TreeList& tree) {
  if (tree.GetRoot() != nullptr) tree.DeleteBranch(tree.GetRoot());
}

// To be called after a tree's items change. The tree's size is worked out first, because the
// window's scan of the client area depends on it.
void LayOut(C_TreeList& tree) {
  tree.RecalcSize();
  if (C_Window* window = tree.GetParent()) window->ScanClientArea(tree.GetClient());
  tree.Refresh();
}

}  // namespace

TacRefScreen& TheTacRefScreen() {
  static TacRefScreen screen;
  return screen;
}

// Accepts a bare file name only: no path separator, no drive colon and no "..", even inside a name
// such as "a..b". An empty name means the entry has no picture.
bool SafeTacRefPictureName(const char* name) {
  if (name == nullptr || name[0] == '\0') return false;
  if (std::strpbrk(name, "\\/:") != nullptr) return false;
  return std::strstr(name, "..") == nullptr;
}

bool TacRefScreen::Open() {
  C_Window* window = ScreenWindow();
  if (window == nullptr) return false;
  // The view has to exist before ShowTab below, which goes on to show the first entry's model. The
  // result is not needed: the texts work without a view that can draw.
  TheTacRefModelView().Create(window);
  // With the database still loaded, opening again leaves the chosen tab and entry as they were.
  if (db_ == nullptr) {
    db_ = std::make_unique<TacticalReferenceDB>();
    LoadTacRefList(DataPath("tacref.lst").c_str(), lists_);
    db_->Load(DataPath("tacrefdb.bin").c_str());
    // The lists must be loaded by now. SelectTab sets the tab buttons and clusters from them, and
    // ShowTab then fills everything below the tab.
    SelectTab(kFirstTab);
    ShowTab(kFirstTab);
  }
  return true;
}

// The model is taken out while the view still exists, so RemoveModel comes before Destroy.
// Resetting db_ is what makes the next Open read the files again.
void TacRefScreen::Close() {
  StopSound();
  TheTacRefModelView().RemoveModel();
  ReleaseHeldModel();
  TheTacRefModelView().Destroy();
  if (db_ != nullptr) db_->Cleanup();
  db_.reset();
  lists_ = {};
  entry_ = 0;
  tab_ = 0;
}

void TacRefScreen::SelectTab(int32_t tabId) {
  C_Window* window = ScreenWindow();
  if (window == nullptr) return;
  for (const TacRefTab& pair : lists_.tabs) {
    C_Base* button = window->FindControl(pair.tab);
    if (button == nullptr) continue;
    if (pair.tab == tabId) {
      button->SetState(1);
      SetClusters(window, *button);
    } else {
      button->SetState(0);
    }
    button->Refresh();
  }
  tab_ = tabId;
}

void TacRefScreen::ShowTab(int32_t tabId) {
  tab_ = tabId;
  // A tab that is not in the list leaves this at 0, which matches no listed sub-tab unless one has
  // that ID.
  int32_t subTab = 0;
  for (const TacRefTab& pair : lists_.tabs) {
    if (pair.tab == tabId) {
      subTab = pair.defaultSubTab;
      break;
    }
  }
  if (C_Window* window = ScreenWindow()) {
    for (const int32_t id : lists_.subTabs) {
      if (C_Base* button = window->FindControl(id)) {
        button->SetState(id == subTab ? 1 : 0);
        button->Refresh();
      }
    }
  }
  ShowSubTab(subTab);
}

// The list has to be filled first, because FillEntryList also selects the item whose value is read
// here.
void TacRefScreen::ShowSubTab(int32_t subTabId) {
  FillEntryList(subTabId);
  auto* list = Control<C_ListBox>(kEntryList);
  ShowEntryById(list != nullptr ? list->GetValue() : 0);
}

void TacRefScreen::FillEntryList(int32_t subCategory) {
  auto* list = Control<C_ListBox>(kEntryList);
  // Set before the early return, so that without a list ShowEntryById looks up no entry.
  placeholder_ = true;
  if (list == nullptr) return;
  list->RemoveAllItems();
  int32_t first = 0;
  for (const TacRefEntry* e = db_ != nullptr ? db_->GetFirstEntry() : nullptr; e != nullptr; e = db_->GetNextEntry(e)) {
    if (e->head.subCategory != subCategory) continue;
    list->AddItem(e->head.id, C_TYPE_ITEM, e->head.name);
    // Remembers the first match in database order. The list is sorted only after the selection is
    // made, so the selected entry need not stand at the top.
    if (first == 0) first = e->head.id;
  }
  // The placeholder is no entry, whatever class index 1 might name.
  placeholder_ = first == 0;
  if (first == 0) {
    list->AddItemID(kPlaceholderItem, C_TYPE_ITEM, kNoEntriesText);
    list->SetValue(kPlaceholderItem);
  } else {
    list->SetValue(first);
  }
  list->SortItems();
  list->Refresh();
}

void TacRefScreen::ShowEntryById(int32_t id) {
  const TacRefEntry* entry = placeholder_ || db_ == nullptr ? nullptr : db_->FindEntry(id);
  if (entry != nullptr) {
    ShowEntry(*entry);
  } else {
    TheTacRefModelView().RemoveModel();
    entry_ = 0;
    StopSound();
    for (const int32_t tree : {kStatisticsTree, kDescriptionTree}) {
      if (auto* t = Control<C_TreeList>(tree)) {
        EmptyTree(*t);
        LayOut(*t);
      }
    }
    if (C_Window* window = ScreenWindow()) window->RefreshWindow();
  }
  // Runs on both paths and after the model has changed, because the arrows depend on the new
  // model's number of texture sets.
  ShowTextureArrows();
}

void TacRefScreen::ShowTextureArrows() {
  C_Window* window = ScreenWindow();
  if (window == nullptr) return;
  // A newly shown model starts at set 0, so there is nothing to step back to.
  screens::Show(window->FindControl(TacRefModelView::kPrevTextureSet), false);
  screens::Show(window->FindControl(TacRefModelView::kNextTextureSet), TheTacRefModelView().TextureSetCount() > 1);
}

// The entry must come from a loaded database: the fill steps use db_ without testing it, and
// ShowEntryById makes sure of it. The sound is stopped before FillVariants gives the variant sound
// button a new index.
void TacRefScreen::ShowEntry(const TacRefEntry& entry) {
  TheTacRefModelView().RemoveModel();
  entry_ = entry.head.id;
  StopSound();
  FillStatistics(entry);
  FillDescription(entry);
  FillVariants(entry);
  TheTacRefModelView().ShowModel(entry, ScreenWindow());
  ShowPicture(entry);
  if (C_Window* window = ScreenWindow()) window->RefreshWindow();
}

void TacRefScreen::FillStatistics(const TacRefEntry& entry) {
  auto* tree = Control<C_TreeList>(kStatisticsTree);
  if (tree == nullptr) return;
  EmptyTree(*tree);
  // Groups count from 1 and lines from 100000. The line counter is not reset between groups, so
  // the IDs stay unique across the tree.
  int32_t groupId = 1, lineId = kLineItems;
  for (const TacRefStatGroup& group : db_->Statistics(entry)) {
    const std::string title = group.title.substr(0, kTitleWidth);
    C_TreeList::Item* item =
        AddTreeItem(*tree, nullptr, groupId, C_TYPE_MENU, TreeText(groupId, tree->GetFont(), kTitleWidth, title));
    ++groupId;
    // The lines of a refused group are skipped; with a null parent AddTreeItem would put them at
    // the top level.
    if (item == nullptr) continue;
    for (const std::string& line : group.lines) {
      C_Text* text = TreeText(C_DONT_CARE, tree->GetFont(), static_cast<int32_t>(line.size() + 1), line);
      AddTreeItem(*tree, item, lineId++, C_TYPE_ITEM, text);
    }
  }
  LayOut(*tree);
}

void TacRefScreen::FillDescription(const TacRefEntry& entry) {
  auto* tree = Control<C_TreeList>(kDescriptionTree);
  if (tree == nullptr) return;
  EmptyTree(*tree);
  const C_Window* window = tree->GetParent();
  const platform::Rect* area = window != nullptr ? window->ClientRect(tree->GetClient()) : nullptr;
  // The wrap width is the client area's width less the tree's left edge and 10: an area 400 wide
  // with the tree at 5 gives 385. Without an area the tree's own width stands in.
  const int32_t width = (area != nullptr ? area->right - area->left : tree->GetW()) - tree->GetX() - 10;
  int32_t id = 1;
  for (const std::string& paragraph : db_->Description(entry)) {
    C_Text* text = TreeText(id, tree->GetFont(), static_cast<int32_t>(paragraph.size() + 1), paragraph);
    text->SetFlagBitOn(C_BIT_WORDWRAP);
    text->SetW(width);
    // TreeText set the text before word wrap and the width were known, so it is set again to be
    // laid out with them.
    text->SetText(paragraph.c_str());
    AddTreeItem(*tree, nullptr, id, C_TYPE_ITEM, text);
    ++id;
  }
  LayOut(*tree);
}

void TacRefScreen::FillVariants(const TacRefEntry& entry) {
  auto* list = Control<C_ListBox>(kVariantList);
  if (list == nullptr) return;
  list->RemoveAllItems();
  const std::vector<TacRefVariant> variants = db_->Variants(entry);
  int32_t id = 1;
  for (const TacRefVariant& v : variants) {
    list->AddItem(id, C_TYPE_ITEM, v.name);
    // These become the item's user numbers 0 to 3. ApplyVariant reads number 1 as the picture's
    // state and number 3 as the sound index.
    const int32_t values[4] = {v.value0, v.value1, v.value2, v.value3};
    for (int k = 0; k < 4; ++k) list->SetItemUserData(id, k, values[k]);
    ++id;
  }
  if (variants.empty()) {
    list->AddItemID(1, C_TYPE_ITEM, kNoVariantsText);
    // The values of an entry without variants: picture state 0 and sound index -1, which PlaySound
    // does not play.
    const int32_t values[4] = {0, 0, -1, -1};
    for (int k = 0; k < 4; ++k) list->SetItemUserData(1, k, values[k]);
  }
  list->SetValue(1);
  // Applied directly, since VariantListCB acts only on a select event.
  ApplyVariant(list->GetValue());
  list->SortItems();
  list->Refresh();
}

void TacRefScreen::ApplyVariant(int32_t itemId) {
  auto* list = Control<C_ListBox>(kVariantList);
  const C_Button* item = list != nullptr ? list->GetItem(itemId) : nullptr;
  C_Base* sound = Control<C_Base>(kVariantSoundButton);
  C_Base* picture = Control<C_Base>(kVariantPicture);
  if (sound != nullptr) sound->SetUserNumber(0, item != nullptr ? item->GetUserNumber(3) : -1);
  if (picture != nullptr) {
    picture->SetState(static_cast<int16_t>(item != nullptr ? item->GetUserNumber(1) : 0));
    picture->Refresh();
  }
}

void TacRefScreen::ShowPicture(const TacRefEntry& entry) {
  auto* button = Control<C_Button>(kPicture);
  // The button lets go of the old picture before the list frees it.
  if (button != nullptr) button->RemoveFace(0);
  // The old image goes even when the new entry has no picture or its file fails to load; the
  // button then stays without a face.
  if (gImageList != nullptr) gImageList->RemoveImage(kPictureImage);
  if (gImageList == nullptr || !SafeTacRefPictureName(entry.head.picture)) return;
  // A picture name of "sample" gives art\tacref\sample.tga.
  const std::string path = std::string("art\\tacref\\") + entry.head.picture + ".tga";
  if (gImageList->LoadFile(kPictureImage, path.c_str(), 0, 0) == nullptr) return;
  if (button != nullptr) {
    button->SetImage(0, gImageList->GetImage(kPictureImage));
    button->Refresh();
  }
}

// Index 0 and -1 both mean that nothing loops. The buttons are reset even then, so they never show
// a sound as playing after this call.
void TacRefScreen::StopSound() {
  if (loopingSound_ > 0 && SfxTable != nullptr && loopingSound_ < SfxTableCount) {
    SoundStopSample(SfxTable[loopingSound_].sampleId);
  }
  loopingSound_ = -1;
  for (const int32_t id : {kSoundButton, kVariantSoundButton}) {
    if (C_Base* button = Control<C_Base>(id)) {
      button->SetState(0);
      button->Refresh();
    }
  }
}

void TacRefScreen::PlaySound(C_Base* button) {
  if (button == nullptr) return;
  if (loopingSound_ > 0 && SfxTable != nullptr && loopingSound_ < SfxTableCount) {
    SoundStopSample(SfxTable[loopingSound_].sampleId);
  }
  loopingSound_ = -1;
  // The button works as a switch: state 1 starts its sound, and state 0 means it was switched off,
  // for which the stop above is enough.
  if (button->GetState() == 0) return;
  const int32_t index = button->GetUserNumber(0);
  // The other sound button lets go: one sound loops at a time.
  const int32_t other = button->GetID() == kSoundButton ? kVariantSoundButton : kSoundButton;
  if (C_Base* otherButton = Control<C_Base>(other)) {
    otherButton->SetState(0);
    otherButton->Refresh();
  }
  // Indexes run from 1 to SfxTableCount - 1. An unusable one returns with loopingSound_ still -1,
  // so a later stop does not touch the table.
  if (index <= 0 || SfxTable == nullptr || index >= SfxTableCount) return;
  SoundLoopSample(SfxTable[index].sampleId);
  loopingSound_ = index;
}

// ---- Callbacks ----

void TabCB(int32_t, int16_t event, C_Base* control) {
  if (!screens::Released(event) || control == nullptr) return;
  TacRefScreen& screen = TheTacRefScreen();
  screen.StopSound();
  // Uses the clicked tab's own cluster numbers, which SelectTab otherwise applies when the screen
  // opens.
  SetClusters(control->GetParent(), *control);
  screen.ShowTab(control->GetID());
}

void SubTabCB(int32_t, int16_t event, C_Base* control) {
  if (!screens::Released(event) || control == nullptr) return;
  TheTacRefScreen().StopSound();
  TheTacRefScreen().ShowSubTab(control->GetID());
}

void EntryListCB(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_SELECT || control == nullptr) return;
  TheTacRefScreen().StopSound();
  if (const auto* list = dynamic_cast<const C_ListBox*>(control)) TheTacRefScreen().ShowEntryById(list->GetValue());
}

void VariantListCB(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_SELECT || control == nullptr) return;
  TheTacRefScreen().StopSound();
  if (const auto* list = dynamic_cast<const C_ListBox*>(control)) TheTacRefScreen().ApplyVariant(list->GetValue());
}

// Serves both sound buttons; PlaySound tells them apart by their ID.
void SoundCB(int32_t, int16_t event, C_Base* control) {
  if (!screens::Released(event)) return;
  TheTacRefScreen().PlaySound(control);
}

void TacRefCloseCB(int32_t id, int16_t event, C_Base* control) {
  if (!screens::Released(event)) return;
  TheTacRefScreen().StopSound();
  CloseWindowGroupCB(id, event, control);
  // Comes after the window group is closed. From here on the draw and resize callbacks find no
  // view and do nothing.
  TheTacRefScreen().Close();
}

// Called for each window of the loaded list, so it passes over every window but the screen's own.
// Controls that the window lacks are skipped.
void HookupTacRefWindow(int32_t windowId) {
  C_Window* window = screens::Find(windowId);
  if (window == nullptr || windowId != TacRefScreen::kWindow) return;
  const struct {
    int32_t id;
    C_CallbackFunction callback;
  } hooks[] = {{80001, TacRefCloseCB},
               {80004, TacRefCloseCB},
               {TacRefScreen::kEntryList, EntryListCB},
               {TacRefScreen::kVariantList, VariantListCB},
               {TacRefScreen::kSoundButton, SoundCB},
               {TacRefScreen::kVariantSoundButton, SoundCB},
               {2501, ShowControlGroupCB}};
  for (const auto& hook : hooks) {
    if (C_Base* control = window->FindControl(hook.id)) control->SetCallback(hook.callback);
  }
  HookupTacRefModelView(window);
}

// The tabs and sub-tabs come from tacref.lst, read when the screen opens: their buttons are hooked
// then.
static void HookupTabs(const TacRefLists& lists) {
  C_Window* window = ScreenWindow();
  if (window == nullptr) return;
  for (const TacRefTab& pair : lists.tabs) {
    if (C_Base* button = window->FindControl(pair.tab)) button->SetCallback(TabCB);
  }
  for (const int32_t id : lists.subTabs) {
    if (C_Base* button = window->FindControl(id)) button->SetCallback(SubTabCB);
  }
}

void LoadTacRefScreen() {
  // The counter lets just the first call load; later calls only raise it.
  if (gScreenLoaded[kTacticalReferenceLoaded]++ != 0 || gMainParser == nullptr) return;
  // Images and sounds are loaded before the windows that use them.
  gMainParser->LoadImageList(gCommandLine.menusUseResourceFiles ? "ref_res.lst" : "ref_art.lst");
  gMainParser->LoadSoundList("ref_snd.lst");
  if (gMainParser->LoadWindowList("ref_scf.lst") != 0) {
    for (int32_t id = gMainParser->GetFirstWindowID(); id != 0; id = gMainParser->GetNextWindowID()) {
      HookupTacRefWindow(id);
    }
  }
}

bool OpenTacticalReference() {
  TacRefScreen& screen = TheTacRefScreen();
  // Has to be asked before Open, which creates the database. The tab buttons are hooked after it,
  // because Open fills the lists that name them.
  const bool reading = !screen.HasDatabase();
  if (!screen.Open()) return false;
  if (reading) HookupTabs(screen.Lists());
  return true;
}
