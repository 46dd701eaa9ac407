#pragma once
// The tactical engagement screens' sample lists, windows and texts:
//   ts_art.lst / ts_res.lst, ts_snd.lst, ts_scf.lst   the selection screens: the engagement list
//       30200 with its tabs, the mission summary 30300, the summary panels 30402 and 30406 (group
//       3000), the team choice 30400 and the commit window 30100 (group 3050), the online join
//       window 30102 (group 3051), the training list 30220 (group 3004)
//   te_art.lst / te_res.lst, te_snd.lst, te_scf.lst   the editor (tab bar 40016 and start time
//       40015, group 3100, with its map 30516, group 3110) and the game (tab bar 40017, summary
//       30305, group 3025; the map 30800 and the event icons 40024, group 3210)
//   Art\strings\tactical.str                         the screens' texts
class Installation;

void WriteSampleTacticalScreens(const Installation& data);
