// The tape viewer's options menu (200151): toggles, wing-trail lengths and object scales, marked
// from the current options each time it opens.
#include "acmi/player/ACMITapePlayer.h"
#include "acmi/view/ACMIView.h"
#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "graphics/device/ImageBuffer.h"
#include "ui/controls/C_Slider.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/tapeviewer/TapeViewerScreen.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_PopupManager.h"
#include "ui/toolkit/C_PopupMenu.h"
#include "ui/toolkit/C_Window.h"

namespace {

// Marks the options menu from the stored options and applies the item the user picks.
// TheTapeViewer().options holds the choices; the view and the tape receive copies, so a choice
// made without a tape is kept. TapeOptionItemCB changes the option, passes it on and marks the
// menu afresh. Wire frame is the costly case: it rebuilds the view and opens the tape again.
constexpr int32_t kDropLines = 200153, kTargetLines = 200168, kWireFrame = 200154, kTrailsOff = 200156,
                  kLabels = 200161;
constexpr int32_t kTrailItems[] = {200157, 200158, 200159, 200160};
// The trail items, lengths and log texts are matched by index: item 200158 is index 1, so it gives
// length 100 and the text for medium. A new entry must go into all three and into the loops that
// count to 4.
constexpr int kTrailLengths[] = {50, 100, 500, 2000};
constexpr const char* kTrailLogs[] = {"WingTrails Short \n", "WingTrails Medium \n", "WingTrails Long \n",
                                      "WingTrails Max \n"};
constexpr int32_t kScaleItems[] = {200170, 200171, 200172, 200173, 200174};
// Matched by index with kScaleItems: item 200172 is index 2 and gives scale 4.
constexpr float kScales[] = {1, 2, 4, 8, 16};
// The data lines by kind: heading, altitude, speed, turn rate, turn radius, range.
constexpr int32_t kDataLineItems[] = {200164, 200163, 200162, 200166, 200167, 200202};
constexpr int32_t kPlayGroup = 200001, kSlider = 200022;
constexpr int kHighResWidth = 1024;

void Mark(C_PopupMenu* menu, int32_t item, bool on) { menu->SetItemState(item, on ? 1 : 0); }

float SliderFraction() {
  auto* slider = dynamic_cast<C_Slider*>(screens::Find(kTapeViewWindow, kSlider));
  if (slider == nullptr) return 0.0f;
  const int32_t range = slider->GetSliderMax() - slider->GetSliderMin();
  return range > 0 ? static_cast<float>(slider->GetSliderX() - slider->GetSliderMin()) / static_cast<float>(range) : 0.0f;
}

void SwitchWireFrame(bool on) {
  C_Window* view = screens::Find(kTapeViewWindow);
  TapeViewerState& state = TheTapeViewer();
  // Stored before the view is checked, so the choice survives when there is no view to rebuild.
  state.options.wireFrame = on;
  if (gACMIView == nullptr || view == nullptr) return;
  state.running = 0;
  {
    C_WindowLock lock(view);
    // The place, the loaded state and the name are read before the release below and are used to
    // restore the tape after it.
    const float fraction = SliderFraction();
    const bool loaded = gACMIView->TapeLoaded();
    const std::string name = gACMIView->TapeName();
    if (loaded) gACMIView->Tape()->Stop();
    gACMIView->ReleaseTape(true);
    // The order counts: the tape is released, the view taken down, the mode set, and only then is
    // the view set up again with the new mode.
    gACMIView->Cleanup();
    gACMIView->SetWireFrame(on);
    gACMIView->Setup(view);
    // Opened again only if a tape was loaded before. When that fails, the view stays up without a
    // tape.
    if (loaded && gACMIView->InitACMIFile(name.c_str(), true) != 0) {
      gACMIView->Tape()->SeekFraction(fraction);
      ApplyTapeOptions();
    }
    // The tape was stopped, so the play buttons in both windows are released to match.
    for (const int32_t window : {kTapeViewWindow, kTapeControlWindow}) {
      if (C_Window* w = screens::Find(window)) w->SetGroupState(kPlayGroup, 0);
    }
  }
  state.running = 1;
}

}  // namespace

void MarkTapeOptions(C_PopupMenu* menu) {
  if (menu == nullptr) return;
  const TapeViewerOptions& o = TheTapeViewer().options;
  Mark(menu, kDropLines, o.dropLines);
  Mark(menu, kTargetLines, o.targetLines);
  Mark(menu, kWireFrame, o.wireFrame);
  Mark(menu, kLabels, o.labels);
  for (int k = 0; k < 6; ++k) Mark(menu, kDataLineItems[k], o.dataLines[k]);
  Mark(menu, kTrailsOff, !o.wingTrails);
  // A length is marked only while trails are on, so "off" and a length are not marked together. A
  // stored length outside the table marks none of the four.
  for (int i = 0; i < 4; ++i) Mark(menu, kTrailItems[i], o.wingTrails && o.wingTrailLength == kTrailLengths[i]);
  // Exact comparison of floats works because a choice from this menu stores the table's own value,
  // and these powers of two are exact in a float.
  for (int i = 0; i < 5; ++i) Mark(menu, kScaleItems[i], o.objectScale == kScales[i]);
}

void OpenTapeOptionsCB(int32_t, int16_t event, C_Base* control) {
  if (!screens::Released(event) || gPopupMgr == nullptr) return;
  C_PopupMenu* menu = gPopupMgr->FindMenu(kTapeOptionsMenu);
  if (menu == nullptr) return;
  // The callbacks are set at each opening, before the menu can be used; setting the same ones
  // again changes nothing.
  for (const int32_t item : {kDropLines, kTargetLines, kWireFrame, kTrailsOff, kLabels}) menu->SetItemCallback(item, TapeOptionItemCB);
  for (const int32_t item : kTrailItems) menu->SetItemCallback(item, TapeOptionItemCB);
  for (const int32_t item : kScaleItems) menu->SetItemCallback(item, TapeOptionItemCB);
  for (const int32_t item : kDataLineItems) menu->SetItemCallback(item, TapeOptionItemCB);
  MarkTapeOptions(menu);
  const ImageBuffer* surface = gMainHandler != nullptr ? gMainHandler->GetBackSurface() : nullptr;
  // Without a back surface the low-resolution position is used. A width of exactly 1024 already
  // counts as high resolution.
  const bool highRes = surface != nullptr && surface->Width() >= kHighResWidth;
  const int32_t x = highRes ? g_nACMIOptionsPopupHiResX : g_nACMIOptionsPopupLowResX;
  const int32_t y = highRes ? g_nACMIOptionsPopupHiResY : g_nACMIOptionsPopupLowResY;
  gPopupMgr->OpenMenu(kTapeOptionsMenu, x, y, control);
}

void TapeOptionItemCB(int32_t item, int16_t, C_PopupMenu* menu) {
  TapeViewerOptions& o = TheTapeViewer().options;
  ACMITapePlayer* tape = gACMIView != nullptr ? gACMIView->Tape() : nullptr;
  switch (item) {
    case kDropLines:
      o.dropLines = !o.dropLines;
      ACMIView::SetDropLines(o.dropLines);
      break;
    case kTargetLines:
      o.targetLines = !o.targetLines;
      if (gACMIView != nullptr) gACMIView->SetTargetLines(o.targetLines);
      break;
    case kWireFrame:
      // The option is not changed here, because SwitchWireFrame stores the new value itself.
      SwitchWireFrame(!o.wireFrame);
      break;
    case kTrailsOff:
      // The length is kept, but picking a length is what turns the trails on again.
      o.wingTrails = false;
      if (tape != nullptr) tape->SetWingTrails(false);
      break;
    case kLabels:
      o.labels = !o.labels;
      ACMIView::SetLabels(o.labels);
      break;
    default:
      for (int i = 0; i < 4; ++i) {
        if (item != kTrailItems[i]) continue;
        o.wingTrails = true;
        o.wingTrailLength = kTrailLengths[i];
        LogPrint(LogCat::general, LogLevel::notice, "%s", kTrailLogs[i]);
        // Sends the length and the switch to the tape together, and does nothing without a tape.
        ApplyTapeOptions();
      }
      for (int i = 0; i < 5; ++i) {
        if (item != kScaleItems[i]) continue;
        o.objectScale = kScales[i];
        if (tape != nullptr) tape->SetObjectScale(o.objectScale);
      }
      for (int k = 0; k < 6; ++k) {
        if (item != kDataLineItems[k]) continue;
        // The data lines switch separately, so several can be on at once, unlike the lengths and
        // scales.
        o.dataLines[k] = !o.dataLines[k];
        ACMIView::SetDataLine(k, o.dataLines[k]);
      }
      break;
  }
  // The menu is marked from the options after each pick, so its marks follow what was stored,
  // including the items that a new choice replaced.
  MarkTapeOptions(menu);
}
