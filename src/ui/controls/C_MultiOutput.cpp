/*
 * Groups several outputs and a parallel list of values under one control ID. Setup builds both
 * lists to the same length, and count_ is the bound that the indexed accessors check. FindHotSpot
 * records which output was hit, for GetHitIndex to report afterwards.
 */
#include "ui/controls/C_MultiOutput.h"

#include "ui/resources/ToolkitSymbols.h"
#include "ui/toolkit/O_Output.h"

C_MultiOutput::C_MultiOutput() { SetClassCode(C_CLASS_MULTIOUTPUT); }

C_MultiOutput::~C_MultiOutput() { Cleanup(); }

void C_MultiOutput::Setup(int32_t id, int16_t type, int16_t count) {
  SetID(id);
  SetType(type);
  SetFlags(kDefaultFlags);
  // A repeated call still changes the ID, type and flags, but the outputs, their values and the
  // count stay until Cleanup empties them.
  if (!outputs_.empty()) return;
  SetReady(0);
  if (count < 1 || count > kMaxOutputs) return;
  for (int16_t i = 0; i < count; ++i) {
    auto output = std::make_unique<O_Output>();
    output->SetOwner(this);
    output->UpdateSize();
    outputs_.push_back(std::move(output));
  }
  values_.assign(static_cast<size_t>(count), 0);
  count_ = count;
  SetReady(1);
}

O_Output* C_MultiOutput::GetOutput(int16_t index) {
  return index >= 0 && index < count_ ? outputs_[static_cast<size_t>(index)].get() : nullptr;
}

void C_MultiOutput::SetValue(int16_t index, int32_t value) {
  if (index >= 0 && index < count_) values_[static_cast<size_t>(index)] = value;
}

int32_t C_MultiOutput::GetValue(int16_t index) const {
  return index >= 0 && index < count_ ? values_[static_cast<size_t>(index)] : 0;
}

int32_t C_MultiOutput::FindHotSpot(int32_t x, int32_t y) {
  if (GetReady() == 0 || (GetFlags() & C_BIT_INVISIBLE) != 0 || GetParent() == nullptr) return 0;
  if (x < GetX() || y < GetY() || x >= GetX() + GetW() || y >= GetY() + GetH()) return 0;
  // A point inside the control but on none of its outputs leaves the index at 0, the same as a hit
  // on the first one.
  hit_ = 0;
  // The outputs' positions are relative to the control, so the point is made relative too.
  const int32_t rx = x - GetX(), ry = y - GetY();
  for (int16_t i = 0; i < count_; ++i) {
    const O_Output& output = *outputs_[static_cast<size_t>(i)];
    const int32_t left = output.GetRealX(), top = output.GetRealY();
    if (rx >= left && ry >= top && rx < left + output.GetW() && ry < top + output.GetH()) hit_ = i;
  }
  return GetID();
}

void C_MultiOutput::Refresh() {
  for (auto& output : outputs_) output->Refresh();
}

void C_MultiOutput::Draw(UISurface* surface, const platform::Rect* clip) {
  if (GetReady() == 0 || (GetFlags() & C_BIT_INVISIBLE) != 0) return;
  for (auto& output : outputs_) output->Draw(surface, clip);
  if (GetMouseOver() != 0 || (GetFlags() & C_BIT_FORCEMOUSEOVER) != 0) DrawMouseOver(surface, clip);
}

void C_MultiOutput::Cleanup() {
  for (auto& output : outputs_) output->Cleanup();
  outputs_.clear();
  values_.clear();
  count_ = 0;
  hit_ = 0;
}
