#pragma once
// The progress of joining a remote campaign game: the game window reports each kind of data that
// arrives as a progress bit (user message 1039, "Game Is Full" as bit 0x10000 from 1072, and bit 0
// when a join starts), and the join dialog shows what arrived and how far the join has come: the
// comms screens' status window (19600) in its progress form (`ShowProgressWindow`: title 317, the
// last bit's text, cancel 80004 running `OnCancelJoin`, progress bar 19604). Each new bit adds a
// sixth, up to the whole bar; a bit seen before adds nothing. Main thread only.
#include <cstdint>

#include "ui/toolkit/C_Base.h"

// UpdateJoinProgressDialog(bit, progress), below.
// The text a bit shows (0: none) and whether its progress number is passed on.
int32_t JoinProgressTextID(uint32_t bit, bool* passesProgress = nullptr);
// The bits seen since the join started, the fraction shown and the text last shown.
uint32_t JoinProgressBits();
float JoinProgressFraction();
int32_t JoinProgressTextShown();
// The dialog's cancel: hides it and stops the campaign load (1042 with lParam 4).
void OnCancelJoin(int32_t id, int16_t event, C_Base* control);

void UpdateJoinProgressDialog(uint32_t bit, intptr_t value);
