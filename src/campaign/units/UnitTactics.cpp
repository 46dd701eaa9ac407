/*
 * Tactic 0 answers null, the value that stands for no tactic.
 */
#include "campaign/units/UnitTactics.h"

#include "app/NotBuiltYet.h"

const TacticData* GetTactic(int number) {
  if (number != 0) NotBuiltYet("the unit tactics table");
  return nullptr;
}
