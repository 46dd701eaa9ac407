// The COMM overrides (UHF and VHF with their presets), the IFF override and the T-ILS page, each
// with its backup form; the radio channel names and steps through the voice manager.
#include <cstdio>

#include "sim/avionics/icp/ICPClass.h"
#include "sim/avionics/icp/IcpHooks.h"
#include "sim/avionics/navigation/NavigationSystem.h"
#include "sound/VoiceManager.h"

namespace {

constexpr int kPresets = 7;
// Both tables are read at preset number minus one, so preset 1 gives 125.32 on UHF and preset 7
// gives 162.8. kPresets sizes them and also sets where StepPreset wraps, so the three must change
// together.
constexpr double kUhfPresets[kPresets] = {125.32, 106.95, 140.75, 123.62, 142.02, 185.62, 162.8};
constexpr double kVhfPresets[kPresets] = {40.39, 36.72, 29.05, 45.62, 27.02, 53.62, 58.8};
// The backup forms show ON for a commVolume below this value and OFF from it upwards, so 7 is the
// last ON setting.
constexpr int kVolumeOff = 8;
// Stands in for the channel number when there is no voice manager, so the UHF page still has
// something to print. It is independent of kVolumeOff, although both are 8.
constexpr int kNoVoiceManager = 8;

struct BackupFrequency {
  int channel;
  const char* text;
};
// Searched by exact channel, first match winning, so the order of rows does not matter while the
// channels stay unique. The frequencies are kept as text because the page prints them unchanged.
constexpr BackupFrequency kBackupFrequencies[] = {
    {70, "202.15"},  {73, "125.05"},  {74, "103.40"},  {75, "100.35"},  {78, "101.35"}, {79, "120.02"},
    {80, "123.20"},  {81, "114.65"},  {82, "109.25"},  {99, "107.95"},  {100, "107.40"}, {101, "105.90"},
    {102, "109.10"}, {105, "108.65"}, {106, "102.30"}, {108, "115.35"}, {109, "101.45"}, {112, "100.50"},
    {113, "111.10"}, {115, "108.25"}};

const char kArrow[2] = {ICPClass::kArrowGlyph, '\0'};
const char kBracket[2] = {ICPClass::kBracketGlyph, '\0'};

// Without a navigation system this is false and the pages take their normal form, which is why
// DrawTils still has to test the pointer before it reads anything.
bool OnBackup() { return gNavigationSys != nullptr && gNavigationSys->GetControlSrc() == 1; }

// Fills the caller's digits, hundreds first, and returns them joined: 1, 0 and 6 give 6 + 0 + 100
// = 106. Without a navigation system it returns 0 and leaves the digits as they were.
int TacanChannelOf(int source, int (&digits)[3]) {
  if (gNavigationSys == nullptr) return 0;
  digits[0] = gNavigationSys->GetTacanDigit(source, NavigationSystem::Hundreds);
  digits[1] = gNavigationSys->GetTacanDigit(source, NavigationSystem::Tens);
  digits[2] = gNavigationSys->GetTacanDigit(source, NavigationSystem::Ones);
  return digits[2] + 10 * digits[1] + 100 * digits[0];
}

}  // namespace

const char* ICPClass::ChannelName(int radio) {
  if (gVoiceManager == nullptr) return "XXXX";
  const int channel = gVoiceManager->GetRadioFrequency(radio);
  switch (channel) {
    case RadioChannel::fromPackage: return "FROM PAC";
    case RadioChannel::proximity: return "PROX";
    case RadioChannel::broadcast: return "BROADC";
    default: return RadioChannel::Name(channel);
  }
}

// A preset outside 1 to 7 falls back to index 3, the fourth entry, instead of reading beyond the
// table: 0 or 8 gives 123.62 on UHF and 45.62 on VHF.
double ICPClass::PresetFrequency(bool vhf, int preset) {
  const int i = preset < 1 || preset > kPresets ? 3 : preset - 1;
  return vhf ? kVhfPresets[i] : kUhfPresets[i];
}

// A channel that is not in the table gets the closing default, so the caller always has text to
// copy.
const char* ICPClass::BackupFrequency(int channel) {
  for (const auto& f : kBackupFrequencies) {
    if (f.channel == channel) return f.text;
  }
  return "112.40";
}

// The reference makes the step write straight into the preset of the radio that ICP_VHF picks. Any
// key other than kNext steps back, and both ends wrap: 7 goes on to 1, and 1 goes back to 7. The
// frequency follows when the page is next drawn.
void ICPClass::StepPreset(int key) {
  int& preset = (flags & ICP_VHF) != 0 ? vhfPreset : uhfPreset;
  if (key == kNext) {
    preset = preset >= kPresets ? 1 : preset + 1;
  } else {
    preset = preset <= 1 ? kPresets : preset - 1;
  }
}

void ICPClass::StepRadioChannel(int key) {
  if (gVoiceManager == nullptr) return;
  // Radio 0 is the UHF side and 1 the VHF side, the same numbers DrawUhf and DrawVhf put in
  // commRadio.
  const int radio = (flags & ICP_UHF_ARROW) != 0 ? 0 : 1;
  if (key == kNext) {
    gVoiceManager->NextRadioFrequency(radio);
  } else {
    gVoiceManager->PrevRadioFrequency(radio);
  }
}

void ICPClass::DrawUhf() {
  // The radio, channel and frequency members are set ahead of the backup test, so they are brought
  // up to date even when the short backup form is drawn.
  commRadio = 0;
  radioChannel = gVoiceManager != nullptr ? gVoiceManager->GetRadioFrequency(0) : kNoVoiceManager;
  uhfFrequency = PresetFrequency(false, uhfPreset);
  ClearStrings();
  if (OnBackup()) {
    WriteDED(0, 10, commVolume[0] < kVolumeOff ? "UHF  ON" : "UHF  OFF");
    WriteDED(2, 11, "BACKUP");
    return;
  }
  char text[24];
  WriteDED(0, 10, "UHF  BOTH");
  std::snprintf(text, sizeof text, "%d", radioChannel);
  WriteDED(1, 9, text);
  DrawFieldText(2, 15, 22, "");
  WriteDED(3, 2, "PRE");
  std::snprintf(text, sizeof text, "%1.0f", static_cast<double>(uhfPreset));
  WriteDED(3, 10, text);
  WriteDED(3, 13, kArrow);
  WriteDED(3, 19, "TOD");
  std::snprintf(text, sizeof text, "%3.2f", uhfFrequency);
  WriteDED(4, 6, text);
  WriteDED(4, 20, "NB");
}

void ICPClass::DrawVhf() {
  commRadio = 1;
  vhfFrequency = PresetFrequency(true, vhfPreset);
  ClearStrings();
  if (OnBackup()) {
    WriteDED(0, 10, commVolume[1] < kVolumeOff ? "VHF  ON" : "VHF  OFF");
    return;
  }
  char text[24];
  WriteDED(0, 10, "VHF  ON");
  WriteDED(1, 3, "512.26");
  DrawFieldText(2, 15, 22, "");
  WriteDED(3, 2, "PRE");
  std::snprintf(text, sizeof text, "%1.0f", static_cast<double>(vhfPreset));
  WriteDED(3, 10, text);
  WriteDED(3, 13, kArrow);
  std::snprintf(text, sizeof text, "%3.2f", vhfFrequency);
  WriteDED(4, 6, text);
  WriteDED(4, 20, "WB");
}

void ICPClass::DrawIff() {
  ClearStrings();
  if (OnBackup()) {
    WriteDED(0, 10, "IFF  ON");
    WriteDED(2, 11, "BACKUP");
    return;
  }
  WriteDED(0, 2, "IFF  ON");
  WriteDED(0, 12, "MAN", kInverse);
  WriteDED(2, 2, "M1 22");
  WriteDED(2, 10, "MC", kInverse);
  WriteDED(2, 14, "(5)");
  WriteDED(2, 18, kBracket, kInverse);
  WriteDED(2, 24, kBracket, kInverse);
  WriteDED(3, 2, "M2 3412");
  WriteDED(3, 10, "M4");
  WriteDED(3, 13, "B(6)");
  WriteDED(4, 2, "M3 1234");
  WriteDED(4, 10, "OUT");
  WriteDED(4, 14, "(7)");
  WriteDED(4, 19, "MS (8)");
}

void ICPClass::DrawTils() {
  // Read before the backup branch because DrawBackupTils prints course without fetching it.
  course = static_cast<int>(icphook::HsiCourse());
  if (OnBackup()) return DrawBackupTils();
  ClearStrings();
  fieldDigitLimit = 3;
  // Without a navigation system the band, channel, ILS state and frequency text are not touched,
  // and the lines below print what the members already hold.
  if (gNavigationSys != nullptr) {
    tacanBand = gNavigationSys->GetTacanBand(0) != 0 ? 'Y' : 'X';
    // ILS ON needs both a station id and the X band; a station on Y shows ILS OFF.
    ilsOn = gNavigationSys->GetTacanVuID(0) != vuNullId && tacanBand == 'X' ? 1 : 0;
    tacanChannel = TacanChannelOf(0, tacanDigits);
    float value = 0.0f;
    gNavigationSys->GetTacanValue(NavigationSystem::ItemValue, &value);
    std::snprintf(frequencyText, sizeof frequencyText, "%3.2f", static_cast<double>(value));
  }
  const bool domain = gNavigationSys != nullptr && gNavigationSys->GetDomain(0) != 0;
  WriteDED(0, 1, domain ? "TCN TR" : "TCN A/A TR");
  WriteDED(0, 18, ilsOn != 0 ? "ILS ON" : "ILS OFF");
  if (tilsChannelSelected) {
    char typed[16] = "";
    if (entryActive != 0) {
      const int(&d)[kEntrySlots] = entryDigits;
      // A slot that holds no digit from 0 to 9 becomes a blank, so a partly typed channel keeps
      // its columns.
      auto slot = [&d](int k) { return d[k] >= 0 && d[k] <= 9 ? static_cast<char>('0' + d[k]) : ' '; };
      std::snprintf(typed, sizeof typed, "%c%c%c", slot(4), slot(5), slot(6));
    }
    DrawFieldText(2, 8, 12, typed);
  } else {
    WriteDED(2, 16, kBracket, kInverse, true);
    WriteDED(2, 25, kBracket, kInverse, true);
  }
  WriteDED(2, 17, "CMD STRG", commandSteering ? kInverse : kNormal);
  char text[24];
  WriteDED(3, 1, "CHAN");
  // The zero precision makes channel 0 print as three blanks, while 75 prints with one leading
  // blank.
  std::snprintf(text, sizeof text, "%3.0d", tacanChannel);
  WriteDED(3, 9, text);
  WriteDED(3, 14, "FREQ");
  WriteDED(3, 19, frequencyText);
  WriteDED(4, 1, "BAND");
  std::snprintf(text, sizeof text, "%c(0)", tacanBand);
  WriteDED(4, 9, text);
  WriteDED(4, 14, "CRS");
  std::snprintf(text, sizeof text, "%d*", course);
  WriteDED(4, 18, text);
}

// Reads source 1 where the normal page reads source 0, and takes the frequency from the backup
// table by channel. It overwrites the same tacanChannel, tacanDigits and frequencyText members,
// but leaves tacanBand and ilsOn alone.
void ICPClass::DrawBackupTils() {
  ClearStrings();
  WriteDED(0, 1, "TCN ON");
  const bool ils = gNavigationSys != nullptr && gNavigationSys->GetTacanBand(1) == 0 &&
                   gNavigationSys->GetTacanVuID(1) != vuNullId;
  WriteDED(0, 18, ils ? "ILS ON" : "ILS OFF");
  WriteDED(2, 17, "CMD STRG", kInverse);
  WriteDED(3, 2, "BACKUP");
  tacanChannel = TacanChannelOf(1, tacanDigits);
  std::snprintf(frequencyText, sizeof frequencyText, "%s", BackupFrequency(tacanChannel));
  WriteDED(3, 14, "FREQ");
  WriteDED(3, 19, frequencyText);
  char text[24];
  WriteDED(4, 14, "CRS");
  std::snprintf(text, sizeof text, "%d*", course);
  WriteDED(4, 18, text);
}
