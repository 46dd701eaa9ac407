/*
 * Draws and hit-tests icons borrowed from C_MapIcon lists and hands events back to the list that
 * owns the icon hit. AddIcon ties the layer to the owning list, which lets that list withdraw its
 * icons before they are gone. FindHotSpot leaves its hit in last_, which Process depends on.
 * Cleanup drops the table, so Setup must run again before icons can be added.
 */
#include "ui/controls/map/C_TargetIconList.h"

#include <algorithm>

#include "ui/controls/map/C_MapIcon.h"
#include "ui/resources/C_Hash.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/toolkit/O_Output.h"

C_TargetIconList::C_TargetIconList() {
  SetClassCode(kClassCode);
  SetDefaultFlags(C_BIT_ENABLED);
  SetFlags(C_BIT_ENABLED);
}

C_TargetIconList::~C_TargetIconList() { C_TargetIconList::Cleanup(); }

void C_TargetIconList::Setup(int32_t id, int16_t type) {
  SetID(id);
  SetType(type);
  SetFlags(GetDefaultFlags());
  SetReady(1);
  entries_ = std::make_unique<C_Hash>();
  entries_->Setup(kBuckets);
  SetMenu(0);
}

void C_TargetIconList::AddIcon(MapIconEntry* entry) {
  if (entries_ == nullptr || entry == nullptr || entries_->Find(entry->ID) != nullptr) return;
  if (entries_->Add(entry->ID, entry) == 0) return;
  // The layer attaches once per list, at the first icon taken from it.
  if (entry->Owner != nullptr && std::find(lists_.begin(), lists_.end(), entry->Owner) == lists_.end()) {
    lists_.push_back(entry->Owner);
    entry->Owner->AttachLayer(this);
  }
}

void C_TargetIconList::RemoveIcon(MapIconEntry* entry) {
  // Compares the entry, not just the ID: if two lists both have an icon 7, only the first was
  // stored, and removing the other must not evict it.
  if (entries_ == nullptr || entry == nullptr || entries_->Find(entry->ID) != entry) return;
  entries_->Remove(entry->ID);
  if (last_ == entry) last_ = nullptr;
}

void C_TargetIconList::ForgetList(C_MapIcon* list) {
  // Entries() returns a copy, so removing inside the loop cannot upset a walk of the table. Owner
  // is read from each entry, so the icons must still exist when a list calls this.
  for (MapIconEntry* entry : Entries()) {
    if (entry->Owner == list) RemoveIcon(entry);
  }
  std::erase(lists_, list);
}

MapIconEntry* C_TargetIconList::FindIcon(int32_t id) const {
  return entries_ != nullptr ? static_cast<MapIconEntry*>(entries_->Find(id)) : nullptr;
}

std::vector<MapIconEntry*> C_TargetIconList::Entries() const {
  std::vector<MapIconEntry*> entries;
  if (entries_ == nullptr) return entries;
  C_Hash::Cursor cursor;
  for (void* data = entries_->GetFirst(cursor); data != nullptr; data = entries_->GetNext(cursor)) {
    entries.push_back(static_cast<MapIconEntry*>(data));
  }
  return entries;
}

void C_TargetIconList::Cleanup() {
  // Detaching comes first, so no list keeps a pointer to a layer that is emptied or destroyed.
  for (C_MapIcon* list : lists_) list->DetachLayer(this);
  lists_.clear();
  if (entries_ != nullptr) entries_->Cleanup();
  entries_.reset();
  SetMenu(0);
  last_ = nullptr;
}

int32_t C_TargetIconList::FindHotSpot(int32_t x, int32_t y) {
  if (Hidden()) return 0;
  MapIconEntry* hit = nullptr;
  for (MapIconEntry* entry : Entries()) {
    // No early exit: Draw paints in this same order, so the last match is the icon on top.
    if (entry->Shown() && entry->Contains(x, y)) hit = entry;
  }
  if (hit == nullptr) return 0;
  last_ = hit;
  SetMenu(hit->Owner != nullptr ? hit->Owner->GetMenu() : 0);
  // The result is the layer's own ID, not the icon's; the icon is found through last_.
  return GetID();
}

int C_TargetIconList::Process(int32_t id, int16_t event) {
  PlayEventSound(event);
  if (last_ == nullptr || last_->Owner == nullptr) return 0;
  return last_->Owner->Process(id, event);
}

void C_TargetIconList::Refresh() {
  if (Hidden()) return;
  for (MapIconEntry* entry : Entries()) {
    if (!entry->Shown() || entry->Owner == nullptr) continue;
    // The outputs are placed relative to the owning list, so that list, not the layer, must take
    // the icon's position first.
    entry->Owner->SetXY(entry->x, entry->y);
    entry->Icon.Refresh();
    if ((GetFlags() & C_BIT_NOLABEL) != 0) continue;
    for (O_Output* label : {entry->LeftNum.get(), entry->RightNum.get(), entry->LowerNum.get(), entry->Label.get(),
                            entry->Marker.get(), entry->Count.get()}) {
      if (label != nullptr) label->Refresh();
    }
  }
}

void C_TargetIconList::Draw(UISurface* surface, const platform::Rect* clip) {
  if (Hidden()) return;
  for (MapIconEntry* entry : Entries()) {
    if (!entry->Shown() || entry->Owner == nullptr) continue;
    entry->Owner->SetXY(entry->x, entry->y);
    entry->Icon.Draw(surface, clip);
    if ((GetFlags() & C_BIT_NOLABEL) != 0) continue;
    // As in the list's own drawing, any number suppresses the name; the null put in its place is
    // skipped below.
    const bool numbered = entry->LeftNum != nullptr || entry->RightNum != nullptr || entry->LowerNum != nullptr;
    for (O_Output* label : {entry->LeftNum.get(), entry->RightNum.get(), entry->LowerNum.get(),
                            numbered ? nullptr : entry->Label.get(), entry->Marker.get(), entry->Count.get()}) {
      if (label != nullptr) label->Draw(surface, clip);
    }
  }
}
