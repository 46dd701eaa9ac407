/*
 * Hands out one shared state object, which concurrent first calls still construct once.
 */
#include "app/ProgramState.h"

ProgramState& Program() {
  static ProgramState state;
  return state;
}
