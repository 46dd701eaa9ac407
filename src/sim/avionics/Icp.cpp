/*
 * Fills each row with kColumns blanks and writes no terminator, so readers must bound their reads;
 * both updates only report themselves.
 */
#include "sim/avionics/Icp.h"

#include <cstring>

#include "app/log/NotBuiltYet.h"

ICPClass::ICPClass() {
  for (int row = 0; row < kRows; ++row) {
    std::memset(dedRows[row], ' ', kColumns);
    std::memset(pflRows[row], ' ', kColumns);
  }
}

void ICPClass::UpdateDEDText() { NotBuiltYet("ICPClass::Exec"); }
void ICPClass::UpdatePFLText() { NotBuiltYet("ICPClass::ExecPfl"); }
