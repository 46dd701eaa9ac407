#pragma once
// The logbook screen's sample lists and art, and the shared file window:
//   lb_res.lst / lb_art.lst        the built-in pictures and patches: resource pairs
//                                  Art\resource\pilots (59999: PILOT_DEFAULT 60000, ...) and
//                                  Art\resource\patches (59998: PATCH_SQUADRON_1 70001 ...,
//                                  PATCH_DEFAULT 70050)
//   lb_snd.lst, lb_scf.lst         the screen's sound, window 50035 (group 50000) and the password
//                                  window 140000
//   Art\main\file.scf              window 500, the file window every screen opens (listed by
//                                  main_scf.lst)
//   Art\strings\logbook.str        the screen's texts (147-155, 234, 235, 398, ranks 132-137)
//   Pictures\pilots\*.tga, Pictures\patches\*.tga   a few pilot pictures and squadron patches
class Installation;

void WriteSampleLogbookScreen(const Installation& data);
