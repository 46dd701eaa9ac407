/*
 * Drives a page of volume sliders and test toggles. Moving a slider writes the options' volume
 * table and the running sound together, while a toggle starts or stops a sample sound. The
 * callbacks are shared and branch on the kind in the control's user numbers. Filling stops the
 * tests and places the knobs from the table; saving turns knob positions back into volumes. The
 * sound objects are globals that may be null, so they are tested before use.
 */
#include "ui/screens/setup/SoundSetup.h"

#include <algorithm>
#include <cmath>

#include "app/CommandLine.h"
#include "app/PlayerOptions.h"
#include "sound/SfxTable.h"
#include "sound/SoundMgr.h"
#include "sound/VoiceFilter.h"
#include "sound/VoiceManager.h"
#include "ui/controls/C_Slider.h"
#include "ui/resources/C_SoundList.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/music/MusicPlayer.h"
#include "ui/screens/setup/SetupScreen.h"
#include "ui/screens/setup/SetupSlider.h"
#include "ui/toolkit/C_Window.h"

namespace {

constexpr int32_t kSilence = -10000;
// Saving the page covers entries 0 to 8, so the master entry 9 stays out of that loop; it is
// refreshed from the sound manager when the page is set up.
constexpr int kMasterEntry = 9, kMusicEntry = 6, kSavedVolumes = 9;
constexpr int32_t kFirstEffectNumber = 100;
// The voice tests the timer keeps talking.
constexpr int32_t kTimedVoiceTests[] = {70068, 70066};

SoundKind KindOf(const C_Base& control) { return static_cast<SoundKind>(control.GetUserNumber(1)); }
int32_t SoundOf(const C_Base& control) { return control.GetUserNumber(0); }

// Returns a reference, so the slider callback writes the options through it. The clamp keeps a bad
// user number inside the table: a negative one lands on entry 0, one too large on the last entry.
int32_t& VolumeEntry(const C_Base& control) {
  const int32_t entry = std::clamp(control.GetUserNumber(2), 0, PlayerOptionsClass::kVolumeCount - 1);
  return gPlayerOptions.GroupVolume[entry];
}

// The sample of a sound-effect number: entry number - 100 of the effects table, else sample 0.
int32_t EffectSample(int32_t number) {
  // Number 107 means entry 7; number 99 gives -1 and falls back to sample 0, as does a table that
  // is not loaded.
  const int32_t entry = number - kFirstEffectNumber;
  if (SfxTable == nullptr || entry < 0 || entry >= SfxTableCount) return 0;
  return SfxTable[entry].sampleId;
}

// A channel has no volume call of its own here: the voice manager names the channel's stream and
// the sound manager sets it, so both must exist.
void SetVoiceVolume(int32_t channel, int32_t volume) {
  if (gVoiceManager == nullptr || gSoundMgr == nullptr) return;
  gSoundMgr->SetStreamVolume(gVoiceManager->ChannelStreamId(channel), volume);
}

// Changes only what is heard; storing the volume is the caller's part. A menu sound's volume goes
// to the whole sound list, not to the one sound, and an unknown kind does nothing.
void ApplyVolume(const C_Base& control, int32_t volume) {
  switch (KindOf(control)) {
    case SoundKind::voice:
      SetVoiceVolume(SoundOf(control), volume);
      break;
    case SoundKind::menuSound:
      if (gSoundList != nullptr) gSoundList->SetVolume(volume);
      break;
    case SoundKind::menuMusic:
      if (gMusicPlayer != nullptr) gMusicPlayer->SetVolume(volume);
      break;
    case SoundKind::effect:
      if (gSoundMgr != nullptr) gSoundMgr->SetSampleVolume(EffectSample(SoundOf(control)), volume);
      break;
    case SoundKind::master:
      if (gSoundMgr != nullptr) gSoundMgr->SetMasterVolume(volume);
      break;
  }
}

// A null window means the set-up window, which may itself not be found, so callers test the result
// again.
C_Window* PageWindow(C_Window* window) { return window != nullptr ? window : screens::Find(kSetupWindowID); }

}  // namespace

// The square makes the volume change slowly near the loud end: fraction 0.75 gives -10000 x 0.25 x
// 0.25 = -625, fraction 0.5 gives -2500 and fraction 0 gives -10000.
int32_t VolumeOfFraction(double fraction) {
  const double quiet = 1.0 - fraction;
  return static_cast<int32_t>(kSilence * quiet * quiet);
}

// The inverse of VolumeOfFraction. Volume -2500 on a range of 200 gives 200 - 50 x 200 / 100 =
// 100, the middle. The clamp keeps the square root's argument from going negative, and the result
// is cut to a whole pixel.
int32_t PositionOfVolume(int32_t volume, int32_t range) {
  volume = std::clamp(volume, kSilence, 0);
  return static_cast<int32_t>(range - std::sqrt(static_cast<double>(-volume)) * range / 100.0);
}

void VolumeSliderCB(int32_t, int16_t event, C_Base* control) {
  const C_Slider* slider = AsSlider(control);
  if (event != C_TYPE_MOUSEMOVE || slider == nullptr) return;
  const int32_t volume = VolumeOfFraction(SliderFraction(*slider));
  VolumeEntry(*control) = volume;
  ApplyVolume(*control, volume);
}

// Works from the toggle's state at the release: nonzero starts the test, zero stops it. Music and
// master controls have no test and fall to the default.
void SoundTestCB(int32_t, int16_t event, C_Base* control) {
  if (!screens::Released(event) || control == nullptr) return;
  const bool on = control->GetState() != 0;
  const int32_t sound = SoundOf(*control);
  switch (KindOf(*control)) {
    case SoundKind::voice:
      if (gVoiceManager == nullptr) break;
      if (on) {
        // The channel is resumed before the message is played, since switching the test off
        // silences and resets it.
        gVoiceManager->ResumeChannel(sound);
        PlayTestRadioMessage(sound);
      } else {
        gVoiceManager->SilenceChannel(sound);
        gVoiceManager->ResetChannel(sound);
      }
      break;
    case SoundKind::menuSound:
      if (gSoundList == nullptr) break;
      if (on) {
        gSoundList->LoopSound(gSoundList->GetSound(sound));
      } else {
        gSoundList->StopSound(gSoundList->GetSound(sound));
      }
      break;
    case SoundKind::effect:
      if (gSoundMgr == nullptr) break;
      if (on) {
        gSoundMgr->PlaySample(EffectSample(sound), SoundPlay::looping);
      } else {
        gSoundMgr->StopSample(EffectSample(sound));
      }
      break;
    default:
      break;
  }
}

// Effects and menu sounds are started as loops, but a voice test plays single messages, so this
// timer asks for another one while its toggle is on.
void SoundTestTimerCB(int32_t, int16_t, C_Base*) {
  if (gVoiceManager == nullptr) return;
  C_Window* window = screens::Find(kSetupWindowID);
  if (window == nullptr) return;
  for (const int32_t id : kTimedVoiceTests) {
    const C_Base* toggle = window->FindControl(id);
    if (toggle != nullptr && toggle->GetState() != 0 && KindOf(*toggle) == SoundKind::voice) {
      PlayTestRadioMessage(SoundOf(*toggle));
    }
  }
}

// Stops a test directly rather than through the toggle's callback, then puts the stored volume
// back on the sound. It accepts a null control, so SetupSoundControls can pass on a failed lookup.
void StopSoundTest(C_Base* control, C_Window*) {
  if (control == nullptr) return;
  control->SetState(0);
  control->Refresh();
  const int32_t sound = SoundOf(*control);
  const int32_t volume = VolumeEntry(*control);
  switch (KindOf(*control)) {
    case SoundKind::voice:
      if (gVoiceManager == nullptr) break;
      gVoiceManager->SilenceChannel(sound);
      gVoiceManager->ResetChannel(sound);
      SetVoiceVolume(sound, volume);
      break;
    case SoundKind::menuSound:
      if (gSoundList == nullptr) break;
      gSoundList->StopSound(gSoundList->GetSound(sound));
      gSoundList->SetVolume(volume);
      break;
    case SoundKind::effect:
      if (gSoundMgr == nullptr) break;
      gSoundMgr->StopSample(EffectSample(sound));
      gSoundMgr->SetSampleVolume(EffectSample(sound), volume);
      break;
    default:
      break;
  }
}

void StopSoundTests(C_Window* window) {
  window = PageWindow(window);
  if (window == nullptr) return;
  for (const int32_t id : kSoundTestToggles) {
    C_Base* toggle = window->FindControl(id);
    if (toggle == nullptr) continue;
    toggle->SetState(0);
    toggle->Refresh();
    // The state must already be 0 here: SoundTestCB reads it to choose between starting and
    // stopping, and with the toggle still on this call would start the sound again.
    if (toggle->GetCallback() != nullptr) toggle->GetCallback()(id, C_TYPE_LMOUSEUP, toggle);
  }
}

// Moves the knob to the stored volume without applying that volume to any sound.
void SetVolumeSlider(C_Base* control, C_Window*) {
  C_Slider* slider = AsSlider(control);
  if (slider == nullptr) return;
  PlaceSlider(*slider, PositionOfVolume(VolumeEntry(*control), SliderRange(*slider)));
}

void SetupSoundControls(C_Window* window) {
  window = PageWindow(window);
  if (window == nullptr) return;
  // Read before the sliders are placed, so that a slider bound to this entry shows the sound
  // manager's present volume and not an older stored one.
  if (gSoundMgr != nullptr) gPlayerOptions.GroupVolume[kMasterEntry] = gSoundMgr->GetMasterVolume();
  for (const int32_t id : kSoundTestToggles) StopSoundTest(window->FindControl(id), window);
  for (const int32_t id : kVolumeSliders) SetVolumeSlider(window->FindControl(id), window);
  // Music has no test toggle, so StopSoundTest does not restore its volume and it is set here.
  if (gMusicPlayer != nullptr) gMusicPlayer->SetVolume(gPlayerOptions.GroupVolume[kMusicEntry]);
}

void OwnChatterCB(int32_t, int16_t, C_Base* control) {
  if (control != nullptr) gPlayerOptions.MessageOption = control->GetState() != 0 ? 1 : 0;
}

void MenuChatterCB(int32_t, int16_t, C_Base* control) {
  if (control == nullptr) return;
  gPlayerOptions.SimDisplayOptionB = control->GetState() != 0 ? 1 : 0;
  // The command-line flag has the opposite sense: option 1 clears it, option 0 sets it.
  gCommandLine.noUIComms = gPlayerOptions.SimDisplayOptionB == 0;
}

void FillSoundControls(C_Window& window) {
  SetupSoundControls(&window);
  if (C_Base* own = window.FindControl(kOwnChatterToggle)) own->SetState(gPlayerOptions.MessageOption != 0 ? 1 : 0);
  if (C_Base* menu = window.FindControl(kMenuChatterToggle)) menu->SetState(gPlayerOptions.SimDisplayOptionB != 0 ? 1 : 0);
}

void SaveSoundControls(C_Window& window) {
  if (const C_Base* own = window.FindControl(kOwnChatterToggle)) gPlayerOptions.MessageOption = own->GetState() == 1 ? 1 : 0;
  if (const C_Base* menu = window.FindControl(kMenuChatterToggle)) {
    gPlayerOptions.SimDisplayOptionB = menu->GetState() == 1 ? 1 : 0;
  }
  for (int k = 0; k < kSavedVolumes; ++k) {
    // Here the control ID picks the table entry, not user number 2: k = 0 is 70059 and k = 8 is
    // 70075. Renumbering a slider would therefore save it to another entry. A missing slider
    // leaves its entry as it was.
    if (const C_Slider* slider = AsSlider(window.FindControl(70059 + 2 * k))) {
      gPlayerOptions.GroupVolume[k] = VolumeOfFraction(SliderFraction(*slider));
    }
  }
}
