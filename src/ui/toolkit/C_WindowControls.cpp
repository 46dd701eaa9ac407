// A window's controls: adding and removing them, groups and clusters, timers and the layout of
// the client areas.
#include <algorithm>

#include "app/log/LogFile.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/toolkit/C_Base.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_ScrollBar.h"
#include "ui/toolkit/C_Window.h"

namespace {

// A control without C_BIT_REMOVE is left untouched and stays with whoever created it.
void DeleteIfOwned(C_Base* control) {
  if ((control->GetFlags() & C_BIT_REMOVE) == 0) return;
  control->Cleanup();
  delete control;
}

}  // namespace

void C_Window::Cleanup() {
  C_WindowLock lock(this);
  const bool freeControls = (flags_ & C_BIT_NOCLEANUP) == 0;
  for (ControlEntry* entry = controls_; entry != nullptr;) {
    // Read before the entry is freed, as the loop cannot go on from a deleted entry.
    ControlEntry* next = entry->next;
    if (freeControls) DeleteIfOwned(entry->control);
    delete entry;
    entry = next;
  }
  controls_ = lastControl_ = nullptr;
  // The focus and the areas' bars point to controls that may just have been deleted, and the ID
  // table to entries that have been, so all of them are emptied as well.
  focus_ = nullptr;
  for (ClientArea& area : clients_) area.vertical = area.horizontal = nullptr;
  idHash_.Cleanup();
}

// Widens the scroll bars of the control's client area to reach its right and bottom edges.
void C_Window::SetAreaVirtualSize(C_Base* control) {
  // Absolute controls are placed against the window and do not scroll, so they add nothing to an
  // area's extent.
  if ((control->GetFlags() & C_BIT_ABSOLUTE) != 0 || !ValidClient(control->GetClient())) return;
  ClientArea& area = clients_[static_cast<size_t>(control->GetClient())];
  if (area.horizontal != nullptr) area.horizontal->SetVirtualWidth(control->GetX() + control->GetW());
  if (area.vertical != nullptr) area.vertical->SetVirtualHeight(control->GetY() + control->GetH());
}

bool C_Window::AddControl(C_Base* control) {
  if (control == nullptr) return false;
  // Only positive IDs must be unique. Controls with an ID of 0 or less may repeat; they never
  // enter the table and are found by walking the list.
  if (control->GetID() > 0 && idHash_.Find(control->GetID()) != nullptr) {
    LogPrint(LogCat::gui, LogLevel::trace, "Duplicate control ID %d\n", control->GetID());
    // The caller must not touch the control after this refusal.
    delete control;
    return false;
  }
  C_WindowLock lock(this);
  auto* entry = new ControlEntry{control, lastControl_, nullptr};
  if (lastControl_ != nullptr) {
    lastControl_->next = entry;
  } else {
    controls_ = entry;
  }
  lastControl_ = entry;
  Adopt(entry, true);
  return true;
}

// The window becomes the control's parent, its area's scroll bars reach round it, and its ID
// finds it.
void C_Window::Adopt(ControlEntry* entry, bool refresh) {
  C_Base* control = entry->control;
  control->SetParentWindow(this);
  control->SetParent(this);
  SetAreaVirtualSize(control);
  // Comes after the parent is set, since the window and its lock are reached through the parent.
  if (refresh) control->Refresh();
  // The table holds the list entry, not the control; FindControl and FindControlEntry cast back to
  // that type.
  if (control->GetID() > 0) idHash_.Add(control->GetID(), entry);
}

// Puts the control at the head of the list, so it is drawn first and loses hits to later controls.
// Unlike AddControl, a refused control is not deleted and stays with the caller, and an added one
// is not refreshed.
bool C_Window::AddControlTop(C_Base* control) {
  if (control == nullptr || (control->GetID() > 0 && idHash_.Find(control->GetID()) != nullptr)) return false;
  C_WindowLock lock(this);
  auto* entry = new ControlEntry{control, nullptr, controls_};
  if (controls_ != nullptr) {
    controls_->prev = entry;
  } else {
    lastControl_ = entry;
  }
  controls_ = entry;
  Adopt(entry, false);
  return true;
}

bool C_Window::AddScrollBar(C_ScrollBar* bar) {
  if (bar == nullptr) return false;
  // A bar with an invalid area index still joins the control list but scrolls no area. A later bar
  // of the same type takes the earlier one's place in the area.
  if (ValidClient(bar->GetClient())) {
    ClientArea& area = clients_[static_cast<size_t>(bar->GetClient())];
    if (bar->GetType() == C_TYPE_VERTICAL) area.vertical = bar;
    if (bar->GetType() == C_TYPE_HORIZONTAL) area.horizontal = bar;
  }
  return AddControl(bar);
}

// A missing neighbour means the entry is the head or the tail, so the list's own pointer moves
// instead; removing a sole entry leaves both null. The entry itself is not freed here.
void C_Window::Unlink(ControlEntry* entry) {
  if (entry->prev != nullptr) {
    entry->prev->next = entry->next;
  } else {
    controls_ = entry->next;
  }
  if (entry->next != nullptr) {
    entry->next->prev = entry->prev;
  } else {
    lastControl_ = entry->prev;
  }
}

// Clears what refers to the control (focus, handler, area bars, list and ID table) before the
// control may be deleted. Returns the following entry, so a caller can remove while walking the
// list.
C_Window::ControlEntry* C_Window::RemoveControlEntry(ControlEntry* entry) {
  if (entry == nullptr) return nullptr;
  C_WindowLock lock(this);
  C_Base* control = entry->control;
  if (control == focus_) {
    control->Refresh();
    focus_ = nullptr;
  }
  if (handler_ != nullptr) handler_->ForgetControl(control);
  for (ClientArea& area : clients_) {
    if (area.vertical == control) area.vertical = nullptr;
    if (area.horizontal == control) area.horizontal = nullptr;
  }
  ControlEntry* next = entry->next;
  Unlink(entry);
  // The ID is dropped only when it leads to this very entry; another control registered under the
  // same number stays findable.
  if (control->GetID() > 0 && idHash_.Find(control->GetID()) == entry) idHash_.Remove(control->GetID());
  delete entry;
  // Has to be last, because the steps above still read the control.
  DeleteIfOwned(control);
  return next;
}

// Walks the list instead of using the table, so IDs of 0 or less other than NID work too. Only the
// first match goes.
void C_Window::RemoveControl(int32_t id) {
  if (controls_ == nullptr || id == NID) return;
  C_WindowLock lock(this);
  for (ControlEntry* entry = controls_; entry != nullptr; entry = entry->next) {
    if (entry->control->GetID() == id) {
      RemoveControlEntry(entry);
      // The removed control may have set the extent of its area, so the scroll layout is worked
      // out again.
      ScanClientAreas();
      // The loop must end here: its entry has been freed and has no valid next pointer.
      return;
    }
  }
}

// A control that is not in this window is left alone and not deleted. Unlike RemoveControl, this
// does not lay out the client areas again.
void C_Window::UnlinkControl(C_Base* control) {
  C_WindowLock lock(this);
  ControlEntry* entry = FindControlEntry(control);
  if (entry == nullptr) return;
  // Deleted here whatever its flags: the entry is gone, so nothing else would.
  control->SetFlagBitOn(C_BIT_REMOVE);
  RemoveControlEntry(entry);
}

C_Base* C_Window::FindControl(int32_t id) {
  if (id < 1) return nullptr;
  auto* entry = static_cast<ControlEntry*>(idHash_.Find(id));
  return entry != nullptr ? entry->control : nullptr;
}

// The table is a shortcut, trusted only when it leads to this same control, since its ID may
// belong to another one; otherwise the list is walked. The control must still exist, as its ID is
// read.
C_Window::ControlEntry* C_Window::FindControlEntry(C_Base* control) {
  if (control == nullptr) return nullptr;
  if (control->GetID() > 0) {
    auto* entry = static_cast<ControlEntry*>(idHash_.Find(control->GetID()));
    if (entry != nullptr && entry->control == control) return entry;
  }
  for (ControlEntry* entry = controls_; entry != nullptr; entry = entry->next) {
    if (entry->control == control) return entry;
  }
  return nullptr;
}

void C_Window::ShowBy(bool byGroup, int32_t number, bool show) {
  C_WindowLock lock(this);
  for (ControlEntry* entry = controls_; entry != nullptr; entry = entry->next) {
    C_Base* control = entry->control;
    if ((byGroup ? control->GetGroup() : control->GetCluster()) != number) continue;
    if (show) {
      control->SetFlagBitOff(C_BIT_INVISIBLE);
      control->Refresh();
    } else {
      // Refreshed while still visible, so that its place is marked before it disappears; a control
      // already hidden needs no repaint.
      if ((control->GetFlags() & C_BIT_INVISIBLE) == 0) control->Refresh();
      control->SetFlagBitOn(C_BIT_INVISIBLE);
    }
  }
  // Hidden controls do not count towards an area's extent, so scroll bars may have to appear or
  // vanish.
  ScanClientAreas();
}

void C_Window::ShowGroup(int32_t group) { ShowBy(true, group, true); }
void C_Window::HideGroup(int32_t group) { ShowBy(true, group, false); }
void C_Window::ShowCluster(int32_t cluster) { ShowBy(false, cluster, true); }
void C_Window::HideCluster(int32_t cluster) { ShowBy(false, cluster, false); }

// Changes only the flag: nothing is refreshed and the areas are not scanned, which ShowCluster and
// HideCluster do.
void C_Window::SetClusterFlag(int32_t cluster, bool invisible) {
  C_WindowLock lock(this);
  for (ControlEntry* entry = controls_; entry != nullptr; entry = entry->next) {
    C_Base* control = entry->control;
    if (control->GetCluster() != cluster) continue;
    const uint32_t flags = control->GetFlags();
    control->SetFlags(invisible ? flags | C_BIT_INVISIBLE : flags & ~C_BIT_INVISIBLE);
  }
}

void C_Window::ClearClusterHidden(int32_t cluster) { SetClusterFlag(cluster, false); }
void C_Window::SetClusterHidden(int32_t cluster) { SetClusterFlag(cluster, true); }

// Sets the state without a refresh, whatever kind of control it is; SetGroupState filters and
// refreshes.
void C_Window::SetClusterState(int32_t cluster, int16_t state) {
  C_WindowLock lock(this);
  for (ControlEntry* entry = controls_; entry != nullptr; entry = entry->next) {
    if (entry->control->GetCluster() == cluster) entry->control->SetState(state);
  }
}

void C_Window::ClearClusterState(int32_t cluster) { SetClusterState(cluster, 0); }

void C_Window::SetGroupState(int32_t group, int16_t state) {
  C_WindowLock lock(this);
  for (ControlEntry* entry = controls_; entry != nullptr; entry = entry->next) {
    C_Base* control = entry->control;
    // Controls already in the state are passed over, which spares them a repaint.
    if (control->GetGroup() != group || control->IsControl() == 0 || control->GetState() == state) continue;
    control->SetState(state);
    control->Refresh();
  }
}

int C_Window::CheckTimers() {
  C_WindowLock lock(this);
  int changed = 0;
  for (ControlEntry* entry = controls_; entry != nullptr; entry = entry->next) {
    // There is no early exit: each timer control must get its TimerUpdate even after one has
    // reported a change.
    if ((entry->control->GetFlags() & C_BIT_TIMER) != 0 && entry->control->TimerUpdate() != 0) changed = 1;
  }
  return changed;
}

void C_Window::RefreshTimers() {
  C_WindowLock lock(this);
  for (ControlEntry* entry = controls_; entry != nullptr; entry = entry->next) {
    if ((entry->control->GetFlags() & C_BIT_TIMER) != 0) entry->control->Refresh();
  }
}

// One axis of a client area's scroll layout: the bar learns the virtual extent, the origin is
// kept within it, and the bar shows only when the area is smaller than its content.
void C_Window::ScanAreaAxis(ClientArea& area, C_ScrollBar* bar, bool horizontal) {
  const int32_t extent = horizontal ? area.virtualW : area.virtualH;
  const int32_t low = horizontal ? area.rect.left : area.rect.top;
  const int32_t high = horizontal ? area.rect.right : area.rect.bottom;
  // A reference, so the corrections below go straight into the area.
  int32_t& origin = horizontal ? area.originX : area.originY;
  if (horizontal) {
    bar->ResetVirtualWidth();
    bar->SetVirtualWidth(extent);
  } else {
    bar->ResetVirtualHeight();
    bar->SetVirtualHeight(extent);
  }
  // Content that fits goes back to the area's edge. Otherwise the origin may not fall so low that
  // space opens behind the content: with top 20, bottom 120 and extent 300 the limit is -180, so
  // -200 becomes -180 and the last row ends at 120.
  if (high - low >= extent) {
    origin = low;
  } else if (origin < high - extent) {
    origin = high - extent;
  }
  // Runs once the origin is settled, so the bar is placed from the corrected value.
  bar->UpdatePosition();
  if (high - low < extent) {
    bar->SetFlagBitOff(C_BIT_INVISIBLE);
    bar->Refresh();
  } else {
    // Refreshed before it is hidden, in the same order as in ShowBy.
    bar->Refresh();
    bar->SetFlagBitOn(C_BIT_INVISIBLE);
  }
}

void C_Window::ScanClientArea(int32_t n) {
  if (!ValidClient(n)) return;
  ClientArea& area = clients_[static_cast<size_t>(n)];
  // An area without scroll bars keeps the virtual size and origin it was given.
  if (area.vertical == nullptr && area.horizontal == nullptr) return;
  C_WindowLock lock(this);
  // The extent is measured afresh from 0, so it can shrink as well as grow. Controls at y 0 with
  // height 50 and y 60 with height 40 give 100; with none left it is 0 and the bars are hidden.
  area.virtualW = area.virtualH = 0;
  for (ControlEntry* entry = controls_; entry != nullptr; entry = entry->next) {
    const C_Base* control = entry->control;
    if (control->GetClient() != n || (control->GetFlags() & (C_BIT_INVISIBLE | C_BIT_ABSOLUTE)) != 0) continue;
    area.virtualW = std::max(area.virtualW, control->GetX() + control->GetW());
    area.virtualH = std::max(area.virtualH, control->GetY() + control->GetH());
  }
  if (area.horizontal != nullptr) ScanAreaAxis(area, area.horizontal, true);
  if (area.vertical != nullptr) ScanAreaAxis(area, area.vertical, false);
}

void C_Window::ScanClientAreas() {
  for (int n = 0; n < WIN_MAX_CLIENTS; ++n) ScanClientArea(n);
}

// Places the bars from the area's present origin, so callers change the origin first. Either bar
// may be missing.
void C_Window::RefreshScrollBars(int32_t n) {
  if (!ValidClient(n)) return;
  for (C_ScrollBar* bar : {clients_[static_cast<size_t>(n)].vertical, clients_[static_cast<size_t>(n)].horizontal}) {
    if (bar == nullptr) continue;
    bar->UpdatePosition();
    bar->Refresh();
  }
}

void C_Window::SetVerticalScroll(int32_t n, int32_t offset) {
  if (!ValidClient(n)) return;
  C_WindowLock lock(this);
  // The offset counts from the area's own top: with top 20 and offset 30 the origin is -10, which
  // puts content row 30 on window row 20. No range is applied to the offset here.
  clients_[static_cast<size_t>(n)].originY = clients_[static_cast<size_t>(n)].rect.top - offset;
  RefreshScrollBars(n);
  RefreshClient(n);
}
