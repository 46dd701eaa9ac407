/*
 * Keeps the setup screen's axis controls in step with the input bindings: controls of an axis
 * without a joystick are hidden, and bars are coloured by whether their axis is live.
 * StoreAxisIndicatorGeometry has to run first, while the bars still have their full size, because
 * UpdateAxisIndicators puts dead bars back to that stored size.
 */
#include "ui/screens/setup/AxisIndicators.h"

#include "ui/controls/C_Line.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/toolkit/C_Window.h"

// An id of 0 means the axis has no such control. Row order matters: the index also selects the bar
// geometry and is compared with kStickRole and kThrottleRole.
const AxisRole kAxisRoleTable[kAxisRoles] = {
    {InputAxis::pitch, 70137, 0, 70046, 0, kStickMarker, 0, 0},
    {InputAxis::throttle, 70235, 70236, 0, 70237, 70037, 70263, 1},
    {InputAxis::rudder, 70230, 70231, 70232, 70233, 70038, 70262, 2},
    {InputAxis::cursorX, 70242, 70243, 70244, 70245, 70246, 70264, 3},
    {InputAxis::cursorY, 70247, 70248, 70249, 70250, 70251, 70265, 4},
    {InputAxis::knob5, 70252, 70253, 70254, 70255, 70256, 70266, 5},
    {InputAxis::knob6, 70257, 70258, 70259, 70260, 70261, 70267, 6},
};

namespace {

AxisIndicatorGeometry gGeometry;

bool HasJoystick(const AxisRole& role) { return UserInputs.Binding(role.input).device > 1; }

}  // namespace

const AxisRole* AxisRoleOf(int32_t control) {
  for (const AxisRole& role : kAxisRoleTable) {
    for (const int32_t id : {role.list, role.reverse, role.centre, role.detect}) {
      // Unused ids are skipped, so control 0 does not match a row.
      if (id != 0 && id == control) return &role;
    }
  }
  return nullptr;
}

// Works by pointer distance, so the role must be an element of kAxisRoleTable, not a copy.
int AxisRoleIndex(const AxisRole& role) { return static_cast<int>(&role - kAxisRoleTable); }

const AxisIndicatorGeometry& IndicatorGeometry() { return gGeometry; }

void StoreAxisIndicatorGeometry(C_Window& window) {
  for (int index = 1; index < kAxisRoles; ++index) {
    const C_Base* bar = window.FindControl(kAxisRoleTable[index].indicator);
    if (bar == nullptr) continue;
    BarGeometry& g = gGeometry.bars[index];
    g.left = bar->GetX();
    g.right = bar->GetX() + bar->GetW();
    g.top = bar->GetY();
    g.bottom = bar->GetY() + bar->GetH();
    // The throttle keeps its whole width, other axes half: 101 gives 50.
    g.half = index == kThrottleRole ? bar->GetW() : bar->GetW() / 2;
  }
  const C_Base* marker = window.FindControl(kStickMarker);
  const platform::Rect* box = window.ClientRect(1);
  if (marker != nullptr && box != nullptr) {
    // A box 120 wide and a marker 9 high leave (120 - 10) / 2 = 55.
    gGeometry.stickHalfTravel = ((box->right - box->left) - (marker->GetH() + 1)) / 2;
  }
}

void ShowAxisControls(C_Window& window, const AxisRole& role) {
  const bool shown = HasJoystick(role);
  if (AxisRoleIndex(role) == kStickRole) {
    screens::SetShown(window.FindControl(role.centre), shown);
    screens::SetShown(window.FindControl(kStickMarker), shown);
    return;
  }
  const int32_t centre = AxisRoleIndex(role) == kThrottleRole ? kThrottleDetentButton : role.centre;
  for (const int32_t id : {centre, role.detect, role.reverse, role.label}) screens::SetShown(window.FindControl(id), shown);
}

void UpdateAxisIndicators(C_Window& window) {
  for (int index = 0; index < kAxisRoles; ++index) {
    const AxisRole& role = kAxisRoleTable[index];
    ShowAxisControls(window, role);
    if (index == kStickRole) continue;
    auto* bar = dynamic_cast<C_Line*>(window.FindControl(role.indicator));
    if (bar == nullptr) continue;
    const bool live = UserInputs.IsJoystickAxis(role.input);
    bar->SetColor(live ? kLiveBarColour : kDeadBarColour);
    // A live bar's position is left untouched here; a dead one returns to its full stored width.
    if (!live) {
      const BarGeometry& g = gGeometry.bars[index];
      bar->SetX(g.left);
      bar->SetW(g.right - g.left);
    }
  }
  window.RefreshWindow();
}
