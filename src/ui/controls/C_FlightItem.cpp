/*
 * Extends the entity row with a drop-down list that the row owns and keeps in step by hand,
 * passing on position, font, window and drawing from its own overrides. For input, FindHotSpot
 * notes whether the point lies on the list, and Process reads that note to decide whether the list
 * gets the event before the row.
 */
#include "ui/controls/C_FlightItem.h"

#include "ui/controls/C_ListBox.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/toolkit/C_Window.h"

namespace {
constexpr int32_t kDropDownImage = 50300;
constexpr uint32_t kListColour = 0xE0E0E0;
constexpr int32_t kListW = 130, kListH = 15;
}  // namespace

C_FlightItem::C_FlightItem() = default;

C_FlightItem::~C_FlightItem() { C_FlightItem::Cleanup(); }

void C_FlightItem::Setup(int32_t id, int16_t type, int32_t listID, C_Handler* handler) {
  C_EntityItem::Setup(id, type, kFlightLayout, 3);
  list_ = std::make_unique<C_ListBox>();
  list_->Setup(listID, 0, handler);
  // Copied once, after the row's own setup; this class does not pass on later changes of the row's
  // flags.
  list_->SetFlags(GetFlags());
  list_->SetWH(kListW, kListH);
  list_->SetDropDown(kDropDownImage);
  list_->SetNormalColor(kListColour);
  list_->SetSelectedColor(kListColour);
  list_->SetLabelColor(kListColour);
  PlaceList();
}

void C_FlightItem::PlaceList() {
  // The list does not move with the row by itself, so each move must place it again: a row at (10,
  // 100) puts it at (59, 105).
  if (list_ != nullptr) list_->SetXY(GetX() + kListX, GetY() + kListY);
}

void C_FlightItem::SetXY(int32_t x, int32_t y) {
  C_EntityItem::SetXY(x, y);
  PlaceList();
}

void C_FlightItem::SetFont(int32_t font) {
  C_EntityItem::SetFont(font);
  if (list_ != nullptr) list_->SetFont(font);
}

void C_FlightItem::SetParent(C_Window* window) {
  C_EntityItem::SetParent(window);
  if (list_ == nullptr) return;
  list_->SetClient(GetClient());
  list_->SetParentWindow(window);
  list_->SetParent(window);
}

int32_t C_FlightItem::FindHotSpot(int32_t x, int32_t y) {
  const int32_t hit = C_EntityItem::FindHotSpot(x, y);
  if (hit == 0) return 0;
  // A disabled list does not count as hit, so the event then goes to the row alone.
  onList_ = list_ != nullptr && (list_->GetFlags() & C_BIT_ENABLED) != 0 && list_->FindHotSpot(x, y) != 0;
  return hit;
}

int C_FlightItem::Process(int32_t id, int16_t event) {
  if (onList_ && list_ != nullptr) list_->Process(list_->GetID(), event);
  return ShareProcess(id, event);
}

void C_FlightItem::Draw(UISurface* surface, const platform::Rect* clip) {
  if (GetReady() == 0 || GetParent() == nullptr || (GetFlags() & C_BIT_INVISIBLE) != 0) return;
  DrawAreas(surface, clip);
  DrawParts(surface, clip);
  // The list has to come after the texts but before DrawOver, so the base Draw cannot be reused
  // here.
  if (list_ != nullptr) list_->Draw(surface, clip);
  DrawOver(surface, clip);
}

void C_FlightItem::Cleanup() {
  if (list_ != nullptr) list_->Cleanup();
  list_.reset();
  C_EntityItem::Cleanup();
}
