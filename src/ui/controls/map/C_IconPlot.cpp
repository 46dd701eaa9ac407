/*
 * Shows a set of small centred images held as outputs that it owns. Setup creates the outputs, the
 * caller fills imageIDs, and SetItem copies an ID from there into an output, so the IDs must be
 * written before the items are placed. Setup does not mark the plot ready, and until that is done
 * Refresh and Draw do nothing.
 */
#include "ui/controls/map/C_IconPlot.h"

#include "ui/resources/ToolkitSymbols.h"
#include "ui/toolkit/C_Window.h"
#include "ui/toolkit/O_Output.h"

C_IconPlot::C_IconPlot() = default;
C_IconPlot::~C_IconPlot() { C_IconPlot::Cleanup(); }

void C_IconPlot::Setup(int32_t id, int16_t type, int16_t count) {
  SetID(id);
  SetType(type);
  SetXY(0, 0);
  // A repeated Setup starts afresh, and a count of 0 or less leaves no outputs.
  outputs_.clear();
  for (int16_t n = 0; n < count; ++n) outputs_.push_back(std::make_unique<O_Output>());
}

O_Output* C_IconPlot::GetItem(int index) const {
  return index >= 0 && index < GetCount() ? outputs_[static_cast<size_t>(index)].get() : nullptr;
}

void C_IconPlot::SetItem(int16_t index, int16_t image, int16_t x, int16_t y) {
  O_Output* output = GetItem(index);
  if (output == nullptr || image < 0 || image >= kImages) return;
  output->SetOwner(this);
  output->UpdateSize();
  output->SetImage(imageIDs[static_cast<size_t>(image)]);
  output->SetXY(x, y);
  output->SetFlags(C_BIT_HCENTER | C_BIT_VCENTER);
  // Measured again because the image and the centring flags have changed since the first call.
  output->UpdateSize();
}

void C_IconPlot::Refresh() {
  if (GetReady() == 0 || (GetFlags() & C_BIT_INVISIBLE) != 0 || GetParent() == nullptr) return;
  GetParent()->RefreshClient(GetClient());
}

void C_IconPlot::Draw(UISurface* surface, const platform::Rect* clip) {
  if (GetReady() == 0 || (GetFlags() & C_BIT_INVISIBLE) != 0 || GetParent() == nullptr) return;
  for (const auto& output : outputs_) output->Draw(surface, clip);
}

void C_IconPlot::Cleanup() {
  for (auto& output : outputs_) output->Cleanup();
  outputs_.clear();
}
