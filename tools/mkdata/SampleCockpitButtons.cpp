#include "SampleCockpitButtons.h"

#include "sim/cockpit/panels/CockpitRecords.h"

namespace {

enum PanelId { kForward, kLeft, kLower };

struct SampleButton {
  int id, slot, states, normal;
  PanelId panel;
  int row768, column1024, width, height;
};

// A view's id is its button's id plus 10000.
constexpr int kViewIdOffset = 10000;
constexpr int kPressSound = 1, kReleaseSound = 2;
constexpr int kArtTop = 192, kCellWidth = 32, kCellHeight = 42, kCellsPerRow = 8;
constexpr int kArtWidth = 384;  // the sample template's width

constexpr SampleButton kButtons[] = {
    {1168, 168, 2, 0, kForward, 560, 20, 14, 40},   // gear handle
    {1105, 105, 3, 0, kForward, 610, 60, 14, 10},   // master arm
    {1000, 0, 2, 0, kForward, 660, 60, 14, 10},     // chaff
    {1003, 3, 2, 0, kForward, 660, 90, 14, 10},     // flare
    {1011, 60, 2, 0, kForward, 484, 430, 14, 10},   // ICP NAV
    {1012, 61, 2, 0, kForward, 484, 450, 14, 10},   // ICP AA
    {1013, 62, 2, 0, kForward, 484, 470, 14, 10},   // ICP AG
    {1014, 56, 2, 0, kForward, 484, 490, 14, 10},   // ICP STPT
    {1066, 63, 3, 0, kForward, 700, 430, 14, 10},   // HUD scales
    {1067, 64, 3, 0, kForward, 700, 450, 14, 10},   // HUD flight path marker
    {1068, 65, 3, 0, kForward, 700, 470, 14, 10},   // HUD DED data
    {1069, 66, 3, 0, kForward, 700, 490, 14, 10},   // HUD velocity
    {1070, 67, 3, 0, kForward, 700, 510, 14, 10},   // HUD altitude
    {1071, 68, 4, 1, kForward, 700, 530, 14, 10},   // HUD brightness
    {1001, 1, 2, 0, kForward, 640, 430, 14, 10},    // HSI course knob
    {1002, 2, 2, 0, kForward, 640, 450, 14, 10},    // HSI heading knob
    {1097, 97, 2, 0, kForward, 640, 490, 14, 10},   // ICP LIST
    {1158, 158, 3, 0, kLeft, 500, 100, 14, 10},     // main power
    {1140, 140, 2, 0, kLeft, 500, 130, 14, 10},     // landing light
    {1091, 91, 2, 0, kLower, 745, 320, 14, 10},     // kneeboard page 1
    {1092, 92, 2, 0, kLower, 745, 340, 14, 10},     // kneeboard page 0
    {1144, 144, 2, 0, kLower, 745, 360, 14, 10},    // kneeboard page 2
};

// The picture of state s of button n in the template (inclusive edges).
CockpitRect StateArt(int n, int s) {
  const SampleButton& b = kButtons[n];
  const int cellLeft = (n % kCellsPerRow) * kCellWidth, cellTop = kArtTop + (n / kCellsPerRow) * kCellHeight;
  const int left = cellLeft + (s % 2) * 16, top = cellTop + (s / 2) * 12;
  return {top, top + b.height - 1, left, left + b.width - 1};
}

std::vector<int32_t> ViewsOf(PanelId panel) {
  std::vector<int32_t> out;
  for (const SampleButton& b : kButtons) {
    if (b.panel == panel) out.push_back(b.id + kViewIdOffset);
  }
  return out;
}

}  // namespace

int SampleButtonCount() { return static_cast<int>(std::size(kButtons)); }

void DrawSampleButtonArt(std::vector<uint8_t>& pixels) {
  for (int n = 0; n < SampleButtonCount(); ++n) {
    for (int s = 0; s < kButtons[n].states; ++s) {
      const CockpitRect r = StateArt(n, s);
      for (int row = r.top; row <= r.bottom; ++row) {
        for (int column = r.left; column <= r.right; ++column) {
          const bool edge = row == r.top || row == r.bottom || column == r.left || column == r.right;
          // State 0 the console's grey with a bezel; each other state its own shade in a white frame.
          const uint8_t inner = s == 0 ? 30 : static_cast<uint8_t>(150 + 20 * s + n);
          pixels[static_cast<size_t>(row) * kArtWidth + column] = edge ? (s == 0 ? 40 : 210) : inner;
        }
      }
    }
  }
}

std::vector<CockpitRecord> SampleButtonRecords(int w, int h) {
  std::vector<CockpitRecord> out;
  for (const SampleButton& b : kButtons) {
    CPButtonRecord button;
    button.idNum = b.id, button.states = b.states, button.delay = 0, button.cursor = 0;
    button.normalState = b.normal, button.pressSound = kPressSound, button.releaseSound = kReleaseSound;
    button.callbackSlot = b.slot;
    out.push_back({CockpitRecordKind::button, button});
  }
  for (int n = 0; n < SampleButtonCount(); ++n) {
    const SampleButton& b = kButtons[n];
    CPButtonViewRecord view;
    view.idNum = b.id + kViewIdOffset, view.buttonId = b.id;
    for (int s = 0; s < b.states; ++s) view.states.push_back(StateArt(n, s));
    const int top = b.row768 * h / 768, left = b.column1024 * w / 1024;
    view.dest = {top, top + b.height - 1, left, left + b.width - 1};
    view.transparency = 0, view.persistence = 0;
    out.push_back({CockpitRecordKind::buttonView, view});
  }
  return out;
}

std::vector<int32_t> SampleForwardButtonViews() { return ViewsOf(kForward); }
std::vector<int32_t> SampleLeftButtonViews() { return ViewsOf(kLeft); }
std::vector<int32_t> SampleLowerButtonViews() { return ViewsOf(kLower); }
