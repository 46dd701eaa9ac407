#pragma once
// The game rules window (5004): a host edits the rules of the game he is about to create, a
// joining player sees the chosen game's rules read-only; both see their own options beside the
// rules, each option that breaks a rule marked, and OK stores the options made to comply.
#include <cstdint>

#include "ui/toolkit/C_Base.h"

// The rules window's editable flag is cleared when the player disconnects.
void ClearRulesEditable();
