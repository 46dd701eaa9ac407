#pragma once
// The tactical reference screen: window 8000, where the player browses the theater's aircraft,
// vehicles and weapons. Tab buttons choose a category, sub-tab buttons a sub-category, list 8015
// the entry; the entry's model turns in client area 0 (TacRefModelView.h) beside its picture
// (8008), its statistics (tree 8140), its description (tree 8150), its variants (list 8407) and the
// buttons that play its sounds (8011, 8012).
//
// The window lists are loaded once per menu start-up (LoadTacRefScreen); the database and the tab
// lists are read when the screen opens (OpenTacticalReference, from tacref.lst and tacrefdb.bin in
// the data folder) and freed by its close buttons. The entry pictures are Targa files in
// art\tacref, named by the entry without folders.
#include <cstdint>
#include <memory>

#include "ui/screens/tacref/TacRefList.h"
#include "ui/screens/tacref/TacticalReferenceDB.h"

class C_Base;
class C_Window;

class TacRefScreen {
 public:
  static constexpr int32_t kWindow = 8000;
  static constexpr int32_t kFirstTab = 8200;
  static constexpr int32_t kEntryList = 8015, kVariantList = 8407;
  static constexpr int32_t kStatisticsTree = 8140, kDescriptionTree = 8150;
  static constexpr int32_t kPicture = 8008, kVariantPicture = 8010;
  static constexpr int32_t kSoundButton = 8011, kVariantSoundButton = 8012;
  static constexpr int32_t kPictureImage = 999888777;
  static constexpr int32_t kNoEntriesText = 115, kNoVariantsText = 195;
  static constexpr int32_t kPlaceholderItem = 1;

  bool Open();
  void Close();
  bool HasDatabase() const { return db_ != nullptr; }
  const TacticalReferenceDB* Database() const { return db_.get(); }
  const TacRefLists& Lists() const { return lists_; }
  int32_t CurrentEntry() const { return entry_; }
  int32_t CurrentTab() const { return tab_; }
  int LoopingSound() const { return loopingSound_; }
  bool ShowsPlaceholder() const { return placeholder_; }

  void SelectTab(int32_t tabId);
  void ShowTab(int32_t tabId);
  void ShowSubTab(int32_t subTabId);
  void ShowEntryById(int32_t id);
  void ApplyVariant(int32_t itemId);
  void StopSound();
  void PlaySound(C_Base* button);

 private:
  void FillEntryList(int32_t subCategory);
  void ShowEntry(const TacRefEntry& entry);
  void FillStatistics(const TacRefEntry& entry);
  void FillDescription(const TacRefEntry& entry);
  void FillVariants(const TacRefEntry& entry);
  void ShowPicture(const TacRefEntry& entry);
  void ShowTextureArrows();

  TacRefLists lists_;
  std::unique_ptr<TacticalReferenceDB> db_;
  int32_t entry_ = 0;
  int32_t tab_ = 0;
  int loopingSound_ = -1;
  bool placeholder_ = true;  // the entry list holds only its placeholder
};

// The screen's one instance.
TacRefScreen& TheTacRefScreen();

// Whether a picture name from the database may become a file name: no folder separators, no
// "..", no drive.
bool SafeTacRefPictureName(const char* name);

void TabCB(int32_t id, int16_t event, C_Base* control);
void SubTabCB(int32_t id, int16_t event, C_Base* control);
void EntryListCB(int32_t id, int16_t event, C_Base* control);
void VariantListCB(int32_t id, int16_t event, C_Base* control);
void SoundCB(int32_t id, int16_t event, C_Base* control);
void TacRefCloseCB(int32_t id, int16_t event, C_Base* control);
void HookupTacRefWindow(int32_t windowId);
