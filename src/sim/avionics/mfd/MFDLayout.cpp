/*
 * Holds the starting page slots, the page names, the panel corners and the screen layout, and
 * turns a pixel rectangle into render units. The default slots are copied out, so an MFD can
 * change its own set without touching the table. Panel corners and layout are single shared
 * values: a setter overwrites them in place, and a reference handed out earlier then shows the new
 * numbers.
 */
#include "sim/avionics/mfd/MFDLayout.h"

#include <cstring>

namespace {

using M = MFDClass;

// Per id % 4, the three slots of each of the five groups (AG, AA, NAV, MSL, DGFT).
constexpr int kDefaultSlots[4][MFDClass::kGroups][MFDClass::kSlots] = {
    {{M::FCR, M::BLANK, M::TEST}, {M::FCR, M::BLANK, M::TEST}, {M::FCR, M::BLANK, M::TEST},
     {M::FCR, M::BLANK, M::TEST}, {M::FCR, M::BLANK, M::TEST}},
    {{M::SMS, M::HSD, M::WPN}, {M::SMS, M::HSD, M::WPN}, {M::HSD, M::SMS, M::FLCS},
     {M::SMS, M::HSD, M::WPN}, {M::SMS, M::HSD, M::WPN}},
    {},
    {{M::RWR, M::BLANK, M::BLANK}, {M::RWR, M::BLANK, M::BLANK}, {M::RWR, M::BLANK, M::BLANK},
     {M::RWR, M::BLANK, M::BLANK}, {M::RWR, M::BLANK, M::BLANK}},
};

// Indexed by page number, so the order must follow MfdMode.
constexpr const char* kModeNames[MFDClass::kModes] = {"  ",  "",    "TFR", "FLIR", "TEST", "DTE", "FLCS",
                                                      "WPN", "TGP", "HSD", "FCR",  "SMS",  "RWR", "HUD"};

float kLeftPanel[3][3] = {{18.205f, -7.089f, 7.793f}, {18.205f, -2.77f, 7.793f}, {17.501f, -7.089f, 11.816f}};
float kRightPanel[3][3] = {{18.181f, 2.834f, 7.883f}, {18.181f, 6.994f, 7.883f}, {17.475f, 2.834f, 11.978f}};

MfdScreenLayout gLayout;

}  // namespace

namespace mfdlayout {

void DefaultSlots(int id, int out[MFDClass::kGroups][MFDClass::kSlots]) {
  // The second modulo brings negative ids into range: -1 gives -1 + 4 = 3.
  const int set = ((id % 4) + 4) % 4;
  // Set 2 is written as empty braces, which makes it all zeros, and BLANK is 0.
  std::memcpy(out, kDefaultSlots[set], sizeof kDefaultSlots[set]);
}

const float (&PanelCorners(int id))[3][3] { return id == 0 ? kLeftPanel : kRightPanel; }

void SetPanelCorners(int id, const float corners[3][3]) { std::memcpy(id == 0 ? kLeftPanel : kRightPanel, corners, sizeof kLeftPanel); }

}  // namespace mfdlayout

const char* MfdModeName(int page) { return page >= 0 && page < MFDClass::kModes ? kModeNames[page] : ""; }

void SetMfdScreenLayout(const MfdScreenLayout& layout) { gLayout = layout; }
const MfdScreenLayout& CurrentMfdScreenLayout() { return gLayout; }

// An id outside 0..3 takes MFD 0's rectangle. Pixels count down and render units up, hence the
// reversed sign for y: in the built-in layout MFD 0's left 0 gives -1, its top 326 gives 1 - 326 /
// 240 = -0.358 and its right 153 gives 153 / 320 - 1 = -0.522.
void MfdViewportOf(int id, float out[4]) {
  const int index = id >= 0 && id < MFDClass::kMfds ? id : 0;
  const int* r = gLayout.rects[index];
  const float halfWidth = static_cast<float>(gLayout.width) / 2.0f;
  const float halfHeight = static_cast<float>(gLayout.height) / 2.0f;
  out[0] = static_cast<float>(r[0]) / halfWidth - 1.0f;
  out[1] = 1.0f - static_cast<float>(r[1]) / halfHeight;
  out[2] = static_cast<float>(r[2]) / halfWidth - 1.0f;
  out[3] = 1.0f - static_cast<float>(r[3]) / halfHeight;
}
