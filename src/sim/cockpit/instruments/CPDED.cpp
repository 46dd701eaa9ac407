/*
 * Turns the avionics text held by the host's ICP object into cells on the cockpit panel.
 * Construction fixes the viewport, the row positions and the colours. Exec asks the ICP to refresh
 * the text for this kind and marks the object dirty; DisplayDraw then reads that text and paints
 * it, either cell by cell or as three plain lines. The text stays in the ICP object between the
 * two calls, so Exec must run before DisplayDraw for the picture to be current.
 */
#include "sim/cockpit/instruments/CPDED.h"

#include "app/PlayerOptions.h"
#include "graphics/device/TimeOfDayLight.h"
#include "graphics/render/FontTable.h"
#include "graphics/render/Render2D.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/icp/ICPClass.h"
#include "sim/cockpit/instruments/CPMath.h"
#include "sim/cockpit/instruments/CockpitHost.h"
#include "sim/cockpit/instruments/CockpitOwnship.h"
#include "sim/core/base/SimFaults.h"

CPDED::CPDED(const CPObjectInit& init, uint32_t recordColour, int recordKind)
    : CPObject(init), colour(recordColour), nvgColour(NVGColor(colour)), kind(recordKind) {
  cycleBits = 0xFFFF;
  int w = 0, h = 0;
  ScreenSizeOf(*this, &w, &h);
  viewport = NormalisedViewport(destRect, w, h);
  // On a panel 120 pixels high the rows are 20 apart with realistic avionics and 40 apart without.
  // The spacing is settled here and not worked out again when drawing.
  rowHeight = static_cast<int>((int64_t{destRect.bottom} - destRect.top) / (IsRealisticAvionics() ? 6 : 3));
  rowLeft = destRect.left, rowRight = destRect.right;
  for (int i = 0; i < kRows; ++i) rowY[i] = ClampInt(int64_t{destRect.top} + 2 + int64_t{i} * rowHeight);
}

void CPDED::Exec(SimVehicleClass* vehicle) {
  ownship = vehicle;
  ICPClass* icp = host != nullptr ? host->HostIcp() : nullptr;
  if (icp == nullptr) return;
  if (kind == 0) {
    icp->RefreshRows();
  } else if (kind == 1) {
    icp->UpdatePFLText();
  }
  dirty = 1;
}

int CPDED::CellWidth() const {
  // The 2 leaves a pixel at either side: a row from 100 to 362 gives 260 / 26 = 10 pixels a cell.
  const int64_t c = (int64_t{rowRight} - rowLeft - 2) / kCells;
  return c < 1 || c > INT32_MAX / kCells ? 5 : static_cast<int>(c);
}

bool CPDED::Powered() const {
  const auto* aircraft = CockpitPlayerAircraft();
  // Without a player aircraft there is no electrical system to ask, so the display counts as
  // powered.
  if (aircraft == nullptr) return true;
  return aircraft->HasPower(kind == 1 ? kFaultListPower : kDedPower);
}

bool CPDED::Failed() {
  const auto* aircraft = CockpitPlayerAircraft();
  return aircraft != nullptr && aircraft->mFaults != nullptr && aircraft->mFaults->GetFault(kDedFault) != 0;
}

void CPDED::BasicLines(const ICPClass& icp, std::string lines[3]) const {
  char text[3][ICPClass::kTextColumns + 1] = {"Line1", "Line2", "Line3"};
  icp.GetBasicLines(text[0], text[1], text[2]);
  for (int i = 0; i < 3; ++i) lines[i] = text[i];
}

void CPDED::DrawCells(const ICPClass& icp) {
  Render2D* renderer = host->HostRenderer();
  const int c = CellWidth();
  char cell[2] = {};
  for (int i = 0; i < kRows; ++i) {
    const char* text = kind == 1 ? icp.pflRows[i] : icp.dedRows[i];
    const uint8_t* flags = kind == 1 ? icp.pflAttributes[i] : icp.dedAttributes[i];
    for (int j = 0; j < kCells; ++j) {
      // A terminator inside the row is treated as a blank and the loop goes on, so an inverse cell
      // after it is still drawn as a block. A normal blank needs no drawing, and other attribute
      // values draw nothing.
      cell[0] = text[j] == '\0' ? ' ' : text[j];
      const float x = static_cast<float>(int64_t{rowLeft} + 1 + int64_t{j} * c), y = static_cast<float>(rowY[i]);
      if (flags[j] == ICPClass::kInverse) {
        renderer->ScreenText(x, y, cell, 2);
      } else if (flags[j] == ICPClass::kNormal && cell[0] != ' ') {
        renderer->ScreenText(x, y, cell, 0);
      }
    }
  }
}

void CPDED::DisplayDraw() {
  if (Failed()) return;
  ICPClass* icp = host != nullptr ? host->HostIcp() : nullptr;
  Render2D* renderer = host != nullptr ? host->HostRenderer() : nullptr;
  if (icp == nullptr || renderer == nullptr) return;
  // Remembered before SetFont changes it, so that the last step can put it back.
  const int font = gFontTable.currentFont;
  const bool realistic = IsRealisticAvionics();
  if (!realistic && kind != 0) return;
  const ScopedViewport restore(*renderer);
  renderer->SetViewport(viewport.left, viewport.top, viewport.right, viewport.bottom);
  renderer->SetColor(CurrentTimeOfDayLight().nightVision ? nvgColour : colour);
  Display2D::SetFont(host->HostDEDFont());
  if (realistic) {
    if (!Powered()) return;  // the DED font stays selected
    DrawCells(*icp);
  } else {
    std::string lines[3];
    BasicLines(*icp, lines);
    for (int i = 0; i < 3; ++i) {
      renderer->ScreenText(static_cast<float>(rowLeft) + 1.0f, static_cast<float>(rowY[i]), lines[i].c_str(), 0);
    }
  }
  Display2D::SetFont(font);
  dirty = 0;
}
