// The box on the main out-the-window renderer: background, border, the menu and page titles and
// the numbered items, in the normalised box's viewport.
#include <cstdio>

#include "graphics/otw/RenderOTW.h"
#include "graphics/render/Display2D.h"
#include "graphics/render/FontTable.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/cockpit/radiomenu/MenuManager.h"

namespace {
constexpr int kBoxState = 14;
}  // namespace

// Saves the caller's viewport and font, paints the box in pixels, then lays out the text and puts
// both back. The page check also covers the menus index below, as PreparePage sets page only for a
// valid currentMenu.
void MenuManager::Draw() {
  RenderOTW* renderer = OTWDriver.renderer;
  if (shown == 0 || renderer == nullptr || page == nullptr) return;
  const int font = gFontTable.currentFont;
  float savedL = 0.0f, savedT = 0.0f, savedR = 0.0f, savedB = 0.0f;
  renderer->GetViewport(&savedL, &savedT, &savedR, &savedB);
  if (OTWDriver.cockpit != nullptr) Display2D::SetFont(OTWDriver.cockpit->PopUpFont());

  renderer->StartFrame();
  // The box edges are screen pixels, so the viewport is opened to the whole screen for them.
  renderer->SetViewport(-1.0f, 1.0f, 1.0f, -1.0f);
  const auto l = static_cast<float>(box[0]), t = static_cast<float>(box[1]);
  const auto r = static_cast<float>(box[2] - 1), b = static_cast<float>(box[3]);
  renderer->SetColor(colours.background);
  renderer->Context().RestoreState(kBoxState);
  renderer->PixelTriangle(l, t, r, t, r, b, 0.0f, 0.0f, 0.0f);
  renderer->PixelTriangle(l, t, l, b, r, b, 0.0f, 0.0f, 0.0f);
  renderer->SetColor(colours.border);
  renderer->PixelLine(l, t, r, t, 0.0f, 0.0f);
  renderer->PixelLine(r, t, r, b, 0.0f, 0.0f);
  renderer->PixelLine(r, b, l, b, 0.0f, 0.0f);
  renderer->PixelLine(l, b, l, t, 0.0f, 0.0f);

  // normalisedBox holds left, right, top, bottom, while SetViewport takes left, top, right,
  // bottom, hence the swapped indices.
  renderer->SetViewport(normalisedBox[0], normalisedBox[2], normalisedBox[1], normalisedBox[3]);
  const MenuRecord& menu = menus[static_cast<size_t>(currentMenu)];
  renderer->SetColor(menu.colour);
  renderer->TextTopCentre(0.0f, 0.8f, menu.title.c_str(), 0);
  renderer->SetColor(page->colour);
  renderer->TextTopCentre(0.0f, 0.65f, page->title.c_str(), 0);

  // Mode 1 refreshes just the live items on each frame; the others keep their state from when the
  // page was prepared.
  EvaluateItems(1);
  float y = 0.45f;
  for (size_t i = 0; i < page->items.size(); ++i) {
    const MenuItem& item = page->items[i];
    // The step is taken off before drawing, so two items with step 0.1 land at 0.35 and 0.25.
    y -= item.lineStep;
    char number[8];
    // The tenth item (i = 9) shows 0, matching the zero key in KeyPress.
    std::snprintf(number, sizeof number, "%d", static_cast<int>((i + 1) % 10));
    renderer->SetColor(item.enabled != 0 ? colours.active : colours.inactive);
    renderer->TextTopLeft(-0.7f, y, number, 0);
    renderer->SetColor(item.currentColour);
    renderer->TextTopLeft(-0.6f, y, item.text.c_str(), 0);
  }
  renderer->FinishFrame();
  renderer->SetViewport(savedL, savedT, savedR, savedB);
  Display2D::SetFont(font);
}
