/*
 * Performs one refresh of the panel: Exec updates state that the screens read, then DrawPage picks
 * a drawing method from flags and page. Basic avionics leave early with a single readout. Override
 * screens are tested before the CNI, LIST and MISC groups, and within a group the page number
 * alone chooses the screen; an unlisted number draws nothing.
 */
#include "sim/avionics/icp/ICPClass.h"

#include "app/PlayerOptions.h"
#include "app/Version.h"
#include "app/log/LogFile.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/icp/IcpHooks.h"
#include "vu/base/VuTime.h"

namespace {

constexpr int kBlinkMask = 0x180;
constexpr int kDedSwitchFaultList = 2;
// The basic panel's modes are its key numbers up to 9, but for the COMM keys.
bool BasicModeInTable(int mode) { return mode >= 0 && mode <= 9 && mode != ICPClass::kComm1 && mode != ICPClass::kComm2; }

}  // namespace

void ICPClass::Exec() {
  // Repeated on each refresh, so this panel's table becomes the registered one again if another
  // was set meanwhile.
  RegisterProgramTable();
  if (!IsRealisticAvionics()) {
    if (!BasicModeInTable(page)) {
      LogError("BAD ICP Mode", __LINE__, "Icp", kBuildDate);
      return;
    }
    return DrawBasicReadout();
  }
  // Keeps bits 7 and 8, so the phase is 0 for 128 of every 512 clock counts; DrawFieldText blanks
  // a refused field during that time.
  blinkPhase = static_cast<int>(vuxRealTime.load() & kBlinkMask);
  const uint32_t insNavAligned = ins::kNav | ins::kAligned;
  // Comparing with the whole mask demands both bits. firstPass lets the texts be filled once
  // before that.
  if (firstPass != 0 || (ownship_ != nullptr && (ownship_->insFlags & insNavAligned) == insNavAligned)) {
    FillINSTexts();
    firstPass = 0;
  }
  // Zero means automatic here; KeyRocker toggles it on the steerpoint page.
  if (steerpointSequencing == 0) AutoSequence();
  if (icphook::DedSwitch() == kDedSwitchFaultList) UpdateFaultPage();
  // Cleared before drawing because DrawField sets it only on the mode page, and the highlight
  // would otherwise carry over to other fields.
  modeHighlight = 0;
  DrawPage();
}


void ICPClass::DrawPage() {
  if ((flags & ICP_UHF) != 0) return DrawUhf();
  if ((flags & ICP_VHF) != 0) return DrawVhf();
  if ((flags & ICP_IFF) != 0) return DrawIff();
  if ((flags & ICP_DLINK) != 0) return RedrawSteppedDLink();
  if ((flags & ICP_CNI) != 0) return DrawCniPage();
  if ((flags & ICP_LIST) != 0) return DrawListPage();
  if ((flags & ICP_MISC) != 0) return DrawMiscPage();
}

void ICPClass::DrawCniPage() {
  switch (page) {
    case 0: return DrawCni();
    case 1: return DrawStpt();
    case 9: return DrawAlow();
    case 23: return DrawTime();
    case 24: return DrawFix();
    case 25: return DrawAcal();
    case 3: return DrawMarkPage();
    case 4: return DrawTils();
    case 5: return DrawCruise();
    default: return;
  }
}

void ICPClass::DrawListPage() {
  switch (page) {
    case 0: return DrawListMenu();
    case 1: return DrawNavStatus();
    case 4: return DrawDest();
    case 5: return DrawMan();
    case 9: return DrawBingo();
    case 22: return DrawVisualPoint(0);
    case 23: return DrawIns();
    case 24: return DrawMode();
    case 25: return DrawVisualPoint(1);
    // Neither 100 nor 55 comes straight from a key: HandleButton sets the first on recall, and
    // ListPage puts the second in place of MARK.
    case 100: return DrawIntg();
    case 55: return DrawEws();
    default: return;
  }
}

void ICPClass::DrawMiscPage() {
  switch (page) {
    case 0: return DrawMiscMenu();
    case 1: return DrawInsm();
    case 3: return DrawDrng();
    case 4: return DrawCorr();
    case 5: return DrawLaser();
    case 9: return DrawMagv();
    case 22: return DrawOfp();
    case 23: return DrawGps();
    case 24: return DrawBull();
    case 25: return DrawTgtToWpt();
    case 26: return DrawHarm();
    default: return;
  }
}
