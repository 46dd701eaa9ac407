/*
 * Every id yields the empty string, and the table never counts as loaded.
 */
#include "ui/toolkit/StringTable.h"

#include "app/NotBuiltYet.h"

const char* MenuString(int) {
  NotBuiltYet("MenuString");
  return "";
}

bool MenuStringTableLoaded() { return false; }
