/*
 * Stores a fixed number of short text lines and prints them inside the object's own rectangle.
 * Exec records the vehicle and then runs the callback, which fills the lines; DisplayDraw prints
 * whatever is stored at that moment. The viewport is worked out once, in the constructor, from
 * destRect and the screen size.
 */
#include "sim/cockpit/instruments/CPSABox.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "graphics/render/Render2D.h"
#include "graphics/render/FontTable.h"
#include "sim/cockpit/instruments/CockpitHost.h"

CPSABox::CPSABox(const CPObjectInit& init, int lineCount) : CPObject(init) {
  // Its callback writes the first two lines whatever the record says.
  numLines = std::clamp(lineCount, 2, 64);
  lines.assign(static_cast<size_t>(numLines), std::array<char, kLineSize>{});
  lineValues.assign(static_cast<size_t>(numLines), LineValue{});
  int w = 0, h = 0;
  ScreenSizeOf(*this, &w, &h);
  viewport = NormalisedViewport(destRect, w, h);
}

void CPSABox::SetLine(int i, const char* text) {
  if (i < 0 || i >= numLines || text == nullptr) return;
  auto& line = lines[static_cast<size_t>(i)];
  const size_t n = strnlen(text, kLineSize - 1);
  std::memcpy(line.data(), text, n);
  line[n] = '\0';
  // SetLineFor calls this first and marks its value afterwards, so text written directly here
  // makes the next SetLineFor format again even if its value has not changed.
  lineValues[static_cast<size_t>(i)].set = false;
}

void CPSABox::Exec(SimVehicleClass* vehicle) {
  ownship = vehicle;
  if (execFunction != nullptr) execFunction(this);
  dirty = 1;
}

void CPSABox::DisplayDraw() {
  Render2D* renderer = host != nullptr ? host->HostRenderer() : nullptr;
  if (renderer == nullptr) return;
  const int font = gFontTable.currentFont;
  const ScopedViewport restore(*renderer);
  renderer->SetViewport(viewport.left, viewport.top, viewport.right, viewport.bottom);
  renderer->SetBackground(0);
  renderer->ClearFrame(1);
  Display2D::SetFont(host->HostSABoxFont());
  renderer->SetColor(kTextColour);
  for (int i = 0; i < numLines; ++i) {
    // Row 2 starts 6 + 11 * 2 = 28 below the rectangle's top.
    renderer->ScreenText(static_cast<float>(destRect.left) + 5.0f, static_cast<float>(destRect.top) + 6.0f + 11.0f * static_cast<float>(i),
                         lines[static_cast<size_t>(i)].data(), 0);
  }
  Display2D::SetFont(font);
  dirty = 0;
}
