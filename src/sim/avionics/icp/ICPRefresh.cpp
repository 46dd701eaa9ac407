#include "sim/avionics/icp/ICPClass.h"

#include "app/PlayerOptions.h"
#include "app/Version.h"
#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "vu/base/VuTime.h"

namespace {

constexpr int kBlinkMask = 0x180;
// The basic panel's modes are its key numbers up to 9, but for the COMM keys.
bool BasicModeInTable(int mode) { return mode >= 0 && mode <= 9 && mode != ICPClass::kComm1 && mode != ICPClass::kComm2; }

}  // namespace

void ICPClass::Exec() {
  if (!IsRealisticAvionics()) {
    if (!BasicModeInTable(primaryMode)) {
      LogError("BAD ICP Mode", __LINE__, "Icp", kBuildDate);
      return;
    }
    NotBuiltYet("ICPClass::ExecBasic");
    return;
  }
  blinkPhase = static_cast<int>(vuxRealTime.load() & kBlinkMask);
  if (firstPass != 0) {
    NotBuiltYet("ICPClass::InitInsPosition");
    firstPass = 0;
  }
  if (steerpointSequencing == 0) NotBuiltYet("ICPClass::CheckAutoSteerpoint");
  DrawPage();
}

void ICPClass::UpdatePFLText() { NotBuiltYet("ICPClass::UpdateFaultPage"); }

void ICPClass::DrawPage() {
  if ((flags & ICP_UHF) != 0) return NotBuiltYet("ICPClass::ExecUHFMode");
  if ((flags & ICP_VHF) != 0) return NotBuiltYet("ICPClass::ExecVHFMode");
  if ((flags & ICP_IFF) != 0) return NotBuiltYet("ICPClass::ExecIFFMode");
  if ((flags & ICP_CNI) != 0) return DrawCniPage();
  if ((flags & ICP_LIST) != 0) return DrawListPage();
  if ((flags & ICP_MISC) != 0) return DrawMiscPage();
}

void ICPClass::DrawCniPage() {
  switch (page) {
    case 0: case 1: case 9: case 23: case 24: case 25: return NotBuiltYet("ICPClass::ExecCNIPages");
    case 3: return NotBuiltYet("ICPClass::ExecMARKMode");
    case 4: return NotBuiltYet("ICPClass::ExecTILSMode");
    case 5: return NotBuiltYet("ICPClass::ExecCRUSMode");
    default: return;
  }
}

void ICPClass::DrawListPage() {
  switch (page) {
    case 0: case 1: case 4: case 5: case 9: case 22: case 23: case 24: case 25: case 26: case 100:
      return NotBuiltYet("ICPClass::ExecLISTPages");
    case 55: return NotBuiltYet("ICPClass::ExecEWSMode");
    default: return;
  }
}

void ICPClass::DrawMiscPage() {
  switch (page) {
    case 0: case 1: case 3: case 4: case 5: case 9: case 22: case 23: case 24: case 25: case 26:
      return NotBuiltYet("ICPClass::ExecMISCPages");
    default: return;
  }
}
