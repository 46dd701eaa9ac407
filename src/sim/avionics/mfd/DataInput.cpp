// SmsDrawable: the data-input pages, on which the release settings are typed with the buttons as
// a keypad (OSB 19..15 the digits 1..5, OSB 5..9 the digits 6..9 and 0, OSB 1 ENTR, 2 RTN,
// 3 RCL), and the control page (CNTL) that leads to the release-angle, LADD and CAT pages.
//
// A value is written into the SMS only by ENTR; an entry out of range is kept, blinking, until it
// is cleared.
#include <cstdio>
#include <cstring>

#include "app/PlayerOptions.h"
#include "app/Version.h"
#include "app/log/LogFile.h"
#include "graphics/render/Display2D.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/mfd/MfdPageLayer.h"
#include "sim/avionics/mfd/SmsDrawable.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/sensors/MfdPageServices.h"
#include "sim/weapons/SMS.h"

namespace {

// The fast blink of a rejected entry: the bits of the millisecond clock it shows in.
constexpr uint32_t kBlinkBits = 0x180;
constexpr char kArrow[2] = {4, 0};
constexpr int kMaxPulsesDefault = 19;

// The digit a keypad button types, or -1.
int KeypadDigit(int button) {
  switch (button) {
    case 19: return 1;
    case 18: return 2;
    case 17: return 3;
    case 16: return 4;
    case 15: return 5;
    case 5: return 6;
    case 6: return 7;
    case 7: return 8;
    case 8: return 9;
    case 9: return 0;
    default: return -1;
  }
}

}  // namespace

// Empties the entry but leaves inputKind, subField and subFieldCount alone, so the same field can
// be typed afresh. Clearing entryError also ends the blinking of a rejected entry.
void SmsDrawable::ClearEntry() {
  for (uint8_t& d : digits) d = kEmptySlot;
  digitsEntered = 0;
  entryStarted = 0;
  entryError = 0;
  std::memset(entryText, ' ', sizeof entryText - 1);
  entryText[sizeof entryText - 1] = '\0';
}

void SmsDrawable::OpenDataInput(int button) {
  ClearEntry();
  // Must be saved before displayMode is overwritten, because NextSubField and RTN go back to it.
  returnMode = displayMode;
  displayMode = DataInput;
  frameReady = 0;
  subField = 0;
  subFieldCount = 1;
  digitsEntered = 0;
  switch (button) {
    case 4: {
      maxDigits = 4;
      inputKind = kControl;
      // The hardpoint is checked before it is used as an index. With none selected, cluster is
      // false and CAT 1 is the highlighted category; a cluster station highlights CAT 2.
      const bool cluster = sms->CurHardpoint() >= 0 && Station(sms->CurHardpoint()).cluster;
      catHighlight[0] = cluster ? 0 : 1;
      catHighlight[1] = cluster ? 1 : 0;
      catHighlight[2] = catHighlight[3] = 0;
      break;
    }
    case 8:
      maxDigits = 3;
      inputKind = kSpacing;
      break;
    case 9:
      maxDigits = 2;
      inputKind = kPulses;
      break;
    default: break;
  }
}

// Switches page within the data-input mode and leaves returnMode as it was, so finishing a
// sub-page still leads back to where the pilot came from. A digitCount of 0 makes a page that
// accepts no digits; fields is the number of ENTR presses that lead through it.
void SmsDrawable::OpenKind(int kind, int digitCount, int fields) {
  ClearEntry();
  inputKind = kind;
  maxDigits = digitCount;
  subField = 0;
  subFieldCount = fields;
}

void SmsDrawable::EnterDigit(int digit) {
  // Digits are kept right-aligned with the newest in the last slot, so older ones move one place
  // left first. Source and destination overlap, which is why this is memmove. The first digit has
  // nothing before it to move.
  if (entryStarted != 0) std::memmove(digits, digits + 1, kDigitSlots - 1);
  digits[kDigitSlots - 1] = static_cast<uint8_t>(digit);
  entryStarted = 1;
  entryError = 0;
  FormatEntryText();
}

// Slots run from the oldest digit to the newest, so 2, 5, 0 build up as 2, 25, 250. With nothing
// typed the result is 0, which callers tell from a typed 0 by entryStarted.
int SmsDrawable::TypedNumber() const {
  int n = 0;
  for (const uint8_t d : digits) {
    if (d > 10) continue;
    n = n * 10 + d;
  }
  return n;
}

void SmsDrawable::FormatEntryText() {
  char slots[kDigitSlots + 1];
  for (int i = 0; i < kDigitSlots; ++i) slots[i] = digits[i] <= 9 ? static_cast<char>('0' + digits[i]) : ' ';
  slots[kDigitSlots] = '\0';
  // CAT 2 mixes units: its first field is a delay and its second an altitude, so subField decides
  // as well as inputKind.
  const bool seconds = inputKind == kCat1 || (inputKind == kCat2 && subField == 0);
  const bool feet = inputKind == kSpacing || (inputKind == kCat2 && subField == 1);
  if (seconds) {
    // The point is put between the fifth and sixth slots without changing the digits, because
    // delays are typed in hundredths of a second.
    std::snprintf(entryText, sizeof entryText, "%.5s.%.2sSEC", slots, slots + 5);
  } else if (feet) {
    std::snprintf(entryText, sizeof entryText, "%sFT", slots);
  } else {
    std::snprintf(entryText, sizeof entryText, "%s", slots);
  }
}

// Called after an accepted ENTR. A page with one field closes at once; a page with two stays open
// after the first ENTR, since 1 < 2, and closes after the second.
void SmsDrawable::NextSubField() {
  ClearEntry();
  if (++subField >= subFieldCount) SetDisplayMode(returnMode);
}

// The typed value into the SMS, when it is in range.
void SmsDrawable::Enter() {
  const int n = TypedNumber();
  const int p = sms->profileSelector != 0 ? 1 : 0;
  const AircraftClass* aircraft = Aircraft();
  const AirframeClass* af = aircraft != nullptr ? aircraft->theAirframe.get() : nullptr;
  // An aircraft, airframe or auxiliary data that is absent falls back to the default limit.
  const int maxPulses = af != nullptr && af->auxaeroData != nullptr ? af->auxaeroData->maxRippleCount : kMaxPulsesDefault;
  switch (inputKind) {
    case kPulses:
      // No pulses at all is as wrong as too many: a ripple count of -1 would mean none.
      if (n > maxPulses || n <= 0) {
        entryError = 1;
        return;
      }
      // The count is stored as one less than the pulses typed: 4 is kept as 3, and
      // ValuePageDisplay adds the 1 back. It goes to both the selected profile and the SMS's own
      // field so that the two agree.
      sms->profiles[p].rippleCount = sms->rippleCount = n - 1;
      break;
    case kSpacing: sms->profiles[p].rippleSpacing = sms->rippleSpacing = n; break;
    case kAngle:
      // TypedNumber cannot be negative here, so the upper bound is enough. The return skips
      // NextSubField, which keeps the rejected entry and its field on the page.
      if (n > kMaxReleaseAngle) {
        entryError = 1;
        return;
      }
      sms->releaseAngle = n;
      break;
    case kCat1:
      // ENTR with nothing typed keeps the stored delay and just moves on, so AD2 can be reached
      // without typing AD1 again. The value is held in hundredths: 1225 is stored as 1225.0 and
      // shown as 12.25SEC.
      if (entryStarted != 0) (subField == 0 ? sms->noseArmingDelay : sms->armingDelayOther) = static_cast<float>(n);
      break;
    case kCat2:
      if (entryStarted != 0) {
        if (subField == 0) {
          sms->clusterArmingDelay = static_cast<float>(n);
        } else {
          sms->clusterBurstAltitude = n;
        }
      }
      break;
    // These pages show fixed values, so ENTR stores nothing and merely steps through the fields.
    case kCat3:
    case kCat4:
    case kLadd: break;
    // The control page ends up here and must not go on to NextSubField, which could close it.
    default: return;
  }
  NextSubField();
}

void SmsDrawable::DataInputButton(int button, int mfd) {
  if (entryStarted == 0) {
    std::memset(entryText, ' ', sizeof entryText - 1);
  }
  const bool control = inputKind == kControl;
  const bool digitButton = button != 1 && button != 2 && button != 3 && (button < 10 || button > 14);
  if (digitButton && !control) {
    // Digits past the limit are dropped and do not push out earlier ones: with two allowed, 1, 2,
    // 3 leaves 12. A rejected entry that has used all its digits therefore has to be cleared
    // before another can be typed.
    if (digitsEntered >= maxDigits) return;
    ++digitsEntered;
  }
  switch (button) {
    case 1: Enter(); return;
    case 2:
      ClearEntry();
      // Pulses and spacing are opened directly by OpenDataInput, so RTN leaves the data-input
      // mode. The other pages are reached from the control page and go back to it; on the control
      // page itself RTN just clears the entry.
      if (inputKind == kPulses || inputKind == kSpacing) {
        SetDisplayMode(returnMode);
      } else if (!control) {
        OpenKind(kControl, 4, 1);
      }
      return;
    case 3:
      ClearEntry();
      // On the control page this button is labelled INV and opens the inventory; elsewhere it is
      // RCL and just clears.
      if (control) displayMode = Inventory;
      return;
    case 4:
      // The button that opened the control page also closes it.
      if (control) {
        ClearEntry();
        SetDisplayMode(returnMode);
      }
      return;
    default: break;
  }
  // The bottom row belongs to the shared MFD handling and is excluded from the digit count above.
  if (button >= 10 && button <= 14) {
    MfdCommonButton(button, mfd);
    return;
  }
  // Sub-pages with fixed values are opened with 0 digits, which makes the limit check above refuse
  // typing there. This block must come before the keypad, since the same buttons type digits on
  // the other pages.
  if (control) {
    switch (button) {
      case 5: OpenKind(kLadd, 0, 3); return;
      case 9: OpenKind(kAngle, 2, 1); return;
      case 16: OpenKind(kCat4, 0, 3); return;
      case 17: OpenKind(kCat3, 0, 2); return;
      case 18: OpenKind(kCat2, 4, 2); return;
      case 19: OpenKind(kCat1, 4, 2); return;
      default: return;
    }
  }
  // Zero is a real digit, so -1 marks a button that types nothing.
  if (const int digit = KeypadDigit(button); digit >= 0) EnterDigit(digit);
}

// --- Drawing ---

const char* SmsDrawable::InputTitle() const {
  switch (inputKind) {
    case kPulses: return "RELEASE PULSES";
    case kSpacing: return "IMPACT SPACING";
    case kAngle: return "RELEASE ANGLE";
    case kCat1: return "CAT 1 AD1/AD2";
    case kCat2: return "CAT 2 AD/BA";
    case kCat3: return "CAT 3 AD/BA";
    case kCat4: return "CAT 4 AD1/AD2/BA";
    case kLadd: return "LADD PR/TOF/MRA";
    default: return "";
  }
}

void SmsDrawable::DataInputDisplay() {
  if (inputKind == kControl) {
    ControlPageDisplay();
  } else {
    KeypadDisplay();
    ValuePageDisplay();
  }
}

void SmsDrawable::KeypadDisplay() {
  // These labels have to agree with KeypadDigit and with the ENTR, RTN and RCL cases in
  // DataInputButton; a button moved in one place must be moved in the others.
  static const struct {
    int button;
    const char* text;
  } kKeys[] = {{1, "ENTR"}, {2, "RTN"}, {3, "RCL"}, {5, "6"},  {6, "7"},  {7, "8"}, {8, "9"},
               {9, "0"},    {19, "1"},  {18, "2"},  {17, "3"}, {16, "4"}, {15, "5"}};
  for (const auto& k : kKeys) LabelButton(k.button, k.text);
  mfdpage::DrawSteeringCue(display, sms->Ownship());
  DrawBottomRows();
}

// Formats the stored values first, then draws the rows. The row being edited shows entryText
// instead of its stored value while an entry is in progress or rejected.
void SmsDrawable::ValuePageDisplay() {
  const int p = sms->profileSelector != 0 ? 1 : 0;
  char values[3][24] = {};
  int rows = 1;
  switch (inputKind) {
    case kPulses: std::snprintf(values[0], sizeof values[0], "%d", sms->profiles[p].rippleCount + 1); break;
    case kSpacing: std::snprintf(values[0], sizeof values[0], "%dFT", sms->profiles[p].rippleSpacing); break;
    case kAngle: std::snprintf(values[0], sizeof values[0], "%d", sms->releaseAngle); break;
    case kCat1:
      std::snprintf(values[0], sizeof values[0], "%.2fSEC", static_cast<double>(sms->noseArmingDelay / 100.0f));
      std::snprintf(values[1], sizeof values[1], "%.2fSEC", static_cast<double>(sms->armingDelayOther / 100.0f));
      rows = 2;
      break;
    case kCat2:
      std::snprintf(values[0], sizeof values[0], "%.2fSEC", static_cast<double>(sms->clusterArmingDelay / 100.0f));
      std::snprintf(values[1], sizeof values[1], "%dFT", sms->clusterBurstAltitude);
      rows = 2;
      break;
    // The fixed CAT 3, CAT 4 and LADD values are written out again in ControlPageDisplay, so a
    // change here needs the same change there.
    case kCat3:
      std::snprintf(values[0], sizeof values[0], "12.25SEC");
      std::snprintf(values[1], sizeof values[1], "100FT");
      rows = 2;
      break;
    case kCat4:
      std::snprintf(values[0], sizeof values[0], "2.00SEC");
      std::snprintf(values[1], sizeof values[1], "2.50SEC");
      std::snprintf(values[2], sizeof values[2], "75FT");
      rows = 3;
      break;
    case kLadd:
      std::snprintf(values[0], sizeof values[0], "25000FT");
      std::snprintf(values[1], sizeof values[1], "28.00SEC");
      std::snprintf(values[2], sizeof values[2], "1105FT");
      rows = 3;
      break;
    default: break;
  }
  display->TextMiddleCentre(0.0f, 0.2f, "ENTER");
  display->TextMiddleCentre(0.0f, 0.1f, InputTitle());
  // The mask covers the 128 and 256 ms bits, so in each 512 ms the result is false for the first
  // 128 ms and true for the other 384.
  const bool blinkOn = (gSimElapsedMs.load() & kBlinkBits) != 0;
  for (int i = 0; i < rows; ++i) {
    const float y = -0.1f - 0.1f * static_cast<float>(i);
    if (i == subField && (entryStarted != 0 || entryError != 0)) {
      // An entry in progress is steadily inverse; a rejected one alternates between inverse and
      // normal, so its text stays readable throughout.
      const bool inverse = entryError != 0 ? blinkOn : true;
      display->TextMiddleCentre(0.0f, y, entryText, inverse ? 2 : 0);
    } else {
      display->TextMiddleCentre(0.0f, y, values[i]);
    }
    if (i == subField) {
      display->TextMiddleCentre(-0.5f, y, kArrow, 2);
      display->TextMiddleCentre(0.5f, y, kArrow, 2);
    }
  }
}

void SmsDrawable::ControlPageDisplay() {
  const FireControlComputer* fcc = Fcc();
  // Being outside the air-to-ground group is logged, but the page is still drawn.
  if (Group() != FireControlComputer::AGGroup) LogError("Should not be here when not in AG mode!!!", __LINE__, "DataInput", kBuildDate);
  LabelButton(0, "A-G");
  LabelButton(1, fcc != nullptr ? fcc->GetSubModeText() : "");
  LabelButton(3, "INV");
  LabelButton(4, "CNTL", nullptr, true);
  const float h = display->TextHeight();
  float x = 0.0f, y = 0.0f;
  GetOsbPosition(5, &x, &y);
  static const char* const kLetters[4] = {"L", "A", "D", "D"};
  static const char* const kLadd[3] = {"PR 25000FT", "TOF 28.00SEC", "MRA 1105FT"};
  // LADD is written downwards, one letter per text height, with its three values to the left.
  for (int i = 0; i < 4; ++i) display->TextMiddleRight(x, y - h * static_cast<float>(i), kLetters[i]);
  for (int i = 0; i < 3; ++i) display->TextMiddleLeft(x - 0.75f, y - h * static_cast<float>(i), kLadd[i]);
  char text[24];
  std::snprintf(text, sizeof text, "%d", sms->releaseAngle);
  LabelButton(9, "Rel Ang", text);
  const int p = sms->profileSelector != 0 ? 1 : 0;
  // Fuze setting 1 highlights AD1 on the CAT 1 block; any other setting highlights AD2.
  const bool nose = sms->profiles[p].fuze == 1;
  char ad[3][16];
  std::snprintf(ad[0], sizeof ad[0], "%.2fSEC", static_cast<double>(sms->clusterArmingDelay / 100.0f));
  std::snprintf(ad[1], sizeof ad[1], "%.2fSEC", static_cast<double>(sms->noseArmingDelay / 100.0f));
  std::snprintf(ad[2], sizeof ad[2], "%.2fSEC", static_cast<double>(sms->armingDelayOther / 100.0f));
  char ba[16];
  std::snprintf(ba, sizeof ba, "%dFT", sms->clusterBurstAltitude);
  struct Row {
    const char* name;
    const char* value;
    bool inverse;
  };
  // One category block beside its button. highlight is the index into catHighlight, one less than
  // the category number, and a null row name ends the rows early.
  struct Cat {
    int button;
    const char* number;
    int highlight;
    Row rows[3];
  };
  const Cat cats[4] = {
      {16, "4", 3, {{"AD1", "2.00SEC", false}, {"AD2", "2.50SEC", false}, {"BA", "75FT", false}}},
      {17, "3", 2, {{"AD", "12.25SEC", false}, {"BA", "100FT", false}, {nullptr, nullptr, false}}},
      {18, "2", 1, {{"AD", ad[0], false}, {"BA", ba, false}, {nullptr, nullptr, false}}},
      {19, "1", 0, {{"AD1", ad[1], nose}, {"AD2", ad[2], !nose}, {nullptr, nullptr, false}}},
  };
  for (const Cat& c : cats) {
    GetOsbPosition(c.button, &x, &y);
    display->TextMiddleLeft(x, y, "C");
    display->TextMiddleLeft(x, y - h, c.number, catHighlight[c.highlight] != 0 ? 2 : 0);
    for (int i = 0; i < 3 && c.rows[i].name != nullptr; ++i) {
      // Rows start one text height above the button's position, so a three-row block is centred on
      // it: +h, 0, -h.
      const float ry = y + h - h * static_cast<float>(i);
      display->TextMiddleLeft(x + 0.1f, ry, c.rows[i].name, c.rows[i].inverse ? 2 : 0);
      display->TextMiddleLeft(x + 0.3f, ry, c.rows[i].value, c.rows[i].inverse ? 2 : 0);
    }
  }
  DrawBottomRows();
}
