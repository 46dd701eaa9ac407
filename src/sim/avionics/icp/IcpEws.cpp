// The EWS page of the LIST family (page 55): the EWS CONTROL face with the bingo counts and the
// REQJAM and BINGO options, and the CMDS CHAFF and CMDS FLARE faces that edit the four programs
// of the countermeasures program table.
#include <cstdio>

#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/icp/ICPClass.h"

namespace {

constexpr int kEwsPage = 55;
// The mask covers the same four flags as kControlOrder. Clearing it before setting one flag is
// what keeps a single CONTROL field selected.
constexpr uint32_t kControlFields = ICPClass::ICP_EWS_CH | ICPClass::ICP_EWS_FL | ICPClass::ICP_REQJAM |
                                    ICPClass::ICP_EWS_BINGO;
// Down through the CONTROL fields; up is the reverse.
constexpr uint32_t kControlOrder[4] = {ICPClass::ICP_EWS_CH, ICPClass::ICP_EWS_FL, ICPClass::ICP_REQJAM,
                                       ICPClass::ICP_EWS_BINGO};
// The CMDS rows' digit limits and field ends.
constexpr int kRowLimit[4] = {2, 5, 2, 5};
constexpr int kRowRight[4] = {16, 20, 16, 19};
constexpr int kFieldLeft = 13;
// The EWS mode in which the CMDS programs can be typed.
constexpr int kEwsStandby = 1;
// Intervals are typed as whole numbers without a point: 20 becomes 0.020 for a burst and 150
// becomes 1.50 for a salvo, matching the three and two decimals DrawCmds prints.
constexpr float kBurstScale = 1000.0f, kSalvoScale = 100.0f;

// A slot that holds no digit gives a blank, which keeps the typed digits in their columns.
char Slot(const int (&d)[ICPClass::kEntrySlots], int i) {
  return d[i] >= 0 && d[i] <= 9 ? static_cast<char>('0' + d[i]) : ' ';
}

}  // namespace

// Goes from CONTROL to CHAFF to FLARE and back. The CONTROL field flags are cleared on leaving,
// and coming back selects CH again; either CMDS face opens on its first row.
void ICPClass::StepEwsFace() {
  switch (ewsFace) {
    case kEwsControl:
      flags &= ~kControlFields;
      ewsFace = kEwsChaff;
      cmdsRow = kBurstQuantity;
      break;
    case kEwsChaff:
      ewsFace = kEwsFlare;
      cmdsRow = kBurstQuantity;
      break;
    default:
      ewsFace = kEwsControl;
      flags = (flags & ~kControlFields) | ICP_EWS_CH;
      break;
  }
}

void ICPClass::StepEwsField(bool up) {
  if (ewsFace != kEwsControl) {
    // Adding 3 modulo 4 is one step up without going negative: row 0 goes to 3. The CONTROL fields
    // below use the same step.
    cmdsRow = (cmdsRow + (up ? 3 : 1)) % 4;
    return;
  }
  // With no field flag set the step starts from CH; if several were set, the last in kControlOrder
  // would count.
  int at = 0;
  for (int i = 0; i < 4; ++i) {
    if ((flags & kControlOrder[i]) != 0) at = i;
  }
  flags = (flags & ~kControlFields) | kControlOrder[(at + (up ? 3 : 1)) % 4];
}

void ICPClass::StepEwsProgram(int key) {
  if (ewsFace == kEwsControl) return StepSteerpoint(key);
  int& shown = ewsFace == kEwsChaff ? chaffProgramShown : flareProgramShown;
  // kEwsPrograms is added before the 1 is taken off because the remainder of a negative number is
  // negative in C++: with four programs, 0 steps back to (0 + 4 - 1) % 4 = 3.
  shown = key == kNext ? (shown + 1) % kEwsPrograms : (shown + kEwsPrograms - 1) % kEwsPrograms;
}

// True means a digit was pressed on a CMDS face while programs cannot be typed, which is the case
// in a mode other than standby or with no aircraft. CONTROL and other pages give false.
bool ICPClass::EwsDigitKey() {
  if ((flags & ICP_LIST) == 0 || page != kEwsPage || ewsFace == kEwsControl) return false;
  return ownship_ == nullptr || ownship_->ewsMode != kEwsStandby;
}

void ICPClass::EnterEwsValue() {
  const int value = GetEntryValue();
  if (ewsFace == kEwsControl) {
    // Kept before any check, so it also records a count that is then refused, or one entered while
    // REQJAM or BINGO is selected.
    lastEnteredCount = value;
    const bool chaff = (flags & ICP_EWS_CH) != 0;
    if ((flags & (ICP_EWS_CH | ICP_EWS_FL)) == 0) return;
    const int aboard = ownship_ == nullptr ? 0 : chaff ? ownship_->ChaffCount() : ownship_->FlareCount();
    // A bingo count above what is aboard is refused before it is stored, unlike an interval. With
    // no aircraft the limit is 0.
    if (value > aboard) return EntryError();
    (chaff ? ewsTable_.chaffBingo : ewsTable_.flareBingo) = value;
    return EndEntry();
  }
  const bool flare = ewsFace == kEwsFlare;
  const int p = Program(flare ? flareProgramShown : chaffProgramShown);
  // The change is made on a local copy and takes effect only through the Set call further down, so
  // the other three values of the program are written back as they were.
  EwsProgram program = flare ? FlareProgram(p) : ChaffProgram(p);
  bool refused = false;
  switch (cmdsRow) {
    case kBurstQuantity: program.burstQuantity = value; break;
    case kSalvoQuantity: program.salvoQuantity = value; break;
    case kBurstInterval:
      // Saved before the new value replaces it, because RestoreEwsInterval has nowhere else to
      // take the former interval from.
      savedFieldValue = program.burstInterval;
      program.burstInterval = static_cast<float>(value) / kBurstScale;
      refused = program.burstInterval > kLongestBurstInterval;
      break;
    default:
      savedFieldValue = program.salvoInterval;
      program.salvoInterval = static_cast<float>(value) / kSalvoScale;
      refused = program.salvoInterval > kLongestSalvoInterval;
      break;
  }
  if (flare) {
    SetFlareProgram(p, program);
  } else {
    SetChaffProgram(p, program);
  }
  // Comes after the Set calls, so a refused interval is already in the table and is shown while
  // the error stands.
  if (refused) return EntryError();
  EndEntry();
}

// A refused interval stays stored until RCL puts the former one back.
void ICPClass::RestoreEwsInterval() {
  // Needs ICP_ERROR still set, so it has to run before the error is cleared. The row test matters
  // too, as quantities never fill savedFieldValue and would otherwise receive an interval.
  if ((flags & ICP_LIST) == 0 || page != kEwsPage || (flags & ICP_ERROR) == 0) return;
  if (ewsFace == kEwsControl || (cmdsRow != kBurstInterval && cmdsRow != kSalvoInterval)) return;
  const bool flare = ewsFace == kEwsFlare;
  const int p = Program(flare ? flareProgramShown : chaffProgramShown);
  EwsProgram program = flare ? FlareProgram(p) : ChaffProgram(p);
  (cmdsRow == kBurstInterval ? program.burstInterval : program.salvoInterval) = savedFieldValue;
  if (flare) {
    SetFlareProgram(p, program);
  } else {
    SetChaffProgram(p, program);
  }
}

void ICPClass::DrawEws() {
  if (ewsFace == kEwsControl) return DrawEwsControl();
  DrawCmds(ewsFace == kEwsFlare);
}

void ICPClass::DrawEwsControl() {
  ClearStrings();
  char text[16];
  const char bracket[2] = {kBracketGlyph, '\0'};
  WriteDED(0, 6, "EWS  CONTROL");
  WriteStptNumber(0, 22);
  // The longest count that can be typed here; set before the rows are drawn because the selected
  // one goes through DrawField.
  fieldDigitLimit = 2;
  // The selected count is drawn as an entry field, the other as its stored value ending at column
  // 9.
  const auto count = [&](int row, uint32_t field, int bingo) {
    if ((flags & field) != 0) {
      DrawField(row, 7, 10);
    } else {
      std::snprintf(text, sizeof text, "%d", bingo);
      WriteRight(row, 9, text);
    }
  };
  const auto option = [&](int row, uint32_t field, bool on) {
    if ((flags & field) != 0) {
      WriteDED(row, 20, bracket, kInverse);
      WriteDED(row, 24, bracket, kInverse);
    }
    WriteDED(row, 21, on ? " ON" : "OFF");
  };
  WriteDED(1, 2, "CH");
  count(1, ICP_EWS_CH, ewsTable_.chaffBingo);
  WriteDED(1, 13, "REQJAM");
  option(1, ICP_REQJAM, ewsTable_.jammerOption);
  WriteDED(2, 2, "FL");
  count(2, ICP_EWS_FL, ewsTable_.flareBingo);
  WriteDED(2, 13, "EDBK");
  WriteDED(2, 21, "OFF");
  WriteDED(3, 2, "O1");
  WriteDED(3, 9, "0");
  WriteDED(3, 12, "REQCTR");
  WriteDED(3, 21, "OFF");
  WriteDED(4, 2, "O2");
  WriteDED(4, 9, "0");
  WriteDED(4, 13, "BINGO");
  option(4, ICP_EWS_BINGO, ewsTable_.bingoOption);
}

void ICPClass::DrawCmds(bool flare) {
  ClearStrings();
  char text[16];
  const int p = Program(flare ? flareProgramShown : chaffProgramShown);
  const EwsProgram program = flare ? FlareProgram(p) : ChaffProgram(p);
  WriteDED(0, 6, flare ? "CMDS  FLARE  PGM" : "CMDS  CHAFF  PGM");
  std::snprintf(text, sizeof text, " %d", p + 1);
  WriteDED(0, 22, text);
  const char arrow[2] = {kArrowGlyph, '\0'};
  WriteDED(0, 24, arrow);
  static constexpr const char* kNames[4] = {"BQ", "BI", "SQ", "SI"};
  for (int r = 0; r < 4; ++r) {
    const int row = r + 1;
    WriteDED(row, 10, kNames[r]);
    if (r == kBurstQuantity || r == kSalvoQuantity) {
      const int quantity = r == kBurstQuantity ? program.burstQuantity : program.salvoQuantity;
      // A precision of 0 prints no digit at all for the value 0, so zero needs its own text.
      std::snprintf(text, sizeof text, quantity == 0 ? " 0" : "%2.0d", quantity);
    } else {
      const float interval = r == kBurstInterval ? program.burstInterval : program.salvoInterval;
      std::snprintf(text, sizeof text, r == kBurstInterval ? "%1.3f" : "%1.2f", static_cast<double>(interval));
    }
    if (r != cmdsRow) {
      WriteDED(row, r == kBurstQuantity || r == kSalvoQuantity ? 14 : 15, text);
      continue;
    }
    fieldDigitLimit = kRowLimit[r];
    // Typed digits replace the stored value only during an entry; otherwise the field shows what
    // the table holds. They are read from the end of the slots: a limit of 2 takes the last two.
    if (entryActive != 0) {
      const int(&d)[kEntrySlots] = entryDigits;
      int n = 0;
      for (int i = kEntrySlots - kRowLimit[r]; i < kEntrySlots; ++i) text[n++] = Slot(d, i);
      text[n] = '\0';
    }
    DrawFieldText(row, kFieldLeft, kRowRight[r], text);
  }
}
