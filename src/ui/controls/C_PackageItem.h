#pragma once
// The air tasking order's row of a package, 350 x 22: its title at (0, 0) and the toggle of its
// flights' routes (images 50301 off, 50302 on) at (320, 0). A click on the toggle flips it before
// the callback runs. The row keeps the package's campaign identity; user number 0 is its team.
#include <cstdint>

#include "ui/controls/CompositeRows.h"
#include "ui/text/StoredText.h"

class C_PackageItem : public C_ToggleRow {
 public:
  static constexpr int32_t kW = 350, kH = 22, kToggleX = 320;
  static constexpr int32_t kToggleOff = 50301, kToggleOn = 50302;

  C_PackageItem() = default;
  Kind RowKind() const override { return Kind::package; }
  void Setup(int32_t id, int16_t type);
  void SetTitle(const char* text);
  const char* GetTitle() const;

 private:
  StoredText title_;
};
