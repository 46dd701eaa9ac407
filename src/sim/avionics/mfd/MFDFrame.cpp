// MFDClass::Exec: the pending change, the blanking by faults and power, and the page drawn on
// the screen or on the 3D panel.
#include "app/ConfigVars.h"
#include "graphics/render/PanelDisplay3D.h"
#include "graphics/render/Render2D.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/mfd/MFDClass.h"
#include "sim/core/base/SimFaults.h"
#include "sim/sensors/Drawable.h"

namespace {

// Keeps alpha and green. DrawPage also uses the mask itself as a colour, which is then full green.
constexpr uint32_t kPageMask = 0xff00ff00u;
constexpr uint32_t kOpaqueBlack = 0xff000000u;
// The render-context states the background fill runs between.
constexpr int kPlainState = 0, kAlphaState = 14;

// The faults that blank an MFD: the FLCS's bit 0x10, any DMUX fault, and the MFDS bits of the
// even and the odd displays.
constexpr uint32_t kFlcsBlank = 0x10, kEvenMfdsBlank = 0x80000, kOddMfdsBlank = 0x100000;

// Does nothing for a display that is not a Render2D, as only that class has a render context here.
void RestoreState(Display2D& renderer, int state) {
  if (auto* render2d = dynamic_cast<Render2D*>(&renderer)) render2d->Context().RestoreState(state);
}

}  // namespace

// The pending change comes before the platform and blanking tests, so a request made while the MFD
// is dark is used up now and does not wait for power to return.
void MFDClass::Exec(int clearFrame, int onPanel) {
  ApplyPending();
  if (platform == nullptr || Blanked()) return;
  if (onPanel != 0) {
    DrawOnPanel();
  } else {
    DrawOnScreen(clearFrame);
  }
}

// One value holds the request, so a later request replaces an earlier one that has not been
// applied.
void MFDClass::ApplyPending() {
  switch (pending) {
    case kStep: NextMode(); break;
    case kNewMode: SetMode(newMode); break;
    case kNewGroup:
      // A group outside 0..4 keeps the present group, and the page of its selected slot is set
      // again.
      if (newGroup >= 0 && newGroup < kGroups) group = newGroup;
      SetMode(slots[group][selected[group]]);
      break;
    default: break;
  }
  pending = kNone;
}

// Only an aircraft can be blanked; for another vehicle faults and power are not looked at. An
// aircraft without a fault object still has to pass the power test.
bool MFDClass::Blanked() const {
  const auto* aircraft = dynamic_cast<const AircraftClass*>(platform);
  if (aircraft == nullptr) return false;
  if (const SimFaults* faults = aircraft->mFaults.get()) {
    if ((faults->GetFault(SimFaults::flcs) & kFlcsBlank) != 0 || faults->GetFault(SimFaults::dmux) != 0) return true;
    const uint32_t mfds = faults->GetFault(SimFaults::mfds);
    // MFDs 0 and 2 go dark on bit 0x80000, MFDs 1 and 3 on 0x100000, so one fault takes one of the
    // front pair and leaves the other.
    if ((mfds & (id % 2 == 0 ? kEvenMfdsBlank : kOddMfdsBlank)) != 0) return true;
  }
  return !aircraft->HasPower(kMfdPowerBit);
}

// The panel gets no background fill and no viewport change; the page draws through the panel's
// renderer instead of its own.
void MFDClass::DrawOnPanel() {
  if (drawable == nullptr || mode == BLANK) return;
  panel->SetColor(LevelColour() & kPageMask);
  drawable->intensity = LevelColour();
  drawable->Display(panel.get());
}

// The two triangles share the diagonal from (-1, -1) to (1, 1) and together cover the whole
// viewport. With colours on, the alpha state stays set afterwards, so the page that follows is
// drawn in it.
void MFDClass::FillBackground(Display2D& renderer, uint32_t colour) {
  if (g_bEnableMfdColors) {
    RestoreState(renderer, kPlainState);
    renderer.SetColor(colour);
    RestoreState(renderer, kAlphaState);
  } else {
    renderer.SetColor(colour);
  }
  renderer.Triangle(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f);
  renderer.Triangle(-1.0f, -1.0f, 1.0f, -1.0f, 1.0f, 1.0f);
}

void MFDClass::DrawPage(Display2D& renderer) {
  drawable->intensity = LevelColour();
  // With colours on, the warning receiver page starts in full green at every brightness; its
  // intensity still carries the level.
  renderer.SetColor(mode == RWR && g_bEnableMfdColors ? kPageMask : LevelColour() & kPageMask);
  drawable->Display(&renderer);
}

void MFDClass::DrawOnScreen(int clearFrame) {
  // A blank page counts as off the screen only when the frame is cleared; with clearFrame 0 it
  // goes on to draw itself.
  if (drawable == nullptr || (mode == BLANK && clearFrame != 0)) {
    avionicshook::SetMfdOnScreen(id, 0);
    return;
  }
  drawable->mfdIndex = id;
  Display2D* renderer = drawable->GetDisplay();
  if (renderer == nullptr) {
    drawable->DisplayInit(image);  // the page draws from the next frame
    return;
  }
  auto* render2d = dynamic_cast<Render2D*>(renderer);
  // A page object can move between MFDs, by a swap for instance, so its renderer may still point
  // at another MFD's image.
  if (render2d != nullptr && render2d->Image() != image) render2d->SetImageBuffer(image);
  float saved[4];
  // The renderer belongs to the page and not to the MFD, so both ways out below put its old
  // viewport back before FinishFrame.
  renderer->GetViewport(&saved[0], &saved[1], &saved[2], &saved[3]);
  renderer->SetViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  avionicshook::SetMfdOnScreen(id, 1);
  renderer->StartFrame();
  if (clearFrame != 0) {
    if (g_bEnableMfdColors && (mode == HSD || mode == FCR)) {
      // The situation and radar pages show through a translucent background.
      drawable->Display(renderer);
      FillBackground(*renderer, BackgroundColour());
      // The second pass runs at full intensity over the background, while the first lies beneath
      // it.
      drawable->intensity = 0xffffffffu;
      renderer->SetColor(LevelColour() & kPageMask);
      drawable->Display(renderer);
      renderer->SetViewport(saved[0], saved[1], saved[2], saved[3]);
      renderer->FinishFrame();
      return;
    }
    FillBackground(*renderer, g_bEnableMfdColors ? BackgroundColour() : kOpaqueBlack);
  }
  DrawPage(*renderer);
  renderer->SetViewport(saved[0], saved[1], saved[2], saved[3]);
  renderer->FinishFrame();
}
