#pragma once
// The sample fighter's 2D cockpit, for both art sizes (Res_1024 and Res_800), in
// Art\ckptart\Res_<w>\V16A50\Default\:
//   bcockpit.dat   the 2D cockpit: manager record, sound map, template and surface bitmaps, the
//                  fonts (the three common ones and the cockpit's own "+ckpdigits"), the forward
//                  panel 1100 (HUD and MFD viewports) with its left (1200), right (1300) and lower
//                  (1400) neighbours
//   bpadlock.dat   the padlock view's canopy frame: panel 100
//   ckptmpl.gif    the template, 384 x 320 (its instrument art: SampleCockpitInstruments.h), whose palette every piece is drawn through (entry 0
//                  the colour key, 1..207 dimmed at night, 208..255 always bright)
//   ckpsurf.gif    the surface bitmap: the forward view's art above the side consoles' art
//   fonts\ckpdigits.rct, .gif   the cockpit's own font
// Written through the cockpit file's encoder (sim/cockpit/panels/CockpitRecords.h).
#include <cstdint>
#include <vector>

class Installation;
struct CockpitRecord;

// The records of the sample 2D cockpit and padlock cockpit for art of w x h pixels.
std::vector<CockpitRecord> SampleCockpitRecords(int w, int h);
std::vector<CockpitRecord> SamplePadlockRecords(int w, int h);
// The template's 256-entry palette and its pixels, and the surface bitmap (w x 2h).
std::vector<uint32_t> SampleCockpitPalette();
std::vector<uint8_t> SampleTemplatePixels();
std::vector<uint8_t> SampleSurfacePixels(int w, int h);

void WriteSampleCockpits(const Installation& data);
