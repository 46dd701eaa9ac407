#pragma once
// The windows the menus share with the main screen's script list and the help screen:
//   Art\main\message.scf    window 19500, the message window with one or two buttons
//   Art\main\question.scf   window 19550, the yes/no window (the exit question)
//   Art\main\theater.scf    window 300101, the theater selection
//   help_res.lst / help_art.lst, help_snd.lst, help_scf.lst and Art\help\help.scf: the help screen
//   Art\strings\dialogs.str the buttons' labels and the help screen's texts
class Installation;

void WriteSampleMenuWindows(const Installation& data);
