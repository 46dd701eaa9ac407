/*
 * Sets up a toggle row of fixed size and routes its title through a stored string to the label.
 */
#include "ui/controls/C_PackageItem.h"

#include "ui/toolkit/O_Output.h"

void C_PackageItem::Setup(int32_t id, int16_t type) {
  C_ToggleRow::Setup(id, type);
  SetToggleImages(kToggleX, 0, kToggleOff, kToggleOn);
  GetLabel()->SetXY(0, 0);
  SetWH(kW, kH);
}

void C_PackageItem::SetTitle(const char* text) {
  O_Output* label = GetLabel();
  if (label == nullptr) return;
  const char* stored = title_.Store(text != nullptr ? text : "");
  label->SetText(stored != nullptr ? stored : "");
  // The label is measured here only once the row has a parent.
  if (GetParent() != nullptr) label->UpdateSize();
}

const char* C_PackageItem::GetTitle() const {
  const O_Output* label = GetLabel();
  return label != nullptr && label->GetText() != nullptr ? label->GetText() : "";
}
