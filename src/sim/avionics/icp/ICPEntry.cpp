/*
 * Runs keypad data entry: digits collect right-aligned in entryDigits, DrawField formats them for
 * the open field, and KeyEnter checks the number and stores it. The bits in flags together with
 * page decide which field is open. A stored value ends in EndEntry, which empties the entry and
 * steps to the next row. A refused one goes to EntryError, which holds the keypad until KeyRecall
 * or a page reset lifts the hold. KeyRocker moves between rows and toggles page options.
 */
#include "sim/avionics/icp/ICPClass.h"

#include <cstdio>
#include <cstring>

#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/navigation/NavigationSystem.h"

namespace {

// Screens in different groups share numbers, such as 4 for TILS and DEST or 5 for MAN, laser and
// cruise. The CNI, LIST or MISC bit in flags tells them apart.
constexpr int kTilsPage = 4, kAlowPage = 9, kStptPage = 1, kDestPage = 4, kBingoPage = 9, kVipPage = 22,
              kManPage = 5, kVrpPage = 25, kIntgPage = 100, kInsPage = 23, kLaserPage = 5, kCruisePage = 5,
              kMarkPage = 3, kModePage = 24, kEwsPage = 55, kDrngPage = 3;
constexpr int kLowestWingspan = 20, kHighestWingspan = 120;
constexpr int kLowestLaserCode = 1121, kHighestLaserCode = 2888;
constexpr int kLongestLaserStart = 176;

// A register slot as the field shows it: its digit, or a blank (or '0') when it is empty.
char Slot(const int (&digits)[ICPClass::kEntrySlots], int i, char empty = ' ') {
  return digits[i] >= 0 && digits[i] <= 9 ? static_cast<char>('0' + digits[i]) : empty;
}

// The digit a keypad key types.
int DigitOf(int key) {
  switch (key) {
    case ICPClass::kTils: return 1;
    case ICPClass::kAlow: return 2;
    case ICPClass::kThree: return 3;
    case ICPClass::kStpt: return 4;
    case ICPClass::kCrus: return 5;
    case ICPClass::kSix: return 6;
    case ICPClass::kMark: return 7;
    case ICPClass::kEight: return 8;
    case ICPClass::kNine: return 9;
    default: return 0;
  }
}

}  // namespace

bool ICPClass::OnBackupSource() { return gNavigationSys != nullptr && gNavigationSys->GetControlSrc() == 1; }

// Up: steerpoint, bottom line, top line, steerpoint; down the other way. The top line is the
// COMM radio's.
void ICPClass::StepCniArrow(bool up) {
  // On the backup source no line is selected, so the arrows are only removed.
  if (OnBackupSource()) return ClearSelections();
  const uint32_t top = commRadio == 0 ? ICP_UHF_ARROW : ICP_VHF_ARROW;
  const uint32_t bottom = commRadio == 0 ? ICP_VHF_ARROW : ICP_UHF_ARROW;
  // With commRadio 0 the UHF line is on top, so going up runs steerpoint, VHF, UHF, steerpoint.
  uint32_t next;
  if ((flags & top) != 0) {
    next = up ? ICP_STPT_ARROW : bottom;
  } else if ((flags & bottom) != 0) {
    next = up ? top : ICP_STPT_ARROW;
  } else {
    next = up ? bottom : top;
  }
  // The old arrow goes first; with two arrow bits set, StepKey would act on whichever it tests
  // first.
  ClearSelections();
  flags |= next;
}

// Tells whether a digit must go no further. It also acts: on the cruise page without a hold, the
// key steps the cruise display and counts as used. The hold bit swallows digits as well, which
// blocks typing after a refused entry.
bool ICPClass::KeySwallowed() {
  const bool cni = (flags & ICP_CNI) != 0;
  if (cni && page == kCruisePage && (flags & ICP_HOLD) == 0) {
    StepCruisePage();
    return true;
  }
  if ((flags & (ICP_IFF | ICP_UHF | ICP_VHF | ICP_DLINK | ICP_HOLD)) != 0) return true;
  if ((flags & ICP_LIST) != 0 && page == kIntgPage) return true;
  return page == kMarkPage;
}

// DigitKey uses the answer to choose between typing into a field and flipping an option or opening
// a page. TILS counts only while its channel row is selected or an entry has begun.
bool ICPClass::EntryFieldReady() {
  if (entryActive != 0) return true;
  const bool cni = (flags & ICP_CNI) != 0, list = (flags & ICP_LIST) != 0, misc = (flags & ICP_MISC) != 0;
  if (cni && ((page == kTilsPage && tilsChannelSelected) || page == kAlowPage || page == kStptPage)) return true;
  if ((flags & (ICP_EWS_CH | ICP_EWS_FL | ICP_DEST_LAT | ICP_DEST_LNG | ICP_IFF)) != 0) return true;
  if (oa1Shown_ || oa2Shown_) return true;
  if (list && page == kEwsPage && ewsFace != kEwsControl) return true;
  if (list && (page == kDestPage || page == kBingoPage || page == kVipPage || page == kManPage || page == kVrpPage ||
               page == kIntgPage || page == kInsPage)) {
    return true;
  }
  return misc && page == kLaserPage;
}

// Leaves out the steerpoint page that EntryFieldReady accepts, because KeyDigit turns typing there
// into a latitude entry on the destination page.
bool ICPClass::EntryBecomesActive() const {
  const bool cni = (flags & ICP_CNI) != 0, list = (flags & ICP_LIST) != 0, misc = (flags & ICP_MISC) != 0;
  if (cni && (page == kTilsPage || page == kAlowPage)) return true;
  if (oa1Shown_ || oa2Shown_ || (flags & (ICP_IFF | ICP_DEST_LAT | ICP_DEST_LNG | ICP_EWS_CH | ICP_EWS_FL)) != 0) {
    return true;
  }
  if (list && page == kEwsPage && ewsFace != kEwsControl) return true;
  if (list && (page == kDestPage || page == kBingoPage || page == kVipPage || page == kManPage || page == kVrpPage ||
               page == kIntgPage || page == kInsPage)) {
    return true;
  }
  return misc && page == kLaserPage;
}

// Works from left to right so that a digit is read before its slot is overwritten; empty slots are
// not copied. With 1 and 2 in the last two slots it leaves 1, 2, 2, and KeyDigit then puts the new
// digit over the last one.
void ICPClass::ShiftDigits() {
  for (int i = 0; i < kEntrySlots - 1; ++i) {
    if (entryDigits[i + 1] >= 0 && entryDigits[i + 1] <= 9) entryDigits[i] = entryDigits[i + 1];
  }
}

void ICPClass::KeyDigit(int key) {
  // The limit counts keys typed, leading zeros included.
  if ((flags & ICP_HOLD) != 0 || digitsTyped == fieldDigitLimit) return;
  // digitPending is set by the first non-zero digit, so leading zeros are overwritten and not
  // shifted. Typing 1, 2, 6 makes the slots read 1, then 12, then 126.
  if (digitPending != 0) {
    ShiftDigits();
  } else if (EntryBecomesActive()) {
    entryActive = 1;
  } else if ((flags & ICP_CNI) != 0 && page == kStptPage) {
    // ClearPageState wipes flags, page and entryActive, so all three are set after it. The key
    // that was pressed becomes the first digit of the latitude.
    ClearPageState();
    ClearStrings();
    flags |= ICP_LIST | ICP_DEST_LAT | ICP_STPT_ARROW;
    page = kDestPage;
    entryActive = 1;
  }
  ++digitsTyped;
  // A new digit takes back one recall press, so the next recall can again remove a single digit
  // and need not clear the whole entry.
  if (recallPresses > 0) --recallPresses;
  const int digit = DigitOf(key);
  entryDigits[kEntrySlots - 1] = digit;
  if (digit != 0) digitPending = 1;
}

// The scratchpad is blanked first, then filled by the first matching branch. An active entry shows
// the typed slots; several fields show their stored value when no entry is active.
void ICPClass::DrawField(int row, int left, int right) {
  const int (&d)[kEntrySlots] = entryDigits;
  const bool active = entryActive != 0;
  const bool cni = (flags & ICP_CNI) != 0, list = (flags & ICP_LIST) != 0, misc = (flags & ICP_MISC) != 0;
  ClearScratchpad();
  char* s = scratchpad;
  const size_t n = sizeof scratchpad;
  if (cni && page == kTilsPage) {
    if (active) std::snprintf(s, n, "%c%c%c ", Slot(d, 4), Slot(d, 5), Slot(d, 6));
  } else if ((flags & ICP_DEST_LAT) != 0 && active) {
    // Empty slots print as '0', so typing 4530 shows 00*45.30'. Latitude leaves out slot 0, while
    // longitude needs it for a third degree digit.
    std::snprintf(s, n, " %c%c*%c%c.%c%c'", Slot(d, 1, '0'), Slot(d, 2, '0'), Slot(d, 3, '0'), Slot(d, 4, '0'),
                  Slot(d, 5, '0'), Slot(d, 6, '0'));
  } else if ((flags & ICP_DEST_LNG) != 0 && active) {
    std::snprintf(s, n, "%c%c%c*%c%c.%c%c'", Slot(d, 0, '0'), Slot(d, 1, '0'), Slot(d, 2, '0'), Slot(d, 3, '0'),
                  Slot(d, 4, '0'), Slot(d, 5, '0'), Slot(d, 6, '0'));
  } else if (list && page == kManPage) {
    if (active) {
      std::snprintf(s, n, "%c%c%c FT", Slot(d, 4), Slot(d, 5), Slot(d, 6));
    } else {
      std::snprintf(s, n, "%3.0fFT", static_cast<double>(wingspan));
    }
  } else if ((flags & ICP_EWS_CH) != 0) {
    if (active) {
      std::snprintf(s, n, "%c%c", Slot(d, 5), Slot(d, 6, '0'));
    } else {
      std::snprintf(s, n, "%d", ewsTable_.chaffBingo);
    }
  } else if ((flags & ICP_EWS_FL) != 0) {
    if (active) {
      std::snprintf(s, n, "%c%c", Slot(d, 5), Slot(d, 6, '0'));
    } else {
      std::snprintf(s, n, "%d", ewsTable_.flareBingo);
    }
  } else if ((flags & ICP_IFF) != 0 || (list && page == kIntgPage)) {
    if (active) std::snprintf(s, n, "%c%c%c%c%c ", Slot(d, 2), Slot(d, 3), Slot(d, 4), Slot(d, 5), Slot(d, 6));
  } else if (misc && page == kLaserPage) {
    if (laserCodeRow_) {
      if (active) {
        std::snprintf(s, n, "%c%c%c%c ", Slot(d, 3), Slot(d, 4), Slot(d, 5), Slot(d, 6));
      } else {
        std::snprintf(s, n, "%d", laserCode_);
      }
    } else if (active) {
      std::snprintf(s, n, "%c%c%c ", Slot(d, 4), Slot(d, 5), Slot(d, 6));
    } else {
      std::snprintf(s, n, "%d", laserStartTime_);
    }
  } else if (list && page == kModePage) {
    std::snprintf(s, n, "%s", aaSelected != 0 ? "A-A" : "A-G");
    // The field is highlighted only when the mode on offer is already the master mode.
    modeHighlight = (aaSelected != 0 && primaryMode == kAAMode) || (agSelected != 0 && primaryMode == kAGMode);
  }
  DrawFieldText(row, left, right, scratchpad);
}

void ICPClass::DrawFieldText(int row, int left, int right, const char* text) {
  const bool active = entryActive != 0;
  const char bracket[2] = {kBracketGlyph, '\0'};
  WriteDED(row, left, bracket, kInverse, true);
  WriteDED(row, right, bracket, kInverse, true);
  if ((flags & ICP_ERROR) != 0) {
    if (blinkPhase == 0) {
      // Counts the columns between the brackets: left 10 and right 15 give 4, for columns 11 to
      // 14. A width that does not fit the buffer becomes 0.
      const int width = right - left - 1;
      char blanks[sizeof scratchpad];
      std::snprintf(blanks, sizeof blanks, "%*s", width > 0 && width < static_cast<int>(sizeof blanks) ? width : 0, "");
      WriteDED(row, left + 1, blanks, kNormal, true);
      ClearInverse(row, left + 1, right);
    } else {
      WriteDED(row, left + 1, text, kNormal, true);
      SetInverse(row, left + 1, right);
    }
    return;
  }
  const int length = static_cast<int>(std::strlen(text));
  // Aligns the text against the closing bracket: with right 15 and four characters it starts in
  // column 11.
  WriteDED(row, right - length, text, kNormal, true);
  if (active || modeHighlight != 0) {
    SetInverse(row, left, right);
  } else {
    ClearInverse(row, left + 1, right - 1);
  }
}

// Drops the digits together with the hold and the error, but leaves entryActive for the caller to
// clear, as KeyRecall does.
void ICPClass::FullRecall() {
  flags &= ~(ICP_HOLD | ICP_ERROR);
  ClearDigits();
  ClearStrings();
  ClearScratchpad();
  digitsTyped = 0;
  digitPending = 0;
  recallPresses = 0;
}

void ICPClass::KeyRecall() {
  if ((flags & ICP_HOLD) != 0) {
    RestoreEwsInterval();
    FullRecall();
    entryActive = 0;
    return;
  }
  ++recallPresses;
  // A second press, or a press with just one digit typed, clears the entry completely.
  if (recallPresses >= 2 || digitsTyped == 1) {
    FullRecall();
    entryActive = 0;
    return;
  }
  // Shifting right from the end removes the last digit: 126 becomes 12 and the count falls from 3
  // to 2.
  for (int i = kEntrySlots - 1; i > 0; --i) entryDigits[i] = entryDigits[i - 1];
  if (digitsTyped > 0) --digitsTyped;
}

// The hold makes KeyDigit and KeySwallowed refuse more digits, and the error bit makes
// DrawFieldText blink the field.
void ICPClass::EntryError() { flags |= ICP_HOLD | ICP_ERROR; }

void ICPClass::KeyEnter() {
  const bool active = entryActive != 0;
  const bool cni = (flags & ICP_CNI) != 0, list = (flags & ICP_LIST) != 0, misc = (flags & ICP_MISC) != 0;
  // Read before any branch runs, because EndEntry empties the slots.
  const int value = GetEntryValue();
  if (cni && page == kTilsPage && active) {
    // A lone 0 toggles the TACAN band. A channel from 1 to 126 is set with the present band kept,
    // and 127 is refused.
    if (digitsTyped == 1 && value == 0) {
      if (gNavigationSys != nullptr) gNavigationSys->ToggleTacanBand(0);
      EndEntry();
    } else if (value >= 1 && value <= 126) {
      if (gNavigationSys != nullptr) gNavigationSys->SetTacan(0, value, gNavigationSys->GetTacanBand(0));
      EndEntry();
    } else {
      EntryError();
    }
  } else if (list && page == kBingoPage && active) {
    if (ownship_ != nullptr) ownship_->bingoFuel = static_cast<float>(value);
    bingoValue = value;
    EndEntry();
  } else if (cni && page == kAlowPage && active) {
    if (StoreAltitudeWarning(value)) {
      EndEntry();
    } else {
      EntryError();
    }
  } else if ((flags & (ICP_DEST_LAT | ICP_DEST_LNG)) != 0 && active) {
    if (!EnterDestination()) EntryError();
  } else if (list && page == 0) {
    OpenDataLink();
  } else if (list && page == kManPage && active) {
    wingspanEntry = GetEntryFloat();
    // Both limits are included, so 20 and 120 pass and 19 is refused; wingspan itself changes only
    // on success.
    if (value >= kLowestWingspan && value <= kHighestWingspan) {
      wingspan = wingspanEntry;
      EndEntry();
    } else {
      EntryError();
    }
  } else if (list && (page == kVipPage || page == kVrpPage) && active) {
    if (!EnterVisualPointRow()) EntryError();
  } else if (list && page == kEwsPage) {
    if (active) EnterEwsValue();
  } else if ((oa1Shown_ || oa2Shown_) && active) {
    if (!EnterOffsetRow()) EntryError();
  } else if (page == kMarkPage || (misc && page == kDrngPage)) {
    SetMark();
  } else if (list && page == kIntgPage) {
    EntryError();
  } else if (list && page == kInsPage && active) {
    if (!EnterINS()) EntryError();
  } else if (misc && page == kLaserPage && active) {
    // The selected row decides both the limits and the target: 1121 to 2888 for the code, 1 to 176
    // for the start time. The code is compared as a whole number, not digit by digit.
    const bool valid = laserCodeRow_ ? value >= kLowestLaserCode && value <= kHighestLaserCode
                                     : value >= 1 && value <= kLongestLaserStart;
    if (!valid) {
      EntryError();
    } else {
      (laserCodeRow_ ? laserCode_ : laserStartTime_) = value;
      EndEntry();
    }
  }
  // Also reached after a refused entry, whose digits stay in their slots so that the blinking
  // field can still show them.
  digitsTyped = 0;
}

void ICPClass::KeyRocker(int key) {
  if (key == kReturn) return ResetToCNI();
  const bool cni = (flags & ICP_CNI) != 0, list = (flags & ICP_LIST) != 0, misc = (flags & ICP_MISC) != 0;
  if (key == kSequence) {
    // Sequence abandons a half-typed entry before it acts on the page.
    ClearDigits();
    ClearStrings();
    entryActive = 0;
    digitPending = 0;
    digitsTyped = 0;
    if (cni && page == kStptPage) {
      steerpointSequencing = steerpointSequencing != 0 ? 0 : 1;
    } else if (list && page == kModePage) {
      aaSelected = aaSelected != 0 ? 0 : 1;
      // Derived from the new aaSelected, so exactly one of the two is set afterwards.
      agSelected = aaSelected != 0 ? 0 : 1;
    } else if (cni && page == 0) {
      windLine = !windLine;
    } else if (cni && page == kTilsPage) {
      if (OnBackupSource()) {
        ClearSelections();
      } else if (gNavigationSys != nullptr) {
        gNavigationSys->ToggleDomain(0);
      }
    } else if (list && page == kDestPage) {
      SequenceDestPage();
    } else if (cni && page == kCruisePage) {
      StepCruisePage();
    } else if (list && page == kEwsPage) {
      StepEwsFace();
    }
    return;
  }
  // Rows cannot move while an entry is open; it has to be entered or recalled first.
  if (entryActive != 0) return;
  ClearStrings();
  const bool up = key == kRockerUp;
  // One row on of `count`, up to the previous and wrapping.
  const auto step = [up](int row, int count) { return (row + (up ? count - 1 : 1)) % count; };
  if (cni && page == 0) {
    StepCniArrow(up);
  } else if (cni && page == kTilsPage) {
    tilsChannelSelected = !tilsChannelSelected;
  } else if (cni && page == kAlowPage) {
    // Going up adds count - 1 where plain subtraction could go negative: row 0 of 3 becomes (0 +
    // 2) % 3 = 2.
    alowRow = step(alowRow, 3);
  } else if (misc && page == kLaserPage) {
    laserCodeRow_ = !laserCodeRow_;
  } else if (list && page == kDestPage && !oa1Shown_ && !oa2Shown_) {
    // The XOR swaps latitude and longitude as long as exactly one bit is set, which ListPage
    // arranges by selecting latitude when it opens the page.
    flags ^= ICP_DEST_LAT | ICP_DEST_LNG;
  } else if (list && page == kDestPage) {
    oaRow = step(oaRow, 3);
  } else if (list && (page == kVipPage || page == kVrpPage)) {
    // Index 0 is the VIP page and 1 the VRP page, matching what DrawListPage passes to
    // DrawVisualPoint.
    int& row = visualRow[page == kVipPage ? 0 : 1];
    row = step(row, 3);
  } else if (list && page == kInsPage) {
    insEntry.row = step(insEntry.row, 4);
  } else if (list && page == kEwsPage) {
    StepEwsField(up);
  }
}

// entryActive must be cleared before the call to KeyRocker, which otherwise returns early. On the
// laser page that step leads from a stored code to the start time row.
void ICPClass::EndEntry() {
  ClearDigits();
  ClearStrings();
  entryActive = 0;
  digitPending = 0;
  digitsTyped = 0;
  KeyRocker(kRockerDown);
}

void ICPClass::ClearDigits() {
  for (int& slot : entryDigits) slot = kEmptySlot;
}

void ICPClass::ClearScratchpad() {
  std::memset(scratchpad, ' ', sizeof scratchpad - 1);
  scratchpad[sizeof scratchpad - 1] = '\0';
}

// Reads the slots as one decimal number, with values above 10 counting as 0, so trailing slots 1,
// 2, 6 after such values give 126.
int ICPClass::GetEntryValue() const {
  int value = 0;
  for (const int slot : entryDigits) value = value * 10 + (slot > 10 ? 0 : slot);
  return value;
}

// Adds the slots from the right, with the scale growing tenfold each step. Whole numbers of seven
// digits stay below 2^24, so the float holds them exactly.
float ICPClass::GetEntryFloat() const {
  float value = 0.0f, scale = 1.0f;
  for (int i = kEntrySlots - 1; i >= 0; --i, scale *= 10.0f) {
    value += static_cast<float>(entryDigits[i] > 10 ? 0 : entryDigits[i]) * scale;
  }
  return value;
}
